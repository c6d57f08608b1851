/*
 * Lists the fields that widgets of one look have in common, so that a widget's Reflect function
 * adds them with a single call. Each helper is a template that asks only that T have members of
 * these names, its own or inherited. The first argument of each line is the name the field is
 * reflected under, kept apart from the member's C++ name.
 */
#pragma once
// Reflection of the shared widget looks, for the Reflect functions of the widgets.
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui_fields.h"
#include "gui/circle_control.h"
#include "gui/gui_label.h"
#include "gui/widget_looks.h"

template <>
struct eng::EnumNames<gui_label::EnumGuiAxis> {
  // This specialisation must be visible before anything uses the names of this enum, so code that
  // reflects such a field includes this header.
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"none", 0}, {"x", 1}, {"y", 2}}};
};

namespace widget {

template <class T>
void ReflectLabelLook(eng::TypeBuilder<T>& t) {
  // The field type is spelled out because a pointer to an inherited member carries the base class
  // in its type, not T. The `template` keyword is needed because the type of `t` depends on T.
  t.template Field<bool>("proporce", &T::proporce);
  t.template Field<bool>("center", &T::center);
  t.template Field<bool>("Shadow", &T::Shadow);
  t.template Field<bool>("shadow_label", &T::shadow_label);
  t.template Field<float>("shadow_size", &T::shadow_size);
  t.template Field<float>("font_size", &T::font_size);
  t.template Field<float>("alpha", &T::alpha);
  t.template Field<int>("depth", &T::depth);
  t.template Field<std::string>("text", &T::text);
  t.template Field<eng::Vector2>("font_position", &T::font_position);
  t.template Field<eng::Vector2>("text_max_size", &T::text_max_size);
  t.template Field<eng::Color>("color", &T::color);
  t.template Field<eng::Color>("color_shadow", &T::color_shadow);
  // Optional: a label without a style draws no caption.
  t.template Field<std::optional<eng::GUIStyle>>("gui_style", &T::gui_style);
}

template <class T>
void ReflectButtonLook(eng::TypeBuilder<T>& t) {
  t.template Field<bool>("proporce", &T::proporce);
  t.template Field<bool>("center", &T::center);
  t.template Field<bool>("Shadow", &T::Shadow);
  // Governs the shadow of the face, while `Shadow` above governs that of the caption.
  t.template Field<bool>("shadow_button", &T::shadow_button);
  t.template Field<float>("shadow_size", &T::shadow_size);
  t.template Field<float>("font_size", &T::font_size);
  t.template Field<float>("alpha", &T::alpha);
  t.template Field<int>("depth", &T::depth);
  t.template Field<eng::Vector2>("font_position", &T::font_position);
  t.template Field<std::string>("texture", &T::texture);
  t.template Field<std::optional<eng::GUIStyle>>("gui_style_text", &T::gui_style_text);
  t.template Field<eng::GUISkin*>("skin_0", &T::skin_0);
  t.template Field<eng::Color>("normalColor", &T::normalColor);
  t.template Field<eng::Color>("pressedColor", &T::pressedColor);
  t.template Field<std::string>("text", &T::text);
}

// Has no caption fields, unlike the two looks above.
template <class T>
void ReflectCircleControl(eng::TypeBuilder<T>& t) {
  t.template Field<float>("radius_min", &T::radius_min);
  t.template Field<float>("radius_max", &T::radius_max);
  t.template Field<float>("alpha", &T::alpha);
  t.template Field<int>("depth", &T::depth);
  t.template Field<std::string>("tex_joystick", &T::tex_joystick);
  t.template Field<eng::Color>("normalColor", &T::normalColor);
  t.template Field<eng::Color>("pressedColor", &T::pressedColor);
  t.template Field<eng::Ref<eng::RectTransform>>("image", &T::image);
}

}  // namespace widget
