/*
 * Switches its object off when the flag for `current` is false. OnEnable merely arms `check_`, and
 * Start or the next Update does the test, so an object switched on again later is tested again.
 */
#include "game/shell/PlatformDisable.h"

#include "engine/scene/Object.h"

namespace bw {

#if defined(__APPLE__)
GamePlatform PlatformDisable::current = GamePlatform::Mac;
#else
// Windows and the Linux desktop alike.
GamePlatform PlatformDisable::current = GamePlatform::PC;
#endif

bool PlatformDisable::AllowedOn(GamePlatform p) const {
    switch (p) {
        case GamePlatform::Android:
            return Android;
        case GamePlatform::IPhone:
            return iPhone;
        case GamePlatform::PC:
            return PC;
        case GamePlatform::Mac:
            return Mac;
    }
    return true;
}

void PlatformDisable::CheckDisable() {
    // Cleared first, so Update does not repeat the test until OnEnable arms it.
    check_ = false;
    if (!AllowedOn(current)) Disable();
}

void PlatformDisable::Disable() { object()->SetActive(false); }

void PlatformDisable::Start() { CheckDisable(); }

void PlatformDisable::OnEnable() { check_ = true; }

void PlatformDisable::Update() {
    if (check_) CheckDisable();
}

}  // namespace bw
