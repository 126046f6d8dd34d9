#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "game/records/JointPartPair.h"
#include "game/records/PartData.h"
#include "game/shell/PlayState.h"

namespace bw {

class Rigidbody2D;
class Collider2D;
class MeshRenderer;
class Material;
class Texture;
class CollisionWaker;
class PartControl;
class RopeLink;
class Switch;
class Antenna;
class FloatHandle;
class Joint2D;

/// Base of every placeable thing in the world: its bodies, record, settings, joints and ropes,
/// and the switch between the frozen editing state and the simulated one.
class Part : public Component {
public:
    /// Picture shown in the parts library.
    std::shared_ptr<Texture> partIcon;
    /// The part's bodies; the first is the main body. Per-body record arrays follow this order.
    std::vector<Ref<Rigidbody2D>> partBodies;
    /// Per body, the constraints its template gave it; put back whenever the part simulates.
    std::vector<unsigned> constraintsList;
    /// Collision wakers on the collider objects (outline, selection, holding, impact sounds).
    std::vector<Ref<CollisionWaker>> collisionWakers;
    /// The visible surface, when the part has one (found lazily).
    Ref<MeshRenderer> partMeshRenderer;
    std::vector<Ref<RopeLink>> ropes;
    /// Every collider among the child objects, collected at initialisation.
    std::vector<Ref<Collider2D>> partColliders;
    std::shared_ptr<PartData> partData = std::make_shared<PartData>();
    /// Snap points (child objects keeping their size when the part is resized).
    std::vector<Ref<Object>> ourSnaps;
    /// Mounted switches, antennas and value handles, in the order the logic refers to them.
    std::vector<Ref<Switch>> partSwitches;
    std::vector<Ref<Antenna>> partAntennas;
    std::vector<Ref<FloatHandle>> partFloatHandles;
    /// On-screen controls currently bound to this part's settings.
    std::vector<Ref<PartControl>> controlsList;
    /// Joint pairs joining this part to others.
    std::vector<std::shared_ptr<JointPartPair>> connectedJoints;
    std::vector<Ref<Joint2D>> MyHinges, MyFixedJoints;
    /// False: a template not offered in the parts library.
    bool _enabled = true;
    /// The surface's look at initialisation, so painting can be undone.
    std::shared_ptr<Material> storedMaterial;
    Color storedColor = Color::white();
    std::shared_ptr<Texture> storedTexture;
    /// Set by force fields that take over gravity and drag; the atmosphere rule then stays out.
    bool gravityOverride = false;
    PlayState playState = PlayState::Pause;
    bool _init = false;
    /// One body's pose and velocities (units, degrees, units/s, degrees/s) where rewind returns.
    struct RewindPose {
        Vector2 position;
        float rotation = 0;
        Vector2 velocity;
        float angularVelocity = 0;
    };
    /// Per body, where play last started from an edited world. Run time only, never written.
    std::vector<RewindPose> rewindPoint;

    // Operations part kinds override. `Start` and `FixedUpdate` are the base's own, so a kind
    // cannot skip the identifier, the play state or the atmosphere rule by forgetting a call.
    /// Once, when the part starts, right after its initialisation.
    virtual void OnPartStart() {}
    /// Every fixed step, after the atmosphere rule.
    virtual void OnPartFixedStep() {}
    /// Called last in `SetPlayState` with the new state.
    virtual void PlaystateHasBeenSet(PlayState /*s*/) {}
    /// Brings the part to a record (restoring a project, undo, a changed setting).
    virtual void RestoreFromData(std::shared_ptr<PartData> d);
    /// Removes the part with its controls, joints and ropes; the object goes at the frame's end.
    void DoDestroy();
    /// The editor picked another part for this one (an engine's belt); null clears the choice.
    virtual void PartSelected(Part* /*p*/) {}
    /// False for kinds that leave drag and gravity alone (or run the atmosphere rule themselves
    /// only at some steps): the base then skips it before `OnPartFixedStep`.
    virtual bool RunsAtmosphereRule() const { return true; }
    /// What a player sees of the part right now (forces this step, lit, popped, ...) as named
    /// numbers for automation; empty for kinds without live state.
    virtual std::vector<std::pair<std::string, double>> LiveState() const { return {}; }

