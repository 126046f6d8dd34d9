// Tasks resume at the frame's fixed points and die with their component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace bw {
namespace {

// log stays null until a test sets it, and both hooks write through it unchecked, so set it before
// the first frame runs.
class Host : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

Task WaitEndOfFrame(std::vector<std::string>* log) {
    log->push_back("task start");
    co_await EndOfFrame();
    log->push_back("task end of frame");
}

// The coroutine keeps these pointers across its wait, so what they point at must still exist when
// it resumes.
Task WaitSeconds(double s, std::vector<double>* resumedAt, Scene* scene) {
    co_await Seconds(s);
    resumedAt->push_back(scene->time.time);
}

// The loop has no exit, so this task ends when something outside destroys it, which is what
// TaskDiesWithItsComponent relies on.
Task Counter(int* n) {
    for (;;) {
        co_await NextFrame();
        ++*n;
    }
}

Task AfterStep(std::vector<std::string>* log) {
    co_await FixedStep();
    log->push_back("after step");
    co_await Until([log] { return log->size() > 6; });
    log->push_back("until");
}

TEST(Tasks, EndOfFrameResumesAfterDrawingInTheSameFrame) {
    std::vector<std::string> log;
    Scene scene;
    auto* h = scene.CreateObject()->AddComponent<Host>();
    h->log = &log;
    scene.Frame(0.f);
    log.clear();
    h->StartTask(WaitEndOfFrame(&log));
    scene.Frame(0.f, [&] { log.push_back("draw"); });
    EXPECT_EQ(log, (std::vector<std::string>{"task start", "Update", "LateUpdate", "draw",
                                             "task end of frame"}));
}

TEST(Tasks, SecondsResumesOnTheFirstFrameAtOrAfterTheDelay) {
    struct Case {
        float frame;
        double wait;
        double expect;
    };
    // The task resumes at the first frame sum to reach the wait. For 0.25, frames of 0.1 pass 0.1
    // and 0.2 and resume at 0.3, while five of 0.05 or fifteen of 1/60 land on 0.25.
    const Case cases[] = {{0.1f, 0.25, 0.3}, {0.05f, 0.25, 0.25}, {1.f / 60, 0.25, 15.0 / 60}};
    for (const Case& c : cases) {
        Scene scene;
        auto* h = scene.CreateObject()->AddComponent<Host>();
        std::vector<std::string> log;
        h->log = &log;
        std::vector<double> at;
        h->StartTask(WaitSeconds(c.wait, &at, &scene));
        // The longest case needs fifteen frames; the bound of forty ends the loop even if the task
        // fails to resume.
        for (int i = 0; i < 40 && at.empty(); ++i) scene.Frame(c.frame);
        ASSERT_EQ(at.size(), 1u) << c.frame;
        EXPECT_NEAR(at[0], c.expect, 1e-5) << "frame " << c.frame;
    }
}

TEST(Tasks, SecondsWaitsWhileTimeIsStopped) {
    Scene scene;
    auto* h = scene.CreateObject()->AddComponent<Host>();
    std::vector<std::string> log;
    h->log = &log;
    std::vector<double> at;
    h->StartTask(WaitSeconds(0.1, &at, &scene));
    scene.time.timeScale = 0;
    // Twenty frames make one second of real time, ten times the wait, yet scaled time stands
    // still.
    for (int i = 0; i < 20; ++i) scene.Frame(0.05f);
    EXPECT_TRUE(at.empty());
    scene.time.timeScale = 1;
    // Two frames reach 0.1 s; the third is slack.
    for (int i = 0; i < 3; ++i) scene.Frame(0.05f);
    EXPECT_EQ(at.size(), 1u);
}

TEST(Tasks, TaskDiesWithItsComponent) {
    Scene scene;
    Object* o = scene.CreateObject();
    auto* h = o->AddComponent<Host>();
    std::vector<std::string> log;
    h->log = &log;
    int n = 0;
    h->StartTask(Counter(&n));
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    EXPECT_EQ(n, 2);
    scene.Destroy(o);
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(scene.tasks.pending(), 0u);
}

TEST(Tasks, FixedStepAndUntil) {
    Scene scene;
    auto* h = scene.CreateObject()->AddComponent<Host>();
    std::vector<std::string> log;
    h->log = &log;
    h->StartTask(AfterStep(&log));
    scene.Frame(0.02f);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "after step");
    // The first frame leaves three entries: after step, Update and LateUpdate. A zero-length frame
    // adds two more, so the second one brings the log to seven and meets the size condition.
    for (int i = 0; i < 5; ++i) scene.Frame(0.f);
    EXPECT_NE(std::find(log.begin(), log.end(), "until"), log.end());
}

}  // namespace
}  // namespace bw
