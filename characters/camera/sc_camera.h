#pragma once
// The older follow camera that the game camera replaced, kept for scenes that carry it: a rig
// (camera_child / its child / the camera) that glides after a target, with its own preset list
// for walking and for vehicles, mouse or touch look, a pull-in at obstacles and a fog shell
// that travels above it. `sc_fps_camera` keeps an object on a character's camera anchor.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng
class sc_man;

// One preset of the older camera: its field of view, offsets and way of looking.
class ClassCameraType {
  ENG_RECORD(ClassCameraType)

 public:
  float zoom = 60;
  float distance = 2;
  float height = 1;
  float flang = 1;
  int look = 0;  // 0 touch or mouse look, 1 copy the target's rotation
  eng::Vector3 look_angle;
  float rotate_speed = 50;

  static void Reflect(eng::TypeBuilder<ClassCameraType>& t);
};

class sc_camera : public eng::Behaviour {
  ENG_TYPE(sc_camera, eng::Behaviour)

 public:
  static constexpr float kFreeMoveSpeed = 10;
  static constexpr float kFogLift = 20;

  eng::Ref<eng::Transform> target;
  eng::Ref<eng::Transform> fog;
  bool mobile = false;
  bool raycast = false;
  uint32_t mask = 1;
  std::vector<ClassCameraType> camera_type_man;
  std::vector<ClassCameraType> camera_type_vehicle;
  ClassCameraType camera_type;
  eng::Ref<eng::Transform> camera_children;
  eng::Ref<eng::Transform> camera_transform;
  eng::Ref<eng::Transform> camera_main_transform;
  eng::Ref<eng::Transform> ray_point;
  eng::Ref<eng::Camera> main_camera;
  float distance = 0;
  float rotation_speed = 50;
  float rotate_y = 0;
  int index = 0;
  eng::Vector2 view;
  eng::Vector3 rotation;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void NextCamera(bool _get, int _get_num);
  void NextCameraVehicle(bool _get, int _get_num);

  static void Reflect(eng::TypeBuilder<sc_camera>& t);

 private:
  void FindRig();
  void SaveSettings();
  void PlaceRig();
  void Select(const std::vector<ClassCameraType>& list, bool get, int number);
  void GlideOffsets(float dt);
  void PullIn(float dt);
  void FollowTarget(float dt);
  void Look();
  void ReadTouch();
};

class sc_fps_camera : public eng::Behaviour {
  ENG_TYPE(sc_fps_camera, eng::Behaviour)

 public:
  eng::Ref<sc_man> script_man;

  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_fps_camera>& t);
};
