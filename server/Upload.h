#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace bw::server {

/// The limits of a published project.
struct UploadLimits {
    static constexpr size_t kMaxRequestBytes = 8u << 20;  // the whole request body
    static constexpr size_t kMaxFileBytes = 4u << 20;     // the decoded project file
    static constexpr size_t kMaxPictureBytes = 2u << 20;  // the decoded picture
    static constexpr int kMaxPictureSide = 512;
    static constexpr size_t kMaxTitle = 100;
    static constexpr size_t kMaxDescription = 1000;
};

/// A publish request's fields after every check: text is well-formed UTF-8 within its limits,
/// the file decodes as a project, the picture is a real PNG within its size, re-encoded by us.
struct CheckedUpload {
    std::string title, description, deviceModel, deviceType, versionNumber, gameVersion;
    std::string file;     // the project file's bytes as sent
    std::string picture;  // our own PNG encoding of the picture
};

/// The checked upload, or the message that says what is wrong with it.
struct UploadResult {
    std::optional<CheckedUpload> upload;
    std::string error;
};

UploadResult CheckUpload(const std::multimap<std::string, std::string>& form);

/// Width and height from a PNG's header, read before anything is decompressed; none when the
/// bytes do not start like a PNG.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& bytes);

}  // namespace bw::server
