#pragma once
#include "engine/math/Vector2.h"

namespace bw {

/// What a shape being drawn needs from the editor: the primary pointer and the camera's zoom, and
/// a way to keep the camera from panning while the stroke lasts. The editor sets `instance`; with
/// none, a shape placed by code waits to be restored from its record.
class ShapeDrawingHost {
public:
    virtual ~ShapeDrawingHost() = default;
    /// The primary pointer is down over the world.
    virtual bool PointerHeld() const = 0;
    /// The pointer's world position.
    virtual Vector2 PointerWorld() const = 0;
    /// The camera's orthographic half-height, world units.
    virtual float Zoom() const = 0;
    /// While frozen, dragging does not pan the camera.
    virtual void FreezeCamera(bool frozen) = 0;
    /// Ends the drag of the part held (a snap point took it).
    virtual void ReleaseDrag() = 0;

    static inline ShapeDrawingHost* instance = nullptr;
};

}  // namespace bw
