/*
 * Lays a belt from an engine towards a series of pointer positions and checks the returned end
 * against the poses of the three belt pieces. The end keeps the near piece's depth and stops at
 * the maximum length.
 */
#include "game/parts/common/TorqueConnector.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw::test {
namespace {

TEST(TorqueConnector, BeltReachesThePointerUpToItsLength) {
    Scene scene;
    Object* e = scene.CreateObject("Engine");
    auto* engine = e->AddComponent<TorqueConnector>();
    engine->maxDistance = 5;
    Object* near = scene.CreateObject("Near", e);
    near->transform.SetLocalPosition({0, 0, -0.5f});
    Object* mid = scene.CreateObject("Middle", near);
    Object* far = scene.CreateObject("Far", near);
    engine->engineSide = near;
    engine->middle = mid;
    engine->effectorSide = far;

    // The pointer's z is dropped in favour of -0.5. Pointer (-6, 8) is 10 away, so it is scaled by
    // 5/10 to (-3, 4), keeping its direction.
    struct Case {
        Vector3 pointer, end;
    } cases[] = {{{3, 0, 0}, {3, 0, -0.5f}},
                 {{0, 2, 4}, {0, 2, -0.5f}},
                 {{10, 0, 0}, {5, 0, -0.5f}},
                 {{-6, 8, 0}, {-3, 4, -0.5f}}};
    // The same belt is laid again each time, its length going 3, 2, 5, 5, so a stretch that built
    // up between calls would fail.
    for (const Case& c : cases) {
        Vector3 end = LayBelt(*engine, c.pointer);
        EXPECT_NEAR((end - c.end).magnitude(), 0, 1e-4f);
        EXPECT_NEAR((far->transform.position() - c.end).magnitude(), 0, 1e-3f);
        // The middle piece stretches over the belt's length and points along it.
        float length = (c.end - near->transform.position()).magnitude();
        EXPECT_NEAR(mid->transform.localScale().z, length, 1e-3f);
        Vector3 dir = (c.end - near->transform.position()) / length;
        EXPECT_NEAR((near->transform.forward() - dir).magnitude(), 0, 1e-3f);
        // The far piece faces back, turned over about its x axis.
        EXPECT_NEAR((far->transform.forward() + dir).magnitude(), 2, 1e-3f)
            << "turned over: faces along the belt";
    }
}

}  // namespace
}  // namespace bw::test
