#pragma once
// The older replication of a vehicle: position and rotation only, kept in a buffer of the last
// twenty records and shown 0.1 s behind the room's clock, interpolated between the two records
// around that moment. It acts only where a template carries it; it makes no ownership test, so
// on the owner, whose buffer stays empty, it does nothing.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {
class Rigidbody;
}

class sc_vehicle_network2 : public eng::Behaviour {
  ENG_TYPE(sc_vehicle_network2, eng::Behaviour)

 public:
  static constexpr int kBufferSize = 20;

  struct State {
    ENG_RECORD(State)
    double timestamp = 0;
    eng::Vector3 pos;
    eng::Vector3 velocity;
    eng::Quaternion rot = eng::Quaternion::Identity();
    eng::Vector3 angularVelocity;
    static void Reflect(eng::TypeBuilder<State>& t);
  };

  double m_InterpolationBackTime = 0.1;
  double m_ExtrapolationLimit = 0.5;
  eng::Ref<eng::Rigidbody> rigid_body;
  std::array<State, kBufferSize> m_BufferedState{};
  int m_TimestampCount = 0;

  void Awake() override;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // Takes a record sent at room time `timestamp`.
  void Buffer(double timestamp, const eng::Vector3& pos, const eng::Quaternion& rot);
  // The pose at room time `room_time`.
  void Follow(double room_time);

  static void Reflect(eng::TypeBuilder<sc_vehicle_network2>& t);

 private:
  void WarnInconsistent() const;
  // The newest entry no later than `t`, or the oldest filled one.
  int EntryAtOrBefore(double t) const;
  void Interpolate(double t);
  void Extrapolate();
};
