#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bw {

/// A sound: 16-bit PCM samples, mono or stereo, shared by every player that uses it.
class AudioClip {
public:
    /// A clip of interleaved samples; a channel count other than 1 or 2, a rate ≤ 0 or an
    /// incomplete last frame give null.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels = 1);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Frames (one sample per channel).
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<int16_t>& samples() const { return samples_; }

    /// The OpenAL buffer, made on first use; 0 when there is no sound device.
    unsigned buffer();

private:
    AudioClip() = default;
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_ = 0;
    int channels_ = 1;
    unsigned buffer_ = 0;
    int bufferGeneration_ = -1;
};

}  // namespace bw
