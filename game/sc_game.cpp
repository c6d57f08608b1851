/*
 * Turns the saved settings into the scene's graphics, water, effect and tree choices, and drives
 * the registry's work for each frame. Awake reads the settings before it applies them, Start
 * handles the trees, and Update passes one frame time to the timed parts. The saved numbers end up
 * in registry members such as water_layer and effect_particles, which index lists filled in by the
 * scene; an index without an entry falls back to a plain choice with a single warning.
 */
#include "game/sc_game.h"

#include <cmath>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "game/sc_net_work.h"
#include "game_base/game_sound.h"
#include "text/sc_language.h"
#include "engine/net/remote_calls.h"

namespace {

using eng::SavedSettings;

// A saved number whether the menu stored it as an int or a float; 0 when missing.
float SavedNumber(const char* key) {
  if (!SavedSettings::HasKey(key)) return 0;
  // NAN marks "no float under this key", as no real setting equals it; the value is then read as
  // an int.
  const float as_float = SavedSettings::GetFloat(key, NAN);
  return std::isnan(as_float) ? static_cast<float>(SavedSettings::GetInt(key)) : as_float;
}

// Only exactly 1 counts as on; `missing` is the value assumed when the key is absent.
bool SavedIsOne(const char* key, int missing = 0) {
  return SavedSettings::GetInt(key, missing) == 1;
}

}  // namespace

// Gives null both when there is no registry and when the one found is of another type.
sc_game* sc_game::Find() {
  return dynamic_cast<sc_game*>(WorldAssets::Find());
}

// The cast gives null for an unset reference or another type, so callers test the result before
// using it.
sc_net_work* sc_game::Network() const {
  return dynamic_cast<sc_net_work*>(script_network.Get());
}

// ReadSettings must come first, because SetWaterQuality works from the water_layer it loads.
void sc_game::Awake() {
  ReadSettings();
  SetWaterQuality();
  SetQuality();
  // The delayed call goes by a string, the same name Reflect registers, so the compiler does not
  // check it.
  Invoke("SetQualityShaders", 1.0f);
}

void sc_game::ReadSettings() {
  multiplayer = SavedIsOne("multyplayer");
  // The menu's first start saves both on; a game started without it gets the same.
  muzzle_flash = SavedIsOne("muzzle_flash", 1);
  bullet_impact = SavedIsOne("bullet_impact", 1);
  // Settings guarded by HasKey keep the value the scene gave them when nothing is saved; the
  // on/off settings around them are overwritten either way.
  if (SavedSettings::HasKey("flare_distance")) {
    flare_distance = SavedSettings::GetInt("flare_distance");
  }
  if (SavedSettings::HasKey("particles")) particles = SavedSettings::GetInt("particles");
  // Hard sun shadows need both saved switches on; either one alone leaves them off.
  graphics.sun_hard_shadows = SavedIsOne("shadows_opt") && SavedIsOne("shadows");
  if (SavedSettings::HasKey("water_quality")) {
    water_layer = SavedSettings::GetInt("water_quality");
  }
  graphics.vsync = false;
  graphics.target_frame_rate = SavedIsOne("60fps") ? 60 : 30;
  // Scales the saved volume down: 100 becomes 0.7 and a missing key gives silence.
  graphics.listener_volume = SavedNumber("volume") * 0.007f;
  if (GameSound* sound = GameSound::Get()) sound->SetListenerVolume(graphics.listener_volume);
}

// Maps water_layer to a mode: 0 or less gives mode 0, 1 gives mode 1, and from 2 up it gives mode
// 2 with a refraction mask. Without water in the scene the graphics settings are left untouched.
void sc_game::SetWaterQuality() {
  if (!water) return;
  if (water_layer <= 0) {
    graphics.water_mode = 0;
    return;
  }
  if (water_layer == 1) {
    graphics.water_mode = 1;
    return;
  }
  // Masks are numbered from 0 while the levels that use them start at 2, so level 3 takes
  // water_layer_mask[1]. The returns above guarantee that the difference is not negative, which
  // keeps the cast below valid.
  const int mask = water_layer - 2;
  if (static_cast<size_t>(mask) >= water_layer_mask.size()) {
    WarnOnce(water_mask_warned_, "sc_game: water quality " + std::to_string(water_layer) +
                                     " has no refraction mask; using the simple water");
    graphics.water_mode = 0;
    return;
  }
  graphics.water_mode = 2;
  graphics.water_refraction_mask = water_layer_mask[mask];
}

