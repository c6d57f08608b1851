// The character's replication: the owner's frames out, the copies' checks and smoothing.
#include "characters/sc_man_network.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "characters/sc_man.h"
#include "engine/anim/animator.h"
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
#include "weapons/sc_weapon.h"

namespace {

// A repeated reason for dropping frames is logged once in this many.
constexpr int kLogEvery = 100;

using peer_values::Finite;
using peer_values::InWorld;

template <class T>
bool Below(int value, const std::vector<T>& list) {
  return value >= 0 && value < static_cast<int>(list.size());
}

// An index into an optional catalogue: 0 (nothing) always, others when the catalogue has it.
template <class T>
bool ItemOf(int value, const std::vector<T>* list) {
  return value == 0 || (list && Below(value, *list));
}

}  // namespace

void sc_man_network::Awake() {
  if (!script_game) script_game = WorldAssets::Find();
  TakeComponents();
  ObserveFirst();
}

// Replication survives only in a multiplayer game. If no game was found, or it is not multiplayer,
// the network view and this component are both destroyed.
void sc_man_network::Start() {
  const WorldAssets* game = script_game.Get();
  if (game && game->multiplayer) {
    ObserveFirst();
    return;
  }
  if (auto* view = GetComponent<eng::network_view>()) runtime().Destroy(view);
  runtime().Destroy(this);
}

// Fills only the references that are still empty, so those assigned beforehand are kept.
void sc_man_network::TakeComponents() {
  if (!animator) animator = GetComponent<eng::Animator>();
  if (!script_man) script_man = GetComponent<sc_man>();
  if (!script_weapon) script_weapon = GetComponent<sc_weapon>();
  if (!rigid_body) rigid_body = GetComponent<eng::Rigidbody>();
}

// Puts this component at the head of the view's observed list. Its own entry is removed first, so
// the calls from Awake and Start together still leave a single one.
void sc_man_network::ObserveFirst() {
  auto* view = GetComponent<eng::network_view>();
  if (!view) return;
  auto& observed = view->observed();
  std::erase(observed, eng::Ref<eng::Behaviour>(this));
  observed.insert(observed.begin(), eng::Ref<eng::Behaviour>(this));
}

// A character without a network view counts as owned here, so it neither accepts frames nor
// follows targets.
bool sc_man_network::IsOwner() const {
  const auto* view = GetComponent<eng::network_view>();
  return !view || view->is_mine();
}

// ---- the owner ----

ClassManSync sc_man_network::Capture() const {
  ClassManSync s;
  CaptureCharacter(&s);
  CaptureAnimator(&s);
  s.position = transform().position();
  s.euler = transform().euler_angles();
  // With no weapon these fields keep the defaults of ClassManSync; the character and animator
  // fields do the same when their component is absent.
  if (const sc_weapon* weapon = script_weapon.Get()) {
    s.accuracy = weapon->accuracy;
    s.zoom = weapon->zoom;
    s.weapon_select = weapon->weapon_select;
  }
  return s;
}

void sc_man_network::CaptureCharacter(ClassManSync* out) const {
  ClassManSync& s = *out;
  if (const sc_man* man = script_man.Get()) {
    s.health = man->health;
    s.info_id = man->info_id;
    s.rotation = man->rotation;
    s.speed_now = man->speed_now;
    s.blocked = man->blocked;
    s.sit_vehicle = man->sit_vehicle;
    s.vehicle_id = man->vehicle_id;
    s.vehicle_place = man->vehicle_place;
    s.take_object = man->take_object;
    s.armor = man->armor;
    s.helmet = man->helmet;
    s.back_pack = man->back_pack;
    s.flash_effect = man->flash_effect;
  }
}

