/*
 * Turns SDL events into the engine's input events. Translate takes one event at a time, converts
 * its position, key or stick value, and pushes the result to the caller's queue; its return value
 * says whether anything was reported. Between calls the object remembers the mouse position and
 * button, which finger holds which slot, and the open game controllers. Those records let it drop
 * repeated presses and unmatched releases, and keep a pointer's id steady for the length of a
 * gesture. Controllers come in through OpenPads or a device-added event, and both paths end in
 * OpenPad.
 */
#include "platform/sdl/Input.h"

#include <algorithm>
#include <optional>

namespace platform::sdl {

using engine::input::Key;
using engine::input::PointerPhase;

namespace {

// Sets character for letters and digits only and zeroes it otherwise, so a caller never sees a
// stale one. SDL keycodes for these keys are consecutive ASCII values, so SDLK_c gives 'a' + 2 =
// 'c'. Letters come out in lower case even with Shift held, as the keycode ignores modifiers.
Key MapKey(SDL_Keycode k, char& character) {
    character = 0;
    if (k >= SDLK_a && k <= SDLK_z) {
        character = static_cast<char>('a' + (k - SDLK_a));
        return Key::Letter;
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        character = static_cast<char>('0' + (k - SDLK_0));
        return Key::Digit;
    }
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return Key::Unknown;
    }
}

// Empty for a button the engine has no counterpart for; Translate then drops the event.
std::optional<engine::input::PadButton> MapPadButton(uint8_t b) {
    using engine::input::PadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

Input::~Input() {
    ClosePads();
}

// Clearing the list after closing makes a second call harmless, as no handle is closed twice.
void Input::ClosePads() {
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    _pads.clear();
}

void Input::OpenPads() {
    // The subsystem is started only if it isn't running yet, since SDL counts each start. If it
    // can't start, there are simply no pads.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

// Takes a device index, which shifts as devices come and go, so the pad is stored under its
// instance id, which stays the same while it is connected. Joysticks SDL has no controller mapping
// for are skipped.
void Input::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // The same pad can arrive twice, from the scan in OpenPads and from its device-added event.
    for (const auto& [known, open] : _pads)
        if (known == id) {
            SDL_GameControllerClose(pad);  // already open: SDL counts opens
            return;
        }
    _pads.emplace_back(id, pad);
}

// Forgets held pointers without queuing an Up or Cancel. Later moves and releases of those fingers
// find no slot and are dropped, as is the mouse release. Pads stay open.
void Input::Reset() {
    _mouseDown = false;
    _fingers.clear();
}

// A slot holds the finger's id plus one, so that 0 can mark a free slot and a finger with id 0
// still counts as taken. Returns -1 for an unknown finger unless create is set.
int Input::FingerSlot(SDL_FingerID id, bool create) {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == id + 1) return static_cast<int>(i);
    if (!create) return -1;
    // Freed slots are reused before the list grows. With fingers in slots 0 and 1, lifting the
    // first and touching again gives the new one slot 0, while the other keeps slot 1.
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == 0) {
            _fingers[i] = id + 1;
            return static_cast<int>(i);
        }
    }
    _fingers.push_back(id + 1);
    return static_cast<int>(_fingers.size()) - 1;
}

// True when something was queued or quit was requested. False can still follow a change of state,
// such as a new mouse position or a newly opened pad.
bool Input::Translate(const SDL_Event& e, const ViewMapping& view, engine::input::InputQueue& q) {
    switch (e.type) {
        case SDL_QUIT:
            q.quitRequested = true;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; taking them would report each touch
            // twice, as a finger and as pointer 0.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            _mouse = view.ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == _mouseDown) return false;  // a lost release or a repeated press
            _mouseDown = down;
            q.Push(engine::input::PointerEvent{0, down ? PointerPhase::Down : PointerPhase::Up, _mouse});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            _mouse = view.ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // The position is kept even with no button held, because wheel events and the
            // focus-loss Cancel use it.
            if (!_mouseDown) return false;
            q.Push(engine::input::PointerEvent{0, PointerPhase::Move, _mouse});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float dy = e.wheel.preciseY;
            // A flipped wheel reports its values with the opposite sign, so this restores one
            // common direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            // Purely horizontal scrolling ends here.
            if (dy == 0) return false;
            q.Push(engine::input::WheelEvent{_mouse, dy});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch-down may claim a slot; a move or release of an unknown finger is
            // ignored.
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return false;
            // SDL gives finger positions as fractions of the window, so 0.5 on a view 800 pixels
            // wide becomes 400.
            engine::Vec2 p{e.tfinger.x * static_cast<float>(view.pixelW),
                           e.tfinger.y * static_cast<float>(view.pixelH)};
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            // Pointer 0 is the mouse, so fingers start at 1.
            q.Push(engine::input::PointerEvent{slot + 1, phase, p});
            // Freed only after the event is queued, as the Up must carry the same id as its Down.
            if (e.type == SDL_FINGERUP) _fingers[static_cast<size_t>(slot)] = 0;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            engine::input::KeyEvent k;
            k.key = MapKey(e.key.keysym.sym, k.character);
            if (k.key == Key::Unknown) return false;
            k.down = e.type == SDL_KEYDOWN;
            k.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // Auto-repeat passes only for the keys used in editing text; for the others, holding
            // the key counts as one press.
            if (e.key.repeat && k.down && k.key != Key::Backspace && k.key != Key::Left &&
                k.key != Key::Right)
                return false;
            q.Push(k);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event, which is a device index; for the removal below it is an instance id,
            // matching the key in _pads.
            OpenPad(e.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = std::find_if(_pads.begin(), _pads.end(),
                                   [&](const auto& p) { return p.first == e.cdevice.which; });
            if (it == _pads.end()) return false;
            SDL_GameControllerClose(it->second);
            _pads.erase(it);
            // A pad pulled out with the stick held must not leave an arrow held.
            q.Push(engine::input::PadAxisEvent{engine::input::PadAxis::LeftX, 0});
            q.Push(engine::input::PadAxisEvent{engine::input::PadAxis::LeftY, 0});
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto button = MapPadButton(e.cbutton.button);
            if (!button) return false;
            q.Push(engine::input::PadButtonEvent{*button, e.type == SDL_CONTROLLERBUTTONDOWN});
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return false;
            // The range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            q.Push(engine::input::PadAxisEvent{e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX
                                                   ? engine::input::PadAxis::LeftX
                                                   : engine::input::PadAxis::LeftY,
                                               v});
            return true;
        }
        case SDL_TEXTINPUT:
            q.Push(engine::input::TextEvent{e.text.text});
            return true;
        case SDL_WINDOWEVENT:
            // Focus lost mid-drag: end the gesture instead of leaving a finger down forever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseDown) {
                // The real release, if it still comes, then matches the stored state and is
                // dropped, so no Up follows the Cancel.
                _mouseDown = false;
                q.Push(engine::input::PointerEvent{0, PointerPhase::Cancel, _mouse});
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform::sdl
