/*
 * Runs a short promotion show as a small state machine. Play loads the rank's picture, name and
 * colour and enters `anim`; Update lays the picture out and advances the motion; at full growth
 * the state becomes `end`, where OnGUI adds the name, and a delayed Reset disables the component
 * until the next Play. `anim_step` drives both growth and drift, `anim_scale` the turning.
 */
#include "gui/gui_rank.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "game_base/sc_info.h"
#include "game_base/window_opener.h"
#include "gui/widget_fields.h"

template <>
struct eng::EnumNames<gui_rank::EnumStep> {
  // The numbers must match the values of EnumStep.
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"start", 0}, {"anim", 1}, {"end", 2}}};
};

void gui_rank::Play(int _rank) {
  // Reset leaves the component disabled, so it has to be enabled again before the show can run.
  set_enabled(true);
  const sc_info* info = sc_info::instance.Get();
  // With no rank record the earlier picture and name stay, and the animation still plays.
  if (const ClassRank* rank = info ? info->RankOrFirst(_rank) : nullptr) {
    texture = rank->image;
    text = rank->name;
    if (gui_style) gui_style->normal.text_color = rank->color;
  }
  step = EnumStep::anim;
  anim_scale = 1;
  anim_step = 0;
  if (eng::AudioSource* audio = GetComponent<eng::AudioSource>()) audio->Play();
}

void gui_rank::Reset() {
  set_enabled(false);
  step = EnumStep::start;
  anim_scale = 1;
  anim_step = 0;
}

void gui_rank::Update() {
  Layout();
  // Motion comes after layout, so a change made here reaches `rect` on the next Update.
  if (step == EnumStep::anim) Animate(runtime().time().delta_time());
}

void gui_rank::Layout() {
  const float w = static_cast<float>(widget::ScreenWidth());
  const float h = static_cast<float>(widget::ScreenHeight());
  const eng::Vector3 local = transform().local_position();
  const eng::Vector3 local_scale = transform().local_scale();
  scale = widget::LayoutScale();
  // The drift goes right and down: at the full 0.15 on a 1280 by 720 screen it is 192 and 108.
  position = {(local.x + anim_step) * w, (local.y + anim_step) * h};
  const eng::Vector2 base = proporce ? eng::Vector2(scale * local_scale.x, scale * local_scale.y)
                                     : eng::Vector2(local_scale.x * w, local_scale.y * h);
  // Growth runs from 1 at the start to 2.5 at an `anim_step` of 0.15.
  const float g = anim_step * 10 + 1;
  size = {base.x * g, base.y * g};
  // The picture narrows about its middle while its top stays put. With x 400, width 100 and a flip
  // of -0.5, the rectangle starts at 425 and is -50 wide, covering 375 to 425.
  rect = {position.x - size.x * anim_scale / 2, position.y, size.x * anim_scale, size.y};
  font_pos = {size.x * font_position.x, size.y * font_position.y};
  if (gui_style && gui_style->word_wrap) {
    gui_style->fixed_width = text_max_size.x * size.x;
    gui_style->fixed_height = text_max_size.y * size.y;
  }
}

void gui_rank::Animate(float dt) {
  // At 4 a second, going from 1 to -1 takes half a second. The flag turns the direction round at
  // either end, and a long frame may carry the factor a little past it.
  anim_scale += (anim_scale_tumbler ? 4 : -4) * dt;
  if (anim_scale_tumbler && anim_scale >= 1) anim_scale_tumbler = false;
  if (!anim_scale_tumbler && anim_scale <= -1) anim_scale_tumbler = true;
  // A tenth of the time passed, so 0.15 is reached after about 1.5 seconds.
  anim_step += dt / 10;
  if (anim_step < kAnimEnd) return;
  // The turn can stop at any angle; 1 shows the face at full width, which the caption's rectangle
  // also relies on.
  anim_scale = 1;
  step = EnumStep::end;
  // Called by name, so Reset has to stay registered in Reflect.
  Invoke("Reset", kResetDelay);
}

void gui_rank::OnGUI() {
  if (widget::Silenced()) return;
  eng::GUI::depth = depth;
  const eng::Color old = eng::GUI::color;
  eng::GUI::color = widget::Tint(color, alpha);
  // A negative width is the coin's back: the draw list mirrors the picture.
  if (const eng::GuiTexture* t = picture_.Get(texture)) eng::GUI::DrawTexture(rect, t);
  eng::GUI::color = old;
  if (step != EnumStep::end || !gui_style) return;
  eng::GUIStyle style = *gui_style;
  // Set on a copy, leaving `gui_style` unscaled: a `font_size` of 19 at scale 150 gives 30.
  style.font_size = static_cast<int>((font_size + 1) * (scale / 100));
  widget::Caption caption;
  caption.rect = {rect.x + font_pos.x, rect.y + font_pos.y, rect.width, rect.height};
  caption.shadow = Shadow;
  caption.shadow_color = color_shadow;
  caption.shadow_offset = widget::ShadowOffset(shadow_size);
  widget::DrawCaption(text, style, caption);
}

void gui_rank::Reflect(eng::TypeBuilder<gui_rank>& t) {
  t.Field("script_windows", &gui_rank::script_windows);
  t.Field("texture", &gui_rank::texture);
  t.Field("proporce", &gui_rank::proporce);
  t.Field("Shadow", &gui_rank::Shadow);
  t.Field("shadow_label", &gui_rank::shadow_label);
  t.Field("shadow_size", &gui_rank::shadow_size);
  t.Field("font_size", &gui_rank::font_size);
  t.Field("alpha", &gui_rank::alpha);
  t.Field("depth", &gui_rank::depth);
  t.Field("text", &gui_rank::text);
  t.Field("font_position", &gui_rank::font_position);
  t.Field("text_max_size", &gui_rank::text_max_size);
  t.Field("color", &gui_rank::color);
  t.Field("color_shadow", &gui_rank::color_shadow);
  t.Field("step", &gui_rank::step);
  t.Field("gui_style", &gui_rank::gui_style);
  t.Method("Play", &gui_rank::Play);
  t.Method("Reset", &gui_rank::Reset);
}
