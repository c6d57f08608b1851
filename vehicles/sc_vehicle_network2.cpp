// The older vehicle replication: the buffer of records and the interpolation behind the clock.
#include "vehicles/sc_vehicle_network2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_manager.h"
#include "engine/net/serialize_stream.h"
#include "engine/physics/rigidbody.h"

namespace {

// In seconds. Two records closer together than this count as one moment, so Interpolate takes the
// older pose instead of dividing by a span near zero.
constexpr double kMinSpan = 0.0001;

bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const eng::Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void sc_vehicle_network2::Awake() {
  if (!rigid_body) rigid_body = GetComponent<eng::Rigidbody>();
}

// Values are read back in the order they are written, position before rotation. A change to one
// branch needs the same change in the other.
void sc_vehicle_network2::OnSerializeView(eng::SerializeStream& stream,
                                          const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    stream.SendNext(transform().position());
    stream.SendNext(transform().rotation());
    return;
  }
  eng::Vector3 pos;
  eng::Quaternion rot;
  if (!stream.ReceiveNext(&pos) || !stream.ReceiveNext(&rot)) return;
  // A NaN let into the buffer would reach the transform through the blend and defeat the timestamp
  // comparisons, so one bad value drops the whole record.
  if (!Finite(pos) || !Finite(rot) || !std::isfinite(info.timestamp)) {
    eng::Log::Warn("sc_vehicle_network2: dropped a record of '", object().name(),
                   "': a value is not finite");
    return;
  }
  Buffer(info.timestamp, pos, rot);
}

void sc_vehicle_network2::Buffer(double timestamp, const eng::Vector3& pos,
                                 const eng::Quaternion& rot) {
  // Slot 0 is the latest arrival. The ranges overlap, so the shift runs from the back; copying
  // forward would overwrite slots before they were read. The last record falls off.
  std::move_backward(m_BufferedState.begin(), m_BufferedState.end() - 1, m_BufferedState.end());
  m_BufferedState[0] = State{timestamp, pos, eng::Vector3::Zero(), rot, eng::Vector3::Zero()};
  m_TimestampCount = std::min(m_TimestampCount + 1, kBufferSize);
  WarnInconsistent();
}

// Slots follow arrival, not time. If 5.0 is stored and 4.9 arrives next, slot 0 is earlier than
// slot 1 and a warning is logged, but both records stay. Equal timestamps pass.
void sc_vehicle_network2::WarnInconsistent() const {
  for (int i = 0; i + 1 < m_TimestampCount; ++i) {
    if (m_BufferedState[i].timestamp < m_BufferedState[i + 1].timestamp) {
      eng::Log::Warn("State inconsistent");
    }
  }
}

void sc_vehicle_network2::Update() {
  const eng::NetworkManager* net = eng::NetworkManager::Of(*this);
  if (net) Follow(net->ServerTime());
}

void sc_vehicle_network2::Follow(double room_time) {
  if (m_TimestampCount <= 0) return;
  // With room time 10.0 and the default delay, t is 9.9. A newest record of 9.95 leads to
  // interpolation; one of 9.6 is 0.3 s behind and goes to Extrapolate; one of 9.3 is past the 0.5
  // s limit, so nothing is touched.
  const double t = room_time - m_InterpolationBackTime;
  if (m_BufferedState[0].timestamp > t) {
    Interpolate(t);
  } else if (t - m_BufferedState[0].timestamp < m_ExtrapolationLimit) {
    Extrapolate();
  }
}

int sc_vehicle_network2::EntryAtOrBefore(double t) const {
  for (int i = 0; i < m_TimestampCount; ++i) {
    if (m_BufferedState[i].timestamp <= t) return i;
  }
  // Needs at least one filled slot, or this would return -1; Follow checks the count first.
  return m_TimestampCount - 1;
}

void sc_vehicle_network2::Interpolate(double t) {
  const int i = EntryAtOrBefore(t);
  const State& older = m_BufferedState[i];
  // The newer neighbour sits one slot lower. Follow calls this only when slot 0 is later than t,
  // so i is 0 only with a single record, which is then both ends and is shown unchanged.
  const State& newer = m_BufferedState[std::max(i - 1, 0)];
  const double span = newer.timestamp - older.timestamp;
  // Records at 9.85 and 9.95 with t at 9.9 give 0.05 / 0.1, a factor of 0.5.
  const float f = span > kMinSpan ? static_cast<float>((t - older.timestamp) / span) : 0.0f;
  transform().set_local_position(eng::Vector3::Lerp(older.pos, newer.pos, f));
  transform().set_local_rotation(eng::Quaternion::Slerp(older.rot, newer.rot, f));
}

// Records carry no velocities, so the body comes to rest.
void sc_vehicle_network2::Extrapolate() {
  eng::Rigidbody* body = rigid_body.Get();
  if (!body) return;
  body->set_velocity(m_BufferedState[0].velocity);
  body->set_angular_velocity(m_BufferedState[0].angularVelocity);
}

void sc_vehicle_network2::State::Reflect(eng::TypeBuilder<State>& t) {
  t.Field("timestamp", &State::timestamp);
  t.Field("pos", &State::pos);
  t.Field("velocity", &State::velocity);
  t.Field("rot", &State::rot);
  t.Field("angularVelocity", &State::angularVelocity);
}

void sc_vehicle_network2::Reflect(eng::TypeBuilder<sc_vehicle_network2>& t) {
  t.Field("m_InterpolationBackTime", &sc_vehicle_network2::m_InterpolationBackTime);
  t.Field("m_ExtrapolationLimit", &sc_vehicle_network2::m_ExtrapolationLimit);
  t.Field("rigid_body", &sc_vehicle_network2::rigid_body);
  t.Field("m_BufferedState", &sc_vehicle_network2::m_BufferedState);
  t.Field("m_TimestampCount", &sc_vehicle_network2::m_TimestampCount);
}
