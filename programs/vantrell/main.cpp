// The game program: registers the game's types and services, then runs the frame loop.
#include "ads/register_types.h"
#include "characters/register_types.h"
#include "engine/app/app.h"
#include "game/register_types.h"
#include "gui/register_types.h"
#include "text/register_types.h"
#include "vehicles/register_types.h"
#include "weapons/register_types.h"
#include "windows/register_types.h"

namespace {

void RegisterAllTypes() {
  RegisterTextTypes();
  RegisterGameTypes();
  RegisterCharactersTypes();
  RegisterVehiclesTypes();
  RegisterWeaponsTypes();
  RegisterGameGuiTypes();
  RegisterWindowsTypes();
  RegisterAdsTypes();
}

}  // namespace

int main(int argc, char** argv) {
  eng::AppHooks hooks;
  hooks.register_types = RegisterAllTypes;
  return eng::AppMain(argc, argv, hooks);
}
