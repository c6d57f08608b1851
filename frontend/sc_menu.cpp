/*
 * Turns saved settings into the menu's option fields and writes edits back. On creation the names
 * are read or made up, first-run defaults are stored, absent keys are seeded, and only then are
 * the fields loaded, so the order of those steps matters. Per frame the message timer, the volumes
 * and the server probe advance from the same fields the menu windows edit. A graphics preset goes
 * the other way: one index is spread over many saved keys, then the menu light and the shader
 * switchers are brought in line with it.
 */
#include "frontend/sc_menu.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/render/light.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/net/network_manager.h"
#include "frontend/sc_menu_new.h"
#include "frontend/server_row.h"
#include "frontend/status_probe.h"
#include "game_base/sc_info.h"
#include "game_base/sc_set_shader.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"

namespace {

using eng::SavedSettings;

// With options from 0 to 100, the listener reaches at most 0.7 and the music source 1.5; the
// default 50 gives 0.35 and 0.75.
constexpr float kListenerFactor = 0.007f;
constexpr float kMusicFactor = 0.015f;
constexpr int kVirtualStudios = 10;

// A saved int the menu seeds when it is absent, with the range the menu accepts.
struct IntKey {
  const char* key;
  int fallback;
  int min;
  int max;
};

// The first row is also what SeededKey returns for a key not listed here, so its place matters and
// a misspelt key would be checked against 1 to 32.
constexpr IntKey kSeeded[] = {
    {"max_players", 8, 1, 32},    {"bot_count", 8, 0, 255},     {"bot_difficulty", 5, 0, 10},
    {"traffic", 10, 0, 100},      {"opt_class_quality", 9, 0, 31}, {"drop_weapon", 1, 0, 1},
    {"shadows", 0, 0, 1},         {"friendly_fire", 1, 0, 1},   {"end_round_sound", 1, 0, 1},
    {"radio", 1, 0, 1},           {"sensitivity", 50, 0, 100},  {"volume", 50, 0, 100},
    {"music_volume", 50, 0, 100},
};

const IntKey& SeededKey(std::string_view key) {
  for (const IntKey& k : kSeeded) {
    if (key == k.key) return k;
  }
  return kSeeded[0];
}

// The saved value, or the key's default (logged) when it lies outside the key's range.
int LoadChecked(const IntKey& k, int value) {
  if (value >= k.min && value <= k.max) return value;
  // Only the returned value is corrected. The stored one stays as it is, so the warning comes back
  // at the next load until something saves the key again.
  eng::Log::Warn("menu: saved \"", k.key, "\" = ", value, " is outside ", k.min, "..", k.max,
                    "; using ", k.fallback);
  return k.fallback;
}

int LoadSeeded(std::string_view key) {
  const IntKey& k = SeededKey(key);
  return LoadChecked(k, SavedSettings::GetInt(key));
}

// Exactly 1 counts as on; a stored 2 or -1 reads as off.
bool LoadFlag(std::string_view key) { return SavedSettings::GetInt(key) == 1; }

void SaveFlag(std::string_view key, bool value) { SavedSettings::SetInt(key, value ? 1 : 0); }

// The length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::vector<std::string> sc_menu::DefaultSymbols() {
  std::vector<std::string> symbols;
  for (char c = '0'; c <= '9'; ++c) symbols.emplace_back(1, c);
  for (char c = 'a'; c <= 'z'; ++c) symbols.emplace_back(1, c);
  for (char c = 'A'; c <= 'Z'; ++c) symbols.emplace_back(1, c);
  return symbols;
}

// The limit counts characters, not bytes: 32 two-byte letters are all kept and take 64 bytes.
// Dropped bytes do not count towards it.
std::string sc_menu::CleanName(const std::string& name) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < name.size() && characters < kMaxNameLength;) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const size_t n = SequenceLength(lead);
    // The last test drops a sequence that the end of the string cuts short, which keeps append
    // from storing half a character.
    if (lead >= 0x20 && lead != 0x7F && i + n <= name.size()) {
      out.append(name, i, n);
      ++characters;
    }
    i += n;
  }
  return out;
}

sc_menu::sc_menu() = default;
// Defined here, where status_probe.h is included, because destroying the unique_ptr needs the
// whole StatusProbe type and the header only declares it.
sc_menu::~sc_menu() = default;

void sc_menu::Awake() {
  eng::Random& random = runtime().random();
  if (SavedSettings::HasKey("profile_name")) {
    profile_name = CleanName(SavedSettings::GetString("profile_name"));
  } else {
    profile_name = "Player " + std::to_string(random.Range(0, 10000));
  }
  room_name = "Game Name " + std::to_string(random.Range(0, 10000));
  // DefaultOpt writes saved keys and no fields, so it has to come before StartOpt, which loads
  // them. It sets default_opt to 1 and therefore runs once per set of saved settings.
  if (SavedSettings::GetInt("default_opt") == 0) DefaultOpt();
  StartOpt();
  SetProfileIndex();
  CreateFakeServers();
}

