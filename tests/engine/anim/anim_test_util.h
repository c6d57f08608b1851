#pragma once
// Clips, controllers and an event receiver for the animation tests.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/register_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "tests/harness/harness.h"

namespace eng::test {

class EventRecorder final : public Behaviour {
  ENG_TYPE(EventRecorder, Behaviour)

 public:
  int steps = 0;
  int last_hit = -1;
  void Step() { ++steps; }
  void Hit(int32_t value) { last_hit = value; }
  static void Reflect(TypeBuilder<EventRecorder>& t) {
    t.Method("Step", &EventRecorder::Step).Method("Hit", &EventRecorder::Hit);
  }
};

// A clip turning `bone` about Y from 0 to `degrees` over `length` seconds.
inline std::unique_ptr<AnimationClip> TurnClip(const std::string& name, const std::string& bone,
                                               float degrees, float length, WrapMode wrap) {
  auto clip = std::make_unique<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->wrap_mode = wrap;
  BoneCurve c;
  c.bone = bone;
  c.rotation.times = {0, length};
  c.rotation.values = {Quaternion::Identity(), Quaternion::Euler(0, degrees, 0)};
  c.position.times = {0};
  c.position.values = {Vector3(0, degrees / 90.0f, 0)};
  clip->curves.push_back(std::move(c));
  return clip;
}

class AnimFixture {
 public:
  AnimFixture() {
    RegisterAnimTypes();
    Register<EventRecorder>();
    rt->AddSubsystem(std::make_unique<AnimationSystem>());
    root = rt.CreateObject("Character");
    bone = &rt.scene().CreateObject("arm", &root->transform())->transform();
  }
  AnimationClip* AddClip(const std::string& path, std::unique_ptr<AnimationClip> clip) {
    clip->set_path(path);
    return rt->resources().Add<AnimationClip>(path, std::move(clip));
  }
  // Y position of the bone's curve encodes which clip dominates: 0, 1 (90°), 2 (180°).
  float Marker() const { return bone->local_position().y; }

  TestRuntime rt;
  Object* root = nullptr;
  Transform* bone = nullptr;
};

}  // namespace eng::test
