#pragma once
// The in-game menu (window 19): the participants by team with rank, money, kills and deaths,
// the spectators, or the full message log; buttons back to the game, out to the main menu, to
// switch between playing and spectating, and an admin panel (bots, restart, map vote) shown to
// the master client and offline, outside the training. The admin buttons act only there.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "game_base/class_update_scroll.h"
#include "windows/participant_rows.h"

namespace eng {
class Object;
}
class MatchRules;
class WorldRules;
class gui_button2;
class sc_language;
class sc_windows;

class win_list : public eng::Behaviour {
  ENG_TYPE(win_list, eng::Behaviour)

 public:
  static constexpr int kFakePlayersMax = 10;
  static constexpr float kFakePlayersSeconds = 5;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<sc_language> script_language;
  eng::Ref<WorldRules> script_network;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_menu;
  eng::Ref<gui_button2> but_log;
  eng::Ref<gui_button2> but_spectator;
  eng::Ref<gui_button2> but_add_bot;
  eng::Ref<gui_button2> but_del_bot;
  eng::Ref<gui_button2> but_restart;
  eng::Ref<gui_button2> but_votemap;
  // Opens the chat, for players who reach it from the menu rather than the phone.
  eng::Ref<gui_button2> but_chat;
  eng::Ref<eng::Object> admin_window;
  eng::GUISkin* skin_0 = nullptr;
  eng::Vector2 scroll;
  bool draw_log = false;
  int temp_font_size = 0;
  float temp_bar_width = 0;
  float temp_but_height = 0;
  float temp_width = 0;
  float temp_height = 0;
  float timer_fp = 0;
  eng::Rect rect;
  ClassUpdateScroll update_scroll;

  void Activate();
  void Update() override;
  void OnGUI() override;
  void UpdateScroll();
  // Minutes as "H h    M m".
  static std::string SetTime(int time);

  static void Reflect(eng::TypeBuilder<win_list>& t);

 private:
  MatchRules* Match() const;
  // The admin panel is for the master client and the single player, outside the training.
  bool AdminAllowed() const;
  void TakeButtons();
  void TakeAdminButtons(MatchRules& match);
  void CaptionSpectator();
  void Measure();
  void TakeFakePlayerKey(float dt);
  void DrawTeams(const MatchRules& match, const eng::GUISkin& skin);
  void DrawSpectators(const MatchRules& match, const eng::GUISkin& skin);
  void DrawLog(const MatchRules& match, const eng::GUISkin& skin);
  rows::RankPictures ranks_;
};