// Values are read back from the animator itself, so whatever was set on it travels, no matter
// which code set it. The names must match those used in ApplyAnimator and FollowAnimator.
void sc_man_network::CaptureAnimator(ClassManSync* out) const {
  ClassManSync& s = *out;
  if (const eng::Animator* anim = animator.Get()) {
    s.anim_ver = anim->GetFloat("vertical");
    s.anim_hor = anim->GetFloat("horizontal");
    s.anim_av = anim->GetFloat("aim_vertical");
    s.steer = anim->GetFloat("steer");
    s.vehicle_speed = anim->GetFloat("vehicle_speed");
    s.shoot = anim->GetBool("shoot");
    s.reload = anim->GetBool("reload");
    s.fight_pos = anim->GetBool("fight_pos");
    s.weapon = anim->GetInteger("weapon");
    s.doing = anim->GetInteger("doing");
    s.object = anim->GetInteger("object");
  }
}

// The stream decides the direction. Writing sends the whole state as one packed item, and reading
// must take exactly one item in return.
void sc_man_network::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    Write(stream);
  } else {
    Read(stream);
  }
}

void sc_man_network::Write(eng::SerializeStream& stream) {
  stream.SendNext(writer_.Pack(Capture()));
}

// ---- the copies ----

void sc_man_network::Read(eng::SerializeStream& stream) {
  std::string frame;
  if (!stream.ReceiveNext(&frame)) return;  // the view logs the broken stream
  // The frame is taken off the stream even on the owner, which then ignores it, so its own state
  // is not overwritten by an incoming one.
  if (!IsOwner()) Receive(frame);
}

// Unpacks a frame on top of the last accepted state, checks the merged result, and only then
// stores it. The work is done in a local copy, so a refused frame leaves held_, known_ and the
// character untouched, and the next frame builds on the last good state. Returns false when the
// frame was dropped.
bool sc_man_network::Receive(std::string_view frame) {
  ClassManSync merged;
  uint32_t present = 0;
  std::string error;
  if (!ManSyncReader::Unpack(frame, held_, &merged, &present, &error)) return Drop(error);
  if (std::string why = Refuse(merged); !why.empty()) return Drop(why);
  held_ = merged;
  // Collects which slots have ever arrived. Supposing there were four, a frame with the first two
  // is held but not shown; once another brings the remaining two, the complete state is applied.
  // From then on each accepted frame is applied at once.
  known_ |= present;
  if (known_ == kManSyncAllSlots) Apply(held_);
  return true;
}

// For one reason repeated from the start, the 1st, 101st and 201st drops are logged. The counter
// covers drops of every kind and goes up after the message, hence the + 1 in the text. Returns
// false so that Receive can pass it straight on.
bool sc_man_network::Drop(const std::string& why) {
  // A new reason is told at once, a repeated one now and then.
  if (why != last_drop_ || dropped_frames_ % kLogEvery == 0) {
    last_drop_ = why;
    eng::Log::Warn("sc_man_network: dropped a frame of '", object().name(), "': ", why, " (",
                   dropped_frames_ + 1, " so far)");
  }
  ++dropped_frames_;
  return false;
}

// An empty string means the state is acceptable; any other text is the reason given to Drop. The
// first failed check decides the reason.
std::string sc_man_network::Refuse(const ClassManSync& s) const {
  if (std::string why = RefuseNumbers(s); !why.empty()) return why;
  return RefuseIndices(s);
}

std::string sc_man_network::RefuseNumbers(const ClassManSync& s) {
  const float reals[] = {s.anim_ver,      s.anim_hor,  s.anim_av,  s.steer,
                         s.vehicle_speed, s.speed_now, s.accuracy, s.flash_effect};
  // Must come before the flash range test below: a value that is not a number compares false
  // against both limits and would pass it.
  for (float f : reals) {
    if (!std::isfinite(f)) return "a value is not a number";
  }
  if (!InWorld(s.position)) {
    return "position (" + std::to_string(s.position.x) + ", " + std::to_string(s.position.y) +
           ", " + std::to_string(s.position.z) + ") is outside the world";
  }
  if (!Finite(s.euler) || !Finite(s.rotation)) return "an angle is not a number";
  if (s.flash_effect < 0 || s.flash_effect > kFlashMax) return "flash effect out of range";
  return {};
}

