/*
 * Runs the in-game menu in two halves: Update polls the buttons, refreshes the layout sizes and
 * moves the scroll, and OnGUI draws from the state it leaves. Match data comes through the
 * MatchRules that script_network leads to, looked up again on use. Without one nothing is drawn,
 * and of the buttons just back and chat still act. draw_log decides whether the drawing pass shows
 * teams and spectators or the log.
 */
#include "windows/win_list.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "engine/gui/gui_layout.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "game_base/game_rules_records.h"
#include "game_base/match_rules.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/widget.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

// Texts of the general and the menu list.
constexpr int kSpectatorText = 97;
// An entry of menu_text, while kSpectatorText is an entry of text_0, so the two numbers can't be
// swapped between tables.
constexpr int kPlayText = 1;
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kGreen{0, 1, 0, 1};
// Log lines of this type are drawn red, those of other types green.
constexpr int kLeftLog = 2;

}  // namespace

MatchRules* win_list::Match() const {
  return MatchRules::Of(script_network.Get());
}

// Decides both whether the panel is shown and whether its buttons act. Missing rules or a missing
// match count as not allowed.
bool win_list::AdminAllowed() const {
  const WorldRules* rules = script_network.Get();
  const MatchRules* match = Match();
  return rules && match && rules->type_mod != WorldRules::EnumMod::Training && match->RunsRules();
}

// Opening starts on the lists, not on the log. The panel's visibility is settled here alone, so a
// right that changes while the window is open is caught by the second check in TakeAdminButtons.
void win_list::Activate() {
  draw_log = false;
  if (eng::Object* panel = admin_window.Get()) panel->SetActive(AdminAllowed());
}

void win_list::Update() {
  TakeButtons();
  CaptionSpectator();
  Measure();
  TakeFakePlayerKey(runtime().time().delta_time());
  UpdateScroll();
}

void win_list::TakeButtons() {
  // Back and chat need nothing but script_windows, so they come before the match check and work
  // without a match.
  if (win::Pressed(but_back.Get()) && script_windows) script_windows->OpenWindow(sc_windows::kHud);
  if (win::Pressed(but_chat.Get()) && script_windows) script_windows->OpenWindow(sc_windows::kChat);
  MatchRules* match = Match();
  if (!match) return;
  // Returns at once, so no later button acts on a match that is being left.
  if (win::Pressed(but_menu.Get())) return match->LeaveToMenu();
  if (win::Pressed(but_log.Get())) draw_log = !draw_log;
  if (win::Pressed(but_spectator.Get())) match->Spectator();
  TakeAdminButtons(*match);
}

void win_list::TakeAdminButtons(MatchRules& match) {
  // The four buttons are polled before the right is checked, so each is read on every call,
  // allowed or not.
  const bool add = win::Pressed(but_add_bot.Get());
  const bool remove = win::Pressed(but_del_bot.Get());
  const bool restart = win::Pressed(but_restart.Get());
  const bool vote = win::Pressed(but_votemap.Get());
  // A press that reaches a client the panel is not for changes nothing.
  if (!AdminAllowed()) return;
  // The list is sorted again after each bot change, so the rows follow the new roster.
  if (add) {
    match.AddBot(false);
    match.SortList();
  }
  if (remove) {
    match.RemBot();
    match.SortList();
  }
  if (restart) match.TeamWin(0);
  if (vote) match.VoteMap();
}

// The caption names what a press leads to: a player with a negative team is offered play, others
// are offered spectating. A missing own record counts as playing.
void win_list::CaptionSpectator() {
  gui_button2* button = but_spectator.Get();
  const sc_language* table = script_language.Get();
  const WorldRules* rules = script_network.Get();
  if (!button || !table || !rules) return;
  const sc_player_network* me = rules->my_player_info.Get();
  if (me && me->team < 0) {
    table->Read(table->menu_text, kPlayText, button->text);
  } else {
    table->Read(table->text_0, kSpectatorText, button->text);
  }
}

// Measured every frame, so a resized screen is followed. At 1920 by 1080 the font is 3000 / 70 =
// 42 by integer division, the bar 64 wide and the button height 108.
void win_list::Measure() {
  temp_width = static_cast<float>(eng::Screen::width());
  temp_height = static_cast<float>(eng::Screen::height());
  temp_font_size = (eng::Screen::width() + eng::Screen::height()) / 70;
  temp_bar_width = temp_width / 30;
  temp_but_height = temp_height / 10;
}

// Each press of F raises the fake player maximum by one and shows it for kFakePlayersSeconds. The
// timer runs down first, even without a match.
void win_list::TakeFakePlayerKey(float dt) {
  if (timer_fp > 0) timer_fp -= dt;
  MatchRules* match = Match();
  if (!match || !eng::Input::GetKeyDown(eng::KeyCode::F)) return;
  const int next = match->FakePlayerMax() + 1;
  // Wraps past the limit: at 10 the next value would be 11, so it becomes 0.
  match->SetFakePlayerMax(next > kFakePlayersMax ? 0 : next);
  timer_fp = kFakePlayersSeconds;
}

void win_list::UpdateScroll() {
  eng::Rect visible = rect;
  // Leaves the scroll bar's strip on the right out of the area handed to DragScroll. The rectangle
  // is the one the last OnGUI set.
  visible.width -= temp_bar_width;
  scroll.y = widget::DragScroll(update_scroll, visible, scroll.y);
}

