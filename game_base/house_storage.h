#pragma once
// A house's storage as the player controller sees it: the house interior the local character
// stands in takes his carried item into the house. The interior (sc_interior, city life)
// derives from it, so the controller below the city can store without knowing the city.
#include "engine/core/behaviour.h"

class HouseStorage : public eng::Behaviour {
  ENG_TYPE(HouseStorage, eng::Behaviour)

 public:
  // Stores carried item `_object`; false when there is no house or no free slot.
  virtual bool TakeObject(int _object) = 0;

 protected:
  HouseStorage() = default;
};