// Keeps numbers that select an animation, a seat or a catalogue entry within bounds before they
// reach the character. With ten weapons, 0 to 9 pass and 10 is refused. Without a game there is no
// catalogue, and only 0 passes.
std::string sc_man_network::RefuseIndices(const ClassManSync& s) const {
  for (int state : {s.weapon, s.doing, s.object}) {
    if (state < 0 || state > kMaxAnimState) return "animation state " + std::to_string(state);
  }
  if (s.vehicle_id < 0 || s.vehicle_place < 0 || s.vehicle_place >= kMaxSeats) {
    return "seat " + std::to_string(s.vehicle_place) + " of vehicle " +
           std::to_string(s.vehicle_id);
  }
  const WorldAssets* game = script_game.Get();
  if (!ItemOf(s.weapon_select, game ? &game->weapon : nullptr)) {
    return "weapon " + std::to_string(s.weapon_select);
  }
  if (!ItemOf(s.take_object, game ? &game->take_object : nullptr)) {
    return "carried object " + std::to_string(s.take_object);
  }
  const auto* worn = game ? &game->armor : nullptr;
  if (!ItemOf(s.armor, worn) || !ItemOf(s.helmet, worn) || !ItemOf(s.back_pack, worn)) {
    return "worn item " + std::to_string(s.armor) + "/" + std::to_string(s.helmet) + "/" +
           std::to_string(s.back_pack);
  }
  return {};
}

// Splits the state in two. Pose, aim, accuracy and the movement values of the animator are stored
// as targets, which Follow approaches frame by frame; the rest is written to the components here,
// since flags and indices have no values in between.
void sc_man_network::Apply(const ClassManSync& s) {
  anim_ver = s.anim_ver;
  anim_hor = s.anim_hor;
  anim_av = s.anim_av;
  steer = s.steer;
  correctPlayerPos = s.position;
  correctPlayerRot = s.euler;
  m_rotation = s.rotation;
  w_accuracy = s.accuracy;
  ApplyAnimator(s);
  ApplyCharacter(s);
  if (sc_weapon* weapon = script_weapon.Get()) {
    weapon->zoom = s.zoom;
    weapon->weapon_select = s.weapon_select;
  }
}

void sc_man_network::ApplyAnimator(const ClassManSync& s) {
  eng::Animator* anim = animator.Get();
  if (!anim) return;
  anim->SetFloat("vehicle_speed", s.vehicle_speed, 0.3f, 2 * runtime().time().delta_time());
  anim->SetBool("shoot", s.shoot);
  anim->SetBool("reload", s.reload);
  anim->SetBool("fight_pos", s.fight_pos);
  anim->SetInteger("weapon", s.weapon);
  anim->SetInteger("doing", s.doing);
  anim->SetInteger("object", s.object);
}

// The rotation is missing from this list on purpose of smoothing: Apply puts it in m_rotation and
// Follow eases the character towards it.
void sc_man_network::ApplyCharacter(const ClassManSync& s) {
  sc_man* man = script_man.Get();
  if (!man) return;
  man->health = s.health;
  man->info_id = s.info_id;
  man->speed_now = s.speed_now;
  man->blocked = s.blocked;
  man->sit_vehicle = s.sit_vehicle;
  man->vehicle_id = s.vehicle_id;
  man->vehicle_place = s.vehicle_place;
  man->take_object = s.take_object;
  man->armor = s.armor;
  man->helmet = s.helmet;
  man->back_pack = s.back_pack;
  man->flash_effect = s.flash_effect;
}

void sc_man_network::Update() {
  if (!IsOwner()) Follow(runtime().time().delta_time());
}

