/*
 * Generates terrain chunks in a real scene and checks what comes out through physics, rays and the
 * scene's objects. The fixture owns one environment and one scene; a test adjusts the environment,
 * generates a chunk, then runs fixed steps or a frame, because bodies move in steps and scenery is
 * placed only when a frame ends. The last test drives the controller, which keeps three chunks
 * around the camera and recycles them as it moves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/BuoyancyEffector2D.h"
#include "engine/physics2d/ChainCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/HeightFieldCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainController.h"

namespace bw {
namespace {

// Fields not set here, such as the octave count, keep the struct's defaults.
TerrainNoiseLayer Layer(NoiseAlgoType type, NoiseCombineType combine, float amp, float frq) {
    TerrainNoiseLayer l;
    l.NoiseType = type;
    l.CombineType = combine;
    l.Amplitude = amp;
    l.Frequency = frq;
    return l;
}

// A small grid keeps the tests quick; the shipped size only changes the sample spacing.
constexpr int32_t kGrid = 49;

class TerrainChunkTest : public ::testing::Test {
protected:
    TerrainChunkTest() {
        // The quiet flag is global to the log, so the destructor has to switch it back for the
        // tests that follow.
        Log::SetQuiet(true);
        env.waterLevel = -10;
        for (int i = 0; i < 4; ++i) env.HeightTextures.push_back(HeightTexture{});
        // One flat layer gives level ground, so expected heights can be worked out by hand; tests
        // that need relief replace the list.
        env.NoiseLayers = {Layer(NoiseAlgoType::FLAT, NoiseCombineType::ADDITION, 0.05f, 0)};
    }
    ~TerrainChunkTest() override { Log::SetQuiet(false); }

    TerrainChunk* Chunk(float x = 0) {
        Object* o = scene.CreateObject("chunk");
        o->transform.SetPosition({x, 0, TerrainLayout::ChunkZ});
        auto* c = o->AddComponent<TerrainChunk>();
        // Set before Generate, because the resolution decides the size of the grid that is built.
        c->resolution = kGrid;
        // Hands out a pointer to the fixture's own environment, so changes a test makes after this
        // call still count when the chunk generates.
        c->environment = [this] { return &env; };
        return c;
    }
    Object* Box(Vector2 pos, float density) {
        Object* o = scene.CreateObject("box");
        o->transform.SetPosition({pos.x, pos.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        // No mass is set by hand: the density passed in is what decides how the box sits in the
        // water.
        rb->SetUseAutoMass(true);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({2, 1});
        box->SetDensity(density);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.RunFixedStep();
    }
    // A frame one fixed step long, for work that waits for the end of a frame, which Steps alone
    // does not reach.
    void Frame() { scene.Frame(scene.time.fixedDeltaTime); }

    // Declared before the scene and therefore destroyed after it, so the pointer the chunks obtain
    // stays valid while the scene is torn down.
    EnvironmentData env;
    Scene scene;
};

TEST_F(TerrainChunkTest, WaterOnlyAboveZero) {
    struct Case {
        float waterLevel;
        bool water;
    };
    // A level of exactly 0 counts as dry, so the comparison has to be strict.
    for (Case c : {Case{-10, false}, Case{0, false}, Case{50, true}}) {
        env.waterLevel = c.waterLevel;
        TerrainChunk* chunk = Chunk();
        chunk->Generate(0, 0);
        EXPECT_EQ(chunk->hasWater(), c.water) << c.waterLevel;
        EXPECT_EQ(chunk->boxCollider->isActiveAndEnabled(), c.water) << c.waterLevel;
        EXPECT_EQ(chunk->buoyancyEffector2D->isActiveAndEnabled(), c.water) << c.waterLevel;
        // Nothing tagged "Water" is live, and nothing of the water draws.
        bool anyWater = false;
        for (Object* o : scene.FindWithTag("Water")) anyWater |= o->activeInHierarchy();
        for (MeshRenderer* r : chunk->waterTx->GetComponentsInChildren<MeshRenderer>())
            anyWater |= r->isActiveAndEnabled();
        EXPECT_EQ(anyWater, c.water) << c.waterLevel;
        if (c.water) {
            // The box spans the chunk's width and reaches from height 0 to the surface. Its offset
            // is its centre: (500 / 2, 50 / 2) = (250, 25).
            EXPECT_EQ(chunk->boxCollider->size(), (Vector2{500, 50}));
            EXPECT_EQ(chunk->boxCollider->offset(), (Vector2{250, 25}));
            EXPECT_FLOAT_EQ(chunk->buoyancyEffector2D->surfaceLevel, 50);
            EXPECT_EQ(chunk->waterTx->transform.localPosition(), (Vector3{250, 50, 249}));
        }
        // FindWithTag searches the whole scene, so each pass removes its chunk before the next one
        // looks for water.
        scene.Destroy(chunk->object());
        scene.RemoveDestroyed();
    }
}

TEST_F(TerrainChunkTest, BoxDroppedOnTheGroundRestsAtTheProfileHeight) {
    Chunk(0)->Generate(0, 0);
    // The underside starts at 34 − 0.5 = 33.5, so the box has 3.5 units to fall.
    Object* box = Box({120, 34}, 1);
    Steps(200);
    // Flat ground at 0.05 × 600 = 30; the box is 1 high.
    EXPECT_NEAR(box->transform.position().y, 30.5f, 0.05f);
    // Without this check, a box merely passing through the right height would satisfy the line
    // above.
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0, 0.05f);
}

TEST_F(TerrainChunkTest, BoxInWaterFloatsAtTheSurface) {
    // The ground stays at 30, far below the surface, so only buoyancy can hold the box near 60.
    env.waterLevel = 60;
    Chunk(0)->Generate(0, 0);
    // Half the water's density: half under, so its centre settles on the surface.
    Object* box = Box({200, 64}, 0.5f);
    // More steps than for the landing, as a floating box bobs before it settles.
    Steps(500);
    EXPECT_NEAR(box->transform.position().y, 60.0f, 0.1f);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0, 0.1f);
}

TEST_F(TerrainChunkTest, DownwardRayMeetsTheHeightFieldAtTheProfile) {
    env.NoiseLayers = {Layer(NoiseAlgoType::RIDGED, NoiseCombineType::ADDITION, 0.4f, 0.05f),
                       Layer(NoiseAlgoType::FLAT, NoiseCombineType::ADDITION, 0.03f, 0)};
    TerrainChunk* chunk = Chunk(500);
    // Regenerate is given no index and works it out from the object's position: 500 / 500 = 1.
    chunk->Regenerate();
    EXPECT_EQ(chunk->position_X, 1);
    // The world depth of the grid row that the ground outline is taken from; a ray in another row
    // would meet other heights.
    const float profileZ = TerrainLayout::ChunkZ + TerrainLayout::useZ;
    // 49 samples make 48 gaps of about 10.42 units. Rays fall exactly on sample columns, for
    // example j = 3 at x = 531.25, so no interpolation blurs the comparison; j = 0 and j = 48 try
    // the two edges.
    const float step = 500.0f / (kGrid - 1);
    float lowest = 1e9f, highest = -1e9f;
    for (int j : {0, 3, 17, 30, 48}) {
        float x = 500 + step * j;
        // Starts just above the greatest height of 600 and reaches down to −99, so it crosses the
        // field's whole height range.
        auto hit = Physics3D::Of(scene).Raycast({x, 601, profileZ}, {0, -1, 0}, 700);
        ASSERT_TRUE(hit) << j;
        EXPECT_EQ(hit->collider->object()->tag, "Terrain");
        EXPECT_NEAR(hit->point.y, chunk->shape().groundPath[j].y, 1e-3f) << j;
        EXPECT_NEAR(hit->point.y, *chunk->GroundHeightAt(x), 1e-3f) << j;
        lowest = std::min(lowest, hit->point.y);
        highest = std::max(highest, hit->point.y);
    }
    EXPECT_GT(highest - lowest, 1.0f) << "the profile should not be flat";
}

TEST_F(TerrainChunkTest, GenerationBuildsEveryPieceFromOneShape) {
    TerrainChunk* chunk = Chunk(0);
    chunk->Generate(0, 0);
    const TerrainShape& s = chunk->shape();
    EXPECT_EQ(chunk->polygonCollider->points(), s.groundPath);
    EXPECT_TRUE(chunk->polygonCollider->loop());
    EXPECT_EQ(chunk->polygonCollider->object()->tag, "Terrain");
    EXPECT_EQ(chunk->lineRenderer->positions, s.linePoints);
    EXPECT_EQ(chunk->terrainCollider->columns(), kGrid);
    // The depth counts gaps between rows, one fewer than the rows themselves.
    EXPECT_EQ(chunk->terrainCollider->size(),
              (Vector3{500, 600, TerrainLayout::RowSpacing * (kGrid - 1)}));
    Mesh* face = chunk->edgeMeshFilter->mesh.get();
    ASSERT_TRUE(face);
    // Two vertices for each grid column, 98 in all.
    EXPECT_EQ(face->vertices.size(), 2u * kGrid);
    Mesh* field = chunk->terrain->GetComponent<MeshRenderer>()->mesh.get();
    ASSERT_TRUE(field);
    // Painted: one colour per grid sample.
    EXPECT_EQ(field->colors.size(), static_cast<size_t>(kGrid * kGrid));
}

TEST_F(TerrainChunkTest, SceneryAppearsAtTheEndOfTheFrameAndOnlyOnce) {
    TerrainPrefabDesignation rocks;
    rocks.PrefabObject = "Rock";
    rocks.Count = 20;
    env.PrefabDesignations = {rocks};
    TerrainChunk* chunk = Chunk(0);
    // Two generations in one frame: both placements run, the later replaces the earlier.
    chunk->Generate(0, 0);
    chunk->Generate(0, 0);
    // Generate only schedules the placement, so nothing is loaded yet, even after two calls.
    EXPECT_TRUE(chunk->loadedObjs.empty());
    Frame();
    // Clears out the rocks of the first placement, which would otherwise still be in the scene's
    // list when it is counted below.
    scene.RemoveDestroyed();
    // Gentle ground: every ray that meets this small field (it reaches z ≈ 100 of the 500 the
    // rays cover) places a rock on its surface.
    ASSERT_GT(chunk->loadedObjs.size(), 0u);
    // Two placements kept side by side could exceed the count of one.
    ASSERT_LE(chunk->loadedObjs.size(), 20u);
    for (auto& o : chunk->loadedObjs) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->parent(), chunk->object());
        Vector3 at = o->transform.position();
        auto surface = chunk->terrainCollider->HeightAt(at.x, at.z);
        ASSERT_TRUE(surface);
        EXPECT_NEAR(at.y, *surface, 1e-3f);
    }
    size_t scenery = 0;
    // Counts over the whole scene instead of the chunk's own list, so a rock the chunk has lost
    // track of would show up as a surplus.
    for (Object* o : scene.objects()) scenery += o->name == "Rock";
    EXPECT_EQ(scenery, chunk->loadedObjs.size()) << "the earlier placement's rocks are gone";
}

TEST_F(TerrainChunkTest, CrossingIntoChunkOneRecyclesAllThree) {
    TerrainController* t = TerrainController::Build(scene, [this] { return &env; });
    // Has to come before the first Frame, which generates the three chunks.
    for (auto& c : t->tileMap) c->resolution = kGrid;
    Object* cam = scene.CreateObject("camera");
    t->cameraTx = cam;
    cam->transform.SetPosition({250, 0, -10});
    Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t->tileMap[i]->position_X, i - 1);
        EXPECT_EQ(t->tileMap[i]->generations(), 1);
    }
    // Remembers the chunk itself, since crossing the border reorders tileMap.
    TerrainChunk* oldLeft = t->tileMap[0].get();
    cam->transform.SetPosition({510, 0, -10});
    Steps(1);
    // The camera at 510 stands in chunk 1, as 510 / 500 rounds down to 1.
    EXPECT_EQ(t->P, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t->tileMap[i]->position_X, i) << i;
        EXPECT_EQ(t->tileMap[i]->transform().position(),
                  (Vector3{500.0f * i, 0, TerrainLayout::ChunkZ}));
        // The two chunks that keep their place are generated again as well, not just the one that
        // moves.
        EXPECT_EQ(t->tileMap[i]->generations(), 2) << i;
    }
    // The leftmost chunk has gone from index −1 to 2 and now sits at the right end of the array.
    EXPECT_EQ(t->tileMap[2].get(), oldLeft);
    // The ground at x = 1000 is the right chunk's.
    EXPECT_NEAR(*t->GroundHeightAt(1200), 30, 1e-4f);

    // Back left of zero: only the old right chunk moves, to P − 1.
    cam->transform.SetPosition({-10, 0, -10});
    Steps(1);
    // Rounded down, −10 / 500 is −1; cutting toward zero would give 0.
    EXPECT_EQ(t->P, -1);
    // P has jumped by two, but one step moves one chunk: the row is now −2, 0, 1, and chunk −1,
    // where the camera stands, is filled in the steps that follow.
    EXPECT_EQ(t->tileMap[0]->position_X, -2);
    EXPECT_EQ(t->tileMap[0]->generations(), 3);
    EXPECT_EQ(t->tileMap[1]->generations(), 2);
    EXPECT_EQ(t->tileMap[2]->generations(), 2);
    // It settles around the camera within a few steps.
    Steps(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t->tileMap[i]->position_X, i - 2) << i;
}

}  // namespace
}  // namespace bw
