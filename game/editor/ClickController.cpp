/*
 * Runs the editor's pointer and camera from frame to frame. Update applies zoom and key panning
 * first, then handles a press, a drag and a release in that order; a press goes to SwitchRay and
 * reaches ClickCast2D only if no switch took it. The held part, the held body and clickTime carry
 * a press from one frame to the next until ReleaseMouseJoint resets them. FixedUpdate sets the
 * camera's depth from zoom, follows a part in play and measures velocities. What a press or drag
 * does depends on the current tool's handler, and other subsystems are reached through callbacks
 * that may be unset.
 */
#include "game/editor/ClickController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ProjectionBlender.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/MouseJoint.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/ToolHandler.h"
#include "game/editor/tools/ToolTable.h"
#include "game/library/PartsLibrary.h"
#include "game/parts/common/PressTarget.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/ToggleButton.h"

namespace bw {

ClickController* ClickController::instance = nullptr;

namespace {

// Our pointer reports screen pixels on every platform, as touches do on phones, so the phones'
// pan rate is the one that keeps the world under the finger.
constexpr float kPixelSensitivity = 0.0025f;

bool PlayingWorld() {
    auto* w = WorldController::instance;
    return w && w->playState == PlayState::Play;
}

// Skips empty references, so the result may be a later body than partBodies[0]; null when none is
// left.
Rigidbody2D* FirstBody(const Part* p) {
    if (!p) return nullptr;
    for (auto& b : p->partBodies)
        if (b) return b.get();
    return nullptr;
}

}  // namespace

void ClickController::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!camera) camera = object()->GetComponent<Camera>();
}

void ClickController::Start() {
    if (!blender) blender = object()->GetComponent<ProjectionBlender>();
    // Seeds the previous position, so the first physics step does not report the camera's distance
    // from the origin as speed.
    deltaPosition = transform().position();
}

void ClickController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ClickController::~ClickController() {
    if (instance == this) instance = nullptr;
}

Camera* ClickController::Cam() const { return camera ? camera.get() : nullptr; }

ToolUI* ClickController::tools() const { return toolsUI ? toolsUI.get() : ToolUI::instance; }

// Without a tool bar the editor behaves as if the camera tool were chosen.
ToolMode ClickController::toolMode() const {
    ToolUI* ui = tools();
    return ui ? ui->toolMode : ToolMode::MoveCamera;
}

Vector2 ClickController::PointerScreen() const {
    Vector2 p = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    // The window reports points, the camera counts drawn pixels (they differ on high-DPI screens).
    Vector2 screen = Input::screenSize();
    // For a window 800 points wide drawn with 1600 pixels, x = 100 becomes 200. The size checks
    // prevent a division by zero.
    if (Camera* cam = Cam(); cam && screen.x > 0 && screen.y > 0)
        p = {p.x * cam->pixelWidth() / screen.x, p.y * cam->pixelHeight() / screen.y};
    return p;
}

bool ClickController::Pressed() const {
    if (Input::GetWorldMouseButtonDown(0)) return true;
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began &&
           !Input::pointerOverUI();
}

bool ClickController::Held() const { return Input::GetWorldMouseButton(0); }

// A touch counts as released only while clickTime marks a running press, so a finger that began on
// the UI ends nothing here. The mouse button is reported regardless.
bool ClickController::Released() const {
    if (Input::GetWorldMouseButtonUp(0)) return true;
    if (Input::touchCount() == 0 || clickTime < 0) return false;
    TouchPhase ph = Input::GetTouch(0).phase;
    return ph == TouchPhase::Ended || ph == TouchPhase::Canceled;
}

Vector3 ClickController::GetMousePosition() const {
    Camera* cam = Cam();
    if (!cam) return {0, 0, Z};
    Vector2 s = PointerScreen();
    // In perspective the depth is the camera's distance from the z = 0 plane, matching where
    // FixedUpdate puts it: zoom 10 with zoomMoveOffset 3 gives 30 for a camera at z = -30. The
    // resulting z is replaced by Z in both modes.
    float depth = cam->orthographic ? Z : zoom * zoomMoveOffset;
    Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, depth});
    return {w.x, w.y, Z};
}

// The pointer serves only as a key and is never dereferenced. Repeated requests from one object
// keep one entry, so a single removal lifts them all.
void ClickController::SetSuppressInputs(const void* requestObj, bool set) {
    auto it = std::find(suppressingObjects.begin(), suppressingObjects.end(), requestObj);
    if (set && it == suppressingObjects.end()) suppressingObjects.push_back(requestObj);
    if (!set && it != suppressingObjects.end()) suppressingObjects.erase(it);
}

