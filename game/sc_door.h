#pragma once
// A breakable door or barrier. Shots, blasts and heavy vehicles ramming it wear its health
// down; at zero the intact door gives way to loose debris pieces that are pushed away. The
// master client decides the damage (offline: at once); sc_door_network carries the health to
// the other peers, whose doors break or stand up again from it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class Object;
class TextMesh;
class network_view;
struct Collision;
}  // namespace eng
class sc_game;

class sc_door : public eng::Behaviour {
  ENG_TYPE(sc_door, eng::Behaviour)

 public:
  // Ramming: the other body's mass and the closing speed above which a hit counts.
  static constexpr float kHeavyMass = 1000;
  static constexpr float kRamSpeed = 10;
  // A damage request larger than this is not one of ours and is refused.
  static constexpr float kMaxDamage = 1e7f;

  eng::Ref<sc_game> script_game;
  eng::Ref<eng::network_view> network_view;
  int health = 1000;
  int max_health = 1000;
  int force = 0;
  bool bullet_damage = false;
  bool force_damage = false;
  bool activate = false;
  eng::Ref<eng::TextMesh> health_mesh;
  eng::Ref<eng::Object> normal_transform;
  eng::Ref<eng::Object> death_transform;

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  // Sends the damage to the master client (offline: applies it at once).
  void Damage(float damage);
  void DamageRpc(float damage);
  void Activate(bool value);

  // The label over the door: empty when broken, else its health in whole per cent.
  static std::string HealthLabel(int health, int max_health);

  static void Reflect(eng::TypeBuilder<sc_door>& t);

 private:
  void ShowLabel();
  void ResetDebris();
  void PushDebris();
};

// The networked part of a door: it carries the door's health from the master client.
class sc_door_network : public eng::Behaviour {
  ENG_TYPE(sc_door_network, eng::Behaviour)

 public:
  eng::Ref<sc_door> script_door;

  void Awake() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  static void Reflect(eng::TypeBuilder<sc_door_network>& t);
};
