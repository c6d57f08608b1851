#pragma once
// The houses of the city: one record per house in the scene's house holder, with its price, its
// owner and the 15 slots of its storage. The holder numbers its houses at the first frame; the
// game manager writes the owners and door states its peers report.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game_base/asset_paths.h"

namespace eng {
class Transform;
}  // namespace eng
class sc_area;
class sc_interior;

class ClassHouse {
  ENG_RECORD(ClassHouse)

 public:
  static constexpr int kStorageSlots = 15;

  int index = 0;
  bool free = false;
  bool open = false;
  bool locked = false;
  int price = 0;
  int play_time = 0;
  TexturePath image;
  eng::Ref<sc_area> spawn_area;
  // The room behind the house's door, or none.
  eng::Ref<sc_interior> interior;
  std::vector<eng::Ref<eng::Transform>> vehicle_point;
  std::vector<eng::Ref<eng::Transform>> helicopter_point;
  // Carried-object ids, 0 an empty slot.
  std::vector<int> inventory = std::vector<int>(kStorageSlots, 0);
  // Profile id of the owner; empty while the house is for sale.
  std::string owner_index;
  std::string owner_name;

  bool HasOwner() const { return !owner_index.empty(); }

  static void Reflect(eng::TypeBuilder<ClassHouse>& t);
};

class sc_houses : public eng::Behaviour {
  ENG_TYPE(sc_houses, eng::Behaviour)

 public:
  std::vector<ClassHouse> house;

  void Start() override;
  // Numbers the houses and links each interior back to its record.
  void LoadHouses();
  // House `_index`, or null for a number out of the list.
  ClassHouse* House(int _index);
  const ClassHouse* House(int _index) const;
  // The scene's house holder, or null.
  static sc_houses* Find(const eng::Component& _any);

  static void Reflect(eng::TypeBuilder<sc_houses>& t);
};
