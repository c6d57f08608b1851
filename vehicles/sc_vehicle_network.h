#pragma once
// A vehicle's replication: the owner writes ClassVehicleSync at each send step (pose, drive
// values, health, lock, every seat's claim, the gun and the siren, the body's velocities); the
// other peers store it and steer their copy toward the owner's predicted position each frame.
// Offline it removes itself and the view.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game_base/peer_values.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

class WorldAssets;
class sc_vehicle;
class sc_vehicle_turret;

// The record as read, before it is applied; the optional steps follow the template.
struct ClassVehicleSync {
  eng::Vector3 velocity_flat;
  eng::Vector3 position;
  eng::Vector3 euler;
  eng::Vector3 body_euler;
  float rotor = 0;
  float sound_volume = 0;
  float sound_pitch = 1;
  int health = 0;
  float net_steer = 0;
  float net_throttle = 0;
  float net_engine_pitch = 0;
  float net_speed = 0;
  bool locked = false;
  // Motorbikes only: the bike lies fallen, so riders on every peer are thrown off.
  bool crash = false;
  std::vector<int> man_id;
  eng::Vector3 target_pos;
  bool fire = false;
  bool siren = false;
  eng::Vector3 velocity;
  eng::Vector3 angular_velocity;
  eng::Vector3 forward;
};

class sc_vehicle_network : public eng::Behaviour {
  ENG_TYPE(sc_vehicle_network, eng::Behaviour)

 public:
  // A copy this far from the owner snaps; beyond 1 m it chases the prediction, below 0.1 m it
  // settles on the received position.
  static constexpr float kSnapDistance = 10;
  static constexpr float kChaseDistance = 1;
  static constexpr float kSettleDistance = 0.1f;
  static constexpr float kWorldLimit = peer_values::kWorldLimit;
  // An unchanged record is sent again after this long.
  static constexpr float kRestResendSeconds = 2;

  eng::Vector3 correctPlayerPos;
  eng::Vector3 correctPlayerRot;
  eng::Vector3 correctMBRot;
  eng::Vector3 direction;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<sc_vehicle_turret> script_turret;
  eng::Ref<eng::Transform> motorbike_body;
  float rotate_speed = 1;
  bool serialize_pos = false;
  float updateTime = 0;
  float lastSynchronizationTime = 0;
  float sound_volume = 0;
  float sound_pitch = 1;
  // The fall last received; a copy takes a change only, so that a boarding on this peer is
  // not undone by a record sent before the owner saw it.
  bool received_crash = false;
  // The owner's last record as sent, and when.
  std::vector<uint8_t> last_sent;
  float last_sent_time = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // The copy's per-frame following.
  void Follow(float dt);
  // The owner's record now.
  ClassVehicleSync Capture() const;
  // A copy takes the owner's record; false (nothing changed) when a value is out of range.
  bool Receive(const ClassVehicleSync& s);

  static void Reflect(eng::TypeBuilder<sc_vehicle_network>& t);

 private:
  bool IsCopy() const;
  void WriteChanged(eng::SerializeStream& stream);
  void Write(eng::SerializeStream& stream);
  bool Read(eng::SerializeStream& stream, ClassVehicleSync* s) const;
  const char* RefuseCounts(const ClassVehicleSync& s) const;
  void ApplyVehicle(const ClassVehicleSync& s);
  void ApplyCrash(bool crash);
  bool IsBike() const;
  void FollowPosition(float dt);
  void FollowSound(float dt);
  float Now() const;
};
