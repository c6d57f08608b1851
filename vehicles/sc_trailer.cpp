/*
 * Builds wheel colliders for a trailer at start, then makes the visible wheels, dust and sounds
 * follow them each frame. Update works out the speed first, because the centre of mass and the
 * dust depend on it, then copies the vehicle's brake and goes through the wheels. For each wheel
 * it turns the model, asks the collider for ground contact and hands the result to UpdateDust and
 * Lift. NewWheel keeps a wheel's settings together with the objects made for it at start.
 */
#include "vehicles/sc_trailer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "game_base/hit_ground.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr float kSkidVolume = 10;
constexpr float kRollVolume = 0.5f;
constexpr float kBrakeSlip = 0.5f;
constexpr float kSkidSlip = 0.6f;
constexpr float kMinEffectSpeed = 1;

// Acts only on a change of state, so it can be called every frame without restarting the effect.
// Null is accepted, since a wheel may have no dust.
void Emit(eng::ParticleSystem* particles, bool on) {
  if (!particles) return;
  if (on && !particles->is_playing()) particles->Play();
  if (!on && particles->is_playing()) particles->Stop();
}

}  // namespace

void sc_trailer::Start() {
  if (!rigid_body) rigid_body = GetComponent<eng::Rigidbody>();
  if (!script_game) script_game = WorldAssets::Of(*this);
  if (!script_vehicle) script_vehicle = transform().root()->object().GetComponent<sc_vehicle>();
  for (NewWheel& wheel : wheels.wheel_new) CreateWheel(wheel);
}

void sc_trailer::CreateWheel(NewWheel& wheel) {
  eng::Transform* model = wheel.wheel_transform.Get();
  // A wheel without a model gets no collider, and UpdateWheel later skips it for the same reason.
  if (!model) return;
  eng::Transform& parent = parent_wheels ? *parent_wheels : transform();
  eng::Object* holder = object().scene().CreateObject(model->object().name() + "WheelCollider");
  holder->transform().SetParent(&parent, false);
  // The collider sits at the model's place but takes the trailer's rotation, so a model turned in
  // its own way does not tilt the wheel's axes.
  holder->transform().SetPositionAndRotation(model->position(), transform().rotation());
  eng::WheelCollider* collider = holder->AddComponent<eng::WheelCollider>();
  ConfigureCollider(*collider, wheel.radius);
  wheel.wheel_collider = collider;
  // The rest height is kept in the parent's space: Lift uses it as the highest point of the wheel,
  // and `startPos` as the base from which it hangs.
  wheel.pos_y = holder->transform().local_position().y;
  wheel.startPos = holder->transform().local_position();
  if (wheels.bake_particles && wheels.brakeParticlePerfab) CreateDust(wheel, parent);
}

void sc_trailer::CreateDust(NewWheel& wheel, eng::Transform& parent) {
  eng::Object* dust = runtime().Instantiate(*wheels.brakeParticlePerfab.get,
                                            wheel.wheel_transform->position(),
                                            eng::Quaternion::Identity());
  if (!dust) return;
  dust->set_name("WheelParticle");
  dust->transform().SetParent(&parent, true);
  wheel.particles = dust->GetComponent<eng::ParticleSystem>();
  // The new effect is stopped if it already plays; UpdateDust starts it when the wheel rolls or
  // skids.
  Emit(wheel.particles.Get(), false);
  wheel.audio = dust->GetComponent<eng::AudioSource>();
}

void sc_trailer::ConfigureCollider(eng::WheelCollider& collider, float own_radius) const {
  const WheelSetting& s = wheels.setting;
  collider.suspension_distance = s.Distance;
  collider.suspension_spring.spring = s.springs;
  collider.suspension_spring.damper = s.dampers;
  // A radius of 0 on the wheel means the shared one from the settings.
  collider.radius = own_radius != 0 ? own_radius : s.Radius;
  collider.mass = s.Weight;
  collider.forward_friction.extremum_slip = 2;
  collider.forward_friction.asymptote_slip = 20;
  collider.forward_friction.stiffness = s.stiffness;
  collider.sideways_friction.asymptote_slip = 2;
  collider.sideways_friction.stiffness = s.stiffness;
}

