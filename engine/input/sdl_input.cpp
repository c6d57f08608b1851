// SDL events into the input service.
#include <SDL.h>

#include "engine/input/input_system.h"
#include "engine/input/screen.h"

namespace eng {
namespace {

// Maps by offset, so both sides must run consecutively in the same order: SDLK_c is 2 past SDLK_a
// and becomes the code 2 past KeyCode::A.
KeyCode FromRange(SDL_Keycode sym, SDL_Keycode first, KeyCode first_key) {
  return static_cast<KeyCode>(static_cast<int>(first_key) + (sym - first));
}

KeyCode FromSdlKey(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return FromRange(sym, SDLK_a, KeyCode::A);
  if (sym >= SDLK_0 && sym <= SDLK_9) return FromRange(sym, SDLK_0, KeyCode::Alpha0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return FromRange(sym, SDLK_F1, KeyCode::F1);
  // SDL places keypad 0 after keypad 9, so this range starts at 1 and the switch handles 0.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return FromRange(sym, SDLK_KP_1, KeyCode::Keypad1);
  switch (sym) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_BACKSLASH:
      return KeyCode::Backslash;
    case SDLK_SEMICOLON:
      return KeyCode::Semicolon;
    case SDLK_QUOTE:
      return KeyCode::Quote;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    case SDLK_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
      return KeyCode::KeypadMinus;
    // Keys without a code of their own all become None, and Feed still pushes them.
    default:
      return KeyCode::None;
  }
}

// SDL numbers the buttons left, middle, right from 1; here right is 1 and middle is 2, so the
// values can't simply be shifted. Any further button gives -1.
int FromSdlButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// SDL finger ids are per touch device; fold the device in.
int64_t FingerKey(const SDL_TouchFingerEvent& f) {
  // Down, motion and up events of one finger give the same key, which ties them together. Device 2
  // with finger 5 gives 2 * 2^32 + 5. The shift is done unsigned so that high bits of the device
  // id drop off without signed overflow.
  return static_cast<int64_t>((static_cast<uint64_t>(f.touchId) << 32) ^
                              static_cast<uint64_t>(f.fingerId));
}

// SDL reports finger positions as fractions of the window, so they are scaled to pixels: (0.5,
// 0.25) on a 1280x720 screen is (640, 180). y stays downwards, as the Push calls expect.
Vector2 FingerPosition(const SDL_TouchFingerEvent& f) {
  return {f.x * static_cast<float>(Screen::width()), f.y * static_cast<float>(Screen::height())};
}

}  // namespace

// The event is a union, so its type decides which member may be read. Input goes through the Push
// calls and waits for BeginFrame, while a window size takes effect at once.
void InputSystem::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      PushKey(FromSdlKey(event.key.keysym.sym), event.type == SDL_KEYDOWN, event.key.repeat != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
      // The press carries its own position, pushed ahead of the button so that the button follows
      // it. The zero relative part adds no motion of its own.
      PushMouseMove({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, {});
      PushMouseButton(FromSdlButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL can also report touches as mouse motion; the finger events already cover those.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      PushMouseMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                    {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
      break;
    case SDL_MOUSEWHEEL:
      PushWheel({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
      break;
    case SDL_FINGERDOWN:
      // Skips fingers that SDL makes up from the mouse. The service can turn the left button into
      // a touch itself, so one click would otherwise count as two touches.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      PushFingerDown(FingerKey(event.tfinger), FingerPosition(event.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      PushFingerMove(FingerKey(event.tfinger), FingerPosition(event.tfinger));
      break;
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      PushFingerUp(FingerKey(event.tfinger), FingerPosition(event.tfinger));
      break;
    case SDL_TEXTINPUT:
      PushText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // SDL sends this for size changes made by the program as well as by the user. Finger
      // positions fed afterwards are scaled by the new size.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Screen::SetSize(event.window.data1, event.window.data2);
      }
      break;
    default:
      break;
  }
}

}  // namespace eng
