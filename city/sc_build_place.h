#pragma once
// A build place: a zone of the city (a house shop, a service point) where the local player gets
// a continue button that opens the window the scene gives the place, after telling the window
// manager the place's type. It can admit only the stopped driver of a fitting vehicle. Its
// presence check is a delayed call that comes sooner the nearer the player is.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class Transform;
}  // namespace eng
class WindowOpener;
class WorldRules;
class gui_button2;
class sc_area;
class sc_language;
class sc_man;

class sc_build_place : public eng::Behaviour {
  ENG_TYPE(sc_build_place, eng::Behaviour)

 public:
  enum class EnumBPTypeVehicle { ground = 0, helicopter = 1, air = 2 };
  static constexpr float kIdleCheck = 2;
  static constexpr float kIconTurn = 100;
  static constexpr float kMinCheck = 0.1f;

  eng::Ref<eng::Transform> icon;
  eng::Ref<sc_area> place_point;
  eng::Ref<gui_button2> but_continue;
  eng::Ref<sc_language> script_language;
  eng::Ref<WorldRules> script_network;
  eng::Ref<WindowOpener> script_windows;
  int window = 0;
  int type = 0;
  int check_height = 0;
  EnumBPTypeVehicle vehicle_type = EnumBPTypeVehicle::ground;
  bool sit_car = false;
  bool deactivate_for_distance = false;
  bool activate = false;

  void Start() override;
  void Update() override;
  void FindPlayer();

  static void Reflect(eng::TypeBuilder<sc_build_place>& t);

 private:
  // Whether the character meets the place's vehicle condition.
  bool Admits(const sc_man& _man) const;
  void ShowButton();
};

template <>
struct eng::EnumNames<sc_build_place::EnumBPTypeVehicle> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"ground", 0}, {"helicopter", 1}, {"air", 2}}};
};
