// The team vehicles of the Yard's bases and the proximity scan around the player.
#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/sc_game.h"
#include "game/sc_object_network.h"
#include "tests/game_manager/mode_map_fixture.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon_network.h"

namespace game_test {
namespace {

// The "vehicles" setting is stored before Start, so the Standart game already begins with it on.
// FirstPlace follows team 0's team_set index to that set's first vehicle place and returns a
// reference, so a test changes the game's own record; the vehicle list must not be empty, because
// front() on an empty vector is undefined.
class TeamVehiclesTest : public ModeMapTest {
 protected:
  void SetUp() override {
    rt_.settings().SetInt("vehicles", 1);
    ASSERT_TRUE(Start(sc_net_work::EnumMod::Standart));
  }
  ClassCPVehicle& FirstPlace() {
    const int set = net_->game.team[0].team_set;
    return net_->game.team_set[static_cast<size_t>(set)].vehicles.front();
  }
};

TEST_F(TeamVehiclesTest, EveryBaseGetsItsVehiclesOnceTheSpotIsClear) {
  Step(8);
  for (int t = 0; t < net_->TeamCount(); ++t) {
    const int set_index = net_->game.team[static_cast<size_t>(t)].team_set;
    const ClassTeamSet& set = net_->game.team_set[static_cast<size_t>(set_index)];
    ASSERT_FALSE(set.vehicles.empty());
    // Each place whose type the team's country supplies holds its vehicle, at its spot.
    const ClassCountry* country = net_->TeamCountry(t);
    ASSERT_NE(country, nullptr);
    for (const ClassCPVehicle& place : set.vehicles) {
      // A place's type is an index into the country's vehicle list, so a type at or past the
      // list's end has no vehicle to check.
      if (place.type >= static_cast<int>(country->vehicle.size())) continue;
      ASSERT_NE(place.vehicle.Get(), nullptr);
      EXPECT_EQ(place.script_collider.Get(), nullptr);
      const eng::Vector3 gap =
          place.vehicle->transform().position() - At(place.spawn_point.Get());
      // Height is left out, so only the distance along the ground counts.
      EXPECT_LT(eng::Vector3(gap.x, 0, gap.z).Magnitude(), 1.0f);
    }
  }
}

// A vehicle left empty away from its spot returns after six checks in a row; nearer, or with
// its driver seat taken, it never does.
TEST_F(TeamVehiclesTest, AnAbandonedVehicleReturnsAfterSixChecks) {
  Step(8);
  ClassCPVehicle& place = FirstPlace();
  ASSERT_NE(place.vehicle.Get(), nullptr);
  sc_vehicle& car = *place.vehicle;
  const eng::Vector3 spot = At(place.spawn_point.Get());
  struct Case {
    float away;
    bool driver;
    bool returns;
  } cases[] = {{11, false, true}, {9, false, false}, {40, true, false}};
  for (const Case& c : cases) {
    // The count of checks in a row is kept on the place, so each case must start it from zero.
    place.timer = 0;
    car.transform().set_position(spot + eng::Vector3(c.away, 0, 0));
    car.place.front().man_id = c.driver ? 77 : 0;
    // The checks are called directly, with no game step between them, so nothing else moves the
    // car. After five it must still be away, and 8 lies below the smallest distance tried, 9.
    for (int check = 0; check < 5; ++check) net_->ReSpawnVehicle();
    EXPECT_GT((car.transform().position() - spot).Magnitude(), 8.0f) << c.away;
    net_->ReSpawnVehicle();
    const bool back = (car.transform().position() - spot).Magnitude() < 0.01f;
    EXPECT_EQ(back, c.returns) << c.away << (c.driver ? " with a driver" : "");
    car.place.front().man_id = 0;
  }
}

TEST_F(TeamVehiclesTest, ADroppedWeaponAndAnObjectAtHandAreBothOffered) {
  const eng::Vector3 at = Man()->transform().position();
  eng::Object* pickup = rt_.CreateObject("Pickup");
  // The pickup and the object stand 1.4 from the player on different axes, so both are in reach
  // without sharing a spot.
  pickup->transform().set_position(at + eng::Vector3(1.4f, 0, 0));
  pickup->AddComponent<sc_weapon_network>()->weapon = 1;
  net_->CreateObject(3, at + eng::Vector3(0, 0, 1.4f), eng::Vector3::Zero(), true);
  Step(0.1f);
  net_->FindObject();
  net_->FindWeapon();
  EXPECT_EQ(net_->near_weapon.Get(), pickup);
  ASSERT_NE(net_->near_object.Get(), nullptr);
  EXPECT_EQ(net_->near_object->GetComponent<sc_object_network>()->type, 3);

  // Five units to the other side puts the pickup 6.4 away and the object about 5.2. The scans must
  // then clear what they found before, not merely find nothing new.
  Put(at + eng::Vector3(-5, 0, 0));
  Step(0.1f);
  net_->FindObject();
  net_->FindWeapon();
  EXPECT_EQ(net_->near_weapon.Get(), nullptr);
  EXPECT_EQ(net_->near_object.Get(), nullptr);
}

}  // namespace
}  // namespace game_test
