/*
 * Moves a list of button objects between their recorded places and spots further out. Start
 * records both sets of positions and begins the way in; Update then covers part of the remaining
 * distance each frame. Animate copies one of the recorded sets as the target, so before Record has
 * run there is nothing to head for.
 */
#include "gui/gui_button_animation.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

template <>
struct eng::EnumNames<gui_button_animation::EnumBA> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"up", 0}, {"down", 1}, {"left", 2}, {"right", 3}}};
};

void gui_button_animation::Start() {
  Record();
  Animate(true);
}

eng::Vector3 gui_button_animation::Direction() const {
  switch (type) {
    // Up is negative y because positions grow downwards.
    case EnumBA::up: return {0, -1, 0};
    case EnumBA::down: return {0, 1, 0};
    case EnumBA::left: return {-1, 0, 0};
    case EnumBA::right: return {1, 0, 0};
  }
  return {};
}

// Each button's place is its start; it then waits out of sight, button k at
// start_position × step × (k + 1) along the way out.
void gui_button_animation::Record() {
  // Both lists share the indexes of `button`; an empty reference keeps a zero entry, which Update
  // skips as well.
  button_start_position.assign(button.size(), {});
  button_end_position.assign(button.size(), {});
  for (size_t k = 0; k < button.size(); ++k) {
    eng::Object* b = button[k].Get();
    if (!b) continue;
    const eng::Vector3 place = b->transform().local_position();
    // With the defaults 1 and 0.5 the first button waits 0.5 away, the second 1 and the third 1.5.
    const eng::Vector3 out =
        place + Direction() * (start_position * step * static_cast<float>(k + 1));
    b->transform().set_local_position(out);
    button_start_position[k] = place;
    button_end_position[k] = out;
  }
}

void gui_button_animation::Animate(bool _start) {
  button_position = _start ? button_start_position : button_end_position;
  temp_speed = _start ? speed : speed / 3;
  eng::AudioSource* sound = audio_source.Get();
  if (sound && sound->is_active_and_enabled()) sound->Play();
}

void gui_button_animation::Update() {
  const std::vector<eng::Vector3>& target = button_position;
  // At speed 10 a frame of 0.02 s gives t = 0.2, a fifth of the remaining way; the clamp keeps a
  // long frame from overshooting.
  const float t = std::clamp(temp_speed * runtime().time().delta_time(), 0.0f, 1.0f);
  for (size_t k = 0; k < button.size() && k < target.size(); ++k) {
    eng::Object* b = button[k].Get();
    if (!b) continue;
    const eng::Vector3 p = b->transform().local_position();
    b->transform().set_local_position(p + (target[k] - p) * t);
  }
}

void gui_button_animation::Reflect(eng::TypeBuilder<gui_button_animation>& t) {
  t.Field("type", &gui_button_animation::type);
  t.Field("start_position", &gui_button_animation::start_position);
  t.Field("speed", &gui_button_animation::speed);
  t.Field("step", &gui_button_animation::step);
  t.Field("audio_source", &gui_button_animation::audio_source);
  t.Field("button", &gui_button_animation::button);
}
