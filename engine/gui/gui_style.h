#pragma once
// Styles and skins of the immediate-mode GUI. A style is plain data: widgets may change the
// shared styles of a skin every pass at no cost (text layouts are cached by their parameters).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/gui/font_library.h"
#include "engine/gui/text_layout.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace eng {

class GuiTexture;
class Resources;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextClipping { Overflow, Clip };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class ImagePosition { ImageLeft, ImageAbove, ImageOnly, TextOnly };

// A text font of the GUI: the shared fallback chain, with the CJK face its Han characters take.
struct GuiFont {
  std::string name;
  CjkLanguage cjk = CjkLanguage::Japanese;
  int size = 14;  // used by styles whose font size is 0

  static GuiFont& Default();  // follows the game language's CJK choice
  static GuiFont& Japanese();
  static GuiFont& TraditionalChinese();
  // "Default", "Japanese", "TraditionalChinese"; null for another name.
  static GuiFont* Find(std::string_view name);
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  Rect Add(const Rect& r) const {
    return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()};
  }
  Rect Remove(const Rect& r) const {
    return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
  }
};

struct GUIStyleState {
  const GuiTexture* background = nullptr;
  Color text_color = Color::Black();
};

struct GUIContent {
  std::string text;
  const GuiTexture* image = nullptr;
  std::string tooltip;

  GUIContent() = default;
  GUIContent(std::string_view t) : text(t) {}      // NOLINT: text converts to content
  GUIContent(const char* t) : text(t ? t : "") {}  // NOLINT
  GUIContent(const std::string& t) : text(t) {}    // NOLINT
  GUIContent(const GuiTexture* i) : image(i) {}    // NOLINT
  GUIContent(std::string_view t, const GuiTexture* i) : text(t), image(i) {}
};

class GUIStyle {
 public:
  GUIStyle() = default;
  explicit GUIStyle(std::string style_name) : name(std::move(style_name)) {}

  std::string name;
  GUIStyleState normal, hover, active, focused;
  GUIStyleState on_normal, on_hover, on_active, on_focused;
  RectOffset border, padding, margin, overflow;
  const GuiFont* font = nullptr;  // null: the skin's font
  int font_size = 0;              // 0: the font's size
  FontStyle font_style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  ImagePosition image_position = ImagePosition::ImageLeft;
  bool word_wrap = false;
  bool rich_text = true;
  TextClipping clipping = TextClipping::Clip;
  Vector2 content_offset;
  float fixed_width = 0;  // 0: from the content
  float fixed_height = 0;
  bool stretch_width = true;
  bool stretch_height = false;

  // The unwrapped size of the content with padding; fixed sizes win.
  Vector2 CalcSize(const GUIContent& content) const;
  // The height of the content wrapped (when word_wrap) to `width`, with padding.
  float CalcHeight(const GUIContent& content, float width) const;
  // Line height of the style's font.
  float line_height() const;

  // Text parameters for laying out the content in a box `text_width` wide (0: no wrap).
  TextParams TextParamsFor(float text_width) const;
  static GUIStyle& none();
};

class GUISkin {
 public:
  GUISkin();
  GUISkin(const GUISkin&) = default;
  GUISkin& operator=(const GUISkin&) = default;
  // A skin that goes while it is the current one leaves the built-in skin current, so that no
  // control of a later pass or runtime draws with it.
  ~GUISkin();
  std::string name;
  const GuiFont* font = nullptr;  // null: GuiFont::Default()

  GUIStyle box{"box"}, button{"button"}, toggle{"toggle"}, label{"label"};
  GUIStyle text_field{"textfield"}, text_area{"textarea"}, window{"window"};
  GUIStyle horizontal_slider{"horizontalslider"}, horizontal_slider_thumb{"horizontalsliderthumb"};
  GUIStyle vertical_slider{"verticalslider"}, vertical_slider_thumb{"verticalsliderthumb"};
  GUIStyle horizontal_scrollbar{"horizontalscrollbar"};
  GUIStyle horizontal_scrollbar_thumb{"horizontalscrollbarthumb"};
  GUIStyle vertical_scrollbar{"verticalscrollbar"};
  GUIStyle vertical_scrollbar_thumb{"verticalscrollbarthumb"};
  GUIStyle scroll_view{"scrollview"};
  std::vector<GUIStyle> custom_styles;

  // Case-insensitive ("Box", "label", "TextField", "ScrollView", custom names); null if none.
  GUIStyle* FindStyle(std::string_view style_name);
  const GUIStyle* FindStyle(std::string_view style_name) const;
  // Like FindStyle, but logs and gives GUIStyle::none() for an unknown name.
  GUIStyle& GetStyle(std::string_view style_name);

  const GuiFont& text_font() const { return font ? *font : GuiFont::Default(); }

  // The built-in skin: dark boxes with light text.
  static GUISkin& Default();
  // Reads a skin file (JSON). Bad values are logged and skipped; null only when the text is not
  // a JSON object. Textures name a built-in ("builtin:box") or a picture under the data folder.
  static std::unique_ptr<GUISkin> Parse(std::string_view json, Resources* resources,
                                        std::string* error);

 private:
  std::vector<GUIStyle*> Builtin();
};

// The pictures of the built-in skin.
const GuiTexture* BuiltinGuiTexture(std::string_view name);

// A style of scene data: a style name of the default skin, or an object whose "base" names the
// default-skin style it starts from ("label" when absent) and whose other keys are those of a
// skin file's style. Bad values are logged and skipped.
GUIStyle ReadStyleValue(const nlohmann::json& value, Resources* resources);

}  // namespace eng
