/*
 * Runs the gun once per frame: the owner advances the fire timer, turns the gun, measures the aim
 * error, traces the crosshair ray and updates the continuous effect, while other peers only turn
 * the gun. The timer comes first, so a shot uses cross_pos as the last UpdateCrossPoint left it.
 * Shot steps to the next muzzle, resolves a bullet hit or launches a projectile, sends ShootEffect
 * to the peers and pushes the vehicle back. The vehicle supplies ownership, the driver and the
 * body; a gun without one counts as owned but has no driver, so it cannot fire.
 */
#include "vehicles/sc_vehicle_turret.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game_base/character.h"
#include "game_base/functions.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Shortest length still treated as a direction; below it Recoil applies no force and
// CreateProjectile falls back to the muzzle's rotation.
constexpr float kMinDirection = 0.00001f;
// Compared with squared lengths, so it stands for a length of 0.00001 and needs no square root.
constexpr float kMinEndSquared = 1e-10f;
constexpr uint32_t kAllLayers = ~0u;

}  // namespace

void sc_vehicle_turret::Awake() {
  if (!script_vehicle) script_vehicle = GetComponent<sc_vehicle>();
  if (!network_view) network_view = GetComponent<eng::network_view>();
}

// The registry is looked up on first use and kept. It can still be null, so callers test the
// result.
WorldAssets* sc_vehicle_turret::Game() {
  if (!script_game) script_game = WorldAssets::Of(*this);
  return script_game.Get();
}

bool sc_vehicle_turret::IsOwner() const {
  const sc_vehicle* vehicle = script_vehicle.Get();
  return !vehicle || vehicle->IsOwner();
}

Character* sc_vehicle_turret::Driver() const {
  const sc_vehicle* vehicle = script_vehicle.Get();
  if (!vehicle || vehicle->place.empty()) return nullptr;
  return vehicle->place[0].man.Get();
}

eng::Transform& sc_vehicle_turret::Muzzle() {
  // A gun without a shot_point fires from its own transform.
  return shot_point ? *shot_point : transform();
}

void sc_vehicle_turret::Update() {
  const float dt = runtime().time().delta_time();
  const bool owner = IsOwner();
  if (owner) UpdateFireTimer(dt);
  Aim(dt);
  if (!owner) return;
  UpdateAimError();
  UpdateCrossPoint();
  UpdateFireEffect();
}

// A rested gun fires at once when the trigger is pulled; a held trigger every `fire_rate`.
void sc_vehicle_turret::UpdateFireTimer(float dt) {
  if (type == EnumTurretType::water) return;
  if (!fire) {
    // The timer recovers while the trigger is up but stops at fire_rate, so a long rest earns one
    // immediate shot, not a burst. Releasing and pulling again quickly does not shorten the wait
    // either.
    fire_timer = eng::Mathf::MoveTowards(fire_timer, fire_rate, dt);
    return;
  }
  fire_timer += dt;
  // Checked once per frame, and Shot restarts the timer from 0 without carrying over the excess.
  // With a rate of 0.1 and frames of 0.04 s the timer goes 0.04, 0.08, 0.12, so a shot leaves
  // every third frame.
  if (fire_timer >= fire_rate) Shot();
}

