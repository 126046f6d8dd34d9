// Destruction happens at the removal points; until then the object is still reachable.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace bw {
namespace {

// Checks that destroying is two steps: Destroy marks an object or component, which searches then
// skip, and a later removal frees it and empties each Ref to it. Probe counts its OnDestroy calls
// and can run a hook from there, while DestroyInUpdate destroys its target in the middle of an
// update. Tests either call RemoveDestroyed themselves or let RunUpdate reach the removal.
class Probe : public Component {
public:
    explicit Probe(int* destroyed = nullptr) : destroyed_(destroyed) {}
    void OnDestroy() override {
        if (destroyed_) ++*destroyed_;
        // The hook runs after the count, so a test can destroy more objects while a removal is
        // under way.
        if (onDestroy) onDestroy();
    }
    std::function<void()> onDestroy;

private:
    int* destroyed_;
};

class DestroyInUpdate : public Component {
public:
    Object* target = nullptr;
    bool seenAfterDestroy = false;
    void Update() override {
        if (!target) return;
        scene()->Destroy(target);
        // Reading the name shows the memory is still valid although Find no longer returns the
        // object; this relies on the target being named "victim".
        seenAfterDestroy = scene()->Find("victim") == nullptr && target->name == "victim";
        // Cleared so that later updates do not touch the pointer once the object is gone.
        target = nullptr;
    }
};

TEST(Destroy, RefsReadNullOnlyAfterTheRemovalPoint) {
    Scene scene;
    Object* parent = scene.CreateObject("victim");
    Object* child = scene.CreateObject("child", parent);
    Probe* p = child->AddComponent<Probe>();
    Ref<Object> rParent(parent), rChild(child);
    Ref<Probe> rProbe(p);

    scene.Destroy(parent);
    // Marked, still alive: a list holding it can still read it, searches skip it.
    EXPECT_EQ(rParent.get(), parent);
    EXPECT_EQ(rProbe.get(), p);
    // Only the parent was passed to Destroy; the mark reaches its children too.
    EXPECT_TRUE(child->destroyPending());
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_TRUE(scene.FindAll<Probe>().empty());

    scene.RemoveDestroyed();
    EXPECT_EQ(rParent.get(), nullptr);
    EXPECT_EQ(rChild.get(), nullptr);
    EXPECT_EQ(rProbe.get(), nullptr);
    EXPECT_TRUE(rProbe.expired());
    EXPECT_TRUE(scene.objects().empty());
}

TEST(Destroy, ObjectDestroyedDuringUpdateIsRemovedAtTheEndOfThatUpdate) {
    Scene scene;
    int destroyed = 0;
    Object* victim = scene.CreateObject("victim");
    victim->AddComponent<Probe>(&destroyed);
    auto* killer = scene.CreateObject("killer")->AddComponent<DestroyInUpdate>();
    killer->target = victim;
    Ref<Object> r(victim);
    // No RemoveDestroyed call follows, so the count and the empty Ref below show that RunUpdate
    // removes what was marked during it.
    scene.RunUpdate();
    EXPECT_TRUE(killer->seenAfterDestroy);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(r);
}

TEST(Destroy, DestroyFromOnDestroyIsHandledInTheSameRemoval) {
    Scene scene;
    int destroyed = 0;
    Object* a = scene.CreateObject("a");
    Object* b = scene.CreateObject("b");
    b->AddComponent<Probe>(&destroyed);
    auto* pa = a->AddComponent<Probe>(&destroyed);
    // b is marked only once the removal of a has begun, so a count of 2 after one RemoveDestroyed
    // means the removal also picks up late marks.
    pa->onDestroy = [&] { scene.Destroy(b); };
    Ref<Object> rb(b);
    scene.Destroy(a);
    scene.RemoveDestroyed();
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(rb);
}

TEST(Destroy, DestroyingOneComponentLeavesTheObject) {
    Scene scene;
    Object* o = scene.CreateObject("o");
    Probe* a = o->AddComponent<Probe>();
    Probe* b = o->AddComponent<Probe>();
    Ref<Probe> ra(a), rb(b);
    scene.Destroy(a);
    // Before any removal the lookup already passes over the marked a and gives the second Probe.
    EXPECT_EQ(o->GetComponent<Probe>(), b);
    scene.RemoveDestroyed();
    EXPECT_FALSE(ra);
    EXPECT_EQ(rb.get(), b);
    EXPECT_EQ(o->components().size(), 1u);
    EXPECT_EQ(scene.FindAll<Probe>(), std::vector<Probe*>{b});
}

TEST(Destroy, ChildLeavesItsLivingParent) {
    Scene scene;
    Object* parent = scene.CreateObject("p");
    Object* child = scene.CreateObject("c", parent);
    scene.Destroy(child);
    scene.RemoveDestroyed();
    // The parent lives on, so a child pointer left in its list would dangle.
    EXPECT_TRUE(parent->children().empty());
}

}  // namespace
}  // namespace bw
