/*
 * Moves a camera rig after a target and turns it by mouse or touch, split over two passes a frame.
 * Update eases the rig's child offsets and field of view toward camera_type and then pulls the
 * camera in at obstacles, while LateUpdate moves and turns the root. Presets are copied from one
 * of two lists into camera_type, and the frame code works from that copy. The drag read at the end
 * of LateUpdate becomes the look input of the next Update, so touch look trails by a frame. A
 * second, small behaviour copies a character's anchor pose onto its own object.
 */
#include "characters/camera/sc_camera.h"

#include <algorithm>
#include <cmath>

#include "characters/camera/camera_rig.h"
#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"

using eng::Mathf::Clamp01;

namespace {
constexpr int kDefaultCameraDistance = 50;
constexpr float kPresetStep = 0.5f;
}  // namespace

void ClassCameraType::Reflect(eng::TypeBuilder<ClassCameraType>& t) {
  t.Field("zoom", &ClassCameraType::zoom);
  t.Field("distance", &ClassCameraType::distance);
  t.Field("height", &ClassCameraType::height);
  t.Field("flang", &ClassCameraType::flang);
  t.Field("look", &ClassCameraType::look);
  t.Field("look_angle", &ClassCameraType::look_angle);
  t.Field("rotate_speed", &ClassCameraType::rotate_speed);
}

// ---- set-up ----

void sc_camera::Start() {
  SaveSettings();
  FindRig();
  // Needs the references FindRig has just filled. It snaps the offsets to camera_type as it stands
  // before the NextCamera call below, so a preset with other offsets is eased into over the first
  // frames.
  PlaceRig();
  const eng::SettingsStore& settings = runtime().settings();
  rotation_speed =
      settings.HasKey("sensitivity") ? static_cast<float>(settings.GetInt("sensitivity")) : 50.0f;
  if (distance > 0 && main_camera) main_camera->far_clip_plane = distance;
  // Twice the far plane distance: 150 gives a scale of 300, so a mesh one unit across reaches 150
  // to each side.
  if (fog) fog->set_local_scale(eng::Vector3::One() * (2 * distance));
  // Selects the stored index again rather than stepping on. An index outside the list falls back
  // to preset 0, and an empty list leaves camera_type as it was.
  NextCamera(true, index);
}

void sc_camera::SaveSettings() {
  eng::SettingsStore& settings = runtime().settings();
  settings.SetInt("mobile", mobile ? 1 : 0);
  // Only seeds the value when the key is absent, so a distance stored earlier survives; "mobile"
  // above is rewritten at each start.
  if (!settings.HasKey("camera_distance"))
    settings.SetInt("camera_distance", kDefaultCameraDistance);
}

void sc_camera::FindRig() {
  const CameraRig rig = FindCameraRig(transform());
  camera_children = rig.children;
  ray_point = rig.ray_point;
  camera_transform = rig.transform;
  camera_main_transform = rig.main_transform;
  main_camera = rig.camera;
}

void sc_camera::PlaceRig() {
  if (camera_children)
    camera_children->set_local_position({camera_type.flang, camera_type.height, 0});
  if (camera_transform) camera_transform->set_local_position({0, 0, camera_type.distance});
}

// Takes `number` when `get` is set and otherwise steps on from `index`, wrapping at the end: with
// three presets, index 2 steps to 3, which becomes 0. Walking and vehicle lists share the one
// `index`, so a step in one list carries on from the place reached in the other.
void sc_camera::Select(const std::vector<ClassCameraType>& list, bool get, int number) {
  if (list.empty()) return;
  int next = get ? number : index + 1;
  if (next < 0 || next >= static_cast<int>(list.size())) next = 0;
  index = next;
  // A copy, so distance changes made with the wheel last only until the next selection and never
  // reach the list.
  camera_type = list[static_cast<size_t>(next)];
}

void sc_camera::NextCamera(bool _get, int _get_num) {
  Select(camera_type_man, _get, _get_num);
}

void sc_camera::NextCameraVehicle(bool _get, int _get_num) {
  Select(camera_type_vehicle, _get, _get_num);
}

// ---- per frame ----

void sc_camera::Update() {
  const float dt = runtime().time().delta_time();
  if (fog) fog->set_position(transform().position() + eng::Vector3{0, kFogLift, 0});
  // `rotation` was filled by ReadTouch in the previous LateUpdate.
  view = TouchLookInput(rotation);
  if (eng::Input::GetKey(eng::KeyCode::C)) {
    const float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
    // Only the sign of the wheel counts: each frame with wheel movement shifts the distance by
    // half a unit.
    if (wheel > 0) camera_type.distance += kPresetStep;
    if (wheel < 0) camera_type.distance -= kPresetStep;
  }
  // Glides before PullIn, because PullIn traces its line to the place camera_transform has after
  // this step.
  GlideOffsets(dt);
  PullIn(dt);
  if (main_camera) {
    // Closes a share of the gap: at dt 0.02 the factor is 0.1, so 60 heading for 40 becomes 58.
    // The clamp stops a long frame from overshooting.
    main_camera->field_of_view += (camera_type.zoom - main_camera->field_of_view) * Clamp01(5 * dt);
  }
}

void sc_camera::GlideOffsets(float dt) {
  const float f = Clamp01(10 * dt);
  if (camera_children) {
    const eng::Vector3 goal{camera_type.flang, camera_type.height, 0};
    camera_children->set_local_position(
        eng::Vector3::Lerp(camera_children->local_position(), goal, f));
  }
  if (camera_transform) {
    const eng::Vector3 goal{0, 0, camera_type.distance};
    camera_transform->set_local_position(
        eng::Vector3::Lerp(camera_transform->local_position(), goal, f));
  }
}

