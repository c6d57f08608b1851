#include <gtest/gtest.h>

#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"

namespace seats_test {
namespace {

using eng::test::NetPeer;

constexpr char kCar[] = "seats/Car";
constexpr char kCarJson[] = R"({"name": "Car", "components": [
  {"type": "network_view"},
  {"type": "sc_vehicle", "fields": {"place": [
    {"point": {"ref": "Car/Seat0"}, "door_point": {"ref": "Car/Door0"}, "direction": "left"},
    {"point": {"ref": "Car/Seat1"}, "door_point": {"ref": "Car/Door1"}, "direction": "right"}]}}],
  "children": [
    {"name": "Seat0", "position": [-0.4, 0.2, 0.5]}, {"name": "Door0", "position": [-1.6, 0, 0.5]},
    {"name": "Seat1", "position": [0.4, 0.2, 0.5]}, {"name": "Door1", "position": [1.6, 0, 0.5]}]})";
// A two-seat bike whose owner streams its record, the fall among it.
constexpr char kBike[] = "seats/Bike";
constexpr char kBikeJson[] = R"({"name": "Bike", "components": [
  {"type": "network_view", "fields": {"observed_types": ["sc_vehicle_network"]}},
  {"type": "sc_vehicle", "fields": {"type": "motorbike", "place": [
    {"point": {"ref": "Bike/Seat0"}, "door_point": {"ref": "Bike/Door0"}, "direction": "left"},
    {"point": {"ref": "Bike/Seat1"}, "door_point": {"ref": "Bike/Door1"}, "direction": "right"}]}},
  {"type": "sc_vehicle_network"}],
  "children": [
    {"name": "Seat0", "position": [0, 0.6, 0.2]}, {"name": "Door0", "position": [-1.2, 0, 0.2]},
    {"name": "Seat1", "position": [0, 0.6, -0.3]}, {"name": "Door1", "position": [1.2, 0, -0.3]}]})";
constexpr char kMan[] = "seats/Man";
constexpr char kManJson[] = R"({"name": "Man", "components": [
  {"type": "network_view"}, {"type": "sc_man"}]})";
// A stand-in registry with the seat rules of the game's registry template.
constexpr char kScene[] = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "FakeWorld", "fields": {
     "place_direction": [[-1, 0, 0], [1, 0, 0], [0, 0, 1], [0, 0, -1]], "out_vehicle_ray": 1}}]},
  {"name": "Player", "components": [{"type": "sc_player"}]}]})";

// One peer of the room: its world registry, its player controller and its own character.
struct Side {
  NetPeer* peer = nullptr;
  FakeWorld* game = nullptr;
  sc_player* player = nullptr;
  int man_id = 0;

  sc_man* Man(int id) {
    eng::network_view* view = peer->View(id);
    return view ? view->GetComponent<sc_man>() : nullptr;
  }
  sc_vehicle* Car(int id) {
    eng::network_view* view = peer->View(id);
    return view ? view->GetComponent<sc_vehicle>() : nullptr;
  }
};

class OnlineSeatTest : public ::testing::Test {
 protected:
  OnlineSeatTest() {
    layers_test::RegisterCharacters();
    session_.AddTemplate(kCar, kCarJson);
    session_.AddTemplate(kBike, kBikeJson);
    session_.AddTemplate(kMan, kManJson);
  }

  // Every peer joins and loads the map before anyone creates a networked object.
  template <size_t N>
  void Join(Side (&sides)[N]) {
    const char* names[] = {"ann", "ben", "cid"};
    for (size_t i = 0; i < N; ++i) sides[i].peer = &session_.AddPeer(names[i]);
    for (Side& side : sides) {
      side.peer->runtime();
      side.peer->rt().settings().SetInt("multyplayer", 1);
      EXPECT_TRUE(side.peer->rt().LoadScene(kScene));
      side.game = side.peer->runtime().FindObjectOfType<FakeWorld>();
      // The registry reads the saved setting when it wakes.
      side.game->multiplayer = true;
      side.player = side.peer->runtime().FindObjectOfType<sc_player>();
      side.player->script_game = side.game;
      side.game->script_player = side.player;
    }
    session_.Step(2);
    float x = 0;
    for (Side& side : sides) {
      side.peer->runtime();
      eng::Object* man =
          side.peer->net().Instantiate(kMan, {x += 3, 0, 3}, eng::Quaternion::Identity());
      side.man_id = man->GetComponent<eng::network_view>()->view_id();
    }
  }

