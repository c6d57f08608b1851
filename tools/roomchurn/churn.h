#pragma once
// Churn over the servers of a cluster: clients connect to any of them, make rooms, join rooms
// (wherever they live), leave and drop, at random; then everything stands still and the lobby
// of every server is compared with the rooms the clients are really in.
#include <cstdint>
#include <string>
#include <vector>

namespace roomchurn {

struct ChurnOptions {
  std::vector<uint16_t> ports;  // the servers, on loopback
  int clients = 48;
  double seconds = 60;
  uint32_t seed = 1;
  // After the churn, at most this long for every lobby to agree with the clients; it ends as
  // soon as they do, and what still differs then is reported.
  double settle_seconds = 30;
};

struct LobbyCheck {
  uint16_t port = 0;
  size_t listed = 0;
  size_t missing = 0;      // rooms with players that the lobby does not list
  size_t extra = 0;        // listed rooms nobody is in
  size_t wrong_count = 0;  // listed with another number of players
};

struct ChurnResult {
  int64_t operations = 0;
  int64_t joins = 0;  // rooms entered, made or joined, wherever they live
  size_t rooms = 0;   // rooms with players at the end
  std::vector<LobbyCheck> lobbies;
  bool consistent() const;
};

ChurnResult RunChurn(const ChurnOptions& options);

}  // namespace roomchurn
