/*
 * Creates, starts, updates and removes the objects of a scene. A component passes through the
 * Start queue and the dispatch lists until a Destroy call, which only marks and queues it.
 * RemoveDestroyed frees the memory at the end of the fixed step, the update and the end-of-frame
 * pass, so raw pointers in the lists stay good while update hooks run. Frame drives these passes
 * in order, and `time` is the clock that components, systems and tasks share.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace bw {

Scene::Scene() = default;

Scene::~Scene() {
    // Objects go first, while the systems are still listed, so OnObjectRemoving reaches them.
    Clear();
    systems_.clear();
    ownedSystems_.clear();
}

Object* Scene::CreateObject(const std::string& name, Object* parent) {
    owned_.push_back(std::unique_ptr<Object>(new Object(this)));
    Object* o = owned_.back().get();
    o->name = name;
    objectOrder_.push_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        parent->TreeChanged();
        // A child starts with its parent's active state and layer, written directly rather than
        // through the notify methods.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        o->layer_ = parent->layer_;
    }
    return o;
}

Object* Scene::Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                           Object* parent) {
    Object* o = CreateObject(t.name, parent);
    o->transform.SetPosition(position);
    o->transform.SetRotation(rotation);
    if (t.build) t.build(*o);
    return o;
}

// Marks the whole subtree now but queues only its root: RemoveDestroyed walks the children again,
// so one added in between goes too. Null or an already marked object is ignored.
void Scene::Destroy(Object* o) {
    if (!o || o->destroyPending_) return;
    std::vector<Object*> sub;
    CollectSubtree(o, sub);
    for (Object* s : sub) {
        s->destroyPending_ = true;
        ++s->treeVersion_;
        for (auto& c : s->components_) c->destroyPending_ = true;
    }
    if (o->parent_) o->parent_->TreeChanged();
    destroyQueue_.emplace_back(o);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    if (Object* o = c->object()) o->TreeChanged();
    componentDestroyQueue_.emplace_back(c);
}

void Scene::CollectSubtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* c : o->children_) CollectSubtree(c, out);
}

void Scene::RemoveDestroyed() {
    // Hooks may destroy more; go round until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taking the queues lets hooks fill fresh ones for the next round; the clear() calls are
        // needed because a moved-from vector has no guaranteed content.
        auto roots = std::move(destroyQueue_);
        auto comps = std::move(componentDestroyQueue_);
        destroyQueue_.clear();
        componentDestroyQueue_.clear();

        std::vector<Object*> batch;
        for (auto& r : roots)
            if (Object* o = r.get(); o && !o->removing_) CollectSubtree(o, batch);
        for (Object* o : batch) o->removing_ = true;

        for (Object* o : batch)
            for (SceneSystem* s : systems_) s->OnObjectRemoving(*o);
        for (Object* o : batch)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                c->OnDestroy();
                c->StopAllTasks();
            }
        std::vector<Component*> lone;
        for (auto& r : comps) {
            Component* c = r.get();
            // If the whole object is going, the loop above has already run this component's hooks,
            // and running them here would call OnDestroy a second time.
            if (!c || c->object_->removing_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            c->OnDestroy();
            c->StopAllTasks();
            lone.push_back(c);
        }

        // Drop from the dispatch lists before any memory goes.
        // Everything marked leaves the dispatch list now, even what is removed in a later round.
        auto gone = [](Component* c) { return Leaving(c); };
        std::erase_if(components_, gone);
        for (auto& [type, kind] : kinds_) kind->Prune();
        std::erase_if(fixedList_, gone);
        std::erase_if(updateList_, gone);
        std::erase_if(lateList_, gone);
        // Lone components can still pass this test; their Ref turns null once they are freed, and
        // RunPendingStarts skips it.
        std::erase_if(pendingStart_, [](const Ref<Component>& r) {
            Component* c = r.get();
            return !c || c->object_->removing_;
        });
        for (Component* c : lone) {
            Object* o = c->object_;
            auto& list = o->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            // The mask is rebuilt from the components that remain: if two shared a contact hook
            // and one goes, the bits stay the same and no change is announced.
            unsigned had = o->contactHooks_;
            o->contactHooks_ = 0;
            for (auto& rest : list) o->contactHooks_ |= rest->hooks_ & Component::kContactHooks;
            if (o->contactHooks_ != had) ContactListenersChanged();
        }
        for (Object* o : batch)
            if (o->parent_ && !o->parent_->removing_) std::erase(o->parent_->children_, o);
        // This list holds raw pointers and the test reads the object, so it is filtered before
        // owned_ frees them.
        std::erase_if(objectOrder_, [](Object* o) { return o->removing_; });
        std::erase_if(owned_, [](const std::unique_ptr<Object>& o) { return o->removing_; });
    }
}

void Scene::Clear() {
    for (Object* o : objectOrder_)
        if (!o->parent_) Destroy(o);
    RemoveDestroyed();
}

Object* Scene::Find(const std::string& name) const {
    for (Object* o : objectOrder_)
        if (o->name == name && !o->destroyPending_) return o;
    return nullptr;
}

std::vector<Object*> Scene::FindWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (Object* o : objectOrder_)
        if (o->tag == tag && !o->destroyPending_) out.push_back(o);
    return out;
}

void Scene::AddSystem(SceneSystem* s) {
    if (s && std::find(systems_.begin(), systems_.end(), s) == systems_.end())
        systems_.push_back(s);
}

// Only stops the calls: a system from EmplaceSystem stays in ownedSystems_ until the scene ends.
void Scene::RemoveSystem(SceneSystem* s) { std::erase(systems_, s); }

void Scene::NotifyLayerChanged(Object& o) {
    for (SceneSystem* s : systems_) s->OnLayerChanged(o);
}

void Scene::NotifyActiveChanged(Object& o) {
    for (SceneSystem* s : systems_) s->OnActiveChanged(o);
}

bool Scene::Leaving(const Component* c) { return c->object_->removing_ || c->destroyPending_; }

void Scene::RegisterComponent(Component* c) {
    components_.push_back(c);
    for (auto& [type, kind] : kinds_) kind->Offer(c);
    if (c->hooks_ & Component::kFixedUpdate) fixedList_.push_back(c);
    if (c->hooks_ & Component::kUpdate) updateList_.push_back(c);
    if (c->hooks_ & Component::kLateUpdate) lateList_.push_back(c);
}

// Hook is a template argument, so one loop serves FixedUpdate, Update and LateUpdate. The state is
// tested just before the call, so a component disabled by an earlier one in the same pass is
// skipped.
template <auto Hook>
void Scene::Dispatch(const std::vector<Component*>& list) {
    // By index and up to the size at the start: hooks may add components, which wait for Start.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) (c->*Hook)();
    }
}

void Scene::QueueStart(Component* c) { pendingStart_.emplace_back(c); }

void Scene::RunPendingStarts() {
    // Start may add components that need their own Start first; go round until settled.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            // Null means it was removed while waiting; started_ covers a component queued more
            // than once.
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it becomes enabled
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunFixedStep() {
    // FixedUpdate reads the step length from deltaTime, so the frame's own value is kept and put
    // back for Update.
    float savedDelta = time.deltaTime;
    time.inFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    RunPendingStarts();
    Dispatch<&Component::FixedUpdate>(fixedList_);
    // Two passes, so the systems have all stepped before the first one delivers callbacks. The
    // size is read again on each turn, so a system added meanwhile is reached.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(time.fixedDeltaTime);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterFixedStep();
    time.fixedTime += time.fixedDeltaTime;
    tasks.Run(WaitKind::FixedStep);
    RemoveDestroyed();
    time.inFixedStep = false;
    time.deltaTime = savedDelta;
}

void Scene::RunUpdate() {
    RunPendingStarts();
    Dispatch<&Component::Update>(updateList_);
    tasks.now = time.time;
    tasks.Run(WaitKind::NextFrame);
    Dispatch<&Component::LateUpdate>(lateList_);
    RemoveDestroyed();
}

void Scene::RunEndOfFrame() {
    tasks.Run(WaitKind::EndOfFrame);
    RemoveDestroyed();
}

void Scene::Frame(float realDelta, const std::function<void()>& draw) {
    // Written as a negated test so that NaN, for which >= is false, becomes 0 just as negative
    // values do.
    if (!(realDelta >= 0)) realDelta = 0;
    time.unscaledDeltaTime = realDelta;
    time.unscaledTime += realDelta;
    float scaled = realDelta * std::max(0.f, time.timeScale);
    time.deltaTime = scaled;
    fixedAccumulator_ += scaled;
    // With 0.02 s steps and a cap of 5, a 0.05 s frame runs two steps and carries about 0.01 s
    // over. A 0.2 s frame runs five, and the 0.1 s still owed is dropped below.
    int steps = 0;
    // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime && steps < time.maxFixedStepsPerFrame) {
        RunFixedStep();
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
    }
    // Owed time beyond the cap is dropped rather than carried into a spiral of slow frames.
    if (steps == time.maxFixedStepsPerFrame && fixedAccumulator_ > time.fixedDeltaTime)
        fixedAccumulator_ = 0;
    time.time += scaled;
    RunUpdate();
    if (draw) draw();
    RunEndOfFrame();
    ++time.frameCount;
}

}  // namespace bw
