#pragma once

struct _ENetPeer;

namespace eng::net {

// Initialises ENet once per process; safe to call from any thread.
bool InitializeEnet();

// ENet narrows a peer's reliable window when round trips vary, which on a busy host lets queues
// grow without bound; room traffic is small and bursty, so the window stays fully open.
void KeepFullThrottle(_ENetPeer* peer);

}  // namespace eng::net
