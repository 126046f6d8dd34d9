#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/Part.h"

namespace bw {

class Collider2D;
class Rigidbody2D;

/// A switch pressed by what lies on it: its plate sinks while another body touches its top and
/// rises again when nothing does; the output is on while the plate sits home (within 0.01 of
/// its local origin).
class PressureSwitch : public Part {
public:
    /// The plate; its local origin is where it sits when pressed home.
    Ref<Object> PressurePlateTX;
    /// The lamp lit while the output is on.
    Ref<Object> signalOnMesh;
    /// The solid top the plate stands for: what touches it presses.
    Ref<Collider2D> plateCollider;
    /// How far above home the plate rests, and how fast it moves, world units and units/s.
    float restHeight = 0.06f, plateSpeed = 0.6f;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;
    /// Whether a body other than the part's own and those joined to it touches the plate.
    bool Pressed();

    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;

protected:
    void OnPartFixedStep() override;

private:
    // Colliders touching the plate, counted per body (a body may touch with several).
    std::unordered_map<const Rigidbody2D*, std::pair<Ref<Rigidbody2D>, int>> touching_;
};

}  // namespace bw
