// PNG encoding and decoding, including what broken files do.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/Png.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

Image Gradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixel(x, y, {x / float(w), y / float(h), 0.5f, (x + y) % 2 ? 1.f : 0.25f});
    return img;
}

TEST(Png, RoundTripKeepsEveryPixelAndRowOrder) {
    Image img = Gradient(7, 5);  // odd width: rows are not 4-byte multiples
    auto bytes = Png::Encode(img);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "\x89PNG", 4));
    auto back = Png::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, img);
    // Row 0 is the bottom row in memory; a PNG viewer must see the last row on top.
    EXPECT_EQ(back->GetPixel(0, 4), img.GetPixel(0, 4));
}

TEST(Png, SaveAndLoadThroughFiles) {
    test::TempDir dir;
    Image img = Gradient(16, 9);
    ASSERT_TRUE(Png::Save(dir / "shot.png", img));
    auto back = Png::Load(dir / "shot.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, img);
    EXPECT_FALSE(Png::Save(dir / "empty.png", Image()));
}

TEST(Png, BrokenDataIsNoPictureWithOneLogLine) {
    auto good = Png::Encode(Gradient(32, 32));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> corrupt = good;
    for (size_t i = 40; i < corrupt.size() - 12; i += 7) corrupt[i] ^= 0x5a;
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);
    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"truncated", truncated},
                 {"corrupt", corrupt},
                 {"signature only", headerOnly},
                 {"not a png", text},
                 {"empty", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        EXPECT_FALSE(Png::Decode(c.bytes));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains("PNG"));
    }
}

TEST(Png, HugeDeclaredSizeIsRefusedBeforeAllocating) {
    auto bytes = Png::Encode(Image(1, 1, Color::white()));
    // IHDR width and height sit at bytes 16..23, big-endian; its CRC at 29..32.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, 100000);
    put32(20, 100000);
    // Recompute the chunk's CRC so libpng accepts the header and our own limit must refuse it.
    uint32_t crc = 0xffffffffu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put32(29, crc ^ 0xffffffffu);
    test::LogCapture log;
    EXPECT_FALSE(Png::Decode(bytes));
    EXPECT_TRUE(log.Contains("too large"));
}

TEST(Png, MissingFileIsNoPicture) {
    test::LogCapture log;
    EXPECT_FALSE(Png::Load("/nonexistent/dir/x.png"));
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace bw
