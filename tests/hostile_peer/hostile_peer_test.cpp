// A hostile peer on a loaded map: neither owner nor master, it calls every method of every
// networked object on two honest peers with out-of-range, non-finite, wrong-typed, missing and
// extra arguments. Nothing may crash or hang; what only an owner or the master decides stays as
// it was, and every counter stays within its range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "characters/sc_man_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/render/register_types.h"
#include "game/sc_net_work.h"
#include "game_base/game_rules_records.h"
#include "game_base/sc_player_network.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"

namespace hostile_peer_test {
namespace {

using eng::Variant;
using Args = std::vector<Variant>;

constexpr const char* kMap = "Yard";
// Three peers loading a map under a sanitizer on a loaded machine take their time.
constexpr int kStartTimeoutMs = 60000;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The values a hostile peer puts in a parameter of each type, worst first.
std::vector<Variant> HostileValues(int type) {
  const eng::Vector3 nan3{kNaN, kNaN, kNaN};
  switch (type) {
    case eng::VariantIndexOf<bool>():
      return {true, false};
    case eng::VariantIndexOf<int32_t>():
      return {kMin, kMax, int32_t{-1}, int32_t{1 << 20}, int32_t{0}};
    case eng::VariantIndexOf<int64_t>():
      return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    case eng::VariantIndexOf<float>():
      return {kNaN, kInf, -kInf, -1e30f, 1e30f};
    case eng::VariantIndexOf<double>():
      return {std::nan(""), 1e300};
    case eng::VariantIndexOf<std::string>():
      return {std::string(), std::string(4000, 'x'), std::string("\xff\xfe\0", 3)};
    case eng::VariantIndexOf<eng::Vector3>():
      return {nan3, eng::Vector3{1e30f, -1e30f, 1e30f}, eng::Vector3{kInf, 0, -kInf}};
    case eng::VariantIndexOf<eng::Quaternion>():
      return {eng::Quaternion{kNaN, kNaN, kNaN, kNaN}, eng::Quaternion{0, 0, 0, 0}};
    case eng::VariantIndexOf<std::vector<int32_t>>():
      return {std::vector<int32_t>(2000, kMin), std::vector<int32_t>()};
    case eng::VariantIndexOf<std::vector<float>>():
      return {std::vector<float>(2000, kNaN), std::vector<float>()};
    case eng::VariantIndexOf<std::vector<std::string>>():
      return {std::vector<std::string>(100, std::string(40, 'y'))};
    default:
      return {int32_t{0}};
  }
}

// A value of another type than `type`.
Variant WrongType(int type) {
  if (type == eng::VariantIndexOf<std::string>()) return int32_t{7};
  return std::string("7");
}

// Every argument list the hostile peer tries for a method with these parameters.
std::vector<Args> HostileArgs(const std::vector<int>& params) {
  std::vector<Args> out;
  size_t rounds = 1;
  for (int p : params) rounds = std::max(rounds, HostileValues(p).size());
  for (size_t k = 0; k < rounds; ++k) {
    Args args;
    for (int p : params) {
      const std::vector<Variant> values = HostileValues(p);
      args.push_back(values[k % values.size()]);
    }
    out.push_back(args);
  }
  Args wrong;
  for (int p : params) wrong.push_back(WrongType(p));
  out.push_back(wrong);
  out.push_back(Args{});                                       // none
  if (!params.empty()) out.push_back(Args(out[0].begin(), out[0].end() - 1));  // one short
  Args extra = out[0];
  extra.push_back(int32_t{kMin});
  out.push_back(extra);
  return out;
}

struct Call {
  int32_t view_id;
  std::string method;
  Args args;
};

// What the honest peers hold that the hostile one may not change.
struct Held {
  std::string scene;
  int32_t master = 0;
  std::set<int32_t> views;             // views the honest players own
  std::map<int32_t, int> health;       // of the honest players' characters
  std::set<std::string> record_index;  // participants listed
  size_t records = 0;
  bool operator==(const Held&) const = default;
};

void PrintTo(const Held& h, std::ostream* os) {
  *os << "scene " << h.scene << ", master " << h.master << ", views";
  for (int32_t v : h.views) *os << " " << v;
  *os << ", health";
  for (const auto& [view, health] : h.health) *os << " " << view << ":" << health;
  *os << ", records " << h.records << " of";
  for (const std::string& index : h.record_index) *os << " " << index;
}

class HostilePeerTest : public ::testing::Test {
 protected:
  HostilePeerTest() : session_(Server()) {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }
  static roomd::ServerSettings Server() {
    roomd::ServerSettings s;
    s.calls_per_second = 1e6;  // the barrage reaches the peers; the server's own limits are
    s.calls_burst = 1e6;       // tried by the raw-protocol tests
    return s;
  }

  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetInt("bot_count", 0);
    peer.rt().settings().SetString("profile_name", name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
    return peer;
  }
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) {
    peer.runtime();
    EXPECT_TRUE(peer.rt().LoadSceneFile(kMap));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }

