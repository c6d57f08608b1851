/*
 * Runs a projectile from launch to explosion, with the work split by ownership. Start settles
 * which peer simulates it and sets up the body to match. From then on the owner's Update burns the
 * fuse and steers, OnCollisionEnter counts contacts or makes the body stick, and both can end in
 * Explode, which takes effect once. On copies Update counts down for the label and blends toward
 * the last pose that OnSerializeView accepted, while the explosion reaches them through
 * ExplodeRpc.
 */
#include "weapons/sc_projectile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/net/serialize_stream.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game_base/character.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "weapons/sc_explosion.h"

namespace {

// Positions from a peer further out than this are refused.
constexpr float kMaxCoordinate = 1e5f;
constexpr int kHudWindow = 0;

bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Plausible(const eng::Vector3& v) {
  return Finite(v) && std::abs(v.x) < kMaxCoordinate && std::abs(v.y) < kMaxCoordinate &&
         std::abs(v.z) < kMaxCoordinate;
}

// `from` moved toward `to` by at most `step`.
eng::Vector3 MoveTowards(const eng::Vector3& from, const eng::Vector3& to, float step) {
  // With a gap of 10 and a step of 2, d is scaled by 0.2. The length test keeps a nearly zero gap
  // out of the division.
  const eng::Vector3 d = to - from;
  const float length = d.Magnitude();
  return length <= step || length < 1e-6f ? to : from + d * (step / length);
}

}  // namespace

// Looked up on first need and then kept. The result can be null, so callers test it.
WorldAssets* sc_projectile::Game() {
  if (!script_game) script_game = WorldAssets::Of(*this);
  return script_game.Get();
}

// Reads the view that Start stores; until then there is none and every peer would count as owner.
bool sc_projectile::IsOwner() const {
  const eng::network_view* view = network_view.Get();
  return !view || view->is_mine();
}

void sc_projectile::Start() {
  Game();
  // Must come before the IsOwner test below, or a copy would take itself for the owner and keep a
  // dynamic body.
  network_view = GetComponent<eng::network_view>();
  if (!rigid_body) rigid_body = GetComponent<eng::Rigidbody>();
  if (eng::Rigidbody* body = rigid_body.Get()) {
    body->set_use_gravity(gravity);
    // A copy's pose comes from FollowOwner, so physics must not move it as well.
    if (!IsOwner()) body->set_is_kinematic(true);
  }
  // Replaces the configured fuse: at speed 50 it becomes 1000 / 50 = 20 s. A speed of zero keeps
  // the configured value and avoids the division.
  if (destroy_timer_speed && speed > 0) destroy_timer = kFuseDistance / speed;
}

void sc_projectile::Update() {
  const float dt = runtime().time().delta_time();
  // Runs on copies too, so that their label counts down, but a copy never explodes by its own
  // timer.
  destroy_timer -= dt;
  if (text_mesh) ShowCountdown();
  if (!IsOwner()) {
    FollowOwner(dt);
    return;
  }
  if (destroy_timer <= 0) {
    Explode(eng::Vector3::Zero());
    return;
  }
  if (target) Home(dt);
}

// "2.4 s", turned like the game camera.
void sc_projectile::ShowCountdown() {
  // Keeps a copy that is still waiting for the owner's explosion from showing negative time. On
  // the owner, zero still passes the fuse test in Update.
  if (destroy_timer < 0) destroy_timer = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", destroy_timer);
  eng::TextMesh& label = *text_mesh;
  label.text = text;
  if (const eng::Camera* camera = eng::Camera::main()) {
    label.transform().set_rotation(camera->transform().rotation());
  }
}

// Copies wait for the owner's first pose rather than flying to the origin.
void sc_projectile::FollowOwner(float dt) {
  if (!pose_received_) return;
  // At 60 frames a second dt * 100 is about 1.7, capped to 1, so the copy lands right on the
  // received pose. Blending shows only above 100 frames a second: at 200 the factor is 0.5.
  const float f = std::min(1.0f, dt * kFollowRate);
  eng::Transform& t = transform();
  t.set_position(eng::Vector3::Lerp(t.position(), correctPlayerPos, f));
  t.set_rotation(eng::Quaternion::Lerp(t.rotation(), eng::Quaternion::Euler(correctPlayerRot), f));
}

