// The vehicle's replication: the owner's record out, the copies' checks and following.
#include "vehicles/sc_vehicle_network.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "engine/physics/rigidbody.h"
#include "game_base/peer_values.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_sirena.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"

namespace {

using Type = sc_vehicle::EnumVehicleType;

using peer_values::InWorld;

}  // namespace

// Fills only the references left empty. motorbike_body has no fallback here; while it is unset,
// the lean is neither sent nor followed.
void sc_vehicle_network::Awake() {
  if (!script_game) script_game = WorldAssets::Find();
  if (!rigid_body) rigid_body = GetComponent<eng::Rigidbody>();
  if (!script_vehicle) script_vehicle = GetComponent<sc_vehicle>();
  if (!script_turret) script_turret = GetComponent<sc_vehicle_turret>();
}

// A missing registry counts as offline too. The view goes first, then this component.
void sc_vehicle_network::Start() {
  const WorldAssets* game = script_game.Get();
  if (game && game->multiplayer) return;
  if (auto* view = GetComponent<eng::network_view>()) runtime().Destroy(view);
  runtime().Destroy(this);
}

// Without a view the vehicle counts as this peer's own.
bool sc_vehicle_network::IsCopy() const {
  const auto* view = GetComponent<eng::network_view>();
  return view && !view->is_mine();
}

float sc_vehicle_network::Now() const {
  return runtime().time().time();
}

// ---- the record ----

ClassVehicleSync sc_vehicle_network::Capture() const {
  ClassVehicleSync s;
  const eng::Rigidbody* body = rigid_body.Get();
  if (body) {
    s.velocity = body->velocity();
    s.angular_velocity = body->angular_velocity();
  }
  // The vertical speed is left out here because copies extrapolate with this value, and a bounce
  // or drop would carry them off the ground. The full velocity travels separately for the body.
  s.velocity_flat = {s.velocity.x, 0, s.velocity.z};
  s.position = transform().position();
  s.euler = transform().euler_angles();
  if (const eng::Transform* lean = motorbike_body.Get()) s.body_euler = lean->local_euler_angles();
  s.forward = transform().forward();
  const sc_vehicle* v = script_vehicle.Get();
  if (!v) return s;
  s.rotor = v->net_rotor_rotate;
  if (const eng::AudioSource* engine = v->audio_source.Get()) {
    s.sound_volume = engine->volume;
    s.sound_pitch = engine->pitch;
  }
  s.health = v->health;
  s.net_steer = v->net_steer;
  s.net_throttle = v->net_throttle;
  s.net_engine_pitch = v->net_engine_pitch;
  s.net_speed = v->net_speed;
  s.locked = v->locked;
  s.crash = v->crash;
  for (const ClassVehiclePlace& seat : v->place) s.man_id.push_back(seat.man_id);
  if (const sc_vehicle_turret* gun = script_turret.Get()) {
    s.target_pos = gun->target_pos;
    s.fire = gun->fire;
  }
  if (const sc_sirena* siren = v->script_sirena.Get()) s.siren = siren->play;
  return s;
}

void sc_vehicle_network::OnSerializeView(eng::SerializeStream& stream,
                                         const eng::MessageInfo& info) {
  if (stream.is_writing()) return WriteChanged(stream);
  ClassVehicleSync s;
  // The record is read into a local first, so one that breaks off halfway changes nothing. The
  // owner reads it as well but then ignores it.
  if (!Read(stream, &s) || !IsCopy()) return;
  Receive(s);
}

// A vehicle at rest repeats its record: it is sent again only now and then, for a copy that
// missed it, so that a street of parked cars does not fill the room's message budget.
void sc_vehicle_network::WriteChanged(eng::SerializeStream& stream) {
  // Serialized into a scratch stream so that the bytes can be compared with the last ones sent; a
  // skipped step writes nothing to the real stream. A car parked since a send at 10 s is sent
  // again at the first step from 12 s on. The first record goes out at once, since last_sent is
  // still empty.
  eng::SerializeStream record;
  Write(record);
  const float now = Now();
  if (record.data() == last_sent && now - last_sent_time < kRestResendSeconds) return;
  last_sent = record.data();
  last_sent_time = now;
  Write(stream);
}

