/*
 * Registers the settings common to the ring pickers in one function template, which a picker's
 * Reflect calls with its own builder.
 */
#pragma once
// Reflection of the ring pickers' shared settings, for their Reflect functions.
#include "engine/audio/audio_fields.h"
#include "engine/core/reflect.h"
#include "engine/gui/gui_fields.h"
#include "game_base/window_opener.h"
#include "gui/radial_picker.h"

namespace radial {

// T must have a member of each name with the type spelled out here, declared in T or inherited.
// The word `template` before Field is required because the type of `t` depends on T.
template <class T>
void ReflectPicker(eng::TypeBuilder<T>& t) {
  t.template Field<eng::Ref<WindowOpener>>("script_windows", &T::script_windows);
  t.template Field<int>("index", &T::index);
  t.template Field<eng::Vector2>("text_pos", &T::text_pos);
  t.template Field<float>("slot_size", &T::slot_size);
  t.template Field<float>("slot_step", &T::slot_step);
  t.template Field<float>("font_size", &T::font_size);
  t.template Field<float>("shadow_size", &T::shadow_size);
  t.template Field<bool>("shadow", &T::shadow);
  t.template Field<bool>("select", &T::select);
  t.template Field<std::string>("texture", &T::texture);
  t.template Field<std::string>("texture_select", &T::texture_select);
  t.template Field<eng::AudioClip*>("sound", &T::sound);
  t.template Field<std::optional<eng::GUIStyle>>("gui_style_text", &T::gui_style_text);
  t.template Field<int>("select_num", &T::select_num);
}

}  // namespace radial
