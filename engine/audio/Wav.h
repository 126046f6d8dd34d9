#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Result.h"

namespace bw {

/// RIFF WAVE files of PCM sound (8- or 16-bit, mono or stereo) in and out of `AudioClip`.
class Wav {
public:
    /// Writes 16-bit PCM.
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    /// Reads PCM data; anything else (corrupt, truncated, compressed) is null with one log line.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes,
                                             const std::string& name);
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static Status Save(const std::string& path, const AudioClip& clip);
};

}  // namespace bw
