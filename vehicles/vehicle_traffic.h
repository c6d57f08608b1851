#pragma once
// The ambient traffic manager as a vehicle sees it: the list of its vehicles that stand outside
// the active band around the camera, which a removed vehicle leaves. The traffic manager of the
// city derives from it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_vehicle;

class VehicleTraffic : public eng::Behaviour {
  ENG_TYPE(VehicleTraffic, eng::Behaviour)

 public:
  std::vector<eng::Ref<sc_vehicle>> vehicle_out;

 protected:
  VehicleTraffic() = default;
};
