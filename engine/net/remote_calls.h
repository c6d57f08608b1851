#pragma once
// The remote-call table: the only methods another peer can call over the network, each with the
// rule for who may send it. Every other registered method stays callable by name on this peer
// (animation events, the GUI, local calls) but never from the network. A component lists its
// remote calls next to its other registrations, in its Reflect.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace eng {
struct TypeInfo;
}

namespace eng::net {

enum class CallSender : uint8_t {
  kAnyone,         // any player in the room
  kOwner,          // the view's owner (the master client for a view the room owns)
  kMasterClient,   // the master client
  kOwnerOrMaster,  // the view's owner or the master client
};

struct RemoteCall {
  std::string_view method;
  CallSender sender;
};

void AllowRemoteCalls(std::string_view type, std::initializer_list<RemoteCall> calls);
template <class T>
void AllowRemoteCalls(std::initializer_list<RemoteCall> calls) {
  AllowRemoteCalls(T::kTypeName, calls);
}

// The rule for `method` on `type` or a type it derives from; null when the network may not
// call it.
const CallSender* FindRemoteCall(const TypeInfo& type, std::string_view method);

// Whether `sender` may make a call under `rule` on a view that `owner` acts for.
bool SenderMayCall(CallSender rule, int32_t sender, int32_t owner, int32_t master);

}  // namespace eng::net