// The pointer looks at the aim point within its pitch limits; turret and barrel follow it at
// a limited rate.
void sc_vehicle_turret::Aim(float dt) {
  eng::Transform* pointer = dir_point.Get();
  if (!pointer) return;
  const eng::Vector3 from = dir_point2 ? dir_point2->position() : pointer->position();
  const eng::Vector3 look = target_pos - from;
  // A target on top of the pointer gives no direction to look in, so the pointer keeps its last
  // rotation.
  if (look.SqrMagnitude() > kMinEndSquared) {
    pointer->set_rotation(eng::Quaternion::LookRotation(look));
  }
  // Read before the pitch is limited, so target_angle holds the wanted world angles even when the
  // gun cannot reach them.
  target_angle = pointer->euler_angles();
  eng::Vector3 local = pointer->local_euler_angles();
  // The limits are signed, -50 to 5 by default, so the pitch must be signed before it is clamped:
  // -60 becomes -50 and 20 becomes 5. std::clamp requires dulo_angle_max.x to be no greater than
  // y.
  local.x = std::clamp(Functions::AngleSingle180(local.x), dulo_angle_max.x, dulo_angle_max.y);
  pointer->set_local_euler_angles(local);
  // At 100 degrees per second a frame of 0.02 s allows 2 degrees. The turret takes only the
  // pointer's yaw and the barrel only its pitch, each with its own step.
  const float step = kTurnRate * dt;
  if (eng::Transform* ring = turret.Get()) {
    ring->set_local_rotation(eng::Quaternion::RotateTowards(
        ring->local_rotation(), eng::Quaternion::Euler(0, local.y, 0), step));
  }
  if (eng::Transform* barrel = dulo.Get()) {
    barrel->set_local_rotation(eng::Quaternion::RotateTowards(
        barrel->local_rotation(), eng::Quaternion::Euler(local.x, 0, 0), step));
  }
}

// Without a barrel the gun has no pitch error; without a turret no yaw error.
void sc_vehicle_turret::UpdateAimError() {
  const eng::Transform* pointer = dir_point.Get();
  if (!pointer) return;
  const eng::Vector3 want = pointer->local_euler_angles();
  // Euler angles wrap at 360, so a plain difference misleads: 359 and 1 differ by 358 but lie 2
  // degrees apart. The pointer was already limited by Aim, so a target beyond the pitch limits
  // does not show up as error here.
  turret_angle.x = dulo ? Functions::AngleSingle180Abs(dulo->local_euler_angles().x - want.x) : 0;
  turret_angle.y =
      turret ? Functions::AngleSingle180Abs(turret->local_euler_angles().y - want.y) : 0;
}

void sc_vehicle_turret::UpdateCrossPoint() {
  const Character* driver = Driver();
  // The ray is traced only while the trigger is held or a driver with `player` set is seated;
  // otherwise cross_pos keeps its last value.
  if (!fire && !(driver && driver->player)) return;
  const eng::Transform& muzzle = Muzzle();
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(muzzle.position(), muzzle.forward(), &hit, kCrossRange, kAllLayers)) {
    cross_pos = hit.point;
  } else {
    // With nothing hit, the point lies kCrossRange ahead in the muzzle's own space, so a shot into
    // the sky still has a direction.
    cross_pos = muzzle.TransformPoint({0, 0, kCrossRange});
  }
}

void sc_vehicle_turret::UpdateFireEffect() {
  if (!fire_effect) return;
  eng::Object* effect = particle ? &particle->object() : nullptr;
  eng::AudioSource* source = audio_source.Get();
  if (fire) {
    if (effect && !effect->active_self()) effect->SetActive(true);
    // This runs every frame, so a source already playing is left alone; calling Play each time
    // would keep restarting the sound.
    if (source && !source->is_playing()) source->Play();
  } else {
    if (effect) effect->SetActive(false);
    if (source) source->Stop();
  }
}

void sc_vehicle_turret::Shot() {
  const Character* driver = Driver();
  if (!driver || driver->death) {
    // With the seat empty or the driver dead the trigger is released here; otherwise the full
    // timer would call Shot again every frame.
    fire = false;
    return;
  }
  // Must come before the muzzle position is read, since it moves shot_point; the shot would
  // otherwise start from the previous barrel.
  NextMuzzle();
  const eng::Vector3 from = Muzzle().position();
  const eng::Vector3 d = cross_pos - from;
  // Offline the effect runs here at once and the muzzle is already in place.
  const sc_vehicle* vehicle = script_vehicle.Get();
  // Online the index travels with the effect so that other peers move their muzzle to the same
  // barrel; -1 makes PlaceMuzzle leave it where it is.
  const int muzzle = vehicle && vehicle->IsMultiplayer() ? shot_point_num : -1;
  if (type == EnumTurretType::projectile) {
    CreateProjectile();
    // A projectile has no hit point yet, so the zero vector is sent and no tracer is drawn.
    eng::RPC(*this, "ShootEffect", eng::RpcTarget::kAll, eng::Vector3::Zero(), muzzle);
  } else {
    WorldAssets* game = Game();
    Character* shooter = Driver();
    const eng::Vector3 hit =
        game ? game->Shot(from, d, accuracy, damage, force, shooter, false) : from + d;
    eng::RPC(*this, "ShootEffect", eng::RpcTarget::kAll, hit, muzzle);
  }
  Recoil(d);
  fire_timer = 0;
}

