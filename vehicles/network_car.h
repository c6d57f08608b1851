#pragma once
// Replicates a `CarInput` car between peers with its own record: the owner sends its steering,
// pedal, handbrake, pose and velocity; a copy is driven by the received pedal and handbrake,
// glides to the received pose moved on by the velocity, and eases its steering toward the
// received one. The owner's car is pushed by a fast copy that runs into it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {
class Rigidbody;
class network_view;
}  // namespace eng
class CarInput;

class NetworkCar : public eng::Behaviour {
  ENG_TYPE(NetworkCar, eng::Behaviour)

 public:
  static constexpr float kSnapDistance = 20;
  static constexpr float kPushSpeed = 1;
  static constexpr float kHardHitSpeed = 10;

  eng::Ref<CarInput> m_CarInput;
  eng::Ref<eng::Rigidbody> rb;
  eng::Vector3 correctPlayerPos;
  eng::Quaternion correctPlayerRot = eng::Quaternion::Identity();
  eng::Vector3 currentVelocity;
  float steer = 0;
  float updateTime = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  bool IsOwner() const;

  static void Reflect(eng::TypeBuilder<NetworkCar>& t);

 private:
  void FollowOwner(float dt);
  void Spin();
  float Now() const;
  eng::Ref<eng::network_view> view_;
  bool received_ = false;
};
