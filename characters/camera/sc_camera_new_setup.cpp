// The game camera's set-up, presets, targets and first-person switching.
#include <algorithm>

#include "characters/camera/camera_rig.h"
#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "characters/sc_take_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game_base/item_records.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_label.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_weapon.h"

// The order matters: FindRig supplies the `main_camera` that SetCameraDistance writes to, and
// ReadSettings loads the distance and fog switch it reads.
void sc_camera_new::Awake() {
  FindRig();
  ReadSettings();
  SetType(current_index);
  // Zero stands for the stored `camera_distance`, so this applies the value just read from the
  // settings.
  SetCameraDistance(true, 0);
  if (mm_angle && script_game && script_game->script_network) {
    const float s = script_game->script_network->mini_map_scale;
    eng::Transform& t = mm_angle->transform();
    // Only x and z take the map scale; the marker keeps its own y scale.
    t.set_local_scale({s, t.local_scale().y, s});
  }
}

void sc_camera_new::FindRig() {
  const CameraRig rig = FindCameraRig(transform());
  camera_children = rig.children;
  ray_point = rig.ray_point;
  camera_transform = rig.transform;
  camera_main_transform = rig.main_transform;
  main_camera = rig.camera;
  weapon = camera_main_transform ? camera_main_transform->Find("weapon") : nullptr;
  if (!camera_main_transform) eng::Log::Warn("sc_camera_new: the camera rig is incomplete");
}

// Sensitivity and camera distance keep their present values when the key is missing. The switches
// count as on only when the stored number is exactly 1.
void sc_camera_new::ReadSettings() {
  const eng::SettingsStore& settings = runtime().settings();
  if (settings.HasKey("sensitivity")) {
    rotation_speed = static_cast<float>(settings.GetInt("sensitivity"));
  }
  aim = settings.GetInt("aim") == 1;
  if (but_fire) but_fire->double_pressed = settings.GetInt("double_click") == 1;
  if (settings.HasKey("camera_distance")) camera_distance = settings.GetInt("camera_distance");
  enabled_fog = settings.GetInt("fog") == 1;
}

// Copies the preset into `current_type`, so later changes to `current_type`, such as the zoom
// SetFpsZoom writes, leave the list untouched and last until the next SetType. An index outside
// the list is logged and leaves `current_type` as it was.
void sc_camera_new::SetType(int index) {
  if (index < 0 || index >= static_cast<int>(type.size())) {
    eng::Log::Warn("sc_camera_new: no camera preset ", index, " (", type.size(), " presets)");
    return;
  }
  current_index = index;
  current_type = type[static_cast<size_t>(index)];
}

// A non-zero `distance` applies to this call alone, since `camera_distance` is not changed by it.
void sc_camera_new::SetCameraDistance(bool fog_on, int distance) {
  const int d = distance == 0 ? camera_distance : distance;
  // With fog switched off in the settings, the fog object's active state is left alone.
  if (enabled_fog && fog) fog->SetActive(fog_on);
  if (main_camera) main_camera->far_clip_plane = static_cast<float>(d);
  if (fog_on && fog) {
    // A `camera_distance` of 500 gives a fog scale of 5 in x and z, with y fixed at 1.
    const float s = static_cast<float>(camera_distance) / 100.0f;
    fog->transform().set_local_scale({s, 1, s});
  }
}

// Picks a camera of the vehicle the target sits in and remembers it in `vehicle_index`. A negative
// `index` keeps the remembered one, and `next` moves one on.
void sc_camera_new::SetVehicleCam(bool next, int index) {
  const sc_man* man = target.Get();
  const sc_vehicle* vehicle = man ? man->script_vehicle.Get() : nullptr;
  if (!vehicle) return;
  if (index >= 0) vehicle_index = index;
  if (next) ++vehicle_index;
  // Wraps the cycle, with 3 points going from 2 to 3 and back to 0, and also catches an index
  // remembered from a vehicle with more points. It runs before the empty check, so an empty list
  // resets the index to 0.
  if (vehicle_index >= static_cast<int>(vehicle->camera_point.size())) vehicle_index = 0;
  if (vehicle->camera_point.empty()) return;
  SetType(vehicle->camera_point[static_cast<size_t>(vehicle_index)].index);
}

// A non-zero `set_index` shows that preset directly, past the `man_camera` list; otherwise the
// list entry at the cycle position is used. As 0 means "not given", preset 0 can be reached only
// through the list.
void sc_camera_new::SetManCam(bool next, int index, int set_index) {
  const sc_man* man = target.Get();
  if (!man) return;
  // A reference, so that the steps below persist. Men with `player` set and the others keep
  // separate positions, and changing between them does not disturb either.
  int& cycle = man->player ? man_index : bot_index;
  if (set_index == 0 && index >= 0) cycle = index;
  if (next) ++cycle;
  if (cycle >= static_cast<int>(man_camera.size()) || cycle < 0) cycle = 0;
  if (set_index != 0) {
    SetType(set_index);
  } else if (!man_camera.empty()) {
    SetType(man_camera[static_cast<size_t>(cycle)]);
  }
}

