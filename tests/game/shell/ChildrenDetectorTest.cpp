/*
 * Checks that a panel, each time it is switched on, shows a placeholder if its list has no other
 * children and hides it otherwise.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/ChildrenDetector.h"

namespace bw {
namespace {

TEST(ChildrenDetector, ShowsThePlaceholderExactlyWhenTheListIsEmptyOnEachActivation) {
    Scene scene;
    Object* list = scene.CreateObject("List");
    Object* placeholder = scene.CreateObject("Nothing Here", list);
    Object* panel = scene.CreateObject("Panel");
    auto* d = panel->AddComponent<ChildrenDetector>();
    d->ObjWhenEmpty = placeholder;
    d->ourRect = list;
    // The check runs on activation, so each change to the list is followed by switching the panel
    // off and on.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(placeholder->activeSelf());  // the placeholder is not content

    Object* row = scene.CreateObject("Row", list);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(placeholder->activeSelf());

    // No frame runs after Destroy, so the row must stop counting at once.
    scene.Destroy(row);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(placeholder->activeSelf());
}

}  // namespace
}  // namespace bw
