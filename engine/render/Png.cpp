/*
 * Converts between Image and PNG bytes through libpng's simplified API, flipping the rows on the
 * way because Image keeps its bottom row first. Save builds on Encode and Load on Decode. Failures
 * come back as an empty buffer, no image or a failed Status, and a libpng error is logged with its
 * message.
 */
#include "engine/render/Png.h"

#include <png.h>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace bw {

std::vector<uint8_t> Png::Encode(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    pi.width = static_cast<png_uint_32>(image.width());
    pi.height = static_cast<png_uint_32>(image.height());
    pi.format = PNG_FORMAT_RGBA;
    // A negative stride hands libpng our bottom-up rows as a top-down picture.
    const png_int_32 stride = -static_cast<png_int_32>(image.width() * 4);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&pi, nullptr, &size, 0, image.pixels().data(), stride,
                                   nullptr)) {
        Log::Line(std::string("PNG encode failed: ") + pi.message);
        png_image_free(&pi);
        return out;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&pi, out.data(), &size, 0, image.pixels().data(), stride,
                                   nullptr)) {
        Log::Line(std::string("PNG encode failed: ") + pi.message);
        out.clear();
    } else {
        // size now holds the bytes really written, so the buffer is cut to match.
        out.resize(size);
    }
    png_image_free(&pi);
    return out;
}

std::optional<Image> Png::Decode(const uint8_t* data, size_t size) {
    if (!data || size == 0) {
        Log::Line("PNG decode failed: no data");
        return std::nullopt;
    }
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&pi, data, size)) {
        Log::Line(std::string("PNG decode failed: ") + pi.message);
        png_image_free(&pi);
        return std::nullopt;
    }
    // Only the header has been read, so this runs before pixels are allocated. The product is
    // 64-bit: 65536 x 65536 gives 4294967296 and is refused instead of wrapping to 0, while 8192 x
    // 8192 is exactly the limit and passes. The limit also keeps the int casts and width * 4 below
    // in range.
    if (pi.width == 0 || pi.height == 0 ||
        static_cast<int64_t>(pi.width) * pi.height > kMaxPixels) {
        Log::Line("PNG decode failed: picture of " + std::to_string(pi.width) + "x" +
                  std::to_string(pi.height) + " pixels is too large");
        png_image_free(&pi);
        return std::nullopt;
    }
    // The header read put the file's own format here; overwriting it asks libpng to convert to
    // RGBA, the four bytes per pixel the stride counts on.
    pi.format = PNG_FORMAT_RGBA;
    Image img(static_cast<int>(pi.width), static_cast<int>(pi.height));
    const png_int_32 stride = -static_cast<png_int_32>(pi.width * 4);
    if (!png_image_finish_read(&pi, nullptr, img.pixels().data(), stride, nullptr)) {
        Log::Line(std::string("PNG decode failed: ") + pi.message);
        png_image_free(&pi);
        return std::nullopt;
    }
    png_image_free(&pi);
    return img;
}

std::optional<Image> Png::Load(const std::string& path) {
    // Compressed pictures are far smaller than their pixels; the cap keeps a device node or a
    // huge stray file from being read whole.
    auto bytes = Files::ReadRegular(path, size_t(kMaxPixels));
    if (!bytes) {
        Log::Line("PNG not readable: " + path + ": " + bytes.error);
        return std::nullopt;
    }
    return Decode(*bytes);
}

Status Png::Save(const std::string& path, const Image& image) {
    auto bytes = Encode(image);
    // Encode gives no bytes for an empty picture or a libpng failure; returning before the write
    // leaves any file already at the path as it was.
    if (bytes.empty()) return Status::Fail("cannot encode an empty picture as PNG: " + path);
    return Files::WriteAtomic(path, bytes.data(), bytes.size());
}

}  // namespace bw
