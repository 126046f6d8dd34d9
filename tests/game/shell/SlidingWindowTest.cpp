/*
 * Checks how a sliding window moves between its shown and hidden states, both at once and over
 * time. A request with a completion on an animating window starts a 0.15 s travel that the frames
 * carry forward; the window hides at the end and the completion runs once. Requests without a
 * completion take effect directly and drop whatever travel was under way, along with its callback.
 * The windows come from the fixture's helper, with x at 20 when shown and -100 when hidden.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ShellFixture.h"
#include "engine/scene/Object.h"

namespace bw::test {
namespace {

using SlidingWindowTest = ShellTest;

TEST_F(SlidingWindowTest, DisabledWindowIgnoresEveryRequest) {
    struct Case {
        const char* what;
        bool startShown;
        std::function<void(SlidingWindow&)> request;
    };
    int completions = 0;
    const Case cases[] = {
        {"SlideIn on hidden", false, [](SlidingWindow& w) { w.SlideIn(); }},
        {"SlideOut on shown", true, [](SlidingWindow& w) { w.SlideOut(); }},
        {"animated SlideOut on shown", true,
         [&](SlidingWindow& w) { w.SlideOut([&] { ++completions; }); }},
        {"Toggle on shown", true, [](SlidingWindow& w) { w.Toggle(); }},
        {"Toggle on hidden", false, [](SlidingWindow& w) { w.Toggle(); }},
    };
    for (const Case& c : cases) {
        // The last argument turns animation on, and `startShown` doubles as the expected final
        // state.
        SlidingWindow* w = Window(c.what, PlayState::Any, c.startShown, true);
        // Disabling has to wait until the helper is done, since it hides a window by calling
        // SlideOut, which a disabled window would ignore.
        w->Enabled = false;
        c.request(*w);
        // Ten frames make 0.5 s, well past the 0.15 s travel, so a delayed effect would show up as
        // well.
        Frames(10);
        EXPECT_EQ(w->shown(), c.startShown) << c.what;
        EXPECT_FALSE(w->animating()) << c.what;
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(SlidingWindowTest, AnimatedSlideOutBlendsThenHidesAndCompletesOnce) {
    SlidingWindow* w = Window("Panel", PlayState::Any, true, true);
    int completions = 0;
    w->SlideOut([&] { ++completions; });
    // The request alone moves nothing: until a frame runs, the window is still shown at its end
    // position.
    ASSERT_TRUE(w->animating());
    EXPECT_TRUE(w->shown());
    EXPECT_EQ(w->object()->transform.localPosition(), w->endPosition);

    Frames(1, 0.075f);  // half of the 0.15 s travel
    EXPECT_TRUE(w->shown());
    EXPECT_NEAR(w->normalizedValue, 0.5f, 1e-4f);
    EXPECT_NEAR(w->object()->transform.localPosition().x, -40.f, 1e-3f);  // halfway from 20 to -100
    EXPECT_NEAR(w->object()->transform.localScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(completions, 0);

    // The total is now 0.155 s, just past the end of the travel.
    Frames(1, 0.08f);
    EXPECT_FALSE(w->shown());
    EXPECT_EQ(completions, 1);
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(SlidingWindowTest, RequestDuringAnimationRestartsItFromTheShownState) {
    SlidingWindow* w = Window("Panel", PlayState::Any, true, true);
    int first = 0, second = 0;
    w->SlideOut([&] { ++first; });
    Frames(1, 0.1f);
    ASSERT_TRUE(w->shown());
    // The second request comes 0.1 s into the first. It sets the clock back to zero, snaps the
    // window to its full shown pose and replaces the pending completion.
    w->SlideOut([&] { ++second; });
    EXPECT_EQ(w->currentTime, 0.f);
    EXPECT_EQ(w->object()->transform.localPosition(), w->endPosition);
    EXPECT_EQ(w->object()->transform.localScale(), Vector3::one());
    Frames(1, 0.1f);  // 0.2 s since the first request, 0.1 s since the second
    EXPECT_TRUE(w->shown());
    Frames(1, 0.1f);
    EXPECT_FALSE(w->shown());
    // Together the two checks prove that the first callback is dropped, not merely delayed.
    EXPECT_EQ(first + second, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(SlidingWindowTest, InstantRequestsStopARunningAnimationWithoutItsCompletion) {
    int completions = 0;
    SlidingWindow* in = Window("In", PlayState::Any, true, true);
    in->SlideOut([&] { ++completions; });
    Frames(1, 0.1f);
    in->SlideIn();  // changed its mind: stays shown, back at full size and place
    Frames(5);
    EXPECT_TRUE(in->shown());
    EXPECT_EQ(in->object()->transform.localScale(), Vector3::one());
    EXPECT_EQ(in->object()->transform.localPosition(), in->endPosition);

    SlidingWindow* out = Window("Out", PlayState::Any, true, true);
    out->SlideOut([&] { ++completions; });
    // Having no completion, this call hides the window directly instead of restarting the travel,
    // and the earlier callback is lost.
    out->SlideOut();
    Frames(5);
    EXPECT_FALSE(out->shown());
    EXPECT_EQ(completions, 0);
}

TEST_F(SlidingWindowTest, UnanimatedSlideOutHidesAtOnceAndStillCompletes) {
    SlidingWindow* w = Window("Panel", PlayState::Any, true, false);
    int completions = 0;
    // No frame runs in this test, so hiding, the move to the start position, the zero scale and
    // the completion all have to happen inside the call.
    w->SlideOut([&] { ++completions; });
    EXPECT_FALSE(w->shown());
    EXPECT_EQ(w->object()->transform.localPosition(), w->startPosition);
    EXPECT_EQ(w->object()->transform.localScale(), Vector3::zero());
    EXPECT_EQ(completions, 1);
    // Shown again, it comes back where and as large as a shown panel is.
    w->SlideIn();
    EXPECT_TRUE(w->shown());
    EXPECT_EQ(w->object()->transform.localPosition(), w->endPosition);
    EXPECT_EQ(w->object()->transform.localScale(), Vector3::one());
}

TEST_F(SlidingWindowTest, AnimationRunsOnInterfaceTimeWhileTheWorldClockIsStopped) {
    SlidingWindow* w = Window("Panel", PlayState::Any, true, true);
    scene->time.timeScale = 0;
    // The empty callback matters: a plain SlideOut() would hide at once and leave no animation to
    // test. Four frames give 0.2 s, enough for the whole travel.
    w->SlideOut([] {});
    Frames(4, 0.05f);
    EXPECT_FALSE(w->shown());
}

TEST_F(SlidingWindowTest, CompletionMayShowTheSameWindowAgain) {
    SlidingWindow* w = Window("Panel", PlayState::Any, true, true);
    int completions = 0;
    bool hiddenWhenDone = false;
    // The window must already be hidden when the callback runs, and nothing after the callback may
    // hide it again, or the SlideIn made here would be undone.
    w->SlideOut([&] {
        ++completions;
        hiddenWhenDone = !w->shown();
        w->SlideIn();
    });
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(hiddenWhenDone) << "the completion ran before the window went away";
    EXPECT_TRUE(w->shown());
}

}  // namespace
}  // namespace bw::test
