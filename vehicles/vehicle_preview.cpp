/*
 * Turns a working vehicle into a showpiece and gathers the numbers for its bars. Physics and
 * networking components are destroyed first, then the vehicle and whichever controller it carries
 * are disabled as their settings are read. The bars start from the struct's defaults, so a value
 * with no source stays 0.
 */
#include "vehicles/vehicle_preview.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/controllers/sc_helicopter.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_network.h"

namespace {

// Replaces the default full-bar value of 300, for both the power and the speed bar.
constexpr float kHelicopterBarMax = 100;

template <class T>
void Remove(eng::Object& o) {
  // An absent component is skipped, so the vehicle need not carry all of them.
  if (T* c = o.GetComponent<T>()) eng::Destroy(c);
}

void ReadCar(VehicleControl& car, ClassVehiclePreviewBars* bars) {
  car.set_enabled(false);
  bars->power = car.carSetting.carPower;
  bars->speed = car.carSetting.LimitForwardSpeed;
}

void ReadBike(BikeControl& bike, ClassVehiclePreviewBars* bars) {
  bike.set_enabled(false);
  bars->power = bike.bikeSetting.bikePower;
  bars->speed = bike.bikeSetting.LimitForwardSpeed;
}

void ReadHelicopter(const sc_vehicle& v, const sc_helicopter& heli, ClassVehiclePreviewBars* bars) {
  bars->power = v.height_max;
  bars->speed = heli.speed;
  bars->power_max = bars->speed_max = kHelicopterBarMax;
}

}  // namespace

ClassVehiclePreviewBars PrepareVehiclePreview(eng::Object& vehicle) {
  ClassVehiclePreviewBars bars;
  Remove<eng::Rigidbody>(vehicle);
  Remove<sc_vehicle_network>(vehicle);
  Remove<eng::network_view>(vehicle);
  sc_vehicle* v = vehicle.GetComponent<sc_vehicle>();
  if (v) {
    v->set_enabled(false);
    bars.health = static_cast<float>(v->health_max);
  }
  if (auto* car = vehicle.GetComponent<VehicleControl>()) ReadCar(*car, &bars);
  if (auto* bike = vehicle.GetComponent<BikeControl>()) ReadBike(*bike, &bars);
  const auto* heli = vehicle.GetComponent<sc_helicopter>();
  // Needs both components, since the top height lives on the vehicle and the speed on the
  // helicopter.
  if (v && heli) ReadHelicopter(*v, *heli, &bars);
  return bars;
}
