// The game program: registers the game's types and services, then runs the frame loop.
#include <string>
#include <vector>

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
#include "frontend/room_host.h"
#include "game/sc_net_work.h"
#include "characters/sc_man.h"
#include "engine/net/network_manager.h"
#include "game_base/saved_settings_keys.h"
#include "game_base/sc_player_network.h"
#include "programs/register_all.h"
#include "vehicles/sc_vehicle.h"

namespace {

// The vehicles of the scene: how many, how many are wrecks, how many another peer drives.
std::string VehicleSummary(eng::Runtime& runtime) {
  std::vector<sc_vehicle*> vehicles;
  runtime.FindObjectsOfType(vehicles);
  int wrecks = 0, copies = 0, driven_copies = 0;
  for (const sc_vehicle* v : vehicles) {
    wrecks += v->death ? 1 : 0;
    if (v->IsOwner()) continue;
    ++copies;
    driven_copies += !v->place.empty() && v->place.front().man_id != 0 ? 1 : 0;
  }
  return " vehicles " + std::to_string(vehicles.size()) + " wrecks " + std::to_string(wrecks) +
         " copies " + std::to_string(copies) + " driven by others " +
         std::to_string(driven_copies);
}

// The kills the participant records count, the bots' among them: online, those of the master's
// bots as the other peers see them.
std::string KillSummary(const std::vector<sc_player_network*>& records) {
  int kills = 0, bot_kills = 0;
  for (const sc_player_network* record : records) {
    kills += record->kills;
    bot_kills += record->bot ? record->kills : 0;
  }
  return " kills " + std::to_string(kills) + " by bots " + std::to_string(bot_kills);
}

// The room this program plays in, its players and the participant records of the scene.
std::string RoomSummary(eng::Runtime& runtime) {
  const eng::NetworkManager* network = runtime.GetSubsystem<eng::NetworkManager>();
  const eng::CurrentRoom* room = network ? network->client().room() : nullptr;
  if (!room) return {};
  std::vector<sc_player_network*> records;
  runtime.FindObjectsOfType(records);
  std::vector<sc_man*> characters;
  runtime.FindObjectsOfType(characters);
  return " room \"" + room->name + "\" players " + std::to_string(room->players.size()) +
         " records " + std::to_string(records.size()) + KillSummary(records) + " characters " +
         std::to_string(characters.size()) + VehicleSummary(runtime);
}

// The game step and clock of the scene's game manager, the map, and the room, for the summary
// line.
std::string GameSummary(eng::Runtime& runtime) {
  const sc_net_work* network = runtime.FindObjectOfType<sc_net_work>();
  if (!network) return {};
  return network->SummaryText() + " map " + runtime.active_scene().name() + RoomSummary(runtime);
}

// In a room: the frame loop then keeps a fixed step to the wall clock.
bool InRoom(eng::Runtime& runtime) {
  const eng::NetworkManager* network = runtime.GetSubsystem<eng::NetworkManager>();
  return network && network->in_room();
}

// --host and --join start in the menu, which creates or joins the room.
void PrepareOptions(eng::AppOptions& options) {
  if ((!options.host_room.empty() || !options.join_room.empty()) && options.scene.empty()) {
    options.scene = "Menu";
  }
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
                    eng::InstallRenderer,  eng::InstallGui,        InstallRoomHost};
  hooks.declare_settings = DeclareGameSettings;
  hooks.summary_extra = GameSummary;
  hooks.prepare_options = PrepareOptions;
  hooks.online = InRoom;
  return eng::AppMain(argc, argv, hooks);
}