void ClickController::AddPart(std::shared_ptr<PartTemplate> p) {
    // Arming one kind clears the other, so at most one of addingPrefab and addingSource is set.
    addingSource = nullptr;
    addingPrefab = std::move(p);
}

void ClickController::AddPart(Part* p) {
    addingPrefab = nullptr;
    addingSource = p;
}

void ClickController::CancelAction() {
    addingPrefab = nullptr;
    addingSource = nullptr;
    if (auto* lib = PartsLibrary::instance) lib->partToAdd = nullptr;
    if (auto* bar = MessagePanel::instance) bar->CloseTopMessage();
}

void ClickController::FollowPart(Part* p) { followingPart = p; }

// Setting clickTime to -1 is what marks that no press is running; Released and Release both test
// it.
void ClickController::ReleaseMouseJoint(int) {
    if (mouseJoint) mouseJoint->Release();
    holdingPart = nullptr;
    holdingBody = nullptr;
    hitPart = nullptr;
    clickTime = -1;
}

// --- The view ----------------------------------------------------------------------------

void ClickController::SetFromData(float z, Vector2 p) {
    // A loaded view stands where the project says until the player moves it.
    horizontalKeyMoveSpeed = verticalKeyMoveSpeed = 0;
    zoom = z;
    Vector3 at = transform().position();
    transform().SetPosition({p.x, p.y, at.z});
    // The camera takes the zoom at once: a restore runs after this frame's update, and a camera
    // still at the old zoom would draw the loaded parts where a tap on them does not find them.
    if (Camera* cam = Cam()) cam->orthographicSize = zoom;
}

void ClickController::GoToAltitude(float a) {
    transform().SetPosition({transform().position().x, a, 0});
    if (auto* w = WorldController::instance) w->worldOffset.y = 0;
}

// Only the projection matrix changes during the blend. The orthographic flag flips in the callback
// at its end, so GetMousePosition keeps using the former mode's depth until then.
void ClickController::SetCamPerspective(bool doPerspective) {
    Camera* cam = Cam();
    if (!cam) return;
    if (!blender) blender = object()->AddComponent<ProjectionBlender>();
    float aspect = cam->aspect();
    Ref<ClickController> self = this;
    if (doPerspective) {
        Matrix4x4 target = Matrix4x4::Perspective(60, aspect, 0.3f, 1000);
        // The blend outlasts this call by a second, so the callback checks that the controller
        // still exists.
        blender->BlendToMatrix(target, 1.0f, [self] {
            if (self) self->ResetPerspective();
        });
    } else {
        float size = cam->orthographicSize;
        // The extents come from the half-height: size 5 at aspect 2 spans -10..10 across and -5..5
        // up.
        Matrix4x4 target = Matrix4x4::Ortho(-aspect * size, aspect * size, -size, size, 0.3f, 1000);
        blender->BlendToMatrix(target, 1.0f, [self] {
            if (self) self->ResetOrthographic();
        });
    }
}

void ClickController::ResetPerspective() {
    if (Camera* cam = Cam()) {
        cam->orthographic = false;
        cam->ResetProjectionMatrix();
    }
}

void ClickController::ResetOrthographic() {
    if (Camera* cam = Cam()) {
        cam->orthographic = true;
        cam->ResetProjectionMatrix();
    }
}

void ClickController::ZoomInput() {
    if (Input::touchCount() < 2) {
        zoom += Input::worldScrollDelta().y * -0.1f;
    } else {
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        // Subtracting each finger's movement recovers its previous position. Fingers spreading
        // from 100 to 150 pixels apart change zoom by (100 - 150) × 0.02 = -1, which brings the
        // view closer.
        Vector2 pa = a.position - a.deltaPosition, pb = b.position - b.deltaPosition;
        float before = (pa - pb).magnitude(), now = (a.position - b.position).magnitude();
        zoom += (before - now) * 0.02f;
    }
    zoom = std::clamp(zoom, 1.f, 40.f);
}