// Runs on copies each frame, between network frames as well. Until every slot has arrived the
// targets are not set from a frame, and following them would drag the copy to a meaningless pose.
void sc_man_network::Follow(float dt) {
  if (known_ != kManSyncAllSlots) return;
  SettleVelocity(dt);
  FollowAnimator(dt);
  sc_man* man = script_man.Get();
  if (man) {
    // At dt 0.02 this covers 60 percent of the remaining gap. The clamp stops a slow frame, longer
    // than a thirtieth of a second, from overshooting the target.
    const float f = eng::Mathf::Clamp01(dt * 30);
    man->rotation = man->rotation + (m_rotation - man->rotation) * f;
  }
  // The seat or the ragdoll places a seated or dead copy.
  if (man && (man->script_vehicle || man->death)) return;
  FollowPose(dt);
  if (sc_weapon* weapon = script_weapon.Get()) {
    weapon->accuracy += (w_accuracy - weapon->accuracy) * eng::Mathf::Clamp01(dt * 30);
  }
}

// Brakes the copy's own physics, since its place comes from the network. Speed falls by 5 per
// second: at dt 0.02, a speed of 2 is scaled by 0.95 to 1.9. Anything above kFallSpeed is stopped
// outright.
void sc_man_network::SettleVelocity(float dt) {
  eng::Rigidbody* body = rigid_body.Get();
  if (!body || body->is_kinematic()) return;
  const eng::Vector3 v = body->velocity();
  const float speed = v.Magnitude();
  // The second test also catches a speed of zero, which keeps the division below valid, and stops
  // the brake from reversing the motion.
  if (speed > kFallSpeed || speed <= 5 * dt) {
    body->set_velocity(eng::Vector3::Zero());
  } else {
    body->set_velocity(v * ((speed - 5 * dt) / speed));
  }
}

// Each call closes part of the gap between the shown value and the target: at dt 0.02 a tenth, so
// 0 heading for 1 becomes 0.1, then 0.19.
void sc_man_network::FollowAnimator(float dt) {
  eng::Animator* anim = animator.Get();
  if (!anim) return;
  const float f = eng::Mathf::Clamp01(dt * 5);
  const std::pair<const char*, float> targets[] = {
      {"aim_vertical", anim_av}, {"vertical", anim_ver}, {"horizontal", anim_hor}, {"steer", steer}};
  for (const auto& [name, target] : targets) {
    const float now = anim->GetFloat(name);
    anim->SetFloat(name, now + (target - now) * f);
  }
}

void sc_man_network::FollowPose(float dt) {
  eng::Transform& t = transform();
  const eng::Vector3 here = t.position();
  // A gap this large is closed in one move, so a copy far from its owner does not glide across the
  // map. Smaller gaps shrink by a fifth per frame at dt 0.02.
  if ((correctPlayerPos - here).Magnitude() > kJumpDistance) {
    t.set_position(correctPlayerPos);
  } else {
    t.set_position(eng::Vector3::Lerp(here, correctPlayerPos, eng::Mathf::Clamp01(dt * 10)));
  }
  if (correctPlayerRot.SqrMagnitude() >= 1e-10f) {
    t.set_rotation(eng::Quaternion::Lerp(t.rotation(), eng::Quaternion::Euler(correctPlayerRot),
                                         eng::Mathf::Clamp01(dt * 10)));
  }
}

// Exposes the component references and the smoothing targets by name. The frame bookkeeping, such
// as held_, known_ and the drop counter, is not registered here.
void sc_man_network::Reflect(eng::TypeBuilder<sc_man_network>& t) {
  t.Field("animator", &sc_man_network::animator);
  t.Field("script_man", &sc_man_network::script_man);
  t.Field("script_weapon", &sc_man_network::script_weapon);
  t.Field("rigid_body", &sc_man_network::rigid_body);
  t.Field("anim_ver", &sc_man_network::anim_ver);
  t.Field("anim_hor", &sc_man_network::anim_hor);
  t.Field("anim_av", &sc_man_network::anim_av);
  t.Field("steer", &sc_man_network::steer);
  t.Field("w_accuracy", &sc_man_network::w_accuracy);
  t.Field("m_rotation", &sc_man_network::m_rotation);
  t.Field("correctPlayerPos", &sc_man_network::correctPlayerPos);
  t.Field("correctPlayerRot", &sc_man_network::correctPlayerRot);
  t.Field("script_game", &sc_man_network::script_game);
}