void sc_menu::Start() {
  // Back from a map scene: the message queue runs again and the room is left.
  if (eng::RoomClient* room = Room()) {
    room->SetQueuePaused(false);
    if (room->InRoom()) room->LeaveRoom();
  }
  if (!SavedSettings::HasKey(kMenuLogKey)) return;
  Log(SavedSettings::GetString(kMenuLogKey));
  SavedSettings::DeleteKey(kMenuLogKey);
}

void sc_menu::OnDestroy() {
  if (probe_) probe_->Cancel();
  if (room_callbacks_ == 0) return;
  if (eng::RoomClient* room = Room()) room->RemoveCallbacks(room_callbacks_);
  room_callbacks_ = 0;
}

void sc_menu::Update() {
  StepLog();
  CountPlayers();
  StepVirtualStudio();
  // Applied per frame, so a change to opt_volume or opt_music_volume is heard at once, before
  // ApplyOpt saves it.
  ApplyVolumes();
  UpdateScroll();
  ProbeStep();
}

void sc_menu::StepLog() {
  gui_label* label = error_log.Get();
  if (!label || !label->enabled()) return;
  label->text = log;
  log_timer += runtime().time().delta_time();
  if (log_timer <= kLogSeconds) return;
  log.clear();
  log_timer = 0;
  label->set_enabled(false);
}

void sc_menu::StepVirtualStudio() {
  // Slot 0 means none, and the key does not leave it: 3 becomes 4, 10 wraps to 1, 0 stays 0.
  if (!eng::Input::GetKeyDown(eng::KeyCode::V) || virtual_studio < 1) return;
  virtual_studio = virtual_studio >= kVirtualStudios ? 1 : virtual_studio + 1;
}

void sc_menu::Log(const std::string& text) {
  log = text;
  // The timer restarts with each message, so one that replaces another after 4 s still gets its
  // own 5 s. The label takes the text at the next StepLog.
  log_timer = 0;
  eng::Log::Info("menu: ", text);
  if (gui_label* label = error_log.Get()) label->set_enabled(true);
}

void sc_menu::DefaultOpt() {
  SavedSettings::SetInt("default_opt", 1);
  SavedSettings::SetInt("quality", 3);
  SavedSettings::SetInt("sensitivity", 50);
  SavedSettings::SetInt("volume", 50);
  SavedSettings::SetInt("music_volume", 50);
  SavedSettings::SetInt("fps_enabled", 0);
  SavedSettings::SetInt("UseHightQuality", 0);
  SavedSettings::SetInt("end_round_sound", 1);
  SavedSettings::SetInt("muzzle_flash", 1);
  SavedSettings::SetInt("bullet_impact", 1);
  SavedSettings::SetInt("double_click", 0);
  SavedSettings::SetInt("aim", 1);
  SavedSettings::SetInt("auto_balance", 1);
  SavedSettings::SetInt("vehicles", 1);
  SavedSettings::SetInt("60fps", 0);
}

void sc_menu::StartOpt() {
  SavedSettings::SetInt("ChangeMap", 0);
  // double_click is switched off at each start of the menu, before LoadFlags reads it, so a saved
  // 1 lasts no longer than that.
  if (SavedSettings::GetInt("double_click") == 1) SavedSettings::SetInt("double_click", 0);
  if (!SavedSettings::HasKey("screen_width_max")) {
    SavedSettings::SetInt("screen_width_max", eng::Screen::width());
  }
  if (!SavedSettings::HasKey("screen_height_max")) {
    SavedSettings::SetInt("screen_height_max", eng::Screen::height());
  }
  // Seeding comes before loading so the checked keys exist, and SetGraphics comes last because it
  // needs opt_class_quality and opt_shadows already loaded.
  SeedMissing();
  LoadInts();
  LoadFlags();
  SeedWeaponSkins();
  ApplyVolumes();
  SetGraphics(opt_class_quality);
}

void sc_menu::SeedMissing() {
  for (const IntKey& k : kSeeded) {
    if (!SavedSettings::HasKey(k.key)) SavedSettings::SetInt(k.key, k.fallback);
  }
}

void sc_menu::LoadInts() {
  screen_max = {static_cast<float>(SavedSettings::GetInt("screen_width_max")),
                static_cast<float>(SavedSettings::GetInt("screen_height_max"))};
  // The remainder comes first, then the range check: 300 becomes 44 and 256 becomes 0, both
  // accepted, while -5 stays -5, fails the check and gives 8.
  max_bots = LoadChecked(SeededKey("bot_count"), SavedSettings::GetInt("bot_count") % 256);
  bot_difficulty = LoadSeeded("bot_difficulty");
  max_players = LoadSeeded("max_players");
  traffic = LoadSeeded("traffic");
  opt_class_quality = LoadSeeded("opt_class_quality");
  opt_sensitivity = LoadSeeded("sensitivity");
  opt_volume = LoadSeeded("volume");
  opt_music_volume = LoadSeeded("music_volume");
}

