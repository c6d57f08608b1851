/*
 * Supplies the weapon ring to the shared picker: the GUI pass hands over the item count and the
 * ring's measures, and DrawItem draws one weapon with its caption.
 */
#include "gui/gui_weapon.h"

#include "gui/list_drawing.h"
#include "gui/radial_fields.h"
#include "gui/radial_items.h"

void gui_weapon::OnGUI() {
  const int n = static_cast<int>(weapon.size());
  Pass(*this, n, radial::CircleRing(n, slot_size, slot_step, widget::LayoutScale()));
}

void gui_weapon::Reset() {
  weapon.clear();
  // The old choice could point past the end of the next list.
  select_num = 0;
}

void gui_weapon::DrawItem(int i, const Slot& slot) {
  const int n = static_cast<int>(weapon.size());
  const ClassWeapon& w = weapon[static_cast<size_t>(i)];
  radial::DrawWeaponPicture(slot.drawn, w, radial::PictureOf(pictures_, i, n));
  if (!gui_style_text) return;
  gui_style_text->font_size = widget::ListFontSize(font_size);
  // Both axes use tenths of the screen width: at 1000 pixels, 0.5 moves the caption by 50.
  const eng::Vector2 offset = text_pos * static_cast<float>(widget::ScreenWidth()) * 0.1f;
  DrawCaption(eng::Rect(slot.drawn.x + offset.x, slot.drawn.y + offset.y, slot.drawn.width,
                        slot.drawn.height),
              radial::AmmoText(w, false));
}

void gui_weapon::Reflect(eng::TypeBuilder<gui_weapon>& t) {
  radial::ReflectPicker(t);
  t.Field("weapon", &gui_weapon::weapon);
}
