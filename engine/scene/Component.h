#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/tasks/Task.h"

namespace bw {

class Object;
class Scene;
class Transform;
class Collider2D;
struct Collision2D;
class Collider3D;

/// Behaviour attached to an object. The scene calls the hooks in the frame order:
/// `Awake` when created, `OnEnable` when it becomes active, `Start` once before its first step or
/// frame, then `FixedUpdate` per physics step and `Update`/`LateUpdate` per frame.
class Component : public Trackable {
public:
    virtual ~Component();

    Object* object() const { return object_; }
    Scene* scene() const { return scene_; }
    Transform& transform() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the hooks; calls OnEnable/OnDisable when the effective state changes.
    void SetEnabled(bool e);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    /// Runs a task to its first co_await now; it resumes on later frames and dies with this
    /// component.
    void StartTask(Task task);
    void StopAllTasks();
    size_t runningTasks() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
    virtual void OnTriggerEnter(Collider3D& /*other*/) {}
    virtual void OnTriggerExit(Collider3D& /*other*/) {}

    /// Which per-step and contact hooks the concrete class overrides (set when it is added).
    enum : unsigned {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
        kCollisionEnter = 64,
        kCollisionStay = 128,
        kCollisionExit = 256,
        kContactHooks = kTriggerEnter | kTriggerStay | kTriggerExit | kCollisionEnter |
                        kCollisionStay | kCollisionExit,
    };
    unsigned hooks() const { return hooks_; }

private:
    friend class Object;
    friend class Scene;
    unsigned hooks_ = 0;
    Object* object_ = nullptr;
    Scene* scene_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
    std::vector<std::shared_ptr<TaskState>> tasks_;
};

}  // namespace bw