void sc_trailer::Update() {
  const float dt = runtime().time().delta_time();
  eng::Rigidbody* body = rigid_body.Get();
  // The speed limits used further down are compared with this scaled value, not with the raw
  // velocity.
  speed = body ? body->velocity().Magnitude() * kSpeedScale : 0;
  MoveCentreOfMass(dt);
  const sc_vehicle* vehicle = script_vehicle.Get();
  // Without a vehicle `brake` keeps the value it had.
  if (vehicle) brake = vehicle->brake;
  for (NewWheel& wheel : wheels.wheel_new) UpdateWheel(wheel, dt);
}

// Standing or crawling, the load sits higher.
void sc_trailer::MoveCentreOfMass(float dt) {
  eng::Rigidbody* body = rigid_body.Get();
  const eng::Transform* marker = centr_mass.Get();
  if (!body || !marker) return;
  eng::Vector3 target = marker->local_position();
  if (speed <= kSlowSpeed) target.y += kSlowLift;
  // Only part of the way is covered each frame, a tenth at 0.02 s, so crossing the speed limit
  // shifts the load gradually. The clamp keeps a long frame from overshooting the target.
  const float t = std::clamp(5 * dt, 0.0f, 1.0f);
  body->set_center_of_mass(eng::Vector3::Lerp(body->center_of_mass(), target, t));
}

void sc_trailer::UpdateWheel(NewWheel& wheel, float dt) {
  eng::WheelCollider* collider = wheel.wheel_collider.Get();
  if (!collider || !wheel.wheel_transform) return;
  const sc_vehicle* vehicle = script_vehicle.Get();
  // The torque is the same for any nonzero throttle, forward or back; the amount of throttle is
  // not passed on.
  collider->motor_torque = vehicle && vehicle->throttle != 0 ? kIdleTorque : 0;
  // Turning comes before the ground test, so a wheel in the air keeps spinning too.
  Spin(wheel, dt);
  eng::WheelHit hit;
  if (collider->GetGroundHit(&hit)) {
    UpdateDust(wheel, hit, dt);
    Lift(wheel, &hit);
  } else {
    Emit(wheel.particles.Get(), false);
    Lift(wheel, nullptr);
  }
}

void sc_trailer::Spin(NewWheel& wheel, float dt) {
  // Revolutions per minute times 360 / 60 gives degrees per second: 120 rpm over 0.02 s turns the
  // wheel 14.4 degrees.
  wheel.rotation = std::fmod(wheel.rotation + dt * wheel.wheel_collider->rpm() * 360 / 60, 360.0f);
  // fmod keeps the sign, so rolling backwards can leave a negative angle: -14.4 becomes 345.6.
  if (wheel.rotation < 0) wheel.rotation += 360;
  wheel.wheel_transform->set_local_euler_angles({wheel.rotation, 0, 0});
}

// Ground kind 1 for grass, 0 for every other ground.
const HitGround* sc_trailer::Ground(const eng::WheelHit& hit) const {
  const WorldAssets* game = script_game.Get();
  const bool grass = hit.collider && hit.collider->object().CompareTag("Grass");
  const size_t kind = grass ? 1 : 0;
  // The size test lets a short list yield null instead of an index past its end.
  if (!game || game->wheel_hit.size() <= kind) return nullptr;
  return &game->wheel_hit[kind];
}

void sc_trailer::UpdateDust(NewWheel& wheel, const eng::WheelHit& hit, float dt) {
  eng::ParticleSystem* particles = wheel.particles.Get();
  eng::AudioSource* audio = wheel.audio.Get();
  const HitGround* ground = Ground(hit);
  // With no dust or no ground entry the method leaves before touching the sound as well.
  if (!particles || !ground) return;
  const float side = std::abs(hit.sideways_slip);
  if (audio) {
    // Braking or sliding picks the brake clip at once; the rolling clip comes back only after the
    // source has stopped playing.
    if ((brake || side > kBrakeSlip) && speed > kMinEffectSpeed) {
      audio->clip = ground->brakeSound;
    } else if (audio->clip != ground->groundSound && !audio->is_playing()) {
      audio->clip = ground->groundSound;
    }
  }
  particles->start_color = ground->brakeColor;
  // On ground marked `grounded`, rolling without the brake raises dust steadily, and the skid test
  // below is not reached.
  if (ground->grounded && speed > kSlowSpeed && !brake) {
    Emit(particles, true);
    if (audio) {
      audio->volume = kRollVolume;
      if (!audio->is_playing()) audio->Play();
    }
    return;
  }
  // The condition is the whole of `brake || side > kSkidSlip`. At speed 12 a side slip of 0.7
  // gives 12, while 0.55 gives 0, although that slip already picks the brake clip above.
  const float skid = brake || side > kSkidSlip ? speed : 0;
  if (skid > kMinEffectSpeed) {
    // Wheels with `bake` off start no skid dust or sound.
    if (!wheel.bake) return;
    if (audio && !audio->is_playing()) audio->Play();
    Emit(particles, true);
    if (audio) audio->volume = kSkidVolume;
  } else {
    Emit(particles, false);
    // The sound is faded, not stopped: a 0.02 s frame takes off a fifth of the remaining volume.
    if (audio) audio->volume = eng::Mathf::Lerp(audio->volume, 0, std::clamp(10 * dt, 0.0f, 1.0f));
  }
}

