#include "game/core/WorldController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/render/Png.h"
#include "tests/game/core/WorldFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

using test::WorldFixture;

class WorldControllerTest : public WorldFixture {};

TEST_F(WorldControllerTest, IdentifierFormats) {
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        std::string part = std::to_string(world->GenerateUniqueID("part"));
        ASSERT_EQ(part.size(), 9u);
        EXPECT_EQ(part[0], '1');
        EXPECT_EQ(part.find('9', 1), std::string::npos) << part;
        EXPECT_EQ(std::to_string(world->GenerateUniqueID("rope"))[0], '4');
        std::string other = std::to_string(world->GenerateUniqueID("banana"));
        EXPECT_LE(other.size(), 8u);
        EXPECT_EQ(other.find('9'), std::string::npos) << other;
    }
    struct Kind {
        const char* type;
        char digit;
    };
    for (Kind k : {Kind{"joint", '2'}, Kind{"joint pair", '3'}, Kind{"AndOr", '5'}})
        EXPECT_EQ(std::to_string(world->GenerateUniqueID(k.type))[0], k.digit) << k.type;
}

TEST_F(WorldControllerTest, IdentifiersAreUniqueUntilReleased) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(seen.insert(world->GenerateUniqueID("part")).second);
    EXPECT_EQ(world->usedIds.size(), 2000u);

    // Replaying the generator hands out the same first number only after it is released.
    Random::InitState(99);
    int first = world->GenerateUniqueID("rope");
    Random::InitState(99);
    EXPECT_NE(world->GenerateUniqueID("rope"), first);
    world->RemoveUsedID(first);
    Random::InitState(99);
    EXPECT_EQ(world->GenerateUniqueID("rope"), first);
}

TEST_F(WorldControllerTest, PathsTable) {
    world->persistentPath = "/P";
    world->builtInDataPath = "/A";
    EXPECT_EQ(WorldController::CleanName("My Car.kvb"), "My_Car");
    EXPECT_EQ(WorldController::CleanName("a.kvb b.kvb"), "a_b");
    EXPECT_EQ(WorldController::CleanName(""), "");
    EXPECT_EQ(world->GetSavesPath(), "/P/saved_projects/");
    EXPECT_EQ(world->GetFilePath("My Car"), "/P/saved_projects/My_Car.kvb");
    EXPECT_EQ(world->GetImagePath("My Car.kvb"), "/P/saved_projects/screen_shots/My_Car.png");
    EXPECT_EQ(world->GetShortImagePath("My Car"), "/P/saved_projects/screen_shots/My_Car.png");
    world->shortImagePaths = true;
    EXPECT_EQ(world->GetShortImagePath("My Car"), "/saved_projects/screen_shots/My_Car.png");
    EXPECT_EQ(world->GetImage("x"), "file:///P/saved_projects/screen_shots/x.png");
    EXPECT_EQ(world->GetBuiltInPath("Tut 1"), "/A/Examples/Files/Tut_1.kvb");
    EXPECT_EQ(world->GetDownloadedFilePath(42), "/P/downloaded_projects/42.kvb");
    EXPECT_EQ(world->GetDownloadedImagePath(42), "/P/downloaded_projects//screen_shots/42.png");
    EXPECT_EQ(WorldController::ResolvePath("/a", "b/"), "/a" "b/");
}

TEST_F(WorldControllerTest, CheckDirectoriesCreatesTheFolders) {
    test::TempDir dir;
    world->persistentPath = dir.path() + "/data";
    world->CheckDirectories();
    for (const char* sub : {"/saved_projects/", "/saved_projects/screen_shots/", "/downloaded_projects/",
                            "/downloaded_projects/screen_shots/"})
        EXPECT_TRUE(Files::IsDirectory(world->persistentPath + sub)) << sub;
}

TEST(WorldPicture, ResizeTargets) {
    struct Case {
        int w, h, tw, th;
    };
    for (Case c : {Case{1024, 768, 512, 384}, Case{600, 1200, 256, 512}, Case{512, 512, 512, 512},
                   Case{300, 200, 300, 200}, Case{100, 2000, 25, 512}, Case{4000, 10, 512, 1}})
        EXPECT_EQ(WorldController::ResizeTarget(c.w, c.h), std::make_pair(c.tw, c.th)) << c.w << "x" << c.h;
}

TEST(WorldPicture, ResizeImageFileRewritesLargePicturesAndLeavesBadOnes) {
    test::TempDir dir;
    Image big(1024, 768, Color{0.2f, 0.4f, 0.6f, 1});
    std::string path = dir / "shot.png";
    ASSERT_TRUE(Png::Save(path, big));
    EXPECT_TRUE(WorldController::ResizeImageFile(path));
    auto back = Png::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 512);
    EXPECT_EQ(back->height(), 384);

    std::string junk = dir / "junk.png";
    ASSERT_TRUE(Files::WriteAtomic(junk, std::string("not a picture")));
    EXPECT_FALSE(WorldController::ResizeImageFile(junk));
    EXPECT_EQ(*Files::ReadText(junk), "not a picture");
    EXPECT_FALSE(WorldController::ResizeImageFile(dir / "missing.png"));
}

