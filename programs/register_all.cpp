/*
 * Gathers the type registration of the engine modules and then the game modules into one call, so
 * that the programs using it know the same set of types.
 */
#include "programs/register_all.h"

#include "ads/register_types.h"
#include "characters/register_types.h"
#include "city/register_types.h"
#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/gui/register_types.h"
#include "engine/nav/register_types.h"
#include "engine/net/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "frontend/register_types.h"
#include "game/register_types.h"
#include "game_base/register_types.h"
#include "gui/map/register_types.h"
#include "gui/register_types.h"
#include "text/register_types.h"
#include "vehicles/register_types.h"
#include "weapons/register_types.h"
#include "windows/register_types.h"

// A module that gains its own registration function needs a call here to reach these programs.
// netrecord calls this before it creates a runtime; the game program hands it to AppMain as a
// hook.
void RegisterAllTypes() {
  eng::RegisterPhysicsTypes();
  eng::RegisterRenderTypes();
  eng::RegisterGuiTypes();
  eng::RegisterAudioTypes();
  eng::RegisterAnimTypes();
  eng::RegisterNavTypes();
  eng::RegisterNetTypes();
  RegisterTextTypes();
  RegisterGameBaseTypes();
  RegisterGameTypes();
  RegisterCharactersTypes();
  RegisterVehiclesTypes();
  RegisterWeaponsTypes();
  RegisterGameGuiTypes();
  RegisterGuiMapTypes();
  RegisterWindowsTypes();
  RegisterAdsTypes();
  RegisterFrontendTypes();
  RegisterCityTypes();
}
