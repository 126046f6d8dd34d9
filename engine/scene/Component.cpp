/*
 * Keeps a component's enabled state, hook delivery and tasks in step. `SetEnabled` delivers hooks
 * only while the object is active; otherwise it just stores the flag, and `Object::RefreshActive`
 * acts on it later.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform; }
const Time& Component::time() const { return scene_->time; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyPending_;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!object_ || !object_->activeInHierarchy() || destroyPending_) return;
    if (e) {
        if (!awoken_) {
            // Set before the call, so that a hook which re-enters `SetEnabled` cannot run `Awake`
            // twice.
            awoken_ = true;
            Awake();
        }
        if (!enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
        }
        if (!started_) scene_->QueueStart(this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::StartTask(Task task) {
    auto s = task.state();
    if (!s || !scene_ || destroyPending_) return;
    // Finished tasks are removed only here, which keeps the list from growing with every start.
    std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& t) { return t->done; });
    tasks_.push_back(s);
    // The local `s` keeps the state alive even if the task calls `StopAllTasks` during this call.
    scene_->tasks.Start(s);
}

void Component::StopAllTasks() { tasks_.clear(); }

size_t Component::runningTasks() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                             [](const std::shared_ptr<TaskState>& t) { return !t->done; }));
}

}  // namespace bw
