#pragma once
// The participant rows that the in-game menu and the winners window draw in their GUI pass: the
// tag before the rank picture, and one row of rank, name, money, kills and deaths. Also the
// skin copy with the lists' font size and scroll bar thickness.
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "gui/widget.h"

namespace eng {
class Component;
}
class sc_info;
class sc_player_network;

namespace rows {

inline const eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
inline const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Where a row stands decides its tag.
enum class List { team, spectators, winners };

struct Tag {
  std::string_view text;
  eng::Color color;
};
// The tag of `record` in `list`; `row` is the colour of a team row without a tag.
Tag TagOf(const sc_player_network& record, List list, const eng::Color& row);

// The tag column's width in `style`: its share of the screen height, or the widest tag when
// that is wider, so that a tag is never cut.
float TagWidth(const eng::GUIStyle& style, float screen_height);

// The rank pictures of one window, by rank number, each loaded once.
class RankPictures {
 public:
  const eng::GuiTexture* Get(const sc_info* catalogue, int rank);

 private:
  std::vector<widget::Picture> pictures_;
};

struct Row {
  const sc_player_network* record = nullptr;
  List list = List::team;
  // "1)" for a winner; empty elsewhere.
  std::string place;
  bool grey = false;
  eng::Color row_color{1, 1, 1, 1};
  // The screen height, which sizes the rank picture.
  float screen_height = 0;
};
// One row in a horizontal "Box" group of the current skin; the GUI colour is white afterwards.
void DrawRow(const Row& row, const eng::GUISkin& skin, RankPictures& ranks,
             const sc_info* catalogue);

// Whether `component`'s runtime is in its GUI pass: a runtime without a GUI draws nothing.
bool InPass(const eng::Component& component);

// `base` (the built-in skin without one) with every text style at `font_size` and scroll bars
// and thumbs `bar` pixels thick.
eng::GUISkin SizedSkin(const eng::GUISkin* base, int font_size, float bar);

// Makes its own skin current for one GUI pass and puts the previous one back when it goes.
class SkinScope {
 public:
  explicit SkinScope(eng::GUISkin skin);
  ~SkinScope();
  SkinScope(const SkinScope&) = delete;
  SkinScope& operator=(const SkinScope&) = delete;
  const eng::GUISkin& skin() const { return skin_; }

 private:
  eng::GUISkin skin_;
  eng::GUISkin* previous_;
};

}  // namespace rows
