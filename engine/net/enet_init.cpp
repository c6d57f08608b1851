/*
 * Starts ENet on first use and adjusts how its peers throttle packets.
 */
#include "engine/net/enet_init.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/log.h"

namespace eng::net {

bool InitializeEnet() {
  static std::once_flag once;
  static bool ok = false;
  // Other threads wait here until the first call finishes, then read its result. A failure is
  // remembered and not retried.
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (!ok) Log::Error("net: enet_initialize failed");
    if (ok) std::atexit(enet_deinitialize);
  });
  return ok;
}

void KeepFullThrottle(ENetPeer* peer) {
  // With a deceleration of 0, the throttle never drops.
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                               ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

}  // namespace eng::net
