#pragma once
// A burning fire of a fire call. Its power eases towards its set's power (up or down, 10 a
// second) and sizes the flames and the body the water ray hits; water lowers it, and at 0 the
// fire dies: the flames stop and the object goes after its set's delay. Only the owner of the
// fire's network view applies damage; offline the damage applies at once.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class AudioSource;
class BoxCollider;
class ParticleSystem;
class network_view;
}  // namespace eng
class WorldAssets;

class sc_fire : public eng::Behaviour {
  ENG_TYPE(sc_fire, eng::Behaviour)

 public:
  static constexpr float kGrowth = 10;
  static constexpr float kPowerPerScale = 33;
  static constexpr float kMinSize = 1;
  static constexpr float kMaxSize = 100;
  // The most power a fire may have, whatever a scene or a peer says.
  static constexpr float kMaxPower = 10000;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::ParticleSystem> particles;
  eng::Ref<eng::BoxCollider> my_collider;
  eng::Ref<eng::network_view> network_view;
  float fire_power = 100;
  int max_fire_power = 100;
  int delete_timer = 0;
  bool freez_x = false;
  bool freez_y = false;
  bool freez_z = false;

  void Awake() override;
  void Update() override;

  // Water or the fire loop: sent to the fire's owner online, applied at once offline.
  void Damage(float _damage);
  void DamageRpc(float _damage);
  // Destroys the dead fire over the network.
  void DeleteTimer();
  // A dead copy: the component and the flames off. Also how another peer's copy goes out when
  // the owner's stream says the power is gone.
  void GoOut();
  // Whether the fire still burns.
  bool Burning() const { return enabled(); }

  static void Reflect(eng::TypeBuilder<sc_fire>& t);

 private:
  void Grow(float dt);
  void SizeFlames();
  void SizeCollider();
  bool Multiplayer() const;
  void DestroyDead();
};
