#pragma once
// The parts of a vehicle template that other code addresses by index: seats, cargo places and
// camera points. Seat 0 is always the driver seat.
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class Character;

enum class EnumPlaceDirection { left = 0, right = 1, front = 2, back = 3 };

template <>
struct eng::EnumNames<EnumPlaceDirection> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"left", 0}, {"right", 1}, {"front", 2}, {"back", 3}}};
};

// One seat.
class ClassVehiclePlace {
  ENG_RECORD(ClassVehiclePlace)

 public:
  eng::Ref<eng::Object> point;
  eng::Ref<eng::Object> door_point;
  eng::Ref<eng::Object> door_point_clone;
  EnumPlaceDirection direction = EnumPlaceDirection::left;
  // The character seated here on this peer; empty when free.
  eng::Ref<Character> man;
  // Network view id of the seated character; 0 = free.
  int man_id = 0;
  int anim = 0;

  static void Reflect(eng::TypeBuilder<ClassVehiclePlace>& t);
};

// One cargo place.
class ClassBaggagePlace {
  ENG_RECORD(ClassBaggagePlace)

 public:
  // Carried-object index stored here; 0 = empty.
  int object_index = 0;
  eng::Ref<eng::Object> point;
  // The model shown for the stored object.
  eng::Ref<eng::Object> obj;
  bool hide = false;

  static void Reflect(eng::TypeBuilder<ClassBaggagePlace>& t);
};

// One camera point: a game-camera preset and the point it follows.
class ClassCameraVehicle {
  ENG_RECORD(ClassCameraVehicle)

 public:
  int index = 0;
  eng::Ref<eng::Object> target;

  static void Reflect(eng::TypeBuilder<ClassCameraVehicle>& t);
};
