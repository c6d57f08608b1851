// Objects a character carries.
#include <algorithm>

#include "characters/sc_man.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "game_base/sc_player_network.h"
#include "vehicles/sc_vehicle.h"

void sc_man::TakeObject() {
  current_object = take_object;
}

void sc_man::TakeObjectNet(int _object) {
  take_object = _object;
}

void sc_man::DropObjectNet() {
  take_object = 0;
}

void sc_man::DropObject() {
  take_object = 0;
  current_object = 0;
}
