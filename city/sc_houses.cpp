/*
 * Numbers the city's houses at the start and answers lookups by number. Numbering also ties each
 * interior to its house by holder and number, so an interior finds its record through House each
 * time instead of keeping a pointer into the vector, which could move.
 */
#include "city/sc_houses.h"

#include "city/sc_interior.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/sc_area.h"

void ClassHouse::Reflect(eng::TypeBuilder<ClassHouse>& t) {
  t.Field("index", &ClassHouse::index);
  t.Field("free", &ClassHouse::free);
  t.Field("open", &ClassHouse::open);
  t.Field("locked", &ClassHouse::locked);
  t.Field("price", &ClassHouse::price);
  t.Field("play_time", &ClassHouse::play_time);
  t.Field("image", &ClassHouse::image);
  t.Field("spawn_area", &ClassHouse::spawn_area);
  t.Field("interior", &ClassHouse::interior);
  t.Field("vehicle_point", &ClassHouse::vehicle_point);
  t.Field("helicopter_point", &ClassHouse::helicopter_point);
  t.Field("inventory", &ClassHouse::inventory);
  t.Field("owner_index", &ClassHouse::owner_index);
  t.Field("owner_name", &ClassHouse::owner_name);
}

void sc_houses::Start() { LoadHouses(); }

void sc_houses::LoadHouses() {
  for (size_t i = 0; i < house.size(); ++i) {
    ClassHouse& h = house[i];
    // The place in the list replaces whatever number the scene had. Below, a storage of 20 slots
    // loses its last five and one of 10 gains five empty ones.
    h.index = static_cast<int>(i);
    // A storage of another size from the scene would be indexed past its end.
    h.inventory.resize(ClassHouse::kStorageSlots, 0);
    if (sc_interior* room = h.interior.Get()) room->SetHouse(*this, h.index);
  }
}

ClassHouse* sc_houses::House(int _index) {
  // With three houses, 0 to 2 pass, while -1 and 3 give null.
  if (_index < 0 || _index >= static_cast<int>(house.size())) return nullptr;
  return &house[_index];
}

const ClassHouse* sc_houses::House(int _index) const {
  if (_index < 0 || _index >= static_cast<int>(house.size())) return nullptr;
  return &house[_index];
}

sc_houses* sc_houses::Find(const eng::Component& _any) {
  return _any.runtime().FindObjectOfType<sc_houses>();
}

void sc_houses::Reflect(eng::TypeBuilder<sc_houses>& t) {
  t.Field("house", &sc_houses::house);
  t.Method("LoadHouses", &sc_houses::LoadHouses);
}
