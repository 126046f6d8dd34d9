#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace bw {

class Scene;

/// A scene object: name, tag, layer (0–31), active flag, parent and children, a transform, and
/// the components it owns. Created and destroyed through its `Scene`.
class Object : public Trackable {
public:
    ~Object() override;

    std::string name;
    std::string tag;
    Transform transform{this};

    Scene* scene() const { return scene_; }
    int layer() const { return layer_; }
    /// Sets the layer (clamped to 0–31); systems that filter by layer are told.
    void SetLayer(int layer);
    /// Sets this object's and all its descendants' layer.
    void SetLayerRecursive(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyPending() const { return destroyPending_; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// Moves under a new parent (null: top level). Keeps the world pose when `worldPositionStays`.
    void SetParent(Object* parent, bool worldPositionStays = true);
    /// First child with the name, searched depth-first; null when none.
    Object* FindChild(const std::string& name) const;

    /// Adds a component; `Awake` (and `OnEnable`) run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), HooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    /// This object first, then its parents upwards.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// This object first, then its descendants depth-first (inactive ones included when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Bumped whenever a component is added here or marked for removal, or a child joins, leaves
    /// or is marked for removal, on this object or anywhere below it: what a search of the
    /// subtree found stays right while this number does.
    unsigned treeVersion() const { return treeVersion_; }
    /// The contact hooks (`Component::kTriggerEnter` …) that some component here overrides,
    /// enabled or not: physics hands a contact only to objects that could take it.
    unsigned contactHooks() const { return contactHooks_; }

private:
    friend class Scene;
    friend class Component;
    explicit Object(Scene* scene) : scene_(scene) {}
    // A member pointer names the class that declared the function, so its type tells whether
    // any class between Component and T overrides the hook; only those join its dispatch list.
    template <class T>
    static constexpr unsigned HooksOf() {
        using Hook = void (Component::*)();
        using TriggerHook = void (Component::*)(Collider2D&);
        using CollisionHook = void (Component::*)(const Collision2D&);
        constexpr auto unless = [](bool inherited, unsigned bit) { return inherited ? 0u : bit; };
        using std::is_same_v;
        return unless(is_same_v<decltype(&T::FixedUpdate), Hook>, Component::kFixedUpdate) |
               unless(is_same_v<decltype(&T::Update), Hook>, Component::kUpdate) |
               unless(is_same_v<decltype(&T::LateUpdate), Hook>, Component::kLateUpdate) |
               unless(is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHook>,
                      Component::kTriggerEnter) |
               unless(is_same_v<decltype(&T::OnTriggerStay2D), TriggerHook>,
                      Component::kTriggerStay) |
               unless(is_same_v<decltype(&T::OnTriggerExit2D), TriggerHook>,
                      Component::kTriggerExit) |
               unless(is_same_v<decltype(&T::OnCollisionEnter2D), CollisionHook>,
                      Component::kCollisionEnter) |
               unless(is_same_v<decltype(&T::OnCollisionStay2D), CollisionHook>,
                      Component::kCollisionStay) |
               unless(is_same_v<decltype(&T::OnCollisionExit2D), CollisionHook>,
                      Component::kCollisionExit);
    }
    void Attach(std::unique_ptr<Component> c, unsigned hooks);
    void RefreshActive(bool parentActive);
    /// This object's and its ancestors' tree versions move on.
    void TreeChanged() {
        for (Object* o = this; o; o = o->parent_) ++o->treeVersion_;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        // Straight into `out`: a list per object would cost an allocation for each one.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (Object* c : children_) c->CollectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool removing_ = false;
    unsigned contactHooks_ = 0;
    unsigned treeVersion_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace bw
