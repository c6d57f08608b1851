/*
 * Draws a ring of object pictures. OnGUI measures the ring for the present number of entries and
 * hands it to Pass; DrawItem turns one entry into its picture.
 */
#include "gui/gui_objects.h"

#include "engine/gui/gui.h"
#include "game_base/item_records.h"
#include "game_base/world_assets.h"
#include "gui/list_drawing.h"
#include "gui/radial_fields.h"
#include "gui/radial_items.h"

void gui_objects::OnGUI() {
  const int n = static_cast<int>(objects.size());
  Pass(*this, n, radial::CircleRing(n, slot_size, slot_step, widget::LayoutScale()));
}

void gui_objects::Reset() {
  objects.clear();
  // Place 0 is chosen again, so no index into the old list stays behind.
  select_num = 0;
}

void gui_objects::DrawItem(int i, const Slot& slot) {
  if (gui_style_text) gui_style_text->font_size = widget::ListFontSize(font_size);
  const WorldAssets* game = WorldAssets::Of(*this);
  // `i` is the place on the ring, `id` the catalogue index stored there; pictures are kept by
  // place.
  const int id = objects[static_cast<size_t>(i)];
  // A saved or received index outside the catalogue shows no picture.
  if (!game || id < 0 || id >= static_cast<int>(game->take_object.size())) return;
  widget::Picture& picture = radial::PictureOf(pictures_, i, static_cast<int>(objects.size()));
  const eng::GuiTexture* image = picture.Get(game->take_object[static_cast<size_t>(id)].image);
  if (image) eng::GUI::DrawTexture(slot.drawn, image);
}

void gui_objects::Reflect(eng::TypeBuilder<gui_objects>& t) {
  radial::ReflectPicker(t);
  t.Field("objects", &gui_objects::objects);
}
