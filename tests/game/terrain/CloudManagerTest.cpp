/*
 * Checks that clouds are spread over a row of tiles, drift slowly left, and wrap around the camera
 * so that the sky has no gaps. Choosing a sky fills the three tiles, each 500 wide, with clouds as
 * children; choosing another replaces them. Each drift step first moves the tiles and then shifts
 * those outside the band around the camera by whole strips of 1500. Drift needs both a chosen sky
 * and the `playing` hook returning true.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/terrain/CloudManager.h"

namespace bw {
namespace {

class CloudManagerTest : public ::testing::Test {
protected:
    CloudManagerTest() {
        Log::SetQuiet(true);
        Object* cam = scene.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        camera = cam;
        clouds = CloudManager::Build(scene);
        // The hook reads the fixture's `play` member on each call, so a test can pause and resume
        // by changing that flag.
        clouds->playing = [this] { return play; };
        sky.cloudPrefabs = {"Cloud"};
        sky.cloudsPerTile = 7;
    }
    ~CloudManagerTest() override { Log::SetQuiet(false); }

    std::vector<float> TileXs() const {
        std::vector<float> xs;
        for (auto& t : clouds->CloudTiles) xs.push_back(t->transform.position().x);
        return xs;
    }
    // Objects marked for destruction stay in the scene's list until removal runs, so they are left
    // out here; otherwise two sky choices would count 42 clouds instead of 21.
    int Counted() const {
        int n = 0;
        for (Object* o : scene.objects()) n += o->name == "Cloud" && !o->destroyPending();
        return n;
    }

    Scene scene;
    Object* camera = nullptr;
    CloudManager* clouds = nullptr;
    SkyPrefabData sky;
    bool play = true;
};

TEST_F(CloudManagerTest, ChoosingTheSameSkyTwiceLeavesExactlyTilesTimesCloudsPerTile) {
    clouds->InitSkyPrefabs(sky);
    clouds->InitSkyPrefabs(sky);
    const int expected = CloudManager::kSceneTiles * sky.cloudsPerTile;
    EXPECT_EQ(clouds->cloudCount(), expected);
    EXPECT_EQ(Counted(), expected);
    scene.RemoveDestroyed();
    EXPECT_EQ(Counted(), expected) << "the first set is gone once removal runs";
    for (size_t i = 0; i < clouds->CloudTiles.size(); ++i) {
        Object* tile = clouds->CloudTiles[i].get();
        // Tiles are laid out from 0 in steps of 500, and cloud positions are local to their tile,
        // which is why x has the same range in all of them.
        EXPECT_FLOAT_EQ(tile->transform.position().x, 500.0f * i);
        EXPECT_EQ(static_cast<int>(tile->children().size()), sky.cloudsPerTile);
        for (Object* c : tile->children()) {
            Vector3 p = c->transform.localPosition();
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 500);
            EXPECT_GE(p.y, sky.lowestAltitude);
            EXPECT_LE(p.y, sky.highestAltitude);
            EXPECT_GE(p.z, 20);
            EXPECT_LE(p.z, 500);
        }
    }
    // A sky without clouds (the Moon's) clears them all.
    SkyPrefabData none;
    none.cloudsPerTile = 0;
    clouds->InitSkyPrefabs(none);
    EXPECT_EQ(clouds->cloudCount(), 0);
}

TEST_F(CloudManagerTest, TilesWrapAroundTheCameraByWholeStrips) {
    struct Case {
        float cameraX;
        float from[3];
        float to[3];
    };
    // Three tiles of 500: with the camera at 0 the band is −750..750. A tile at −760 moves a
    // strip (1500) right, one at 760 a strip left; the drift of 0.08 comes first.
    const float d = 0.08f;
    // The last row needs several strips: around -9000 the band is -9750 to -8250, so 0 and 500
    // move six strips, but 1000 would land at -8000 and moves a seventh, to -9500.
    const Case cases[] = {
        {0, {-760, -260, 240}, {740 - d, -260 - d, 240 - d}},
        {0, {-240, 260, 760}, {-240 - d, 260 - d, -740 - d}},
        // The camera moved more than a tile (and more than the strip) in one step.
        {1200, {0, 500, 1000}, {1500 - d, 500 - d, 1000 - d}},
        {-9000, {0, 500, 1000}, {-9000 - d, -8500 - d, -9500 - d}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            clouds->CloudTiles[i]->transform.SetPosition({c.from[i], 5, 40});
        // The 0.08 is 4 units per second over this 0.02 s step.
        clouds->Drift(c.cameraX, 0.02f);
        for (int i = 0; i < 3; ++i) {
            Vector3 p = clouds->CloudTiles[i]->transform.position();
            EXPECT_NEAR(p.x, c.to[i], 1e-2f) << c.cameraX << " tile " << i;
            EXPECT_EQ(p.y, 5);
            EXPECT_EQ(p.z, 40);
        }
        // Wrapping changes which tile is leftmost, so the positions are sorted before the gaps are
        // measured.
        std::vector<float> xs = TileXs();
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 500, 1e-2f);
        EXPECT_GE(xs.front(), c.cameraX - 750 - 1e-3f);
        EXPECT_LT(xs.back(), c.cameraX + 750);
    }
}

TEST_F(CloudManagerTest, CloudsDriftOnlyInPlayAndOnlyWithASky) {
    clouds->FixedUpdate();
    EXPECT_FLOAT_EQ(clouds->CloudTiles[0]->transform.position().x, 0) << "no sky yet";
    clouds->InitSkyPrefabs(sky);
    play = false;
    for (int i = 0; i < 50; ++i) scene.RunFixedStep();
    std::vector<float> paused = TileXs();
    EXPECT_EQ(paused, (std::vector<float>{0, 500, 1000})) << "paused clouds stand still";
    play = true;
    // This puts the band at -500 to 1000. The tile at 1000 drifts inside before the wrap check, so
    // no tile wraps and plain subtraction gives the distance. With the camera left at 0, that tile
    // would have jumped a strip.
    camera->transform.SetPosition({250, 0, -10});
    for (int i = 0; i < 50; ++i) scene.RunFixedStep();
    std::vector<float> played = TileXs();
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_NEAR(played[i], paused[i] - 4.0f * 50 * scene.time.fixedDeltaTime, 1e-2f) << i;
}

}  // namespace
}  // namespace bw
