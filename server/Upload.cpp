/*
 * Checks the form of a project upload and turns it into a CheckedUpload, or into the message for
 * the first problem found. CheckUpload goes through the text fields first, then the project file,
 * then the picture, so the costlier decoding happens after the cheap tests have passed. Some
 * fields are replaced by a default when unusable, while others refuse the whole upload. PngSize
 * reads a picture's dimensions from its header, which lets CheckUpload turn down a large one
 * before decoding it.
 */
#include "server/Upload.h"

#include <charconv>

#include "engine/platform/Utf8.h"
#include "engine/render/Png.h"
#include "game/project/ProjectFile.h"
#include "server/Crypto.h"

namespace bw::server {
namespace {

// The pointer leads into the form, so it is valid as long as the form is. Null means that the
// field is absent.
const std::string* Field(const std::multimap<std::string, std::string>& form,
                         const std::string& name) {
    auto it = form.find(name);
    return it == form.end() ? nullptr : &it->second;
}

std::string FieldOr(const std::multimap<std::string, std::string>& form, const std::string& name) {
    const std::string* f = Field(form, name);
    return f ? *f : std::string();
}

bool IsVersionText(const std::string& s) {
    if (s.empty() || s.size() > 16) return false;
    float v;
    // The whole text must be used up: "1.46" passes, while "1.4.6" stops after "1.4" and "1e5"
    // stops at the "e", so both fail.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

// One line of plain text: no control characters at all.
std::string OneLine(std::string s, size_t max) {
    // Control characters are dropped, not replaced by spaces, so "a\nb" becomes "ab". Bytes from
    // 0x80 up are kept, as they form UTF-8 sequences.
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    // Invalid and overlong text both come back empty, so a caller that needs to tell them apart
    // must check beforehand, as CheckUpload does for the title.
    if (!Utf8::IsValid(out) || Utf8::CountCodePoints(out) > max) return {};
    return out;
}

}  // namespace

std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& b) {
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature (8), the IHDR length (4), type (4) and data (13), and the checksum (4) add up
    // to 33 bytes.
    if (b.size() < 33) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != kSig[i]) return std::nullopt;
    // The casts through uint8_t keep bytes from 0x80 up from turning negative. The bytes 00 00 02
    // 00 give 512.
    const auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
               (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
    };
    if (be32(8) != 13 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    // The IHDR data starts at byte 16 with the width, followed by the height at 20.
    return std::make_pair(be32(16), be32(20));
}

UploadResult CheckUpload(const std::multimap<std::string, std::string>& form) {
    using L = UploadLimits;
    UploadResult r;
    CheckedUpload u;
    const std::string title = FieldOr(form, "kvb_project[title]");
    if (!Utf8::IsValid(title)) return {std::nullopt, "Title is not valid text."};
    const size_t titleLength = Utf8::CountCodePoints(title);
    if (title.find_first_not_of(" \t\r\n") == std::string::npos)
        return {std::nullopt, "Title can't be blank."};
    // Measured in code points on the text as sent, so control characters that OneLine drops below
    // still count.
    if (titleLength > L::kMaxTitle)
        return {std::nullopt, "Title is too long (maximum is 100 characters)."};
    u.title = OneLine(title, L::kMaxTitle);
    // Reached by a title made up of nothing but control characters: it is not blank by the test
    // above, yet nothing of it remains.
    if (u.title.empty()) return {std::nullopt, "Title is not valid text."};

    u.description = FieldOr(form, "kvb_project[description]");
    if (!Utf8::IsValid(u.description)) return {std::nullopt, "Description is not valid text."};
    if (Utf8::CountCodePoints(u.description) > L::kMaxDescription)
        return {std::nullopt, "Description is too long (maximum is 1000 characters)."};

    // An invalid or overlong device model becomes empty and does not refuse the upload.
    u.deviceModel = OneLine(FieldOr(form, "kvb_project[device_model]"), 100);
    const std::string type = FieldOr(form, "kvb_project[device_type]");
    u.deviceType =
        (type == "Handheld" || type == "Console" || type == "Desktop") ? type : "Unknown";
    const std::string version = FieldOr(form, "kvb_project[version_number]");
    // An unusable project version falls back to "0", whereas an unusable game version below is an
    // error.
    u.versionNumber = IsVersionText(version) ? version : "0";
    const std::string gameVersion = FieldOr(form, "kvb_project[game_version]");
    if (!IsVersionText(gameVersion))
        return {std::nullopt, "Game version must be a number such as 1.46."};
    u.gameVersion = gameVersion;

    const std::string* file = Field(form, "kvb_project[file]");
    if (!file || file->empty()) return {std::nullopt, "File can't be blank."};
    auto fileBytes = crypto::DecodeBase64(*file, false, L::kMaxFileBytes);
    if (!fileBytes) return {std::nullopt, "File must be Base64 of at most 4 MB."};
    // The decoded project serves as a test alone; what is stored is the file's own bytes.
    auto decoded =
        ProjectFile::Decode(reinterpret_cast<const uint8_t*>(fileBytes->data()), fileBytes->size());
    if (!decoded) return {std::nullopt, "File is not a project."};
    u.file = std::move(*fileBytes);

    const std::string* picture = Field(form, "kvb_project[picture]");
    if (!picture || picture->empty()) return {std::nullopt, "Picture can't be blank."};
    auto pictureBytes = crypto::DecodeBase64(*picture, true, L::kMaxPictureBytes);
    if (!pictureBytes) return {std::nullopt, "Picture must be Base64 of at most 2 MB."};
    auto size = PngSize(*pictureBytes);
    if (!size) return {std::nullopt, "Picture is not a PNG."};
    // Checked on the header's numbers, ahead of Png::Decode, so an oversized picture is refused
    // before its pixels are unpacked.
    if (size->first == 0 || size->second == 0 || size->first > L::kMaxPictureSide ||
        size->second > L::kMaxPictureSide)
        return {std::nullopt, "Picture must be at most 512 pixels on each side."};
    auto image =
        Png::Decode(reinterpret_cast<const uint8_t*>(pictureBytes->data()), pictureBytes->size());
    if (!image) return {std::nullopt, "Picture is not a PNG."};
    // The picture is stored as encoded anew from the decoded pixels, not as the bytes that were
    // sent. An empty result counts as a failure.
    const std::vector<uint8_t> png = Png::Encode(*image);
    if (png.empty()) return {std::nullopt, "Picture is not a PNG."};
    u.picture.assign(png.begin(), png.end());
    r.upload = std::move(u);
    return r;
}

}  // namespace bw::server
