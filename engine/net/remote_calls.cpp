/*
 * Keeps one table from type and method name to the rule for who may send the call;
 * AllowRemoteCalls fills it, FindRemoteCall looks a method up, and SenderMayCall applies the rule
 * found.
 */
#include "engine/net/remote_calls.h"

#include <map>
#include <string>

#include "engine/core/type_info.h"

namespace eng::net {
namespace {

using Table = std::map<std::pair<std::string, std::string>, CallSender, std::less<>>;

// Built on first use, so registration works whatever the order of static initialisation.
Table& Calls() {
  static Table table;
  return table;
}

}  // namespace

void AllowRemoteCalls(std::string_view type, std::initializer_list<RemoteCall> calls) {
  for (const RemoteCall& call : calls) {
    // Listing a method again replaces its rule.
    Calls()[{std::string(type), std::string(call.method)}] = call.sender;
  }
}

const CallSender* FindRemoteCall(const TypeInfo& type, std::string_view method) {
  // Walks from the type to its bases, so a derived type's own rule wins.
  for (const TypeInfo* t = &type; t; t = t->base) {
    auto it = Calls().find(std::pair<std::string, std::string>(t->name, method));
    if (it != Calls().end()) return &it->second;
  }
  return nullptr;
}

bool SenderMayCall(CallSender rule, int32_t sender, int32_t owner, int32_t master) {
  switch (rule) {
    case CallSender::kAnyone:
      return true;
    case CallSender::kOwner:
      return sender == owner;
    case CallSender::kMasterClient:
      return sender == master;
    case CallSender::kOwnerOrMaster:
      return sender == owner || sender == master;
  }
  return false;
}

}  // namespace eng::net
