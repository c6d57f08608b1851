/*
 * Lays out one participant's row in immediate mode: DrawRow asks TagOf for the tag and its colour,
 * TagWidth for the column and RankPictures for the picture, then emits the cells from left to
 * right. The colour and the skin are shared GUI state, so each text cell sets its colour first,
 * and SkinScope swaps the skin and later puts the previous one back. InPass tells whether there is
 * a GUI pass to draw in.
 */
#include "windows/participant_rows.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_layout.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"

namespace rows {
namespace {

constexpr std::string_view kAdmin = "[ADMIN]";
constexpr std::string_view kBot = "[BOT]";
constexpr std::string_view kFake = "|";
constexpr std::string_view kNoTag = "     ";
const eng::Color kCyan{0, 1, 1, 1};
const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kBlue{0, 0, 1, 1};
const eng::Color kRed{1, 0, 0, 1};

// The tag's and the name's columns and the gap between the columns, as fractions of the
// screen height: the numbers then start at one place on every row, tagged or not, and a long
// name is cut at its column instead of running into them.
constexpr float kTagWidth = 0.16f;
constexpr float kNameWidth = 0.3f;
constexpr float kGap = 0.025f;

// Takes only the width its text needs, so the cells after it shift with it; Column keeps a given
// width instead.
void Text(const std::string& text, const eng::Color& colour, const eng::GUIStyle& style) {
  eng::GUI::color = colour;
  eng::GUILayout::Label(text, style, {eng::GUILayout::ExpandWidth(false)});
}

void Column(const std::string& text, const eng::Color& colour, const eng::GUIStyle& style,
            float width) {
  eng::GUI::color = colour;
  eng::GUILayout::Label(text, style, {eng::GUILayout::Width(width)});
}

}  // namespace

Tag TagOf(const sc_player_network& r, List list, const eng::Color& row) {
  // Admin wins over the checks below, whichever list the row is in.
  if (r.admin) return {kAdmin, kYellow};
  switch (list) {
    case List::team:
      // Tested before player, so a fake that is not a player gets the bar and not the bot tag.
      if (r.fake) return {kFake, eng::Color::Black()};
      if (!r.player) return {kBot, kCyan};
      return {kNoTag, row};
    case List::spectators:
      // This list goes by the bot flag; the other two go by player being false.
      if (r.bot) return {kBot, kCyan};
      break;
    case List::winners:
      if (!r.player && !r.fake) return {kBot, kCyan};
      break;
  }
  return {kNoTag, eng::Color::White()};
}

float TagWidth(const eng::GUIStyle& style, float screen_height) {
  // At a screen height of 1000 the share is 160; a tag 180 wide raises the result to 180.
  float width = screen_height * kTagWidth;
  for (std::string_view tag : {kAdmin, kBot}) width = std::max(width, style.CalcSize(tag).x);
  return width;
}

const eng::GuiTexture* RankPictures::Get(const sc_info* catalogue, int rank) {
  const ClassRank* entry = catalogue ? catalogue->RankOrFirst(rank) : nullptr;
  if (!entry) return nullptr;
  // The slot follows the entry found, not the number asked for, so ranks that resolve to one entry
  // share one picture. The subtraction needs entry to point into catalogue->rank.
  const size_t i = static_cast<size_t>(entry - catalogue->rank.data());
  if (pictures_.size() <= i) pictures_.resize(i + 1);
  return pictures_[i].Get(entry->image);
}

void DrawRow(const Row& row, const eng::GUISkin& skin, RankPictures& ranks,
             const sc_info* catalogue) {
  const sc_player_network& r = *row.record;
  const float h = row.screen_height;
  // Greys the name and the numbers; place, tag and picture keep their colours.
  auto shade = [&](const eng::Color& c) { return row.grey ? kGrey : c; };
  eng::GUILayout::BeginHorizontal(skin.box);
  if (!row.place.empty()) Text(row.place, eng::Color::White(), skin.label);
  const Tag tag = TagOf(r, row.list, row.row_color);
  // What the tag needs beyond its share comes off the name's column: the row keeps its length.
  const float tag_width = TagWidth(skin.label, h);
  Column(std::string(tag.text), tag.color, skin.label, tag_width);
  eng::GUI::color = eng::Color::White();
  eng::GUILayout::Label(eng::GUIContent(ranks.Get(catalogue, r.rank)), skin.label,
                        {eng::GUILayout::Width(h * 0.125f), eng::GUILayout::Height(h * 0.0625f)});
  // At height 1000 the tag and the name share 460: a tag column of 160 leaves 300, one of 180
  // leaves 280.
  Column(r.name, shade(eng::Color::White()), skin.label,
         h * (kTagWidth + kNameWidth) - tag_width);
  eng::GUILayout::Space(h * kGap);
  Text(std::to_string(r.money) + " $", shade(kGreen), skin.label);
  eng::GUILayout::Space(h * kGap);
  Text("kills - " + std::to_string(r.kills), shade(kBlue), skin.label);
  eng::GUILayout::Space(h * kGap);
  Text("deaths - " + std::to_string(r.deaths), shade(kRed), skin.label);
  eng::GUI::color = eng::Color::White();
  eng::GUILayout::EndHorizontal();
}

bool InPass(const eng::Component& component) {
  const eng::GuiSystem* gui = component.runtime().GetSubsystem<eng::GuiSystem>();
  return gui && gui->in_pass();
}

eng::GUISkin SizedSkin(const eng::GUISkin* base, int font_size, float bar) {
  // A copy, so the sizes set below do not reach the base skin.
  eng::GUISkin skin = base ? *base : eng::GUISkin::Default();
  for (eng::GUIStyle* s : {&skin.label, &skin.button, &skin.text_field, &skin.text_area}) {
    s->font_size = font_size;
  }
  for (eng::GUIStyle* s : {&skin.vertical_scrollbar, &skin.vertical_scrollbar_thumb,
                           &skin.horizontal_scrollbar, &skin.horizontal_scrollbar_thumb}) {
    s->fixed_width = bar;
  }
  skin.horizontal_scrollbar.fixed_height = bar;
  skin.horizontal_scrollbar_thumb.fixed_height = bar;
  return skin;
}

// The current skin becomes a pointer to this object's member, so this object must outlive the
// drawing done with it.
SkinScope::SkinScope(eng::GUISkin skin) : skin_(std::move(skin)), previous_(eng::GUI::skin) {
  eng::GUI::skin = &skin_;
}

// Nested scopes have to end in reverse order, or the skin put back is not the one that belongs
// there.
SkinScope::~SkinScope() {
  eng::GUI::skin = previous_;
}

}  // namespace rows
