/*
 * Supplies the looks of GUI controls: generated box textures, a few fonts, a default skin and a
 * reader for styles written in JSON. The default skin is built on first use, and parsed skins
 * start as copies of it, so a file states only what differs. SkinReader applies keys to an
 * existing style, logging a bad value and going on with the next. Measuring goes from CalcSize or
 * CalcHeight through TextParamsFor to the shared text cache. Styles hold plain pointers to
 * textures and fonts, which must therefore outlive them.
 */
#include "engine/gui/gui_style.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/json_member.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/rich_text.h"

namespace eng {
namespace {

// Compares names without regard to case, byte by byte. The casts matter because std::tolower is
// undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A rounded box picture: fill, a 1-pixel outline, for nine-slice drawing with border 4.
std::unique_ptr<GuiTexture> MakeBox(Color32 fill, Color32 outline) {
  // With a border of 4 on both sides, 12 pixels leave a middle of 4 to stretch.
  constexpr int kSize = 12;
  auto t = std::make_unique<GuiTexture>(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Distances to the nearest side, so one rule covers all four corners by symmetry.
      const int dx = std::min(x, kSize - 1 - x), dy = std::min(y, kSize - 1 - y);
      // True for three pixels per corner, at distances (0,0), (1,0) and (0,1). They are not
      // written, which gives the box its rounded shape.
      const bool corner = dx + dy < 2;
      const bool edge = dx == 0 || dy == 0 || (dx + dy == 2 && (dx == 1 || dy == 1) && dx != dy);
      if (corner) continue;
      t->SetPixel(x, y, edge ? outline : fill);
    }
  }
  return t;
}

// Owns the generated textures. The map is filled once here, and the unique_ptrs keep each texture
// at a fixed address for the styles that point to it.
struct BuiltinTextures {
  // std::less<> allows lookup by string_view without building a std::string.
  std::map<std::string, std::unique_ptr<GuiTexture>, std::less<>> map;
  BuiltinTextures() {
    map["box"] = MakeBox({40, 40, 46, 210}, {90, 90, 100, 255});
    map["button"] = MakeBox({70, 72, 82, 240}, {120, 122, 135, 255});
    map["button_hover"] = MakeBox({88, 92, 106, 240}, {150, 152, 170, 255});
    map["button_active"] = MakeBox({45, 110, 170, 250}, {110, 170, 230, 255});
    map["field"] = MakeBox({20, 20, 24, 240}, {100, 100, 110, 255});
    map["field_focused"] = MakeBox({20, 20, 24, 250}, {110, 170, 230, 255});
    map["window"] = MakeBox({30, 32, 38, 235}, {140, 140, 150, 255});
    map["track"] = MakeBox({25, 25, 30, 220}, {80, 80, 90, 255});
    map["thumb"] = MakeBox({170, 172, 185, 255}, {220, 220, 230, 255});
    map["toggle_on"] = MakeBox({45, 140, 80, 250}, {120, 210, 150, 255});
    map["white"] = GuiTexture::Solid(Color::White());
    // Gives each texture the same prefixed name that SkinReader::Texture accepts, so the name can
    // be used in a skin file.
    for (auto& [name, tex] : map) tex->name = "builtin:" + name;
  }
};

BuiltinTextures& Builtins() {
  static BuiltinTextures textures;
  return textures;
}

// Fills all eight states and the border from three texture names. The focused and on_ states are
// copies made here, so a later change to hover does not reach focused. A pressed control looks the
// same whether it is on or off.
void SetStates(GUIStyle& s, const char* normal, const char* hover, const char* active, Color text) {
  s.normal = {BuiltinGuiTexture(normal), text};
  s.hover = {BuiltinGuiTexture(hover), text};
  s.active = {BuiltinGuiTexture(active), text};
  s.focused = s.hover;
  s.on_normal = {BuiltinGuiTexture("toggle_on"), text};
  s.on_hover = s.on_normal;
  s.on_active = s.active;
  s.on_focused = s.on_normal;
  s.border = {4, 4, 4, 4};
}

// Order matters: a style copied from another must come after its source is complete. A copy also
// carries the source's name and needs its own, or FindStyle could not tell the two apart.
void BuildDefault(GUISkin& k) {
  const Color text(0.92f, 0.92f, 0.92f);
  k.name = "Default";
  SetStates(k.box, "box", "box", "box", text);
  k.box.padding = {4, 4, 4, 4};
  k.box.margin = {4, 4, 4, 4};
  k.box.alignment = TextAnchor::UpperCenter;
  SetStates(k.button, "button", "button_hover", "button_active", text);
  // Set after SetStates, so hovering brightens the text while focused keeps the plain colour.
  k.button.hover.text_color = Color::White();
  k.button.padding = {6, 6, 3, 3};
  k.button.margin = {4, 4, 4, 4};
  k.button.alignment = TextAnchor::MiddleCenter;
  SetStates(k.toggle, "button", "button_hover", "button_active", text);
  k.toggle.padding = {6, 6, 3, 3};
  k.toggle.margin = {4, 4, 4, 4};
  k.toggle.alignment = TextAnchor::MiddleCenter;
  k.label.normal.text_color = text;
  k.label.hover.text_color = text;
  k.label.active.text_color = text;
  k.label.padding = {2, 2, 3, 3};
  // Lets GUILayout wrap long labels to the width of a vertical group.
  k.label.word_wrap = true;
  SetStates(k.text_field, "field", "field", "field_focused", text);
  // SetStates copied focused from hover, which has the plain field picture, so the highlighted one
  // is put in here.
  k.text_field.focused.background = BuiltinGuiTexture("field_focused");
  k.text_field.padding = {4, 4, 3, 3};
  k.text_field.margin = {4, 4, 4, 4};
  k.text_field.alignment = TextAnchor::MiddleLeft;
  k.text_area = k.text_field;
  k.text_area.name = "textarea";
  k.text_area.word_wrap = true;
  k.text_area.alignment = TextAnchor::UpperLeft;
  SetStates(k.window, "window", "window", "window", text);
  k.window.padding = {8, 8, 22, 8};
  k.window.border = {6, 6, 6, 6};
  k.window.alignment = TextAnchor::UpperCenter;
  SetStates(k.horizontal_slider, "track", "track", "track", text);
  k.horizontal_slider.fixed_height = 12;
  k.horizontal_slider.margin = {4, 4, 4, 4};
  SetStates(k.horizontal_slider_thumb, "thumb", "thumb", "button_active", text);
  k.horizontal_slider_thumb.fixed_width = 12;
  k.horizontal_slider_thumb.fixed_height = 12;
  k.vertical_slider = k.horizontal_slider;
  k.vertical_slider.name = "verticalslider";
  // A fixed size of 0 means "not fixed". Clearing the height and setting the width turns the
  // horizontal style into a vertical one.
  k.vertical_slider.fixed_height = 0;
  k.vertical_slider.fixed_width = 12;
  k.vertical_slider.stretch_height = true;
  k.vertical_slider_thumb = k.horizontal_slider_thumb;
  k.vertical_slider_thumb.name = "verticalsliderthumb";
  k.horizontal_scrollbar = k.horizontal_slider;
  k.horizontal_scrollbar.name = "horizontalscrollbar";
  k.horizontal_scrollbar.fixed_height = 14;
  k.horizontal_scrollbar_thumb = k.horizontal_slider_thumb;
  k.horizontal_scrollbar_thumb.name = "horizontalscrollbarthumb";
  // The length along the bar is left unfixed; the thickness stays as copied.
  k.horizontal_scrollbar_thumb.fixed_width = 0;
  k.vertical_scrollbar = k.vertical_slider;
  k.vertical_scrollbar.name = "verticalscrollbar";
  k.vertical_scrollbar.fixed_width = 14;
  k.vertical_scrollbar_thumb = k.horizontal_slider_thumb;
  k.vertical_scrollbar_thumb.name = "verticalscrollbarthumb";
  k.vertical_scrollbar_thumb.fixed_height = 0;
  k.scroll_view.name = "scrollview";
}

// ---- skin files ----

template <class E, size_t N>
bool ReadEnum(const nlohmann::json& j, const std::array<std::string_view, N>& names, E* out) {
  // Maps a name to its position in the list, so the names must stand in the order of the enum's
  // values, counted from 0. On failure *out is untouched.
  if (!j.is_string()) return false;
  for (size_t i = 0; i < N; ++i) {
    if (SameName(names[i], j.get<std::string>())) {
      *out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

// Applies JSON keys to a style that already has its starting values. Resources are not owned and
// may be null, in which case textures named by path fail to load while the built-in ones still
// work.
class SkinReader {
 public:
  SkinReader(Resources* resources, const std::string& file) : resources_(resources), file_(file) {}

  void Style(const nlohmann::json& j, GUIStyle& s) {
    if (!j.is_object()) return Bad(s.name, "a style must be an object");
    // Keys are applied one at a time, so a bad value costs only its own field.
    for (const auto& [key, value] : j.items()) Field(s, key, value);
  }

 private:
  void Bad(std::string_view where, std::string_view what) {
    Log::Warn("gui skin ", file_, ": ", where, ": ", what);
  }

  // Accepts numbers from lo to hi inclusive. The range is tested as double before narrowing, so a
  // huge number is refused rather than overflowing float; the negated test refuses NaN as well.
  bool Number(const nlohmann::json& v, float lo, float hi, float* out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi)) return false;
    *out = static_cast<float>(d);
    return true;
  }

  // Needs exactly four numbers from 0 to 1024; fractions are cut off, so 3.9 becomes 3. The result
  // is assigned at the end, so a bad third number does not leave a half-changed offset.
  bool Offset(const nlohmann::json& v, RectOffset* out) {
    if (!v.is_array() || v.size() != 4) return false;
    int vals[4];
    for (int i = 0; i < 4; ++i) {
      float f = 0;
      if (!Number(v[i], 0, 1024, &f)) return false;
      vals[i] = static_cast<int>(f);
    }
    *out = {vals[0], vals[1], vals[2], vals[3]};
    return true;
  }

  // JSON null is a valid value that removes the texture. A failed lookup writes null as well,
  // which is why State hands in a copy rather than the live style.
  bool Texture(const nlohmann::json& v, const GuiTexture** out) {
    if (v.is_null()) {
      *out = nullptr;
      return true;
    }
    if (!v.is_string()) return false;
    const std::string name = v.get<std::string>();
    if (name.rfind("builtin:", 0) == 0) {
      *out = BuiltinGuiTexture(std::string_view(name).substr(8));
      return *out != nullptr;
    }
    *out = resources_ ? resources_->Load<GuiTexture>(name) : nullptr;
    return *out != nullptr;
  }

  // All or nothing: the changes go to a copy that is stored once both keys have passed. Keys that
  // are absent keep the style's current values.
  bool State(const nlohmann::json& v, GUIStyleState* out) {
    if (!v.is_object()) return false;
    GUIStyleState st = *out;
    if (v.contains("text_color") &&
        (!v["text_color"].is_string() ||
         !ParseColorValue(v["text_color"].get<std::string>(), &st.text_color))) {
      return false;
    }
    if (v.contains("background") && !Texture(v["background"], &st.background)) return false;
    *out = st;
    return true;
  }

  // Finds the member for one key, checks the value and stores it. Key names are matched exactly,
  // with case, unlike enum values and style names.
  void Field(GUIStyle& s, const std::string& key, const nlohmann::json& v) {
    static constexpr std::array<std::string_view, 9> kAnchors = {
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    static constexpr std::array<std::string_view, 4> kFontStyles = {"Normal", "Bold", "Italic",
                                                                    "BoldAndItalic"};
    static constexpr std::array<std::string_view, 2> kClipping = {"Overflow", "Clip"};
    // Runs parallel to kStateNames below: the same index must mean the same state in both, and the
    // loop bound of 8 must follow any change in their length.
    GUIStyleState* states[] = {&s.normal,    &s.hover,    &s.active,    &s.focused,
                               &s.on_normal, &s.on_hover, &s.on_active, &s.on_focused};
    static constexpr std::string_view kStateNames[] = {
        "normal", "hover", "active", "focused", "on_normal", "on_hover", "on_active", "on_focused"};
    for (int i = 0; i < 8; ++i) {
      if (key == kStateNames[i]) {
        if (!State(v, states[i])) Bad(s.name + "." + key, "bad state");
        return;
      }
    }
    float f = 0;
    bool ok = true;
    if (key == "font_size") {
      // Zero is allowed and makes the style use its font's own size (see TextParamsFor).
      ok = Number(v, 0, 512, &f);
      if (ok) s.font_size = static_cast<int>(f);
    } else if (key == "font") {
      GuiFont* font = v.is_string() ? GuiFont::Find(v.get<std::string>()) : nullptr;
      ok = font != nullptr;
      if (ok) s.font = font;
    } else if (key == "font_style") {
      ok = ReadEnum(v, kFontStyles, &s.font_style);
    } else if (key == "alignment") {
      ok = ReadEnum(v, kAnchors, &s.alignment);
    } else if (key == "clipping") {
      ok = ReadEnum(v, kClipping, &s.clipping);
    } else if (key == "word_wrap" || key == "rich_text" || key == "stretch_width" ||
               key == "stretch_height") {
      ok = v.is_boolean();
      bool* target = key == "word_wrap"       ? &s.word_wrap
                     : key == "rich_text"     ? &s.rich_text
                     : key == "stretch_width" ? &s.stretch_width
                                              : &s.stretch_height;
      // The target is chosen even for a bad value, but is written only after the type check;
      // get<bool> would throw on another type.
      if (ok) *target = v.get<bool>();
    } else if (key == "fixed_width" || key == "fixed_height") {
      ok = Number(v, 0, 16384, &f);
      if (ok) (key == "fixed_width" ? s.fixed_width : s.fixed_height) = f;
    } else if (key == "border" || key == "padding" || key == "margin" || key == "overflow") {
      RectOffset* target = key == "border"    ? &s.border
                           : key == "padding" ? &s.padding
                           : key == "margin"  ? &s.margin
                                              : &s.overflow;
      ok = Offset(v, target);
    } else if (key == "content_offset") {
      float x = 0, y = 0;
      // The array and length tests come first, so v[0] and v[1] are read only when they exist.
      // Both numbers must pass before the offset changes.
      ok = v.is_array() && v.size() == 2 && Number(v[0], -4096, 4096, &x) &&
           Number(v[1], -4096, 4096, &y);
      if (ok) s.content_offset = {x, y};
    } else if (key == "base") {
      return;  // read before the other fields
    } else {
      Bad(s.name, "unknown field " + key);
      return;
    }
    if (!ok) Bad(s.name + "." + key, "bad value " + v.dump());
  }

  Resources* resources_;
  std::string file_;
};

}  // namespace

// Each accessor returns the same static object every time, so styles can store its address.
GuiFont& GuiFont::Default() {
  static GuiFont font{"Default", CjkLanguage::Japanese, 14};
  return font;
}
GuiFont& GuiFont::Japanese() {
  static GuiFont font{"Japanese", CjkLanguage::Japanese, 14};
  return font;
}
GuiFont& GuiFont::TraditionalChinese() {
  static GuiFont font{"TraditionalChinese", CjkLanguage::TraditionalChinese, 14};
  return font;
}
// Looks the name up without regard to case and returns null when no font has it.
GuiFont* GuiFont::Find(std::string_view name) {
  for (GuiFont* f : {&Default(), &Japanese(), &TraditionalChinese()}) {
    if (SameName(f->name, name)) return f;
  }
  return nullptr;
}

// Takes the name without its prefix and returns null for an unknown one. The texture remains owned
// by the static map.
const GuiTexture* BuiltinGuiTexture(std::string_view name) {
  auto& map = Builtins().map;
  const auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.get();
}

// ---- style ----

GUIStyle& GUIStyle::none() {
  // One shared object, also used for plain areas and as the fallback of GetStyle. A change made
  // through the reference would show in all of those places.
  static GUIStyle style("none");
  return style;
}

// Translates the style into parameters for the text cache. The width is that of the text alone,
// without padding; 0 asks for unwrapped text.
TextParams GUIStyle::TextParamsFor(float text_width) const {
  TextParams p;
  const GuiFont& f = font ? *font : GuiFont::Default();
  // The style's own size wins when it is above 0; otherwise the font's size applies.
  p.font_size = static_cast<float>(font_size > 0 ? font_size : f.size);
  p.bold = font_style == FontStyle::Bold || font_style == FontStyle::BoldAndItalic;
  p.italic = font_style == FontStyle::Italic || font_style == FontStyle::BoldAndItalic;
  p.rich = rich_text;
  // Rounded down so that lines stay within the width: 186.7 wraps at 186.
  p.wrap_width = word_wrap && text_width > 0 ? std::floor(text_width) : 0;
  p.cjk = f.cjk;
  return p;
}

float GUIStyle::line_height() const {
  return DefaultLineHeight(TextParamsFor(0).font_size);
}

// Natural outer size with the text unwrapped, even when word_wrap is set; CalcHeight handles
// wrapping. Text of 40 by 16 beside an image of 20 by 24 gives 60 by 24, while ImageAbove gives 40
// by 40. Padding is added after that.
Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
  Vector2 size;
  if (!content.text.empty() && image_position != ImagePosition::ImageOnly) {
    const TextLayout& layout = TextCache::Get().Layout(content.text, TextParamsFor(0));
    size = {std::ceil(layout.width), std::ceil(layout.height)};
  }
  if (content.image && image_position != ImagePosition::TextOnly) {
    const auto iw = static_cast<float>(content.image->width());
    const auto ih = static_cast<float>(content.image->height());
    if (image_position == ImagePosition::ImageAbove) {
      size = {std::max(size.x, iw), size.y + ih};
    } else {
      size = {size.x + iw, std::max(size.y, ih)};
    }
  }
  size.x += static_cast<float>(padding.horizontal());
  size.y += static_cast<float>(padding.vertical());
  // A fixed size replaces the whole result, padding included.
  if (fixed_width > 0) size.x = fixed_width;
  if (fixed_height > 0) size.y = fixed_height;
  return size;
}

// Height needed at a given outer width. With a width of 192 and 6 of horizontal padding, the text
// wraps at 186. If padding uses up the whole width, TextParamsFor turns wrapping off.
float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
  if (fixed_height > 0) return fixed_height;
  float h = 0;
  if (!content.text.empty() && image_position != ImagePosition::ImageOnly) {
    const float text_width = width - static_cast<float>(padding.horizontal());
    h = std::ceil(TextCache::Get().Layout(content.text, TextParamsFor(text_width)).height);
  }
  if (content.image && image_position != ImagePosition::TextOnly) {
    const auto ih = static_cast<float>(content.image->height());
    h = image_position == ImagePosition::ImageAbove ? h + ih : std::max(h, ih);
  }
  return h + static_cast<float>(padding.vertical());
}

