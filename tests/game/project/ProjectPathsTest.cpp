/*
 * Covers how project names become file and picture paths, and how screenshots are shrunk. The path
 * tests compare exact strings, so separators count, and one creates the folders on disk. The
 * picture tests go from the size calculation through the resampling to rewriting a file, including
 * files that cannot be read as pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Png.h"
#include "game/project/ProjectPaths.h"
#include "game/project/ProjectPictures.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

TEST(ProjectPaths, PathsTable) {
    ProjectPaths paths;
    paths.persistentPath = "/P";
    paths.builtInDataPath = "/A";
    // Cleaning removes ".kvb" wherever it occurs, not just at the end, and turns spaces into
    // underscores. A name with or without the extension therefore leads to the same file.
    EXPECT_EQ(ProjectPaths::CleanName("My Car.kvb"), "My_Car");
    EXPECT_EQ(ProjectPaths::CleanName("a.kvb b.kvb"), "a_b");
    EXPECT_EQ(ProjectPaths::CleanName(""), "");
    EXPECT_EQ(paths.GetSavesPath(), "/P/saved_projects/");
    EXPECT_EQ(paths.GetFilePath("My Car"), "/P/saved_projects/My_Car.kvb");
    EXPECT_EQ(paths.GetImagePath("My Car.kvb"), "/P/saved_projects/screen_shots/My_Car.png");
    EXPECT_EQ(paths.GetShortImagePath("My Car"), "/P/saved_projects/screen_shots/My_Car.png");
    // The flag drops the persistent path from the short form only; GetImage below still returns
    // the full path.
    paths.shortImagePaths = true;
    EXPECT_EQ(paths.GetShortImagePath("My Car"), "/saved_projects/screen_shots/My_Car.png");
    EXPECT_EQ(paths.GetImage("x"), "file:///P/saved_projects/screen_shots/x.png");
    EXPECT_EQ(paths.GetBuiltInPath("Tut 1"), "/A/Examples/Files/Tut_1.kvb");
    EXPECT_EQ(paths.GetDownloadedFilePath(42), "/P/downloaded_projects/42.kvb");
    // The double slash is part of the expected result, so joining the pieces more neatly would
    // fail here.
    EXPECT_EQ(paths.GetDownloadedImagePath(42), "/P/downloaded_projects//screen_shots/42.png");
    // The two pieces are simply put together, giving "/ab/"; a caller must supply the separator.
    EXPECT_EQ(ProjectPaths::ResolvePath("/a", "b/"),
              "/a"
              "b/");
}

TEST(ProjectPaths, CheckDirectoriesCreatesTheFolders) {
    ProjectPaths paths;
    test::TempDir dir;
    // The test does not create "data", so the missing parent has to be made along with the folders
    // below it.
    paths.persistentPath = dir.path() + "/data";
    paths.CheckDirectories();
    for (const char* sub : {"/saved_projects/", "/saved_projects/screen_shots/",
                            "/downloaded_projects/", "/downloaded_projects/screen_shots/"})
        EXPECT_TRUE(Files::IsDirectory(paths.persistentPath + sub)) << sub;
}

TEST(WorldPicture, ResizeTargets) {
    struct Case {
        int w, h, tw, th;
    };
    // The longer side is limited to 512 and the other follows in proportion, rounded down:
    // 100x2000 gives 100 * 512 / 2000 = 25.6, so 25. Pictures already within the limit keep their
    // size.
    for (Case c : {Case{1024, 768, 512, 384}, Case{600, 1200, 256, 512}, Case{512, 512, 512, 512},
                   Case{300, 200, 300, 200}, Case{100, 2000, 25, 512}, Case{4000, 10, 512, 1}})
        EXPECT_EQ(ProjectPictures::ResizeTarget(c.w, c.h), std::make_pair(c.tw, c.th))
            << c.w << "x" << c.h;
}

TEST(WorldPicture, ResizeImageFileRewritesLargePicturesAndLeavesBadOnes) {
    test::TempDir dir;
    Image big(1024, 768, Color{0.2f, 0.4f, 0.6f, 1});
    std::string path = dir / "shot.png";
    ASSERT_TRUE(Png::Save(path, big));
    EXPECT_TRUE(ProjectPictures::ResizeImageFile(path));
    auto back = Png::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 512);
    EXPECT_EQ(back->height(), 384);

    std::string junk = dir / "junk.png";
    ASSERT_TRUE(Files::WriteAtomic(junk, std::string("not a picture")));
    EXPECT_FALSE(ProjectPictures::ResizeImageFile(junk));
    // A file that cannot be decoded must keep its contents, so nothing may be written before
    // loading has succeeded.
    EXPECT_EQ(*Files::ReadText(junk), "not a picture");
    EXPECT_FALSE(ProjectPictures::ResizeImageFile(dir / "missing.png"));
}

TEST(WorldPicture, ScaleTextureSamplesAtCornerCoordinates) {
    // Left half black, right half white: destination column x samples at x / W.
    Image src(4, 1);
    for (int x = 0; x < 4; ++x) src.SetPixel(x, 0, x < 2 ? Color::black() : Color::white());
    // Column 1 samples at u = 1/2, which is 2 in source pixels, or 1.5 counted from pixel centres,
    // so black and white mix evenly. Sampling at the middle of the destination pixel, u = 0.75,
    // would give pure white.
    Image out = ProjectPictures::ScaleTexture(src, 2, 1);
    ASSERT_EQ(out.width(), 2);
    EXPECT_EQ(out.GetPixel(0, 0), Color::black());   // u = 0: the first pixel, clamped
    EXPECT_NEAR(out.GetPixel(1, 0).r, 0.5f, 0.01f);  // u = 0.5: between pixels 1 and 2
}

}  // namespace
}  // namespace bw
