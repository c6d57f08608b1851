#pragma once
// Acknowledgements that ride on the next datagram. A load client's ENet acknowledges every
// datagram it reads at once, in a datagram of its own: with thousands of clients on one machine
// those are half of what the server reads. This unit stands in for ENet's datagram send in
// roomload: a datagram that holds only acknowledgements waits (per socket) for the client's
// next datagram and leaves inside it, or on its own once it has waited the hold. What arrives
// is read and timed as before; only the server's round-trip estimate grows by the wait.
#include <cstdint>

namespace roomload {

// 0 (the default) sends every datagram as ENet builds it. Set before any client starts.
void SetAckHold(uint32_t ms);
uint32_t AckHold();
// Sends the acknowledgements `socket` has held for the hold or longer.
void SendDueAcks(int socket, int64_t now_ms);
int64_t AckClockMs();

}  // namespace roomload
