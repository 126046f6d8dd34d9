// The frame's input state: one snapshot per frame, every reader sees the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

// Checks how queued input events turn into the state that the game reads. The Inject calls and
// Push only queue; BeginFrame moves events into the current state, which then holds until the next
// BeginFrame. A press and its release never share a frame, so the release and whatever was queued
// behind it wait for the next one. Seen and Reader record that state from inside a running scene,
// while most tests call BeginFrame themselves and read Input directly. Input is shared by the
// whole process, so the fixture resets it before and after each test.
struct Seen {
    Vector2 mouse;
    bool down = false, held = false, up = false, space = false, spaceDown = false;
    float horizontal = 0;
    int touches = 0;
    Vector2 firstTouch;
    bool operator==(const Seen&) const = default;
};

// Mixes "space" and "Space" on purpose of coverage: both spellings must reach the same key.
Seen Snapshot() {
    Seen s;
    s.mouse = Input::mousePosition();
    s.down = Input::GetMouseButtonDown(0);
    s.held = Input::GetMouseButton(0);
    s.up = Input::GetMouseButtonUp(0);
    s.space = Input::GetKey("space");
    s.spaceDown = Input::GetKeyDown("Space");
    s.horizontal = Input::GetAxis("Horizontal");
    s.touches = Input::touchCount();
    s.firstTouch = Input::GetTouch(0).position;
    return s;
}

// Records what it saw each frame; optionally injects more input while the frame runs.
class Reader : public Component {
public:
    std::vector<Seen> frames;
    bool injectWhileReading = false;
    void Update() override {
        // The snapshot comes before the injection, so this reader's record shows the frame as it
        // began, too.
        frames.push_back(Snapshot());
        if (injectWhileReading) {
            Input::InjectPointerUp({999, 999});
            Input::InjectKey("space", false);
            Input::InjectTouches({});
        }
    }
};

class InputFrame : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // BeginFrame has to come first: it takes in the queued events, and the components' Update then
    // reads the result.
    void Frame() {
        Input::BeginFrame();
        scene.Frame(1.f / 60.f);
    }
    Scene scene;
};

TEST_F(InputFrame, TwoComponentsSeeTheSameInjectedStateInOneFrame) {
    auto* first = scene.CreateObject("a")->AddComponent<Reader>();
    auto* second = scene.CreateObject("b")->AddComponent<Reader>();
    // The first reader changes the input mid-frame; the second must still see the frame as it
    // began.
    first->injectWhileReading = true;
    Input::InjectPointerDown({120, 80});
    Input::InjectKey("space", true);
    Input::InjectKey("right", true);
    Input::InjectTouches({{7, {300, 200}}});
    Frame();

    ASSERT_EQ(first->frames.size(), 1u);
    ASSERT_EQ(second->frames.size(), 1u);
    // In field order: the pointer, then down, held and not up, then space held and newly pressed,
    // then the axis at 1 from the right key, and one touch with its position.
    Seen expected{{120, 80}, true, true, false, true, true, 1.f, 1, {300, 200}};
    EXPECT_EQ(first->frames[0], expected);
    EXPECT_EQ(second->frames[0], expected);

    first->injectWhileReading = false;
    Frame();  // what the first reader injected arrives now, for both
    // The second reader never injects anything, so equal records show that the queued events
    // reached both alike.
    EXPECT_EQ(first->frames[1], second->frames[1]);
    EXPECT_TRUE(second->frames[1].up);
    EXPECT_FALSE(second->frames[1].held);
    EXPECT_EQ(second->frames[1].mouse, Vector2(999, 999));
    EXPECT_FALSE(second->frames[1].space);
}

TEST_F(InputFrame, PressAndReleaseBetweenTwoFramesIsHeldForOneFrame) {
    Input::InjectKey("a", true);
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({10, 10});
    Input::InjectKey("a", false);

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown("a"));

    // Nothing new was injected; the release left over from the first frame arrives now.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp("a"));
    EXPECT_FALSE(Input::GetKey("a"));

    // Up is an edge like Down: it reads true for one frame only.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyUp("a"));
}

TEST_F(InputFrame, EventsKeepTheirOrderWhenOneWaitsForTheNextFrame) {
    // The release waits, and so does the key press queued after it.
    Input::InjectPointerDown({10, 10});
    // The release brings a new position, which is applied at once although the button change
    // waits.
    Input::InjectPointerUp({20, 20});
    Input::InjectKey("space", true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(20, 20));  // the move before the release is in
    EXPECT_FALSE(Input::GetKey("space"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown("space"));
}

TEST_F(InputFrame, WheelNotchesAddUpWithinAFrameAndResetAfter) {
    Input::InjectWheel(1);
    Input::InjectWheel(2);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 3);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
}