// Carries no tags or counts, so Read must take the same fields in the same order and under the
// same conditions. These depend on the vehicle's type and parts, which therefore have to match on
// both peers: a motorbike with two seats sends crash and then two ids after locked. A field added
// here has to be added at the same place in Read.
void sc_vehicle_network::Write(eng::SerializeStream& stream) {
  const ClassVehicleSync s = Capture();
  const sc_vehicle* v = script_vehicle.Get();
  stream.SendNext(s.velocity_flat);
  stream.SendNext(s.position);
  stream.SendNext(s.euler);
  if (motorbike_body) stream.SendNext(s.body_euler);
  if (v && v->type == Type::helicopter) stream.SendNext(s.rotor);
  stream.SendNext(s.sound_volume);
  stream.SendNext(s.sound_pitch);
  // A fixed 32-bit width, matching the int32_t that Read receives into.
  stream.SendNext(static_cast<int32_t>(s.health));
  stream.SendNext(s.net_steer);
  stream.SendNext(s.net_throttle);
  stream.SendNext(s.net_engine_pitch);
  stream.SendNext(s.net_speed);
  stream.SendNext(s.locked);
  if (IsBike()) stream.SendNext(s.crash);
  for (int id : s.man_id) stream.SendNext(static_cast<int32_t>(id));
  if (script_turret) {
    stream.SendNext(s.target_pos);
    stream.SendNext(s.fire);
  }
  if (v && v->script_sirena) stream.SendNext(s.siren);
  stream.SendNext(s.velocity);
  stream.SendNext(s.angular_velocity);
  stream.SendNext(s.forward);
}

// Stops at the first field that fails and returns false, with *s then partly filled, so the caller
// must discard it.
bool sc_vehicle_network::Read(eng::SerializeStream& stream, ClassVehicleSync* s) const {
  const sc_vehicle* v = script_vehicle.Get();
  bool ok = stream.ReceiveNext(&s->velocity_flat) && stream.ReceiveNext(&s->position) &&
            stream.ReceiveNext(&s->euler);
  if (ok && motorbike_body) ok = stream.ReceiveNext(&s->body_euler);
  if (ok && v && v->type == Type::helicopter) ok = stream.ReceiveNext(&s->rotor);
  int32_t health = 0;
  ok = ok && stream.ReceiveNext(&s->sound_volume) && stream.ReceiveNext(&s->sound_pitch) &&
       stream.ReceiveNext(&health) && stream.ReceiveNext(&s->net_steer) &&
       stream.ReceiveNext(&s->net_throttle) && stream.ReceiveNext(&s->net_engine_pitch) &&
       stream.ReceiveNext(&s->net_speed) && stream.ReceiveNext(&s->locked);
  s->health = health;
  if (ok && IsBike()) ok = stream.ReceiveNext(&s->crash);
  // The seat count comes from this peer's own vehicle, not from the stream.
  const size_t seats = v ? v->place.size() : 0;
  for (size_t i = 0; ok && i < seats; ++i) {
    int32_t id = 0;
    ok = stream.ReceiveNext(&id);
    s->man_id.push_back(id);
  }
  if (ok && script_turret) ok = stream.ReceiveNext(&s->target_pos) && stream.ReceiveNext(&s->fire);
  if (ok && v && v->script_sirena) ok = stream.ReceiveNext(&s->siren);
  return ok && stream.ReceiveNext(&s->velocity) && stream.ReceiveNext(&s->angular_velocity) &&
         stream.ReceiveNext(&s->forward);
}

// Why the record's seat claims or health cannot be this vehicle's; null when they can.
const char* sc_vehicle_network::RefuseCounts(const ClassVehicleSync& s) const {
  // Zero passes as a seat claim; only negative ids are refused.
  if (std::any_of(s.man_id.begin(), s.man_id.end(), [](int id) { return id < 0; })) {
    return "a seat claim is negative";
  }
  const sc_vehicle* v = script_vehicle.Get();
  // Only the upper end is checked: health equal to the maximum passes, and so does zero, which a
  // wreck sends.
  if (v && s.health > v->health_max) return "the health is above the vehicle's maximum";
  return nullptr;
}

