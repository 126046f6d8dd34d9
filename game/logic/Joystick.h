#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/logic/CustomControl.h"

namespace bw {

struct Touch;

/// An on-screen joystick for a two-axis setting: the knob is dragged within `range` of the
/// centre and springs back when let go; the "Horizontal" and "Vertical" axes (arrow keys, WASD,
/// a game controller) move it too. It writes `Value` = x and `Value2D` = (x, y), each −1..1.
class Joystick : public CustomControl {
public:
    /// The knob's travel, canvas units.
    float range = 50;
    bool _vertical = true, _horizontal = true;
    std::string verticalAxisName = "Vertical", horizontalAxisName = "Horizontal";
    /// The current output, each axis −1..1.
    Vector2 JoystickAxis;
    /// The knob's position from the centre, canvas units.
    Vector2 knobPosition;
    /// Pointer minus knob at the moment of grabbing, screen pixels.
    Vector2 knobOffset;
    bool GrabbingKnob = false;
    /// Where the control's centre is drawn, screen pixels (the view keeps it current; until then
    /// the anchor's place on the screen).
    std::optional<Vector2> drawnCentre;

    PartControlKind kind() const override { return PartControlKind::Joystick; }
    /// Starts or ends a drag of the knob at the pointer.
    void SetGrabbingKnob(bool s);
    /// The pointer that drives the knob, screen pixels: the mouse without touches, the one touch,
    /// or of several the one nearest the knob (only those closer than 1000 count; none: (1000,
    /// 1000, 1000)).
    Vector3 GetMousePosition() const;
    static Vector3 NearestPointer(Vector2 mouse, const std::vector<Touch>& touches, Vector2 knob);
    /// The knob's place on the screen, pixels.
    Vector2 KnobScreen() const;
    Vector2 CentreScreen() const;
    void ControlUpdate() override;

private:
    float UnitScale() const;
};

}  // namespace bw
