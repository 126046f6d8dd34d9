#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace bw {

/// The player's input as one state per frame: every component that reads it during a frame sees
/// the same buttons, keys, touches and axes. Events (from the window or injected by scripts)
/// queue up and are folded in by `BeginFrame`, which the frame loop calls after polling.
/// Positions are screen pixels with the origin at the lower-left corner and y up, the space of
/// `Camera::ScreenToWorldPoint` and of the named control rectangles.
class Input {
public:
    // --- Reading the frame's state -------------------------------------------------------
    /// True in the frame the button went down (0 left, 1 right, 2 middle).
    static bool GetMouseButtonDown(int button);
    /// True while the button is held.
    static bool GetMouseButton(int button);
    /// True in the frame the button was released.
    static bool GetMouseButtonUp(int button);
    /// Pointer position in screen pixels.
    static Vector2 mousePosition();
    /// Wheel notches this frame; y positive when turned away from the player.
    static Vector2 mouseScrollDelta();

    /// Fingers on the screen this frame, in the order they went down; ended ones stay one frame.
    static const std::vector<Touch>& touches();
    static int touchCount();
    /// The i-th touch of this frame; a default Touch when out of range.
    static Touch GetTouch(int i);
    /// Change this frame of the distance between the first two touches, in pixels (0 with fewer).
    static float pinchDelta();
    /// Mean movement this frame of all touches that are down, in pixels.
    static Vector2 panDelta();

    /// Keys by lower-case name ("space", "left", "a", "return", "left shift").
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    /// "Horizontal" (right +1) and "Vertical" (up +1) from arrows, A/D/W/S and a game controller;
    /// -1..1. Unknown axis names read 0 and are logged once.
    static float GetAxis(const std::string& name);

    /// The pointer was over an interface panel when this frame began.
    static bool pointerOverUI();
    /// A text field or other control has the keyboard this frame.
    static bool keyboardCapturedByUI();
    /// World-side pointer: the button's press began outside every panel. Held and released follow
    /// the press, so a drag that crosses a panel still ends in the world.
    static bool GetWorldMouseButtonDown(int button);
    static bool GetWorldMouseButton(int button);
    static bool GetWorldMouseButtonUp(int button);
    /// Wheel notches for the world: zero while the pointer is over a panel.
    static Vector2 worldScrollDelta();
    /// World-side keys: false while the interface has the keyboard.
    static bool GetWorldKey(const std::string& name);
    static bool GetWorldKeyDown(const std::string& name);

    /// Size of the screen in pixels, as last told by the frontend (0 when unknown).
    static Vector2 screenSize();
    /// Number of frames begun so far.
    static int frameCount();

    // --- Feeding -------------------------------------------------------------------------
    /// Queues a raw event for the next `BeginFrame`.
    static void Push(const InputEvent& e);
    /// Folds queued events into a new frame state. A button, key or finger changes at most once
    /// per frame: a release queued after a press in the same frame waits for the next frame, so
    /// even a click injected between two frames is seen held for one frame.
    static void BeginFrame();
    /// Forgets every state and queued event (tests, scene changes).
    static void Reset();
    static void SetScreenSize(Vector2 size);

    /// Injection for the automation console, in screen pixels.
    static void InjectPointerMove(Vector2 p);
    static void InjectPointerDown(Vector2 p, int button = 0);
    static void InjectPointerUp(Vector2 p, int button = 0);
    static void InjectWheel(float notches);
    static void InjectKey(const std::string& name, bool down);
    /// Queues typed text (UTF-8) for the interface's focused text field.
    static void InjectText(const std::string& text);
    /// The typed text queued since the last call (the interface takes it once per frame).
    static std::string TakeInjectedText();
    /// Sets the whole set of fingers for the next frame: new ids begin, missing ones end.
    struct Finger {
        int id = 0;
        Vector2 position;
    };
    static void InjectTouches(const std::vector<Finger>& fingers);

    /// The interface tells where its panels are (hit test at the pointer) and whether it holds
    /// the keyboard; both are read when a frame begins.
    static void SetUIHitTest(std::function<bool(Vector2)> hitTest);
    static void SetKeyboardCapturedByUI(bool captured);

    /// A key name in the form the state uses ("Left Shift" → "left shift"); empty when unknown.
    static std::string NormalizeKeyName(const std::string& name);
};

}  // namespace bw