// Steers by velocity, not position, so collisions still work. The wanted velocity is a third of
// `speed` (50 gives about 16.7) and the current one may change by 10 units per second each second,
// or 0.2 in a 0.02 s frame, which makes the path curve.
void sc_projectile::Home(float dt) {
  eng::Rigidbody* body = rigid_body.Get();
  if (!body) return;
  const eng::Vector3 aim = target->position() + eng::Vector3::Up() * kAimHeight;
  const eng::Vector3 to = aim - transform().position();
  // On top of the aim point there is no direction to normalize or to look along.
  if (to.Magnitude() < 1e-5f) return;
  const eng::Vector3 want = to.Normalized() * (speed / 3);
  body->set_velocity(MoveTowards(body->velocity(), want, kHomingAcceleration * dt));
  const eng::Quaternion look = eng::Quaternion::LookRotation(to);
  transform().set_rotation(
      eng::Quaternion::Lerp(transform().rotation(), look, std::min(1.0f, dt * kHomingTurnRate)));
}

void sc_projectile::OnCollisionEnter(const eng::Collision& collision) {
  if (!IsOwner() || exploded_) return;
  // The count is tested before it is lowered: with hit_exp_count 2 the first two contacts pass and
  // the third explodes.
  if (hit_exp && hit_exp_count <= 0) {
    eng::Vector3 normal = eng::Vector3::Up();
    if (!collision.contacts.empty()) normal = collision.contacts.front().normal;
    // Turns the effect's up axis onto the surface normal. A level floor gives zero angles, as does
    // a collision without contacts.
    Explode(eng::Quaternion::FromToRotation(eng::Vector3::Up(), normal).EulerAngles());
    return;
  }
  if (snap) Snap(collision);
  hit_exp_count -= 1;
}

// Sticks where it hit, riding along with a moving body.
void sc_projectile::Snap(const eng::Collision& collision) {
  if (eng::Rigidbody* body = rigid_body.Get()) body->set_is_kinematic(true);
  if (auto* own = GetComponent<eng::Collider>()) own->set_enabled(false);
  eng::Transform* hit = collision.collider ? &collision.collider->transform()
                        : collision.object  ? &collision.object->transform()
                                            : nullptr;
  if (!hit) return;
  eng::Transform* root = hit->root();
  // Only a root with a rigidbody can carry the projectile off; on fixed scenery the kinematic body
  // simply stays where it is.
  if (root && root->object().GetComponent<eng::Rigidbody>()) transform().SetParent(root, true);
}

// Does not test ownership itself; Update and OnCollisionEnter do so before calling.
void sc_projectile::Explode(const eng::Vector3& angle) {
  if (exploded_) return;
  // Set before anything else, so that a contact and the fuse cannot both set off an explosion.
  exploded_ = true;
  CreateAreaEffect();
  // Sent before DestroySelf because the call goes through this object. It includes this peer,
  // which shows its own effect that way.
  eng::RPC(*this, "ExplodeRpc", eng::RpcTarget::kAll, transform().position(), angle);
  DestroySelf();
  if (camera_view) {
    if (WindowOpener* windows = WindowOpener::Of(*this)) windows->OpenWindow(kHudWindow);
  }
}

// Reached only through Explode, so the damaging area exists on one peer and the others get just
// the visual. The settings are copied over because the projectile is about to go.
void sc_projectile::CreateAreaEffect() {
  WorldAssets* game = Game();
  if (explosion <= 0 || !game) return;
  sc_explosion* area =
      sc_explosion::Create(*game, explosion, transform().position(), transform().rotation());
  if (!area) return;
  area->radius = radius;
  area->destroy_timer = destroy_effect_timer;
  area->damage = damage;
  area->force = force;
  area->parent_man = parent_man.Get();
  area->weapon = weapon;
}