// A null man is ignored and the old target stays. The previous man gets his skin and weapon model
// back first, because first-person view may have hidden them and nothing here reaches him once
// `target` is replaced.
void sc_camera_new::SetTarget(sc_man* man) {
  if (!man) return;
  if (sc_man* previous = target.Get()) {
    previous->DrawSkin(true);
    const sc_weapon* weapons = previous->Weapons();
    if (weapons && weapons->weapon_ob) weapons->weapon_ob->SetActive(true);
  }
  target = man;
  body_hidden_ = false;
  pitch_steered_ = false;
  if (script_player) script_player->script_man = man;
  // ActivateWeapon and the camera choice below work on `target`, so they must follow its
  // assignment.
  if (IsPresetFps()) ActivateWeapon(true);
  if (man->script_vehicle) {
    // The -1 asks for the remembered camera, without a step onwards.
    SetVehicleCam(false, -1);
  } else {
    SetManCam(false, -1, 0);
  }
}

// Follows a plain object instead of a man. When `points` is not empty, its first entry is followed
// and `target_object` is not used.
void sc_camera_new::SetTargetTransform(eng::Object* target_object, int preset,
                                       const eng::Vector3& rotation_offset,
                                       const eng::Vector3& start_rotation,
                                       const std::vector<eng::Object*>& points) {
  eng::Object* followed = target_object;
  if (!points.empty()) {
    point.assign(points.begin(), points.end());
    point_index = 0;
    followed = points.front();
  }
  if (!followed) return;
  if (camera_children) camera_children->set_local_euler_angles({});
  target_transform = followed;
  target_transform_rotation = rotation_offset;
  // Must run while `target` is still set: ActivatePlayer needs the man to show his body and weapon
  // again, and returns at once without one.
  if (target) ActivateWeapon(false);
  target = nullptr;
  const eng::Transform& t = followed->transform();
  // The start rotation is added to the object's own, so a start yaw of 90 on an object turned by
  // 30 gives 120.
  transform().set_euler_angles(start_rotation + t.euler_angles());
  transform().set_position(t.position());
  SetType(preset);
}

// Steps `current_index` itself, not the cycle positions SetManCam and SetVehicleCam use. With no
// living target, preset 0 is final, while another preset can still be left.
void sc_camera_new::NextCamera() {
  const sc_man* man = target.Get();
  const bool live = man && !man->death;
  if (!live && current_index == 0) return;
  ++current_index;
  const bool in_vehicle = man && man->script_vehicle;
  // On foot the index runs below the size of `man_camera`: with 3 entries it goes 0, 1, 2, 0.
  if (!in_vehicle && current_index >= static_cast<int>(man_camera.size())) current_index = 0;
  if (current_index >= static_cast<int>(type.size())) {
    // Past the last preset, a man in a vehicle restarts at the first vehicle camera, or at 0 if
    // there is none.
    current_index = in_vehicle && !vehicle_camera.empty() ? vehicle_camera[0] : 0;
  }
  SetType(current_index);
}

void sc_camera_new::GrayEffect(bool activate) {
  if (!lab_gray_effect) return;
  lab_gray_effect->set_enabled(activate);
  // Set on each call, also when switching off, so the effect starts from the same alpha every time
  // it is turned on.
  lab_gray_effect->alpha = 1.2f;
}

void sc_camera_new::Swim(bool swim_on) {
  // Comes before the early return, so that the object follows the camera in x and z on each call,
  // at its own height, even while `swim` stays the same.
  if (under_water) {
    eng::Transform& t = under_water->transform();
    const eng::Vector3 at = transform().position();
    t.set_position({at.x, t.position().y, at.z});
  }
  if (swim_on == swim) return;
  swim = swim_on;
  for (eng::Object* o : {water_effect.Get(), water_particle.Get(), under_water.Get()}) {
    if (o) o->SetActive(swim_on);
  }
}

// Switches between the first-person weapon and the man's visible body. Zoom is dropped either way,
// and without a target only the weapon object and the flag change.
void sc_camera_new::ActivateWeapon(bool active) {
  if (script_fps_weapon) script_fps_weapon->Zoom(false);
  if (weapon) weapon->object().SetActive(active);
  weapon_active = active;
  ActivatePlayer(active);
}

void sc_camera_new::ActivatePlayer(bool active) {
  sc_man* man = target.Get();
  if (!man) return;
  body_hidden_ = active;
  man->DrawSkin(!active);
  const sc_weapon* weapons = man->Weapons();
  // In a vehicle the weapon model is left as it is, so leaving first-person view does not make it
  // appear there.
  if (weapons && weapons->weapon_ob && !man->script_vehicle) {
    weapons->weapon_ob->SetActive(!active);
  }
  ActivateObject(active);
}

