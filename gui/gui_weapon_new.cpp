/*
 * Supplies an arc of weapons to the shared picker: the GUI pass gives it the count and the arc's
 * measures, Angle spreads the items by `start_angle` and `diff_angle`, and DrawItem draws one
 * weapon.
 */
#include "gui/gui_weapon_new.h"

#include "gui/radial_fields.h"
#include "gui/radial_items.h"

void gui_weapon_new::OnGUI() {
  const int n = static_cast<int>(weapon.size());
  Pass(*this, n,
       radial::ArcRing(n, slot_size, slot_step, widget::LayoutScale(),
                       static_cast<float>(widget::ScreenHeight())));
}

void gui_weapon_new::Reset() {
  // Goes back to the first place, since the old number may not exist in the next list.
  weapon.clear();
  select_num = 0;
}

float gui_weapon_new::Angle(int i, int n) const {
  return radial::ArcAngle(i, n, start_angle, diff_angle);
}

void gui_weapon_new::DrawItem(int i, const Slot& slot) {
  const int n = static_cast<int>(weapon.size());
  const ClassWeapon& w = weapon[static_cast<size_t>(i)];
  radial::DrawWeaponPicture(slot.drawn, w, radial::PictureOf(pictures_, i, n));
  if (!gui_style_text) return;
  // The caption grows with the slot: size 300 and `font_size` 19 give 20.
  gui_style_text->font_size = static_cast<int>(slot.size / 3 / 100 * (font_size + 1));
  // Tenths of the slot size, so the caption keeps its place on a slot of any size.
  const eng::Vector2 offset = text_pos * slot.size * 0.1f;
  DrawCaption(eng::Rect(slot.drawn.x + offset.x, slot.drawn.y + offset.y, slot.drawn.width,
                        slot.drawn.height),
              radial::AmmoText(w, true));
}

void gui_weapon_new::Reflect(eng::TypeBuilder<gui_weapon_new>& t) {
  radial::ReflectPicker(t);
  t.Field("weapon", &gui_weapon_new::weapon);
  t.Field("start_angle", &gui_weapon_new::start_angle);
  t.Field("diff_angle", &gui_weapon_new::diff_angle);
}
