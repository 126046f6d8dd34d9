#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class MeshRenderer;

/// The water surface's ripples: its picture and its detail map drift at their own speeds, so
/// the surface seems to move.
class WaterDistortion : public Component {
public:
    Ref<MeshRenderer> meshRenderer;
    /// Texture speeds, texture widths per second.
    Vector2 MoveSpeed1{0.02f, 0.01f}, MoveSpeed2{-0.03f, 0.015f};
    /// Current offsets.
    Vector2 off1{0, 0}, off2{0, 0};

    /// One frame of drift: the offsets move; an x beyond 1 comes back by whole widths.
    void Advance(float dt);

    void Update() override;
};

/// A slowly moving surface: its picture drifts left a fortieth of its width a second and its
/// bump map a little slower.
class TextureOffsetter : public Component {
public:
    Ref<MeshRenderer> meshRenderer;
    Vector2 offset1{0, 0}, offset2{0, 0};

    void Advance(float dt);

    void Update() override;
};

}  // namespace bw
