// Drawn shapes against the whole game scene, drawn through the editor's pointer verbs as a
// player draws them.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/parts/shapes/CustomShape.h"
#include "game/project/WorldDataJson.h"
#include "game/records/SerializableVector3.h"
#include "game/records/WorldData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

// Each test draws by running Lua against a full game, then inspects the resulting CustomShape
// parts directly from C++. The constructor prepares the view and defines the global stroke helper,
// which later scripts call with points given relative to sky, a height 40 above the ground at x =
// 0. Shapes and Only find the results by scanning the world's parts, so pointers from them hold
// only until the world is cleared or loaded.
class CustomShapeTest : public ::testing::Test {
protected:
    // The game member is built before this body runs, so the world instance can be read here.
    CustomShapeTest() {
        Log::SetQuiet(true);
        Input::Reset();
        world = WorldController::instance;
        app.RunFrames(2);
        // A stroke moves at most 0.2 per frame, so the drag passes through points along the way
        // instead of jumping between corners. From (0, 0) to (2, 1) is 2.24 long and takes 12
        // steps. Two equal points still give one drag.
        Run(R"(
            sky = ground_height(0) + 40
            camera{x = 0, y = sky, zoom = 10}
            frames(2)
            function stroke(points)
              press_at(points[1][1], sky + points[1][2]) frames(1)
              for i = 2, #points do
                local ax, ay, bx, by = points[i-1][1], points[i-1][2], points[i][1], points[i][2]
                local n = math.max(1, math.ceil(math.sqrt((bx-ax)^2 + (by-ay)^2) / 0.2))
                for k = 1, n do drag_to(ax + (bx-ax)*k/n, sky + ay + (by-ay)*k/n) frames(1) end
              end
              release_at(points[#points][1], sky + points[#points][2]) frames(3)
            end
        )");
    }
    // Input and Log are reached through static calls, so a button left down or a quiet log would
    // otherwise carry over into the next test.
    ~CustomShapeTest() override {
        Input::Reset();
        Log::SetQuiet(false);
    }
    // A failed assertion returns from this helper only; the calling test carries on, so tests
    // check what the script produced before using it.
    void Run(const std::string& code) {
        Status s = app.lua.RunString(code);
        ASSERT_TRUE(s) << s.error;
    }
    // The value is popped again to keep the Lua stack balanced. A missing sky would read as 0.
    float Sky() {
        lua_getglobal(app.lua.L(), "sky");
        float v = static_cast<float>(lua_tonumber(app.lua.L(), -1));
        lua_pop(app.lua.L(), 1);
        return v;
    }
    /// The shapes in the world, drawn or being drawn.
    std::vector<CustomShape*> Shapes() {
        std::vector<CustomShape*> out;
        for (Part* p : world->Parts())
            if (auto* s = dynamic_cast<CustomShape*>(p)) out.push_back(s);
        return out;
    }
    // Null for no shape as well as for several, so a test asserting the result also checks the
    // count.
    CustomShape* Only() {
        auto all = Shapes();
        return all.size() == 1 ? all[0] : nullptr;
    }
    // Must stay above app, which is a reference into it and is initialised in declaration order.
    test::GameHarness game{{.ownDataFolder = true}};
    App& app = game.app;
    WorldController* world = nullptr;
};

TEST_F(CustomShapeTest, ALoopBecomesAPolygonOnItsCentroidAndACircleTakesItsDrag) {
    // The angle stops at 6.0, short of a full turn, so the stroke ends about 0.56 from its start
    // and must still be closed into a polygon.
    Run(R"(
        tool("draw", "polygon")
        local loop = {}
        for i = 0, 30 do local a = i / 30 * 6.0; loop[#loop+1] = {3 + 2*math.cos(a), 2*math.sin(a)} end
        stroke(loop)
    )");
    CustomShape* s = Only();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->_shaped);
    EXPECT_EQ(s->ColliderKind(), ShapeColliderKind::Polygon);
    // The origin is the mean of the outline as drawn: the stored points average to zero, and the
    // world outline stays around the drawn centre (3, sky).
    auto pts = s->StoredPoints();
    ASSERT_GE(pts.size(), 10u);
    Vector2 mean;
    // Dividing each point by the count before adding gives the mean directly.
    for (Vector2 p : pts) mean += p / static_cast<float>(pts.size());
    EXPECT_NEAR(mean.x, 0, 1e-3f);
    EXPECT_NEAR(mean.y, 0, 1e-3f);
    Vector3 at = s->transform().position();
    // The undrawn arc on the right pulls the mean slightly left of 3, which the tolerance allows
    // for.
    EXPECT_NEAR(at.x, 3, 0.15f);
    EXPECT_NEAR(at.y, Sky(), 0.15f);
    EXPECT_FALSE(ClickController::instance->freezeCamera);

    Run(R"(
        tool("draw", "circle")
        stroke({{-4, 0}, {-4, 2}})
    )");
    auto all = Shapes();
    ASSERT_EQ(all.size(), 2u);
    CustomShape* c = all[1];
    EXPECT_EQ(c->ColliderKind(), ShapeColliderKind::Circle);
    // The drag is 2 long and the radius is 2, so the drag spans centre to rim, not the whole
    // diameter.
    EXPECT_NEAR(c->circleCollider->radius(), 2, 0.05f);
    EXPECT_NEAR(c->transform().position().x, -4, 0.05f);
}

// A tap has no extent and must leave nothing. The figure eight crosses itself at its middle, so a
// mode may keep or drop it, but a kept one must be finished and have a collider.
TEST_F(CustomShapeTest, TapsAndFigureEightsLeaveNoHalfDrawnPartInAnyMode) {
    for (const char* mode : {"polygon", "rectangle", "circle"}) {
        SCOPED_TRACE(mode);
        world->ClearConfirmed();
        app.RunFrames(2);
        Run(std::string("tool('draw', '") + mode + "')");
        Run("tap(0, sky) frames(3)");
        EXPECT_TRUE(Shapes().empty());
        EXPECT_FALSE(ClickController::instance->freezeCamera);
        Run(R"(
            local eight = {}
            for i = 0, 60 do local t = i / 60 * 2 * math.pi; eight[#eight+1] = {2*math.sin(t), math.sin(2*t)} end
            stroke(eight)
        )");
        // Kept or removed, never left unfinished or without a collider.
        for (CustomShape* s : Shapes()) {
            EXPECT_TRUE(s->_shaped);
            EXPECT_NE(s->ColliderKind(), ShapeColliderKind::None);
        }
        EXPECT_FALSE(ClickController::instance->freezeCamera);
        // Playing briefly puts whatever was kept through the simulation before the next mode
        // clears the world.
        Run("play() frames(10) pause() frames(2)");
    }
}

TEST_F(CustomShapeTest, TheChosenMaterialAndColourGoToANewShapeAndNoColourGivesItsLookBack) {
    Run(R"(
        material(4) paint_color(0.6)
        tool("draw", "rectangle")
        stroke({{0, 0}, {2, 1}})
    )");
    CustomShape* s = Only();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->partData->partMaterialId, 4);
    EXPECT_FLOAT_EQ(s->partData->density, 0.9f);  // ice
    ASSERT_TRUE(s->boxCollider->sharedMaterial());
    EXPECT_FLOAT_EQ(s->boxCollider->sharedMaterial()->friction, 0.02f);
    // The box takes the drag's extents: (0, 0) to (2, 1) gives 2 by 1.
    EXPECT_NEAR(s->boxCollider->size().x, 2, 0.05f);
    EXPECT_NEAR(s->boxCollider->size().y, 1, 0.05f);
    ASSERT_TRUE(s->partData->partColorOverride);
    Color tint = s->meshRenderer->material()->color;
    EXPECT_GT(tint.b, tint.r);
    EXPECT_TRUE(s->meshRenderer->material()->mainTexture);  // tinted ice, not a flat colour

    // The tap lands on the middle of the 2 by 1 rectangle, so the paint tool hits this shape. The
    // nil colour also stays chosen for the circle drawn next.
    Run(R"(
        tool("paint") paint_color(nil)
        tap(1, sky + 0.5)
    )");
    EXPECT_EQ(s->meshRenderer->material()->color, Color::white());
    EXPECT_TRUE(s->meshRenderer->material()->mainTexture);
    // No colour for a new shape is its material's own look, never an invisible surface.
    Run(R"(
        tool("draw", "circle")
        stroke({{5, 0}, {5, 1}})
    )");
    auto all = Shapes();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->meshRenderer->material()->color.a, 1.f);
    EXPECT_FALSE(all[1]->partData->partColorOverride);
}

// The button is still down when the world is cleared, so the stroke never reaches its normal end
// and the removal itself has to unfreeze the camera. The late release must then neither fail nor
// create a shape.
TEST_F(CustomShapeTest, AShapeRemovedWhileDrawnLetsTheCameraPanAgain) {
    Run(R"(
        tool("draw", "polygon")
        press_at(0, sky) frames(1) drag_to(0.5, sky + 0.5) frames(2)
    )");
    ASSERT_EQ(Shapes().size(), 1u);
    EXPECT_TRUE(ClickController::instance->freezeCamera);
    world->ClearConfirmed();
    app.RunFrames(2);
    EXPECT_FALSE(ClickController::instance->freezeCamera);
    Run("release_at(1, sky) frames(2)");
    EXPECT_TRUE(Shapes().empty());
}

TEST_F(CustomShapeTest, StoredPointsRebuildTheShapeAndBadOnesAreSkippedWithALogLine) {
    Run(R"(
        tool("draw", "circle")
        stroke({{0, 0}, {1.5, 0}})
    )");
    CustomShape* s = Only();
    ASSERT_TRUE(s);
    // Taken before the load, because s is gone once LoadSave has replaced the world's parts.
    nlohmann::json good = nlohmann::json::parse(WorldDataJson::DescribePart(*s));
    // The same record twice more under other numbers: one intact, one with an outline that has
    // nothing in it.
    auto data = std::make_shared<WorldData>();
    auto keep = s->partData->Copy();
    auto copy = s->partData->Copy();
    copy->pid = 123456780;
    auto bad = s->partData->Copy();
    bad->pid = 123456781;
    // Every point becomes (1, 1), an outline without any area. The loop variable is a reference so
    // that the new points land in the record itself.
    for (auto& p : bad->GetSetting("Points")->points)
        p = std::make_shared<SerializableVector3>(1.f, 1.f, 0.f);
    data->partsData = {keep, copy, bad};
    // Capturing has to start before the load, which is when the skipped part is logged.
    test::LogCapture log;
    world->LoadSave(data);
    app.RunFrames(3);
    auto all = Shapes();
    // Three records go in and the bad one drops out without taking the others with it.
    ASSERT_EQ(all.size(), 2u);
    for (CustomShape* r : all) {
        EXPECT_TRUE(r->_shaped);
        EXPECT_EQ(r->ColliderKind(), ShapeColliderKind::Circle);
        EXPECT_NEAR(r->circleCollider->radius(), 1.5f, 0.05f);
        EXPECT_EQ(r->partData->partMaterialId, good["material"].get<int>());
    }
    EXPECT_TRUE(log.Contains("part 123456781 was skipped")) << log.lines.size();
}

TEST_F(CustomShapeTest, TheDrawnShapesStoryRunsThrough) {
    // The sample runs in the prepared fixture, with sky, stroke and the camera already set.
    Status s = app.lua.RunFile(std::string(BW_SOURCE_DIR) + "/samples/drawn_shapes.lua");
    EXPECT_TRUE(s) << s.error;
}

}  // namespace
}  // namespace bw
