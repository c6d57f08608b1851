// The online half of starting a game from the menu.
#include "engine/core/log.h"
#include "frontend/sc_menu.h"

void sc_menu::CreateRoom() {
  eng::Log::Warn("menu: rooms are not created from the menu yet; \"", room_name,
                    "\" starts offline");
}