// 135 gives 2 h and 15 m. Minutes are not padded, so 65 gives 1 h and 5 m.
std::string win_list::SetTime(int time) {
  return std::to_string(time / 60) + " h    " + std::to_string(time % 60) + " m";
}

void win_list::OnGUI() {
  const MatchRules* match = Match();
  if (sc_info::gui_disabled || !match || !rows::InPass(*this)) return;
  // The middle two thirds of the width and the top nine tenths of the height: at 1920 by 1080, x
  // 320, width 1280, height 972.
  rect = eng::Rect(temp_width / 6, 0, temp_width / 1.5f, temp_height * 0.9f);
  rows::SkinScope skin(rows::SizedSkin(skin_0, temp_font_size, temp_bar_width));
  eng::GUILayout::BeginArea(rect);
  // The area is the vertical group that holds the scroll view.
  scroll = eng::GUILayout::BeginScrollView(scroll);
  if (!draw_log) {
    if (timer_fp > 0) eng::GUILayout::Label(std::to_string(match->FakePlayerMax()));
    DrawTeams(*match, skin.skin());
    DrawSpectators(*match, skin.skin());
  } else {
    DrawLog(*match, skin.skin());
  }
  // Closes the groups in the reverse order of their opening. A return between the Begin calls and
  // here would leave the layout unbalanced.
  eng::GUILayout::EndScrollView();
  eng::GUILayout::EndArea();
}

void win_list::DrawTeams(const MatchRules& match, const eng::GUISkin& skin) {
  const float h = temp_height;
  for (const MatchRules::TeamRows& team : match.Teams()) {
    eng::GUI::color = team.color;
    eng::GUILayout::BeginVertical(skin.box);
    // A team without a member list counts as empty and still gets its box.
    const size_t members = team.members ? team.members->size() : 0;
    if (team.country && !team.country->country_name.empty()) {
      eng::GUILayout::Label(team.country->country_name + " - " + std::to_string(team.leave_count) +
                            " / " + std::to_string(members));
    }
    // The team's colour is for the box and heading; without this reset it would tint the rows too.
    eng::GUI::color = eng::Color::White();
    for (size_t i = 0; i < members; ++i) {
      const sc_player_network* r = (*team.members)[i].Get();
      // An empty reference gets no row, though the heading's total still counts it.
      if (!r) continue;
      const eng::Color row = r->death ? rows::kGrey : eng::Color::White();
      rows::DrawRow({r, rows::List::team, "", r->death, row, h}, skin, ranks_,
                    sc_info::instance.Get());
    }
    eng::GUILayout::EndVertical();
  }
}

// Spectator rows are drawn white and as living, whatever their record's death flag says. The
// heading counts the stored references, so it can exceed the rows drawn.
void win_list::DrawSpectators(const MatchRules& match, const eng::GUISkin& skin) {
  const MatchRules::Records& spectators = match.Spectators();
  eng::GUI::color = eng::Color::White();
  eng::GUILayout::BeginVertical(skin.box);
  eng::GUILayout::Label("Spectators -" + std::to_string(spectators.size()));
  for (const auto& ref : spectators) {
    if (const sc_player_network* r = ref.Get()) {
      rows::DrawRow({r, rows::List::spectators, "", false, eng::Color::White(), temp_height}, skin,
                    ranks_, sc_info::instance.Get());
    }
  }
  eng::GUILayout::EndVertical();
}

void win_list::DrawLog(const MatchRules& match, const eng::GUISkin& skin) {
  const std::vector<ClassLog>& log = match.FullLog();
  if (log.empty()) return;
  // A copy, so the smaller font does not change the label style of the shared skin. A size of 42
  // becomes 28.
  eng::GUIStyle small = skin.label;
  small.font_size = static_cast<int>(static_cast<float>(temp_font_size) / 1.5f);
  for (const ClassLog& line : log) {
    eng::GUI::color = line.type == kLeftLog ? kRed : kGreen;
    eng::GUILayout::Label(line.text, small);
  }
  // The GUI colour outlasts this call, so the last line's red or green must not reach what is
  // drawn next.
  eng::GUI::color = eng::Color::White();
}

// The measured sizes, the rectangle and the key timer are not registered, as they are filled while
// the window runs.
void win_list::Reflect(eng::TypeBuilder<win_list>& t) {
  t.Field("script_windows", &win_list::script_windows);
  t.Field("script_language", &win_list::script_language);
  t.Field("script_network", &win_list::script_network);
  t.Field("but_back", &win_list::but_back);
  t.Field("but_menu", &win_list::but_menu);
  t.Field("but_log", &win_list::but_log);
  t.Field("but_spectator", &win_list::but_spectator);
  t.Field("but_add_bot", &win_list::but_add_bot);
  t.Field("but_del_bot", &win_list::but_del_bot);
  t.Field("but_restart", &win_list::but_restart);
  t.Field("but_votemap", &win_list::but_votemap);
  t.Field("but_chat", &win_list::but_chat);
  t.Field("admin_window", &win_list::admin_window);
  t.Field("skin_0", &win_list::skin_0);
  t.Field("scroll", &win_list::scroll);
  t.Field("draw_log", &win_list::draw_log);
  t.Method("Activate", &win_list::Activate);
}
