/*
 * Checks where the map generator parks cars along a kerb and how it turns them into placers. Block
 * builds a small world of boxes, ParkCars adds markers to it from a seed and rules, and Parked and
 * KindOf read those markers back with their dimensions. The expected positions follow from Block's
 * coordinates, so changing its geometry means changing the numbers in the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mapgen/city_parking.h"

namespace {

using mapgen::Box;
using mapgen::Marker;
using mapgen::ParkingRules;
using mapgen::Vector3;
using mapgen::World;

Box Slab(const Vector3& lo, const Vector3& hi, const std::string& group,
         const std::string& surface = "Concrete", const std::string& tag = "Untagged") {
  Box b = Box::Between(lo, hi, 0, 0, surface, group);
  b.tag = tag;
  return b;
}

// One block (x 10..110, z 0..100) with a road along its west side (x 0..10, top at 0), two
// buildings behind the west kerb with a 6 m alley between them at z 45..51.
World Block(float road_west = 0) {
  // The pavement top at 0.15 stands above the road top at 0, which forms the kerb at x 10.
  // Lowering road_west widens the road to the west and leaves the kerb in place.
  World w;
  w.boxes.push_back(Slab({10, -0.1f, 0}, {110, 0.15f, 100}, "Pavements", "Tile"));
  w.boxes.push_back(Slab({road_west, -0.2f, 0}, {10, 0, 100}, "Roads", "Asphalt", "road"));
  w.boxes.push_back(Slab({15, 0.15f, 4}, {40, 12, 45}, "Buildings"));
  w.boxes.push_back(Slab({15, 0.15f, 51}, {40, 12, 96}, "Buildings"));
  return w;
}

// Sorted from south to north, so neighbours in the result are neighbours on the street and index 0
// is the southernmost car.
std::vector<Marker> Parked(const World& w) {
  std::vector<Marker> out;
  for (const Marker& m : w.markers) {
    if (m.kind == "parked_car") out.push_back(m);
  }
  std::sort(out.begin(), out.end(),
            [](const Marker& a, const Marker& b) { return a.position.z < b.position.z; });
  return out;
}

// Matches a marker to its kind by path. An unknown name fails the test but still returns the first
// kind, so the list must not be empty. The result refers into that list, which has to outlive the
// call.
const mapgen::ParkedKind& KindOf(const Marker& m) {
  for (const auto& k : mapgen::ParkedKinds()) {
    if (k.path == m.name) return k;
  }
  ADD_FAILURE() << m.name;
  return mapgen::ParkedKinds().front();
}

ParkingRules Full() {
  ParkingRules rules;
  rules.fill = 1;
  return rules;
}

TEST(CityParking, KerbsideClearOfJunctionsAndDriveways) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    World w = Block();
    mapgen::ParkCars(seed, &w, Full());
    const std::vector<Marker> cars = Parked(w);
    ASSERT_GE(cars.size(), 4u) << seed;
    // Keeping 12 m from the junctions and the alley leaves two stretches, z 12 to 33 and z 63 to
    // 88. Both must receive a car, or a generator that skips one side would pass.
    bool before_alley = false, after_alley = false;
    for (size_t i = 0; i < cars.size(); ++i) {
      const Marker& m = cars[i];
      const auto& kind = KindOf(m);
      EXPECT_EQ(m.value, kind.vehicle);
      // On the road beside the west kerb, 0.2 m from it, facing north (kerb on its right).
      EXPECT_NEAR(m.position.x, 10 - 0.2f - kind.width / 2, 1e-3f);
      EXPECT_FLOAT_EQ(m.position.y, 0);
      EXPECT_NEAR(m.yaw, 0, 1e-3f);
      const float rear = m.position.z - kind.length / 2, front = m.position.z + kind.length / 2;
      EXPECT_GE(rear, 12 - 1e-3f) << seed;   // junction at z 0
      EXPECT_LE(front, 88 + 1e-3f) << seed;  // junction at z 100
      EXPECT_TRUE(front <= 45 - 12 + 1e-3f || rear >= 51 + 12 - 1e-3f) << m.position.z;
      before_alley |= front <= 33;
      after_alley |= rear >= 63;
      if (i == 0) continue;
      const Marker& prev = cars[i - 1];
      const auto& pk = KindOf(prev);
      const float apart = m.position.z - prev.position.z;
      // Centres are at least 7 m apart, or 10 m if either vehicle is heavy. The gap between
      // bumpers is a separate rule: two 6 m cars at 7 m would leave only 1 m, so they need 7.5 m.
      EXPECT_GE(apart, (kind.heavy || pk.heavy ? 10 : 7) - 1e-3f) << seed;
      EXPECT_GE(apart - (kind.length + pk.length) / 2, 1.5f - 1e-3f) << seed;
    }
    EXPECT_TRUE(before_alley && after_alley) << seed;
  }
}

TEST(CityParking, LanesNarrowTheChoiceAndMarkersKeepClear) {
  // A 14 m road with a traffic lane 3.5 m from the kerb: a truck does not fit beside it.
  World w = Block(-4);
  mapgen::CarPoint lane;
  lane.position = {6.5f, 0, 50};
  w.car_points.push_back(lane);
  Marker team_car;
  team_car.kind = "vehicle";
  team_car.position = {6.5f, 0.3f, 20};
  w.markers.push_back(team_car);
  // The 15 m around the team car at z 20 cover the whole stretch south of the alley, so the cars
  // expected here have to stand north of it.
  mapgen::ParkCars(7, &w, Full());
  const std::vector<Marker> cars = Parked(w);
  ASSERT_FALSE(cars.empty());
  for (const Marker& m : cars) {
    EXPECT_NE(m.name, "vehicles/Truck");
    // The lane keeps 1.1 m of the 3.5 m, leaving 2.4 m. Less the 0.2 m kerb gap, a parked car may
    // be up to 2.2 m wide.
    EXPECT_LE(0.2f + KindOf(m).width, 3.5f - 1.1f + 1e-3f);
    EXPECT_GE(std::hypot(m.position.x - 6.5f, m.position.z - 20), 15);
  }
}

TEST(CityParking, NoRoadNoCarsAndTheBudgetHolds) {
  World bare;
  bare.boxes.push_back(Slab({10, -0.1f, 0}, {110, 0.15f, 100}, "Pavements", "Tile"));
  mapgen::ParkCars(1, &bare, Full());
  EXPECT_TRUE(Parked(bare).empty());

  ParkingRules capped = Full();
  capped.max_cars = 2;
  World w = Block();
  mapgen::ParkCars(1, &w, capped);
  // Seed 1 parks at least four cars without the cap, so the limit of two really takes effect.
  EXPECT_EQ(Parked(w).size(), 2u);

  World a = Block(), b = Block();
  mapgen::ParkCars(9, &a);
  mapgen::ParkCars(9, &b);
  ASSERT_EQ(Parked(a).size(), Parked(b).size());
  for (size_t i = 0; i < Parked(a).size(); ++i) {
    EXPECT_EQ(Parked(a)[i].name, Parked(b)[i].name);
    // Compared exactly, without a tolerance, because the same seed and world must give identical
    // results.
    EXPECT_EQ(Parked(a)[i].position.z, Parked(b)[i].position.z);
  }
}

TEST(CityParking, PlacersKeepTheirCarAndBrake) {
  World w = Block();
  mapgen::ParkCars(3, &w, Full());
  const auto object = mapgen::ParkedCarsObject(w);
  ASSERT_EQ(object["children"].size(), Parked(w).size());
  const auto& placer = object["children"][0];
  EXPECT_EQ(placer["template"], "vehicles/VehiclePlacer");
  const auto& fields = placer["components"][0]["fields"];
  EXPECT_EQ(placer["components"][0]["type"], "sc_vehicle_collider");
  EXPECT_TRUE(fields["dont_destroy"].get<bool>());
  EXPECT_TRUE(fields["brake"].get<bool>());
  // Compares the first child with the southernmost car, so the check also relies on the order of
  // the children.
  EXPECT_EQ(fields["vehicle_ob"], Parked(w)[0].name);
}

}  // namespace