void sc_menu::LoadFlags() {
  opt_fps = LoadFlag("fps_enabled");
  opt_hight_quality = LoadFlag("UseHightQuality");
  opt_end_round_sound = LoadFlag("end_round_sound");
  opt_radio = LoadFlag("radio");
  opt_60fps = LoadFlag("60fps");
  opt_muzzle_flash = LoadFlag("muzzle_flash");
  opt_double_click = LoadFlag("double_click");
  opt_bullet_impact = LoadFlag("bullet_impact");
  opt_aim = LoadFlag("aim");
  opt_shadows = LoadFlag("shadows");
  friendly_fire = LoadFlag("friendly_fire");
  auto_balance = LoadFlag("auto_balance");
  draw_names = LoadFlag("draw_names");
  vehicles = LoadFlag("vehicles");
  drop_weapon = LoadFlag("drop_weapon");
  tps = LoadFlag("tps");
}

// The first ten weapon decals are owned from the start.
void sc_menu::SeedWeaponSkins() {
  for (int k = 0; k < 10; ++k) {
    const std::string key = "weapon_skin" + std::to_string(k);
    if (!SavedSettings::HasKey(key)) SavedSettings::SetInt(key, 1);
  }
}

void sc_menu::ApplyVolumes() {
  eng::AudioListener::set_volume(static_cast<float>(opt_volume) * kListenerFactor);
  if (eng::AudioSource* music = Music()) {
    music->volume = static_cast<float>(opt_music_volume) * kMusicFactor;
  }
}

eng::AudioSource* sc_menu::Music() { return object().GetComponent<eng::AudioSource>(); }

// muzzle_flash and bullet_impact are not written from their fields: SetGraphics at the end saves
// them from the preset. Running it again also brings the menu light in line with a changed
// opt_shadows.
void sc_menu::ApplyOpt() {
  SavedSettings::SetInt("opt_class_quality", opt_class_quality);
  SavedSettings::SetInt("sensitivity", opt_sensitivity);
  SavedSettings::SetInt("volume", opt_volume);
  SavedSettings::SetInt("music_volume", opt_music_volume);
  SaveFlag("fps_enabled", opt_fps);
  SaveFlag("end_round_sound", opt_end_round_sound);
  SaveFlag("radio", opt_radio);
  SaveFlag("60fps", opt_60fps);
  SaveFlag("double_click", opt_double_click);
  SaveFlag("aim", opt_aim);
  SaveFlag("shadows", opt_shadows);
  ApplyVolumes();
  SetGraphics(opt_class_quality);
}

void sc_menu::SaveParams() {
  SavedSettings::SetString("profile_name", profile_name);
  SavedSettings::SetString("room_name", room_name);
  SaveFlag("multyplayer", multiplayer);
}

// Kept once stored; otherwise 50 symbols are drawn and saved, so later starts find the same index.
void sc_menu::SetProfileIndex() {
  if (SavedSettings::HasKey("profile_index")) {
    profile_index = SavedSettings::GetString("profile_index");
    return;
  }
  profile_index.clear();
  eng::Random& random = runtime().random();
  const int count = static_cast<int>(symbol.size());
  for (size_t i = 0; i < kProfileIndexLength && count > 0; ++i) {
    // Relies on Range leaving out its upper end: with the default 62 symbols the last valid
    // position is 61. An empty alphabet skips the loop.
    profile_index += symbol[static_cast<size_t>(random.Range(0, count))];
  }
  SavedSettings::SetString("profile_index", profile_index);
}

void sc_menu::SetGraphics(int index) {
  // Stored before the lookup, so the chosen index is kept even when no preset matches and nothing
  // else changes.
  opt_class_quality = index;
  const ClassQuality* preset = Preset(index);
  if (!preset) {
    eng::Log::Warn("menu: no graphics preset ", index, "; the graphics settings stay");
    return;
  }
  // Saving goes first because the shader switchers act on the saved tier.
  SaveGraphics(*preset);
  ShadeMenuLight(*preset);
  ApplyShaderTier();
}

const ClassQuality* sc_menu::Preset(int index) const {
  const sc_menu_new* windows = script_menu.Get();
  // Presets belong to the menu windows, so with script_menu unset there are none. Positions count
  // from 0; the quality slider shows them from 1.
  if (!windows || index < 0 || index >= static_cast<int>(windows->quality.size())) return nullptr;
  return &windows->quality[static_cast<size_t>(index)];
}