// ---- skin ----

GUISkin::GUISkin() = default;

// Clears the global current-skin pointer if it refers to this object, so that it does not dangle.
GUISkin::~GUISkin() {
  if (GUI::skin == this) GUI::skin = nullptr;
}

// Returns pointers to members of this very object, so the list must not outlive the skin or be
// used for a copy of it. A new built-in style has to be added here to be found by name.
std::vector<GUIStyle*> GUISkin::Builtin() {
  return {&box,
          &button,
          &toggle,
          &label,
          &text_field,
          &text_area,
          &window,
          &horizontal_slider,
          &horizontal_slider_thumb,
          &vertical_slider,
          &vertical_slider_thumb,
          &horizontal_scrollbar,
          &horizontal_scrollbar_thumb,
          &vertical_scrollbar,
          &vertical_scrollbar_thumb,
          &scroll_view};
}

// Built-in styles are searched first, so a custom style with the same name would stay hidden
// behind them. Returns null when there is no match.
GUIStyle* GUISkin::FindStyle(std::string_view style_name) {
  for (GUIStyle* s : Builtin()) {
    if (SameName(s->name, style_name)) return s;
  }
  for (GUIStyle& s : custom_styles) {
    if (SameName(s.name, style_name)) return &s;
  }
  return nullptr;
}

