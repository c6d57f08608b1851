/*
 * Draws one or two pictures in a shared rectangle that is worked out anew on each pass from the
 * screen size, the object's transform and the first picture's pixels.
 */
#include "gui/gui_image.h"

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_texture.h"

eng::Rect gui_image::PictureRect(int texture_width, int texture_height) const {
  const int w = widget::ScreenWidth(), h = widget::ScreenHeight();
  // Whole-number division: 1920 by 1080 gives 30, while 1366 by 768 gives 21, not 21.34.
  const auto u = static_cast<float>((w + h) / 100);
  const eng::Vector3 p = transform().local_position();
  const eng::Vector3 s = transform().local_scale();
  const eng::Vector2 size(s.x * static_cast<float>(texture_width) * u,
                          s.y * static_cast<float>(texture_height) * u);
  const eng::Vector2 centre(p.x * static_cast<float>(w / 2), p.y * static_cast<float>(h / 2));
  return eng::Rect(centre - size * 0.5f, size);
}

void gui_image::OnGUI() {
  const eng::GuiTexture* first = picture_.Get(texture);
  if (widget::Silenced() || !first) return;
  eng::GUI::depth = depth;
  const eng::Rect rect = PictureRect(first->width(), first->height());
  eng::GUI::DrawTexture(rect, first);
  // Stretched to the first picture's rectangle whatever its own size, and not reached when the
  // first is missing.
  if (const eng::GuiTexture* second = picture2_.Get(texture2)) eng::GUI::DrawTexture(rect, second);
}

void gui_image::Reflect(eng::TypeBuilder<gui_image>& t) {
  t.Field("texture", &gui_image::texture);
  t.Field("texture2", &gui_image::texture2);
  t.Field("depth", &gui_image::depth);
}
