#pragma once
// Where the room server lives, and hosting one: the saved setting "room_server" (host:port,
// a room server on this machine by default) unless the program was given --server, and a
// room server run inside this program, open to the local network, that the menu or --host
// starts. The service also carries out --host NAME and --join NAME through the menu's own
// start and join, so two game windows (or two machines) meet without clicking.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/subsystem.h"
#include "engine/net/network_manager.h"
#include "engine/net/protocol.h"
#include "server/local_host.h"

namespace eng {
struct AppOptions;
class Platform;
}  // namespace eng
class ClassMap;
class sc_menu;

inline constexpr const char* kRoomServerKey = "room_server";
inline constexpr const char* kStatusUrlKey = "status_url";
inline constexpr const char* kDefaultRoomServer = "127.0.0.1:5056";

using eng::net::ParseHostPort;
// Points the room client at the saved "room_server".
void ApplySavedRoomServer(eng::NetworkManager& network);
// The page the reachability probe fetches: the saved "status_url", else the room server's own.
std::string RoomServerStatusUrl(const eng::NetworkSettings& settings);

class RoomHostService : public eng::Subsystem {
 public:
  static constexpr uint16_t kDefaultPort = 5056;

  // The service of `runtime`, added when missing.
  static RoomHostService& Install(eng::Runtime& runtime);
  static RoomHostService* Of(eng::Runtime& runtime);

  void Attach(eng::Runtime& runtime) override { runtime_ = &runtime; }
  void BeginFrame() override;

  // Starts a room server in this program on `port` (0: any), open to the local network, with
  // its status page, and points the room client at it. False when the port is taken.
  bool Host(eng::NetworkManager& network, uint16_t port);
  bool hosting() const { return host_.running(); }
  uint16_t port() const { return host_.port(); }
  // Points the room client at the saved server, unless --server or hosting decided it.
  void ApplyServer(eng::NetworkManager& network) const;

  // From the command line.
  std::string pinned_server;
  std::string host_room;  // --host NAME: create this room
  std::string join_room;  // --join NAME: join this listed room
  std::string host_map;   // --map SCENE: the map --host plays

 private:
  void DriveMenu(sc_menu& menu);
  void CreateFromMenu(sc_menu& menu);
  void JoinFromMenu(sc_menu& menu);

  eng::Runtime* runtime_ = nullptr;
  roomd::LocalHost host_;
  bool waiting_logged_ = false;
};

// The port --host serves on: that of --server when it names one, else the saved address's, else
// the default; so two hosts on one machine can be told apart by --server.
uint16_t HostingPort(const std::string& pinned, const std::string& saved);

// The mode --host plays on `map`: the saved mode `saved` when the map has it, else the map's
// first.
int HostedMode(const ClassMap& map, int saved);

// The program's service hook: records --server, --host, --join and --map, and starts the room
// server for --host.
std::unique_ptr<eng::Platform> InstallRoomHost(eng::Runtime& runtime, const eng::AppOptions& options);
