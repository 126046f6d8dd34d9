/*
 * Turns clips into WAVE bytes and back, with thin file wrappers around both. Decode walks the
 * chunks, noting the format and where the sample bytes lie, and converts only after the walk, so
 * the two may come in either order. Rejected bytes go through Bad, which logs the reason and gives
 * the null to return.
 */
#include "engine/audio/Wav.h"

#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace bw {

namespace {

// WAVE numbers are little-endian: 0x01020304 goes out as 04 03 02 01, whatever the byte order of
// the machine.
void Put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& o, const char* t) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
}

// The top byte is widened to unsigned first, since shifting it as an int could reach the sign bit.
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

std::shared_ptr<AudioClip> Bad(const std::string& name, const char* why) {
    Log::Line("Sound " + name + " not read: " + why);
    return nullptr;
}

}  // namespace

std::vector<uint8_t> Wav::Encode(const AudioClip& clip) {
    const auto& s = clip.samples();
    uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> o;
    o.reserve(44 + dataBytes);
    PutTag(o, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus the samples.
    Put32(o, 36 + dataBytes);
    PutTag(o, "WAVE");
    PutTag(o, "fmt ");
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, static_cast<uint16_t>(clip.channels()));
    Put32(o, static_cast<uint32_t>(clip.sampleRate()));
    Put32(o, static_cast<uint32_t>(clip.sampleRate() * clip.channels() * 2));
    Put16(o, static_cast<uint16_t>(clip.channels() * 2));
    Put16(o, 16);
    PutTag(o, "data");
    Put32(o, dataBytes);
    for (int16_t v : s) Put16(o, static_cast<uint16_t>(v));
    return o;
}

std::shared_ptr<AudioClip> Wav::Decode(const std::vector<uint8_t>& b, const std::string& name) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return Bad(name, "not a WAVE file");
    int channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Needs a full 8-byte chunk header; this also keeps b.size() - body from wrapping below zero.
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        size_t size = Get32(chunk + 4);
        size_t body = pos + 8;
        if (size > b.size() - body) {
            // A truncated data chunk still holds whole samples worth playing; any other short
            // chunk means the file is broken.
            if (std::memcmp(chunk, "data", 4)) return Bad(name, "truncated");
            size = b.size() - body;
        }
        if (!std::memcmp(chunk, "fmt ", 4)) {
            if (size < 16) return Bad(name, "short format chunk");
            if (Get16(chunk + 8) != 1) return Bad(name, "not PCM");
            channels = Get16(chunk + 10);
            rate = static_cast<int>(Get32(chunk + 12));
            bits = Get16(chunk + 22);
        } else if (!std::memcmp(chunk, "data", 4)) {
            data = b.data() + body;
            dataSize = size;
        }
        // Chunks are padded to even length, so a 5-byte body moves on by 6. Unknown chunks are
        // skipped the same way.
        pos = body + size + (size & 1);
    }
    if (!channels) return Bad(name, "no format chunk");
    if (!data) return Bad(name, "no sound data");
    if (channels != 1 && channels != 2) return Bad(name, "only mono and stereo are played");
    // A rate above the int range turns negative in the cast and is caught here too.
    if (rate <= 0 || rate > 384000) return Bad(name, "bad sample rate");
    if (bits != 8 && bits != 16) return Bad(name, "only 8- and 16-bit samples are played");
    size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
    // Rounds down, so a cut-off tail is dropped: 7 bytes of 16-bit stereo give 7 / 4 = 1 frame.
    size_t frames = dataSize / bytesPerFrame;
    std::vector<int16_t> samples(frames * channels);
    // 8-bit samples are unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
    // 32512.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = bits == 16 ? static_cast<int16_t>(Get16(data + 2 * i))
                                : static_cast<int16_t>((data[i] - 128) << 8);
    return AudioClip::FromSamples(name, std::move(samples), rate, channels);
}

std::shared_ptr<AudioClip> Wav::Load(const std::string& path) {
    auto bytes = Files::ReadAll(path);
    if (!bytes) {
        Log::Line("Sound " + path + " not found");
        return nullptr;
    }
    return Decode(*bytes, path);
}

Status Wav::Save(const std::string& path, const AudioClip& clip) {
    auto bytes = Encode(clip);
    return Files::WriteAtomic(path, bytes.data(), bytes.size());
}

}  // namespace bw
