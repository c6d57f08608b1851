#pragma once
// A networked test component: records the calls it handles and streams a few values.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"

namespace eng::testing {

class NetProbe : public Behaviour {
  ENG_TYPE(NetProbe, Behaviour)

 public:
  static void Reflect(TypeBuilder<NetProbe>& t) {
    t.Method("HitRpc", &NetProbe::HitRpc).Method("Mark", &NetProbe::Mark);
    t.Method("OwnerMark", &NetProbe::OwnerMark);
    t.Method("Heal", &NetProbe::Heal);  // local only: no peer may call it
    t.Method("Crush", &NetProbe::Crush);
    net::AllowRemoteCalls<NetProbe>({{"HitRpc", net::CallSender::kAnyone},
                                     {"Mark", net::CallSender::kAnyone},
                                     {"Crush", net::CallSender::kAnyone},
                                     {"OwnerMark", net::CallSender::kOwner}});
  }

  void HitRpc(int32_t damage, std::string by) {
    calls.push_back("hit " + std::to_string(damage) + " " + by);
    last_info = network_view::CurrentCallInfo();
    // A handler that sends a further call, on the owner's copy only.
    const network_view* view = GetComponent<network_view>();
    if (damage >= 100 && (!view || view->is_mine())) RPC(*this, "Mark", RpcTarget::kAll, "dead");
  }
  void Mark(std::string what) { calls.push_back(what); }
  void OwnerMark(std::string what) { calls.push_back("owner " + what); }
  void Heal(int32_t amount) { health += amount; }
  void Crush(bool hard) { calls.push_back(hard ? "crush hard" : "crush soft"); }

  void OnSerializeView(SerializeStream& stream, const MessageInfo& info) override {
    stream.Serialize(health);
    stream.Serialize(speed);
    stream.Serialize(position);
    stream.Serialize(label);
    if (stream.is_reading() && !stream.failed()) healths_read.push_back(health);
  }

  std::vector<std::string> calls;
  MessageInfo last_info;
  int32_t health = 100;
  float speed = 0;
  Vector3 position;
  std::string label = "start";
  std::vector<int32_t> healths_read;
};

// A second component answering one of the same names, and another with other arguments.
class NetEcho : public Behaviour {
  ENG_TYPE(NetEcho, Behaviour)

 public:
  static void Reflect(TypeBuilder<NetEcho>& t) {
    t.Method("Mark", &NetEcho::Mark).Method("Crush", &NetEcho::Crush);
    net::AllowRemoteCalls<NetEcho>(
        {{"Mark", net::CallSender::kAnyone}, {"Crush", net::CallSender::kAnyone}});
  }
  void Mark(std::string what) { calls.push_back(what); }
  void Crush() { calls.push_back("crush"); }
  std::vector<std::string> calls;
};

}  // namespace eng::testing
