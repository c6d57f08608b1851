/*
 * Lays out a row or column of cells that shrink away from the selection, and turns presses into a
 * new `select_num`. Two animations chase that number: Update moves `select_num_temp`, which sets
 * the cell sizes, and OnGUI moves `offset_pos`, which shifts the row. Once both arrive, the sizes
 * and the shift agree and the chosen cell is centred on the anchor.
 */
#include "gui/gui_inventory.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "engine/math/mathf.h"
#include "game_base/functions.h"

// The value 1 has no name, so a number here is not a position in the table. C++ needs this
// specialisation declared before anything instantiates the template for this enum.
template <>
struct eng::EnumNames<gui_inventory::EnumHorVer> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"horizontal", 0}, {"vertical", 2}}};
};

void gui_inventory::Update() {
  const auto target = static_cast<float>(select_num);
  select_num_temp =
      eng::Mathf::MoveTowards(select_num_temp, target, 5 * Functions::GetDeltaTime());
  eng::AudioSource* slide = audio_source.Get();
  // Restarts the sound while more than half a cell remains to glide; a sound already running is
  // left to finish.
  if (slide && !slide->is_playing() && std::fabs(select_num_temp - target) > 0.5f) slide->Play();
}

eng::Vector2 gui_inventory::TargetOffset(const eng::Vector2& full) const {
  eng::Vector2 t;
  const int before = std::min(select_num, static_cast<int>(objects.size()));
  for (int i = 0; i < before; ++i) {
    // The divisors match the cell sizes OnGUI uses after the glide: with `select_num` 2 and a full
    // size of 120, cells 0 and 1 add 40 and 60, so the offset is 100.
    t = t + full / (static_cast<float>(select_num) - static_cast<float>(i) + 1);
  }
  return t;
}

void gui_inventory::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const eng::Vector2 full = slot_size * widget::LayoutScale();
  const eng::Vector2 target = TargetOffset(full);
  offset_pos = eng::Vector2::MoveTowards(offset_pos, target, 600 * Functions::GetDeltaTime());
  inset_ = slot_step * (w + h) * 0.0005f;
  label_shadow_ = shadow_size * (w + h) * 0.0005f;
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector2 anchor(pos.x * w, pos.y * h);
  // Continuing that example, the row starts at −160; cells of 40 and 60 bring it to −60, and the
  // chosen cell spans −60 to 60 around the anchor.
  eng::Vector2 m(-full.x / 2 - offset_pos.x, -full.y / 2 - offset_pos.y);
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    // Uses the animated position, so sizes change smoothly during a glide; the added 1 keeps the
    // divisor from reaching zero.
    const eng::Vector2 z = full / (std::fabs(static_cast<float>(i) - select_num_temp) + 1);
    const eng::Rect cell = type == EnumHorVer::vertical
                               ? eng::Rect(anchor.x - z.x / 2, anchor.y + m.y, z.x, z.y)
                               : eng::Rect(anchor.x + m.x, anchor.y - z.y / 2, z.x, z.y);
    DrawCell(cell, i, z);
    m = m + z;
  }
}

int64_t gui_inventory::Distance(int i) const {
  // Widened to 64 bits before subtracting, so an extreme `select_num` cannot overflow.
  return std::abs(static_cast<int64_t>(i) - select_num);
}

