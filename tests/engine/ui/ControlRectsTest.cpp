// The registry of named control rectangles that tutorials and scripts find controls by.
#include <gtest/gtest.h>

#include "engine/ui/ControlRects.h"

namespace bw {
namespace {

TEST(ControlRects, FindsWhatWasDrawnThisOrLastFrameAndForgetsTheRest) {
    ControlRects r;
    r.BeginFrame();
    r.Register("Play", {10, 20}, {100, 40}, {0.5f, 0.5f});
    r.Register("Menu", {0, 0}, {50, 50}, {0, 1});
    auto play = r.Find("Play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->min, Vector2(10, 20));
    EXPECT_EQ(play->size, Vector2(100, 40));
    EXPECT_EQ(play->position(), Vector2(60, 40));  // its pivot, the centre
    EXPECT_EQ(r.Find("Menu")->position(), Vector2(0, 50));
    EXPECT_FALSE(r.Find("play"));  // names are exact

    // Next frame, before the controls are drawn again, they are still found where they were.
    r.BeginFrame();
    ASSERT_TRUE(r.Find("Play"));
    r.Register("Play", {30, 20}, {100, 40});  // moved
    EXPECT_EQ(r.Find("Play")->min, Vector2(30, 20));

    // A control not drawn for a whole frame (its window closed) is gone.
    r.BeginFrame();
    EXPECT_TRUE(r.Find("Play"));
    EXPECT_FALSE(r.Find("Menu"));
    EXPECT_EQ(r.Names(), std::vector<std::string>{"Play"});
}

TEST(ControlRects, LastRegistrationOfANameInAFrameWins) {
    ControlRects r;
    r.Register("Row", {0, 0}, {10, 10});
    r.Register("Row", {0, 30}, {10, 10});
    EXPECT_EQ(r.Find("Row")->min, Vector2(0, 30));
    EXPECT_TRUE(r.Find("Row")->Contains({5, 35}));
    EXPECT_FALSE(r.Find("Row")->Contains({5, 40}));  // the far edges are outside
}

}  // namespace
}  // namespace bw
