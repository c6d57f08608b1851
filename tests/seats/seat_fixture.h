#pragma once
// The player-controller scene with vehicles built in code: seats on both sides, doors beyond
// them, and walls that block a side.
#include <string>

#include "engine/physics/box_collider.h"
#include "tests/player/player_fixture.h"
#include "vehicles/sc_vehicle.h"

namespace seats_test {

class SeatFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    game_->place_direction = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    game_->out_vehicle_ray = 1;
  }

  // Seats 0 and 2 on the left (x -0.4), 1 and 3 on the right; doors at x ±1.6.
  sc_vehicle* MakeCar(const std::string& name, const eng::Vector3& at, int seats = 4) {
    eng::Object* car = rt_.CreateObject(name);
    car->transform().set_position(at);
    auto* vehicle = car->AddComponent<sc_vehicle>();
    for (int i = 0; i < seats; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      const float z = i < 2 ? 0.5f : -0.6f;
      ClassVehiclePlace seat;
      seat.point = Child(*car, name + "/Seat" + std::to_string(i), {0.4f * side, 0.2f, z});
      seat.door_point = Child(*car, name + "/Door" + std::to_string(i), {1.6f * side, 0, z});
      seat.direction = side < 0 ? EnumPlaceDirection::left : EnumPlaceDirection::right;
      seat.anim = i == 0 ? 1 : 2;
      vehicle->place.push_back(seat);
    }
    return vehicle;
  }

  eng::Object* Child(eng::Object& parent, const std::string& name, const eng::Vector3& local) {
    eng::Object* o = rt_.CreateObject(name);
    o->transform().SetParent(&parent.transform(), false);
    o->transform().set_local_position(local);
    return o;
  }

  // A thin wall standing at world x, along z.
  eng::Object* Wall(float x, float z) {
    eng::Object* wall = rt_.CreateObject("Wall");
    wall->transform().set_position({x, 1, z});
    wall->AddComponent<eng::BoxCollider>()->set_size({0.1f, 4, 10});
    return wall;
  }

  static eng::Vector3 DoorAt(const sc_vehicle& car, int seat) {
    return car.place[static_cast<size_t>(seat)].door_point->transform().position();
  }
};

}  // namespace seats_test
