#pragma once
// The winners window (window 24), opened at the end of a game: the winning team's country and
// flag, and the five best participants by kills minus deaths, computed once per opening.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/vector2.h"
#include "windows/participant_rows.h"

class WorldRules;
class gui_label;
class sc_player_network;

class win_winner : public eng::Behaviour {
  ENG_TYPE(win_winner, eng::Behaviour)

 public:
  static constexpr int kTops = 5;
  // A score at or below this never places.
  static constexpr int kLowest = -10000;

  eng::Ref<WorldRules> script_network;
  eng::Ref<gui_label> lab_country;
  // The best, best first.
  std::vector<eng::Ref<sc_player_network>> player_info;
  std::vector<eng::Ref<sc_player_network>> player_info_temp;
  eng::GUISkin* skin_0 = nullptr;
  eng::Vector2 scroll;

  void Activate();
  void AddTops();
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<win_winner>& t);

 private:
  void ShowCountry();
  // Moves the first candidate of the highest score to the end of the list; false when none
  // scores above kLowest.
  bool TakeBest();
  rows::RankPictures ranks_;
};
