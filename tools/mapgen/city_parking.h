#pragma once
// Parked cars of the city: vehicle placers on the road beside the kerbs of the pavement slabs,
// clear of junctions, driveways, traffic lanes and the team vehicle points, and a few on the
// road nearest each spawn zone.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapgen/world.h"

namespace mapgen {

// A car that may be parked: its vehicle number, template and footprint in metres.
struct ParkedKind {
  int vehicle;
  std::string path;
  float length;
  float width;
  bool heavy;  // kept further from its neighbours
};

struct ParkingRules {
  float kerb_gap = 0.2f;      // between the car's side and the kerb
  float junction_clear = 12;  // between the car and a junction or a driveway
  float spacing = 7;          // least distance between the centres of two neighbours
  float heavy_spacing = 10;   // the same when one of them is heavy
  float end_gap = 1.5f;       // least gap between the bumpers of two neighbours
  float lane_clear = 1.1f;    // from the car's side to a traffic lane's centre line
  float street_clear = 1.5f;  // from the car's side to the centre of a road without lanes
  float marker_clear = 15;    // from a team vehicle point
  float fill = 0.3f;          // chance that a free spot gets a car
  int max_cars = 120;
  float spawn_reach = 150;  // a spawn zone's road is at most this far from it
  int spawn_cars = 3;       // cars on each edge of that road, besides the random share
};

// The civilian cars of the catalogue (vehicle numbers 0 to 6 and the taxi).
const std::vector<ParkedKind>& ParkedKinds();

// Adds one marker of kind "parked_car" per parked car: name = template path, value = vehicle
// number, position on the road surface, yaw along the traffic direction of that side.
void ParkCars(uint32_t seed, World* world, const ParkingRules& rules = {});

// The scene object holding one placer per "parked_car" marker.
nlohmann::ordered_json ParkedCarsObject(const World& world);
// The car waiting by the first base ("start_car" marker), or null when the map has none.
nlohmann::ordered_json StartCarObject(const World& world);

// The helicopters on their pads and the motorbikes by the start: one placer per marker of kind
// "parked_vehicle" (name = template path).
nlohmann::ordered_json ParkedVehiclesObject(const World& world);

}  // namespace mapgen
