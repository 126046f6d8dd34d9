#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// The platforms an object may be meant for.
enum class GamePlatform { Android, IPhone, PC, Mac };

/// Takes its object out of the scene on the platforms it is not meant for. A Linux desktop
/// counts as the PC: it has the PC's mouse, keyboard and window.
class PlatformDisable : public Component {
public:
    /// On which platforms the object stays.
    bool Android = true, iPhone = true, PC = true, Mac = true;

    /// The platform the game runs on (tests may pretend otherwise).
    static GamePlatform current;

    /// Whether the object may stay on `p`.
    bool AllowedOn(GamePlatform p) const;
    /// Deactivates the object when it is not meant for this platform.
    void CheckDisable();
    void Disable();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    // Checked after the object finished waking: switching it off inside its own enabling
    // would leave the rest of its components half woken.
    bool check_ = false;
};

}  // namespace bw