// A carried item with a first-person variant is held before the camera; any other is hidden.
void sc_camera_new::ActivateObject(bool active) {
  const sc_man* man = target.Get();
  sc_take_object* model = man ? man->take_object_script.Get() : nullptr;
  if (!model) return;
  const WorldAssets* game = man->script_game.Get();
  const int index = man->current_object;
  // The index is checked before the list is read; with no game or an index out of range, the item
  // counts as having no first-person variant.
  const bool first_person = game && index >= 0 &&
                            index < static_cast<int>(game->take_object.size()) &&
                            game->take_object[static_cast<size_t>(index)].fps;
  if (first_person) {
    eng::Object* bone = fps_bone.Get();
    // Leaving first person clears the bone, as does a missing `fps_bone`.
    model->fps_bone = active && bone ? &bone->transform() : nullptr;
  } else {
    model->object().SetActive(!active);
  }
}

sc_man* sc_camera_new::PlayerMan() const {
  const sc_player* player = script_player.Get();
  return player ? player->ControlledMan() : nullptr;
}

bool sc_camera_new::PlayerControls() const {
  const sc_player* player = script_player.Get();
  // The explicit test of `target` keeps two null references from comparing as equal and passing
  // for control.
  return player && player->controll && player->controll_local && target &&
         player->script_man.Get() == target.Get();
}

void ClassCameraTypeNew::Reflect(eng::TypeBuilder<ClassCameraTypeNew>& t) {
  t.Field("type", &ClassCameraTypeNew::type);
  t.Field("name", &ClassCameraTypeNew::name);
  t.Field("raycast", &ClassCameraTypeNew::raycast);
  t.Field("rotate_to_target", &ClassCameraTypeNew::rotate_to_target);
  t.Field("rotate_x", &ClassCameraTypeNew::rotate_x);
  t.Field("zoom_camera", &ClassCameraTypeNew::zoom_camera);
  t.Field("zoom", &ClassCameraTypeNew::zoom);
  t.Field("height", &ClassCameraTypeNew::height);
  t.Field("flang", &ClassCameraTypeNew::flang);
  t.Field("distance", &ClassCameraTypeNew::distance);
  t.Field("rotate_speed", &ClassCameraTypeNew::rotate_speed);
  t.Field("rotate_angle", &ClassCameraTypeNew::rotate_angle);
}

// The rig references, `current_type` and the camera cycle positions are not listed, as FindRig and
// the setters fill them at run time.
void sc_camera_new::Reflect(eng::TypeBuilder<sc_camera_new>& t) {
  t.Field("aim", &sc_camera_new::aim);
  t.Field("target", &sc_camera_new::target);
  t.Field("hit_mask", &sc_camera_new::hit_mask);
  t.Field("type", &sc_camera_new::type);
  t.Field("man_camera", &sc_camera_new::man_camera);
  t.Field("vehicle_camera", &sc_camera_new::vehicle_camera);
  t.Field("current_index", &sc_camera_new::current_index);
  t.Field("camera_distance", &sc_camera_new::camera_distance);
  t.Field("rotation_speed", &sc_camera_new::rotation_speed);
  t.Field("script_fps_weapon", &sc_camera_new::script_fps_weapon);
  t.Field("script_player", &sc_camera_new::script_player);
  t.Field("script_game", &sc_camera_new::script_game);
  t.Field("lab_name", &sc_camera_new::lab_name);
  t.Field("lab_gray_effect", &sc_camera_new::lab_gray_effect);
  t.Field("lab_flash_effect", &sc_camera_new::lab_flash_effect);
  t.Field("but_fire", &sc_camera_new::but_fire);
  t.Field("tex_cross", &sc_camera_new::tex_cross);
  t.Field("cross_3d", &sc_camera_new::cross_3d);
  t.Field("water_effect", &sc_camera_new::water_effect);
  t.Field("water_particle", &sc_camera_new::water_particle);
  t.Field("water", &sc_camera_new::water);
  t.Field("under_water", &sc_camera_new::under_water);
  t.Field("fps_bone", &sc_camera_new::fps_bone);
  t.Field("fog", &sc_camera_new::fog);
  t.Field("mm_angle", &sc_camera_new::mm_angle);
  t.Field("traffic_point", &sc_camera_new::traffic_point);
  t.Method("GrayEffect", &sc_camera_new::GrayEffect);
  t.Method("SetType", &sc_camera_new::SetType);
  t.Method("SetCameraDistance", &sc_camera_new::SetCameraDistance);
}

Character* sc_camera_new::FpsTarget() {
  return target.Get();
}

// The turn factor goes into a field of its own, which leaves the `rotation_speed` read from the
// settings intact.
void sc_camera_new::SetFpsZoom(float field_of_view, float turn_factor) {
  current_type.zoom = field_of_view;
  rotation_speed_temp = turn_factor;
}

int sc_camera_new::AimState() const {
  const sc_player* player = script_player.Get();
  return player ? player->ray_player : 0;
}
