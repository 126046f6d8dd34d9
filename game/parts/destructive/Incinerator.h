#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "game/core/Part.h"

namespace bw {

class ParticleSystem;

/// A glowing grate that destroys every part that touches it.
class Incinerator : public Part {
public:
    static constexpr std::array<const char*, 0> kSettingsRead = {};
    /// The heat rising off the grate.
    Ref<ParticleSystem> heat;
    /// Parts it destroyed in this run (for automation).
    int burnt = 0;

    /// Something touched the grate: its part (not this one) is destroyed.
    void Burn(Object& touched);
    std::vector<std::pair<std::string, double>> LiveState() const override;
};

/// The grate's trigger area, just above its surface: hands what enters it to the incinerator.
class IncineratorArea : public Component {
public:
    Ref<Incinerator> incinerator;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace bw
