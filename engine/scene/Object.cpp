/*
 * Maintains the object tree and wakes components as their object becomes active. `SetActive` and
 * `SetParent` both end in `RefreshActive`, which keeps `activeInHierarchy_` equal to the object's
 * own flag combined with its parent's. Components added to an inactive object wait there for their
 * first `Awake`.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace bw {

Object::~Object() = default;

void Object::SetLayer(int layer) {
    // Clamped before the comparison, so setting 40 on an object already at 31 notifies nobody.
    layer = std::clamp(layer, 0, 31);
    if (layer_ == layer) return;
    layer_ = layer;
    scene_->NotifyLayerChanged(*this);
}

void Object::SetLayerRecursive(int layer) {
    SetLayer(layer);
    for (Object* c : children_) c->SetLayerRecursive(layer);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The subtree can be skipped too, since it depends on this object only through this value.
    if (now == activeInHierarchy_) return;
    // Set before the hooks run, so a component added by one is woken by `Attach`; its flags then
    // stop the loop from calling `Awake` or `OnEnable` again.
    activeInHierarchy_ = now;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
            if (c->enabled_ && !c->started_) scene_->QueueStart(c);
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    scene_->NotifyActiveChanged(*this);
    for (Object* ch : children_) ch->RefreshActive(now);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read while the old parent is still linked.
    Vector3 pos = transform.position();
    Quaternion rot = transform.rotation();
    Vector3 scale = transform.lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->TreeChanged();
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->TreeChanged();
    }
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
        Vector3 ps = parent_ ? parent_->transform.lossyScale() : Vector3::one();
        // Local scale is world scale over the parent's: 6 under a parent of 2 becomes 3. A zero
        // parent scale leaves the value undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // Last, so that hooks see the new parent and the final pose.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::FindChild(const std::string& n) const {
    // All direct children are tried before any grandchild, so a later child with the name wins
    // over a match beneath an earlier one.
    for (Object* c : children_)
        if (c->name == n && !c->destroyPending_) return c;
    for (Object* c : children_)
        if (Object* f = c->FindChild(n)) return f;
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> c, unsigned hooks) {
    Component* raw = c.get();
    raw->hooks_ = hooks;
    raw->object_ = this;
    raw->scene_ = scene_;
    components_.push_back(std::move(c));
    TreeChanged();
    scene_->RegisterComponent(raw);
    // Only contact bits new to this object count: hooks 10 (`kUpdate` and `kTriggerEnter`) on an
    // object with none gain 8, and a second such component gains nothing.
    if (unsigned gained = hooks & Component::kContactHooks & ~contactHooks_) {
        contactHooks_ |= gained;
        scene_->ContactListenersChanged();
    }
    if (!activeInHierarchy_ || destroyPending_) return;
    raw->awoken_ = true;
    raw->Awake();
    // Read again after `Awake`, which may have disabled the component; `SetEnabled` then delivers
    // `OnEnable` later.
    if (raw->enabled_ && !raw->destroyPending_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
        scene_->QueueStart(raw);
    }
}

}  // namespace bw
