#include "tools/roomload/ack_hold.h"

#include <dlfcn.h>
#include <enet/enet.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace roomload {
namespace {

using SendFn = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);
using DestroyFn = void (*)(ENetSocket);

// The header without a sent time: peer id, session and flags.
constexpr size_t kShortHeaderBytes = 2;
constexpr size_t kAckBytes = sizeof(ENetProtocolAcknowledge);
// A datagram with the held acknowledgements in it stays within ENet's default MTU.
constexpr size_t kMaxDatagramBytes = ENET_HOST_DEFAULT_MTU;
constexpr size_t kMaxHeldBytes = 64 * kAckBytes;
constexpr size_t kMaxSockets = 1 << 16;
constexpr uint16_t kPeerBits = static_cast<uint16_t>(~ENET_PROTOCOL_HEADER_FLAG_MASK);

struct Held {
  uint8_t header[kShortHeaderBytes] = {};
  ENetAddress address{};
  std::array<uint8_t, kMaxHeldBytes> acks{};
  size_t size = 0;
  int64_t since_ms = 0;
};

uint32_t g_hold_ms = 0;
// One slot a socket; a socket is only ever used by one thread at a time.
std::vector<std::unique_ptr<Held>> g_held;

SendFn RealSend() {
  static const SendFn fn = reinterpret_cast<SendFn>(dlsym(RTLD_NEXT, "enet_socket_send"));
  return fn;
}
DestroyFn RealDestroy() {
  static const DestroyFn fn = reinterpret_cast<DestroyFn>(dlsym(RTLD_NEXT, "enet_socket_destroy"));
  return fn;
}

uint16_t ReadU16(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint16_t>(b[0] << 8 | b[1]);
}

Held* SlotOf(ENetSocket socket) {
  if (g_hold_ms == 0 || socket < 0 || static_cast<size_t>(socket) >= g_held.size()) return nullptr;
  std::unique_ptr<Held>& slot = g_held[static_cast<size_t>(socket)];
  if (!slot) slot = std::make_unique<Held>();
  return slot.get();
}

// A header without a sent time followed by acknowledgements only.
bool OnlyAcks(const ENetBuffer* buffers, size_t count) {
  if (count < 2 || buffers[0].dataLength != kShortHeaderBytes) return false;
  for (size_t i = 1; i < count; ++i) {
    const auto* command = static_cast<const uint8_t*>(buffers[i].data);
    if (buffers[i].dataLength != kAckBytes ||
        (command[0] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_ACKNOWLEDGE) {
      return false;
    }
  }
  return true;
}

size_t TotalBytes(const ENetBuffer* buffers, size_t count) {
  size_t bytes = 0;
  for (size_t i = 0; i < count; ++i) bytes += buffers[i].dataLength;
  return bytes;
}

bool SamePeer(const Held& held, const ENetAddress* address, const ENetBuffer& header) {
  return address && held.address.host == address->host && held.address.port == address->port &&
         (ReadU16(held.header) & kPeerBits) == (ReadU16(header.data) & kPeerBits);
}

// Sends what is held as a datagram of its own.
void SendHeld(ENetSocket socket, Held& held) {
  if (held.size == 0) return;
  ENetBuffer buffers[2];
  buffers[0].data = held.header;
  buffers[0].dataLength = kShortHeaderBytes;
  buffers[1].data = held.acks.data();
  buffers[1].dataLength = held.size;
  RealSend()(socket, &held.address, buffers, 2);
  held.size = 0;
}

int Hold(ENetSocket socket, Held& held, const ENetAddress* address, const ENetBuffer* buffers,
         size_t count) {
  const size_t bytes = TotalBytes(buffers, count);
  if (held.size > 0 && (!SamePeer(held, address, buffers[0]) ||
                        held.size + bytes - kShortHeaderBytes > kMaxHeldBytes)) {
    SendHeld(socket, held);
  }
  if (held.size == 0) {
    std::memcpy(held.header, buffers[0].data, kShortHeaderBytes);
    held.address = *address;
    held.since_ms = AckClockMs();
  }
  for (size_t i = 1; i < count; ++i) {
    std::memcpy(held.acks.data() + held.size, buffers[i].data, kAckBytes);
    held.size += kAckBytes;
  }
  return static_cast<int>(bytes);
}

// Sends the datagram with the held acknowledgements after its own commands.
int SendWithHeld(ENetSocket socket, Held& held, const ENetAddress* address,
                 const ENetBuffer* buffers, size_t count) {
  if (held.size > 0 && (!SamePeer(held, address, buffers[0]) ||
                        TotalBytes(buffers, count) + held.size > kMaxDatagramBytes ||
                        count >= ENET_BUFFER_MAXIMUM)) {
    SendHeld(socket, held);
  }
  if (held.size == 0) return RealSend()(socket, address, buffers, count);
  ENetBuffer all[ENET_BUFFER_MAXIMUM + 1];
  std::memcpy(all, buffers, count * sizeof(ENetBuffer));
  all[count].data = held.acks.data();
  all[count].dataLength = held.size;
  const int sent = RealSend()(socket, address, all, count + 1);
  // A datagram the socket could not take leaves the acknowledgements held.
  if (sent <= 0) return sent;
  held.size = 0;
  return sent - static_cast<int>(all[count].dataLength);
}

}  // namespace

void SetAckHold(uint32_t ms) {
  g_hold_ms = ms;
  if (ms > 0 && g_held.empty()) g_held.resize(kMaxSockets);
}

uint32_t AckHold() { return g_hold_ms; }

int64_t AckClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SendDueAcks(int socket, int64_t now_ms) {
  Held* held = SlotOf(socket);
  if (held && held->size > 0 && now_ms - held->since_ms >= g_hold_ms) SendHeld(socket, *held);
}

}  // namespace roomload

// ENet's own socket calls, seen first in this program: libenet reaches them through its
// procedure linkage table.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address,
                                const ENetBuffer* buffers, size_t count) {
  roomload::Held* held = roomload::SlotOf(socket);
  if (!held || !address || count == 0) return roomload::RealSend()(socket, address, buffers, count);
  if (roomload::OnlyAcks(buffers, count)) return roomload::Hold(socket, *held, address, buffers, count);
  return roomload::SendWithHeld(socket, *held, address, buffers, count);
}

extern "C" void enet_socket_destroy(ENetSocket socket) {
  if (roomload::Held* held = roomload::SlotOf(socket)) roomload::SendHeld(socket, *held);
  roomload::RealDestroy()(socket);
}
