#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

/// While alive, the process's error stream goes nowhere: the sound libraries report every
/// back end they try (a dozen lines on a machine without a sound card); the game says one line
/// of its own instead.
class QuietErrors {
public:
    QuietErrors() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietErrors() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

bool AudioDevice::Available() {
    DeviceState& d = D();
    if (!d.enabled) return false;
    if (d.tried) return d.context != nullptr;
    d.tried = true;
    bool started = false;
    {
        // The library's own chatter goes to its log level as well as to the error stream.
        if (!std::getenv("ALSOFT_LOGLEVEL")) setenv("ALSOFT_LOGLEVEL", "0", 0);
        QuietErrors quiet;
        d.device = alcOpenDevice(nullptr);
        if (d.device) {
            d.context = alcCreateContext(d.device, nullptr);
            started = d.context && alcMakeContextCurrent(d.context);
        }
    }
    if (!d.device) {
        Log::Line("No sound device; playing silently");
        return false;
    }
    if (!started) {
        Log::Line("Sound device would not start; playing silently");
        d.Close();
        return false;
    }
    if (const ALCchar* n = alcGetString(d.device, ALC_DEVICE_SPECIFIER)) d.name = n;
    Log::Line("Sound device: " + d.name);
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
