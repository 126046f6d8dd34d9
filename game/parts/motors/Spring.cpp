/*
 * Redraws the coil between the two plates each physics step and reports its length; it adds no
 * force itself.
 */
#include "game/parts/motors/Spring.h"

#include "engine/physics2d/SliderJoint2D.h"
#include "engine/scene/Object.h"
#include "game/parts/motors/MotorJoints.h"

namespace bw {

float Spring::CoilLength() const {
    Object *t = top.get(), *b = bottom.get();
    if (!t || !b) return 0;
    // Both ends are converted before subtracting, so the part's own scale does not distort the
    // length.
    return (transform().InverseTransformPoint(t->transform.position()) -
            transform().InverseTransformPoint(b->transform.position()))
        .magnitude();
}

void Spring::OnPartFixedStep() {
    if (SliderJoint2D* s = sliderJoint.get()) AimUnbuiltSlider(*s, *this, 90);
    Object* coil = springMeshTransform.get();
    Object* b = bottom.get();
    if (!coil || !b) return;
    // The coil hangs from the bottom plate, as long as the plates are apart.
    coil->transform.SetLocalPosition(b->transform.localPosition());
    // The length is used directly as the y scale, which counts on a coil mesh one unit tall.
    coil->transform.SetLocalScale({1, CoilLength(), 1});
}

std::vector<std::pair<std::string, double>> Spring::LiveState() const {
    return {{MotorSettings::State::kLength, CoilLength()}};
}

}  // namespace bw