const GUIStyle* GUISkin::FindStyle(std::string_view style_name) const {
  // The cast lets both overloads share one search. It is sound because the search changes nothing
  // and the result becomes const again.
  return const_cast<GUISkin*>(this)->FindStyle(style_name);
}

// Like FindStyle but without a null result: an unknown name is logged and yields the shared none
// style.
GUIStyle& GUISkin::GetStyle(std::string_view style_name) {
  if (GUIStyle* s = FindStyle(style_name)) return *s;
  Log::Warn("gui: no style \"", style_name, "\" in skin ", name);
  return GUIStyle::none();
}

GUISkin& GUISkin::Default() {
  // The lambda runs once, on the first call. BuildDefault must not call Default() itself, since
  // re-entering the initialiser of a static is undefined.
  static GUISkin* skin = [] {
    auto* k = new GUISkin();  // lives for the program
    BuildDefault(*k);
    return k;
  }();
  return *skin;
}

// Starts from a copy of a default-skin style and applies the object's keys to it. "button" gives a
// plain copy of button, {"base": "box", "font_size": 20} gives box at size 20, and {"font_size":
// 20} gives label at size 20. An unknown name is logged and starts from none.
GUIStyle ReadStyleValue(const nlohmann::json& value, Resources* resources) {
  const bool named = value.is_string();
  const nlohmann::json* base = named ? &value : nullptr;
  if (value.is_object() && value.contains("base")) base = &value["base"];
  // A "base" that is not a string is treated as absent.
  const std::string base_name = base && base->is_string() ? base->get<std::string>() : "label";
  GUIStyle style = GUISkin::Default().GetStyle(base_name);
  if (value.is_object()) SkinReader(resources, "scene style").Style(value, style);
  return style;
}