// Traces to camera_transform, the unobstructed place, and moves only the camera below it. Tracing
// to the camera itself would find a clear line once it was pulled in, and it would jump back and
// forth.
void sc_camera::PullIn(float dt) {
  if (!camera_main_transform) return;
  eng::RaycastHit hit;
  if (raycast && ray_point && camera_transform &&
      eng::Physics::Linecast(ray_point->position(), camera_transform->position(), &hit, mask)) {
    // A little past the hit point along the view, so the camera does not sit in the surface it
    // hit.
    camera_main_transform->set_position(hit.point + camera_main_transform->forward() * 0.3f);
    return;
  }
  eng::Vector3 p = camera_main_transform->local_position();
  // With a clear line the camera slides back to its parent's depth instead of jumping there.
  p.z = eng::Mathf::Lerp(p.z, 0, Clamp01(10 * dt));
  camera_main_transform->set_local_position(p);
}

void sc_camera::LateUpdate() {
  const float dt = runtime().time().delta_time();
  FollowTarget(dt);
  Look();
  // Runs last because it overwrites `rotation`, which the next Update reads.
  ReadTouch();
}

void sc_camera::FollowTarget(float dt) {
  eng::Transform& rig = transform();
  if (target) {
    const float d = eng::Vector3::Distance(rig.position(), target->position());
    // Under one unit the factor reaches 1 from dt 0.01 up, which locks the rig to the target.
    // Farther out the rate grows with the gap: at 3 units and dt 0.02 it is 8 * 0.02 = 0.16.
    const float f = d < 1 ? Clamp01(100 * dt) : Clamp01((d + 5) * dt);
    rig.set_position(eng::Vector3::Lerp(rig.position(), target->position(), f));
    return;
  }
  // Without a target the keys fly the rig.
  eng::Vector3 move;
  if (eng::Input::GetKey(eng::KeyCode::W)) move = move + rig.forward();
  if (eng::Input::GetKey(eng::KeyCode::S)) move = move - rig.forward();
  if (eng::Input::GetKey(eng::KeyCode::D)) move = move + rig.right();
  if (eng::Input::GetKey(eng::KeyCode::A)) move = move - rig.right();
  rig.set_position(rig.position() + move * (kFreeMoveSpeed * dt));
}

void sc_camera::Look() {
  eng::Transform& rig = transform();
  // Without a target this mode falls through to manual look. The copying branch leaves rotate_y
  // alone, so manual look later resumes at its old pitch.
  if (camera_type.look == 1 && target) {
    const eng::Vector3 e = target->euler_angles();
    rig.set_euler_angles(e);
    if (camera_children) {
      camera_children->set_local_euler_angles({e.x + camera_type.look_angle.x, 0, 0});
    }
    return;
  }
  eng::Vector3 e = rig.euler_angles();
  // The root carries yaw only and the pitch goes to camera_children, which keeps the horizon
  // level.
  e.x = 0;
  e.z = 0;
  const float s = 0.03f * rotation_speed;
  const eng::Vector2 look =
      mobile ? view : eng::Vector2{eng::Input::GetAxis("Mouse X"), eng::Input::GetAxis("Mouse Y")};
  e.y += s * look.x * camera_type.rotate_speed;
  rig.set_euler_angles(e);
  // Held between straight up and straight down so the view cannot tip over.
  rotate_y = std::clamp(rotate_y - s * look.y * camera_type.rotate_speed, -90.0f, 90.0f);
  if (camera_children) camera_children->set_local_euler_angles({rotate_y, 0, 0});
}

void sc_camera::ReadTouch() {
  rotation = eng::Vector3::Zero();
  const int w = eng::Screen::width();
  // On a 700 pixel wide screen `left` is 200 and `right` is 600. Touches on or outside these
  // bounds are ignored, and the first one between them supplies the drag.
  const float left = static_cast<float>(static_cast<int>(static_cast<float>(w) / 3.5f));
  const float right = static_cast<float>(w - static_cast<int>(static_cast<float>(w) / 7));
  for (int i = 0; i < eng::Input::touch_count(); ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.position.x <= left || touch.position.x >= right) continue;
    rotation = {touch.delta_position.x, touch.delta_position.y, 0};
    return;
  }
}

void sc_camera::Reflect(eng::TypeBuilder<sc_camera>& t) {
  t.Field("target", &sc_camera::target);
  t.Field("fog", &sc_camera::fog);
  t.Field("mobile", &sc_camera::mobile);
  t.Field("raycast", &sc_camera::raycast);
  t.Field("mask", &sc_camera::mask);
  t.Field("camera_type_man", &sc_camera::camera_type_man);
  t.Field("camera_type_vehicle", &sc_camera::camera_type_vehicle);
  t.Field("camera_type", &sc_camera::camera_type);
  t.Field("distance", &sc_camera::distance);
  t.Field("rotation_speed", &sc_camera::rotation_speed);
  t.Field("index", &sc_camera::index);
  t.Method("NextCamera", &sc_camera::NextCamera);
  t.Method("NextCameraVehicle", &sc_camera::NextCameraVehicle);
}

// ---- first-person anchor ----

void sc_fps_camera::Update() {
  const sc_man* man = script_man.Get();
  const eng::Transform* anchor = man ? man->cam_point.Get() : nullptr;
  // Without a character or an anchor the object keeps its last pose.
  if (!anchor) return;
  transform().set_position(anchor->position());
  transform().set_euler_angles(anchor->euler_angles());
}

void sc_fps_camera::Reflect(eng::TypeBuilder<sc_fps_camera>& t) {
  t.Field("script_man", &sc_fps_camera::script_man);
}
