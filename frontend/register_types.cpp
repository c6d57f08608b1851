#include "frontend/register_types.h"

#include "frontend/sc_menu.h"
#include "frontend/sc_music.h"

void RegisterFrontendTypes() {
  eng::Register<sc_menu>();
  eng::Register<sc_music>();
}