void sc_vehicle_turret::NextMuzzle() {
  if (shot_points.empty()) return;
  // Wraps round: with three points the index runs 0, 1, 2, 0. It advances before use, so from the
  // initial 0 the first shot leaves from point 1.
  shot_point_num = (shot_point_num + 1) % static_cast<int>(shot_points.size());
  PlaceMuzzle(shot_point_num);
}

// The index may come from another peer through ShootEffect, so any value outside the list is
// ignored. Only the local position is copied, so the spots line up with shot_point only under the
// same parent; its rotation is unchanged.
void sc_vehicle_turret::PlaceMuzzle(int index) {
  if (index < 0 || index >= static_cast<int>(shot_points.size()) || !shot_point) return;
  if (const eng::Transform* spot = shot_points[static_cast<size_t>(index)].Get()) {
    shot_point->set_local_position(spot->local_position());
  }
}

void sc_vehicle_turret::Recoil(const eng::Vector3& direction) {
  const sc_vehicle* vehicle = script_vehicle.Get();
  eng::Rigidbody* body = vehicle ? vehicle->rigid_body.Get() : GetComponent<eng::Rigidbody>();
  if (!body) return;
  const float length = direction.Magnitude();
  // The direction is reduced to length 1 so the push does not depend on range: the default force
  // of 15000 gives 30000 at any distance. Applied at the muzzle, it can also turn the vehicle, not
  // just shove it back.
  const eng::Vector3 n = length <= kMinDirection ? eng::Vector3::Zero() : direction / length;
  body->AddForceAtPosition(-n * force * kRecoilFactor, Muzzle().position(),
                           eng::ForceMode::kForce);
}

void sc_vehicle_turret::CreateProjectile() {
  WorldAssets* game = Game();
  if (!game) return;
  const eng::Vector3 from = Muzzle().position();
  const eng::Vector3 d = cross_pos - from;
  WorldAssets::ProjectileLaunch launch;
  launch.projectile = &bullet;
  launch.position = from;
  // With the aim point at the muzzle there is no line to turn toward, so the projectile takes the
  // muzzle's rotation.
  launch.rotation = d.Magnitude() > kMinDirection
                        ? eng::Quaternion::FromToRotation(eng::Vector3::Forward(), d)
                        : Muzzle().rotation();
  launch.shooter = Driver();
  launch.speed = bullet_speed;
  launch.radius = damage_radius;
  // The launch takes whole damage, with the fraction cut off: 40.9 becomes 40.
  launch.damage = eng::Mathf::SaturateToInt(std::trunc(damage));
  const sc_vehicle* vehicle = script_vehicle.Get();
  launch.weapon = vehicle ? vehicle->kill_list_image : 0;
  const WorldAssets::LaunchedProjectile launched = game->LaunchProjectile(launch);
  if (!launched.object) return;
  Launch(*launched.object, Spread(d), launched.gravity);
  if (!launched.camera_view) return;
  if (WindowOpener* windows = WindowOpener::Of(*this)) windows->OpenWindow(kProjectileCameraWindow);
}

