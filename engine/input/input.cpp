/*
 * Forwards static calls to whichever InputSystem is active, looking it up again on every call and
 * falling back to false, zero or an empty value when there is none. Key names are first turned
 * into key codes by NamedKey, and the KeyCode overloads do the rest. Key, button and touch answers
 * come from the state the service last built, so they change when its BeginFrame runs.
 */
#include "engine/input/input.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace eng {
namespace {

// Returns None for an unknown name, which then reads as not pressed because InputSystem::PushKey
// never queues None.
KeyCode NamedKey(std::string_view name) {
  const KeyCode key = KeyFromName(name);
  if (key == KeyCode::None) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> logged;
    const std::lock_guard lock(mutex);
    // The size is tested first, so the set stops growing at 64 names and further unknown ones go
    // unlogged; a game polling a misspelt name each frame logs it once.
    if (logged.size() < 64 && logged.emplace(name).second) {
      Log::Warn("input: unknown key name \"", name, "\"");
    }
  }
  return key;
}

}  // namespace

int Input::touch_count() {
  const InputSystem* in = InputSystem::Active();
  return in ? static_cast<int>(in->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* in = InputSystem::Active();
  // The index is a place in this frame's touch list, not a finger id, and it can shift as other
  // touches end.
  if (!in || index < 0 || index >= static_cast<int>(in->touches().size())) return {};
  return in->touches()[index];
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* in = InputSystem::Active();
  return in && in->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* in = InputSystem::Active();
  return in && in->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* in = InputSystem::Active();
  return in && in->GetKeyUp(key);
}
bool Input::GetKey(std::string_view name) {
  return GetKey(NamedKey(name));
}
bool Input::GetKeyDown(std::string_view name) {
  return GetKeyDown(NamedKey(name));
}
bool Input::GetKeyUp(std::string_view name) {
  return GetKeyUp(NamedKey(name));
}

bool Input::any_key() {
  const InputSystem* in = InputSystem::Active();
  return in && in->any_key();
}
bool Input::any_key_down() {
  const InputSystem* in = InputSystem::Active();
  return in && in->any_key_down();
}

bool Input::GetMouseButton(int button) {
  const InputSystem* in = InputSystem::Active();
  return in && in->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputSystem* in = InputSystem::Active();
  return in && in->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* in = InputSystem::Active();
  return in && in->GetMouseButtonUp(button);
}

Vector3 Input::mouse_position() {
  const InputSystem* in = InputSystem::Active();
  if (!in) return {};
  const Vector2 p = in->mouse_position();
  return {p.x, p.y, 0};
}

Vector2 Input::mouse_scroll_delta() {
  const InputSystem* in = InputSystem::Active();
  return in ? in->mouse_scroll_delta() : Vector2();
}

float Input::GetAxis(std::string_view name) {
  const InputSystem* in = InputSystem::Active();
  return in ? in->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
  const InputSystem* in = InputSystem::Active();
  return in ? in->GetAxisRaw(name) : 0.0f;
}

// Besides typed text this holds '\b' for Backspace and '\n' for Return.
std::string Input::input_string() {
  const InputSystem* in = InputSystem::Active();
  return in ? in->input_string() : std::string();
}

}  // namespace eng
