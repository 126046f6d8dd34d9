#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/editor/ToolMode.h"
#include "game/records/NewJointType.h"

namespace bw {

class Camera;
class Collider2D;
class JointData;
class MouseJoint;
class Part;
class ProjectionBlender;
class Rigidbody2D;
class RopeKnots;
class PressTarget;
class ToggleButton;
class ToolUI;
struct PartTemplate;

/// The editor controller on the camera object: turns the primary pointer into editing (switch
/// presses, selecting and dragging, placing, ropes, joints, erasing, painting, belts) and drives
/// the view (zoom, panning, following a part, depth, projection blend).
class ClickController : public Component {
public:
    /// The live controller, or null.
    static ClickController* instance;

    // --- The view ------------------------------------------------------------------------
    Ref<Camera> camera;
    /// Orthographic half-height, world units, 1..40.
    float zoom = 1;
    /// The camera stands at depth -(zoom × zoomMoveOffset).
    float zoomMoveOffset = 3;
    /// World units per screen pixel per unit of zoom for drag panning.
    float moveSensativity = 0.2f;
    /// Current key-pan speeds, world units per second.
    float horizontalKeyMoveSpeed = 1, verticalKeyMoveSpeed = 1;
    Ref<Part> followingPart;
    /// The player's offset from the followed part (kept from one follow to the next).
    Vector3 followingOffset;
    /// Velocity of the followed part's first body (z 0), else zero; read by the backdrop.
    Vector3 currentVelocity;
    /// The camera's velocity, units/s.
    Vector2 velocity2D;
    /// Camera position at the previous physics step.
    Vector3 deltaPosition;
    /// While true, dragging does not pan (a shape being drawn).
    bool freezeCamera = false;
    Ref<ProjectionBlender> blender;

    // --- The pointer ---------------------------------------------------------------------
    Ref<MouseJoint> mouseJoint;
    Ref<ToolUI> toolsUI;
    /// Depth of the pointer's world position: the held body's depth, else 0.
    float Z = 0;
    bool _suppressInputs = false;
    /// Objects currently asking for input to be ignored.
    std::vector<const void*> suppressingObjects;
    Ref<Part> holdingPart;
    Ref<Rigidbody2D> holdingBody;
    /// What the next press on empty space places: a library template or a live part to copy.
    std::shared_ptr<PartTemplate> addingPrefab;
    Ref<Part> addingSource;
    /// When on, the part being added stays armed after each placement.
    Ref<ToggleButton> AddManyToggle;
    /// Pointer screen position of the previous frame.
    Vector3 lastPoint;
    /// Seconds since the press (counted in the move tool only); -1 without a press.
    float clickTime = -1;
    /// One-shot: called with the next part released after a press, then cleared.
    std::function<void(Part*)> onPartSelected;
    /// The rope whose second knot is still loose.
    Ref<RopeKnots> newRope;
    Ref<Collider2D> hitCollider;
    Ref<Rigidbody2D> hitBody;
    Ref<Part> hitPart;
    /// The part's press target that took the pointer for the rest of the press (a torque handle
    /// drawing its belt); told of the release.
    Ref<PressTarget> pressing;

