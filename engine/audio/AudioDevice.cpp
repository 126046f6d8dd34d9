#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

#include "engine/platform/Log.h"

namespace bw {

namespace {

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tried = false;
    bool enabled = true;
    int generation = 0;
    std::string name = "none";
    ~DeviceState() { Close(); }
    void Close() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        if (device || context) ++generation;
        context = nullptr;
        device = nullptr;
        name = "none";
    }
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

}  // namespace

bool AudioDevice::Available() {
    DeviceState& d = D();
    if (!d.enabled) return false;
    if (d.tried) return d.context != nullptr;
    d.tried = true;
    d.device = alcOpenDevice(nullptr);
    if (!d.device) {
        Log::Line("No sound device; playing silently");
        return false;
    }
    d.context = alcCreateContext(d.device, nullptr);
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        Log::Line("Sound device would not start; playing silently");
        d.Close();
        return false;
    }
    if (const ALCchar* n = alcGetString(d.device, ALC_DEVICE_SPECIFIER)) d.name = n;
    return true;
}

void AudioDevice::SetEnabled(bool enabled) {
    DeviceState& d = D();
    d.enabled = enabled;
    if (!enabled) d.Close();
    d.tried = false;
}

void AudioDevice::SetListenerPosition(Vector3 p) {
    if (!Available()) return;
    alListener3f(AL_POSITION, p.x, p.y, p.z);
}

void AudioDevice::Shutdown() {
    D().Close();
    D().tried = false;
}

int AudioDevice::generation() { return D().generation; }

const char* AudioDevice::deviceName() { return D().name.c_str(); }

}  // namespace bw
