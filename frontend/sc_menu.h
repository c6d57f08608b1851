#pragma once
// The menu scene's settings model: at its creation it loads the saved settings, seeds the
// missing ones and applies the volumes; it holds every option and every setting of the next
// game, which the menu windows (sc_menu_new) edit; it saves them, starts the game and shows
// short messages in the menu's message label.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

class gui_label;
class sc_info;
class sc_language;
class sc_menu_new;

namespace eng {
class AudioSource;
}

class sc_menu : public eng::Behaviour {
  ENG_TYPE(sc_menu, eng::Behaviour)

 public:
  static constexpr const char* kMenuLogKey = "menu_log";
  static constexpr float kLogSeconds = 5;
  static constexpr size_t kProfileIndexLength = 50;
  // Longest player and game name kept; control characters are dropped.
  static constexpr size_t kMaxNameLength = 32;

  std::string version = "1.0";
  float update_version = 1.0f;
  bool admin = false;
  bool multiplayer = false;
  // Room slot 0 (none) or 1 to 10; key V steps it.
  int virtual_studio = 0;
  // 1 while the room list is shown (its window is 2), −1 otherwise.
  int window = 0;
  std::string profile_name = "Player";
  std::string room_name = "Game Name";
  std::string profile_index;
  // Position of the chosen map in the menu's visible-map list.
  int level = 0;
  int max_players = 0;
  int max_bots = 0;
  int bot_difficulty = 0;
  int traffic = 0;
  int mod = 0;
  bool auto_balance = false;
  bool friendly_fire = false;
  bool draw_names = false;
  bool vehicles = false;
  bool drop_weapon = false;
  bool tps = false;
  int opt_sensitivity = 50;
  int opt_volume = 50;
  int opt_music_volume = 30;
  int opt_class_quality = 0;
  bool opt_fps = false;
  bool opt_hight_quality = false;
  bool opt_end_round_sound = false;
  bool opt_muzzle_flash = false;
  bool opt_bullet_impact = false;
  bool opt_double_click = false;
  bool opt_shadows = false;
  bool opt_aim = false;
  bool opt_radio = false;
  bool opt_60fps = false;
  eng::Ref<sc_language> script_language;
  eng::Ref<sc_menu_new> script_menu;
  eng::Ref<sc_info> script_info;
  eng::Ref<gui_label> error_log;
  // The device's native resolution, kept from the first start.
  eng::Vector2 screen_max;
  std::string log;
  // The alphabet of profile_index.
  std::vector<std::string> symbol = DefaultSymbols();
  float log_timer = 0;
  // A map scene is being loaded.
  bool loading = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows `text` in the message label for 5 s.
  void Log(const std::string& text);
  void DefaultOpt();
  void StartOpt();
  void ApplyOpt();
  void SaveParams();
  void SetProfileIndex();
  // Keeps the preset index; the graphics presets are not built yet.
  void SetGraphics(int index);

  // The name and connection checks: true when the game may be started (or the room joined);
  // otherwise the failing message shows.
  bool Error(bool create);
  // Saves the settings, creates the room when online, and loads the chosen map's scene.
  void StartGame();
  // The training: offline, the map's first mode, team slots 0 to 3 on its first countries.
  void LoadTrainingParams();

  // The player or game name as it may be kept: control characters out, at most
  // kMaxNameLength characters (UTF-8 sequences kept whole).
  static std::string CleanName(const std::string& name);
  static std::vector<std::string> DefaultSymbols();
  static void Reflect(eng::TypeBuilder<sc_menu>& t);

 private:
  void SeedMissing();
  void LoadInts();
  void LoadFlags();
  void SeedWeaponSkins();
  void ApplyVolumes();
  void StepLog();
  void StepVirtualStudio();
  void SaveNewGame();
  void SaveCountries();
  // Online: creates the room of the next game (name, capacity, properties) on the room service.
  void CreateRoom();
  bool NameChecks(bool create);
  eng::AudioSource* Music();
};
