// The plain switch part as the library builds it: its lever, lamp and antenna follow its
// "Control Switch", and a record it takes (undo, a loaded project) binds the lever to the new
// setting, sizes the part and brings its on-screen control back.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/CustomButton.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/logic/Switch.h"
#include "game/parts/switches/SwitchController.h"
#include "game/records/PartSetting.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Each test gets its own running game with one switch part in it. Input is reset before and after
// because its state is static and would otherwise pass from test to test.
class SwitchControllerTest : public ::testing::Test {
protected:
    SwitchControllerTest() {
        Input::Reset();
        // The frames come first because the next line needs the WorldController instance.
        app.RunFrames(2);
        part =
            dynamic_cast<SwitchController*>(WorldController::instance->CreatePart(76, {0, 300, 0}));
        // One more frame lets the new part start, which is when its lever is bound to the setting.
        app.RunFrames(1);
    }
    ~SwitchControllerTest() override { Input::Reset(); }
    // Looked up at each call, so it follows the part's current data after a restore has brought in
    // another record.
    std::shared_ptr<PartSetting> Control() const {
        return part->partData->GetSetting("Control Switch");
    }
    bool Output() const { return part->partAntennas.at(0)->sendOn; }

    test::GameHarness game;
    // Declared after game, because members are initialised in the order of declaration and this
    // one refers into it.
    App& app = game.app;
    SwitchController* part = nullptr;
};

TEST_F(SwitchControllerTest, TheLeverShowsAndTheAntennaCarriesTheControlSwitch) {
    ASSERT_TRUE(part);
    ASSERT_EQ(part->partSwitches.size(), 1u);
    ASSERT_EQ(part->partAntennas.size(), 1u);
    Switch* lever = part->ourSwitch.get();
    ASSERT_EQ(lever, part->partSwitches[0].get());
    EXPECT_EQ(lever->GetData(), Control()) << "bound when the part starts";
    // The link runs both ways: the lever knows its setting and the setting knows its lever.
    EXPECT_EQ(Control()->GetSwitch().get(), lever);
    EXPECT_EQ(lever->object()->tag, "Switch");
    EXPECT_FALSE(Output());

    // The output is "on" only at exactly 1, read in the physics step.
    struct Case {
        float value;
        bool out;
    } cases[] = {{1, true}, {0.5f, false}, {0, false}, {2, false}};
    for (const Case& c : cases) {
        Control()->Value = c.value;
        app.RunFrames(2);
        EXPECT_EQ(Output(), c.out) << c.value;
    }
    // The table ended with the value 2, so the first hit starts from there and goes to 0. The
    // second starts from 0 and turns the output on.
    lever->HitSwitch();
    app.RunFrames(2);
    EXPECT_EQ(Control()->Value, 0) << "a tap over 2 turns it off";
    lever->HitSwitch();
    app.RunFrames(2);
    EXPECT_TRUE(Output());
    EXPECT_TRUE(lever->shownOn());
}

TEST_F(SwitchControllerTest, ATakenRecordRebindsTheLeverScalesThePartAndRestoresItsToggle) {
    ASSERT_TRUE(part);
    std::string why;
    ASSERT_TRUE(CustomControlCanvas::instance->Add(*part, Control(), PartControlKind::Toggle, &why))
        << why;
    // The copy has settings of its own, so the checks below can tell a lever bound to the new
    // setting from one still bound to the old.
    auto record = part->partData->Copy();
    record->GetSetting("Control Switch")->Value = 1;
    record->GetSetting("Set Scale")->Value = 2;
    part->RestoreFromData(record);
    app.RunFrames(2);
    EXPECT_EQ(part->ourSwitch->GetData(), record->GetSetting("Control Switch"));
    EXPECT_TRUE(part->ourSwitch->shownOn());
    EXPECT_EQ(part->transform().localScale(), (Vector3{2, 2, 2}));
    // The toggle was added for the old setting and is looked up here by the new one, so it is
    // found only if the restore tied it to the record.
    auto* toggle = dynamic_cast<CustomButton*>(
        part->GetCustomControl(record->GetSetting("Control Switch").get()));
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->pictureOn());
    EXPECT_EQ(toggle->partSwitch.get(), part->ourSwitch.get());
    // Still one control: the restore must not leave the old toggle beside the new one.
    EXPECT_EQ(CustomControlCanvas::instance->Controls().size(), 1u);
    EXPECT_TRUE(Output());
}

}  // namespace
}  // namespace bw