// A grounded wheel sits on the ground; one in the air hangs the suspension travel below rest.
void sc_trailer::Lift(NewWheel& wheel, const eng::WheelHit* hit) {
  eng::Transform& model = *wheel.wheel_transform;
  eng::Vector3 local = model.local_position();
  if (hit) {
    const float scale = transform().lossy_scale().x;
    // This is the gap between the wheel's lowest point and the ground, along the trailer's up
    // axis. Dividing by the scale turns world units into local ones, with 1 standing in for a zero
    // scale. A centre 0.6 above the hit with radius 0.4 and scale 1 leaves 0.2, so the wheel drops
    // by 0.2.
    const float c = eng::Vector3::Dot(model.position() - hit->point, transform().up()) /
                        (scale != 0 ? scale : 1) -
                    wheel.wheel_collider->radius;
    // A negative gap raises the wheel, but no higher than its rest height. std::clamp needs its
    // bounds in order, so `pos_y` must not be below -10.
    local.y = std::clamp(local.y - c, -10.0f, wheel.pos_y);
  } else {
    local.y = wheel.startPos.y - wheels.setting.Distance;
  }
  model.set_local_position(local);
}

void sc_trailer::NewWheel::Reflect(eng::TypeBuilder<NewWheel>& t) {
  t.Field("wheel_transform", &NewWheel::wheel_transform);
  t.Field("bake", &NewWheel::bake);
  t.Field("radius", &NewWheel::radius);
  // From here on the list also holds values that the code itself writes: CreateWheel fills this
  // reference again for each wheel that has a model, and Spin updates `rotation` every frame.
  t.Field("wheel_collider", &NewWheel::wheel_collider);
  t.Field("startPos", &NewWheel::startPos);
  t.Field("particles", &NewWheel::particles);
  t.Field("audio", &NewWheel::audio);
  t.Field("pos_y", &NewWheel::pos_y);
  t.Field("rotation", &NewWheel::rotation);
}

void sc_trailer::WheelSetting::Reflect(eng::TypeBuilder<WheelSetting>& t) {
  t.Field("Radius", &WheelSetting::Radius);
  t.Field("Weight", &WheelSetting::Weight);
  t.Field("Distance", &WheelSetting::Distance);
  t.Field("springs", &WheelSetting::springs);
  t.Field("dampers", &WheelSetting::dampers);
  t.Field("stiffness", &WheelSetting::stiffness);
}

void sc_trailer::CarWheels::Reflect(eng::TypeBuilder<CarWheels>& t) {
  t.Field("wheel_new", &CarWheels::wheel_new);
  t.Field("setting", &CarWheels::setting);
  t.Field("bake_particles", &CarWheels::bake_particles);
  t.Field("brakeParticlePerfab", &CarWheels::brakeParticlePerfab);
}

void sc_trailer::Reflect(eng::TypeBuilder<sc_trailer>& t) {
  t.Field("script_game", &sc_trailer::script_game);
  t.Field("script_vehicle", &sc_trailer::script_vehicle);
  t.Field("wheels", &sc_trailer::wheels);
  t.Field("parent_wheels", &sc_trailer::parent_wheels);
  t.Field("centr_mass", &sc_trailer::centr_mass);
  t.Field("rigid_body", &sc_trailer::rigid_body);
  t.Field("speed", &sc_trailer::speed);
  t.Field("brake", &sc_trailer::brake);
}
