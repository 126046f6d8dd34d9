// An object's tree version tells a kept search of its subtree whether it still holds: every
// change that can alter what the search finds must move it, and changes elsewhere must not.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace bw {
namespace {

class Mark : public Component {};

struct Tree {
    Scene scene;
    Object* root = scene.CreateObject("root");
    Object* mid = scene.CreateObject("mid", root);
    Object* leaf = scene.CreateObject("leaf", mid);
    Object* other = scene.CreateObject("other");
    Mark* onLeaf = leaf->AddComponent<Mark>();
    Mark* onOther = other->AddComponent<Mark>();
    Tree() { scene.Frame(0.02f); }
};

TEST(TreeVersion, MovesOnEveryChangeASubtreeSearchCanSeeAndOnNoOther) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        bool moves;  // the root's version
    };
    const Case cases[] = {
        {"a component added below", [](Tree& t) { t.leaf->AddComponent<Mark>(); }, true},
        {"a component below destroyed", [](Tree& t) { t.scene.Destroy(t.onLeaf); }, true},
        {"an object below destroyed", [](Tree& t) { t.scene.Destroy(t.leaf); }, true},
        {"a child made below",
         [](Tree& t) { t.scene.CreateObject("new", t.mid)->AddComponent<Mark>(); }, true},
        {"an object below moved out", [](Tree& t) { t.leaf->SetParent(t.other); }, true},
        {"an object moved in", [](Tree& t) { t.other->SetParent(t.mid); }, true},
        {"the root itself moved under another", [](Tree& t) { t.root->SetParent(t.other); }, false},
        {"a component added elsewhere", [](Tree& t) { t.other->AddComponent<Mark>(); }, false},
        {"an object elsewhere destroyed", [](Tree& t) { t.scene.Destroy(t.other); }, false},
        {"a pose or an active flag changed below",
         [](Tree& t) {
             t.leaf->transform.SetLocalPosition({1, 2, 0});
             t.mid->SetActive(false);
         },
         false},
    };
    for (const Case& c : cases) {
        Tree t;
        const unsigned before = t.root->treeVersion();
        const std::vector<Mark*> found = t.root->GetComponentsInChildren<Mark>(true);
        c.change(t);
        EXPECT_EQ(t.root->treeVersion() != before, c.moves) << c.what;
        const unsigned marked = t.root->treeVersion();
        t.scene.Frame(0.02f);  // the removal point
        // What a search finds never changes while the version stands.
        if (t.root->treeVersion() == before) {
            EXPECT_EQ(t.root->GetComponentsInChildren<Mark>(true), found) << c.what;
        }
        EXPECT_GE(t.root->treeVersion(), marked) << c.what;
    }
}

}  // namespace
}  // namespace bw
