#pragma once
// CPU particles drawn as camera-facing quads: emission rate and bursts, lifetime, speed, size,
// colour over life, gravity, world or local simulation space, play and stop.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace eng {

enum class SimulationSpace { kLocal = 0, kWorld = 1 };

template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"local", 0}, {"world", 1}}};
};

struct ParticleBurst {
  ENG_RECORD(ParticleBurst)
  float time = 0;
  int count = 10;
  static void Reflect(TypeBuilder<ParticleBurst>& t);
};

struct Particle {
  Vector3 position;  // world or local, by the system's space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;
};

class ParticleSystem : public Renderer {
  ENG_TYPE(ParticleSystem, Renderer)

 public:
  ParticleSystem();
  ~ParticleSystem() override;

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances by dt seconds (Update does this each frame with the frame's delta time).
  void Simulate(float dt);

  bool is_playing() const { return playing_; }
  bool is_alive() const { return playing_ || !particles_.empty(); }
  int particle_count() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorAt(float life_fraction) const;
  float SizeAt(const Particle& p) const;

  float duration = 5;
  bool looping = true;
  bool play_on_awake = true;
  float emission_rate = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  float start_lifetime = 2;
  float start_speed = 3;
  float start_size = 0.5f;
  float end_size = 0.5f;  // size at the end of life
  Color start_color = Color::White();
  Color end_color{1, 1, 1, 0};
  float gravity_modifier = 0;
  float cone_angle = 25;  // degrees around +Z; 180 emits in every direction
  float shape_radius = 0;
  SimulationSpace simulation_space = SimulationSpace::kLocal;
  int max_particles = 1000;

  Bounds bounds() const override;
  void Submit(FrameBuilder& frame) const override;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Spawn();
  size_t MostAlive() const;
  Vector3 ToWorld(const Vector3& p) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emit_accumulator_ = 0;
  size_t next_burst_ = 0;
};

}  // namespace eng
