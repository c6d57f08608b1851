#pragma once
// The first-person weapon view: the watched character's current weapon drawn before the eye by
// a camera of its own. It loads one model per weapon slot on first need, feeds the models'
// animations, slides the model into the zoom pose (a scoped weapon then gives way to the full-
// screen scope), makes muzzle flashes and spent shells, and swaps the crosshairs while zoomed.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include <nlohmann/json_fwd.hpp>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_base/asset_paths.h"
#include "game_base/fps_anim.h"

namespace eng {
class Animator;
class Camera;
class Object;
class Transform;
}  // namespace eng
class ClassWeapon;
class FpsViewCamera;
class WorldAssets;
class sc_fps_anim;
class sc_weapon;

// A scope overlay: its texture and its width and height as factors of the screen height.
class ClassSniperCross {
  ENG_RECORD(ClassSniperCross)

 public:
  TexturePath texture;
  eng::Vector2 scale{1, 1};

  static void Reflect(eng::TypeBuilder<ClassSniperCross>& t);
};

class sc_fps_weapon : public eng::Behaviour {
  ENG_TYPE(sc_fps_weapon, eng::Behaviour)

 public:
  using EnumFPSanim = ::EnumFPSanim;
  // The render layer that only the first-person camera draws.
  static constexpr int kLayer = 10;
  static constexpr const char* kLayerName = "fps_weapon";
  // Within this distance of the zoom pose a scoped model gives way to the scope.
  static constexpr float kScopeReach = 0.005f;
  static constexpr float kZoomInRate = 10;
  static constexpr float kZoomOutRate = 5;
  static constexpr float kShellSeconds = 0.2f;
  static constexpr float kFlashSeconds = 2;
  static constexpr float kFlashLodSeconds = 0.05f;
  static constexpr float kSpeedDamp = 0.15f;
  static constexpr float kNormalFov = 60;
  static constexpr int kScopeDepth = 200;

  // The slot and the sub-model shown (the weapon's fps_weapon and fps_weapon_type).
  int weapon_index = -1;
  int weapon_index_type = -1;
  // Loaded models by slot, and the template name of each slot.
  std::vector<eng::Ref<eng::Transform>> weapon_transform;
  std::vector<std::string> weapon_name;
  // Crosshair images: entry 1 the normal one; the weapon's cross1 shows while zoomed.
  std::vector<eng::Ref<eng::Object>> tex_cross;
  std::vector<ClassSniperCross> sniper_cross;
  eng::Ref<eng::Animator> weapon_animator;
  eng::Ref<eng::Transform> weapon_ob;
  eng::Ref<sc_fps_anim> script_fps_anim;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<FpsViewCamera> script_camera;
  eng::Ref<eng::Camera> camera_main;
  eng::Ref<eng::Animator> animator;
  bool zoom = false;
  bool zoom_lock = false;
  // The scope overlay stands in for the model.
  bool draw_cross = false;
  float shell_timer = 0;

  void Update() override;
  void OnGUI() override;

  void Zoom(bool zoom_on);
  // Shows the model of `weapon`; `draw` plays its draw motion.
  void SelectWeapon(const ClassWeapon& weapon, bool draw);
  void Anim(EnumFPSanim anim);
  void AnimDefault();
  void StopShells();
  // Paints the shown model's decals.
  void PrintAll();

  // The watched character's weapon holder and current weapon, or none.
  sc_weapon* TargetHolder();
  const ClassWeapon* TargetWeapon();
  // The model of the shown slot, or none.
  eng::Transform* ShownModel() const;

  // Gives a made copy the template's own local position and Euler angles plus the offsets,
  // and local scale 1.
  static void PlaceAsAuthored(eng::Transform& made, const nlohmann::json& authored,
                              const eng::Vector3& offset_pos = {},
                              const eng::Vector3& offset_rot = {});

  static void Reflect(eng::TypeBuilder<sc_fps_weapon>& t);

 private:
  void FollowFieldOfView();
  void FeedViewAnimator(float speed_now, float dt);
  void FeedModelAnimator(const sc_weapon& holder);
  void MoveToZoomPose(const ClassWeapon& weapon, float dt);
  void ShellStep(float dt);
  void ShowCross(int index, bool show);
  eng::Transform* LoadSlot(int slot);
  void ShowModel(eng::Transform& model, bool draw);
  void CreateMuzzleFlash(const ClassWeapon& weapon);
  eng::Object* MakeFlash(int effect, float* life);
  void PlayShells();
};
