/*
 * Each late update eases the camera toward a point behind and above its target, then turns it to
 * look one unit above the target's position.
 */
#include "vehicles/drive_test_camera.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

void drive_test_camera::LateUpdate() {
  if (!target) return;
  const eng::Transform& t = target->transform();
  eng::Vector3 back = t.forward();
  // Only the heading counts, so a target pitching on a slope does not swing the camera up or down.
  back.y = 0;
  back = back.Normalized();
  const eng::Vector3 wanted = t.position() - back * distance + eng::Vector3{0, height, 0};
  const float k = follow * runtime().time().delta_time();
  // The first frame starts at the wanted point, so the camera does not sweep in from its scene
  // position.
  const eng::Vector3 from = runtime().time().frame_count() <= 1 ? wanted : transform().position();
  transform().set_position(eng::Vector3::Lerp(from, wanted, k));
  transform().LookAt(t.position() + eng::Vector3{0, 1, 0});
}

void drive_test_camera::Reflect(eng::TypeBuilder<drive_test_camera>& t) {
  t.Field("target", &drive_test_camera::target);
  t.Field("distance", &drive_test_camera::distance);
  t.Field("height", &drive_test_camera::height);
  t.Field("follow", &drive_test_camera::follow);
}
