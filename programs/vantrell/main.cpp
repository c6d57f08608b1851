// The game program: registers the game's types and services, then runs the frame loop.
#include <string>

#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/audio/register_types.h"
#include "engine/core/runtime.h"
#include "engine/gui/install.h"
#include "engine/input/install.h"
#include "engine/nav/register_types.h"
#include "engine/net/install.h"
#include "engine/physics/install.h"
#include "engine/render/install.h"
#include "game/sc_net_work.h"
#include "game_base/saved_settings_keys.h"
#include "programs/register_all.h"

namespace {

// The game step and clock of the scene's game manager, for the summary line.
std::string GameSummary(eng::Runtime& runtime) {
  const sc_net_work* network = runtime.FindObjectOfType<sc_net_work>();
  return network ? network->SummaryText() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  eng::AppHooks hooks;
  hooks.register_types = RegisterAllTypes;
  // The start-up scene hops to the menu at build index 0.
  hooks.first_scene = "Startup";
  // Order matters: input before the renderer's window pumps events; the GUI draws through the
  // renderer.
  hooks.services = {eng::InstallInput,     eng::InstallNetwork,    eng::InstallPhysics,
                    eng::InstallAnimation, eng::InstallNavigation, eng::InstallAudio,
                    eng::InstallRenderer,  eng::InstallGui};
  hooks.declare_settings = DeclareGameSettings;
  hooks.summary_extra = GameSummary;
  return eng::AppMain(argc, argv, hooks);
}
