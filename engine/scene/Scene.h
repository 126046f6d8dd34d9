#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace bw {

/// A service that takes part in the frame beside the components (physics, drawing). Systems are
/// called in the order they were added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// After every component's FixedUpdate, once per physics step.
    virtual void OnFixedStep(float /*dt*/) {}
    /// After OnFixedStep: deliver the step's callbacks (triggers, collisions).
    virtual void OnAfterFixedStep() {}
    /// An object's layer changed.
    virtual void OnLayerChanged(Object& /*o*/) {}
    /// An object's active state in the hierarchy changed.
    virtual void OnActiveChanged(Object& /*o*/) {}
    /// An object is about to be removed for good (its components still exist).
    virtual void OnObjectRemoving(Object& /*o*/) {}
};

/// Owns the objects and runs the frame:
/// fixed steps (Start pending → FixedUpdate → systems' step → callbacks → FixedStep tasks →
/// removal), then Start pending → Update → frame tasks → LateUpdate → removal, then drawing, then
/// end-of-frame tasks → removal.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time time;
    TaskScheduler tasks;

    Object* CreateObject(const std::string& name = "Object", Object* parent = nullptr);
    /// Creates an object named after the template at the pose and runs the template's factory.
    Object* Instantiate(const Template& t, Vector3 position = {}, Quaternion rotation = {},
                        Object* parent = nullptr);
    /// Marks for removal at the next removal point; children go with it. Reachable until then.
    void Destroy(Object* o);
    void Destroy(Component* c);
    /// Removes everything marked now (the frame calls this at its fixed points).
    void RemoveDestroyed();
    /// Destroys every object at once (used when the scene ends).
    void Clear();

    /// Live components of a kind, in creation order (destroy-pending ones excluded).
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindFirst() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyPending_) return t;
        return nullptr;
    }
    /// Components of a kind kept in creation order as they are added and removed, so that
    /// questions asked every frame (what draws, what lights, which panels) cost nothing for the
    /// rest of a big world. The first call for a kind builds its list once. Entries marked for
    /// removal stay until the next removal point: callers skip them with `isActiveAndEnabled`.
    template <class T>
    const std::vector<T*>& Registered() {
        auto it = kinds_.find(std::type_index(typeid(T)));
        if (it == kinds_.end()) {
            auto idx = std::make_unique<KindIndex<T>>();
            for (Component* c : components_) idx->Offer(c);
            it = kinds_.emplace(std::type_index(typeid(T)), std::move(idx)).first;
        }
        return static_cast<KindIndex<T>*>(it->second.get())->items;
    }
    /// First live object with the name, in creation order.
    Object* Find(const std::string& name) const;
    std::vector<Object*> FindWithTag(const std::string& tag) const;
    const std::vector<Object*>& objects() const { return objectOrder_; }
    size_t componentCount() const { return components_.size(); }

    void AddSystem(SceneSystem* s);
    /// Adds a system the scene owns; it lives until after every object is gone.
    template <class T, class... Args>
    T* EmplaceSystem(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = p.get();
        ownedSystems_.push_back(std::move(p));
        AddSystem(raw);
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (SceneSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    void RemoveSystem(SceneSystem* s);
    const std::vector<SceneSystem*>& systems() const { return systems_; }

    /// One whole frame of `realDelta` seconds; `draw` runs between LateUpdate and end of frame.
    void Frame(float realDelta, const std::function<void()>& draw = {});
    /// The pieces of a frame, for tests and the app loop.
    void RunFixedStep();
    void RunUpdate();
    void RunEndOfFrame();

    // Called by objects and components.
    void NotifyLayerChanged(Object& o);
    void NotifyActiveChanged(Object& o);
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    /// Bumped whenever an object gains or loses a contact hook (see `Object::contactHooks`), so
    /// physics can work out again which contacts anybody listens to.
    void ContactListenersChanged() { ++contactListenersVersion_; }
    unsigned contactListenersVersion() const { return contactListenersVersion_; }

private:
    struct KindIndexBase {
        virtual ~KindIndexBase() = default;
        virtual void Offer(Component* c) = 0;
        virtual void Prune() = 0;
    };
    template <class T>
    struct KindIndex : KindIndexBase {
        std::vector<T*> items;
        void Offer(Component* c) override {
            if (auto* t = dynamic_cast<T*>(c)) items.push_back(t);
        }
        void Prune() override {
            std::erase_if(items, [](T* t) { return Leaving(t); });
        }
    };
    /// Marked for removal, or on an object being removed.
    static bool Leaving(const Component* c);

    void RunPendingStarts();
    void CollectSubtree(Object* o, std::vector<Object*>& out);
    template <auto Hook>
    void Dispatch(const std::vector<Component*>& list);

    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<Object*> objectOrder_;
    std::vector<Component*> components_;
    // Dispatch lists: only the components whose class overrides the hook.
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<SceneSystem*> systems_;
    std::vector<std::unique_ptr<SceneSystem>> ownedSystems_;
    std::unordered_map<std::type_index, std::unique_ptr<KindIndexBase>> kinds_;
    double fixedAccumulator_ = 0;
    unsigned contactListenersVersion_ = 0;
};

}  // namespace bw