  bool AllSee(Side* sides, int n, int view_id) {
    return session_.StepUntil([&] {
      for (int i = 0; i < n; ++i) {
        if (!sides[i].peer->View(view_id)) return false;
      }
      return true;
    });
  }

  // A car at the origin created by `owner`'s peer: its view id.
  static int Park(Side& owner, const char* vehicle = kCar) {
    owner.peer->runtime();
    eng::Object* parked =
        owner.peer->net().Instantiate(vehicle, {0, 0, 0}, eng::Quaternion::Identity());
    return parked->GetComponent<eng::network_view>()->view_id();
  }

  // The controller's request for a seat, as the proximity scan would start it.
  static void Ask(Side& side, int car_id, int place) {
    side.peer->runtime();
    sc_man* man = side.Man(side.man_id);
    side.player->SetPlayer(man);
    side.player->script_vehicle_temp = side.Car(car_id);
    side.player->vehicle_place_temp = place;
    side.Car(car_id)->SetViewID(side.man_id, place);
  }

  eng::test::NetSession session_;
};

TEST_F(OnlineSeatTest, DriverTakesOverAParkedCarAndAThirdClaimIsRefused) {
  Side sides[3];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  Side& cid = sides[2];
  const int car = Park(ann);
  for (const Side& s : sides) ASSERT_TRUE(AllSee(sides, 3, s.man_id));
  ASSERT_TRUE(AllSee(sides, 3, car));

  Ask(ben, car, 0);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return ben.Man(ben.man_id)->script_vehicle.Get() == ben.Car(car); }));
  ASSERT_TRUE(session_.StepUntil([&] {
    for (Side& s : sides) {
      if (s.peer->View(car)->owner_actor() != ben.peer->actor()) return false;
    }
    return true;
  }));
  EXPECT_TRUE(ben.Car(car)->IsOwner());
  EXPECT_EQ(ben.Car(car)->place[0].man_id, ben.man_id);
  // The former owner granted the seat and keeps the claim it recorded.
  EXPECT_EQ(ann.Car(car)->place[0].man_id, ben.man_id);
  EXPECT_FALSE(ben.player->script_vehicle_temp);

  eng::LogCapture log;
  Ask(cid, car, 0);
  EXPECT_TRUE(session_.StepUntil([&] { return log.Contains("is taken by man"); })) << log.text();
  EXPECT_FALSE(cid.Man(cid.man_id)->script_vehicle);
  EXPECT_EQ(ben.Car(car)->place[0].man_id, ben.man_id);
  EXPECT_TRUE(ben.Car(car)->IsOwner());

  // The request lapses and is not granted later from wherever the character stands.
  ASSERT_TRUE(session_.StepUntil([&] { return !cid.player->script_vehicle_temp; }, 10000));
  EXPECT_TRUE(session_.StepUntil([&] { return log.Contains("cannot free seat 0"); })) << log.text();
  EXPECT_FALSE(cid.Man(cid.man_id)->script_vehicle);
  EXPECT_EQ(ben.Car(car)->place[0].man_id, ben.man_id);
}

TEST_F(OnlineSeatTest, AClaimForSomeoneElsesCharacterChangesNothing) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  const int car = Park(ann);
  for (const Side& s : sides) ASSERT_TRUE(AllSee(sides, 2, s.man_id));
  ASSERT_TRUE(AllSee(sides, 2, car));

  eng::LogCapture log;
  ben.peer->runtime();
  ben.Car(car)->SetViewID(ann.man_id, 0);
  ben.Car(car)->SetViewID(ben.man_id, 5);
  EXPECT_TRUE(session_.StepUntil(
      [&] { return log.Contains("does not own man") && log.Contains("is not a seat"); }))
      << log.text();
  EXPECT_EQ(ann.Car(car)->place[0].man_id, 0);
  EXPECT_EQ(ann.peer->View(car)->owner_actor(), ann.peer->actor());
}

