#pragma once
// Follows a target from behind and above, looking at it (the drive test's camera).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class drive_test_camera : public eng::Behaviour {
  ENG_TYPE(drive_test_camera, eng::Behaviour)

 public:
  eng::Ref<eng::Object> target;
  float distance = 9;
  float height = 3.5f;
  float follow = 5;

  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<drive_test_camera>& t);
};
