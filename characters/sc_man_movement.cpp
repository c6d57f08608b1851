// On-foot movement under physics, turning, jumping, swimming, footsteps, the animator feed and
// collision damage.
#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/variant.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game_base/world_assets.h"
#include "weapons/sc_weapon.h"

namespace {

// Moves a character on foot by forces on its rigid body and keeps its animator, footstep sounds
// and carried object in step. UpdateOnFoot runs the stages in order: ground check, friction,
// easing of the wanted velocity, drive, animation. Later stages read members that earlier ones
// set, such as grounded, speed_now and direction_temp. The rotation setters, Jump and Swim change
// the same shared state from outside that sequence. Two mode switches trade the walking components
// for the seated ones, and hard contacts end in Damage.
constexpr float kGroundRayLift = 1;
constexpr float kGroundRayLength = 1.25f;
constexpr float kFrictionMoving = 0.01f;
constexpr float kFrictionStill = 0.6f;
constexpr float kSwimSeconds = 0.5f;
constexpr float kJumpForce = 20000;
constexpr int kSwimSurface = 5;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Maps angles above 180 to their negative equivalent, so 350 becomes -10; anything up to 180
// passes unchanged.
float Wrap180(float angle) {
  return angle > 180 ? angle - 360 : angle;
}

// Null when there is no game or the index is outside the list, so callers need only one check. The
// pointer goes into the game's own list and must not be kept across changes to it.
const ClassTakeObject* CarriedEntry(const WorldAssets* game, int index) {
  if (!game || index < 0 || index >= static_cast<int>(game->take_object.size())) return nullptr;
  return &game->take_object[index];
}

// The weapon holder selects by name, so that the character works with any holder version.
void PutWeaponAway(sc_weapon& weapon) {
  const eng::Variant args[] = {int32_t{0}, false};
  weapon.CallMethod("SelectWeapon", args);
}

}  // namespace

// Returns an index into the game's sound_step list, or -1 for no sound. A ground hit wins over
// swimming, and an unlisted material gives 0. Names must match in full, including the "
// (Instance)" ending.
int sc_man::StepSurface(const eng::RaycastHit& hit, bool swimming) {
  if (!hit.collider) return swimming ? kSwimSurface : -1;
  struct Entry {
    const char* name;
    int surface;
  };
  static constexpr Entry kTable[] = {
      {"Metal (Instance)", 1},       {"MetalDinamic (Instance)", 1}, {"Wood (Instance)", 2},
      {"WoodDinamic (Instance)", 2}, {"Water (Instance)", 3},        {"Sand (Instance)", 4},
      {"Tile (Instance)", 6},        {"Snow (Instance)", 7},         {"MetallStair (Instance)", 8},
  };
  for (const Entry& e : kTable) {
    if (hit.material_name == e.name) return e.surface;
  }
  return 0;
}

// Each component is touched only if it is in the wrong state. The two flags are set here and
// cleared by ActivateCarComp, which lets UpdateOnFoot make the switch once rather than on each
// step.
void sc_man::ActivateManComp() {
  lod = false;
  activate_man_comp = true;
  activate_car_comp = false;
  if (eng::CapsuleCollider* c = collider_com.Get(); c && !c->enabled()) c->set_enabled(true);
  if (eng::CapsuleCollider* c = collider_spine.Get(); c && c->enabled()) c->set_enabled(false);
  if (eng::NavMeshAgent* agent = nav_mesh_agent.Get(); agent && !agent->enabled()) {
    agent->set_enabled(true);
  }
  if (eng::Rigidbody* body = rigidbody_.Get(); body && body->is_kinematic()) {
    body->set_is_kinematic(false);
  }
}

void sc_man::ActivateCarComp() {
  lod = false;
  activate_man_comp = false;
  activate_car_comp = true;
  if (eng::CapsuleCollider* c = collider_com.Get(); c && c->enabled()) c->set_enabled(false);
  if (eng::CapsuleCollider* c = collider_spine.Get(); c && !c->enabled()) c->set_enabled(true);
  if (eng::Rigidbody* body = rigidbody_.Get(); body && !body->is_kinematic()) {
    body->set_is_kinematic(true);
  }
  if (eng::NavMeshAgent* agent = nav_mesh_agent.Get(); agent && agent->enabled()) {
    agent->set_enabled(false);
  }
  // Drops the last movement order, so the character does not set off by itself when it is back on
  // foot.
  direction = eng::Vector3::Zero();
}

