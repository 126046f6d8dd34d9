// The start screen goes on by itself: "Loading..." pulses through its wait, then the game takes
// over and the screen is gone.
#include <gtest/gtest.h>

#include "game/shell/SceneLoader.h"
#include "game/shell/TextLabel.h"
#include "tests/game/shell/ShellFixture.h"

namespace bw {
namespace {

class SceneLoaderTest : public test::ShellTest {};

TEST_F(SceneLoaderTest, LoadsByItselfAfterItsWaitWithAPulsingText) {
    SceneLoader* s = SceneLoader::Build(*scene);
    int loaded = -1, calls = 0;
    s->loadNewScene = [&](int n) {
        loaded = n;
        ++calls;
    };
    Frames(1, 0.0f);
    EXPECT_TRUE(s->loadScene) << "no key press is needed";
    EXPECT_EQ(s->loadingText->text, "Loading...");
    EXPECT_NEAR(s->LoadingOpacity(), 0, 1e-3);
    // The world's clock may stand still at start; the wait runs on real time.
    scene->time.timeScale = 0;
    struct Step {
        int frames;
        float opacity;
    };
    // 0.05 s frames: one second in the text is fully shown, two seconds in it is gone again.
    for (Step st : {Step{10, 0.5f}, Step{10, 1.0f}, Step{20, 0.0f}}) {
        Frames(st.frames);
        EXPECT_NEAR(s->LoadingOpacity(), st.opacity, 0.02f) << "after " << s->elapsed << " s";
    }
    EXPECT_EQ(calls, 0) << "still waiting at two seconds";
    EXPECT_EQ(SceneLoader::instance, s);
    Frames(21);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SceneLoader::instance, nullptr) << "the start screen takes itself away";
    Frames(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bw