void ClickController::KeyPan(float dt) {
    // When the keys are taken elsewhere the target speed is 0, so a pan already running eases out
    // instead of stopping dead. With both keys of an axis down, left and up win.
    bool keys = !(keysTakenElsewhere && keysTakenElsewhere());
    float h = !keys                         ? 0.f
              : Input::GetWorldKey("left")  ? -200.f
              : Input::GetWorldKey("right") ? 200.f
                                            : 0.f;
    float v = !keys                        ? 0.f
              : Input::GetWorldKey("up")   ? 200.f
              : Input::GetWorldKey("down") ? -200.f
                                           : 0.f;
    // At dt = 0.02 each frame closes a tenth of the gap: from rest toward 200 the speed goes 20,
    // then 38. The upper limit keeps a frame longer than 0.2 s from overshooting the target.
    float t = std::clamp(5 * dt, 0.f, 1.f);
    horizontalKeyMoveSpeed += (h - horizontalKeyMoveSpeed) * t;
    verticalKeyMoveSpeed += (v - verticalKeyMoveSpeed) * t;
    // The easing only approaches zero: end the drift once it is below a millimetre a frame, or
    // the view would creep forever after a key (or from the start) with nobody touching it.
    constexpr float kRest = 0.05f;
    if (h == 0 && std::fabs(horizontalKeyMoveSpeed) < kRest) horizontalKeyMoveSpeed = 0;
    if (v == 0 && std::fabs(verticalKeyMoveSpeed) < kRest) verticalKeyMoveSpeed = 0;
    if (horizontalKeyMoveSpeed != 0 || verticalKeyMoveSpeed != 0)
        transform().SetPosition(transform().position() +
                                Vector3{horizontalKeyMoveSpeed, verticalKeyMoveSpeed, 0} * dt);
}

// The sign is reversed so the world follows the finger: at zoom 10 and 0.0025 sensitivity, a 40
// pixel drag to the right gives x = -1. Two fingers count as their average, and three or more give
// no movement.
Vector3 ClickController::DragDelta(Vector2 screen) const {
    float s = moveSensativity * zoom;
    int n = Input::touchCount();
    if (n == 1) {
        Vector2 d = Input::GetTouch(0).deltaPosition;
        return Vector3{-d.x, -d.y, 0} * s;
    }
    if (n == 2) {
        Vector2 d = Input::GetTouch(0).deltaPosition + Input::GetTouch(1).deltaPosition;
        return Vector3{-d.x, -d.y, 0} * (0.5f * s);
    }
    if (n == 0 && Held()) return Vector3{lastPoint.x - screen.x, lastPoint.y - screen.y, 0} * s;
    return {};
}

void ClickController::Update() {
    if (_suppressInputs || !suppressingObjects.empty()) return;
    float dt = time().deltaTime;
    // Written every frame, so a value assigned from elsewhere does not last.
    moveSensativity = kPixelSensitivity;
    // The top message's own cancel (or anything else closing it) ends the hand-over too.
    if (addingArmed())
        if (auto* bar = MessagePanel::instance;
            bar && bar->topMessageWindow && !bar->topMessageWindow->shown())
            CancelAction();

    ZoomInput();
    KeyPan(dt);
    Z = holdingBody ? holdingBody->object()->transform.position().z : 0;
    // Zoom reaches the camera before any pointer position is converted below; otherwise a press
    // would be looked up at the previous frame's scale.
    if (Camera* cam = Cam(); cam && cam->orthographicSize != zoom) cam->orthographicSize = zoom;
    if (mouseJoint) mouseJoint->transform().SetPosition(GetMousePosition());

    Vector2 screen = PointerScreen();
    if (tapsTakenElsewhere && tapsTakenElsewhere()) {
        // Kept current even while another panel has the taps, so the first mouse drag afterwards
        // does not start with a jump.
        lastPoint = {screen.x, screen.y, 0};
        return;
    }
    bool pressed = Pressed();
    if (pressed) {
        clickTime = 0;
        // Starting from the press point makes the mouse's drag distance zero in this frame.
        lastPoint = {screen.x, screen.y, 0};
        if (!SwitchRay(screen)) ClickCast2D(GetMousePosition(), true);
    }

    // Must come before lastPoint is overwritten, since a mouse drag is measured from the previous
    // position.
    Vector3 delta = DragDelta(screen);
    lastPoint = {screen.x, screen.y, 0};
    if (delta.x != 0 || delta.y != 0) {
        // Runs before the holdingPart test because the query can change which part is held.
        if (ToolHandlerOf(toolMode()).QueriesWhileDragging())
            ClickCast2D(GetMousePosition(), false);
        if (holdingPart) {
            if (mouseJoint)
                mouseJoint->transform().SetPosition(mouseJoint->transform().position() + delta);
        } else if (followingPart && PlayingWorld()) {
            // While following, FixedUpdate places the camera anew at each step, so a drag has to
            // go into the offset; moving the camera itself would be undone.
            followingOffset = followingOffset + delta;
        } else if (!freezeCamera && ToolHandlerOf(toolMode()).MovesAndHolds()) {
            transform().SetPosition(transform().position() + delta);
        }
    }

    if (clickTime >= 0 && ToolHandlerOf(toolMode()).MovesAndHolds()) clickTime += dt;
    // A press and a release seen in the same frame do not end the press here.
    if (!pressed && Released()) Release();
}

