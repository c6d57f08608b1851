/*
 * Draws the faces and captions of labels and buttons from their look settings. Configure copies
 * the layout settings into a LayoutInput and has to run before Place, whose Placement the button
 * drawing then uses. The style is prepared again on each draw, so the font follows the screen
 * size.
 */
#include "gui/widget_looks.h"

#include "engine/gui/gui.h"

namespace widget {

void LabelLook::Configure(LayoutInput& in) const {
  in.proporce = proporce;
  in.center = center;
  in.font_position = font_position;
}

void LabelLook::DrawLabelCaption(const eng::Vector2& at, const eng::Vector2& size, float scale,
                                 const eng::Vector2& widget_size) {
  // Done before the early return, so a face's tint does not carry over to later drawing even
  // without a style.
  eng::GUI::color = eng::Color::White();
  if (!gui_style) return;
  PrepareStyle(*gui_style, font_size, scale, text_max_size, widget_size);
  Caption caption;
  caption.rect = eng::Rect(at, size);
  caption.shadow = Shadow;
  caption.shadow_color = color_shadow;
  caption.shadow_offset = ShadowOffset(shadow_size);
  DrawCaption(text, *gui_style, caption);
}

void ButtonLook::Configure(LayoutInput& in) const {
  in.proporce = proporce;
  in.center = center;
  in.font_position = font_position;
}

void ButtonLook::DrawButton(const Placement& p, const Drawing& d) {
  DrawButtonFace(p, d);
  DrawButtonCaption(p, d);
}

void ButtonLook::DrawButtonFace(const Placement& p, const Drawing& d) {
  if (d.skin_and_depth) {
    UseSkin(skin_0);
    eng::GUI::depth = depth;
  }
  const eng::GuiTexture* picture = face.Get(texture);
  const bool shadow = d.face_shadow && shadow_button;
  if (d.box) {
    DrawFace(p.rect, picture, FaceTint(d.pressed), shadow, d.face_offset);
  } else {
    DrawPicture(p.rect, picture, FaceTint(d.pressed), shadow, d.face_offset);
  }
}

void ButtonLook::DrawButtonCaption(const Placement& p, const Drawing& d) {
  eng::GUI::color = eng::Color::White();
  if (!gui_style_text) return;
  // Buttons pass an empty text block, as they have no `text_max_size` setting.
  PrepareStyle(*gui_style_text, font_size, p.scale, {}, p.size);
  Caption caption;
  // Starts from the already centred rectangle; the font offset moves the caption without shrinking
  // it.
  caption.rect = eng::Rect(p.rect.position() + p.font_pos, p.rect.size());
  caption.shadow = Shadow;
  // The shadow colour stays at Caption's default black; labels set their own.
  caption.shadow_offset = d.caption_offset;
  caption.color = d.caption_tint;
  DrawCaption(text, *gui_style_text, caption);
}

}  // namespace widget
