#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace bw {

class DynamicJoint;
class Object;
class Part;
class Rigidbody2D;
class SliderJoint2D;
class Scene;
class SpringJoint2D;

// What the joint-driven motor parts share: their joints are written only when the wanted value
// differs, and a change wakes the part.

/// Slider limits lower..upper (on) when they differ; true when they changed.
bool SetSliderLimits(SliderJoint2D& j, float lower, float upper);
/// Spring rest length, frequency and damping ratio when they differ; true when any changed.
bool SetSpring(SpringJoint2D& j, float distance, float frequency, float damping);
/// A slider joint not built yet takes the direction its part points now (`offset` degrees from
/// the main body's right axis): a part loaded or placed turned slides along its own axis.
void AimUnbuiltSlider(SliderJoint2D& j, const Part& p, float offset);
/// The world's joint objects whose identifiers `ids` lists, in the order the world keeps them;
/// identifiers no joint has are passed over.
std::vector<Ref<DynamicJoint>> ListedJoints(Scene& scene, const std::vector<int>& ids);
/// Drops the joints that are gone or on their way out.
void DropGoneJoints(std::vector<Ref<DynamicJoint>>& joints);
/// Wakes the part's main body.
void WakeMainBody(Part& p);
/// Wakes every body of the part.
void WakeBodies(Part& p);
/// The distance from the part's origin to `o`, in the part's own (unscaled) units.
float LocalDistance(const Part& p, const Object& o);

}  // namespace bw
