#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace bw {

class Collider2D;
class LineRenderer;
class Material;
class Object;
class Part;

/// Sits on every collider object of a part: draws the part's outline from its colliders, shows
/// selection through it, moves a held part to the pass-through layer and turns the part's
/// impacts into sounds.
class CollisionWaker : public Component {
public:
    /// Layer on which a held part meets nothing.
    static constexpr int kHeldLayer = 12;
    /// Outline widths, world units.
    static constexpr float kLineWidth = 0.025f, kSelectedLineWidth = 0.05f;
    /// Normal impulse (N·s) a new contact needs to make a sound: resting and grazing contacts
    /// stay silent.
    static constexpr float kSoundImpulse = 0.5f;

    /// The part it belongs to (bound by the part's initialisation).
    Ref<Part> part;
    /// Its collider (the first on its object, taken at start).
    Ref<Collider2D> collider;
    /// True while the part is held by the drag tool.
    bool holding = false;
    /// A material handed in by the part (kept for it).
    std::shared_ptr<Material> storedMaterial;
    /// The outline around the collider.
    Ref<LineRenderer> lineRenderer;
    bool _selected = false;
    /// The outline is always shown.
    bool _defaultShowLines = false;
    /// Build the outline at start.
    bool _initialized = true;
    /// Give the collider `_density` at start.
    bool _densityOverride = false;
    float _density = 0.3f;
    /// Outline points used when the object has no collider to take them from (local space).
    std::vector<Vector3> fallbackPoints;

    void SetPart(Part* p);
    /// Takes another collider and rebuilds the outline.
    void SetCollider(Collider2D* c);
    /// Builds the outline from the object's polygon, box and circle colliders (not triggers);
    /// a later collider replaces an earlier one. Hidden until shown.
    void SolvePoints();
    void Initialized() { SolvePoints(); }
    /// Width and look by selection and x-ray view; visible when `show` or always shown.
    void ShowLines(bool show);
    void SetSelected(bool sel);
    /// Held in Overlap mode while paused: layer 12, else (and on release) the part's layer.
    void SetHolding(bool s, bool primary);
    void SetMaterial(std::shared_ptr<Material> m) { storedMaterial = std::move(m); }

    /// The outline's points as `SolvePoints` makes them for the object's colliders (empty when
    /// it has none), in the object's space at depth -0.25.
    static std::vector<Vector3> OutlineOf(const Object& o);
    /// Adds a waker to `o` whose outline is always shown, built at once so pictures of the
    /// template show it; `fallback` outlines objects without colliders.
    static CollisionWaker* AddTo(Object& o, std::vector<Vector3> fallback = {});

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    void ApplyVisibility();
    bool shown_ = false;
};

}  // namespace bw
