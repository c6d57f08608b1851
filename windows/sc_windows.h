#pragma once
// The window manager of a map scene: the window table, the help panels and the HUD controls.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game_base/window_opener.h"
#include "gui/class_input.h"
#include "gui/gui_label.h"
#include "gui/map/sc_radar.h"

class sc_language;
class WorldRules;
class sc_player;
class sc_vehicle;

// One entry of the window table.
class ClassWindow {
  ENG_RECORD(ClassWindow)

 public:
  std::string name;
  // The window's object, shown while the window is open.
  eng::Ref<eng::Object> window;
  // Written into the player controller's `controll_local` when the window opens.
  bool controll = false;
  // A vote window: the round clock pauses while it is shown.
  bool vote = false;

  static void Reflect(eng::TypeBuilder<ClassWindow>& t);
};

// One help panel: two labels, closed after 3 s when above 0.
class ClassHelpPanel {
  ENG_RECORD(ClassHelpPanel)

 public:
  eng::Ref<eng::Object> panel;
  eng::Ref<gui_label> label;
  eng::Ref<gui_label> label2;
  float timer = 0;

  static void Reflect(eng::TypeBuilder<ClassHelpPanel>& t);
};

class sc_windows : public WindowOpener {
  ENG_TYPE(sc_windows, WindowOpener)

 public:
  static constexpr int kHud = 0;
  static constexpr int kSpawn = 3;
  static constexpr int kLoadout = 10;
  static constexpr int kWinners = 24;
  static constexpr int kVote = 26;
  static constexpr int kChangeMap = 27;
  static constexpr float kHelpSeconds = 3;

  std::vector<ClassWindow> window;
  std::vector<ClassHelpPanel> help;
  ClassInput class_input;
  eng::Ref<eng::Object> minimap_parent;
  eng::Ref<sc_radar> script_radar;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<eng::Object> script_house;
  eng::Ref<eng::Object> script_factory;
  eng::Ref<WorldRules> script_network;
  eng::Ref<sc_player> script_player;
  eng::Ref<sc_language> script_language;

  void Update() override;

  // Makes window `index` the only one shown. Index 0 is the HUD.
  void OpenWindow(int index) override;
  // Shows help panel `panel` and hides the others (0 hides all).
  void OpenWindowHelp(int panel, int text_id, std::optional<std::string> first,
                      std::optional<std::string> second) override;
  // The entry of the open window, or null when the table has none.
  const ClassWindow* current_window() const;
  bool vote_window_open() const;
  // Ends the local player's taxi or ambulance call.
  void UndoChallenge() override;
  ClassInput& HudControls() override { return class_input; }
  const ClassInput& HudControls() const override { return class_input; }

  static void Reflect(eng::TypeBuilder<sc_windows>& t);

 private:
  void UpdateHelpTimers(float dt);
  // The player's character model: the first one of the loadout team's country.
  static void ChooseTeamCharacter(WorldRules& network);
};