void ClickController::Release() {
    ToolUI* ui = tools();
    const ToolRow* row = ToolRowOf(toolMode());
    // From here on toolMode() answers MoveCamera, including in the settings check further down.
    if (ui && row && row->endsWithPress) ui->toolMode = ToolMode::MoveCamera;
    if (PressTarget* t = pressing.get()) {
        // Cleared before the call, so code run by Released already finds no target pressed.
        pressing = nullptr;
        t->Released();
    }
    if (Part* held = holdingPart.get(); held && onPartSelected) {
        // Moved out and cleared before it is called, so the callback can arm a new pick without
        // losing it. The raw pointer held is needed because ReleaseMouseJoint empties holdingPart
        // first.
        auto pick = std::move(onPartSelected);
        onPartSelected = nullptr;
        // The pick ends the press: the part must not stay pulled toward a lifted pointer.
        ReleaseMouseJoint();
        pick(held);
        return;
    }
    bool advanced = advancedSettingsOpen && advancedSettingsOpen();
    // A short tap on a part opens its settings: 0.1 s does, 0.4 s counts as a hold. Armed placing
    // and an open full settings list both prevent it.
    if (clickTime >= 0 && clickTime <= 0.25f && holdingPart && !addingArmed() && !advanced &&
        !onPartSelected && ToolHandlerOf(toolMode()).MovesAndHolds())
        OpenSettings(holdingPart.get());
    ReleaseMouseJoint();
}

void ClickController::FixedUpdate() {
    // The fallback matters because velocity2D divides by dt when nothing is followed.
    float dt = time().deltaTime > 0 ? time().deltaTime : time().fixedDeltaTime;
    Part* followed = followingPart.get();
    Rigidbody2D* body = FirstBody(followed);
    Vector2 v = body ? body->velocity() : Vector2{};
    currentVelocity = {v.x, v.y, 0};

    float depth = -(zoom * zoomMoveOffset);
    Vector3 at = transform().position();
    if (at.z != depth) transform().SetPosition({at.x, at.y, depth});

    // The camera does not chase a part the pointer is dragging, since its own movement would shift
    // the pointer's world position and pull the part further.
    bool dragged = mouseJoint && mouseJoint->holding.get() == followed;
    if (followed && PlayingWorld() && !dragged) {
        Vector3 p = followed->transform().position();
        // Aims one step ahead and 2 units above the part: a part at (10, 5) moving at (4, 0) with
        // dt 0.02, zoom 10, zoomMoveOffset 3 and no offset puts the camera at (10.08, 7, -30).
        Vector3 target = Vector3{p.x, p.y, depth} + followingOffset + Vector3{v.x, v.y, 0} * dt +
                         Vector3{0, 2, 0};
        // The factor dt × 2 × speed + 1 never falls below 1: the camera lands on the point.
        transform().SetPosition(target);
    }

    Vector3 now = transform().position();
    // Without a followed part the speed is the camera's own displacement: 0.1 units in 0.02 s
    // gives 5.
    velocity2D =
        followed ? v : Vector2{(now.x - deltaPosition.x) / dt, (now.y - deltaPosition.y) / dt};
    // Updated while following as well, so ending a follow does not produce a false burst of speed.
    deltaPosition = now;
}

void ClickController::OpenSettings(Part* p) {
    // Remembered even when no settings panel is connected.
    selectedPart = p;
    if (setSettingsPart) setSettingsPart(p);
}

void ClickController::Feedback(const std::string& line) {
    // Shown in the player's language; the log keeps the line as the program wrote it.
    lastFeedback = PhraseCollector::Localize(line);
    ++feedbackCount;
    Log::Line(line);
    if (addFeedback) addFeedback({line});
}

// Fill's line goes to the log and the plain callback, Compose's to lastFeedback. The composed
// callback takes precedence, so a line is not shown through both.
void ClickController::Feedback(const std::string& pattern, const std::vector<std::string>& args) {
    std::string line = PhraseCollector::Fill(pattern, args);
    lastFeedback = PhraseCollector::Compose(pattern, args);
    ++feedbackCount;
    Log::Line(line);
    if (addComposedFeedback)
        addComposedFeedback(pattern, args);
    else if (addFeedback)
        addFeedback({line});
}

}  // namespace bw
