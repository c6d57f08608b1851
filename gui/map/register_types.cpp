/*
 * Registers seven radar and minimap component types; must run before a scene that names them is
 * loaded.
 */
#include "gui/map/register_types.h"

#include "gui/map/sc_minimap.h"
#include "gui/map/sc_mp_icon.h"
#include "gui/map/sc_radar.h"

void RegisterGuiMapTypes() {
  eng::Register<sc_mp_icon>();
  eng::Register<sc_radar_icon_man>();
  eng::Register<sc_radar_icon>();
  eng::Register<sc_radar_base>();
  eng::Register<sc_create_radar_icon>();
  eng::Register<sc_minimap>();
  eng::Register<sc_radar>();
}