// A press area on every cell; the five cells around the selection are drawn and take presses.
void gui_inventory::DrawCell(const eng::Rect& cell, int i, const eng::Vector2& z) {
  const widget::CellScope key(i);
  // Hides the button's own look when a frame picture replaces it or `hide_button` asks for it; the
  // tint must go back to white afterwards or the pictures would vanish too.
  if (hide_button || !texture.empty()) eng::GUI::color = eng::Color(0, 0, 0, 0);
  const bool pressed = eng::GUI::Button(cell, eng::GUIContent());
  eng::GUI::color = eng::Color::White();
  // Leaves before the press is looked at, so a cell three or more away cannot be chosen directly.
  if (Distance(i) > 2) return;
  ClassISObject& item = objects[static_cast<size_t>(i)];
  select_num = std::min(select_num, static_cast<int>(objects.size()) - 1);
  const eng::Rect inset(cell.x + inset_, cell.y + inset_, z.x - 2 * inset_, z.y - 2 * inset_);
  eng::GUI::color = color;
  if (const eng::GuiTexture* frame = frame_.Get(texture)) eng::GUI::DrawTexture(inset, frame);
  eng::GUI::color = image_color ? item.color : eng::Color::White();
  if (const eng::GuiTexture* image = item.image_picture.Get(item.image)) {
    eng::GUI::DrawTexture(inset, image);
  }
  eng::GUI::color = eng::Color::White();
  if (Distance(i) <= 1) DrawTexts(cell, item, z);
  if (!select) return;
  const eng::GuiTexture* highlight = select_picture_.Get(texture_select);
  if (i == select_num && highlight) eng::GUI::DrawTexture(cell, highlight);
  if (!pressed) return;
  widget::PlayPressSound(*this, sound);
  // Takes effect at once: cells later in this pass measure their distance from the new selection.
  // Pressing the cell already chosen also raises `selected`.
  select_num = i;
  selected = true;
}

void gui_inventory::DrawTexts(const eng::Rect& cell, const ClassISObject& item,
                              const eng::Vector2& z) {
  if (!gui_style_text) return;
  eng::GUIStyle& style = *gui_style_text;
  const float pixels = (z.x + z.y) / 3 / 100 * (font_size + 1);
  // Follows the shrinking cell: 240 by 240 with a `font_size` of 9 gives 16. The cap comes before
  // the cast, so a huge value cannot overflow the int, and a negative one becomes 0.
  style.font_size = pixels > 0 ? static_cast<int>(std::min(pixels, 512.0f)) : 0;
  const auto at = [&](const eng::Vector2& offset) {
    // Offsets are tenths of the cell: 5 on a cell 120 wide moves the text 60 pixels, and less as
    // the cell shrinks.
    return eng::Rect(cell.x + z.x * offset.x * 0.1f, cell.y + z.y * offset.y * 0.1f, z.x, z.y);
  };
  if (item.price > 0) {
    widget::ShadowedLabel(at(price_pos), widget::PriceText(item.price), style, color_price, shadow,
                          label_shadow_);
  }
  widget::ShadowedLabel(at(text_pos1), item.text_0, style, color_text_0, shadow, label_shadow_);
  widget::ShadowedLabel(at(text_pos2), item.text_1, style, color_text_1, shadow, label_shadow_);
  eng::GUI::color = eng::Color::White();
}

// `selected` and the two animated values are not registered, unlike `select_num`, which they
// follow.
void gui_inventory::Reflect(eng::TypeBuilder<gui_inventory>& t) {
  t.Field("type", &gui_inventory::type);
  t.Field("slot_size", &gui_inventory::slot_size);
  t.Field("price_pos", &gui_inventory::price_pos);
  t.Field("text_pos1", &gui_inventory::text_pos1);
  t.Field("text_pos2", &gui_inventory::text_pos2);
  t.Field("slot_step", &gui_inventory::slot_step);
  t.Field("font_size", &gui_inventory::font_size);
  t.Field("shadow_size", &gui_inventory::shadow_size);
  t.Field("shadow", &gui_inventory::shadow);
  t.Field("select", &gui_inventory::select);
  t.Field("image_color", &gui_inventory::image_color);
  t.Field("hide_button", &gui_inventory::hide_button);
  t.Field("texture", &gui_inventory::texture);
  t.Field("texture_select", &gui_inventory::texture_select);
  t.Field("sound", &gui_inventory::sound);
  t.Field("skin_0", &gui_inventory::skin_0);
  t.Field("gui_style_text", &gui_inventory::gui_style_text);
  t.Field("audio_source", &gui_inventory::audio_source);
  t.Field("color", &gui_inventory::color);
  t.Field("color_price", &gui_inventory::color_price);
  t.Field("color_text_0", &gui_inventory::color_text_0);
  t.Field("color_text_1", &gui_inventory::color_text_1);
  t.Field("objects", &gui_inventory::objects);
  t.Field("select_num", &gui_inventory::select_num);
}
