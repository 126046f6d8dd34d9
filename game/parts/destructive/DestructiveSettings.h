#pragma once

namespace bw::DestructiveSettings {

/// The on/off input of a bomb (lights the fuse), a cannon (fires one shot), a decoupler (lets go
/// of its joints), a chainsaw (runs the chain) and a duplicator (starts a scan).
inline constexpr const char* kControlSwitch = "Control Switch";
/// A bomb's blast: the size factor of the area it reaches, and the strength of its push.
inline constexpr const char* kExplosionRadius = "Explosion Radius";
inline constexpr const char* kExplosionPower = "Explosion Power";
/// A duplicator's choices (0/1): the camera follows the copy; the scanned parts go after copying.
inline constexpr const char* kCameraShouldFollowClone = "Camera Should Follow Clone";
inline constexpr const char* kDestroyOriginal = "Destroy Original";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kIgnited = "ignited";
inline constexpr const char* kFuse = "fuse";
inline constexpr const char* kCooldown = "cooldown";
inline constexpr const char* kShots = "shots";
inline constexpr const char* kBlew = "blew";
inline constexpr const char* kRunning = "running";
inline constexpr const char* kTouching = "touching";
inline constexpr const char* kScanning = "scanning";
inline constexpr const char* kScan = "scan";
inline constexpr const char* kScanned = "scanned";
inline constexpr const char* kCopies = "copies";
inline constexpr const char* kBurnt = "burnt";
}  // namespace State

}  // namespace bw::DestructiveSettings
