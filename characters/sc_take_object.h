#pragma once
// The model of a carried object: after all updates it follows the character's body bone, or
// the first-person bone while the game camera sets one, and shows the matching variant.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {
class Transform;
}

class sc_take_object : public eng::Behaviour {
  ENG_TYPE(sc_take_object, eng::Behaviour)

 public:
  eng::Ref<eng::Transform> bone;
  eng::Ref<eng::Transform> fps_bone;
  eng::Ref<eng::Transform> fps_object;
  eng::Ref<eng::Transform> tps_object;

  void LateUpdate() override;
  // Followed the body bone in the last pass.
  bool third_person() const { return third_person_; }

  static void Reflect(eng::TypeBuilder<sc_take_object>& t);

 private:
  void FollowFirstPerson(const eng::Transform& followed);
  void FollowBody(const eng::Transform& followed);
  bool third_person_ = true;
};
