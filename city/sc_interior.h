#pragma once
// A house interior: the room behind a house's entrance door. Walking into the entrance makes
// the room from its template at a fixed place elsewhere in the scene and puts the local
// character inside; walking into the room's exit door, or going more than 50 m from the room,
// removes it and puts him back at the entrance. Inside, his baggage control stores carried items
// in the house's 15 slots. Each peer makes rooms only for its own player; nothing is sent.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game_base/house_storage.h"

namespace eng {
class Object;
class Template;
class Transform;
}  // namespace eng
class ClassHouse;
class WorldAssets;
class WorldRules;
class sc_area;
class sc_houses;
class sc_man;
class sc_trigger;

class sc_interior : public HouseStorage {
  ENG_TYPE(sc_interior, HouseStorage)

 public:
  static constexpr float kLeaveDistance = 50;
  static constexpr int kInsideViewDistance = 30;
  static constexpr int kFullPanel = 1;
  static constexpr int kFullText = 84;

  eng::Ref<WorldRules> script_network;
  eng::Ref<WorldAssets> script_game;
  // The room's exit door, found in each new room.
  eng::Ref<sc_trigger> door_0;
  // The entrance door in the city.
  eng::Ref<sc_trigger> door_1;
  // Where the character stands on leaving and, found in the room, on entering.
  eng::Ref<eng::Transform> point_0;
  eng::Ref<eng::Transform> point_1;
  // Shown exactly while the room exists.
  eng::Ref<eng::Transform> interior_ob;
  std::string interior_name;
  eng::Ref<eng::Transform> interior_point;
  eng::Ref<sc_area> spawn_area;
  eng::Ref<eng::Object> current_interior;
  bool activate_interior = false;
  // The room's template, loaded on first use and kept.
  const eng::Template* interior = nullptr;

  void Update() override;
  void ActivateInterior(bool activate);
  bool TakeObject(int _object) override;

  // The house this interior belongs to, linked by the house holder; null for none.
  ClassHouse* class_house() const;
  void SetHouse(sc_houses& _houses, int _index);

  static void Reflect(eng::TypeBuilder<sc_interior>& t);

 private:
  eng::Ref<sc_houses> houses_;
  int house_index_ = -1;

  sc_man* LocalMan() const;
  void LeaveWhenOut(sc_man& _man);
  void EnterWhenIn(sc_man& _man);
  const eng::Transform& RoomPoint() const;
  void CreateRoom();
  void FindRoomParts(eng::Transform& _room);
  void SetViewDistance(bool _inside);
  void ShowFull();
};