  void StartAll() {
    std::vector<sc_net_work*> nets;
    // All in the room before any map starts, so that each map's records reach every peer.
    for (const char* name : {"Ann", "Bob", "Eve"}) peers_.push_back(&Join(name));
    for (eng::test::NetPeer* peer : peers_) nets.push_back(&LoadMap(*peer));
    ASSERT_TRUE(session_.StepUntil(
        [&] {
          for (size_t i = 0; i < peers_.size(); ++i) game_test::EnterPlay(peers_[i]->runtime());
          for (size_t i = 0; i < nets.size(); ++i) {
            if (!Settled(*peers_[i], *nets[i])) return false;
          }
          return true;
        },
        kStartTimeoutMs))
        << Started(nets);
    ASSERT_TRUE(peers_[0]->net().is_master_client());
    session_.Settle(300);
  }

  // The peer plays, lists the three players by their ids and sees the three characters.
  static bool Settled(eng::test::NetPeer& peer, const sc_net_work& net) {
    if (!net.script_man || !net.my_player_info || net.player_info.size() != 3) return false;
    std::set<std::string> ids;
    for (const auto& ref : net.player_info) {
      if (const sc_player_network* record = ref.Get()) ids.insert(record->index);
    }
    std::vector<sc_man*> men;
    peer.runtime().FindObjectsOfType(men);
    return ids.size() == 3 && !ids.contains("") && men.size() >= 3;
  }

  std::string Started(const std::vector<sc_net_work*>& nets) const {
    std::string out;
    for (size_t i = 0; i < nets.size(); ++i) {
      out += peers_[i]->nickname() + ": man " + (nets[i]->script_man ? "yes" : "no") +
             ", record " + (nets[i]->my_player_info ? "yes" : "no") + ", records " +
             std::to_string(nets[i]->player_info.size()) + "; ";
    }
    return out;
  }

  eng::test::NetPeer& ann() { return *peers_[0]; }
  eng::test::NetPeer& bob() { return *peers_[1]; }
  eng::test::NetPeer& eve() { return *peers_[2]; }

  Held Hold(eng::test::NetPeer& peer) {
    Held held;
    eng::Runtime& rt = peer.runtime();
    held.scene = rt.active_scene().name();
    held.master = peer.net().master_actor();
    std::vector<eng::network_view*> views;
    rt.FindObjectsOfType(views);
    for (const eng::network_view* view : views) {
      const int32_t owner = view->owner_actor();
      if (owner != ann().actor() && owner != bob().actor()) continue;
      held.views.insert(view->view_id());
      if (const sc_man* man = view->GetComponent<sc_man>()) held.health[view->view_id()] = man->health;
    }
    const sc_net_work* net = rt.FindObjectOfType<sc_net_work>();
    for (const auto& ref : net->player_info) {
      if (const sc_player_network* record = ref.Get()) held.record_index.insert(record->index);
    }
    held.records = net->player_info.size();
    return held;
  }

  // Every method of every component of the views the hostile peer does not own, remote call
  // or not; `anyone` picks the calls of the remote-call tables that let anyone send them, or
  // the rest.
  std::vector<Call> Barrage(bool anyone) {
    std::vector<Call> calls;
    std::vector<eng::network_view*> views;
    eve().runtime().FindObjectsOfType(views);
    for (const eng::network_view* view : views) {
      if (view->owner_actor() == eve().actor()) continue;
      for (const auto& component : view->object().components()) {
        const eng::TypeInfo& type = component->GetType();
        for (const eng::TypeInfo* t = &type; t; t = t->base) {
          for (const eng::MethodInfo& m : t->methods) {
            const eng::net::CallSender* rule = eng::net::FindRemoteCall(type, m.name);
            if ((rule && *rule == eng::net::CallSender::kAnyone) != anyone) continue;
            for (Args& args : HostileArgs(m.params)) calls.push_back({view->view_id(), m.name, args});
          }
        }
      }
    }
    return calls;
  }