// The keys every map scene reads at its start.
void sc_menu::SaveGraphics(const ClassQuality& p) {
  SavedSettings::SetInt("quality", p.quality);
  SavedSettings::SetInt("camera_distance", p.camera_distance);
  SavedSettings::SetInt("flare_distance", p.flare_distance);
  SavedSettings::SetInt("traffic_timer", p.traffic_timer);
  SavedSettings::SetInt("particles", p.particles);
  SavedSettings::SetInt("water_quality", p.water);
  SavedSettings::SetInt("effect_particles", p.effect_particles);
  SavedSettings::SetInt("UseHightQuality", static_cast<int>(p.high_quality));
  SavedSettings::SetInt("vSyncCount", p.vSyncCount);
  SaveFlag("trees", p.trees);
  SaveFlag("muzzle_flash", p.muzzle_flash);
  SaveFlag("bullet_impact", p.bullet_impacts);
  SaveFlag("fog", p.fog);
  SaveFlag("flare", p.flare);
  // shadows_opt is what the preset allows, apart from the player's own choice under shadows, which
  // ApplyOpt saves.
  SaveFlag("shadows_opt", p.shadows);
}

void sc_menu::ShadeMenuLight(const ClassQuality& p) {
  eng::Light* sun = dir_light.Get();
  if (!sun) return;
  // Both must agree: a preset with shadows and the option off gives none, as does the option on
  // under a preset without them.
  sun->shadows = p.shadows && opt_shadows ? eng::LightShadows::kHard : eng::LightShadows::kNone;
}

// The menu's own switcher and any other loaded (a map's) take the tier just saved at once.
void sc_menu::ApplyShaderTier() {
  std::vector<sc_set_shader*> switchers;
  runtime().FindObjectsOfType(switchers);
  sc_set_shader* own = script_shader.Get();
  // Added only when the search did not return it, so it is switched even then and not run twice.
  if (own && std::find(switchers.begin(), switchers.end(), own) == switchers.end()) {
    switchers.push_back(own);
  }
  for (sc_set_shader* s : switchers) s->SetShader();
}

std::string ModEnumName(WorldRules::EnumMod m) {
  for (const auto& [name, value] : eng::EnumNames<WorldRules::EnumMod>::kNames) {
    if (value == static_cast<int>(m)) return std::string(name);
  }
  return {};
}

std::string sc_menu::ModName(WorldRules::EnumMod m) const {
  if (const sc_language* language = script_language.Get()) {
    if (auto text = language->Text(language->mod, static_cast<int>(m))) return std::string(*text);
  }
  return ModEnumName(m);
}

ServerRow sc_menu::Row(const eng::RoomInfo& room) const {
  static const std::vector<ClassMap> kNoMaps;
  static const std::vector<ClassMod> kNoMods;
  const sc_info* info = script_info.Get();
  constexpr int kCountries = 64;
  return MakeServerRow(room, info ? info->map : kNoMaps, info ? info->mod : kNoMods, kCountries,
                       update_version, [this](WorldRules::EnumMod m) { return ModName(m); });
}

// The opt_ fields and the player and game names are not registered, since StartOpt and Awake set
// them.
void sc_menu::Reflect(eng::TypeBuilder<sc_menu>& t) {
  t.Field("version", &sc_menu::version);
  t.Field("update_version", &sc_menu::update_version);
  t.Field("element_width", &sc_menu::element_width);
  t.Field("element_step", &sc_menu::element_step);
  t.Field("servers_pos", &sc_menu::servers_pos);
  t.Field("update_link", &sc_menu::update_link);
  t.Field("draw_buttons", &sc_menu::draw_buttons);
  t.Field("button", &sc_menu::button);
  t.Field("wats_new", &sc_menu::wats_new);
  t.Field("loading_elements", &sc_menu::loading_elements);
  t.Field("admin", &sc_menu::admin);
  t.Field("virtual_studio", &sc_menu::virtual_studio);
  t.Field("window", &sc_menu::window);
  t.Field("script_language", &sc_menu::script_language);
  t.Field("script_menu", &sc_menu::script_menu);
  t.Field("script_info", &sc_menu::script_info);
  t.Field("script_shader", &sc_menu::script_shader);
  t.Field("dir_light", &sc_menu::dir_light);
  t.Field("error_log", &sc_menu::error_log);
  t.Field("symbol", &sc_menu::symbol);
  // Registered by name for calls such as Invoke, which takes a string; renaming a method means
  // changing the string on both sides.
  t.Method("StartGame", &sc_menu::StartGame);
  t.Method("JoinRoomLoading", &sc_menu::JoinRoomLoading);
  t.Method("CheckInternet", &sc_menu::CheckInternet);
}
