// Characters between peers over the room server: copies follow their owners, take the seats
// and the deaths their owners report, and only the owner's frames count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "characters/sc_man_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

namespace {

using eng::test::NetPeer;

// Two or three peers share one session, each with its own runtime, scene and copy of every
// networked object. A test changes a character or car on one peer, steps the session until the
// others show the change, and then checks the copies. A view id names the same object on every
// peer, while pointers hold for one peer only. Before touching a peer's objects the code calls
// that peer's runtime(), and it does so again after working with another peer.
constexpr char kMan[] = "replication/Man";
constexpr char kManJson[] = R"({"name": "Man", "components": [
  {"type": "Rigidbody", "fields": {"mass": 80, "use_gravity": false, "constraints": 112}},
  {"type": "network_view"}, {"type": "sc_weapon"}, {"type": "sc_man"},
  {"type": "sc_man_network"}]})";
constexpr char kCar[] = "replication/Car";
constexpr char kCarJson[] = R"({"name": "Car", "components": [
  {"type": "network_view"},
  {"type": "sc_vehicle", "fields": {"place": [
    {"point": {"ref": "Car/Seat0"}, "door_point": {"ref": "Car/Door0"}},
    {"point": {"ref": "Car/Seat1"}, "door_point": {"ref": "Car/Door1"}}]}}],
  "children": [
    {"name": "Seat0", "position": [-0.4, 0.2, 0.5]}, {"name": "Door0", "position": [-1.6, 0, 0.5]},
    {"name": "Seat1", "position": [0.4, 0.2, 0.5]}, {"name": "Door1", "position": [1.6, 0, 0.5]}]})";
constexpr char kModel[] = "replication/CarriedBox";
constexpr char kModelJson[] = R"({"name": "CarriedBox", "components": [{"type": "sc_take_object"}]})";
constexpr char kScene[] = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "FakeWorld", "fields": {
     "script_network": {"ref": "Network"},
     "place_direction": [[-1, 0, 0], [1, 0, 0], [0, 0, 1], [0, 0, -1]]}}]},
  {"name": "Network", "components": [{"type": "FakeRules"}]}]})";

// One peer together with its own game registry. Both pointers are borrowed and stay empty until
// Join fills them in.
struct Side {
  NetPeer* peer = nullptr;
  FakeWorld* game = nullptr;

  // Finds this peer's copy by view id, and gives null while the view has not arrived or if it
  // lacks the component. It calls runtime() on this peer first, so code that then acts on another
  // side must call that side's runtime() again.
  template <class T>
  T* Get(int id) {
    peer->runtime();
    eng::network_view* view = peer->View(id);
    return view ? view->GetComponent<T>() : nullptr;
  }
};

class ReplicationNetTest : public ::testing::Test {
 protected:
  ReplicationNetTest() {
    layers_test::RegisterCharacters();
    session_.AddTemplate(kMan, kManJson);
    session_.AddTemplate(kCar, kCarJson);
    session_.AddTemplate(kModel, kModelJson);
  }

  // Adds all peers before any scene is loaded, then sets every side up alike. There are three
  // names, so N may be at most 3. The first to join, ann, is the master that the carried-object
  // test relies on.
  template <size_t N>
  void Join(Side (&sides)[N]) {
    const char* names[] = {"ann", "ben", "cid"};
    for (size_t i = 0; i < N; ++i) sides[i].peer = &session_.AddPeer(names[i]);
    for (Side& side : sides) {
      side.peer->runtime();
      side.peer->rt().settings().SetInt("multyplayer", 1);
      EXPECT_TRUE(side.peer->rt().LoadScene(kScene));
      side.game = side.peer->runtime().FindObjectOfType<FakeWorld>();
      side.game->multiplayer = true;
      side.game->take_object.resize(3);
      // Entry 1 is the only one with a model. Entry 2 can be carried but shows nothing, and the
      // tests use both kinds.
      side.game->take_object[1].obj =
          eng::TemplateRef{kModel, side.peer->runtime().resources().LoadTemplate(kModel)};
    }
    session_.Step(2);
  }

  // A networked object made on `owner`'s peer and seen by every side: its view id.
  template <size_t N>
  int Create(Side& owner, Side (&sides)[N], const char* name, const eng::Vector3& at) {
    owner.peer->runtime();
    eng::Object* made = owner.peer->net().Instantiate(name, at, eng::Quaternion::Identity());
    const int id = made->GetComponent<eng::network_view>()->view_id();
    // Waits until every side has the view, so that later lookups by this id find an object on each
    // of them.
    EXPECT_TRUE(session_.StepUntil([&] {
      for (Side& s : sides) {
        if (!s.peer->View(id)) return false;
      }
      return true;
    }));
    return id;
  }

