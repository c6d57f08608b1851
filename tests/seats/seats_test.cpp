/*
 * Checks how characters walk to, board, swap and leave vehicle seats, and how the player's input
 * then drives the boarded vehicle. The seat tests act on a character directly and read the result
 * from both ends: the character's vehicle link and the seat's occupant record. The driving tests
 * add a player bound to that character, on-screen buttons and one car, and advance the scene with
 * Step so input, player and vehicle settle in turn. Table-driven tests reuse one scene for several
 * rows, so each row either builds its cars well apart or clears up after itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "gui/gui_convas_button.h"
#include "tests/seats/seat_fixture.h"
#include "vehicles/sc_vehicle.h"

namespace seats_test {
namespace {

using eng::KeyCode;
using eng::Vector3;
using Engine = sc_vehicle::EnumEngine;
using Type = sc_vehicle::EnumVehicleType;

// Compares each axis on its own to within a millimetre, because door and seat positions are
// computed through parent transforms and need not match bit for bit.
void ExpectAt(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class SeatTest : public SeatFixture {};

TEST_F(SeatTest, ExitDoorFallsBackWhenTheSideIsBlocked) {
  struct Case {
    const char* name;
    int seats;
    int place;
    float wall_x;  // 0: no wall
    bool clone;    // the seat has a second door point
    int door;      // expected door, -1 the second door point
  };
  const Case cases[] = {
      {"driver free", 4, 0, 0, false, 0},
      {"driver blocked to seat 1", 4, 0, -1.0f, false, 1},
      {"driver blocked two seats", 2, 0, -1.0f, false, 1},
      {"driver blocked alone", 1, 0, -1.0f, false, 0},
      {"driver blocked second door", 4, 0, -1.0f, true, -1},
      {"wall beyond the door", 4, 0, -2.5f, false, 0},
      {"seat 2 blocked to seat 3", 4, 2, -1.0f, false, 3},
      {"seat 2 blocked three seats", 3, 2, -1.0f, false, 2},
      {"seat 1 blocked keeps its door", 4, 1, 1.0f, false, 1},
      {"seat 3 blocked keeps its door", 4, 3, 1.0f, false, 3},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cars and walls of earlier rows stay in the scene. A wall reaches 5 m either way along z, so
    // 30 m between rows keeps it from blocking another row's doors.
    const float z = 30.0f * static_cast<float>(row);
    sc_vehicle* car = MakeCar("Car" + std::to_string(row++), {0, 0, z}, c.seats);
    if (c.wall_x != 0) Wall(c.wall_x, z);
    ClassVehiclePlace& seat = car->place[static_cast<size_t>(c.place)];
    if (c.clone) seat.door_point_clone = Child(car->object(), "Clone", {0, 0, 3});
    man_->SitVehicle(car, c.place);
    // Stops the test if boarding failed, since the exit position below would then say nothing
    // about the doors.
    ASSERT_EQ(man_->script_vehicle.Get(), car);
    man_->OutVehicle(false);
    const Vector3 expected =
        c.door < 0 ? seat.door_point_clone->transform().position() : DoorAt(*car, c.door);
    ExpectAt(man_->transform().position(), expected);
    EXPECT_FALSE(man_->sit_vehicle);
    EXPECT_EQ(seat.man_id, 0);
    EXPECT_FALSE(seat.man);
  }
}

// Distance is measured to the vehicle's origin when the seat has no second door: at x 4 the door
// is only about 2.5 m away, yet the man keeps walking. Boarding needs strictly less than 4 m,
// while the give-up distance of 10 is still inside the walk.
TEST_F(SeatTest, WalkBoardsUnderFourMetresAndGivesUpBeyondItsDistance) {
  struct Case {
    const char* name;
    float distance;
    bool seated;
    bool walking;
  };
  const Case cases[] = {
      {"near", 3.9f, true, false},
      {"exactly four", 4.0f, false, true},
      {"at the limit", 10.0f, false, true},
      {"too far", 10.5f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_vehicle* car = MakeCar(std::string("Car ") + c.name, {0, 0, 0});
    Step();
    man_->transform().set_position({c.distance, 0, 0});
    man_->GoToVehicle(car, 1, 10);
    Step();
    EXPECT_EQ(man_->script_vehicle.Get() == car, c.seated);
    EXPECT_EQ(static_cast<bool>(man_->go_to_vehicle), c.walking);
    // Straight along -x means the man heads for the car's origin. Heading for door 1 at (1.6, 0,
    // 0.5) would give the direction a z part of about 0.2.
    if (c.walking) ExpectAt(man_->direction, {-1, 0, 0});
    if (c.seated) {
      EXPECT_EQ(car->place[1].man_id, 1);
    }
    // The rows share one man and one spot, so the seat, the pending walk and the car are all
    // cleared, and a step runs, before the next car is built.
    man_->OutVehicle(true);
    man_->go_to_vehicle = nullptr;
    rt_->Destroy(&car->object());
    Step();
  }
}

TEST_F(SeatTest, WalkEndsAtATakenSeatAndAimsAtTheNearerSecondDoor) {
  sc_vehicle* car = MakeCar("Car", {0, 0, 0});
  sc_man* other = CreateMan("Other", {20, 0, 0});
  other->SitVehicle(car, 2);
  // At 6 m the man is within the limit of 10, so only the taken seat can end this walk.
  man_->transform().set_position({6, 0, 0});
  man_->GoToVehicle(car, 2, 10);
  Step();
  EXPECT_FALSE(man_->go_to_vehicle);

  // With a second door 3 m away the walk aims there and boards, though the car is 6 m off.
  car->place[1].door_point_clone = Child(car->object(), "Clone", {3, 0, 0});
  man_->GoToVehicle(car, 1, 10);
  Step();
  EXPECT_EQ(man_->script_vehicle.Get(), car);
  EXPECT_EQ(man_->vehicle_place, 1);
}

// A dead vehicle takes nobody, and a seat index past the list is ignored. A valid boarding of seat
// 0 clears the crash flag and starts the engine at once; the rider's position is compared with the
// seat point after a step.
TEST_F(SeatTest, BoardingRules) {
  sc_vehicle* wreck = MakeCar("Wreck", {0, 0, 0});
  wreck->death = true;
  man_->SitVehicle(wreck, 0);
  EXPECT_FALSE(man_->script_vehicle);
  EXPECT_EQ(wreck->place[0].man_id, 0);

  sc_vehicle* car = MakeCar("Car", {0, 0, 20});
  car->crash = true;
  man_->SitVehicle(car, 9);  // not a seat
  EXPECT_FALSE(man_->script_vehicle);
  man_->SitVehicle(car, 0);
  EXPECT_FALSE(car->crash);
  EXPECT_EQ(car->engine, Engine::start);
  EXPECT_EQ(car->place[0].man.Get(), man_);
  Step();
  ExpectAt(man_->transform().position(), car->place[0].point->transform().position());
}

// A helicopter makes the engine check strict: a pilot who simply leaves puts the engine in finish,
// and boarding seat 0 of a fresh vehicle puts it in start. Taking over a running one must show
// neither.
TEST_F(SeatTest, EvictingTheOccupantKeepsTheNewClaimAndTheEngine) {
  sc_vehicle* heli = MakeCar("Heli", {0, 0, 0});
  heli->type = Type::helicopter;
  sc_man* pilot = CreateMan("Pilot", {0, 0, 0});
  pilot->SitVehicle(heli, 0);
  heli->engine = Engine::work;
  man_->SitVehicle(heli, 0);
  EXPECT_EQ(heli->place[0].man.Get(), man_);
  // The id is 1 here for man_ and also for pilot further down, so offline it tells a taken seat
  // from a free one (0), and the man reference tells who sits there.
  EXPECT_EQ(heli->place[0].man_id, 1);
  EXPECT_EQ(heli->engine, Engine::work);
  EXPECT_FALSE(pilot->script_vehicle);
  ExpectAt(pilot->transform().position(), DoorAt(*heli, 0));

  // A dead occupant is removed.
  sc_vehicle* car = MakeCar("Car", {0, 0, 20});
  sc_man* body = CreateMan("Body", {0, 0, 20});
  body->SitVehicle(car, 1);
  // Marked dead only after sitting down, so the seat is still held by a body when the next man
  // claims it.
  body->death = true;
  body->health = 0;
  pilot->SitVehicle(car, 1);
  EXPECT_EQ(car->place[1].man.Get(), pilot);
  EXPECT_EQ(car->place[1].man_id, 1);
  Step();
  EXPECT_EQ(rt_->Find("Body"), nullptr);
}

// Leaving seat 0 alive brakes the vehicle and zeroes the throttle, even when thrown off. With
// health 0 and the crash exit the brake stays off and the throttle keeps its 0.6. Steering is left
// as it was in every row, and only the helicopter's engine goes to finish.
TEST_F(SeatTest, LeavingTheDriverSeat) {
  struct Case {
    const char* name;
    Type type;
    int health;
    bool crash;
    bool brake;
    Engine engine;
  };
  const Case cases[] = {
      {"car driver", Type::car, 100, false, true, Engine::work},
      {"helicopter pilot", Type::helicopter, 100, false, true, Engine::finish},
      {"dead driver rolls on", Type::car, 0, true, false, Engine::work},
      {"thrown off alive", Type::motorbike, 100, true, true, Engine::work},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_vehicle* car = MakeCar("Car" + std::to_string(row), {0, 0, 20.0f * row});
    ++row;
    car->type = c.type;
    sc_man* driver = CreateMan("Driver" + std::to_string(row), {0, 0, 0});
    driver->SitVehicle(car, 0);
    car->engine = Engine::work;
    car->throttle = 0.6f;
    car->steer = 0.7f;
    // Health is written directly instead of through Damage, so that the OutVehicle call below is
    // the exit being tested.
    driver->health = c.health;
    driver->OutVehicle(c.crash);
    EXPECT_EQ(car->brake, c.brake);
    EXPECT_EQ(car->throttle, c.brake ? 0.0f : 0.6f);
    EXPECT_EQ(car->steer, 0.7f);
    EXPECT_EQ(car->engine, c.engine);
    EXPECT_EQ(car->place[0].man_id, 0);
  }
}

// Here Damage itself takes the driver out of the seat. The car is left unbraked as for a dead
// driver above, but the throttle ends at 0 instead of keeping its value.
TEST_F(SeatTest, DriverKilledOnTheRagdollPathLeavesTheCarRolling) {
  sc_vehicle* car = MakeCar("Car", {0, 0, 0});
  car->ragdoll_death = true;
  sc_man* driver = CreateMan("Driver", {0, 0, 0});
  driver->SitVehicle(car, 0);
  car->throttle = 0.8f;
  driver->Damage(1000, {}, {}, 0);
  EXPECT_TRUE(driver->death);
  EXPECT_FALSE(driver->script_vehicle);
  EXPECT_FALSE(car->brake);
  EXPECT_EQ(car->throttle, 0.0f);
  EXPECT_EQ(car->place[0].man_id, 0);
}

// The id passed in is matched against a vehicle's view_id, and 0 drops the current call.
TEST_F(SeatTest, TaxiCallFollowsTheServingVehicle) {
  sc_vehicle* taxi = MakeCar("Taxi", {0, 0, 0});
  taxi->view_id = 42;
  Step();
  man_->SetTaxi(42);
  EXPECT_EQ(man_->script_vehicle_challenge.Get(), taxi);
  man_->SetTaxi(7);  // unknown: unchanged
  EXPECT_EQ(man_->script_vehicle_challenge.Get(), taxi);
  man_->SetTaxi(0);
  EXPECT_FALSE(man_->script_vehicle_challenge);
}

// ---- the player's driving controls ----

TEST(SteerStepTest, KeysAxisAndDrinkDrift) {
  // Axis and drift add up to a goal clamped to 1, approached at 10 per second: 0.8 + 0.5 gives 1,
  // reached in five steps of 0.2. A key sets the goal to full lock at 5 per second and ignores
  // drift. With drift added, the last row would stop near -0.1 instead of -1.
  struct Case {
    const char* name;
    bool right, left;
    float axis, drink;
    float seconds;
    float steer;
  };
  const Case cases[] = {
      {"drift pushes the goal to 1", false, false, 0.8f, 0.5f, 0.1f, 1},
      {"drift pulls it to 0.5", false, false, 0.8f, -0.3f, 0.02f, 0.2f},
      {"goal 0.5 reached at 10 per second", false, false, 0.8f, -0.3f, 0.1f, 0.5f},
      {"right key at 5 per second", true, false, 0, 0.5f, 0.1f, 0.5f},
      {"left key over the drift", false, true, 0, 0.9f, 0.3f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float steer = 0;
    // Adding 0.5 rounds to the nearest step count, so a quotient slightly under 5 still runs five
    // steps.
    for (int i = 0; i < static_cast<int>(c.seconds / 0.02f + 0.5f); ++i) {
      steer = sc_player::SteerStep(steer, c.right, c.left, c.axis, c.drink, 0.02f);
    }
    EXPECT_NEAR(steer, c.steer, 1e-5f);
  }
}

class DriveTest : public SeatFixture {
 protected:
  void SetUp() override {
    SeatFixture::SetUp();
    for (auto* b : {&forward_, &back_, &down_}) {
      // Pressed by hand: the widget's own touch pass stays off.
      *b = rt_.CreateWith<gui_convas_button>("Button");
      (*b)->set_enabled(false);
    }
    windows_->class_input.but_forward = forward_;
    windows_->class_input.but_back = back_;
    windows_->class_input.but_down = down_;
    car_ = MakeCar("Car", {0, 0, 0});
    player_->SetPlayer(man_);
    Step();
  }

  // Boards through the character, then steps once so that the player picks up the vehicle its
  // character sits in.
  void Drive(int place = 0) {
    man_->SitVehicle(car_, place);
    Step();
    ASSERT_EQ(player_->script_vehicle.Get(), car_);
  }

  gui_convas_button* forward_ = nullptr;
  gui_convas_button* back_ = nullptr;
  gui_convas_button* down_ = nullptr;
  sc_vehicle* car_ = nullptr;
};

// At 0.02 s a step the throttle moves 0.1 per step, both up and back down, and releasing the pedal
// does not brake. With no steering input the drift alone becomes the steering goal, so three steps
// of up to 0.2 stop at 0.5.
TEST_F(DriveTest, ThrottleRampsInAFifthOfASecond) {
  Drive();
  EXPECT_EQ(player_->input_set, sc_player::EnumInputSet::Driver);
  car_->throttle = 0;
  forward_->pressed = true;
  Step(5);
  EXPECT_NEAR(car_->throttle, 0.5f, 1e-5f);
  Step(5);
  EXPECT_EQ(car_->throttle, 1.0f);
  forward_->pressed = false;
  Step(10);
  EXPECT_EQ(car_->throttle, 0.0f);
  EXPECT_FALSE(car_->brake);

  player_->drink_steer = 0.5f;
  Step(3);
  EXPECT_NEAR(car_->steer, 0.5f, 1e-5f);
}

TEST_F(DriveTest, ReverseFromAStandstillIsBrakedForHalfASecond) {
  Drive();
  back_->pressed = true;
  Step(20);  // 0.4 s
  EXPECT_TRUE(car_->brake);
  EXPECT_EQ(car_->throttle, 0.0f);
  Step(10);  // 0.6 s
  EXPECT_FALSE(car_->brake);
  EXPECT_LT(car_->throttle, 0.0f);
  car_->velocity = {0, 0, -1};  // rolling backward faster than 0.5 m/s
  // Once the car really rolls backward the standstill timer is reset to 0.
  Step(2);
  EXPECT_EQ(player_->brake_timer, 0.0f);
}

TEST_F(DriveTest, HelicopterHeightStopsAtItsLimits) {
  car_->type = Type::helicopter;
  Drive();
  car_->height_max = 10;
  car_->height = 9.98f;
  SetScript().At(0).KeyDown(KeyCode::PageUp);
  Step(2);
  EXPECT_EQ(car_->height, 10.0f);
  // The release is scripted before the down button is pressed, so the held key does not work
  // against it. The exact comparisons show that height is clamped to the limit.
  SetScript().At(0).KeyUp(KeyCode::PageUp);
  car_->height = 0.01f;
  down_->pressed = true;
  Step(2);
  EXPECT_EQ(car_->height, 0.0f);
}

// The correction is the offset to the nearest right-angle heading divided by 30: yaw 290 is 20
// past 270, giving -20/30. Yaw 140 is at least 40 away from any of them, so steering stays
// untouched, as it does at speeds 20 and 25.
TEST_F(DriveTest, RoadHelpAt30MetresPerSecond) {
  eng::Object* road = rt_.CreateObject("Road");
  road->set_tag("road");
  road->transform().set_position({0, -0.5f, 0});
  road->AddComponent<eng::BoxCollider>()->set_size({100, 1, 100});
  car_->object().AddComponent<eng::BoxCollider>()->set_size({2, 1.5f, 4});
  // The car's box is 1.5 high, so its underside sits 0.05 above the road surface at y 0.
  car_->transform().set_position({0, 0.8f, 0});
  // Set by hand and followed by direct calls without a Step, so that the usual steering ramp
  // cannot alter the value under test.
  player_->script_vehicle = car_;
  struct Case {
    float yaw, speed;
    std::optional<float> steer;
  };
  const Case cases[] = {
      {95, 30, -5.0f / 30},   {85, 30, 5.0f / 30},    {140, 30, std::nullopt}, {0, 30, 0.0f},
      {290, 30, -20.0f / 30}, {95, 20, std::nullopt}, {95, 25, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    car_->transform().set_euler_angles({0, c.yaw, 0});
    car_->net_speed = c.speed;
    // A start value that no correction produces, so an untouched wheel can be told from a
    // corrected one.
    car_->steer = 0.9f;
    player_->AngleVehicleControl();
    EXPECT_NEAR(car_->steer, c.steer.value_or(0.9f), 1e-5f);
  }
  // Repeats the heading and speed that gave -5/30 above, so only the missing tag can explain the
  // unchanged wheel.
  road->set_tag("Untagged");
  car_->net_speed = 30;
  car_->transform().set_euler_angles({0, 95, 0});
  player_->AngleVehicleControl();
  EXPECT_EQ(car_->steer, 0.9f);
}

TEST_F(DriveTest, PassengerKeysLeaveTheCarAlone) {
  Drive(1);
  EXPECT_EQ(player_->input_set, sc_player::EnumInputSet::Passenger);
  car_->engine = Engine::work;
  SetScript().At(0).KeyDown(KeyCode::K).KeyDown(KeyCode::E).KeyDown(KeyCode::M);
  Step();
  EXPECT_EQ(car_->health, 1000);
  EXPECT_EQ(car_->engine, Engine::work);
  // A fresh script presses F on one step and lets it go on the next, making a single press that
  // takes the passenger out at door 1.
  eng::InputScript& script = SetScript();
  script.At(0).KeyDown(KeyCode::F);
  script.At(1).KeyUp(KeyCode::F);
  Step(2);
  EXPECT_FALSE(man_->script_vehicle);
  EXPECT_FALSE(player_->script_vehicle);
  EXPECT_EQ(car_->place[1].man_id, 0);
  ExpectAt(man_->transform().position(), DoorAt(*car_, 1));
}

TEST_F(DriveTest, OfflineRequestWalksToTheSeat) {
  // At 3 m the man is already within boarding range, so three steps are enough for the request to
  // pass from player to character and the seated vehicle back to the player.
  man_->transform().set_position({3, 0, 0});
  player_->script_vehicle_temp = car_;
  player_->vehicle_place_temp = 1;
  Step(3);
  EXPECT_FALSE(player_->script_vehicle_temp);
  EXPECT_EQ(man_->script_vehicle.Get(), car_);
  EXPECT_EQ(man_->vehicle_place, 1);
  EXPECT_EQ(player_->script_vehicle.Get(), car_);
}

}  // namespace
}  // namespace seats_test
