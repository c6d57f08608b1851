/*
 * Each late pass copies the pose of one bone onto this transform, with fps_bone taking precedence
 * over bone. The chosen Follow method sets fps_object and third_person_, and LateUpdate then shows
 * or hides tps_object from that flag, so the follow step has to come first.
 */
#include "characters/sc_take_object.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace {

void Show(eng::Transform* part, bool shown) {
  if (part && part->object().active_self() != shown) part->object().SetActive(shown);
}

}  // namespace

void sc_take_object::LateUpdate() {
  if (const eng::Transform* first = fps_bone.Get()) {
    FollowFirstPerson(*first);
  } else if (const eng::Transform* body = bone.Get()) {
    FollowBody(*body);
  } else {
    // With neither bone set, the pose, both variants and third_person_ stay as they were.
    return;
  }
  Show(tps_object.Get(), third_person_);
}

void sc_take_object::FollowFirstPerson(const eng::Transform& followed) {
  transform().SetPositionAndRotation(followed.position(), followed.rotation());
  Show(fps_object.Get(), true);
  third_person_ = false;
}

void sc_take_object::FollowBody(const eng::Transform& followed) {
  transform().SetPositionAndRotation(followed.position(), followed.rotation());
  Show(fps_object.Get(), false);
  third_person_ = true;
}

void sc_take_object::Reflect(eng::TypeBuilder<sc_take_object>& t) {
  t.Field("bone", &sc_take_object::bone);
  t.Field("fps_bone", &sc_take_object::fps_bone);
  t.Field("fps_object", &sc_take_object::fps_object);
  t.Field("tps_object", &sc_take_object::tps_object);
}