  // Holds the peers to which the sides point, so the sides are usable only as long as it lives.
  eng::test::NetSession session_;
};

TEST_F(ReplicationNetTest, BothCopiesFollowTheOwnersWalkAndState) {
  Side sides[3];
  Join(sides);
  Side& ann = sides[0];
  const int id = Create(ann, sides, kMan, {0, 0, 0});
  sc_man* owner = ann.Get<sc_man>(id);
  // Ann walks east for two seconds, turned that way, hurt and carrying.
  for (int frame = 0; frame < 100; ++frame) {
    ann.peer->runtime();
    // Runs from x 0 to 9.9 over the 100 frames, so the copies have a moving target and not a
    // single jump.
    owner->transform().set_position({0.1f * static_cast<float>(frame), 0, 0});
    owner->transform().set_euler_angles({0, 90, 0});
    owner->rotation = {5, 90, 0};
    owner->health = 64;
    owner->take_object = 2;
    session_.Step();
  }
  ann.peer->runtime();
  const eng::Vector3 there = owner->transform().position();
  // Copies trail behind their owner, so the test waits until both have caught up in place, turn
  // and carried object. The checks after it repeat these conditions one by one, so that a failure
  // names the value at fault.
  ASSERT_TRUE(session_.StepUntil([&] {
    for (Side* copy : {&sides[1], &sides[2]}) {
      const sc_man* man = copy->Get<sc_man>(id);
      if (!man || (man->transform().position() - there).Magnitude() >= 0.05f ||
          std::abs(man->transform().euler_angles().y - 90) >= 0.5f || man->current_object != 2) {
        return false;
      }
    }
    return true;
  })) << "the copies did not reach the owner's last pose";
  for (Side* copy : {&sides[1], &sides[2]}) {
    sc_man* man = copy->Get<sc_man>(id);
    ASSERT_NE(man, nullptr);
    EXPECT_LT((man->transform().position() - there).Magnitude(), 0.05f);
    EXPECT_NEAR(man->transform().euler_angles().y, 90, 0.5f);
    EXPECT_NEAR(man->rotation.x, 5, 0.01f);
    EXPECT_EQ(man->health, 64);
    EXPECT_EQ(man->current_object, 2) << "the copy applies the replicated request";
    EXPECT_FALSE(man->GetComponent<eng::network_view>()->is_mine());
  }
}

TEST_F(ReplicationNetTest, ACopyDiesOfItsOwnersHealth) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  const int id = Create(ann, sides, kMan, {0, 0, 0});
  // Waits until the copy is there at full health, so the death that follows can only come from the
  // change to 0.
  ASSERT_TRUE(session_.StepUntil([&] { return ben.Get<sc_man>(id)->health == 100; }));
  ann.peer->runtime();
  // Health set without a damage call: the copy learns of it only through the record.
  ann.Get<sc_man>(id)->health = 0;
  ASSERT_TRUE(session_.StepUntil([&] { return ben.Get<sc_man>(id)->death; }));
  EXPECT_EQ(ben.game->bot_deaths, 1);
}

TEST_F(ReplicationNetTest, APassengersCopySitsInTheSeatItsOwnerTook) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  const int car = Create(ann, sides, kCar, {0, 0, 0});
  // The character belongs to Ben and the car to Ann, so taking the seat involves objects with
  // different owners.
  const int id = Create(ben, sides, kMan, {3, 0, 0});
  // Ben's character takes the passenger seat of Ann's car on Ben's peer.
  ben.peer->runtime();
  ben.Get<sc_man>(id)->SitVehicle(ben.Get<sc_vehicle>(car), 1);
  ASSERT_TRUE(session_.StepUntil([&] { return ann.Get<sc_man>(id)->script_vehicle.Get() != nullptr; }));
  ann.peer->runtime();
  sc_man* copy = ann.Get<sc_man>(id);
  EXPECT_EQ(copy->script_vehicle.Get(), ann.Get<sc_vehicle>(car));
  // The link has to hold both ways on Ann's peer: the character names the car, and seat 1 names
  // the character. Both sides of each comparison are Ann's own objects.
  EXPECT_EQ(ann.Get<sc_vehicle>(car)->place[1].man.Get(), copy);
  // Gives the copy a few frames to be placed on the seat before the positions are compared.
  session_.Step(3);
  const eng::Vector3 seat = ann.Get<sc_vehicle>(car)->place[1].point->transform().position();
  EXPECT_LT((copy->transform().position() - seat).Magnitude(), 1e-3f);

  ben.peer->runtime();
  ben.Get<sc_man>(id)->OutVehicle(false);
  ASSERT_TRUE(session_.StepUntil([&] { return ann.Get<sc_man>(id)->script_vehicle.Get() == nullptr; }));
  EXPECT_FALSE(ann.Get<sc_vehicle>(car)->place[1].man);
}

