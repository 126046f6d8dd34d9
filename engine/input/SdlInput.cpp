/*
 * Translates SDL mouse, keyboard, touch and controller events into InputEvent values and hands
 * them to Input::Push. Handle switches on the event type, uses the small helpers to map buttons,
 * key names and finger ids, and flips y so that positions count up from the bottom. Controller
 * buttons travel as Key events with "gamepad ..." names, beside the keyboard's. The only state
 * kept between calls is the list of open controllers; SDL reports axes and buttons just for opened
 * ones, so the device-added event has to pass through here first.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Input.h"

namespace bw {

namespace {

// SDL numbers the middle button before the right one, so the number can't simply be shifted down.
// Whatever has no case of its own shares code 4.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        default:
            return 4;
    }
}

// The name can hold UTF-8 bytes above 127; without the unsigned char cast they could reach tolower
// as negative values, which is undefined.
std::string KeyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// Null means the button has no game key; test for it before building a std::string from the
// result.
const char* DpadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "gamepad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "gamepad right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "gamepad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "gamepad down";
        case SDL_CONTROLLER_BUTTON_A:
            return "gamepad a";
        case SDL_CONTROLLER_BUTTON_B:
            return "gamepad b";
        case SDL_CONTROLLER_BUTTON_START:
            return "gamepad start";
        default:
            return nullptr;
    }
}

// SDL_FingerID is 64-bit; our touches carry small ids, stable while the finger is down.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

SdlInput::~SdlInput() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::Handle(const SDL_Event& e, Vector2 windowSize) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // The extra 1 keeps the result on pixel rows: in a window 600 high, SDL's y 0 becomes
            // 599 and y 599 becomes 0.
            Input::Push(
                {K::PointerMove, 0, {float(e.motion.x), windowSize.y - 1 - float(e.motion.y)}});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            Input::Push({e.type == SDL_MOUSEBUTTONDOWN ? K::ButtonDown : K::ButtonUp,
                         Button(e.button.button),
                         {float(e.button.x), windowSize.y - 1 - float(e.button.y)}});
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            InputEvent w{K::Wheel};
            float y = e.wheel.preciseY;
            w.value = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
            Input::Push(w);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key queues a single press.
            if (e.key.repeat) return;
            InputEvent k{K::Key};
            k.key = KeyName(e.key.keysym.sym);
            k.down = e.type == SDL_KEYDOWN;
            if (!k.key.empty()) Input::Push(k);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fractions of the window become pixels: y 0.25 in a window 600 high gives 0.75 * 600
            // = 450.
            Vector2 p{e.tfinger.x * windowSize.x, (1 - e.tfinger.y) * windowSize.y};
            K kind = e.type == SDL_FINGERDOWN ? K::FingerDown
                     : e.type == SDL_FINGERUP ? K::FingerUp
                                              : K::FingerMove;
            Input::Push({kind, FingerId(e.tfinger.fingerId), p});
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here but an instance id in the removal event, so the two
            // can't be compared.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_.push_back(c);
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
            if (!c) return;
            // Leaves the list before it is closed, so the destructor can't close the same handle
            // again.
            std::erase(controllers_, c);
            SDL_GameControllerClose(c);
            // A pulled stick sends no more motion, so both axes are queued with the default value
            // 0 in place of the last tilt.
            for (int axis = 0; axis < 2; ++axis) {
                InputEvent a{K::ControllerAxis, axis};
                Input::Push(a);
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int axis = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? 0
                       : e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1
                                                                   : -1;
            if (axis < 0) return;
            InputEvent a{K::ControllerAxis, axis};
            // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
            a.value = std::clamp(e.caxis.value / 32767.f, -1.f, 1.f);
            if (axis == 1) a.value = -a.value;  // SDL's stick y grows downwards
            Input::Push(a);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = DpadKey(e.cbutton.button);
            if (!name) return;
            InputEvent k{K::Key};
            k.key = name;
            k.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            Input::Push(k);
            return;
        }
        default:
            return;
    }
}

}  // namespace bw