// Every value is checked before the first one is stored, so a refused record leaves the copy as it
// was. Optional fields that were not sent hold their defaults and pass.
bool sc_vehicle_network::Receive(const ClassVehicleSync& s) {
  const eng::Vector3 vectors[] = {s.velocity_flat, s.position, s.euler, s.body_euler,
                                  s.target_pos,    s.velocity, s.angular_velocity, s.forward};
  const float reals[] = {s.rotor,        s.sound_volume,     s.sound_pitch, s.net_steer,
                         s.net_throttle, s.net_engine_pitch, s.net_speed};
  const bool finite = std::all_of(std::begin(vectors), std::end(vectors), InWorld) &&
                      std::all_of(std::begin(reals), std::end(reals),
                                  [](float f) { return std::isfinite(f); });
  const char* why = !finite ? "a value is out of range" : RefuseCounts(s);
  if (why) {
    eng::Log::Warn("sc_vehicle_network: dropped a record of '", object().name(), "': ", why);
    return false;
  }
  correctPlayerPos = s.position;
  correctPlayerRot = s.euler;
  correctMBRot = s.body_euler;
  sound_volume = s.sound_volume;
  sound_pitch = s.sound_pitch;
  // The received position moves on along the received velocity since the last record; a first
  // record has nothing before it.
  const float now = Now();
  // At 10 m/s and 0.1 s after the previous record, x 100 becomes 101. The test reads updateTime
  // because the owner's Update clears it, while lastSynchronizationTime keeps its old value: after
  // a minute as owner, the first record would otherwise be pushed on by a minute of travel. The
  // interval has to be used before the next line overwrites it.
  if (updateTime > 0) correctPlayerPos += s.velocity_flat * (now - lastSynchronizationTime);
  lastSynchronizationTime = now;
  ApplyVehicle(s);
  // The body gets the full velocity, vertical part included, so that physics carries the copy on
  // between records.
  if (eng::Rigidbody* body = rigid_body.Get()) {
    body->set_velocity(s.velocity);
    body->set_angular_velocity(s.angular_velocity);
  }
  direction = s.forward;
  // Also marks that a record has arrived, which Follow waits for.
  updateTime = now;
  return true;
}

void sc_vehicle_network::ApplyVehicle(const ClassVehicleSync& s) {
  sc_vehicle* v = script_vehicle.Get();
  if (!v) return;
  v->net_velocity = s.velocity_flat;
  v->net_rotor_rotate = s.rotor;
  v->health = s.health;
  v->net_steer = s.net_steer;
  v->net_throttle = s.net_throttle;
  v->net_engine_pitch = s.net_engine_pitch;
  v->net_speed = s.net_speed;
  v->locked = s.locked;
  if (v->type == Type::motorbike) ApplyCrash(s.crash);
  // Bounded by both lists, since Receive is public and a record may hold fewer claims than there
  // are seats.
  for (size_t i = 0; i < v->place.size() && i < s.man_id.size(); ++i) {
    v->place[i].man_id = s.man_id[i];
  }
  if (sc_vehicle_turret* gun = script_turret.Get()) {
    gun->target_pos = s.target_pos;
    gun->fire = s.fire;
  }
  if (sc_sirena* siren = v->script_sirena.Get()) siren->play = s.siren;
}

// Compares with the last received value, not with the vehicle's own flag: if the record still says
// true after a local boarding has cleared crash, the repeat is ignored. script_vehicle is used
// unchecked because ApplyVehicle, the only caller, has already tested it.
void sc_vehicle_network::ApplyCrash(bool crash) {
  if (crash == received_crash) return;
  received_crash = crash;
  script_vehicle->crash = crash;
}

bool sc_vehicle_network::IsBike() const {
  const sc_vehicle* v = script_vehicle.Get();
  return v && v->type == Type::motorbike;
}

// ---- the copy ----

void sc_vehicle_network::Update() {
  if (IsCopy()) return Follow(runtime().time().delta_time());
  // The owner forgets what it last received as a copy: handed on, it waits for the new owner's
  // first record instead of putting the car back where it once saw it.
  updateTime = 0;
}

