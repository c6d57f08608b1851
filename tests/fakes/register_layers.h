#pragma once
// Type registration for the tests of the layers below the game: the engine's types, the game's
// base and the entity folders up to the one under test, and the stand-ins for the layers above.
#include "characters/register_types.h"
#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/gui/register_types.h"
#include "engine/nav/register_types.h"
#include "engine/net/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "game_base/register_types.h"
#include "gui/register_types.h"
#include "tests/fakes/fake_world.h"
#include "text/register_types.h"
#include "vehicles/register_types.h"
#include "weapons/register_types.h"

namespace layers_test {

inline void RegisterBase() {
  eng::RegisterPhysicsTypes();
  eng::RegisterRenderTypes();
  eng::RegisterAudioTypes();
  eng::RegisterNetTypes();
  RegisterGameBaseTypes();
  RegisterFakes();
}

inline void RegisterWeapons() {
  RegisterBase();
  eng::RegisterAnimTypes();
  RegisterWeaponsTypes();
}

inline void RegisterVehicles() {
  RegisterBase();
  RegisterVehiclesTypes();
}

// The characters with what they hold and drive, the widgets they poll and the texts they show.
inline void RegisterCharacters() {
  RegisterWeapons();
  RegisterVehiclesTypes();
  eng::RegisterGuiTypes();
  eng::RegisterNavTypes();
  RegisterTextTypes();
  RegisterGameGuiTypes();
  RegisterCharactersTypes();
}

}  // namespace layers_test
