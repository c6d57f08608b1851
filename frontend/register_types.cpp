/*
 * Registers the listed front-end records and behaviours with the engine, so scene files can refer
 * to them by name. Call it before loading a scene that uses them, and add a line here for a new
 * type that scenes should name.
 */
#include "frontend/register_types.h"

#include "frontend/class_menu_country.h"
#include "frontend/menu_lobby.h"
#include "frontend/menu_records.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_menu_camera2.h"
#include "frontend/sc_menu_new.h"
#include "frontend/sc_music.h"
#include "frontend/sc_set_shader_start.h"

void RegisterFrontendTypes() {
  eng::Register<ClassMenuCountry>();
  eng::Register<ClassProfileInfo>();
  eng::Register<ClassProfileInfoServers>();
  eng::Register<sc_menu>();
  eng::Register<sc_menu_new>();
  eng::Register<sc_menu_camera2>();
  eng::Register<sc_weapon_menu>();
  eng::Register<sc_set_shader_start>();
  eng::Register<sc_test_empty>();
  eng::Register<ClassFakeServer>();
  eng::Register<ClassMenuButton>();
  eng::Register<ClassWatsNew>();
  eng::Register<ClassQuality>();
  eng::Register<menu_lobby>();
  eng::Register<sc_music>();
}