void sc_vehicle_network::Follow(float dt) {
  if (updateTime <= 0) return;  // nothing received yet
  eng::Transform& t = transform();
  // Turns by a share of the remaining angle: a 0.02 s frame at rotate_speed 1 covers a fifth of
  // it.
  t.set_rotation(eng::Quaternion::Slerp(t.rotation(), eng::Quaternion::Euler(correctPlayerRot),
                                        dt * 10 * rotate_speed));
  FollowPosition(dt);
  if (eng::Transform* lean = motorbike_body.Get()) {
    lean->set_local_rotation(eng::Quaternion::Slerp(
        lean->local_rotation(), eng::Quaternion::Euler(correctMBRot), dt * 10));
  }
  FollowSound(dt);
}

void sc_vehicle_network::FollowPosition(float dt) {
  const sc_vehicle* v = script_vehicle.Get();
  const bool helicopter = v && v->type == Type::helicopter;
  const eng::Vector3 net_velocity = v ? v->net_velocity : eng::Vector3::Zero();
  // Looks ahead by twice the age of the record: at 10 m/s, 0.1 s after it arrived, the prediction
  // lies 2 m past the received position. Helicopters are steered to the received position itself.
  const eng::Vector3 predicted =
      helicopter ? correctPlayerPos : correctPlayerPos + net_velocity * (2 * (Now() - updateTime));
  eng::Transform& t = transform();
  const float d = (predicted - t.position()).Magnitude();
  // Two thresholds keep the copy from flickering between targets: beyond 1 m it starts to chase
  // the prediction, and it goes on doing so at 0.5 m until it is within 0.1 m.
  if (d > kChaseDistance) serialize_pos = true;
  if (d < kSettleDistance) serialize_pos = false;
  if (d > kSnapDistance) {
    // A jump goes to the received position rather than the prediction, and skips the blending
    // below.
    t.set_position(correctPlayerPos);
    return;
  }
  const eng::Vector3 target = serialize_pos ? predicted : correctPlayerPos;
  t.set_position(eng::Vector3::Slerp(t.position(), target, dt * 10));
}

void sc_vehicle_network::FollowSound(float dt) {
  const sc_vehicle* v = script_vehicle.Get();
  eng::AudioSource* engine = v ? v->audio_source.Get() : nullptr;
  if (!engine) return;
  // A source on an inactive object is left alone.
  if (engine->object().active_in_hierarchy() && !engine->is_playing()) engine->Play();
  if (v->sount_engine && engine->clip != v->sount_engine) engine->clip = v->sount_engine;
  // Clamped because a long frame would overshoot: 0.25 s gives 2.5, held to 1, which lands exactly
  // on the received value. At 0.02 s the volume moves a fifth of the way.
  const float f = eng::Mathf::Clamp01(dt * 10);
  engine->volume = eng::Mathf::Lerp(engine->volume, sound_volume, f);
  engine->pitch = eng::Mathf::Lerp(engine->pitch, sound_pitch, f);
}

// last_sent and last_sent_time are not registered; they are the sender's own bookkeeping and start
// empty.
void sc_vehicle_network::Reflect(eng::TypeBuilder<sc_vehicle_network>& t) {
  t.Field("correctPlayerPos", &sc_vehicle_network::correctPlayerPos);
  t.Field("correctPlayerRot", &sc_vehicle_network::correctPlayerRot);
  t.Field("correctMBRot", &sc_vehicle_network::correctMBRot);
  t.Field("direction", &sc_vehicle_network::direction);
  t.Field("script_game", &sc_vehicle_network::script_game);
  t.Field("rigid_body", &sc_vehicle_network::rigid_body);
  t.Field("script_vehicle", &sc_vehicle_network::script_vehicle);
  t.Field("script_turret", &sc_vehicle_network::script_turret);
  t.Field("motorbike_body", &sc_vehicle_network::motorbike_body);
  t.Field("rotate_speed", &sc_vehicle_network::rotate_speed);
  t.Field("serialize_pos", &sc_vehicle_network::serialize_pos);
  t.Field("updateTime", &sc_vehicle_network::updateTime);
  t.Field("lastSynchronizationTime", &sc_vehicle_network::lastSynchronizationTime);
  t.Field("sound_volume", &sc_vehicle_network::sound_volume);
  t.Field("sound_pitch", &sc_vehicle_network::sound_pitch);
  t.Field("received_crash", &sc_vehicle_network::received_crash);
}
