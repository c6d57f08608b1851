// mapview: the game program with the city-life types registered, for looking at generated
// maps (free-fly camera, screenshots) until the game program registers them itself.
#include <string>

#include "ads/register_types.h"
#include "characters/register_types.h"
#include "city/register_types.h"
#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/audio/register_types.h"
#include "engine/core/runtime.h"
#include "engine/gui/install.h"
#include "engine/gui/register_types.h"
#include "engine/input/install.h"
#include "engine/nav/register_types.h"
#include "engine/net/install.h"
#include "engine/net/register_types.h"
#include "engine/physics/install.h"
#include "engine/physics/register_types.h"
#include "engine/render/install.h"
#include "engine/render/register_types.h"
#include "frontend/register_types.h"
#include "game/register_types.h"
#include "game/sc_net_work.h"
#include "gui/register_types.h"
#include "text/register_types.h"
#include "vehicles/register_types.h"
#include "weapons/register_types.h"
#include "windows/register_types.h"

namespace {

void RegisterAllTypes() {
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

// The game step and clock of the scene's game manager, for the summary line.
std::string GameSummary(eng::Runtime& runtime) {
  const sc_net_work* network = runtime.FindObjectOfType<sc_net_work>();
  return network ? network->SummaryText() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  eng::AppHooks hooks;
  hooks.register_types = RegisterAllTypes;
  // Order matters: input before the renderer's window pumps events; the GUI draws through the
  // renderer.
  hooks.services = {eng::InstallInput,     eng::InstallNetwork,    eng::InstallPhysics,
                    eng::InstallAnimation, eng::InstallNavigation, eng::InstallAudio,
                    eng::InstallRenderer,  eng::InstallGui};
  hooks.summary_extra = GameSummary;
  return eng::AppMain(argc, argv, hooks);
}