// The aim turned by up to half the spread on each axis; it keeps its length.
eng::Vector3 sc_vehicle_turret::Spread(const eng::Vector3& direction) {
  eng::Random& random = runtime().random();
  // A larger `accuracy` means a wider spread: the default 10 turns the aim by -5 to 5 degrees on
  // each axis.
  const float half = accuracy / 2;
  const float a = random.Range(-half, half);
  const float b = random.Range(-half, half);
  const float c = random.Range(-half, half);
  return eng::Quaternion::Euler(a, b, c) * direction;
}

// The launch force grows with the distance to the aim point (the aim is not normalised). The
// vehicle's own colliders never stop what it launches: the muzzle may sit inside them.
void sc_vehicle_turret::Launch(eng::Object& projectile, const eng::Vector3& aim, bool gravity) {
  std::vector<eng::Collider*> own;
  // The search starts at the root because the gun may be a child of the vehicle, with the hull's
  // colliders elsewhere in the hierarchy.
  transform().root()->object().GetComponentsInChildren<eng::Collider>(own, true);
  std::vector<eng::Collider*> launched;
  projectile.GetComponentsInChildren<eng::Collider>(launched, true);
  for (eng::Collider* a : launched) {
    // Collisions are ignored pair by pair, so 2 projectile colliders and 10 vehicle colliders take
    // 20 calls. This is done before the force is applied.
    for (eng::Collider* b : own) eng::Physics::IgnoreCollision(*a, *b);
  }
  eng::Rigidbody* body = projectile.GetComponent<eng::Rigidbody>();
  if (!body) return;
  const eng::Vector3 lift = gravity ? eng::Vector3::Up() * kGravityLift : eng::Vector3::Zero();
  // An aim 100 m long at speed 200 gives a force of 20000. The lift is added once, not scaled by
  // distance: 0.1 * 200 is 20 upward at any range.
  body->AddForce((aim + lift) * bullet_speed, eng::ForceMode::kForce);
  if (!gravity) return;
  eng::Random& random = runtime().random();
  // Only projectiles under gravity get this far, and they tumble with a random torque on each
  // axis.
  const eng::Vector3 spin(static_cast<float>(random.Range(-50, 50)),
                          static_cast<float>(random.Range(-50, 50)),
                          static_cast<float>(random.Range(-50, 50)));
  body->AddTorque(spin, eng::ForceMode::kForce);
}

void sc_vehicle_turret::ShootEffect(eng::Vector3 end, int muzzle) {
  // A non-finite end point drops the whole effect, flash and sound included, not just the tracer.
  if (!std::isfinite(end.x) || !std::isfinite(end.y) || !std::isfinite(end.z)) return;
  if (end.SqrMagnitude() >= kMinEndSquared) CreateLine(end);
  PlaceMuzzle(muzzle);
  ShowMuzzleFlash();
  PlayShotSound();
}

void sc_vehicle_turret::CreateLine(const eng::Vector3& end) {
  if (WorldAssets* game = Game()) game->ShowTracer(bullet, Muzzle().position(), end);
}

void sc_vehicle_turret::ShowMuzzleFlash() {
  const WorldAssets* game = Game();
  if (!muzzle_flash || !game || !game->muzzle_flash) return;
  const bool full = game->quality > kFullFlashQuality;
  // Low quality uses the lighter flash if there is one and the full flash otherwise. The lifetime
  // follows quality alone, so at level 3 a full flash standing in still lasts 0.05 s.
  const eng::TemplateRef& flash = full || !muzzle_flash_lod ? muzzle_flash : muzzle_flash_lod;
  eng::Transform& at = Muzzle();
  // Parented to the muzzle, so the flash moves with the gun during its short life.
  eng::Object* made = runtime().Instantiate(*flash.get, at.position(), at.rotation(), &at);
  if (!made) return;
  made->SetActive(true);
  // A random roll about the forward axis keeps repeated flashes from looking identical.
  const float roll = static_cast<float>(runtime().random().Range(0, 360));
  made->transform().Rotate(eng::Vector3(0, 0, roll));
  made->transform().set_local_scale(eng::Vector3::One() * muzzle_scale);
  runtime().Destroy(made, full ? kFlashSeconds : kFlashLodSeconds);
}