TEST_F(InputFrame, AxesFromKeysAndController) {
    struct Case {
        std::vector<std::string> keys;
        float controllerX, controllerY;
        float horizontal, vertical;
    };
    // Opposite keys cancel out: left and right give -1 + 1 = 0. A stick value outside the dead
    // zone passes unscaled, so 0.5 stays 0.5, while 0.1 and -0.15 read as 0.
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{"right"}, 0, 0, 1, 0},
        {{"a"}, 0, 0, -1, 0},
        {{"left", "right"}, 0, 0, 0, 0},
        {{"w"}, 0, 0, 0, 1},
        {{"down", "d"}, 0, 0, 1, -1},
        {{}, 0.5f, -0.75f, 0.5f, -0.75f},
        {{}, 0.1f, -0.15f, 0, 0},      // inside the dead zone
        {{"left"}, 0.9f, 0, -1, 0},    // keys win over the stick
        {{"gamepad up"}, 0, 0, 0, 1},  // the d-pad counts as keys
    };
    for (const Case& c : cases) {
        // Without this, keys pressed in one case would still be held in the next.
        Input::Reset();
        for (const auto& k : c.keys)
            Input::Push([&] {
                InputEvent e{InputEvent::Kind::Key};
                e.key = k;
                e.down = true;
                return e;
            }());
        // Axis 0 is the horizontal one and axis 1 the vertical.
        InputEvent x{InputEvent::Kind::ControllerAxis, 0}, y{InputEvent::Kind::ControllerAxis, 1};
        x.value = c.controllerX;
        y.value = c.controllerY;
        Input::Push(x);
        Input::Push(y);
        Input::BeginFrame();
        // Names the failing case, as all of them share the two checks below.
        SCOPED_TRACE(::testing::Message()
                     << "keys " << c.keys.size() << " stick " << c.controllerX);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
}

TEST_F(InputFrame, UnknownAxisReadsZeroAndIsLoggedOnce) {
    test::LogCapture log;
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Sideways"), 0);
    // The second read must not add a line, or a script asking every frame would flood the log.
    EXPECT_EQ(Input::GetAxis("Sideways"), 0);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("Sideways"));
}

TEST_F(InputFrame, TouchPhasesDeltasPinchAndPan) {
    // Each call gives the full set of fingers on the screen, by id and position; a finger left out
    // of a later call counts as lifted.
    Input::InjectTouches({{1, {100, 100}}, {2, {200, 100}}});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());
    EXPECT_EQ(Input::pinchDelta(), 0);  // nothing to compare with yet

    Input::InjectTouches({{1, {90, 100}}, {2, {230, 100}}});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-10, 0));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(30, 0));
    // The fingers were 200 - 100 = 100 apart and are now 230 - 90 = 140 apart, a pinch of 40.
    // Their midpoint went from x = 150 to x = 160, which is the pan of 10.
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 40);
    EXPECT_EQ(Input::panDelta(), Vector2(10, 0));

    // The same positions again: deltas are measured from the previous frame, not from where the
    // touch began.
    Input::InjectTouches({{1, {90, 100}}, {2, {230, 100}}});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 0);

    Input::InjectTouches({{2, {230, 100}}});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);  // an ended touch is seen for one frame
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 2 has moved from index 1 to index 0, so a touch must be followed by its fingerId and
    // not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputFrame, ATapBetweenTwoFramesBeginsThenEnds) {
    Input::InjectTouches({{0, {5, 5}}});
    // The empty set ends the touch, but it waits a frame so that a quick tap is not lost.
    Input::InjectTouches({});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputFrame, WorldPointerIsWithheldOverPanelsButAWorldDragEndsInTheWorld) {
    // A panel covers x < 100.
    Input::SetUIHitTest([](Vector2 p) { return p.x < 100; });
    // A press over the panel shows in the plain calls but not in the World ones.
    Input::InjectPointerDown({50, 50});
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerOverUI());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetWorldMouseButtonDown(0));
    Input::InjectWheel(1);
    Input::InjectPointerUp({50, 50});
    Input::BeginFrame();
    EXPECT_EQ(Input::worldScrollDelta(), Vector2());
    // The release belongs to a press that began on the panel, so the world does not hear of it
    // either.
    EXPECT_FALSE(Input::GetWorldMouseButtonUp(0));

    Input::InjectPointerDown({300, 50});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetWorldMouseButtonDown(0));
    // The drag began outside the panel, so the world keeps the button while the pointer crosses
    // it, and also gets the release. Otherwise a dragged object would never be let go.
    Input::InjectPointerMove({50, 50});
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerOverUI());
    EXPECT_TRUE(Input::GetWorldMouseButton(0));
    Input::InjectPointerUp({50, 50});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetWorldMouseButtonUp(0));
    // The hit test is shared state as well; clearing it keeps this panel out of later tests.
    Input::SetUIHitTest({});
}

TEST_F(InputFrame, KeyboardHeldByTheInterfaceIsWithheldFromTheWorld) {
    Input::SetKeyboardCapturedByUI(true);
    Input::InjectKey("space", true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetWorldKeyDown("space"));
    // The key is still down when the interface lets go, so the world sees it as held from the next
    // frame without a new press.
    Input::SetKeyboardCapturedByUI(false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetWorldKey("space"));
}

// Key names are compared in lower case: "LEFT" becomes "left", and the space inside "Left Shift"
// is kept.
TEST(InputKeys, NamesAreNormalised) {
    const std::pair<const char*, const char*> cases[] = {
        {"Space", "space"},
        {"LEFT", "left"},
        {"a", "a"},
        {"A", "a"},
        {"Left Shift", "left shift"},
        {"return", "return"},
        {"Escape", "escape"},
        {"gamepad up", "gamepad up"},
        {"nonsense", ""},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Input::NormalizeKeyName(in), out) << in;
}

}  // namespace
}  // namespace bw
