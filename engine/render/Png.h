#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Result.h"
#include "engine/render/Image.h"

namespace bw {

/// PNG pictures in and out of `Image` (8-bit RGBA; other PNG formats are converted on read).
class Png {
public:
    /// Pictures larger than this many pixels are refused on read, so a forged header cannot ask
    /// for gigabytes.
    static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

    /// Encodes as an RGBA PNG; an empty picture gives no bytes.
    static std::vector<uint8_t> Encode(const Image& image);
    /// Decodes PNG bytes. Corrupt, truncated or oversized data is "no picture" with one log line.
    static std::optional<Image> Decode(const uint8_t* data, size_t size);
    static std::optional<Image> Decode(const std::vector<uint8_t>& bytes) {
        return Decode(bytes.data(), bytes.size());
    }
    /// Reads and decodes a file; a missing file is also "no picture" with one log line.
    static std::optional<Image> Load(const std::string& path);
    /// Encodes and writes atomically.
    static Status Save(const std::string& path, const Image& image);
};

}  // namespace bw
