/*
 * Flies the supply aircraft and drops crates from it on the peer that runs the rules. Each Update
 * takes in the network correction, counts towards a drop, moves the aircraft, turns its visible
 * parts and last applies a changed condition. When the stream is written it carries position,
 * angles and condition; when it is read they are stored for the next Update to use. Two separate
 * questions steer this: ownership of the network view decides who follows, and RunsRules decides
 * who drops.
 */
#include "game/modes/sc_air.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "game/modes/mode_rules.h"
#include "game/modes/sc_drop_object.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_area.h"
#include "weapons/sc_weapon_network.h"

using Condition = sc_air::EnumCondition;

// References already set are kept; only empty ones are searched for.
void sc_air::Awake() {
  network_view = GetComponent<eng::network_view>();
  if (!script_game) script_game = sc_game::Find();
  if (!script_network) script_network = runtime().FindObjectOfType<sc_net_work>();
}

bool sc_air::RunsRules() const {
  const sc_net_work* net = script_network.Get();
  return net && net->RunsRules();
}

// An aircraft without a network view counts as local and follows nobody.
bool sc_air::FollowsNetwork() const {
  const eng::network_view* view = network_view.Get();
  return view && !view->is_mine();
}

void sc_air::Update() {
  const float dt = runtime().time().delta_time();
  if (FollowsNetwork()) FollowNetwork(dt);
  if (RunsRules()) CountDrop(dt);
  if (condition != Condition::None) {
    transform().set_position(transform().position() + transform().forward() * (speed * dt));
  }
  Animate(dt);
  // ReadRecord changes condition alone. The difference from old_condition makes SetCondition run
  // once for a received change, with its log line and, for None, its move to a start point.
  if (condition != old_condition) SetCondition(condition);
}

// Position is corrected only by a jump, once the gap exceeds kJumpDistance; smaller gaps are left
// alone. Rotation is eased a little each frame.
void sc_air::FollowNetwork(float dt) {
  // A position never received is (0, 0, 0): the aircraft flies on by itself.
  if (network_pos != eng::Vector3::Zero() &&
      (transform().position() - network_pos).Magnitude() > kJumpDistance) {
    transform().set_position(network_pos);
  }
  const eng::Quaternion to = eng::Quaternion::Euler(network_rot);
  transform().set_rotation(eng::Quaternion::Slerp(transform().rotation(), to, kTurnRate * dt));
}

// --- The drops, on the peer that runs the rules.

void sc_air::CountDrop(float dt) {
  // The timer holds its value outside the zone, so time adds up over several passes: with a limit
  // of 10, 6 seconds on one pass and just over 4 on the next release a crate.
  const sc_net_work* net = script_network.Get();
  if (drop_objects.empty() || !drop_target_point || !net ||
      net->game_step != sc_net_work::EnumGameStep::play || !OverDropZone()) {
    return;
  }
  drop_timer += dt;
  if (drop_timer > drop_timer_max) DropObject();
}

bool sc_air::OverDropZone() const {
  // Height is ignored, so an aircraft straight above the target is at distance 0. CountDrop has
  // already checked that the target is set.
  const eng::Vector3 gap = transform().position() - drop_target_point->transform().position();
  return eng::Vector3(gap.x, 0, gap.z).Magnitude() < drop_distance;
}

void sc_air::DropObject() {
  // Cleared before the checks, so a drop that fails waits a full interval before the next try.
  drop_timer = 0;
  sc_net_work* net = script_network.Get();
  if (drop_objects.empty() || !net) return;
  auto& random = runtime().random();
  const eng::TemplateRef& crate =
      drop_objects[static_cast<size_t>(random.Range(0, static_cast<int>(drop_objects.size())))];
  if (!crate) return;
  // drop_radius acts as the side of a square: 20 gives offsets from -10 to 10 on x and z.
  const float half = drop_radius / 2;
  const eng::Vector3 from = drop_point ? drop_point->transform().position() : transform().position();
  const eng::Vector3 at = from + eng::Vector3(random.Range(-half, half), 0, random.Range(-half, half));
  eng::Object* ob = net->CreateFromTemplate(*crate.get, crate.path, at, eng::Quaternion::Identity());
  if (!ob) return;
  ob->transform().Rotate({0, static_cast<float>(random.Range(0, 360)), 0});
  sc_drop_object* drop = ob->GetComponent<sc_drop_object>();
  if (!drop) return;
  drop->SetCondition(sc_drop_object::EnumCondition::Fly);
  drop->script_game = script_game.Get();
  // A crate need not carry a pickup; its landing target is still chosen below.
  if (sc_weapon_network* pickup = drop->script_weapon.Get()) {
    pickup->script_game = script_game.Get();
    pickup->weapon = net->RandomRainWeapon();
  }
  const std::vector<eng::Ref<sc_area>>& zones = net->game.drop_point;
  // Without a zone to pick, the crate keeps the target_position it was created with.
  if (zones.empty()) return;
  const sc_area* zone = zones[static_cast<size_t>(random.Range(0, static_cast<int>(zones.size())))].Get();
  if (zone) drop->target_position = zone->RandomPoint();
}