    /// Initialises once: universal settings, arrays, play state, identifier, layers, name.
    void Init();
    void UnInit() { _init = false; }
    std::shared_ptr<PartData> GetPartData() const { return partData; }
    /// Takes the record: removes the bound controls and applies a stored paint colour.
    void SetPartData(std::shared_ptr<PartData> d);
    std::vector<Rigidbody2D*> GetPartBodies() const;
    const std::vector<Ref<CollisionWaker>>& GetCollisionWakers() const { return collisionWakers; }
    MeshRenderer* GetMeshRenderer();

    /// Frozen (Pause) or simulated (Play). `saveOrInherit` keeps velocities and the rewind point;
    /// `primary` marks a part held directly by the drag tool. Joined parts follow.
    void SetPlayState(PlayState state, bool saveOrInherit, bool primary);
    /// Stores every body's pose as the rewind point.
    void SaveState();
    /// Puts every body back at the rewind point with its kept linear velocity.
    void ResetToLastKnown();
    /// Rewind: every body back to `rewindPoint` with its velocities kept for the next play (the
    /// kept pose of the record when play never started).
    void Rewind();
    /// Recreates the on-screen controls of the settings marked visible.
    void RestoreControls();
    /// The bound control whose setting is this very object, or null.
    PartControl* GetCustomControl(const PartSetting* setting) const;

    /// Collider density; switches the bodies to automatic mass.
    void SetDensity(float d);
    /// Every collider in the part's object tree, inactive ones too, depth-first. Searched again
    /// only when the tree has changed, so a restore of a large world does not walk every part's
    /// objects and components again.
    const std::vector<Collider2D*>& Colliders();
    /// The atmosphere rule: drag and gravity fade out between the world's fade heights.
    void RegularPressure();
    /// The current environment's water reaches the part.
    bool IsSubmerged() const;
    /// Floating in water (lift and water drag), else the atmosphere rule.
    void BuoyancyOverride();

    /// Depth layer -2..2: collision layer 16 + z, depth z × 0.5.
    void SetZPosition(int z);
    void MoveZ(int m);
    int GetPhysicsLayer() const;

    /// Remembers the surface's current look.
    void StoreMaterial();
    /// Paints the surface; transparent black (0,0,0,0) puts the stored look back.
    void Paint(Color c);

    void ShowLines(bool show);
    void SetSelected(bool s);
    void SetHolding(bool set, bool primary);
    /// Collects the collision wakers among the child objects again and binds them to this part.
    void AddCollisionWaker(CollisionWaker* newCw);

    void AddJointPartPair(std::shared_ptr<JointPartPair> jpp);
    void RemoveJointPair(const std::shared_ptr<JointPartPair>& jpp);
    /// Detaches every joint pair and rope, releasing their identifiers.
    void KillJoints();
    /// This part's bodies and those of the parts joined to it directly, without duplicates.
    std::vector<Rigidbody2D*> GetJointFamily();
    /// Position of the body in `partBodies`; 0 for a foreign body.
    int GetBodyId(const Rigidbody2D* body) const;
    /// The body at `id`; the first body when out of range.
    Rigidbody2D* GetBodyById(int id) const;
    /// Keeps snap points at their size when the part is scaled.
    void ReShapeSnapes();

    /// The object name of a part: "<pid>_<PartName>".
    static std::string ObjectName(int pid, const std::string& partName);

    void Awake() override;
    void Start() final;
    void FixedUpdate() final;
    void OnDestroy() override;
    ~Part() override;

    /// Position in the world's part list (managed by the world).
    size_t registryIndex = static_cast<size_t>(-1);

private:
    // What a search of an object tree found, and the tree's version then.
    struct FoundColliders {
        const Object* root = nullptr;
        unsigned version = 0;
        std::vector<Collider2D*> list;
        /// The colliders below `root` (inactive ones too) that `keep` accepts (all when null),
        /// searched again only when `root` is another object or its tree has changed since.
        const std::vector<Collider2D*>& Of(const Object* root,
                                           bool (*keep)(const Collider2D&, const Object& root));
    };
    FoundColliders colliders_;
    std::vector<FoundColliders> densityColliders_;  // per body, as in partBodies

    void ApplyFixedFlags(Rigidbody2D& rb, bool fixedPos, bool fixedRot, bool fixedX, bool fixedY);
    void CollectWakers();
};

}  // namespace bw
