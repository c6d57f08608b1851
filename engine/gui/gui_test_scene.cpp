/*
 * Draws four fixed panels of sample controls at absolute pixel positions, and OnGUI issues the
 * whole scene on each call. The toggle, text, slider and scroll values live in the object: each is
 * passed to its control and replaced by what the control returns. The current skin is fetched once
 * and handed on, and the methods that need a variant style change a copy, so the shared skin stays
 * as it was.
 */
#include "engine/gui/gui_test_scene.h"

#include <string>

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_texture.h"
#include "engine/math/matrix4.h"

namespace eng {

void GuiTestScene::Reflect(TypeBuilder<GuiTestScene>& t) {
  t.Field("title", &GuiTestScene::title);
}

void GuiTestScene::OnGUI() {
  GUISkin& skin = GUI::CurrentSkin();
  GUI::Box({10, 10, 400, 700}, title);
  DrawStyles(skin);
  DrawLanguages(skin);
  DrawParagraph(skin);
  DrawControls();
}

// Lays out a column: y is the top of the next row and grows by the row's height plus a gap, so a
// row inserted here must advance y as well or it overlaps the next one.
void GuiTestScene::DrawStyles(GUISkin& skin) {
  float y = 40;
  GUI::Label({20, y, 380, 24}, "Label: the label style");
  y += 30;
  GUI::Box({20, y, 380, 30}, "Box");
  y += 36;
  GUI::Button({20, y, 185, 32}, "Button");
  GUI::RepeatButton({215, y, 185, 32}, "RepeatButton");
  y += 38;
  GUI::SetNextControlID("toggle");  // the label changes with the value
  toggle_ = GUI::Toggle({20, y, 185, 30}, toggle_, toggle_ ? "Toggle on" : "Toggle off");
  text_ = GUI::TextField({215, y, 185, 30}, text_, 24);
  y += 38;
  slider_ = GUI::HorizontalSlider({20, y + 8, 380, 12}, slider_, 0, 10);
  y += 30;
  GUI::Box({20, y, 380, 80}, "Window style", skin.window);
  y += 90;
  // Rows use content coordinates. The last one starts at 4 + 9 * 30 = 274 and ends at 300, exactly
  // the content height, so more rows need a taller content rectangle.
  scroll_ = GUI::BeginScrollView({20, y, 380, 120}, scroll_, {0, 0, 360, 300}, false, true);
  for (int i = 0; i < 10; ++i)
    GUI::Button({4, 4 + i * 30.0f, 340, 26}, "Row in a scroll view " + std::to_string(i));
  GUI::EndScrollView();
  y += 130;
  GUIStyle big = skin.label;
  big.font_size = 22;
  big.font_style = FontStyle::Bold;
  big.alignment = TextAnchor::MiddleCenter;
  big.normal.text_color = Color(1, 0.85f, 0.3f);
  GUI::Label({20, y, 380, 34}, "Custom bold 22 px centred", big);
  y += 40;
  // The pivot is the box's centre: 60 + 300 / 2 = 210 and y + 32 / 2. Without the restore,
  // whatever is drawn next would be rotated too.
  const Matrix4 saved = GUI::matrix;
  GUIUtility::RotateAroundPivot(-8, {210, y + 16});
  GUI::Box({60, y, 300, 32}, "Rotated box");
  GUI::matrix = saved;
}

void GuiTestScene::DrawLanguages(GUISkin& skin) {
  static const char* kNames[] = {"English", "Русский", "Português", "Español", "العربية",
                                 "Türkçe",  "Deutsch", "Français",  "日本語",  "繁體中文"};
  GUILayout::BeginArea({430, 10, 300, 420}, "Languages", skin.box);
  GUILayout::Space(24);
  GUIStyle style = skin.label;
  style.font_size = 24;
  style.alignment = TextAnchor::MiddleCenter;
  style.word_wrap = false;
  for (int i = 0; i < 10; ++i) {
    // The index ties the last name to its font, so adding or reordering names means changing this
    // test and the loop count.
    style.font = i == 9 ? &GuiFont::TraditionalChinese() : &GuiFont::Japanese();
    GUILayout::Label(kNames[i], style);
  }
  GUILayout::EndArea();
}

void GuiTestScene::DrawParagraph(GUISkin& skin) {
  GUIStyle para = skin.label;
  para.word_wrap = true;
  para.font_size = 16;
  GUI::Box({750, 10, 520, 420}, "Text");
  GUI::Label({760, 40, 500, 200},
             "A wrapped paragraph: the quick brown fox jumps over the lazy dog, while the GUI "
             "breaks lines at spaces and between CJK characters: 日本語のテキストは文字の間で"
             "折り返されます。Кириллица тоже переносится по словам.",
             para);
  GUIStyle rich = para;
  rich.rich_text = true;
  rich.font_size = 20;
  // "nope" is no known colour, so its opening tag is not recognised; the end tag then has no
  // partner, and both stay visible.
  GUI::Label({760, 250, 500, 60},
             "<color=red>Red</color>, <color=#40C0FF>sky</color>, <b>bold</b>, <i>italic</i>, "
             "<size=28>big</size> and <color=nope>malformed</color>",
             rich);
  GUI::Label({760, 320, 500, 60}, "مرحبا بالعالم 2024 and English", rich);
}

void GuiTestScene::DrawControls() {
  GUILayout::BeginArea({430, 450, 840, 150}, "Layout", GUI::CurrentSkin().box);
  GUILayout::Space(20);
  GUILayout::BeginHorizontal();
  GUILayout::Button("Left");
  GUILayout::FlexibleSpace();
  GUILayout::Button("Right");
  GUILayout::EndHorizontal();
  GUILayout::Label("A layout label under the buttons");
  GUILayout::EndArea();
}

}  // namespace eng
