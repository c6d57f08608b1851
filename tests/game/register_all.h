#pragma once
// Makes every type of the game folders known to scene files.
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
#include "gui/register_types.h"
#include "text/register_types.h"
#include "vehicles/register_types.h"
#include "weapons/register_types.h"
#include "windows/register_types.h"

// With the engine's own component types, so that generated map scenes load too.
inline void RegisterAllGameFolders() {
  eng::RegisterPhysicsTypes();
  eng::RegisterRenderTypes();
  eng::RegisterGuiTypes();
  eng::RegisterAudioTypes();
  eng::RegisterAnimTypes();
  eng::RegisterNavTypes();
  eng::RegisterNetTypes();
  RegisterTextTypes();
  RegisterGameTypes();
  RegisterCharactersTypes();
  RegisterVehiclesTypes();
  RegisterWeaponsTypes();
  RegisterGameGuiTypes();
  RegisterWindowsTypes();
  RegisterAdsTypes();
  RegisterFrontendTypes();
  RegisterCityTypes();
}
