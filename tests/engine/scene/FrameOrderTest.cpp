// The order hooks run in within a frame and across fixed steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace bw {
namespace {

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Add(const char* hook) { log_->push_back(name_ + "." + hook); }
    std::vector<std::string>* log_;
    std::string name_;
};

class Marker : public SceneSystem {
public:
    explicit Marker(std::vector<std::string>* log) : log_(log) {}
    void OnFixedStep(float) override { log_->push_back("physics"); }

private:
    std::vector<std::string>* log_;
};

TEST(FrameOrder, HooksRunInEngineOrderWithFixedStepsFirst) {
    std::vector<std::string> log;
    Marker m(&log);  // outlives the scene, which calls it until its last object is gone
    Scene scene;
    scene.AddSystem(&m);
    scene.CreateObject("a")->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    // 0.045 s owes two fixed steps of 0.02 s.
    scene.Frame(0.045f, [&] { log.push_back("draw"); });
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "physics", "a.FixedUpdate",
                                             "physics", "a.Update", "a.LateUpdate", "draw"}));
    log.clear();
    // The 0.005 s left over plus 0.015 s makes one more step.
    scene.Frame(0.015f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.FixedUpdate", "physics", "a.Update", "a.LateUpdate"}));
}

TEST(FrameOrder, ComponentCreatedDuringUpdateStartsBeforeItsFirstFixedUpdate) {
    std::vector<std::string> log;
    Scene scene;
    auto* a = scene.CreateObject("a")->AddComponent<Recorder>(&log, "a");
    scene.Frame(0.02f);
    log.clear();
    bool made = false;
    a->onUpdate = [&] {
        if (made) return;
        made = true;
        scene.CreateObject("b")->AddComponent<Recorder>(&log, "b");
    };
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    std::vector<std::string> b;
    for (auto& l : log)
        if (l.rfind("b.", 0) == 0) b.push_back(l);
    // Created inside a's Update: no Update that frame; Start comes before the next frame's step.
    EXPECT_EQ(b, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.FixedUpdate",
                                           "b.Update", "b.LateUpdate"}));
}

TEST(FrameOrder, TimeScaleZeroStopsFixedStepsButNotFrames) {
    std::vector<std::string> log;
    Scene scene;
    scene.CreateObject("a")->AddComponent<Recorder>(&log, "a");
    scene.time.timeScale = 0;
    scene.Frame(0.1f);
    log.clear();
    scene.Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
    EXPECT_DOUBLE_EQ(scene.time.time, 0.0);
    EXPECT_DOUBLE_EQ(scene.time.unscaledTime, 0.2f);
}

TEST(FrameOrder, InactiveObjectsGetNoHooksUntilActivated) {
    std::vector<std::string> log;
    Scene scene;
    Object* parent = scene.CreateObject("p");
    parent->SetActive(false);
    Object* child = scene.CreateObject("c", parent);
    child->AddComponent<Recorder>(&log, "c");
    scene.Frame(0.02f);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    scene.Frame(0.02f);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "c.Awake");
    EXPECT_EQ(log[1], "c.OnEnable");
    EXPECT_EQ(log[2], "c.Start");
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
}

TEST(FrameOrder, SlowFrameRunsAtMostTheCapOfSteps) {
    std::vector<std::string> log;
    Marker m(&log);  // outlives the scene, which calls it until its last object is gone
    Scene scene;
    scene.AddSystem(&m);
    scene.Frame(1.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), scene.time.maxFixedStepsPerFrame);
    log.clear();
    // The owed time beyond the cap was dropped, not carried over.
    scene.Frame(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 1);
}

}  // namespace
}  // namespace bw
