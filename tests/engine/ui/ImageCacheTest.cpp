#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/OffscreenContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageCache.h"
#include "engine/ui/UiHost.h"

namespace bw {
namespace {

/// The first texel of a GL texture, as bytes.
std::vector<unsigned char> FirstTexel(unsigned id, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return {px.begin(), px.begin() + 4};
}

TEST(ImageCache, UploadsOncePerPictureVersionAndFreesWhatIsGone) {
    auto gl = OffscreenContext::Create();
    if (!gl) GTEST_SKIP() << "no OpenGL context can be made here";
    UiHost host;
    ImageCache cache;
    auto red = std::make_shared<Texture>(Image(4, 2, Color{1, 0, 0, 1}));

    // Without the interface's OpenGL backend nothing can be shown or uploaded.
    EXPECT_EQ(cache.Id(red), 0u);
    EXPECT_EQ(cache.size(), 0u);
    ASSERT_TRUE(host.AttachOffscreen());

    unsigned id = cache.Id(red);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(cache.Id(red), id);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(FirstTexel(id, 4, 2), (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ(cache.Id(nullptr), 0u);
    EXPECT_EQ(cache.Id(std::make_shared<Texture>()), 0u) << "an empty picture shows nothing";

    // Pixels changed in place follow at the next look-up, under the same id.
    red->mutableImage().SetPixel(0, 0, Color{0, 1, 0, 1});
    red->Apply();
    EXPECT_EQ(cache.Id(red), id);
    EXPECT_EQ(FirstTexel(id, 4, 2), (std::vector<unsigned char>{0, 255, 0, 255}));

    // A texture that is gone frees its upload; the ones alive stay.
    auto blue = std::make_shared<Texture>(Image(2, 2, Color{0, 0, 1, 1}));
    unsigned blueId = cache.Id(blue);
    ASSERT_NE(blueId, 0u);
    red.reset();
    cache.ReleaseUnused();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_FALSE(glIsTexture(id));
    EXPECT_EQ(cache.Id(blue), blueId);
    cache.Clear();
    EXPECT_FALSE(glIsTexture(blueId));
}

}  // namespace
}  // namespace bw