  // Sends the calls a batch a frame, then lets them arrive.
  void Send(const std::vector<Call>& calls) {
    const eng::LogLevel level = eng::Log::Level();
    eng::Log::SetLevel(eng::LogLevel::kError);  // every refusal is logged
    constexpr size_t kPerFrame = 40;
    for (size_t at = 0; at < calls.size(); at += kPerFrame) {
      eve().runtime();
      for (size_t i = at; i < std::min(calls.size(), at + kPerFrame); ++i) {
        const Call& c = calls[i];
        if (eng::network_view* view = eve().View(c.view_id))
          view->SendCall(c.method, eng::RpcTarget::kOthers, 0, c.args);
      }
      session_.Step();
    }
    // A chat line sent last arrives after every call before it: then a second of frames lets
    // what the calls started play out.
    SendMarker();
    EXPECT_TRUE(session_.StepUntil([&] { return Heard(ann()) && Heard(bob()); }))
        << "the line sent after the barrage did not arrive";
    session_.Step(50);
    eng::Log::SetLevel(level);
  }

  static constexpr const char* kMarker = "end of the barrage";
  void SendMarker() {
    eve().runtime();
    auto* view = eve().runtime().FindObjectOfType<sc_net_work>()->GetComponent<eng::network_view>();
    ASSERT_NE(view, nullptr);
    view->SendCall("MessageSendRpc", eng::RpcTarget::kOthers, 0,
                   Args{std::string(kMarker), int32_t{0}, true});
  }
  static bool Heard(eng::test::NetPeer& peer) {
    const sc_net_work* net = peer.runtime().FindObjectOfType<sc_net_work>();
    return std::any_of(net->all_log.begin(), net->all_log.end(), [](const ClassLog& line) {
      return line.text.find(kMarker) != std::string::npos;
    });
  }

  static void ExpectCountersInRange(eng::test::NetPeer& peer) {
    std::vector<sc_man*> men;
    peer.runtime().FindObjectsOfType(men);
    for (const sc_man* man : men) {
      EXPECT_GE(man->health, 0) << man->object().name();
      EXPECT_LE(man->health, std::max(man->health_max, 100)) << man->object().name();
      EXPECT_TRUE(man->flash_effect >= 0 && man->flash_effect <= sc_man_network::kFlashMax);
    }
    std::vector<sc_vehicle*> cars;
    peer.runtime().FindObjectsOfType(cars);
    for (const sc_vehicle* car : cars) {
      EXPECT_GE(car->health, 0) << car->object().name();
      EXPECT_LE(car->health, std::max(car->health_max, 1000)) << car->object().name();
    }
    const sc_net_work* net = peer.runtime().FindObjectOfType<sc_net_work>();
    ASSERT_NE(net, nullptr) << peer.nickname();
    for (const ClassTeam& team : net->game.team) {
      EXPECT_GE(team.score, 0);
      EXPECT_LE(team.score, net->TeamScoreLimit());
    }
    EXPECT_TRUE(std::isfinite(net->timer) && net->timer >= 0);
    for (const auto& ref : net->player_info) {
      const sc_player_network* record = ref.Get();
      if (!record) continue;
      EXPECT_GE(record->team, -1) << record->name;
      EXPECT_LT(record->team, net->TeamCount()) << record->name;
      EXPECT_GE(record->deaths, 0) << record->name;
    }
  }

  eng::test::NetSession session_;
  std::vector<eng::test::NetPeer*> peers_;
};

TEST_F(HostilePeerTest, CallsOnlyOwnersOrTheMasterMaySendChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(StartAll());
  const Held ann_before = Hold(ann());
  const Held bob_before = Hold(bob());
  ASSERT_EQ(ann_before.records, 3u);
  const std::vector<Call> calls = Barrage(false);
  ASSERT_FALSE(calls.empty());
  Send(calls);
  EXPECT_EQ(Hold(ann()), ann_before);
  EXPECT_EQ(Hold(bob()), bob_before);
  ExpectCountersInRange(ann());
  ExpectCountersInRange(bob());
}

TEST_F(HostilePeerTest, CallsAnyoneMaySendKeepEveryCounterInRange) {
  ASSERT_NO_FATAL_FAILURE(StartAll());
  const Held ann_before = Hold(ann());
  Send(Barrage(true));
  const Held ann_after = Hold(ann());
  EXPECT_EQ(ann_after.scene, ann_before.scene);
  EXPECT_EQ(ann_after.master, ann_before.master);
  EXPECT_EQ(ann_after.record_index, ann_before.record_index);
  EXPECT_EQ(Hold(bob()).scene, kMap);
  ExpectCountersInRange(ann());
  ExpectCountersInRange(bob());
  // The honest peers still play together.
  EXPECT_TRUE(ann().net().in_room());
  EXPECT_TRUE(bob().net().in_room());
}

}  // namespace
}  // namespace hostile_peer_test
