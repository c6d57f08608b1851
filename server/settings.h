#pragma once
// Tunables of the room server; every limit a client can hit is here.
#include <cstddef>
#include <cstdint>
#include <string>

namespace roomd {

constexpr int kMaxLogicThreads = 64;

struct ServerSettings {
  std::string bind_address = "0.0.0.0";
  uint16_t port = 5056;  // 0 picks a free port
  // Network threads, each with its own socket on the port; clients spread over them. 0 is
  // enough of them for max_clients with room to spare (a network thread holds at most 4095
  // connections, and the kernel spreads clients over them unevenly), at least 4 and at most
  // one per core.
  int io_threads = 0;
  // Threads that run the rooms, each holding whole rooms; 0 is one per core of the machine.
  // The lobby has a thread of its own besides.
  int logic_threads = 0;
  // A thread whose events have waited this long is busy and takes no new work: a busy room
  // thread no new room or player (error 34), a busy lobby, every room thread busy, or a network
  // thread that has read this long without emptying its socket, no new client (error 34, then
  // reason 10). So an overloaded server keeps serving the clients it has. 0 counts every
  // thread busy; negative never.
  int64_t busy_lag_ms = 50;
  // Outgoing messages wait up to this long, so that those for one client share a datagram.
  uint32_t send_interval_ms = 5;
  // The longest wait while the server is busy and the machine has almost no idle CPU: each
  // datagram costs both ends a system call or two, so fewer, fuller ones leave more CPU for
  // the clients. The wait grows towards it while the shortage lasts and shrinks back after.
  // At most send_interval_ms turns it off, as does send_interval_ms 0.
  uint32_t busy_send_interval_ms = 20;
  // The longest beat on which a busy network thread sends (see ShardSettings); 0 is none.
  uint32_t load_hold_ms = 15;
  // Authenticated clients; past it a new client is refused as full (error 33, reason 6).
  size_t max_clients = 16000;
  // Connections that have not authenticated yet have their own budget, so that they cannot
  // fill the server; when it is spent the oldest of them (of the busiest address) makes room.
  size_t max_unauthenticated = 1024;
  size_t max_unauthenticated_per_address = 128;
  // New connections per address: a client that reconnects in a loop is refused (reason 9).
  double connections_per_second = 50;
  double connections_burst = 1000;
  size_t max_rooms = 4000;  // the default clients in rooms of four
  size_t max_rooms_per_address = 50;  // rooms that clients of one address created and still exist
  int max_players_per_room = 255;
  size_t max_message_bytes = 16 * 1024;
  size_t max_room_name_bytes = 64;
  size_t max_nickname_bytes = 32;
  size_t max_version_bytes = 32;
  size_t max_property_key_bytes = 32;
  size_t max_property_value_bytes = 1024;
  size_t max_room_properties = 64;
  size_t max_player_properties = 32;
  double ops_per_second = 50;
  double ops_burst = 100;
  // Refused or dropped operations a client may send before it is dropped as a flood: it may
  // run over its limits for a while, not stay far over them.
  double refusals_per_second = 50;
  double refusals_burst = 500;
  int64_t refusal_interval_ms = 1000;  // "too many operations" answers, at most one per interval
  // Messages a client may have waiting between the network threads and the room thread.
  size_t max_queued_messages_per_client = 1024;
  size_t max_queued_bytes_per_client = 1 << 20;
  size_t max_queued_bytes = 64 << 20;  // all clients
  size_t max_pending_commands = 1 << 18;  // per network thread, room thread to network
  // Messages waiting for one client at the transport (it reads too slowly or not at all);
  // beyond, it is dropped as a flood. Above a room's whole buffer, which a late joiner gets.
  size_t max_outgoing_bytes_per_client = 16 << 20;
  uint32_t peer_timeout_ms = 10000;  // a peer that stops answering is dropped after this
  uint32_t idle_timeout_ms = 60000;  // a client that sends no operation is dropped after this
  uint32_t auth_timeout_ms = 3000;
  uint32_t lobby_update_interval_ms = 100;
  // Network views.
  size_t max_template_bytes = 128;
  size_t max_method_bytes = 64;
  size_t max_views_per_instantiation = 64;
  size_t max_buffered_entries = 25000;          // per room
  size_t max_buffered_bytes = 4 * 1024 * 1024;  // per room
  double calls_per_second = 100;                // remote calls, instantiations, destroys, transfers
  double calls_burst = 200;
  double streams_per_second = 100;  // stream messages; the excess is dropped
  double streams_burst = 200;
};

}  // namespace roomd
