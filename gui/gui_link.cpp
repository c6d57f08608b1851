/*
 * Turns a touch into an opened link: the late update works out the rectangle, runs the press step
 * on it and acts on `down_pressed`, while the GUI pass only draws from the state left behind.
 */
#include "gui/gui_link.h"

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/input/application.h"
#include "gui/widget_fields.h"

void gui_link::LateUpdate() {
  if (widget::Silenced()) return;
  widget::LayoutInput in = widget::FromTransform(transform(), widget::LayoutScale());
  Configure(in);
  widget::Place(in, this);
  // Comes after Place, so that the touch is tested against this frame's layout.
  widget::PressStep(rect, this);
  if (!down_pressed) return;
  eng::Application::OpenURL(link);
  PlayPressSound();
}

void gui_link::PlayPressSound() {
  // An attached source wins over the clip; with neither, the press is silent.
  if (auto* source = GetComponent<eng::AudioSource>()) return source->Play();
  if (sound) eng::AudioSource::PlayClipAtPoint(sound, transform().position());
}

void gui_link::OnGUI() {
  if (widget::Silenced()) return;
  Drawing d;
  d.pressed = pressed;
  d.skin_and_depth = false;
  d.box = false;
  d.face_offset = shadow_size;
  d.caption_offset = shadow_size * scale / 1000;
  DrawButton(*this, d);
}

void gui_link::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  set_enabled(false);
}

void gui_link::Reflect(eng::TypeBuilder<gui_link>& t) {
  widget::ReflectButtonLook(t);
  t.Field("link", &gui_link::link);
  t.Field("sound", &gui_link::sound);
}
