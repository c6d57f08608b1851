#pragma once
// A weapon lying on the ground, on a pickup object: it shows the model of one catalogue weapon,
// carries that weapon's decals and can be taken by a character. The peer that created it owns
// it and streams its pose, weapon and condition; the other copies follow.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "game_base/class_weapon.h"

namespace eng {
class Transform;
class network_view;
}  // namespace eng
class WorldAssets;

class sc_weapon_network : public eng::Behaviour {
  ENG_TYPE(sc_weapon_network, eng::Behaviour)

 public:
  // Decals sent with a pickup.
  static constexpr size_t kSentDecals = 3;
  // A copy further than this from the owner's pose jumps there; nearer it glides at this speed.
  static constexpr float kJumpDistance = 10;
  static constexpr float kGlideSpeed = 100;
  static constexpr float kTurnRate = 30;

  eng::Ref<WorldAssets> script_game;
  // The shown weapon model, made on first need.
  eng::Ref<eng::Transform> weapon_ob;
  // Catalogue weapon id; 0 or less: no weapon.
  int weapon = 0;
  int condition = 0;
  eng::Ref<eng::network_view> network_view;
  eng::Vector3 network_pos;
  eng::Vector3 network_rot;
  WeaponSkinList weapon_skin = std::make_shared<std::vector<ClassWeaponSkin>>();

  // Lists the pickup in the registry's dropped weapons.
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Pose, weapon, condition.
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // Gives the pickup its decals and sends the first of them to the other peers.
  void SetWeaponSkin(const WeaponSkinList& list);
  void SetWeaponSkinRpc(int id, float scale, float rotation, float x, float y);
  // Removes the pickup: offline at once, online through its owner.
  void Dellete();
  void DelleteRpc();

  static void Reflect(eng::TypeBuilder<sc_weapon_network>& t);

 private:
  WorldAssets* Game();
  bool Online() const;
  void Follow(float dt);
  void ShowModel();
  void Unlist();

  bool logged_bad_weapon_ = false;
};