// Swaps the templates in explosion_effect for those of the chosen detail set. The sets themselves
// are not changed, so it can run again after the setting changes.
void sc_game::SetQuality() {
  if (SavedSettings::HasKey("effect_particles")) {
    effect_particles = SavedSettings::GetInt("effect_particles");
  }
  if (effect_particles < 0 ||
      static_cast<size_t>(effect_particles) >= explosion_effect_lod.size()) {
    // Set 0 is the fallback, so with no sets at all there is nothing to fall back on and the
    // templates stay as they are.
    if (explosion_effect_lod.empty()) return;
    WarnOnce(effect_particles_warned_, "sc_game: effect detail " +
                                           std::to_string(effect_particles) +
                                           " has no effect set; using set 0");
    // The corrected index is stored in the member, so later readers of effect_particles see 0 too.
    effect_particles = 0;
  }
  const std::vector<TransformEntry>& set = explosion_effect_lod[effect_particles].transform_;
  // The shorter list sets the limit: with five effects and a set of three, slots 0 to 2 are
  // replaced and 3 and 4 keep their templates. A slot that is empty stays empty, whatever the set
  // holds.
  for (size_t i = 0; i < explosion_effect.size() && i < set.size(); ++i) {
    if (explosion_effect[i]) explosion_effect[i] = set[i].templ;
  }
}

void sc_game::SetQualityShaders() {
  // Shader switching by quality belongs to the scene's shader switchers.
  (void)SavedSettings::GetInt("UseHightQuality");
}

void sc_game::Start() {
  mobile = true;
  LoadQuality();
}

void sc_game::LoadQuality() {
  quality = SavedSettings::GetInt("quality");
  if (SavedSettings::GetInt("trees") == 0) DestroyTrees();
}

void sc_game::DestroyTrees() {
  // The list is not emptied, so code that walks `trees` later must still test each reference.
  for (const eng::Ref<eng::Object>& tree : trees) {
    if (tree) runtime().Destroy(tree.Get());
  }
}

void sc_game::Update() {
  const float dt = runtime().time().delta_time();
  UpdateKillStreak(dt);
  UpdateKillFeed(dt);
  UpdateSoundPool();
  UpdateHitEffectPools();
  UpdateTracerPool();
}

// The timer runs only while a streak is open. Once it passes the limit, count and timer are
// cleared together, so the next streak starts from zero time.
void sc_game::UpdateKillStreak(float dt) {
  if (kill_count <= 0) return;
  kill_count_timer += dt;
  if (kill_count_timer > kKillStreakSeconds) {
    kill_count = 0;
    kill_count_timer = 0;
  }
}

// Each kind of warning has its own flag, passed by reference, so one problem does not silence
// another. The flags are mutable members, which lets const methods warn too, and they last as long
// as this registry.
void sc_game::WarnOnce(bool& warned, const std::string& message) const {
  if (warned) return;
  warned = true;
  eng::Log::Warn(message);
}

// Copies the catalogue entry at comander_target_weapon over the one at comander_current_weapon:
// with target 5 and current 2, entry 2 is replaced by a clone of entry 5. Both indices are checked
// before either is used, so a bad pair changes nothing.
void sc_game::AddWeaponClass() {
  const auto in_range = [this](int i) { return i >= 0 && static_cast<size_t>(i) < weapon.size(); };
  if (!in_range(comander_current_weapon) || !in_range(comander_target_weapon)) {
    WarnOnce(comander_warned_, "sc_game: weapon copy " + std::to_string(comander_target_weapon) +
                                   " -> " + std::to_string(comander_current_weapon) +
                                   " is outside the weapon catalogue");
    return;
  }
  weapon[comander_current_weapon] = weapon[comander_target_weapon].Clone();
}

