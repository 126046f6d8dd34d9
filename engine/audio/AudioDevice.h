#pragma once
#include "engine/math/Vector3.h"

namespace bw {

/// The sound output. Opened on first use; with no device (none plugged in, no server, CI) the
/// game runs silently and every player still answers as if it played.
class AudioDevice {
public:
    /// True when sound really goes out (opens the device on first call).
    static bool Available();
    /// Turns sound output off (closing the device) or lets the next `Available` try again.
    static void SetEnabled(bool enabled);
    /// Where the listener stands (usually the camera), in world units.
    static void SetListenerPosition(Vector3 p);
    /// Closes the device (at exit; later calls reopen it).
    static void Shutdown();
    /// Grows every time a device closes: sound objects made under an older one are gone.
    static int generation();
    /// Name of the device in use, or "none".
    static const char* deviceName();
};

}  // namespace bw
