/*
 * Declares static calls that hold no state themselves and work on the layout stack of the running
 * GUI pass. Begin and End calls must nest, with an area outermost, and must be closed in reverse
 * order. The controls reserve a rectangle through GetRect and then hand it to the GUI call of the
 * same name.
 */
#pragma once
// Automatic layout over the immediate-mode GUI: areas, vertical and horizontal groups, spaces,
// flexible spaces and the usual controls. Elements are placed as they are called; flexible
// space is shared out from the group's sizes of the previous pass (see gui_layout_state.h).
#include <string>
#include <string_view>

#include "engine/gui/gui.h"
#include "engine/gui/gui_layout_state.h"

namespace eng {

// Overloads without a style take the matching one from the current skin at the time of the call.
class GUILayout {
 public:
  // These build entries for GUILayoutOptions, a std::initializer_list that does not own its
  // elements. Write the braced list directly in the call rather than keeping it for later.
  static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::Width, w}; }
  static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::Height, h}; }
  static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Type::MinWidth, w}; }
  static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::Type::MaxWidth, w}; }
  static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Type::MinHeight, h}; }
  static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::Type::MaxHeight, h}; }
  // The flag travels as 1 or 0. Leaving the option out is a third case, in which the style or the
  // kind of group decides.
  static GUILayoutOption ExpandWidth(bool e) {
    return {GUILayoutOption::Type::ExpandWidth, e ? 1.0f : 0.0f};
  }
  static GUILayoutOption ExpandHeight(bool e) {
    return {GUILayoutOption::Type::ExpandHeight, e ? 1.0f : 0.0f};
  }

  static void BeginArea(const Rect& screen_rect);
  static void BeginArea(const Rect& screen_rect, const GUIContent& content, const GUIStyle& style);
  static void EndArea();
  static void BeginVertical(GUILayoutOptions options = {});
  // The group keeps the style's address, so the style must outlive the matching End call; a
  // temporary will not do.
  static void BeginVertical(const GUIStyle& style, GUILayoutOptions options = {});
  static void EndVertical();
  static void BeginHorizontal(GUILayoutOptions options = {});
  static void BeginHorizontal(const GUIStyle& style, GUILayoutOptions options = {});
  static void EndHorizontal();
  // Returns the position to keep and pass in again on the next pass; the layout does not remember
  // it for the caller.
  static Vector2 BeginScrollView(const Vector2& scroll_position, GUILayoutOptions options = {});
  static void EndScrollView();

  static void Label(const GUIContent& content, GUILayoutOptions options = {});
  static void Label(const GUIContent& content, const GUIStyle& style,
                    GUILayoutOptions options = {});
  static void Box(const GUIContent& content, GUILayoutOptions options = {});
  static void Box(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
  static bool Button(const GUIContent& content, GUILayoutOptions options = {});
  static bool Button(const GUIContent& content, const GUIStyle& style,
                     GUILayoutOptions options = {});
  static bool RepeatButton(const GUIContent& content, GUILayoutOptions options = {});
  static bool Toggle(bool value, const GUIContent& content, GUILayoutOptions options = {});
  static std::string TextField(std::string_view text, int max_length = -1,
                               GUILayoutOptions options = {});
  static std::string TextField(std::string_view text, int max_length, const GUIStyle& style,
                               GUILayoutOptions options = {});
  static float HorizontalSlider(float value, float left, float right,
                                GUILayoutOptions options = {});
  static void Space(float pixels);
  static void FlexibleSpace();

  // The rect of the next element of the given size (used by the calls above).
  static Rect GetRect(float width, float height, const GUIStyle& style, GUILayoutOptions options);
  // Measures the content with the style first, and may wrap its text to the width of a vertical
  // group.
  static Rect GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options);
};

}  // namespace eng
