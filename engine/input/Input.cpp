/*
 * Folds queued input events into a per-frame snapshot that the getters read. Push and the pointer,
 * wheel, key and touch injectors only append to the queue; BeginFrame clears the one-frame flags,
 * applies events in order until one would change a control twice, and leaves the rest for later
 * frames. It then works out touch movement, pinch, pan and whether the interface has the pointer
 * or keyboard. Typed text bypasses the queue and waits in its own string.
 */
#include "engine/input/Input.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/platform/Log.h"

namespace bw {

namespace {

constexpr int kButtons = 5;
constexpr float kControllerDeadZone = 0.2f;

// held lasts across frames, while down and up are cleared at each BeginFrame. world stays after
// the release, so the released query can still tell where the press began.
struct ButtonState {
    bool held = false, down = false, up = false;
    bool world = false;  // the press that is (or was) held began outside every panel
};

struct State {
    // Frame state.
    ButtonState buttons[kButtons];
    Vector2 mouse;
    Vector2 scroll;
    std::vector<Touch> touches;
    float pinch = 0;
    Vector2 pan;
    // Names must be in the form NormalizeKeyName gives, since the key getters normalise what they
    // ask for and Push stores e.key as it comes.
    std::set<std::string> keysHeld, keysDown, keysUp;
    float controller[2] = {0, 0};
    bool overUI = false;
    bool keyboardUI = false;
    int frames = 0;
    Vector2 screen;