    // --- Other subsystems (unset: that step does nothing) --------------------------------
    /// Records an undo step.
    std::function<void()> addSave;
    /// Opens the small settings panel for a part (null closes it).
    std::function<void(Part*)> setSettingsPart;
    /// The part whose settings panel the editor opened last (null once it closed it).
    Ref<Part> selectedPart;
    /// The full settings list is open.
    std::function<bool()> advancedSettingsOpen;
    /// True while another panel takes the world's taps itself (the joint helper while joining):
    /// presses then neither grab, erase nor open settings; zoom and keys still move the camera.
    std::function<bool()> tapsTakenElsewhere;
    /// True while the arrow keys steer something else (an on-screen joystick in play): they
    /// then do not pan the view.
    std::function<bool()> keysTakenElsewhere;
    /// Builds a joint of the kind from the bodies and colliders under the world point; returns
    /// its record (null when none was made).
    std::function<std::shared_ptr<JointData>(NewJointType, const std::vector<Rigidbody2D*>&,
                                             const std::vector<Collider2D*>&, Vector3)>
        makeJoint;
    /// Opens the joint editing panel for the joint object (a collider tagged "Joint"); false
    /// when the object is no joint.
    std::function<bool(Object&)> editJoint;
    /// Shows short feedback lines to the player.
    std::function<void(const std::vector<std::string>&)> addFeedback;
    /// Shows one composed feedback line (pattern, values); unset: `addFeedback` gets the English.
    std::function<void(const std::string&, const std::vector<std::string>&)> addComposedFeedback;
    /// The last feedback line given (also logged), and how many were given so far.
    std::string lastFeedback;
    int feedbackCount = 0;

    /// The pointer's world position, at depth `Z`.
    Vector3 GetMousePosition() const;
    /// Arms a library template for the next press on empty space.
    void AddPart(std::shared_ptr<PartTemplate> p);
    /// Arms a copy of a live part (the settings panel's duplicate).
    void AddPart(Part* p);
    bool addingArmed() const { return addingPrefab || addingSource; }
    /// Places the armed part at world point P as a tap on empty space does ("Tap To Add"): a fresh
    /// identifier, no joints or controls of the part it was copied from, then disarmed (unless
    /// "Add Many" is on) and an undo step. Null when nothing is armed or it could not be made.
    Part* PlacePart(Vector3 P);
    /// Disarms the part being added and closes the top message.
    void CancelAction();
    void FollowPart(Part* p);
    /// Ends the drag and forgets the held and hit part; the argument is ignored.
    void ReleaseMouseJoint(int = 0);
    MouseJoint* GetMouseJoint() const { return mouseJoint.get(); }
    void SetSuppressInputs(bool set) { _suppressInputs = set; }
    /// Adds (once) or removes an object asking for input to be ignored.
    void SetSuppressInputs(const void* requestObj, bool set);
    ToolMode toolMode() const;

    /// Zoom and camera position from a project or undo step (depth unchanged).
    void SetFromData(float z, Vector2 p);
    /// Camera to (x, a, 0) (the depth follows at the next step) and the world's height offset 0.
    void GoToAltitude(float a);
    /// Blends to a 60° perspective or back to orthographic over 1 s, then switches the camera.
    void SetCamPerspective(bool doPerspective);
    void ResetPerspective();
    void ResetOrthographic();

    /// The point query at world point P; `pressed` marks the frame of the press.
    void ClickCast2D(Vector3 P, bool pressed);
    /// The 3D ray from the camera through the screen point: when the collider hit first belongs
    /// to a press target that acts at once (a switch), presses and returns it; else null.
    PressTarget* SwitchRay(Vector2 screen);

    /// The tool bar the editor reads (its own, else the live one), or null.
    ToolUI* tools() const;
    /// Shows a feedback line to the player and logs it.
    void Feedback(const std::string& line);
    /// A feedback line composed of a phrase pattern ("Wheeled {0} Objects!") and its values: the
    /// pattern is translated, the values are not.
    void Feedback(const std::string& pattern, const std::vector<std::string>& args);
    /// Opens (or with null closes) the small settings panel.
    void OpenSettings(Part* p);
    /// The part of a collider's object: on it, else among its parents, else among its children.
    static Part* PartOf(Object* o);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    ~ClickController() override;

private:
    Vector2 PointerScreen() const;
    bool Pressed() const;
    bool Held() const;
    bool Released() const;
    void ZoomInput();
    void KeyPan(float dt);
    Vector3 DragDelta(Vector2 screen) const;
    void Release();
    Part* PlaceAddingPart(Vector3 P);
    Camera* Cam() const;
    bool ToolIs(ToolMode m) const { return toolMode() == m; }
};

}  // namespace bw
