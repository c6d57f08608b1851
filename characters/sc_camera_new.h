#pragma once
// The game camera: a rig of four transforms that follows a character (or its vehicle's camera
// point) through scene presets, turns with the touch drag, pulls in before obstacles, assists
// aiming and shows the flash, grey, intoxication and under-water effects.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_base/fps_view_camera.h"

class gui_button_fire;
class gui_label;
class sc_fps_weapon;
class WorldAssets;
class sc_man;
class sc_player;
class sc_vehicle;
namespace eng {
class Camera;
class Transform;
}  // namespace eng

// One camera preset of the scene.
class ClassCameraTypeNew {
  ENG_RECORD(ClassCameraTypeNew)

 public:
  enum class EnumCameraType { tps = 0, fps = 1 };

  EnumCameraType type = EnumCameraType::tps;
  std::string name;
  bool raycast = false;
  bool rotate_to_target = false;
  bool rotate_x = true;
  int zoom_camera = 0;
  float zoom = 0;
  float height = 0;
  float flang = 0;
  float distance = 0;
  float rotate_speed = 50;
  eng::Vector3 rotate_angle;

  static void Reflect(eng::TypeBuilder<ClassCameraTypeNew>& t);
};

template <>
struct eng::EnumNames<ClassCameraTypeNew::EnumCameraType> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{{{"tps", 0}, {"fps", 1}}};
};

class sc_camera_new : public FpsViewCamera {
  ENG_TYPE(sc_camera_new, FpsViewCamera)

 public:
  using EnumCameraType = ClassCameraTypeNew::EnumCameraType;

  // Fixed preset indices.
  static constexpr int kNoTarget = 0;
  static constexpr int kFirstPerson = 1;
  static constexpr int kAimZoom = 2;
  static constexpr int kDeathFps = 11;
  static constexpr int kKiller = 14;

  static constexpr float kSnapFar = 20;
  static constexpr float kSnapNear = 0.2f;
  static constexpr float kGlide = 1;
  static constexpr float kNoTargetTime = 5;
  static constexpr float kAimAngle = 10;
  static constexpr float kAimRange = 150;
  static constexpr float kLockRange = 500;
  // Horizontal distance from the character's axis within which the camera is inside its body.
  static constexpr float kBodyClearance = 0.6f;

  bool zoom = false;
  bool swim = false;
  bool aim = false;
  bool snap = false;
  eng::Ref<sc_man> target;
  eng::Ref<sc_man> old_target;
  eng::Ref<eng::Object> target_transform;
  eng::Ref<eng::Object> target_camera;
  std::vector<eng::Ref<eng::Object>> point;
  int hit_mask = -1;
  std::vector<ClassCameraTypeNew> type;
  ClassCameraTypeNew current_type;
  std::vector<int> man_camera;
  std::vector<int> vehicle_camera;
  int current_index = 0;
  int vehicle_index = 0;
  int man_index = 0;
  int bot_index = 0;
  int camera_distance = 100;
  float rotation_speed = 50;
  float rotation_speed_temp = 1;
  float rotate_y = 0;
  float target_speed = 0;
  bool enabled_fog = false;
  eng::Vector2 view;
  eng::Ref<sc_fps_weapon> script_fps_weapon;
  eng::Ref<sc_player> script_player;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<gui_label> lab_name;
  eng::Ref<gui_label> lab_gray_effect;
  eng::Ref<gui_label> lab_flash_effect;
  eng::Ref<gui_button_fire> but_fire;
  std::vector<std::string> tex_cross;
  eng::Ref<eng::Object> cross_3d;
  eng::Ref<eng::Object> water_effect;
  eng::Ref<eng::Object> water_particle;
  eng::Ref<eng::Object> water;
  eng::Ref<eng::Object> under_water;
  eng::Ref<eng::Object> fps_bone;
  eng::Ref<eng::Object> fog;
  eng::Ref<eng::Object> mm_angle;
  eng::Ref<eng::Object> traffic_point;
  // The rig, found on creation.
  eng::Transform* ray_point = nullptr;
  eng::Transform* camera_children = nullptr;
  eng::Transform* camera_transform = nullptr;
  eng::Transform* camera_main_transform = nullptr;
  eng::Transform* weapon = nullptr;
  eng::Camera* main_camera = nullptr;
  bool weapon_active = false;
  eng::Vector3 rotation;
  // The captured mouse's move of the last frame, in pixels (x right, y up).
  eng::Vector2 mouse_look;
  eng::Vector3 drink_angle;
  eng::Vector3 target_transform_rotation;
  bool vehicle_cam = false;
  float not_target_timer = 0;
  int point_index = 0;
  eng::Ref<sc_man> aim_enemy;
  eng::Ref<sc_vehicle> auto_find_target;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  // The first-person weapon view's side.
  Character* FpsTarget() override;
  const eng::Camera* FpsMainCamera() const override { return main_camera; }
  void SetFpsZoom(float field_of_view, float turn_factor) override;
  int AimState() const override;
  void OnGUI() override;

  // Presets. An index outside the preset list is ignored with a log line.
  void SetType(int index);
  void SetCameraDistance(bool fog_on, int distance);
  void SetVehicleCam(bool next, int index);
  void SetManCam(bool next, int index, int set_index);
  void SetTarget(sc_man* man);
  void SetTargetTransform(eng::Object* target_object, int preset,
                          const eng::Vector3& rotation_offset, const eng::Vector3& start_rotation,
                          const std::vector<eng::Object*>& points);
  void NextCamera();

  // Effects.
  void GrayEffect(bool activate);
  void Swim(bool swim_on);

  // First person.
  void ActivateWeapon(bool active);
  void ActivatePlayer(bool active);
  void ActivateObject(bool active);

  void Aim();
  void AutoFindTarget();
  // The look input of this frame from the last touch drag.
  eng::Vector2 GetRotation() const;

  // The player's controlled character, alive; null otherwise.
  sc_man* PlayerMan() const;

  static void Reflect(eng::TypeBuilder<sc_camera_new>& t);

 private:
  void FindRig();
  void ReadSettings();
  void PlaceOffsets(float dt);
  void PullIn(float dt);
  void Sway(float dt);
  void TargetEffects(sc_man& man, float dt);
  void NoTarget(float dt);
  void AimAssist(float dt);
  void FadeGray(float dt);

  void Follow(sc_man& man, float dt);
  void FirstPerson(sc_man& man, float distance);
  void SyncFpsWeapon(sc_man& man);
  void Turn(sc_man& man, const eng::Transform& followed, float dt);
  void TouchLook(sc_man& man, float dt);
  void WatchTurn(sc_man& man, const eng::Transform& followed, float dt);
  void Scripted(float dt);
  void FreeFlight(float dt);
  void ReadDrag();
  bool PlayerControls() const;
  bool IsPresetFps() const { return current_type.type == EnumCameraType::fps; }
  void DrawTurretCross();
  void DrawLockOn();
  void DrawMarker(const eng::Vector3& world, const std::string& texture_path,
                  const eng::Color& tint);
  // Hides the target's body while the camera is inside it: first person, or pulled in
  // against a wall behind the character.
  void HideBodyInView(const sc_man& man);

  bool body_hidden_ = false;  // as last applied by ActivatePlayer
  bool pitch_steered_ = false;  // the player has turned this target's view since it was set
};