// Only the peer with authority simulates; others just get the walking components. speed_now must
// be fresh before Drive and FeedAnimator use it. UpdateCarriedObject may lower speed after the
// drive, so the slower pace counts from the next step.
bool sc_man::UpdateOnFoot(float dt) {
  if (!activate_man_comp) ActivateManComp();
  if (!HasLocalAuthority()) return true;
  CheckGround();
  if (flash_effect > 0) flash_effect -= flash_effect * Clamp01(dt * 0.2f);
  UpdateFriction();
  eng::Rigidbody* body = rigidbody_.Get();
  speed_now = body ? body->velocity().Magnitude() : 0;
  // The target is twice the wanted velocity because Drive compares it with twice the actual one.
  // At dt 0.01 half the gap closes; from 0.02 on, all of it.
  direction_temp = eng::Vector3::Lerp(direction_temp, direction * (2 * speed), Clamp01(dt * 50));
  direction_lerp = direction_temp;
  if (grounded || swim) Drive(dt);
  if (!lod || IsMasterClient()) FeedAnimator(dt);
  if (current_object > 0) UpdateCarriedObject();
  if (go_to_vehicle) return UpdateGoToVehicle();
  return true;
}

// Rays are cast only about once a second for a player and every five seconds for others. In
// between, grounded and raycast keep their last values, which Step also relies on for the surface.
void sc_man::CheckGround() {
  ground_timer += runtime().time().delta_time();
  const float interval = player ? 1.0f : 5.0f;
  if (ground_timer <= interval) return;
  // Starting 1 above the character's position, the 1.25 ray reaches 0.25 below it.
  const eng::Vector3 origin = transform().position() + eng::Vector3::Up() * kGroundRayLift;
  raycast = eng::RaycastHit{};
  grounded = false;
  // The character's own capsule and hit bones are not ground.
  const eng::Transform* self = transform().root();
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(origin, eng::Vector3::Down(), kGroundRayLength)) {
    eng::Transform* t = hit.transform();
    if (t && t->root() == self) continue;
    // The first accepted hit is taken as it is, later ones only if nearer, so the order of the
    // hits does not matter.
    if (!grounded || hit.distance < raycast.distance) raycast = hit;
    grounded = true;
  }
  ground_timer = 0;
}

// Low friction while moving keeps the ground from working against the drive; high friction at rest
// stops sliding.
void sc_man::UpdateFriction() {
  eng::CapsuleCollider* collider = collider_com.Get();
  if (!collider) return;
  collider->set_dynamic_friction(direction_temp.Magnitude() > 0.1f ? kFrictionMoving
                                                                  : kFrictionStill);
}

void sc_man::Drive(float dt) {
  eng::Rigidbody* body = rigidbody_.Get();
  if (!body) return;
  const float wanted = direction.Magnitude();
  const bool stuck =
      speed_now < 0.7f * speed * wanted && (direction_temp - direction * speed).Magnitude() < 0.1f;
  if (stuck) {
    timer_force += dt;
    // The lift approaches its target by at most 100 * dt per step. With wanted 1 the target is 4,
    // and at dt 0.02 it takes two steps of 2.
    const float target = std::min(5 * wanted, 4.0f);
    force += std::clamp(target - force, -100 * dt, 100 * dt);
  } else {
    timer_force = 0;
    force = 0;
  }
  const eng::Vector3 v = body->velocity();
  // Horizontal push vanishes once the velocity is half of direction_temp: for speed 3 and a full
  // direction, direction_temp settles at 6 and the body at 3. Vertical velocity is left out, so
  // gravity is not fought.
  const eng::Vector3 acceleration{(direction_temp.x - 2 * v.x) * 100 * dt, force * 100 * dt,
                                  (direction_temp.z - 2 * v.z) * 100 * dt};
  body->AddForce(acceleration, eng::ForceMode::kAcceleration);
}

void sc_man::FeedAnimator(float dt) {
  eng::Rigidbody* body = rigidbody_.Get();
  eng::Animator* anim = animator.Get();
  if (body) {
    // Velocity in the character's own frame, so z is forward and x sideways whichever way it
    // faces. 1.75 forward gives 0.5; 7 would give 2 and is cut to length 1.
    const eng::Vector3 local =
        eng::Quaternion::Inverse(transform().rotation()) * body->velocity() / 3.5f;
    transform_direction = local.Magnitude() > 1 ? local.Normalized() : local;
  }
  if (anim) {
    anim->SetFloat("vertical", transform_direction.z, 0.3f, 2 * dt);
    anim->SetFloat("horizontal", transform_direction.x, 0.3f, 2 * dt);
    anim->SetFloat("aim_vertical", rotation.x);
    anim->SetInteger("doing", swim ? 2 : 0);
    const ClassTakeObject* carried = CarriedEntry(script_game.Get(), current_object);
    anim->SetInteger("object", carried ? carried->anim : 0);
  }
  if (swim) {
    if (sc_weapon* weapon = script_weapon.Get(); weapon && weapon->weapon_index > 0) {
      PutWeaponAway(*weapon);
    }
    // Swim() resets this timer, so swimming ends half a second after the last such call.
    swim_timer += dt;
    if (swim_timer > kSwimSeconds) {
      swim_timer = 0;
      swim = false;
    }
  }
  if (speed_now > 1) {
    step_timer += dt;
    // Faster movement shortens the gap between steps: 0.45 seconds at speed 4, 0.3 at speed 9. The
    // test above also keeps the root away from zero.
    if (step_timer > 0.9f / std::sqrt(speed_now)) {
      Step();
      step_timer = 0;
    }
  }
}

