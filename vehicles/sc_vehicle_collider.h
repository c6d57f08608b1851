#pragma once
// A placer: a trigger box the size of a vehicle at a spawn point that creates its vehicle only
// after the box has stayed empty for a whole check interval. Kept, it respawns the vehicle
// whenever the old one is gone. In a room the vehicle is created over the network; a placer that
// every peer's scene holds creates on the master client only.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game_base/item_records.h"

namespace eng {
class BoxCollider;
}
class WorldAssets;
class sc_vehicle;

class sc_vehicle_collider : public eng::Behaviour {
  ENG_TYPE(sc_vehicle_collider, eng::Behaviour)

 public:
  static constexpr float kCheckSeconds = 0.1f;
  static constexpr int kMinGas = 100;
  static constexpr int kMaxGas = 1000;

  eng::Ref<WorldAssets> script_game;
  // Owned-vehicle record to apply to the created vehicle.
  std::shared_ptr<ClassSaveCar> save_car;
  eng::TemplateRef vehicle_ob;
  eng::Ref<sc_vehicle> vehicle;
  eng::Ref<eng::BoxCollider> my_collider;
  eng::Ref<eng::Object> point;
  bool multiplayer = false;
  bool can_create = false;
  bool dont_destroy = false;
  bool brake = false;
  bool open_for_player = false;
  float timer = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerStay(eng::Collider& other) override;

  void SetSize();
  void Create();

  static void Reflect(eng::TypeBuilder<sc_vehicle_collider>& t);

 private:
  // False on a peer in a room that leaves the creating to the master client.
  bool CreatesHere() const;
  // The registry says the game is played in a room.
  bool OnlineGame() const;
  eng::Object* Spawn();
  void ApplySaveCar(sc_vehicle& created) const;
  // The template's vehicle entity, read without creating it.
  bool TemplateSize(eng::Vector3* size) const;
};
