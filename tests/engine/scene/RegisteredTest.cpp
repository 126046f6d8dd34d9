// Per-kind component lists kept as components come and go, matching what a full scan would find.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace bw {
namespace {

class Drawn : public Component {};
class Sprite : public Drawn {};
class Outline : public Drawn {};
class Other : public Component {};

// What the scan over every component answers; the kept list must agree once removals are done.
template <class T>
std::vector<T*> Live(Scene& s) {
    std::vector<T*> out;
    for (T* t : s.Registered<T>())
        if (t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

TEST(Registered, KeepsCreationOrderAcrossKindsAndRemovals) {
    Scene scene;
    Object* a = scene.CreateObject("a");
    Sprite* m1 = a->AddComponent<Sprite>();
    a->AddComponent<Other>();
    // The list is built on first use from what exists, then kept up to date.
    EXPECT_EQ(scene.Registered<Drawn>(), (std::vector<Drawn*>{m1}));
    Object* b = scene.CreateObject("b");
    Outline* l1 = b->AddComponent<Outline>();
    Object* child = scene.CreateObject("child", b);
    Sprite* m2 = child->AddComponent<Sprite>();
    Sprite* m3 = a->AddComponent<Sprite>();
    EXPECT_EQ(scene.Registered<Drawn>(), (std::vector<Drawn*>{m1, l1, m2, m3}));
    EXPECT_EQ(scene.Registered<Sprite>(), (std::vector<Sprite*>{m1, m2, m3}));
    EXPECT_EQ(scene.Registered<Drawn>(), scene.FindAll<Drawn>());

    // Marked entries are skipped by the live filter at once and leave at the removal point.
    scene.Destroy(b);
    scene.Destroy(m1);
    EXPECT_EQ(Live<Drawn>(scene), (std::vector<Drawn*>{m3}));
    scene.RemoveDestroyed();
    EXPECT_EQ(scene.Registered<Drawn>(), (std::vector<Drawn*>{m3}));
    EXPECT_EQ(scene.Registered<Sprite>(), (std::vector<Sprite*>{m3}));
    EXPECT_EQ(scene.Registered<Drawn>(), scene.FindAll<Drawn>());

    // Inactive objects stay listed (they may come back) but are not live.
    Object* c = scene.CreateObject("c");
    Outline* l2 = c->AddComponent<Outline>();
    c->SetActive(false);
    EXPECT_EQ(scene.Registered<Drawn>(), (std::vector<Drawn*>{m3, l2}));
    EXPECT_EQ(Live<Drawn>(scene), (std::vector<Drawn*>{m3}));
    scene.Clear();
    EXPECT_TRUE(scene.Registered<Drawn>().empty());
    EXPECT_TRUE(scene.Registered<Other>().empty());
}

}  // namespace
}  // namespace bw