void sc_projectile::DestroySelf() {
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // Network destruction is tried first; without a view or a room, or when the manager declines,
  // the object is destroyed locally.
  if (network_view && manager && manager->in_room() && manager->Destroy(object())) return;
  runtime().Destroy(&object());
}

void sc_projectile::ExplodeRpc(eng::Vector3 position, eng::Vector3 angle) {
  if (!Plausible(position) || !Finite(angle)) {
    eng::Log::Warn("sc_projectile: explosion at an impossible place ignored");
    return;
  }
  WorldAssets* game = Game();
  if (explosion_effect <= 0 || !game) return;
  if (explosion_effect >= static_cast<int>(game->explosion_effect.size()) ||
      !game->explosion_effect[explosion_effect]) {
    eng::Log::Warn("sc_projectile: no explosion effect ", explosion_effect);
    return;
  }
  eng::Object* shown = runtime().Instantiate(*game->explosion_effect[explosion_effect].get,
                                             position, eng::Quaternion::Euler(angle));
  // Finiteness is tested first because clamp lets NaN through. A lifetime of 3 stays 3, 500
  // becomes 60 and -1 becomes 0.
  const float life = std::isfinite(destroy_effect_timer)
                         ? std::clamp(destroy_effect_timer, 0.0f, kMaxEffectSeconds)
                         : kMaxEffectSeconds;
  if (shown) runtime().Destroy(shown, life);
}

void sc_projectile::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    stream.SendNext(transform().position());
    stream.SendNext(transform().euler_angles());
    return;
  }
  // Read into locals in the order written, so that a malformed or refused pose leaves the last
  // good target in place.
  eng::Vector3 position;
  eng::Vector3 euler;
  if (!stream.ReceiveNext(&position) || !stream.ReceiveNext(&euler)) {
    eng::Log::Warn("sc_projectile: pose is malformed: ", stream.error());
    return;
  }
  if (!Plausible(position) || !Finite(euler)) {
    eng::Log::Warn("sc_projectile: impossible pose ignored");
    return;
  }
  correctPlayerPos = position;
  correctPlayerRot = euler;
  pose_received_ = true;
}

void sc_projectile::Reflect(eng::TypeBuilder<sc_projectile>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  // The name must match both the string in Explode and the method registered below. Explode is
  // registered too, but is not on this list.
  eng::net::AllowRemoteCalls<sc_projectile>({
      {"ExplodeRpc", S::kOwner},
  });
  t.Field("explosion", &sc_projectile::explosion);
  t.Field("explosion_effect", &sc_projectile::explosion_effect);
  t.Field("damage", &sc_projectile::damage);
  t.Field("hit_exp_count", &sc_projectile::hit_exp_count);
  t.Field("weapon", &sc_projectile::weapon);
  t.Field("radius", &sc_projectile::radius);
  t.Field("destroy_timer", &sc_projectile::destroy_timer);
  t.Field("destroy_effect_timer", &sc_projectile::destroy_effect_timer);
  t.Field("force", &sc_projectile::force);
  t.Field("speed", &sc_projectile::speed);
  t.Field("snap", &sc_projectile::snap);
  t.Field("gravity", &sc_projectile::gravity);
  t.Field("hit_exp", &sc_projectile::hit_exp);
  t.Field("destroy_timer_speed", &sc_projectile::destroy_timer_speed);
  t.Field("camera_view", &sc_projectile::camera_view);
  t.Field("target", &sc_projectile::target);
  t.Field("text_mesh", &sc_projectile::text_mesh);
  t.Field("script_game", &sc_projectile::script_game);
  t.Field("parent_man", &sc_projectile::parent_man);
  t.Field("rigid_body", &sc_projectile::rigid_body);
  t.Method("Explode", &sc_projectile::Explode);
  t.Method("ExplodeRpc", &sc_projectile::ExplodeRpc);
}