TEST_F(OnlineSeatTest, ACopyTakesTheSeatItsOwnerReports) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  const int car = Park(ann);
  ASSERT_TRUE(AllSee(sides, 2, ben.man_id));
  ASSERT_TRUE(AllSee(sides, 2, car));

  // Ben's character as Ann's peer holds it, with the seat values its owner replicates.
  ann.peer->runtime();
  sc_man* copy = ann.Man(ben.man_id);
  sc_vehicle* vehicle = ann.Car(car);
  eng::LogCapture log;
  copy->sit_vehicle = true;
  copy->vehicle_id = car;
  copy->vehicle_place = 7;
  session_.Step(3);
  EXPECT_FALSE(copy->script_vehicle);
  EXPECT_TRUE(log.Contains("ignores seat 7")) << log.text();

  copy->vehicle_place = 1;
  session_.Step(2);
  EXPECT_EQ(copy->script_vehicle.Get(), vehicle);
  EXPECT_EQ(vehicle->place[1].man.Get(), copy);
  const eng::Vector3 seat = vehicle->place[1].point->transform().position();
  EXPECT_LT((copy->transform().position() - seat).Magnitude(), 1e-3f);

  copy->sit_vehicle = false;
  session_.Step(2);
  EXPECT_FALSE(copy->script_vehicle);
  EXPECT_FALSE(vehicle->place[1].man);
  const eng::Vector3 door = vehicle->place[1].door_point->transform().position();
  EXPECT_LT((copy->transform().position() - door).Magnitude(), 1e-3f);
}

TEST_F(OnlineSeatTest, ABikeThatFallsOnItsOwnerThrowsThePassengerOffOnHisPeer) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  const int bike = Park(ann, kBike);
  for (const Side& s : sides) ASSERT_TRUE(AllSee(sides, 2, s.man_id));
  ASSERT_TRUE(AllSee(sides, 2, bike));
  Ask(ann, bike, 0);
  Ask(ben, bike, 1);
  auto riding = [&](Side& side) {
    return side.Man(side.man_id)->script_vehicle.Get() == side.Car(bike);
  };
  ASSERT_TRUE(session_.StepUntil([&] { return riding(ann) && riding(ben); }));

  ann.peer->runtime();
  ann.Car(bike)->crash = true;  // as the owner's crash rule lays it down
  ASSERT_TRUE(session_.StepUntil([&] { return !riding(ben); }));
  EXPECT_TRUE(ben.Car(bike)->crash);
  EXPECT_FALSE(riding(ann));
  ASSERT_TRUE(session_.StepUntil([&] {
    return ann.Car(bike)->place[1].man_id == 0 && ben.Car(bike)->place[1].man_id == 0;
  }));

  // Getting back on stands the bike up on the rider's peer; the owner's older records, still
  // fallen, do not throw him off again.
  Ask(ben, bike, 1);
  ASSERT_TRUE(session_.StepUntil([&] { return riding(ben); }));
  EXPECT_FALSE(ben.Car(bike)->crash);
  session_.Settle(300);
  EXPECT_TRUE(riding(ben));
}

// Generous: the room runs on the wall clock of a loaded machine.
constexpr int kWaitMs = 30000;

TEST_F(OnlineSeatTest, AWreckKillsItsDriverAndPassengerOnEveryPeer) {
  Side sides[3];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  Side& cid = sides[2];
  // The bike streams its seats, so every peer learns who sits where.
  const int bike = Park(ann, kBike);
  for (const Side& s : sides) ASSERT_TRUE(AllSee(sides, 3, s.man_id));
  ASSERT_TRUE(AllSee(sides, 3, bike));
  auto seated = [&](Side& side) {
    return side.Man(side.man_id)->script_vehicle.Get() == side.Car(bike);
  };
  Ask(ben, bike, 0);
  ASSERT_TRUE(session_.StepUntil([&] {
    return seated(ben) && ann.peer->View(bike)->owner_actor() == ben.peer->actor();
  }, kWaitMs));
  // The passenger's claim goes to the driver's peer, which now owns the bike.
  Ask(cid, bike, 1);
  ASSERT_TRUE(session_.StepUntil([&] { return seated(cid); }, kWaitMs));

  // Ann's shot goes to the owner, whose death rule kills both riders.
  ann.peer->runtime();
  ann.Car(bike)->Damage(ann.Car(bike)->health_max + 1);
  // A dead character may already be cleared away.
  auto dead = [](const sc_man* man) { return !man || man->death; };
  auto all_dead = [&] {
    for (Side& s : sides) {
      if (!dead(s.Man(ben.man_id)) || !dead(s.Man(cid.man_id))) return false;
    }
    return true;
  };
  ASSERT_TRUE(session_.StepUntil(all_dead, kWaitMs));
  EXPECT_FALSE(ann.Man(ann.man_id)->death);
}

}  // namespace
}  // namespace seats_test