// --- What every peer shows.

void sc_air::Animate(float dt) {
  for (const eng::Ref<eng::Object>& ref : rotor) {
    if (eng::Object* blades = ref.Get()) blades->transform().Rotate({0, 0, rotor_speed * dt});
  }
  if (eng::Object* frame = body.Get()) {
    eng::Transform& t = frame->transform();
    // Starting from the current rotation each frame, the body covers a fraction of the remaining
    // angle, so it slows as it nears body_angle.
    t.set_local_rotation(eng::Quaternion::Slerp(t.local_rotation(), eng::Quaternion::Euler(body_angle),
                                                kBodyRate * dt));
  }
}

// None picks a random start point even when the condition was None already. Both condition fields
// are set together, so Update sees no further change.
void sc_air::SetCondition(EnumCondition _condition) {
  if (_condition == Condition::None && !start_points.empty()) {
    auto& random = runtime().random();
    const eng::Object* start =
        start_points[static_cast<size_t>(random.Range(0, static_cast<int>(start_points.size())))].Get();
    if (start) {
      transform().set_position(start->transform().position());
      transform().set_rotation(start->transform().rotation());
    }
  }
  if (_condition != old_condition) {
    eng::Log::Info("supply aircraft: ", modes::ConditionName(_condition));
  }
  condition = _condition;
  old_condition = _condition;
}

// --- Replication.

void sc_air::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    // Order and types must match what ReadRecord receives.
    stream.SendNext(transform().position());
    stream.SendNext(transform().euler_angles());
    stream.SendNext(static_cast<int32_t>(condition));
    return;
  }
  if (!ReadRecord(stream)) {
    eng::Log::Warn("sc_air: aircraft record is malformed: ", stream.error());
  }
}

// Returns false only when a value cannot be read. A complete record with unusable values is logged
// and dropped but returns true, so the caller does not report it as malformed. Reading into locals
// first means that no record is half applied.
bool sc_air::ReadRecord(eng::SerializeStream& stream) {
  eng::Vector3 position;
  eng::Vector3 angles;
  int32_t cond = 0;
  if (!stream.ReceiveNext(&position) || !stream.ReceiveNext(&angles) ||
      !stream.ReceiveNext(&cond)) {
    return false;
  }
  if (!modes::IsFinite(position) || !modes::IsFinite(angles) || cond < 0 ||
      cond > static_cast<int32_t>(Condition::Dropped)) {
    eng::Log::Warn("sc_air: ignored an aircraft record with condition ", cond);
    return true;
  }
  network_pos = position;
  network_rot = angles;
  condition = static_cast<Condition>(cond);
  return true;
}

// Flight state such as network_pos and drop_timer is not registered.
void sc_air::Reflect(eng::TypeBuilder<sc_air>& t) {
  t.Field("script_game", &sc_air::script_game);
  t.Field("script_network", &sc_air::script_network);
  t.Field("condition", &sc_air::condition);
  t.Field("drop_timer_max", &sc_air::drop_timer_max);
  t.Field("drop_radius", &sc_air::drop_radius);
  t.Field("drop_distance", &sc_air::drop_distance);
  t.Field("rotor_speed", &sc_air::rotor_speed);
  t.Field("speed", &sc_air::speed);
  t.Field("body_angle", &sc_air::body_angle);
  t.Field("drop_objects", &sc_air::drop_objects);
  t.Field("start_points", &sc_air::start_points);
  t.Field("rotor", &sc_air::rotor);
  t.Field("body", &sc_air::body);
  t.Field("drop_point", &sc_air::drop_point);
  t.Field("drop_target_point", &sc_air::drop_target_point);
}
