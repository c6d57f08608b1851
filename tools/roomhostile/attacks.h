#pragma once
// Attacks on a room server, as a hostile client would run them: floods of operations,
// connections that never authenticate, rooms held by many clients, oversized messages,
// connections dialled again and again.
// Run it beside roomload to see what the honest players feel.
#include <cstdint>
#include <string>

namespace roomhostile {

enum class Attack { kFlood, kIdle, kRooms, kOversized, kReconnect };

struct AttackOptions {
  Attack attack = Attack::kFlood;
  std::string server = "127.0.0.1";
  uint16_t port = 5056;
  std::string from;  // local address to send from, e.g. 127.0.0.2; empty: any
  int clients = 4;
  double seconds = 10;
};

struct AttackResult {
  int64_t connections = 0;  // opened, reopens included
  int64_t sent = 0;         // messages
  int64_t answers = 0;      // responses received
  int64_t refusals = 0;     // responses that refused
  int64_t dropped = 0;      // connections the server closed
  int64_t accepted = 0;     // rooms created (rooms attack)
};

AttackResult RunAttack(const AttackOptions& options);
bool ParseAttack(const std::string& name, Attack* out);

}  // namespace roomhostile
