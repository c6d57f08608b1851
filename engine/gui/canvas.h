#pragma once
// The canvas UI of a few panels: a screen-space canvas of rect transforms with images, texts,
// buttons and input fields, drawn under the immediate-mode GUI. Anchors and positions follow
// the mainstream convention: canvas units, y up from the bottom-left corner.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace eng {

class GuiTexture;
class GuiSystem;
template <class T>
class TypeBuilder;

class Canvas : public Behaviour {
  ENG_TYPE(Canvas, Behaviour)
 public:
  ~Canvas() override;
  static void Reflect(TypeBuilder<Canvas>& t);
  int sorting_order = 0;
  // (0, 0): one canvas unit per pixel. Otherwise the canvas scales with the screen, matching
  // the width (0) or the height (1) or between.
  Vector2 reference_resolution;
  float match_width_or_height = 0;
  // Above 0 (and before the reference resolution): the canvas scales with the sum of the
  // screen's width and height, one canvas unit being (width + height) / sum_reference pixels.
  float sum_reference = 0;
  float ScaleFactor() const;

 protected:
  // Every canvas is on a live list from attach to destruction, so the GUI pass need not walk
  // the scene to find them.
  void OnAttach() override;
};

class RectTransform : public Component {
  ENG_TYPE(RectTransform, Component)
 public:
  static void Reflect(TypeBuilder<RectTransform>& t);
  Vector2 anchor_min{0.5f, 0.5f};
  Vector2 anchor_max{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size_delta{100, 100};
  Vector2 anchored_position;
  // The rect in its parent's canvas units (y up), before rotation and scale.
  Rect LocalRect(const Rect& parent) const;
  // The rect on the screen (pixels, y down), as laid out in the last GUI pass.
  const Rect& screen_rect() const { return screen_rect_; }
  void set_screen_rect(const Rect& r) { screen_rect_ = r; }

 private:
  Rect screen_rect_;
};

// Clips what its element and the elements under it draw to its rect on the screen (the
// bounding box, when the element is turned).
class RectMask : public Behaviour {
  ENG_TYPE(RectMask, Behaviour)
 public:
  static void Reflect(TypeBuilder<RectMask>& t);
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class UiImage : public Behaviour {
  ENG_TYPE(UiImage, Behaviour)
 public:
  static void Reflect(TypeBuilder<UiImage>& t);
  void Awake() override;
  const GuiTexture* sprite() const { return sprite_; }
  void set_sprite(const GuiTexture* sprite) { sprite_ = sprite; }
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Horizontal;
  float fill_amount = 1;
  int fill_origin = 0;  // 0 left/bottom, 1 right/top
  bool preserve_aspect = false;
  bool raycast_target = true;
  std::string sprite_path;  // resource path, loaded on Awake

 private:
  const GuiTexture* sprite_ = nullptr;
};

class UiText : public Behaviour {
  ENG_TYPE(UiText, Behaviour)
 public:
  static void Reflect(TypeBuilder<UiText>& t);
  std::string text;
  int font_size = 14;
  Color color = Color::Black();
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle font_style = FontStyle::Normal;
  bool rich_text = true;
  bool word_wrap = true;
  std::string font;  // "Japanese", "TraditionalChinese"; empty: the default
};

enum class ButtonArgument { None = 0, Int = 1, Bool = 2 };

class UiButton : public Behaviour {
  ENG_TYPE(UiButton, Behaviour)
 public:
  static void Reflect(TypeBuilder<UiButton>& t);
  bool interactable = true;
  Ref<Object> target;
  std::string component;  // type name of the component on `target`
  std::string method;
  ButtonArgument argument = ButtonArgument::None;
  int int_argument = 0;
  bool bool_argument = false;
  // Calls the bound method; false (logged) when it cannot.
  bool Click();
  bool pressed() const { return pressed_; }
  int finger() const { return finger_; }
  void SetPressed(bool pressed, int finger) {
    pressed_ = pressed;
    finger_ = finger;
  }

 private:
  bool pressed_ = false;
  int finger_ = -1;
};

class UiInputField : public Behaviour {
  ENG_TYPE(UiInputField, Behaviour)
 public:
  static void Reflect(TypeBuilder<UiInputField>& t);
  Ref<UiText> text_component;
  std::string text;
  int character_limit = 0;  // 0: none
  bool interactable = true;
  bool focused() const { return focused_; }
  void set_focused(bool f) { focused_ = f; }

 private:
  bool focused_ = false;
};

// Lays out, draws and runs the input of every active canvas at the start of each GUI pass.
class CanvasSystem {
 public:
  static void Install(GuiSystem& gui);
  static void Pass(GuiSystem& gui);
};

}  // namespace eng
