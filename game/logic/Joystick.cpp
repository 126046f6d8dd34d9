/*
 * Turns the pointer, or the input axes when the knob is let go, into a knob offset and then into
 * an output scaled to −1..1. A drag starts in SetGrabbingKnob, which notes how far from the knob
 * the pointer took hold; ControlUpdate then follows the pointer, limits the travel and writes the
 * setting. Pointer and centre are in screen pixels and the knob in canvas units, with UnitScale
 * converting between them.
 */
#include "game/logic/Joystick.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/records/PartSetting.h"

namespace bw {

float Joystick::UnitScale() const {
    auto* canvas = CustomControlCanvas::instance;
    // A scale of 0 or less counts as 1, because ControlUpdate divides by it.
    return canvas && canvas->unitScale > 0 ? canvas->unitScale : 1.f;
}

Vector2 Joystick::CentreScreen() const {
    if (drawnCentre) return *drawnCentre;
    Vector2 screen = Input::screenSize();
    return {anchor().x * screen.x, anchor().y * screen.y};
}

Vector2 Joystick::KnobScreen() const { return CentreScreen() + knobPosition * UnitScale(); }

Vector3 Joystick::NearestPointer(Vector2 mouse, const std::vector<Touch>& touches, Vector2 knob) {
    if (touches.empty()) return {mouse.x, mouse.y, 0};
    if (touches.size() == 1) return {touches[0].position.x, touches[0].position.y, 0};
    Vector3 best{1000, 1000, 1000};
    float nearest = 1000;
    for (const Touch& t : touches) {
        float d = Vector2::Distance(t.position, knob);
        if (d < nearest) {
            nearest = d;
            best = {t.position.x, t.position.y, 0};
        }
    }
    return best;
}

Vector3 Joystick::GetMousePosition() const {
    return NearestPointer(Input::mousePosition(), Input::touches(), KnobScreen());
}

void Joystick::SetGrabbingKnob(bool s) {
    GrabbingKnob = s;
    if (!s) return;
    Vector3 p = GetMousePosition();
    knobOffset = Vector2{p.x, p.y} - KnobScreen();
}

void Joystick::ControlUpdate() {
    // The drag ends with the pointer: no button held and no finger down.
    if (GrabbingKnob && !PointerHeld()) GrabbingKnob = false;
    if (GrabbingKnob) {
        Vector3 p = GetMousePosition();
        knobPosition = (Vector2{p.x, p.y} - knobOffset - CentreScreen()) / UnitScale();
    } else {
        // Let go it rests at the centre, or where the keys or the stick hold it; keys typed into
        // a text field do not steer.
        bool keys = !Input::keyboardCapturedByUI();
        float h = keys && _horizontal ? Input::GetAxis(horizontalAxisName) : 0.f;
        float v = keys && _vertical ? Input::GetAxis(verticalAxisName) : 0.f;
        knobPosition = {h * range, v * range};
    }
    // An axis that is off is cleared before the length limit, so it uses up none of the travel.
    if (!_horizontal) knobPosition.x = 0;
    if (!_vertical) knobPosition.y = 0;
    // Limits the length, not each axis: with range 50, both axes at full give (50, 50), length
    // about 70.7, which becomes (35.4, 35.4) and an output of about 0.71 each.
    if (knobPosition.magnitude() > range) knobPosition = knobPosition.normalized() * range;
    JoystickAxis = range > 0 ? knobPosition / range : Vector2{};
    if (setting) {
        setting->Value = JoystickAxis.x;
        setting->Value2D = SerializableVector2::From(JoystickAxis);
    }
}

}  // namespace bw
