#pragma once
// The menu scene's settings model: at its creation it loads the saved settings, seeds the
// missing ones and applies the volumes; it holds every option and every setting of the next
// game, which the menu windows (sc_menu_new) edit; it saves them and shows short messages in
// the menu's message label. It starts games offline and in new rooms, joins listed rooms, and
// draws the server list and its own immediate-mode windows with their button bar.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/net/room_records.h"
#include "frontend/menu_records.h"
#include "game_base/catalogue_records.h"
#include "game_base/class_update_scroll.h"

class ClassQuality;
class gui_label;
class sc_info;
class sc_language;
class sc_menu_new;
class sc_set_shader;
class StatusProbe;
struct ServerRow;

namespace eng {
class AudioSource;
class Light;
class NetworkManager;
class RoomClient;
}  // namespace eng

// The code name of a mode ("Standart", "Bomb", ...), as the model's own windows show it.
std::string ModEnumName(WorldRules::EnumMod mod);

class sc_menu : public eng::Behaviour {
  ENG_TYPE(sc_menu, eng::Behaviour)

 public:
  static constexpr const char* kMenuLogKey = "menu_log";
  static constexpr float kLogSeconds = 5;
  static constexpr size_t kProfileIndexLength = 50;
  // Longest player and game name kept; control characters are dropped.
  static constexpr size_t kMaxNameLength = 32;
  // The match-settings window's game name field takes no more.
  static constexpr int kMatchNameLength = 20;
  static constexpr float kJoinDelay = 2;
  static constexpr int kMaxRoomCapacity = 255;
  // The studio's name and its variants: only an admin may give a room one of them.
  static constexpr std::string_view kReservedRoomNames[] = {
      "Quorvane", "quorvane", "QUORVANE", "QuorVane", "Quor Vane", "quor vane", "QUOR VANE"};

  std::string version = "1.0";
  float update_version = 1.0f;
  // Server-list columns: width and distance, and the list's top-left corner (screen fractions).
  float element_width = 0.16f;
  float element_step = 0.16f;
  eng::Vector2 servers_pos{0.02f, 0.32f};
  // What a listed room's update button opens.
  std::string update_link;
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
  // The quality of the model's own options window; never saved.
  int opt_quality = 3;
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
  // The menu scene's shader switcher, told when a graphics tier is saved.
  eng::Ref<sc_set_shader> script_shader;
  // The menu scene's sun: its shadows follow the preset and the shadows option.
  eng::Ref<eng::Light> dir_light;
  eng::Ref<gui_label> error_log;
  // The device's native resolution, kept from the first start.
  eng::Vector2 screen_max;
  std::string log;
  // The alphabet of profile_index.
  std::vector<std::string> symbol = DefaultSymbols();
  float log_timer = 0;
  // A map scene is being loaded.
  bool loading = false;

  // Joining: the listed room being joined.
  eng::RoomInfo join_room;
  // Objects moved while a map scene loads.
  std::vector<eng::Ref<eng::Object>> loading_elements;
  // The model's own windows and their button bar.
  bool draw_buttons = false;
  std::vector<ClassMenuButton> button;
  std::vector<ClassWatsNew> wats_new;
  // The server list: the players counted, the made-up rows, scrolling and the area.
  int players_online = 0;
  std::vector<ClassFakeServer> fake_servers;
  eng::Vector2 scroll_0, scroll_1, scrollPosition;
  bool box_list_color = false;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  ClassUpdateScroll update_scroll;

  sc_menu();
  ~sc_menu() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

  // Shows `text` in the message label for 5 s.
  void Log(const std::string& text);
  void DefaultOpt();
  void StartOpt();
  void ApplyOpt();
  void SaveParams();
  void SetProfileIndex();
  // Applies graphics preset `index` of the menu's presets and saves it for the map scenes: the
  // menu light's shadows and the shader tier of every shader switcher loaded.
  void SetGraphics(int index);

  // The name and connection checks: true when the game may be started (or the room joined);
  // otherwise the failing message shows.
  bool Error(bool create);
  // Saves the settings, creates the room when online, and loads the chosen map's scene.
  void StartGame();
  // The training: offline, the map's first mode, team slots 0 to 3 on its first countries.
  void LoadTrainingParams();
  // Joining a listed room: the checks, its map, mode and rules, then the loading window and,
  // 2 s later, JoinRoomLoading.
  void Join(const eng::RoomInfo& room);
  void JoinRoomLoading();
  void CreateGame() { window = 10; }

  // The server list.
  void CreateFakeServers();
  void UpdateScroll();
  void QueueRunning();
  // Once called, every second: connects to the room service when it is neither connected nor
  // connecting. (This platform has no reachability report: the network counts as reachable.)
  void CheckInternet();
  // Fetches the room server's status page; the connection follows its answer.
  void wwwGETUrl();
  // The button bar's action.
  void Function(int index);
  // The chosen map (the window machine's), null when none is chosen.
  const ClassMap* CurrentMap() const;
  // Its position in the map catalogue, hidden maps counted; -1 when none.
  int CurrentMapIndex() const;
  // Chooses the catalogue map at `index` for the next game, its countries preselected.
  void ChooseCatalogueMap(int index);
  std::string ModName(WorldRules::EnumMod mod) const;
  // The row of a listed room as the list shows it.
  ServerRow Row(const eng::RoomInfo& room) const;
  // Where the server list draws column `column` (0 name to 5 button) of row `row` on a screen
  // of `width` by `height` pixels, the list scrolled to its top.
  eng::Rect Cell(int column, int row, float width, float height) const;
  // The page the reachability probe fetches: the saved address, or the room server's own.
  std::string StatusUrl() const;
  const StatusProbe* probe() const { return probe_.get(); }
  // Connects to the room server of the setting and joins its lobby.
  void ConnectRoomService();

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
  const ClassQuality* Preset(int index) const;
  static void SaveGraphics(const ClassQuality& preset);
  void ShadeMenuLight(const ClassQuality& preset);
  void ApplyShaderTier();
  void StepLog();
  void StepVirtualStudio();
  void SaveNewGame();
  void SaveCountries();
  // Online: creates the room of the next game (name, capacity, properties) on the room service.
  void CreateRoom();
  bool NameChecks(bool create);
  bool NameListed(const std::string& name) const;
  eng::AudioSource* Music();
  eng::NetworkManager* Network() const;
  eng::RoomClient* Room() const;
  eng::RoomInfo HeldRoom() const;
  void AdoptRoom(const eng::RoomInfo& room, int map);
  void LeaveLoading();
  void PointAtRoomServer();
  void CountPlayers();
  void ProbeStep();

  // GUI passes.
  void DrawLoading(float width);
  void DrawStatusLine();
  void DrawServerList(float width, float height);
  void DrawRoomRow(const eng::RoomInfo& room, int row, float width, float height);
  void DrawFakeRow(const ClassFakeServer& f, int row, float width, float height);
  void DrawRowBox(int row, bool studio, float width, float height);
  void DrawFlags(const std::vector<int>& flags, int row, float width, float height);
  void DrawFlag(int country, const eng::Rect& where);
  std::vector<int> FlagCountries(const ServerRow& row) const;
  void DrawWindow0(float width);
  void DrawWindow2(float width, float height);
  void DrawWindow10(float width, float height);
  void DrawButtonBar(float height);

  std::unique_ptr<StatusProbe> probe_;
  int room_callbacks_ = 0;
};
