/*
 * Formats and draws what a weapon slot shows, and keeps the pictures' cache.
 */
#include "gui/radial_items.h"

#include "engine/gui/gui.h"

namespace radial {

std::string AmmoText(const ClassWeapon& w, bool hide_large) {
  if (hide_large && w.bullets > 999) return {};
  return std::to_string(w.bullets) + "/" + std::to_string(w.clips);
}

void DrawWeaponPicture(const eng::Rect& drawn, const ClassWeapon& w, widget::Picture& picture) {
  const eng::GuiTexture* image = picture.Get(w.image);
  if (!image) return;
  const float l = drawn.width;
  // Centres the strip in the square slot: a width of 100 puts it 25 down and 50 high.
  eng::GUI::DrawTexture(eng::Rect(drawn.x, drawn.y + l / 4, l, l / 2), image);
}

// Needs 0 <= i < n; a call with another n may invalidate references returned earlier.
widget::Picture& PictureOf(std::vector<widget::Picture>& pictures, int i, int n) {
  if (static_cast<int>(pictures.size()) != n) pictures.resize(static_cast<size_t>(n));
  return pictures[static_cast<size_t>(i)];
}

}  // namespace radial