TEST(WorldPicture, ScaleTextureSamplesAtCornerCoordinates) {
    // Left half black, right half white: destination column x samples at x / W.
    Image src(4, 1);
    for (int x = 0; x < 4; ++x) src.SetPixel(x, 0, x < 2 ? Color::black() : Color::white());
    Image out = WorldController::ScaleTexture(src, 2, 1);
    ASSERT_EQ(out.width(), 2);
    EXPECT_EQ(out.GetPixel(0, 0), Color::black());  // u = 0: the first pixel, clamped
    EXPECT_NEAR(out.GetPixel(1, 0).r, 0.5f, 0.01f);  // u = 0.5: between pixels 1 and 2
}

TEST_F(WorldControllerTest, EnvironmentSetsDragAtmosphereAndGravity) {
    EXPECT_FLOAT_EQ(world->AirDrag, 0.05f);
    EXPECT_FLOAT_EQ(Physics2D::Of(scene).gravity().y, -9.86f);
    EnvironmentData thin = WorldController::DefaultEnvironment();
    thin.AtmospherePressure = 0;
    thin.Gravity = 1.6f;
    thin.AtmosphereFadeoutStart = 10;
    thin.AtmosphereFadeoutEnd = 20;
    world->environmentDatas.push_back(thin);
    world->SetEnvironment(1);
    EXPECT_EQ(world->EnvironmentId, 1);
    EXPECT_FLOAT_EQ(world->AirDrag, 0);
    EXPECT_FLOAT_EQ(world->AtmosphereFadeOutStart, 10);
    EXPECT_FLOAT_EQ(world->AtmosphereFadeOutEnd, 20);
    EXPECT_FLOAT_EQ(Physics2D::Of(scene).gravity().y, -1.6f);

    // A number this build has no environment for falls back to the default, never to none.
    world->SetEnvironment(7);
    EXPECT_EQ(world->EnvironmentId, 0);
    ASSERT_NE(world->currentEnvironment(), nullptr);
    EXPECT_FLOAT_EQ(Physics2D::Of(scene).gravity().y, -world->environmentDatas[0].Gravity);
}

TEST_F(WorldControllerTest, ModesAcceptOnlyKnownValues) {
    world->SetGrabMode(2);
    EXPECT_EQ(world->GrabMode, GrabMode::OnlyRotation);
    world->SetGrabMode(3);
    world->SetGrabMode(-1);
    EXPECT_EQ(world->GrabMode, GrabMode::OnlyRotation);
    world->SetGrabMode(1.9f);
    EXPECT_EQ(world->GrabMode, GrabMode::NoRotation);
    world->SetCollideMode(1.5f);
    EXPECT_EQ(world->collideMode, CollideMode::Overlap);
    world->SetCollideMode(7);
    EXPECT_EQ(world->collideMode, CollideMode::Overlap);
}

TEST_F(WorldControllerTest, CollisionLayerMatrix) {
    auto& p = Physics2D::Of(scene);
    std::set<std::pair<int, int>> never = {{0, 8}, {0, 4}, {0, 10}, {0, 12}, {8, 8}, {12, 12}};
    for (int a = 14; a <= 18; ++a) {
        never.insert({std::min(a, 12), std::max(a, 12)});
        for (int b = 14; b <= 18; ++b)
            if (a != b) never.insert({std::min(a, b), std::max(a, b)});
    }
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            EXPECT_EQ(p.GetIgnoreLayerCollision(a, b), never.count({a, b}) > 0) << a << "," << b;
}

TEST_F(WorldControllerTest, GetPartByIdFindsLivePartsOnly) {
    Part* p = Add(1);
    int pid = p->partData->pid;
    EXPECT_EQ(world->GetPartById(pid), p);
    EXPECT_EQ(world->GetPartById(pid + 1), nullptr);
    p->DoDestroy();
    EXPECT_EQ(world->GetPartById(pid), nullptr);
    EXPECT_EQ(world->usedIds.count(pid), 0u);
}

TEST_F(WorldControllerTest, ClearAsksFirstAndRemovesEverything) {
    Add(1);
    Add(19, 3, 0);
    world->ropesDataList.push_back(std::make_shared<RopeData>());
    world->ClearConfirmed();
    Step();
    EXPECT_TRUE(scene.FindAll<Part>().empty());
    EXPECT_TRUE(world->ropesDataList.empty());
}

}  // namespace
}  // namespace bw
