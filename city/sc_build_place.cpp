/*
 * Polls for the local player and switches a continue button on while he is in the zone and meets
 * the vehicle condition. Start begins a chain of delayed FindPlayer calls, and each call schedules
 * its successor before it judges the position, so no verdict breaks the chain. The verdict is kept
 * in `activate`, which ShowButton copies to the button and Update reads before it turns a press
 * into an open window.
 */
#include "city/sc_build_place.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/functions.h"
#include "game_base/sc_area.h"
#include "game_base/window_opener.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"

void sc_build_place::Start() { Invoke("FindPlayer", kIdleCheck); }

// Without sit_car anyone passes, even on foot. Otherwise he must sit in place 0 of a nearly still
// vehicle, and only the helicopter setting narrows its type.
bool sc_build_place::Admits(const sc_man& _man) const {
  if (!sit_car) return true;
  const sc_vehicle* vehicle = _man.script_vehicle.Get();
  if (!vehicle || _man.vehicle_place != 0 || vehicle->net_speed > 1) return false;
  if (vehicle_type == EnumBPTypeVehicle::helicopter &&
      vehicle->type != sc_vehicle::EnumVehicleType::helicopter) {
    return false;
  }
  const sc_area* zone = place_point.Get();
  // A check_height of 0 or less lifts the limit. With 5 and a zone at y 20, a vehicle passes up to
  // y 25.
  return check_height <= 0 || !zone ||
         vehicle->transform().position().y <= zone->transform().position().y + check_height;
}

// The delay is the square root of half the distance: 5 s at 50 m, 1 s at 2 m.
void sc_build_place::FindPlayer() {
  const WorldRules* network = script_network.Get();
  const sc_man* man = network ? network->script_man.Get() : nullptr;
  const sc_area* zone = place_point.Get();
  if (!man || !zone) {
    Invoke("FindPlayer", kIdleCheck);
    return;
  }
  const eng::Vector3 at = man->transform().position();
  const eng::Vector3 centre = zone->transform().position();
  // Never at once: a player at the very centre would be checked again within the same frame.
  Invoke("FindPlayer", std::max(kMinCheck, std::sqrt((at - centre).Magnitude() * 0.5f)));
  if (Functions::HitArea(at, centre, zone->width, zone->height)) {
    // A driver admitted once keeps the button while he stays in the zone.
    if (!activate && !Admits(*man)) return;
    activate = true;
  } else if (activate) {
    activate = false;
  } else {
    return;
  }
  ShowButton();
}

void sc_build_place::ShowButton() {
  gui_button2* button = but_continue.Get();
  if (button && button->enabled() != activate) button->set_enabled(activate);
}

void sc_build_place::Update() {
  if (eng::Transform* turning = icon.Get()) {
    turning->Rotate(eng::Vector3::Up(), kIconTurn * runtime().time().delta_time(),
                    eng::Space::kWorld);
  }
  gui_button2* button = but_continue.Get();
  if (!activate || window <= 0 || !button || !button->down_pressed) return;
  // Clearing the flag uses up the press, so one click does not open the window again next frame.
  button->down_pressed = false;
  if (WindowOpener* windows = script_windows.Get()) {
    windows->type_index = type;
    windows->OpenWindow(window);
  }
}

void sc_build_place::Reflect(eng::TypeBuilder<sc_build_place>& t) {
  t.Field("icon", &sc_build_place::icon);
  t.Field("place_point", &sc_build_place::place_point);
  t.Field("but_continue", &sc_build_place::but_continue);
  t.Field("script_language", &sc_build_place::script_language);
  t.Field("script_network", &sc_build_place::script_network);
  t.Field("script_windows", &sc_build_place::script_windows);
  t.Field("window", &sc_build_place::window);
  t.Field("type", &sc_build_place::type);
  t.Field("check_height", &sc_build_place::check_height);
  t.Field("vehicle_type", &sc_build_place::vehicle_type);
  t.Field("sit_car", &sc_build_place::sit_car);
  t.Field("deactivate_for_distance", &sc_build_place::deactivate_for_distance);
  t.Method("FindPlayer", &sc_build_place::FindPlayer);
}
