#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bw {

// Builder steps the person and the vehicles share.

class Collider2D;
class Material;
class Object;
class Rigidbody2D;
class Vehicle;
struct PhysicsMaterial2D;

namespace RiderBuild {

/// A child drawn as the convex (or star-shaped) outline, in one flat colour or a given look.
Object* Shape(Object& parent, const char* name, Vector3 at, const std::vector<Vector2>& outline,
              Color c);
Object* Shape(Object& parent, const char* name, Vector3 at, const std::vector<Vector2>& outline,
              std::shared_ptr<Material> look);
/// A filled circle of `radius` at `at`.
Object* Disc(Object& parent, const char* name, Vector3 at, float radius, Color c);
/// An ellipse's outline, `n` points, half-widths `rx`, `ry`.
std::vector<Vector2> Ellipse(int n, float rx, float ry);
/// A rectangle's outline from its corners.
std::vector<Vector2> Rect(float x0, float y0, float x1, float y1);
/// A solid piece of the body on a child object: a box collider of the body's material tagged
/// "Part" (so it weighs), drawn with `look` unless it is null.
Collider2D* Piece(Object& parent, const char* name, Vector3 at, Vector2 size);
/// A wheel or skid collider on a child object, free or braked.
Collider2D* RollingCircle(Object& parent, const char* name, Vector3 at, float radius,
                          bool braked = false);
/// A drawn wheel: tyre, rim, hub and spokes.
void WheelLook(Object& wheel, float radius);
/// The area a person walks into to be offered the seat: a trigger that weighs nothing.
Collider2D* SeatArea(Object& parent, Vector2 centre, Vector2 size);
/// The seat and exit marks of a vehicle: the rider's centre goes to the seat, which puts the
/// seat point `connectedAnchorOffset` of the rider on the vehicle's origin.
void SeatMarks(Vehicle& v, Object& o, Vector2 exit);
/// Wheels that roll freely (nearly no friction), and braked wheels and skids that hold on a
/// slope.
std::shared_ptr<PhysicsMaterial2D> Rolling();
std::shared_ptr<PhysicsMaterial2D> Braked();

}  // namespace RiderBuild

}  // namespace bw