void sc_man::UpdateCarriedObject() {
  const ClassTakeObject* carried = CarriedEntry(script_game.Get(), current_object);
  if (!carried) return;
  sc_weapon* weapon = script_weapon.Get();
  if (weapon && weapon->weapon_index > 0 && !carried->select_weapon) PutWeaponAway(*weapon);
  if (carried->anim > 0 && carried->walk) speed = speed_walk;
}

void sc_man::Step() {
  if (lod) return;
  const int surface = StepSurface(raycast, swim);
  const WorldAssets* game = script_game.Get();
  eng::AudioSource* source = audio_source.Get();
  if (surface < 0 || !game || !source) return;
  if (surface >= static_cast<int>(game->sound_step.size())) return;
  const auto& clips = game->sound_step[surface].clip;
  if (clips.empty()) return;
  const int pick = runtime().random().Range(0, static_cast<int>(clips.size()));
  eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(clips[pick]);
  if (!clip) return;
  source->clip = clip;
  source->volume = 0.5f;
  source->Play();
}

void sc_man::TurnTowardYaw(float yaw, float factor) {
  const eng::Quaternion target = eng::Quaternion::Euler(0, yaw, 0);
  const eng::Quaternion turned =
      eng::Quaternion::Slerp(transform().rotation(), target, Clamp01(factor));
  transform().set_rotation(turned);
}

// Only yaw turns the body, eased by agility. Pitch is just stored in rotation, from where
// FeedAnimator passes it on as the aim.
void sc_man::SetRotation(const eng::Vector3& _rot) {
  const float dt = runtime().time().delta_time();
  TurnTowardYaw(_rot.y, dt * agility);
  rotation = {Wrap180(_rot.x), Wrap180(_rot.y), _rot.z};
}

void sc_man::SetRotationY(float _rot, float _speed) {
  TurnTowardYaw(_rot, runtime().time().delta_time() * agility * _speed);
}

void sc_man::SetRotationX(float _rot) {
  const float r = Wrap180(_rot);
  const float dt = runtime().time().delta_time();
  // Wrapping first makes the aim pass through level: from 5 towards 350 it heads for -10. With dt
  // * agility at 0.2 it moves to 2.
  rotation.x += (r - rotation.x) * Clamp01(dt * agility);
}

void sc_man::Jump() {
  if (!grounded) return;
  if (eng::Rigidbody* body = rigidbody_.Get()) {
    body->AddForce(eng::Vector3::Up() * kJumpForce, eng::ForceMode::kForce);
  }
  // Blocks a second jump until CheckGround finds ground again, and also stops Drive in the air
  // unless swimming.
  grounded = false;
}

void sc_man::Swim() {
  if (grounded || script_vehicle) {
    swim = false;
    return;
  }
  swim = true;
  swim_timer = 0;
}

void sc_man::OnCollisionEnter(const eng::Collision& collision) {
  const eng::Object* other = collision.object;
  const bool projectile = other && other->tag() == kProjectileTag;
  bool other_has_body = false;
  if (collision.collider) {
    eng::Transform* root = collision.collider->transform().root();
    other_has_body = root && root->object().GetComponent<eng::Rigidbody>() != nullptr;
  }
  CollisionDamage(collision.relative_velocity, collision.contacts.size(), projectile,
                  other_has_body);
}

void sc_man::CollisionDamage(const eng::Vector3& relative_velocity, size_t contact_count,
                             bool other_is_projectile, bool other_has_body) {
  if (!can_collision || other_is_projectile) return;
  const float relative_speed = relative_velocity.Magnitude();
  // Written as a negated comparison so that a speed that is not a number is rejected as well.
  if (!(relative_speed > kCollisionSpeed) || contact_count == 0) return;
  // Every peer sees the contact; only the owner turns it into damage, which then reaches the
  // other peers through the damage call itself.
  (void)other_has_body;
  if (!HasLocalAuthority()) return;
  // Fractions are dropped before scaling: 12.7 becomes 12 and gives 60 damage. The cap keeps the
  // conversion to int within range at extreme speeds.
  const double truncated = std::trunc(static_cast<double>(relative_speed));
  const double amount = std::min(5 * truncated, 2147483647.0);
  Damage(static_cast<int>(amount), relative_velocity * 10, eng::Vector3::Zero(), 0);
}
