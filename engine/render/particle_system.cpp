/*
 * Simulates particles on the CPU and submits them as billboards. Simulate ages, removes and moves
 * the living ones, then emits from bursts and the steady rate through Emit, which calls Spawn up
 * to the particle limit. Positions are kept in the chosen simulation space and brought to world
 * space by ToWorld for bounds and drawing. Stopping ends emission, while particles already alive
 * go on moving until they expire or are cleared.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/render/frame_builder.h"

namespace eng {

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
  t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

ParticleSystem::ParticleSystem() {
  material().shader = "Particles/Alpha Blended";
  cast_shadows = false;
}
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("play_on_awake", &ParticleSystem::play_on_awake)
      .Field("emission_rate", &ParticleSystem::emission_rate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("start_lifetime", &ParticleSystem::start_lifetime)
      .Field("start_speed", &ParticleSystem::start_speed)
      .Field("start_size", &ParticleSystem::start_size)
      .Field("end_size", &ParticleSystem::end_size)
      .Field("start_color", &ParticleSystem::start_color)
      .Field("end_color", &ParticleSystem::end_color)
      .Field("gravity_modifier", &ParticleSystem::gravity_modifier)
      .Field("cone_angle", &ParticleSystem::cone_angle)
      .Field("shape_radius", &ParticleSystem::shape_radius)
      .Field("simulation_space", &ParticleSystem::simulation_space)
      .Field("max_particles", &ParticleSystem::max_particles);
  t.Method("Play", &ParticleSystem::Play);
}

void ParticleSystem::Awake() {
  // The limit is clamped before Play, which reserves memory according to it.
  max_particles = std::clamp(max_particles, 0, 100000);
  if (play_on_awake) Play();
}

void ParticleSystem::Play() {
  // Calling Play on a running system changes nothing. After a stop the clock, burst cursor and
  // emission remainder restart, and surviving particles stay.
  if (!playing_) {
    time_ = 0;
    next_burst_ = 0;
    emit_accumulator_ = 0;
    particles_.reserve(MostAlive());
  }
  playing_ = true;
}

// How many particles can live at once, about: a second's emission for each second of a
// lifetime and the bursts of as many loops as one lifetime spans.
size_t ParticleSystem::MostAlive() const {
  const float lifetime = std::max(start_lifetime, 1e-3f);
  int burst = 0;
  for (const ParticleBurst& b : bursts) burst += std::clamp(b.count, 0, 100000);
  // With lifetime 2, duration 5, rate 10 and one burst of 10, loops is ceil(0.4) + 1 = 2, so the
  // estimate is 20 + 20, plus 2 spare.
  const float loops = looping && duration > 0 ? std::ceil(lifetime / duration) + 1 : 1;
  const float most = std::max(0.0f, emission_rate) * lifetime + static_cast<float>(burst) * loops;
  return static_cast<size_t>(std::min(most + 2, static_cast<float>(std::max(max_particles, 0))));
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Update() {
  Simulate(runtime().time().delta_time());
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particle_count() < max_particles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Random& rng = runtime().random();
  // The cone angle is measured from the axis to the side, so 25 allows directions up to 25 degrees
  // away from +Z.
  const float half = std::clamp(cone_angle, 0.0f, 180.0f) * Mathf::kDeg2Rad;
  const float theta = rng.Range(0.0f, half);
  const float phi = rng.Range(0.0f, 2 * Mathf::kPi);
  const Vector3 local_dir(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                          std::cos(theta));
  // The start point lies on the particle's own line of flight, at most shape_radius from the
  // origin.
  Vector3 offset = local_dir * rng.Range(0.0f, std::max(0.0f, shape_radius));
  Particle p;
  // A lifetime above zero keeps the age / lifetime divisions in SizeAt and Submit finite.
  p.lifetime = std::max(start_lifetime, 1e-3f);
  p.size = start_size;
  if (simulation_space == SimulationSpace::kWorld) {
    p.position = transform().TransformPoint(offset);
    p.velocity = transform().TransformDirection(local_dir) * start_speed;
  } else {
    p.position = offset;
    p.velocity = local_dir * start_speed;
  }
  particles_.push_back(p);
}

// The order matters: expired particles go first, which frees room under the limit, and new ones
// come after the movement, so they are first drawn unmoved at age 0.
void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  Vector3 gravity = Vector3(0, -9.81f, 0) * gravity_modifier;
  if (simulation_space == SimulationSpace::kLocal) {
    // Gravity is a world direction, so local velocities need it turned into the emitter's space.
    gravity = transform().InverseTransformDirection(gravity);
  }
  for (Particle& p : particles_) {
    // Velocity changes before position and the move uses the new speed: with dt 0.1 and modifier
    // 1, a resting particle falls 0.0981 in its first step.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  if (!playing_) return;
  const float prev = time_;
  time_ += dt;
  // The cursor stops at the first burst still to come, so bursts need ascending times. One at time
  // 0 fires in the first step, as prev is 0 then.
  for (; next_burst_ < bursts.size() && bursts[next_burst_].time <= time_; ++next_burst_) {
    if (bursts[next_burst_].time >= prev) Emit(std::clamp(bursts[next_burst_].count, 0, 100000));
  }
  // Fractions carry over between steps. At rate 10 and dt 0.016 each step adds 0.16, so the
  // seventh reaches 1.12, emits one particle and keeps 0.12.
  emit_accumulator_ += std::max(0.0f, emission_rate) * dt;
  const int n = static_cast<int>(emit_accumulator_);
  emit_accumulator_ -= static_cast<float>(n);
  Emit(n);
  if (time_ >= duration) {
    if (looping) {
      time_ = 0;
      next_burst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

Color ParticleSystem::ColorAt(float f) const {
  return Color::Lerp(start_color, end_color, f);
}

float ParticleSystem::SizeAt(const Particle& p) const {
  // The end size scales with the particle's own start: size 1 against start_size 0.5 doubles
  // end_size. A start_size of 0 uses end_size unscaled.
  return Mathf::Lerp(p.size, end_size * (start_size != 0 ? p.size / start_size : 1),
                     p.age / p.lifetime);
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
  return simulation_space == SimulationSpace::kWorld ? p : transform().TransformPoint(p);
}

Bounds ParticleSystem::bounds() const {
  Bounds b(transform().position(), Vector3::Zero());
  float size = 0;
  for (const Particle& p : particles_) {
    b.Encapsulate(ToWorld(p.position));
    size = std::max(size, std::max(p.size, end_size));
  }
  // Positions are quad centres, so the box grows by the largest size to take in the quads around
  // them.
  b.Expand(size);
  return b;
}

void ParticleSystem::Submit(FrameBuilder& frame) const {
  if (particles_.empty() || frame.shadow_pass) return;
  // Remembers where this system's indices begin, so EndGeometry can turn the billboards added
  // since into one draw item.
  const uint32_t first = static_cast<uint32_t>(frame.indices.size());
  for (const Particle& p : particles_) {
    const float s = SizeAt(p);
    frame.AddBillboard(ToWorld(p.position), s, s, p.rotation, Color32(ColorAt(p.age / p.lifetime)));
  }
  frame.EndGeometry(first, material(), *this, transform().position());
}

}  // namespace eng
