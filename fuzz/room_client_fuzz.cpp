// Fuzz target: the room client's handling of what a server sends. The first byte picks the
// state the client is in; then come messages, each a u16 little-endian length and its bytes.
// The client sits in a runtime with the network service, so view events and remote calls
// reach it as they would in a game.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network_manager.h"
#include "engine/net/room_client.h"

namespace eng {

struct RoomClientAccess {
  static void Enter(RoomClient& client, ConnectionState state) { client.state_ = state; }
  static void Receive(RoomClient& client, const uint8_t* data, size_t size) {
    client.Receive(data, size);
    client.Pump();
  }
};

}  // namespace eng

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Runtime* runtime = [] {
    eng::Log::SetLevel(eng::LogLevel::kOff);
    auto* r = new eng::Runtime(eng::RuntimeOptions{});
    r->AddSubsystem(std::make_unique<eng::NetworkManager>());
    return r;
  }();
  if (size == 0) return 0;
  eng::RoomClient& client = runtime->GetSubsystem<eng::NetworkManager>()->client();
  constexpr int kStates = static_cast<int>(eng::ConnectionState::kDisconnecting) + 1;
  eng::RoomClientAccess::Enter(client, static_cast<eng::ConnectionState>(data[0] % kStates));
  size_t at = 1;
  while (at + 2 <= size) {
    const size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    eng::RoomClientAccess::Receive(client, data + at + 2, length);
    at += 2 + length;
  }
  eng::RoomClientAccess::Enter(client, eng::ConnectionState::kDisconnected);
  return 0;
}