TEST_F(ReplicationNetTest, AShotCarBlowsUpWithItsPassengerOnEveryPeer) {
  Side sides[3];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  Side& cid = sides[2];
  const int car = Create(ann, sides, kCar, {0, 0, 0});
  const int id = Create(ben, sides, kMan, {3, 0, 0});
  ben.peer->runtime();
  ben.Get<sc_man>(id)->SitVehicle(ben.Get<sc_vehicle>(car), 1);
  // The shot has to wait until Ann's car knows of its passenger, because her peer handles the
  // damage and an empty seat there would leave nobody to kill.
  ASSERT_TRUE(session_.StepUntil([&] { return ann.Get<sc_vehicle>(car)->place[1].man.Get() != nullptr; }));
  // Cid's shot goes to Ann, who owns the car; its blast kills Ben's character everywhere.
  cid.peer->runtime();
  // Called on Cid's copy of a car that Cid does not own, so the damage has to travel to the owner
  // before it can count.
  cid.Get<sc_vehicle>(car)->Damage(5000);
  ASSERT_TRUE(session_.StepUntil([&] {
    for (Side& s : sides) {
      if (!s.Get<sc_vehicle>(car)->death || !s.Get<sc_man>(id)->death) return false;
    }
    return true;
  }));
}

// The bomb and the flag hand objects to characters from the master client.
TEST_F(ReplicationNetTest, TheMasterSetsACarriedObjectOnTheOwnerAndEveryPeerShowsIt) {
  Side sides[3];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  Side& cid = sides[2];
  const int id = Create(ben, sides, kMan, {0, 0, 0});
  // True when every peer carries the given object and has a model exactly when that object is 1.
  // Asking for 0 therefore also demands that the model has gone everywhere.
  auto shown_everywhere = [&](int object) {
    for (Side& s : sides) {
      sc_man* man = s.Get<sc_man>(id);
      if (man->current_object != object || (man->take_object_script.Get() != nullptr) != (object == 1)) {
        return false;
      }
    }
    return true;
  };
  eng::LogCapture log;
  cid.peer->runtime();
  // Cid is neither the master nor the character's owner, so this request must not get through.
  cid.Get<sc_man>(id)->TakeObjectNet(1);
  // The network refuses it before the handler sees it.
  EXPECT_TRUE(session_.StepUntil(
      [&] { return log.Contains("TakeObjectNetRpc on sc_man: actor"); }))
      << log.text();
  // Read on the owner's side, where an accepted request would have been stored.
  EXPECT_EQ(ben.Get<sc_man>(id)->take_object, 0);

  ann.peer->runtime();
  ann.Get<sc_man>(id)->TakeObjectNet(1);
  ASSERT_TRUE(session_.StepUntil([&] { return shown_everywhere(1); }));
  ann.peer->runtime();
  ann.Get<sc_man>(id)->DropObjectNet();
  ASSERT_TRUE(session_.StepUntil([&] { return shown_everywhere(0); }));
}

TEST_F(ReplicationNetTest, AnOutOfRangeRecordChangesNothingOnTheCopy) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  const int id = Create(ann, sides, kMan, {0, 0, 0});
  ann.peer->runtime();
  ann.Get<sc_man>(id)->transform().set_position({1, 0, 0});
  // Brings over one good position first. The copy then rests at x 1, a known state to compare with
  // once the bad frame has been sent.
  ASSERT_TRUE(session_.StepUntil([&] {
    return (ben.Get<sc_man>(id)->transform().position() - eng::Vector3(1, 0, 0)).Magnitude() <
           0.01f;
  }));
  eng::LogCapture log;
  ann.peer->runtime();
  sc_man* owner = ann.Get<sc_man>(id);
  // Written straight into the field, past SitVehicle, so that the owner sends a seat number it
  // would not get by sitting down.
  owner->vehicle_place = 999;  // no vehicle has such a seat
  owner->transform().set_position({2, 0, 0});
  EXPECT_TRUE(session_.StepUntil(
      [&] { return log.Contains("dropped a frame") && log.Contains("seat 999"); }))
      << log.text();
  sc_man* copy = ben.Get<sc_man>(id);
  EXPECT_EQ(copy->vehicle_place, 0);
  // The bad frame also carried the move to x 2. The copy staying at 1 shows that the whole frame
  // is thrown away and not just the seat number.
  EXPECT_NEAR(copy->transform().position().x, 1, 0.01f);
  EXPECT_GT(ben.Get<sc_man_network>(id)->dropped_frames(), 0);
}

}  // namespace
