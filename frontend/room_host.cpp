/*
 * Runs a room server inside the program and carries out the command line's wish to host or join a
 * room. InstallRoomHost stores the options in the service and starts the server if a room is to be
 * hosted. BeginFrame then advances the menu step by step, through connecting and reaching the
 * lobby, until the room can be created or joined. Clearing the stored room name marks that request
 * as done.
 */
#include "frontend/room_host.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "frontend/sc_menu.h"
#include "game_base/sc_info.h"

std::string RoomServerStatusUrl(const eng::NetworkSettings& settings) {
  // A saved address replaces the one built from the current server settings.
  const std::string saved = eng::SavedSettings::GetString(kStatusUrlKey);
  if (!saved.empty()) return saved;
  return "http://" + settings.server_host + ":" + std::to_string(settings.server_port) + "/status";
}

RoomHostService& RoomHostService::Install(eng::Runtime& runtime) {
  // Reuses the installed service, so start-up and the menu's host button share one server.
  if (RoomHostService* service = runtime.GetSubsystem<RoomHostService>()) return *service;
  return *runtime.AddSubsystem(std::make_unique<RoomHostService>());
}

RoomHostService* RoomHostService::Of(eng::Runtime& runtime) {
  return runtime.GetSubsystem<RoomHostService>();
}

bool RoomHostService::Host(eng::NetworkManager& network, uint16_t port) {
  // When a server is already running, the port argument is ignored and only the client settings
  // are pointed at it.
  if (!hosting()) {
    roomd::ServerSettings settings;
    settings.port = port;
    settings.io_threads = 1;
    if (!host_.Start(settings, {.lan = true, .status_page = true})) {
      eng::Log::Warn("room server: port ", port, " is taken; is a room server running already?");
      return false;
    }
    eng::Log::Info("room server: hosting on port ", host_.port(), " for this network");
  }
  network.settings().server_host = "127.0.0.1";
  // Read from the host instead of the argument, since an already running server may use another
  // port.
  network.settings().server_port = host_.port();
  return true;
}

void RoomHostService::ApplyServer(eng::NetworkManager& network) const {
  // A server hosted here or pinned by the command line takes precedence over the saved address.
  if (hosting() || !pinned_server.empty()) return;
  ApplySavedRoomServer(network);
}

void ApplySavedRoomServer(eng::NetworkManager& network) {
  std::string host;
  uint16_t port = 0;
  const std::string saved = eng::SavedSettings::GetString(kRoomServerKey, kDefaultRoomServer);
  // On a bad address the network settings keep their previous values.
  if (!ParseHostPort(saved, &host, &port)) {
    eng::Log::Warn("room server: ignored the saved address '", saved, "' (expected host:port)");
    return;
  }
  network.settings().server_host = host;
  network.settings().server_port = port;
}

void RoomHostService::BeginFrame() {
  if (host_room.empty() && join_room.empty()) return;
  if (sc_menu* menu = runtime_ ? runtime_->FindObjectOfType<sc_menu>() : nullptr) DriveMenu(*menu);
}

void RoomHostService::DriveMenu(sc_menu& menu) {
  eng::NetworkManager* network = runtime_->GetSubsystem<eng::NetworkManager>();
  if (!network || !menu.script_info) return;
  eng::RoomClient& client = network->client();
  menu.multiplayer = true;
  // Checking for a pending attempt too keeps later frames from starting a second connection while
  // one is under way.
  if (!client.IsConnected() && !client.IsConnecting()) menu.ConnectRoomService();
  if (!client.InLobby()) return;
  // Hosting goes first when both room names are set.
  if (!host_room.empty()) return CreateFromMenu(menu);
  JoinFromMenu(menu);
}

// The map of --map (the first catalogue map otherwise), in the saved mode when the map has it.
void RoomHostService::CreateFromMenu(sc_menu& menu) {
  const auto& maps = menu.script_info->map;
  const auto it = std::find_if(maps.begin(), maps.end(),
                               [&](const ClassMap& m) { return m.name_level == host_map; });
  if (it == maps.end() && !host_map.empty()) {
    eng::Log::Warn("--map: '", host_map, "' is not a map of the catalogue; playing the first");
  }
  // The choice has to come before CurrentMap, which reads it back. An unknown or empty name picks
  // index 0.
  menu.ChooseCatalogueMap(it == maps.end() ? 0 : static_cast<int>(it - maps.begin()));
  const ClassMap* map = menu.CurrentMap();
  if (!map) return;
  // The menu's own mode is the one its mode window picks; the command line plays the saved one.
  menu.mod = HostedMode(*map, eng::SavedSettings::GetInt("mod"));
  menu.room_name = host_room;
  // Cleared before StartGame, so the next frame does not create the room again. The early return
  // above leaves it set, and the attempt repeats.
  host_room.clear();
  menu.StartGame();
}

int HostedMode(const ClassMap& map, int saved) {
  const auto mod = static_cast<WorldRules::EnumMod>(saved);
  // An empty mode list accepts whatever was saved. With modes 2 and 5, a saved 5 is kept and a
  // saved 3 becomes 2; the empty case is handled here, so front() has an element.
  if (map.mods.empty() || std::find(map.mods.begin(), map.mods.end(), mod) != map.mods.end()) {
    return saved;
  }
  return static_cast<int>(map.mods.front());
}

// Waits for the room to be listed, then joins it as its row's join button would.
void RoomHostService::JoinFromMenu(sc_menu& menu) {
  const auto& list = runtime_->GetSubsystem<eng::NetworkManager>()->client().RoomList();
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const eng::RoomInfo& r) { return r.name == join_room; });
  if (it == list.end()) {
    if (!waiting_logged_) eng::Log::Info("--join: waiting for room '", join_room, "' to be listed");
    // Limits the waiting message to one line, although the search repeats on later frames.
    waiting_logged_ = true;
    return;
  }
  // Copied because the iterator points into the client's list, which joining may change.
  const eng::RoomInfo room = *it;
  join_room.clear();
  menu.Join(room);
}

std::unique_ptr<eng::Platform> InstallRoomHost(eng::Runtime& runtime,
                                               const eng::AppOptions& options) {
  RoomHostService& service = RoomHostService::Install(runtime);
  service.pinned_server = options.server;
  service.host_room = options.host_room;
  service.join_room = options.join_room;
  service.host_map = options.map;
  eng::NetworkManager* network = runtime.GetSubsystem<eng::NetworkManager>();
  if (network && !options.host_room.empty()) {
    const std::string saved = runtime.settings().GetString(kRoomServerKey, kDefaultRoomServer);
    service.Host(*network, HostingPort(options.server, saved));
  }
  return nullptr;
}

uint16_t HostingPort(const std::string& pinned, const std::string& saved) {
  std::string host;
  uint16_t port = RoomHostService::kDefaultPort;
  // The pinned port wins, then the saved one: with no usable pinned address, a saved "pc:9000"
  // gives 9000. If neither parses, the default stands, provided a failed parse leaves port alone.
  if (!ParseHostPort(pinned, &host, &port)) ParseHostPort(saved, &host, &port);
  return port;
}
