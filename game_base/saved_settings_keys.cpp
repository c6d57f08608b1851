/*
 * Describes the saved settings to a schema: each call gives one key, its type, its limits, the
 * default that a missing key stands for, and a short description. DeclareGameSettings is the entry
 * point and passes the same schema through one helper per group, so a new key belongs in the
 * helper of its group. The default is text for a reader, which is why some are phrases instead of
 * values. No saved value is read or written here.
 */
#include "game_base/saved_settings_keys.h"

#include "engine/core/settings_schema.h"

namespace {

// Leaves headroom in a 32-bit int: two counts at this limit add up to 2000000000, still below
// 2147483647.
constexpr int kMaxCount = 1000000000;

void DeclareNewGame(eng::SettingsSchema& s) {
  s.Text("profile_name", 32, "\"Player \" and a random number", "the player's name");
  s.Text("room_name", 32, "none", "name of the last room created");
  s.Flag("multyplayer", "0", "the map scene is played online");
  s.Text("profile_index", 50, "made once by the menu", "the player's persistent identity");
  // The eleven names stand for 0 to 10 by position, so 0 is Standart and 10 is CapturePoint. A new
  // mode needs both a name at the end and a higher limit, here and in auto_create_mod.
  s.Int("mod", 0, 10, "0", "mode of the next game",
        {"Standart", "Bomb", "CaptureFlag", "Revival", "WeaponTournament", "WeaponRain",
         "RandomWeapon", "SniperDuel", "SniperTournament", "Training", "CapturePoint"});
  s.Int("teams", 2, 3, "2", "number of team slots in use");
  // Three keys, to match the upper limit of "teams"; raising that limit calls for another slot
  // key.
  for (const char* slot : {"country0", "country1", "country2"}) {
    s.Int(slot, -1, 63, "0", "country of the team slot, -1 for no team");
  }
  s.Int("bot_count", 0, 32, "12", "number of bots");
  s.Int("bot_difficulty", 0, 10, "5", "bot difficulty");
  s.Int("max_players", 1, 32, "8", "room capacity");
  s.Int("traffic", 0, 100, "10", "amount of city traffic");
  // These rules share type, default and description, so another on/off rule needs just its key in
  // this list.
  for (const char* rule :
       {"auto_balance", "vehicles", "friendly_fire", "draw_names", "drop_weapon", "tps"}) {
    s.Flag(rule, "0", "match rule");
  }
}

void DeclareOptions(eng::SettingsSchema& s) {
  s.Flag("default_opt", "0", "the first-run defaults have been written");
  s.Int("sensitivity", 0, 100, "50", "camera turn speed");
  s.Int("volume", 0, 100, "50", "master volume");
  s.Int("music_volume", 0, 100, "50", "music volume");
  s.Flag("fps_enabled", "0", "show the frame rate");
  s.Flag("end_round_sound", "0", "play the end-of-round sound");
  s.Flag("radio", "0", "play the radio voice calls");
  s.Flag("60fps", "0", "aim at 60 frames per second instead of 30");
  s.Flag("double_click", "0", "fire by double tap");
  s.Flag("aim", "0", "aim assist");
  s.Flag("shadows", "0", "shadows (with the preset's shadows_opt)");
  s.Int("opt_class_quality", 0, 31, "9", "index of the chosen graphics preset");
  // Ten names for 0 to 9, paired by position; inserting one in the middle would change the meaning
  // of values already saved.
  s.Int("language", 0, 9, "0", "language of the texts",
        {"English", "Russian", "Portuguese", "Spanish", "Arabic", "Turkish", "German", "French",
         "Japanese", "Chinese"});
  s.Flag("auto_create_game", "0", "the automatic-creation test mode (start as a spectator)");
  // Has the same range as "mod" but carries no names, so the two limits have to be changed
  // together.
  s.Int("auto_create_mod", 0, 10, "0", "mode that the automatic-creation test mode chooses");
}

void DeclareGraphics(eng::SettingsSchema& s) {
  s.Int("quality", 0, 5, "0", "quality level of the graphics preset");
  s.Int("camera_distance", 50, 5000, "the camera's own (100)", "far clip distance in metres");
  s.Int("flare_distance", 0, 1000, "30", "largest distance of the sirens' light flares");
  s.Int("traffic_timer", 0, 100, "the traffic's own", "traffic spawn interval");
  s.Int("particles", 0, 1000, "10", "particle budget");
  s.Int("water_quality", 0, 33, "the registry's own",
        "water: 0 simple, 1 reflective, 2+ refractive");
  s.Int("effect_particles", 0, 10, "the registry's own", "detail set of explosion effects");
  // sc_set_shader::SavedTier reads this key by the same literal, so the spelling must stay as it
  // is. Tiers 0, 1 and 2 pick their own shader there, and 3 falls to the highest choice.
  s.Int("UseHightQuality", 0, 3, "0", "material and shader quality level");
  s.Flag("trees", "0 (trees removed)", "keep the map's trees");
  s.Flag("muzzle_flash", "0", "show muzzle flashes");
  s.Flag("bullet_impact", "0", "show impact effects");
  s.Flag("fog", "0", "use the camera's fog object");
  s.Flag("shadows_opt", "0", "the preset allows shadows");
  s.Int("vSyncCount", 0, 4, "0", "vertical sync count of the preset (saved, not applied)");
  s.Flag("flare", "0", "light flares of the preset (saved, not read)");
}

void DeclareProgress(eng::SettingsSchema& s) {
  s.Int("play_timer_min", 0, kMaxCount, "0", "minutes played toward the play-time reward");
  s.Int("play_timer_money", 0, kMaxCount, "0", "play-time reward money waiting");
  s.Int("rank", 0, 1000, "0", "the player's rank");
  s.Int("rank_score", 0, kMaxCount, "0", "score toward the next rank");
  // The same key as sc_info::kMenuMoneyKey. A missing key is what makes sc_info::Start grant the
  // first-start money, so a saved 0 and no key at all mean different things.
  s.Int("menu_money", 0, kMaxCount, "the first-start money", "the menu currency");
  s.Int("mission", 0, 1000, "0", "the mission to offer");
}

void DeclareHudLayout(eng::SettingsSchema& s) {
  s.Flag("fire_static", "0", "the fire buttons keep their knob still (HUD button options)");
  s.Flag("joystick_static", "1, written at the first scene start",
         "the move stick keeps its place (HUD button options)");
  s.Flag("open_button_opt", "none", "the HUD button options have opened by themselves once");
}

void DeclareRoomServer(eng::SettingsSchema& s) {
  s.Text("room_server", 255, "127.0.0.1:5056", "the room server's host:port");
  s.Text("status_url", 255, "the room server's own page", "the page the reachability probe fetches");
}

}  // namespace

void DeclareGameSettings(eng::SettingsSchema& schema) {
  DeclareNewGame(schema);
  DeclareOptions(schema);
  DeclareGraphics(schema);
  DeclareProgress(schema);
  DeclareHudLayout(schema);
  DeclareRoomServer(schema);
}
