#pragma once
// The immediate-mode GUI of the OnGUI pass.
//
// Input scheme (one OnGUI call per frame): a control answers from this frame's input at the
// moment it is called. A press is not given to a control at once: every enabled control under
// a touch that began this frame is noted, and at EndGUI the top one (lowest depth, then the
// one drawn last) becomes the hot control. Release, drag and repeat are then answered by the
// hot control in later frames, so a button pressed and released inside fires once, on release,
// and depth order decides which control gets the press, whatever order they are called in.
// Hover uses the same resolution (the top control under the pointer, one frame behind).
//
// Control identity: the press is kept by id from frame to frame, so a control's id must not
// depend on what else is drawn. A control's id is its kind and its label (the text, else the
// tooltip, else the image) hashed under the open id scopes (PushID / PopID), so a control that
// appears or disappears leaves the others' ids alone. Controls of one kind and label in one
// scope are told apart by their order among themselves. Controls without a label (sliders,
// text fields, scroll bars), a list drawn from data and a label that changes while it is held
// need a scope of their own (PushID with the row's key) or an explicit id (SetNextControlID).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/gui/gui_style.h"
#include "engine/math/matrix4.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace eng {

class GuiTexture;
class GuiSystem;

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class GUI {
 public:
  // Pass state; reset at the start of every GUI pass.
  static inline Color color = Color::White();  // alpha may exceed 1; clamped when drawn
  static inline Color background_color = Color::White();
  static inline Color content_color = Color::White();
  static inline bool enabled = true;
  static inline bool changed = false;
  static inline int depth = 0;
  static inline GUISkin* skin = nullptr;  // null: the default skin
  static inline Matrix4 matrix = Matrix4::Identity();

  static GUISkin& CurrentSkin() { return skin ? *skin : GUISkin::Default(); }

  static void DrawTexture(const Rect& rect, const GuiTexture* texture,
                          ScaleMode mode = ScaleMode::StretchToFill, bool alpha_blend = true,
                          float image_aspect = 0);
  static void DrawTextureWithTexCoords(const Rect& rect, const GuiTexture* texture,
                                       const Rect& tex_coords);
  static void Box(const Rect& rect, const GUIContent& content);
  static void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  static void Label(const Rect& rect, const GUIContent& content);
  static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  // True once, on the release of a press that began on the button, inside it.
  static bool Button(const Rect& rect, const GUIContent& content);
  static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  // True every frame while held inside.
  static bool RepeatButton(const Rect& rect, const GUIContent& content);
  static bool RepeatButton(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  static bool Toggle(const Rect& rect, bool value, const GUIContent& content);
  static bool Toggle(const Rect& rect, bool value, const GUIContent& content,
                     const GUIStyle& style);
  static float HorizontalSlider(const Rect& rect, float value, float left, float right);
  static float HorizontalSlider(const Rect& rect, float value, float left, float right,
                                const GUIStyle& slider, const GUIStyle& thumb);
  static float VerticalSlider(const Rect& rect, float value, float top, float bottom);
  static float VerticalSlider(const Rect& rect, float value, float top, float bottom,
                              const GUIStyle& slider, const GUIStyle& thumb);
  // max_length <= 0: no limit (counted in characters).
  static std::string TextField(const Rect& rect, std::string_view text, int max_length = -1);
  static std::string TextField(const Rect& rect, std::string_view text, int max_length,
                               const GUIStyle& style);
  static Vector2 BeginScrollView(const Rect& position, const Vector2& scroll_position,
                                 const Rect& view_rect, bool always_horizontal = false,
                                 bool always_vertical = false);
  static Vector2 BeginScrollView(const Rect& position, const Vector2& scroll_position,
                                 const Rect& view_rect, bool always_horizontal,
                                 bool always_vertical, const GUIStyle& horizontal_bar,
                                 const GUIStyle& vertical_bar);
  static void EndScrollView();
  // Id scopes for the controls drawn between them (see the top of this file).
  static void PushID(std::string_view scope);
  static void PushID(int scope);
  static void PopID();
  // The next control is known by this id instead of its label (still under the open scopes).
  static void SetNextControlID(std::string_view id);
  static void SetNextControlID(int id);
  // Later drawing is placed relative to `position` and clipped to it.
  static void BeginGroup(const Rect& position);
  static void EndGroup();
};

class GUIUtility {
 public:
  // Rotates later drawing (and hit tests) by `angle` degrees, clockwise on screen.
  static void RotateAroundPivot(float angle, const Vector2& pivot);
  static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivot);
  static int hot_control();
  static int keyboard_control();
  // A point of the current GUI space in screen pixels, and back.
  static Vector2 GUIToScreenPoint(const Vector2& p);
  static Vector2 ScreenToGUIPoint(const Vector2& p);
};

}  // namespace eng