// Returns null only when the text is not a JSON object. Smaller problems are logged and the rest
// of the file still counts, so a returned skin may have taken over only part of it.
std::unique_ptr<GUISkin> GUISkin::Parse(std::string_view json, Resources* resources,
                                        std::string* error) {
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object and
  // so ends in the same error below.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (!root.is_object()) {
    if (error) *error = "a skin file must be a JSON object";
    return nullptr;
  }
  // Starting from the default skin gives every style the file does not mention a usable look.
  auto skin = std::make_unique<GUISkin>(Default());
  skin->custom_styles.clear();
  const std::string name = JsonMember(root, "name", std::string("skin"));
  skin->name = name;
  SkinReader reader(resources, name);
  if (root.contains("font")) {
    GuiFont* font =
        root["font"].is_string() ? GuiFont::Find(root["font"].get<std::string>()) : nullptr;
    if (font)
      skin->font = font;
    else
      Log::Warn("gui skin ", name, ": unknown font");
  }
  const auto styles = root.find("styles");
  // A skin without styles is valid and looks like the default.
  if (styles == root.end() || !styles->is_object()) return skin;
  for (const auto& [style_name, value] : styles->items()) {
    // A known name is changed in place; any other becomes a new custom style.
    GUIStyle* target = skin->FindStyle(style_name);
    if (!target) {
      GUIStyle base("none");
      if (value.is_object() && value.contains("base") && value["base"].is_string()) {
        // nlohmann::json walks object keys in sorted order, and the base is copied as it stands at
        // that moment. A custom style "alert" based on "button" therefore gets the default button,
        // because the file's own "button" entry is applied later.
        if (const GUIStyle* b = skin->FindStyle(value["base"].get<std::string>())) base = *b;
      }
      // Set after the copy, which has brought the base's name along.
      base.name = style_name;
      skin->custom_styles.push_back(base);
      // Used at once in this round, since adding the next style may move the stored ones.
      target = &skin->custom_styles.back();
    }
    reader.Style(value, *target);
  }
  return skin;
}

}  // namespace eng
