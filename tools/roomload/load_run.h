#pragma once
// A load run against a room server on loopback: clients spread over rooms write properties at
// a fixed rate and time each write until every member of the room has seen it.
#include <cstdint>
#include <string>

namespace roomload {

struct LoadOptions {
  uint16_t port = 5056;
  int rooms = 1;
  int clients = 2;
  double rate_hz = 10;
  double seconds = 5;
  int threads = 8;
  // How long a client's acknowledgements may wait for its next write (see RoomClientSettings).
  uint32_t ack_hold_ms = 0;
  // Rooms are numbered from here, so that several processes can load one server.
  int first_room = 0;
  // Created once every client is seated, before the timed run; empty is none.
  std::string ready_file;
  // The timed run waits until this file exists; empty is no wait.
  std::string start_file;
};

struct LoadResult {
  double ops_per_s = 0;
  double p50_ms = 0;
  double p99_ms = 0;
  int64_t errors = 0;   // lost writes, failed operations, dropped or unanswered clients
  int64_t refused = 0;  // clients turned away with a clear code (server busy or full)
  double cpu_s = 0;  // this process's own CPU over the whole run, setup included
};

LoadResult RunLoad(const LoadOptions& options);

}  // namespace roomload