void sc_game::Reflect(eng::TypeBuilder<sc_game>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  // Hit rules run on the peer that owns the shooter, so any peer may have to show an impact on the
  // others; a narrower sender would lose those effects.
  eng::net::AllowRemoteCalls<sc_game>({
      {"CreateImpact", S::kAnyone},
  });
  t.Field("language", &sc_game::language);
  t.Field("quality", &sc_game::quality);
  t.Field("flare_distance", &sc_game::flare_distance);
  t.Field("particles", &sc_game::particles);
  t.Field("effect_particles", &sc_game::effect_particles);
  t.Field("sit_place", &sc_game::sit_place);
  t.Field("water_layer", &sc_game::water_layer);
  t.Field("comander_current_weapon", &sc_game::comander_current_weapon);
  t.Field("comander_target_weapon", &sc_game::comander_target_weapon);
  t.Field("sound_death", &sc_game::sound_death);
  t.Field("sound_damage", &sc_game::sound_damage);
  t.Field("sound_step", &sc_game::sound_step);
  t.Field("sound_team_go", &sc_game::sound_team_go);
  t.Field("sound_team_damage", &sc_game::sound_team_damage);
  t.Field("sound_controll_point", &sc_game::sound_controll_point);
  t.Field("sound_bomb_planted", &sc_game::sound_bomb_planted);
  t.Field("sound_bomb_defuse", &sc_game::sound_bomb_defuse);
  t.Field("sound_select_weapon", &sc_game::sound_select_weapon);
  t.Field("sound_hit_head", &sc_game::sound_hit_head);
  t.Field("sound_car_crush", &sc_game::sound_car_crush);
  t.Field("sound_car_crush_high", &sc_game::sound_car_crush_high);
  t.Field("sound_kill", &sc_game::sound_kill);
  t.Field("sound_win", &sc_game::sound_win);
  t.Field("sound_other", &sc_game::sound_other);
  t.Field("explosion", &sc_game::explosion);
  t.Field("explosion_effect", &sc_game::explosion_effect);
  t.Field("death_material", &sc_game::death_material);
  t.Field("target", &sc_game::target);
  t.Field("trees", &sc_game::trees);
  t.Field("bullet_points", &sc_game::bullet_points);
  t.Field("explosion_effect_lod", &sc_game::explosion_effect_lod);
  t.Field("muzzle_flash_effect", &sc_game::muzzle_flash_effect);
  t.Field("muzzle_flash_effect_lod", &sc_game::muzzle_flash_effect_lod);
  t.Field("weapon", &sc_game::weapon);
  t.Field("take_object", &sc_game::take_object);
  t.Field("license", &sc_game::license);
  t.Field("armor", &sc_game::armor);
  t.Field("helmet", &sc_game::helmet);
  t.Field("bullet_type", &sc_game::bullet_type);
  t.Field("bullet_decal", &sc_game::bullet_decal);
  t.Field("vehicle_color", &sc_game::vehicle_color);
  t.Field("vehicle_tex_color", &sc_game::vehicle_tex_color);
  t.Field("tex_controll_point_bar", &sc_game::tex_controll_point_bar);
  t.Field("tex_players", &sc_game::tex_players);
  t.Field("tex_kill_list", &sc_game::tex_kill_list);
  t.Field("sprite_controll_point_bar", &sc_game::sprite_controll_point_bar);
  t.Field("sprite_power_bar", &sc_game::sprite_power_bar);
  t.Field("sprite_armor", &sc_game::sprite_armor);
  t.Field("sprite_helmet", &sc_game::sprite_helmet);
  t.Field("water_layer_mask", &sc_game::water_layer_mask);
  t.Field("minimap_icon", &sc_game::minimap_icon);
  t.Field("bank_point", &sc_game::bank_point);
  t.Field("place_direction", &sc_game::place_direction);
  t.Field("wheel_hit", &sc_game::wheel_hit);
  t.Field("tex_white_flag", &sc_game::tex_white_flag);
  t.Field("out_vehicle_ray", &sc_game::out_vehicle_ray);
  t.Field("layer_shot", &sc_game::layer_shot);
  t.Field("layer_static", &sc_game::layer_static);
  t.Field("see_bot", &sc_game::see_bot);
  t.Field("target_point", &sc_game::target_point);
  t.Field("weapon_network", &sc_game::weapon_network);
  t.Field("free_particle", &sc_game::free_particle);
  t.Field("all_particle", &sc_game::all_particle);
  t.Field("script_player", &sc_game::script_player);
  t.Field("script_camera", &sc_game::script_camera);
  t.Field("script_network", &sc_game::script_network);
  t.Field("script_language", &sc_game::script_language);
  t.Field("water", &sc_game::water);
  t.Field("audio_source", &sc_game::audio_source);
  t.Field("audio_source_sound", &sc_game::audio_source_sound);
  t.Field("direction_light", &sc_game::direction_light);
  // Invoke finds its target by string, so the names given there, such as SlowTimeFalse and
  // SetQualityShaders, have to match the ones registered here.
  t.Method("DeathPlayer", &sc_game::DeathPlayer);
  t.Method("ResetControllPlayer", &sc_game::ResetControllPlayer);
  t.Method("SlowTimeFalse", &sc_game::SlowTimeFalse);
  t.Method("ShowInterstitial", &sc_game::ShowInterstitial);
  t.Method("DeathPlayerFps", &sc_game::DeathPlayerFps);
  t.Method("AddWeaponClass", &sc_game::AddWeaponClass);
  t.Method("SetWaterQuality", &sc_game::SetWaterQuality);
  t.Method("SetQuality", &sc_game::SetQuality);
  t.Method("LoadQuality", &sc_game::LoadQuality);
  t.Method("SetQualityShaders", &sc_game::SetQualityShaders);
  t.Method("CreateImpact", &sc_game::CreateImpact);
}
