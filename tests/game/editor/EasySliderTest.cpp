/*
 * Drives a slider through its public calls and checks the number it holds, the text it shows and
 * what its change listener hears. Set-up takes two frames: the text is there at once, the value
 * and range are in place after the first frame, and changes are reported after the second. Tests
 * that expect calls to the listener therefore run two frames first. The fixture collects what the
 * listener receives in one list, so the tests can check that a call came and also that none did.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/editor/EasySlider.h"
#include "game/records/PartSetting.h"

namespace bw::test {
namespace {

TEST(EasySliderRounding, TwoDecimalsWithHalvesToTheEvenNeighbour) {
    // 0.125 and 0.375 are exact in binary, so they are true ties: 0.125 lies midway between 0.12
    // and 0.13 and goes to the even 2, 0.375 goes to the even 8. Trailing zeros are dropped, so 1
    // shows as "1" and 0.001 as "0".
    struct Case {
        float v;
        const char* shown;
    } cases[] = {{0.125f, "0.12"}, {0.375f, "0.38"}, {0.625f, "0.62"}, {-0.125f, "-0.12"},
                 {1, "1"},         {-1.5f, "-1.5"},  {0.001f, "0"},    {12.3456f, "12.35"}};
    for (auto& c : cases) EXPECT_EQ(EasySlider::Rounded(c.v), c.shown) << c.v;
}

class EasySliderTest : public ::testing::Test {
protected:
    EasySliderTest() {
        slider = scene.CreateObject("Slider")->AddComponent<EasySlider>();
        slider->onChangeEvent = [this](float v) { heard.push_back(v); };
    }
    void Frame() { scene.Frame(0.02f); }

    Scene scene;
    EasySlider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(EasySliderTest, SetUpOverTwoFramesWithoutTellingTheListener) {
    PartSetting s;
    s.Min = 0;
    s.Max = 10;
    s.Value = 5;
    slider->Setup(s);
    EXPECT_EQ(slider->inputField, "5");  // at once
    Frame();
    EXPECT_FLOAT_EQ(slider->value, 5);
    EXPECT_FLOAT_EQ(slider->maxValue, 10);
    EXPECT_FALSE(slider->update);
    slider->ValueUp();  // a change while setting up reaches nobody
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_TRUE(slider->update);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EasySliderTest, LabelShowsInsteadOfTheValueUntilTheFirstChange) {
    slider->Setup(0, 1, 0.5f, "Power");
    EXPECT_EQ(slider->inputField, "Power");
    Frame();
    Frame();
    EXPECT_EQ(slider->inputField, "Power");
    slider->SetSliderValue(0.125f);
    EXPECT_EQ(slider->inputField, "0.12");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0], 0.125f);  // the listener gets the value itself, not the rounding
}

TEST_F(EasySliderTest, StepsAreATwentiethOfTheRangeAndStayInside) {
    // The range is 4 wide, so a step is 0.2: 1.9 goes down to 1.7, up to 1.9, then up to 2 rather
    // than 2.1. Those three changes are the three calls counted below.
    slider->Setup(-2, 2, 1.9f);
    Frame();
    Frame();
    slider->ValueDown();
    EXPECT_FLOAT_EQ(slider->value, 1.7f);
    slider->ValueUp();
    slider->ValueUp();
    EXPECT_FLOAT_EQ(slider->value, 2);  // clamped at the end
    slider->ValueUp();                  // no change, no call
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(slider->inputField, "2");
}

TEST_F(EasySliderTest, TypedNumbersMoveTheSliderAndOtherTextChangesNothing) {
    slider->Setup(0, 10, 3);
    Frame();
    Frame();
    slider->InputChanged("7.25");
    EXPECT_FLOAT_EQ(slider->value, 7.25f);
    EXPECT_EQ(slider->inputField, "7.25");
    for (const char* bad : {"", "abc", "4x", "nan", "inf"}) {
        slider->InputChanged(bad);
        EXPECT_FLOAT_EQ(slider->value, 7.25f) << bad;
        EXPECT_EQ(slider->inputField, "7.25") << bad;
    }
    slider->InputChanged("99");
    EXPECT_FLOAT_EQ(slider->value, 10);
    EXPECT_EQ(slider->inputField, "10");
    // The two calls are for 7.25 and for 99 held at 10; none of the rejected texts added one.
    EXPECT_EQ(heard.size(), 2u);
    slider->ForceValue(4);
    EXPECT_FLOAT_EQ(slider->value, 4);
    EXPECT_EQ(slider->inputField, "4");
    EXPECT_EQ(heard.size(), 2u);  // forcing tells nobody
}

}  // namespace
}  // namespace bw::test
