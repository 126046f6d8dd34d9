#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace bw {

class Collider2D;
class Object;
class Rigidbody2D;

/// The area a beam projects: it takes hold of every body that comes in or stays (a part's own
/// reach, another trigger, is not a body) and lets go of it when it leaves, or of all it holds
/// when the beam itself goes, so that nothing keeps the beam's hold after it.
class BeamEffector : public Component {
public:
    /// Colliders inside now (destroyed ones dropped).
    int Inside() const;

    /// Eases a beam's area toward `target` scale by `factor` of the way, arriving once close, and
    /// takes the area out of the world while it is shrunk to nothing (a shape of no size is no
    /// shape). Returns the new scale.
    static Vector3 EaseArea(Object& beam, Vector3 target, float factor);
    /// Sets the override flag of the part on the body's own object, if there is one.
    static void SetOverride(Rigidbody2D& body, bool on);

    void OnTriggerEnter2D(Collider2D& other) override { Take(other); }
    void OnTriggerStay2D(Collider2D& other) override { Take(other); }
    void OnTriggerExit2D(Collider2D& other) override;
    void OnDestroy() override;

protected:
    /// What the beam does to a body inside it, every step it is there.
    virtual void Hold(Rigidbody2D& body) = 0;
    /// What it does to a body leaving it.
    virtual void Release(Rigidbody2D& body) = 0;

private:
    void Take(Collider2D& other);
    std::vector<Ref<Collider2D>> inside_;
};

}  // namespace bw