    // Between frames.
    std::deque<InputEvent> queue;
    std::map<int, Vector2> queuedFingers;  // fingers as they stand after every queued event
    std::function<bool(Vector2)> hitTest;
    // Copied to keyboardUI at the end of BeginFrame, so a change in mid-frame does not split what
    // components see.
    bool keyboardUIPending = false;
    std::set<std::string> warnedAxes;
};

State& S() {
    static State s;
    return s;
}

std::string& TypedText() {
    static std::string t;
    return t;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

Touch* FindTouch(State& s, int id) {
    for (Touch& t : s.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether applying the event now would change a control that already changed this frame.
bool Conflicts(State& s, const InputEvent& e, const std::set<int>& buttonsChanged,
               const std::set<std::string>& keysChanged, const std::set<int>& fingersChanged) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::ButtonDown:
        case K::ButtonUp:
            return buttonsChanged.count(e.code) > 0;
        case K::Key:
            // A key repeat that leaves the state as it is passes through; only a real flip of a
            // key already changed this frame has to wait.
            return keysChanged.count(e.key) > 0 && (s.keysHeld.count(e.key) > 0) != e.down;
        case K::FingerDown:
        case K::FingerUp:
        case K::FingerCancel:
            return fingersChanged.count(e.code) > 0;
        default:
            return false;
    }
}

}  // namespace

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttons[b].down; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().buttons[b].held; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttons[b].up; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

const std::vector<Touch>& Input::touches() { return S().touches; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
float Input::pinchDelta() { return S().pinch; }
Vector2 Input::panDelta() { return S().pan; }

bool Input::GetKey(const std::string& n) { return S().keysHeld.count(NormalizeKeyName(n)) > 0; }
bool Input::GetKeyDown(const std::string& n) { return S().keysDown.count(NormalizeKeyName(n)) > 0; }
bool Input::GetKeyUp(const std::string& n) { return S().keysUp.count(NormalizeKeyName(n)) > 0; }

float Input::GetAxis(const std::string& name) {
    State& s = S();
    auto held = [&](const char* k) { return s.keysHeld.count(k) > 0; };
    float keys;
    int axis;
    if (name == "Horizontal") {
        keys = (held("right") || held("d") || held("gamepad right") ? 1.f : 0.f) -
               (held("left") || held("a") || held("gamepad left") ? 1.f : 0.f);
        axis = 0;
    } else if (name == "Vertical") {
        keys = (held("up") || held("w") || held("gamepad up") ? 1.f : 0.f) -
               (held("down") || held("s") || held("gamepad down") ? 1.f : 0.f);
        axis = 1;
    } else {
        if (s.warnedAxes.insert(name).second) Log::Line("Unknown input axis: " + name);
        return 0;
    }
    // Keys win over the stick. Left and right held together cancel to 0, and then the stick is
    // read.
    if (keys != 0) return keys;
    float c = s.controller[axis];
    // Below 0.2 the stick reads 0; from there on the value passes unscaled, so 0.19 gives 0 and
    // 0.25 gives 0.25.
    return std::fabs(c) < kControllerDeadZone ? 0.f : std::clamp(c, -1.f, 1.f);
}

bool Input::pointerOverUI() { return S().overUI; }
bool Input::keyboardCapturedByUI() { return S().keyboardUI; }
bool Input::GetWorldMouseButtonDown(int b) { return GetMouseButtonDown(b) && S().buttons[b].world; }
bool Input::GetWorldMouseButton(int b) { return GetMouseButton(b) && S().buttons[b].world; }
bool Input::GetWorldMouseButtonUp(int b) { return GetMouseButtonUp(b) && S().buttons[b].world; }
Vector2 Input::worldScrollDelta() { return S().overUI ? Vector2{} : S().scroll; }
bool Input::GetWorldKey(const std::string& n) { return !S().keyboardUI && GetKey(n); }
bool Input::GetWorldKeyDown(const std::string& n) { return !S().keyboardUI && GetKeyDown(n); }

Vector2 Input::screenSize() { return S().screen; }
int Input::frameCount() { return S().frames; }
void Input::SetScreenSize(Vector2 size) { S().screen = size; }

void Input::Push(const InputEvent& e) {
    State& s = S();
    using K = InputEvent::Kind;
    if (e.kind == K::FingerDown || e.kind == K::FingerMove) s.queuedFingers[e.code] = e.position;
    if (e.kind == K::FingerUp || e.kind == K::FingerCancel) s.queuedFingers.erase(e.code);
    s.queue.push_back(e);
}

void Input::BeginFrame() {
    State& s = S();
    ++s.frames;
    for (ButtonState& b : s.buttons) b.down = b.up = false;
    s.scroll = {};
    s.keysDown.clear();
    s.keysUp.clear();
    // Ended touches were kept for the frame that just passed and go now; erasing them before the
    // queue is read lets the same finger id begin again.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Deltas are measured from here, so several moves in one frame add up: x going 10, 14, 20
    // gives 10.
    std::unordered_map<int, Vector2> frameStart;
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        frameStart[t.fingerId] = t.position;
    }
    float startDistance = s.touches.size() >= 2
                              ? Vector2::Distance(s.touches[0].position, s.touches[1].position)
                              : 0.f;
    size_t startCount = s.touches.size();

    std::set<int> buttonsChanged, fingersChanged;
    std::set<std::string> keysChanged;
    using K = InputEvent::Kind;
    while (!s.queue.empty()) {
        const InputEvent& e = s.queue.front();
        // Leaves the loop with the event still at the front. Everything behind it waits too, even
        // for other controls, so order is kept. The changed sets start empty each frame, so the
        // first event always applies and the queue moves on.
        if (Conflicts(s, e, buttonsChanged, keysChanged, fingersChanged)) break;
        switch (e.kind) {
            case K::PointerMove:
                s.mouse = e.position;
                break;
            case K::ButtonDown:
            case K::ButtonUp: {
                s.mouse = e.position;
                if (!ValidButton(e.code)) break;
                ButtonState& b = s.buttons[e.code];
                bool down = e.kind == K::ButtonDown;
                if (b.held == down) break;  // a repeat of the state it already has
                buttonsChanged.insert(e.code);
                b.held = down;
                if (down) {
                    b.down = true;
                    // Tested at the press position, since later moves in the same frame may carry
                    // the pointer elsewhere. With no hit test each press counts as a world press.
                    b.world = !(s.hitTest && s.hitTest(e.position));
                } else {
                    b.up = true;
                }
                break;
            }
            case K::Wheel:
                s.scroll.y += e.value;
                break;
            case K::Key: {
                bool held = s.keysHeld.count(e.key) > 0;
                if (held == e.down) break;
                keysChanged.insert(e.key);
                if (e.down) {
                    s.keysHeld.insert(e.key);
                    s.keysDown.insert(e.key);
                } else {
                    s.keysHeld.erase(e.key);
                    s.keysUp.insert(e.key);
                }
                break;
            }
            case K::FingerDown: {
                if (FindTouch(s, e.code)) break;
                fingersChanged.insert(e.code);
                s.touches.push_back({e.code, e.position, {}, TouchPhase::Began});
                break;
            }
            case K::FingerMove: {
                Touch* t = FindTouch(s, e.code);
                if (!t) break;
                t->position = e.position;
                // Only Stationary turns to Moved: a finger that began this frame stays Began even
                // if it also moves.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                break;
            }
            case K::FingerUp:
            case K::FingerCancel: {
                Touch* t = FindTouch(s, e.code);
                if (!t) break;
                fingersChanged.insert(e.code);
                if (e.kind == K::FingerUp) t->position = e.position;
                t->phase = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            }
            case K::ControllerAxis:
                if (e.code == 0 || e.code == 1) s.controller[e.code] = e.value;
                break;
        }
        s.queue.pop_front();
    }

    for (Touch& t : s.touches) {
        auto it = frameStart.find(t.fingerId);
        t.deltaPosition = it == frameStart.end() ? Vector2{} : t.position - it->second;
    }
    // Pinch and pan need the same fingers at both ends of the frame; a finger that just came or
    // went would read as a jump.
    s.pinch = 0;
    s.pan = {};
    // Fingers are only added at the back while events are applied, so entries 0 and 1 are the pair
    // startDistance was taken from. Growing from 100 to 130 pixels gives 30.
    if (s.touches.size() >= 2 && startCount >= 2 && s.touches[0].phase != TouchPhase::Began &&
        s.touches[1].phase != TouchPhase::Began)
        s.pinch = Vector2::Distance(s.touches[0].position, s.touches[1].position) - startDistance;
    int moving = 0;
    for (const Touch& t : s.touches) {
        if (t.phase == TouchPhase::Began) continue;
        s.pan += t.deltaPosition;
        ++moving;
    }
    // Mean, not sum: fingers moving by (4, 0) and (0, 2) give (2, 1). The test avoids dividing by
    // zero.
    if (moving) s.pan = s.pan / static_cast<float>(moving);

    s.overUI = s.hitTest && s.hitTest(s.mouse);
    s.keyboardUI = s.keyboardUIPending;
}

void Input::Reset() {
    TypedText().clear();
    State& s = S();
    // The hit test and screen size are set from outside and must outlive the reset, so they are
    // taken out before the state is replaced. The frame count returns to 0.
    auto hit = std::move(s.hitTest);
    Vector2 screen = s.screen;
    s = State{};
    s.hitTest = std::move(hit);
    s.screen = screen;
}

void Input::InjectPointerMove(Vector2 p) { Push({InputEvent::Kind::PointerMove, 0, p}); }
void Input::InjectPointerDown(Vector2 p, int button) {
    Push({InputEvent::Kind::PointerMove, 0, p});
    Push({InputEvent::Kind::ButtonDown, button, p});
}
void Input::InjectPointerUp(Vector2 p, int button) {
    // The move never conflicts, but the release may: after a down and up queued together, the
    // first frame already has the pointer at the release point and the second sees the button go
    // up.
    Push({InputEvent::Kind::PointerMove, 0, p});
    Push({InputEvent::Kind::ButtonUp, button, p});
}
void Input::InjectWheel(float notches) {
    InputEvent e{InputEvent::Kind::Wheel};
    e.value = notches;
    Push(e);
}
void Input::InjectKey(const std::string& name, bool down) {
    InputEvent e{InputEvent::Kind::Key};
    e.key = NormalizeKeyName(name);
    e.down = down;
    // A name NormalizeKeyName does not know is dropped without a log line.
    if (!e.key.empty()) Push(e);
}

void Input::InjectText(const std::string& text) { TypedText() += text; }

std::string Input::TakeInjectedText() {
    std::string t;
    t.swap(TypedText());
    return t;
}

// Compares the wanted set with queuedFingers, which Push updates at once, so two calls before one
// frame build on each other. From fingers 1 and 2 to 2 and 3: finger 1 ends, 2 moves if its
// position differs, 3 begins.
void Input::InjectTouches(const std::vector<Finger>& fingers) {
    State& s = S();
    // Collected first because Push erases a lifted finger from the map being walked.
    std::vector<int> gone;
    for (auto& [id, pos] : s.queuedFingers) {
        bool kept = std::any_of(fingers.begin(), fingers.end(),
                                [id = id](const Finger& f) { return f.id == id; });
        if (!kept) gone.push_back(id);
    }
    for (int id : gone) Push({InputEvent::Kind::FingerUp, id, s.queuedFingers[id]});
    for (const Finger& f : fingers) {
        auto it = s.queuedFingers.find(f.id);
        if (it == s.queuedFingers.end())
            Push({InputEvent::Kind::FingerDown, f.id, f.position});
        else if (!(it->second == f.position))
            Push({InputEvent::Kind::FingerMove, f.id, f.position});
    }
}

void Input::SetUIHitTest(std::function<bool(Vector2)> hitTest) { S().hitTest = std::move(hitTest); }
void Input::SetKeyboardCapturedByUI(bool captured) { S().keyboardUIPending = captured; }

std::string Input::NormalizeKeyName(const std::string& name) {
    if (name.empty()) return {};
    std::string lower = Lower(name);
    // Taken before the SDL lookup, so single printable characters need no SDL name. The cast
    // matters: isprint is undefined for negative char values.
    if (lower.size() == 1 && std::isprint(static_cast<unsigned char>(lower[0]))) return lower;
    if (lower.rfind("gamepad ", 0) == 0) return lower;
    // SDL's scancode names are the key names of every non-character key ("Left", "Space").
    if (SDL_GetScancodeFromName(lower.c_str()) != SDL_SCANCODE_UNKNOWN) return lower;
    return {};
}

}  // namespace bw
