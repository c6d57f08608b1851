#pragma once
// The window manager of a map scene. It holds the window table, of which exactly one window is
// shown at a time (window 0 is the HUD itself): opening a window hides the others, translates its
// captions, runs its window component's activation and switches the game camera, the HUD and the
// player's control as the entry says; returning to the HUD saves the player's progress. It also
// owns the help panels, instruction panels, banners and the tutorial hint arrow, the HUD control
// holder with the movable controls' saved layout, and the older vote list with its network step.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "game_base/window_opener.h"
#include "gui/class_input.h"
#include "gui/map/sc_radar.h"
#include "windows/class_phone_call.h"
#include "windows/class_window.h"

namespace eng {
class network_view;
}
class sc_info;
class sc_language;
class sc_player;
class sc_vehicle;
class WorldAssets;
class WorldRules;

class sc_windows : public WindowOpener {
  ENG_TYPE(sc_windows, WindowOpener)

 public:
  enum class EnumWinType { none = 0, taxi = 1, ambulance = 2 };
  enum class EnumTypeCarShop { new_car_shop = 0, old_car_shop = 1, car_rental = 2 };

  static constexpr int kHud = 0;
  static constexpr int kSpawn = 3;
  static constexpr int kCarShop = 4;
  static constexpr int kMap = 6;
  static constexpr int kChat = 7;
  static constexpr int kLoadout = 10;
  static constexpr int kBackpack = 11;
  static constexpr int kWork = 12;
  static constexpr int kProjectileCamera = 15;
  static constexpr int kHouse = 16;
  static constexpr int kDialog = 18;
  static constexpr int kMenu = 19;
  static constexpr int kPause = 20;
  static constexpr int kBonus = 21;
  static constexpr int kWinners = 24;
  static constexpr int kWeaponChoice = 25;
  static constexpr int kVote = 26;
  static constexpr int kChangeMap = 27;
  static constexpr int kKiller = 28;
  static constexpr int kButtonOptions = 29;
  static constexpr int kHelpCount = 10;
  static constexpr float kOverlaySeconds = 3;

  eng::Ref<sc_language> script_language;
  eng::Ref<WorldRules> script_network;
  eng::Ref<sc_player> script_player;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_radar> script_radar;
  ClassInput class_input;
  eng::Ref<eng::Object> minimap_parent;
  eng::Ref<eng::Object> camera;
  eng::Ref<eng::Object> gui;
  eng::Ref<eng::Object> but_challenge;
  eng::Ref<eng::Object> input_all;
  eng::Ref<eng::Object> input_man;
  eng::Ref<eng::Object> input_man_info;
  std::vector<ClassWindow> window;
  std::vector<ClassWinHelp> window_help;
  std::vector<eng::Ref<eng::Object>> helper;
  std::vector<eng::Ref<eng::Object>> baner;
  std::vector<eng::Ref<eng::Object>> opt_button;
  // The dialog the dialog window plays, the player's own speaker record, and the phone call.
  ClassPhoneCall dialog;
  ClassPhoneCall player_dialog;
  ClassPhoneCall call;
  int helper_index = 0;
  int window_help_index = 0;
  int baner_index = 0;
  EnumTypeCarShop car_shop_type = EnumTypeCarShop::new_car_shop;
  std::vector<ClassVoteStream> vote_stream;
  // The actors whose vote the list holds: each peer's vote counts once, like the counts, for
  // as long as the scene lives.
  std::vector<int32_t> vote_actors;
  eng::Ref<eng::network_view> network_view;
  float baner_timer = 0;
  float window_help_timer = 0;

  void Start() override;
  void Update() override;

  // Makes window `_index` the only one shown. Index 0 is the HUD.
  void OpenWindow(int _index) override;
  // OpenWindow(0), for the back buttons.
  void DefaultWindow();
  // Shows help panel `_index` with help text `_text`, or `_text_string` when given, and hides
  // the other panels; panel 0 hides them all.
  void OpenWindowHelp(int _index, int _text, std::optional<std::string> _text_string,
                      std::optional<std::string> _text_string2) override;
  // Shows instruction panel `_index` and hides the others.
  void OpenHelper(int _index) override;
  // Shows banner `_index`, playing its sound, and hides the others.
  void OpenBaner(int _index);
  // Places and labels the tutorial hint arrow (screen fractions, degrees).
  void SetHelpArrow(int _text, const eng::Vector2& _position, const eng::Vector2& _offset,
                    const eng::Vector2& _text_position, int _angle);
  // The HUD's show-weapon and reload buttons.
  void ShowWeapon();
  void ButReload();
  void AddMoney(int _money);
  // The older vote list: one vote for entry `_vote_index`, counted by the master client.
  void Vote(int _vote_index);
  void VoteRpc(int _vote_index);
  // Who cast the vote being counted: the remote caller, or this peer for a direct call.
  int32_t VoteSender() const;
  // Records `actor`'s vote; false when that actor has voted already.
  bool FirstVoteOf(int32_t actor);
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // The HUD button layout: applies the saved one, moves the recorded controls to their
  // defaults, forgets the saved positions, and opens the button options once per installation.
  void LoadButtonOpt();
  void DefaultButtonOpt();
  void ResetSaveButton();
  void OpenButtonOptions();

  // Ends the local player's taxi or ambulance call.
  void UndoChallenge() override;
  bool HudShown() const override;
  ClassInput& HudControls() override { return class_input; }
  const ClassInput& HudControls() const override { return class_input; }

  // The entry of the open window, or null when the table has none.
  const ClassWindow* current_window() const;
  bool vote_window_open() const;

  static void Reflect(eng::TypeBuilder<sc_windows>& t);

 private:
  bool InTable(int index) const { return index >= 0 && index < static_cast<int>(window.size()); }
  void TakeKeys();
  void ShowOnly(int index);
  void TranslateCaptions(const ClassWindow& entry) const;
  void LeaveButtonOptions(int previous);
  void BackToHud(int previous);
  void Activate(eng::Object& window_object);
  void ApplySwitches(const ClassWindow* entry);
  // Without a working loadout window the player goes into play at once with the current loadout.
  bool PlayWithoutLoadout(int index);
  void ShowHelpPanel(ClassWinHelp& panel, int text, const std::optional<std::string>& first,
                     const std::optional<std::string>& second) const;
  void TickOverlays(float dt);
  // The player's character model: the first one of the loadout team's country.
  static void ChooseTeamCharacter(WorldRules& network);
};
