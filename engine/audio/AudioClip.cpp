/*
 * Holds 16-bit samples in memory and uploads them to an OpenAL buffer on first use. The buffer is
 * tied to the device generation it was made in, so a new generation leads to a fresh upload from
 * the kept samples.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"

namespace bw {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels) {
    // Stereo samples come in pairs, so 5 samples with 2 channels are refused.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples.size() % channels)
        return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->samples_ = std::move(samples);
    c->sampleRate_ = sampleRate;
    c->channels_ = channels;
    return c;
}

AudioClip::~AudioClip() {
    if (buffer_ && bufferGeneration_ == AudioDevice::generation()) alDeleteBuffers(1, &buffer_);
}

unsigned AudioClip::buffer() {
    if (!AudioDevice::Available()) return 0;
    if (buffer_ && bufferGeneration_ == AudioDevice::generation()) return buffer_;
    // A name from an earlier generation is dropped, not deleted.
    buffer_ = 0;
    // Clears any older error, so the check below judges alGenBuffers alone.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    buffer_ = b;
    bufferGeneration_ = AudioDevice::generation();
    return buffer_;
}

}  // namespace bw