void sc_vehicle_turret::PlayShotSound() {
  eng::AudioSource* source = audio_source.Get();
  if (!source || sound_shoot.empty()) return;
  const int pick = runtime().random().Range(0, static_cast<int>(sound_shoot.size()));
  eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(
      sound_shoot[static_cast<size_t>(pick)]);
  if (!clip) return;
  // All shots share one source, so a new shot replaces the clip of the one before, even if it is
  // still playing.
  source->clip = clip;
  source->Play();
}

void sc_vehicle_turret::Reflect(eng::TypeBuilder<sc_vehicle_turret>& t) {
  // The owner's effects reach every peer; nobody else may call them.
  eng::net::AllowRemoteCalls<sc_vehicle_turret>({{"ShootEffect", eng::net::CallSender::kOwner}});
  t.Field("fire_rate", &sc_vehicle_turret::fire_rate);
  t.Field("damage", &sc_vehicle_turret::damage);
  t.Field("damage_radius", &sc_vehicle_turret::damage_radius);
  t.Field("force", &sc_vehicle_turret::force);
  t.Field("accuracy", &sc_vehicle_turret::accuracy);
  t.Field("muzzle_scale", &sc_vehicle_turret::muzzle_scale);
  t.Field("bullet_speed", &sc_vehicle_turret::bullet_speed);
  t.Field("fire_max_range", &sc_vehicle_turret::fire_max_range);
  t.Field("fire_min_range", &sc_vehicle_turret::fire_min_range);
  t.Field("type", &sc_vehicle_turret::type);
  t.Field("cross", &sc_vehicle_turret::cross);
  t.Field("fire", &sc_vehicle_turret::fire);
  t.Field("fire_effect", &sc_vehicle_turret::fire_effect);
  t.Field("bullet", &sc_vehicle_turret::bullet);
  t.Field("muzzle_flash", &sc_vehicle_turret::muzzle_flash);
  t.Field("muzzle_flash_lod", &sc_vehicle_turret::muzzle_flash_lod);
  t.Field("turret", &sc_vehicle_turret::turret);
  t.Field("dulo", &sc_vehicle_turret::dulo);
  t.Field("dir_point", &sc_vehicle_turret::dir_point);
  t.Field("dir_point2", &sc_vehicle_turret::dir_point2);
  t.Field("shot_point", &sc_vehicle_turret::shot_point);
  t.Field("shot_points", &sc_vehicle_turret::shot_points);
  t.Field("network_view", &sc_vehicle_turret::network_view);
  t.Field("script_game", &sc_vehicle_turret::script_game);
  t.Field("script_vehicle", &sc_vehicle_turret::script_vehicle);
  t.Field("audio_source", &sc_vehicle_turret::audio_source);
  t.Field("sound_shoot", &sc_vehicle_turret::sound_shoot);
  t.Field("particle", &sc_vehicle_turret::particle);
  t.Field("target_pos", &sc_vehicle_turret::target_pos);
  t.Field("cross_pos", &sc_vehicle_turret::cross_pos);
  t.Field("turret_angle", &sc_vehicle_turret::turret_angle);
  t.Field("dulo_angle_max", &sc_vehicle_turret::dulo_angle_max);
  t.Field("target_angle", &sc_vehicle_turret::target_angle);
  t.Field("shot_point_num", &sc_vehicle_turret::shot_point_num);
  t.Field("fire_timer", &sc_vehicle_turret::fire_timer);
  t.Method("Shot", &sc_vehicle_turret::Shot);
  t.Method("CreateProjectile", &sc_vehicle_turret::CreateProjectile);
  // The name must match the string in Shot's remote calls and in the list of allowed calls above.
  t.Method("ShootEffect", &sc_vehicle_turret::ShootEffect);
}
