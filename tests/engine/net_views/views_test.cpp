/*
 * Runs several peers and a room server in one process and checks what network views do between
 * them: remote calls, buffered replay, ownership, destruction and state streams. A test starts a
 * session, adds peers that join with the same scene, acts through one peer and steps the session
 * until the others show the result in their NetProbe or NetEcho records. The first peer added is
 * the master client. To prove that something did not happen, tests send a valid marker behind it
 * or use the session's Fence before they look. Forged requests bypass the client's checks, so that
 * the server's own are exercised.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/register_types.h"
#include "engine/net/view_codec.h"
#include "tests/engine/net_views/probe.h"
#include "tests/harness_net/net_harness.h"

namespace eng::testing {
namespace {

using test::NetPeer;
using test::NetSession;

constexpr char kBall[] = "net/ball";
constexpr char kBallJson[] = R"({"name": "Ball", "components": [
  {"type": "network_view", "fields": {"observed_types": ["NetProbe"]}},
  {"type": "NetProbe"}]})";
// Has to equal the view_id written in the scene below, since tests look the door up by this
// number.
constexpr int32_t kDoor = 5;
// The door carries both test components: Mark is answered by both with the same arguments, Crush
// by both with different ones.
constexpr char kScene[] = R"({"format": 1, "objects": [{"name": "Door", "components": [
  {"type": "network_view", "fields": {"view_id": 5, "is_scene_view": true,
                                      "observed_types": ["NetProbe"]}},
  {"type": "NetProbe"}, {"type": "NetEcho"}]}]})";

// Owns the session that the helpers work on. Start has to run before Add or AllSee, because both
// use session_ without a check.
class NetViewsTest : public ::testing::Test {
 protected:
  // Runs before each test, so within one test process the same types are registered again and
  // again.
  void SetUp() override {
    RegisterNetTypes();
    Register<NetProbe>();
    Register<NetEcho>();
  }

  // May be called again within a test, as the harness test does. The new session is fully built
  // before the assignment destroys the old one, and peers of the old one must not be used after
  // that.
  NetSession& Start(roomd::ServerSettings server = test::TestServerSettings(),
                    NetworkSettings network = {}) {
    session_ = std::make_unique<NetSession>(server, network);
    session_->AddTemplate(kBall, kBallJson);
    return *session_;
  }
  NetPeer& Add(const std::string& name) { return session_->AddPeer(name, kScene); }

  // Returns null both when the peer has no such view and when the view's object has no probe, so
  // tests also use it to ask whether an object exists on a peer.
  static NetProbe* Probe(NetPeer& peer, int32_t view_id) {
    network_view* view = peer.View(view_id);
    return view ? view->GetComponent<NetProbe>() : nullptr;
  }
  // Returns 0 when the spawn is refused. The id comes back at once, but other peers know it only
  // after the session has stepped, so callers wait with AllSee or a similar condition before using
  // it there. The late joiner test relies on the position given here.
  static int32_t SpawnBall(NetPeer& peer) {
    Object* ball = peer.net().Instantiate(kBall, Vector3(1, 2, 3), Quaternion::Identity());
    return ball ? ball->GetComponent<network_view>()->view_id() : 0;
  }
  // Waits until each peer of the session has the view together with its probe. Tests that then
  // dereference Probe without a check depend on this having succeeded.
  bool AllSee(int32_t view_id) {
    return session_->StepUntil([&] {
      for (auto& p : session_->peers()) {
        if (!Probe(*p, view_id)) return false;
      }
      return true;
    });
  }
  // Sends a request as the peer's client would, without the client's own checks.
  static void SendRaw(NetPeer& peer, const net::Message& m) {
    // A fatal assertion leaves only this helper: the test is marked as failed, but its body runs
    // on.
    ASSERT_TRUE(peer.client().SendViewOperation(m));
  }

  std::unique_ptr<NetSession> session_;
};

// Counts whole-string matches, so a call recorded with other arguments does not add to the result.
size_t Count(const std::vector<std::string>& calls, const std::string& call) {
  return std::count(calls.begin(), calls.end(), call);
}

// A peer the server refuses fails the test that added it.
TEST_F(NetViewsTest, HarnessFailsWhenAPeerCannotConnectOrJoin) {
  struct Case {
    const char* what;
    size_t max_clients;
    int max_players_per_room;
  };
  // In the first case the second connection is over the limit of one client. In the second both
  // may connect, but the room is full with one player, so ben fails one step later and with
  // another message.
  const Case cases[] = {{"did not connect", 1, 8}, {"did not join", 8, 1}};
  for (const Case& c : cases) {
    roomd::ServerSettings server = test::TestServerSettings();
    server.max_clients = c.max_clients;
    server.max_players_per_room = c.max_players_per_room;
    Start(server);
    Add("ann");
    // Passes only if adding ben reports exactly one non-fatal failure whose text contains the
    // expected words. Ann is added outside the macro, so a failure of hers still fails the test.
    EXPECT_NONFATAL_FAILURE(Add("ben"), c.what);
  }
}

TEST_F(NetViewsTest, TargetsReachTheRightPeersOnce) {
  Start();
  // A braced list is evaluated from left to right, so ann joins first and becomes the master. She
  // also spawns the ball, which makes index 0 both master and owner in the table below.
  std::array<NetPeer*, 3> peers = {&Add("ann"), &Add("ben"), &Add("cid")};
  const int32_t ball = SpawnBall(*peers[0]);
  ASSERT_TRUE(AllSee(ball));
  struct Case {
    const char* name;
    int sender;
    // Not used when actor_of names a peer, so the value in those rows has no effect.
    RpcTarget target;
    int actor_of;  // index of a peer for a call to one actor, else -1
    // How often the handler runs on ann, ben and cid, in that order.
    std::array<int, 3> expected;
  };
  // For example, in "others-buffered" cid sends, so ann and ben run the call once and cid does
  // not: {1, 1, 0}. In "self-actor" ben addresses himself and the call runs on his own copy alone.
  const Case cases[] = {
      {"all", 0, RpcTarget::kAll, -1, {1, 1, 1}},
      {"others", 0, RpcTarget::kOthers, -1, {0, 1, 1}},
      {"master", 1, RpcTarget::kMasterClient, -1, {1, 0, 0}},
      {"owner-from-third", 2, RpcTarget::kOwner, -1, {1, 0, 0}},
      {"owner-from-owner", 0, RpcTarget::kOwner, -1, {1, 0, 0}},
      {"one-actor", 1, RpcTarget::kOthers, 2, {0, 0, 1}},
      {"self-actor", 1, RpcTarget::kOthers, 1, {0, 1, 0}},
      {"all-buffered", 1, RpcTarget::kAllBuffered, -1, {1, 1, 1}},
      {"others-buffered", 2, RpcTarget::kOthersBuffered, -1, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (NetPeer* p : peers) Probe(*p, ball)->calls.clear();
    NetPeer& sender = *peers[c.sender];
    network_view* view = sender.View(ball);
    // This is the text HitRpc records for damage 1, such as "hit 1 all". The case name keeps a
    // late call of an earlier case from being counted here, and damage below 100 keeps the handler
    // from sending a call of its own.
    const std::string call = std::string("hit 1 ") + c.name;
    if (c.actor_of >= 0) {
      view->RPC("HitRpc", peers[c.actor_of]->actor(), 1, c.name);
    } else {
      view->RPC("HitRpc", c.target, 1, c.name);
    }
    // The sender's own handler has run before the call returned.
    EXPECT_EQ(Count(Probe(sender, ball)->calls, call), static_cast<size_t>(c.expected[c.sender]));
    // Waiting for at least the expected count ends as soon as the calls are in. Surplus copies can
    // show up only afterwards, which is why the exact comparison comes behind the fence.
    ASSERT_TRUE(session_->StepUntil([&] {
      for (int i = 0; i < 3; ++i) {
        if (Count(Probe(*peers[i], ball)->calls, call) < static_cast<size_t>(c.expected[i])) {
          return false;
        }
      }
      return true;
    }));
    ASSERT_TRUE(session_->Fence(sender));  // no second copy follows
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Count(Probe(*peers[i], ball)->calls, call), static_cast<size_t>(c.expected[i]))
          << "peer " << i;
    }
    for (int i = 0; i < 3; ++i) {
      // The sender is left out, and so are peers that expect nothing: last_info is not cleared
      // between cases, so theirs may still describe an earlier call.
      if (i == c.sender || c.expected[i] == 0) continue;
      const MessageInfo& info = Probe(*peers[i], ball)->last_info;
      EXPECT_EQ(info.sender_actor, sender.actor());
      EXPECT_EQ(info.sender_nickname, sender.nickname());
      // The view in the call info is the receiver's own copy, not the sender's, hence the
      // comparison with the pointer from the same peer.
      EXPECT_EQ(info.view, peers[i]->View(ball));
    }
  }
}

TEST_F(NetViewsTest, EveryComponentWithTheNameReceivesTheCall) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  a.View(kDoor)->RPC("Mark", RpcTarget::kOthers, "open");
  ASSERT_TRUE(
      session_->StepUntil([&] { return !b.View(kDoor)->GetComponent<NetEcho>()->calls.empty(); }));
  EXPECT_EQ(Probe(b, kDoor)->calls, std::vector<std::string>{"open"});
  EXPECT_EQ(b.View(kDoor)->GetComponent<NetEcho>()->calls, std::vector<std::string>{"open"});
  EXPECT_TRUE(Probe(a, kDoor)->calls.empty());
}

// HitRpc with 100 damage sends Mark("dead") from inside the handler, but only on the owner's copy.
// Ann owns the door as master, so ben must see one "dead", and see it behind the hit that caused
// it.
TEST_F(NetViewsTest, CallsFromAHandlerFollowTheCallInSendOrder) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  for (int i = 0; i < 5; ++i) a.View(kDoor)->RPC("Mark", RpcTarget::kOthers, std::to_string(i));
  a.View(kDoor)->RPC("HitRpc", RpcTarget::kAll, 100, "ann");
  const std::vector<std::string> own = {"hit 100 ann", "dead"};
  // Checked before any step of the session: both the outer call and the one from inside the
  // handler have run locally by the time RPC returns.
  EXPECT_EQ(Probe(a, kDoor)->calls, own);
  // Seven is the five numbered marks, the hit and the "dead". If ben's copy sent its own "dead" as
  // well, the list would not match.
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(b, kDoor)->calls.size() >= 7; }));
  EXPECT_EQ(Probe(b, kDoor)->calls,
            (std::vector<std::string>{"0", "1", "2", "3", "4", "hit 100 ann", "dead"}));
}

TEST_F(NetViewsTest, BadCallsAreDroppedWithALogLine) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  // All peers and the server live in this process, so one capture sees the lines that each of them
  // logs.
  LogCapture log;
  a.View(kDoor)->RPC("HitRpc", RpcTarget::kOthers, "not an int");
  a.View(kDoor)->RPC("Unregistered", RpcTarget::kOthers, 1);
  // Built by hand because ann has no view with these ids to call RPC on. The same message is
  // reused below with another id.
  net::Message unknown_view = net::Request(net::Op::kRpc);
  unknown_view.Set(net::Key::kViewId, int32_t{77});
  unknown_view.Set(net::Key::kMethod, "Mark");
  unknown_view.Set(net::Key::kRpcTarget, int32_t{0});
  SendRaw(a, unknown_view);  // a scene id: the receiver finds no such view
  unknown_view.Set(net::Key::kViewId, int32_t{5001});
  SendRaw(a, unknown_view);  // an instantiation id: the server knows it is not there
  // A valid call sent last serves as a marker: ann's calls arrive in order, so once "after" is
  // recorded the bad ones before it have been dealt with.
  a.View(kDoor)->RPC("Mark", RpcTarget::kOthers, "after");
  // The two conditions are separate because ben's copy of the marker and the log line about the
  // refused id can turn up in different steps.
  ASSERT_TRUE(session_->StepUntil(
      [&] { return !Probe(b, kDoor)->calls.empty() && log.Contains("no such view"); }));
  EXPECT_EQ(Probe(b, kDoor)->calls, std::vector<std::string>{"after"});
  EXPECT_TRUE(log.Contains("arguments do not match")) << log.text();
  EXPECT_TRUE(log.Contains("no component of 'Door' has it")) << log.text();
  EXPECT_TRUE(log.Contains("for missing view 77")) << log.text();
}

// Two components name a call alike with other arguments: each call reaches the one whose
// arguments it carries, silently; only a call that neither takes is logged.
TEST_F(NetViewsTest, ACallReachesTheComponentsWhoseArgumentsItCarries) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  LogCapture log;
  // Only the probe's Crush takes a bool and only the echo's takes nothing, so each of these two
  // calls fits exactly one component.
  a.View(kDoor)->RPC("Crush", RpcTarget::kOthers, true);
  a.View(kDoor)->RPC("Crush", RpcTarget::kOthers);
  a.View(kDoor)->RPC("Mark", RpcTarget::kOthers, "after");
  NetEcho* echo = b.View(kDoor)->GetComponent<NetEcho>();
  // The echo's second entry is the final "after", so by then both Crush calls have been handled
  // and the log can be checked for silence.
  ASSERT_TRUE(session_->StepUntil([&] { return echo->calls.size() >= 2; }));
  EXPECT_EQ(Probe(b, kDoor)->calls, (std::vector<std::string>{"crush hard", "after"}));
  EXPECT_EQ(echo->calls, (std::vector<std::string>{"crush", "after"}));
  EXPECT_FALSE(log.Contains("arguments do not match")) << log.text();

  // A string fits neither signature, and only then is there a log line, which names both
  // components that were tried.
  a.View(kDoor)->RPC("Crush", RpcTarget::kOthers, "neither");
  ASSERT_TRUE(session_->StepUntil([&] { return log.Contains("arguments do not match"); }));
  EXPECT_TRUE(log.Contains("arguments do not match NetProbe, NetEcho")) << log.text();
  EXPECT_EQ(echo->calls.size(), 2u);
}

// Only a component's remote calls reach it from the network, each from the senders its rule
// names: the room's door is acted for by the master client ann; cid is neither.
TEST_F(NetViewsTest, PeersCallOnlyRemoteCallsAndOnlyAsTheirRuleAllows) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  NetPeer& c = Add("cid");
  LogCapture log;
  // Heal is known to reflection but is not in the probe's list of remote calls. Had it run, the
  // huge negative amount would show in the health checks below.
  c.View(kDoor)->RPC("Heal", RpcTarget::kOthers, INT32_MIN);
  // OwnerMark is open to the owner alone, and cid does not own the door.
  c.View(kDoor)->RPC("OwnerMark", RpcTarget::kOthers, "forged");
  c.View(kDoor)->RPC("Mark", RpcTarget::kOthers, "from cid");
  a.View(kDoor)->RPC("OwnerMark", RpcTarget::kOthers, "real");
  // Ben waits for two calls, one from cid and one from ann. Ann gets only cid's, as her own call
  // goes to the others.
  ASSERT_TRUE(session_->StepUntil([&] {
    return Probe(b, kDoor)->calls.size() >= 2 && !Probe(a, kDoor)->calls.empty();
  }));
  std::vector<std::string> seen = Probe(b, kDoor)->calls;  // two senders: either order
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"from cid", "owner real"}));
  // Cid sent the two forbidden calls ahead of "from cid", so its arrival shows that ann has
  // already dropped them.
  EXPECT_EQ(Probe(a, kDoor)->calls, std::vector<std::string>{"from cid"});
  EXPECT_EQ(Probe(a, kDoor)->health, 100);
  EXPECT_EQ(Probe(b, kDoor)->health, 100);
  EXPECT_TRUE(log.Contains("does not take it from the network")) << log.text();
  EXPECT_TRUE(log.Contains("may not send it")) << log.text();
}

TEST_F(NetViewsTest, LateJoinerReplaysBufferedCallsInOrder) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  const int32_t ball = SpawnBall(a);
  network_view* view = a.View(ball);
  view->RPC("Mark", RpcTarget::kAllBuffered, "1");
  // Ben's call lies between two of ann's and goes to another view, so the buffer holds calls of
  // several senders and views when cid joins.
  b.View(kDoor)->RPC("Mark", RpcTarget::kOthersBuffered, "door");
  view->RPC("Mark", RpcTarget::kOthersBuffered, "2");
  view->RPC("Mark", RpcTarget::kAll, "live only");
  view->RPC("HitRpc", RpcTarget::kAllBuffered, 3, "ann");
  // Ben sees four calls on the ball because he also gets the one that is not buffered. Cid, who
  // joins later, must get only three.
  ASSERT_TRUE(
      session_->StepUntil([&] { return Probe(b, ball) && Probe(b, ball)->calls.size() == 4; }));

  NetPeer& c = Add("cid");
  ASSERT_TRUE(
      session_->StepUntil([&] { return Probe(c, ball) && Probe(c, ball)->calls.size() >= 3; }));
  ASSERT_TRUE(session_->Fence(c));  // the whole replay is in
  EXPECT_EQ(Probe(c, ball)->calls, (std::vector<std::string>{"1", "2", "hit 3 ann"}));
  EXPECT_EQ(Probe(c, kDoor)->calls, std::vector<std::string>{"door"});
  EXPECT_EQ(c.View(ball)->owner_actor(), a.actor());
  EXPECT_FALSE(c.View(ball)->is_mine());
  // This is where SpawnBall put it, so the replayed creation carries the position too.
  EXPECT_EQ(c.View(ball)->object().transform().position(), Vector3(1, 2, 3));
  // A replayed call still names the player who first sent it.
  EXPECT_EQ(Probe(c, ball)->last_info.sender_actor, a.actor());
}

// Four calls are buffered and three are taken out in different ways: with the destroyed object, by
// sender and by view. Only ann's call on ben's ball may reach cid.
TEST_F(NetViewsTest, RemovedViewsAndRemovedCallsAreNotReplayed) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  const int32_t gone = SpawnBall(a);
  const int32_t kept = SpawnBall(b);
  ASSERT_TRUE(AllSee(gone) && AllSee(kept));
  a.View(gone)->RPC("Mark", RpcTarget::kAllBuffered, "on gone");
  b.View(kept)->RPC("Mark", RpcTarget::kAllBuffered, "from ben");
  a.View(kept)->RPC("Mark", RpcTarget::kAllBuffered, "from ann");
  a.View(kDoor)->RPC("Mark", RpcTarget::kAllBuffered, "door");
  ASSERT_TRUE(a.net().Destroy(a.View(gone)->object()));
  ASSERT_TRUE(session_->StepUntil([&] { return !Probe(b, gone); }));
  // Ben's own calls, then (as master) every call on the door's view.
  ASSERT_TRUE(b.net().RemoveBufferedCalls(b.actor()));
  // Works on the view instead of the sender, so it clears calls by any player on the door.
  ASSERT_TRUE(a.View(kDoor)->RemoveBufferedCalls());
  // The server has taken both removals before the next peer joins.
  ASSERT_TRUE(session_->Fence(b));
  // Both peers are fenced because each of them sent one of the removals. With only one fence the
  // other removal might still be on its way when cid joins.
  ASSERT_TRUE(session_->Fence(a));

  NetPeer& c = Add("cid");
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(c, kept) != nullptr; }));
  ASSERT_TRUE(session_->Fence(c));
  EXPECT_EQ(Probe(c, gone), nullptr);
  // Ben removed the calls he had sent, not the calls on his object, so ann's call on the same ball
  // stays.
  EXPECT_EQ(Probe(c, kept)->calls, std::vector<std::string>{"from ann"});
  EXPECT_TRUE(Probe(c, kDoor)->calls.empty());

  // The map change: the master clears every player's calls.
  EXPECT_FALSE(b.net().RemoveBufferedCalls(net::kAllActors));
  // Only the master may clear the calls of all actors; ben's attempt just above returns false on
  // his own client.
  ASSERT_TRUE(a.net().RemoveBufferedCalls(net::kAllActors));
  ASSERT_TRUE(session_->Fence(a));
  NetPeer& d = Add("dan");
  // Ben's ball is still created for dan: clearing the calls leaves the objects alone.
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(d, kept) != nullptr; }));
  ASSERT_TRUE(session_->Fence(d));
  EXPECT_TRUE(Probe(d, kept)->calls.empty());
}

TEST_F(NetViewsTest, LeavingActorTakesItsObjectsButSceneViewsPassToTheNewMaster) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  NetPeer& c = Add("cid");
  const int32_t anns = SpawnBall(a);
  const int32_t bens = SpawnBall(b);
  // An object made this way belongs to the room and outlives its creator, unlike the ball ann
  // spawned for herself. Only the master can create one, so ben's attempt below gives null.
  Object* room_ball = a.net().InstantiateRoomObject(kBall, Vector3(), Quaternion::Identity());
  ASSERT_NE(room_ball, nullptr);
  const int32_t room_view = room_ball->GetComponent<network_view>()->view_id();
  EXPECT_EQ(b.net().InstantiateRoomObject(kBall, Vector3(), Quaternion::Identity()), nullptr);
  ASSERT_TRUE(AllSee(anns) && AllSee(bens) && AllSee(room_view));
  EXPECT_TRUE(a.View(kDoor)->is_mine());
  EXPECT_FALSE(b.View(kDoor)->is_mine());
  // While ann is master she counts as the owner of the room's object, on ben's side as well.
  EXPECT_EQ(b.View(room_view)->owner_actor(), a.actor());

  // Read while the peer is still in the session; after RemovePeer only the copied number is used.
  const int32_t ann = a.actor();
  session_->RemovePeer(a);
  ASSERT_TRUE(session_->StepUntil([&] { return !Probe(b, anns) && !Probe(c, anns); }));
  // The loss of ann's ball and the change of master are waited for separately, so the owner checks
  // do not depend on which of them is seen first.
  ASSERT_TRUE(session_->StepUntil([&] { return b.client().IsMasterClient(); }));
  for (NetPeer* p : {&b, &c}) {
    EXPECT_NE(Probe(*p, bens), nullptr);
    EXPECT_NE(Probe(*p, room_view), nullptr);
    EXPECT_EQ(p->View(kDoor)->owner_actor(), b.actor());
    EXPECT_EQ(p->View(room_view)->owner_actor(), b.actor());
    EXPECT_NE(p->View(room_view)->owner_actor(), ann);
  }
  EXPECT_TRUE(b.View(kDoor)->is_mine());
  EXPECT_TRUE(b.View(room_view)->is_mine());
  EXPECT_FALSE(c.View(kDoor)->is_mine());
}

// The three peers cover the three roles: ann is the master, ben owns the ball and cid is neither.
// Cid must fail, while the other two may transfer.
TEST_F(NetViewsTest, OwnershipMovesOnlyByTheOwnerOrTheMaster) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  NetPeer& c = Add("cid");
  const int32_t ball = SpawnBall(b);
  ASSERT_TRUE(AllSee(ball));
  // A third peer: refused by its own client and, sent anyway, by the server.
  EXPECT_FALSE(c.View(ball)->TransferOwnership(c.actor()));
  LogCapture log;
  // Asks for the same transfer that cid's client has just refused, but goes straight to the
  // server, which has to reject it by its own check.
  net::Message forged = net::Request(net::Op::kTransferOwnership);
  forged.Set(net::Key::kViewId, ball);
  forged.Set(net::Key::kOwner, c.actor());
  SendRaw(c, forged);
  EXPECT_TRUE(session_->StepUntil([&] {
    return log.Contains("only the owner or the master client transfers");
  })) << log.text();
  for (auto& p : session_->peers()) EXPECT_EQ(p->View(ball)->owner_actor(), b.actor());

  // The owner hands it over; everyone hears of it and the new owner streams it.
  ASSERT_TRUE(b.View(ball)->TransferOwnership(c.actor()));
  // The new owner must be known on each peer, not just on the two involved, before is_mine is
  // compared.
  ASSERT_TRUE(session_->StepUntil([&] {
    for (auto& p : session_->peers()) {
      if (p->View(ball)->owner_actor() != c.actor()) return false;
    }
    return true;
  }));
  EXPECT_TRUE(c.View(ball)->is_mine());
  EXPECT_FALSE(b.View(ball)->is_mine());
  // The master may move anything, the scene's views included.
  ASSERT_TRUE(a.View(kDoor)->TransferOwnership(b.actor()));
  // Peers on other server threads may hear of it a little later than each other.
  ASSERT_TRUE(session_->StepUntil([&] {
    return c.View(kDoor)->owner_actor() == b.actor() && b.View(kDoor)->owner_actor() == b.actor();
  }));
  EXPECT_TRUE(b.View(kDoor)->is_mine());

  // A late joiner learns the current owners.
  NetPeer& d = Add("dan");
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(d, ball) != nullptr; }));
  ASSERT_TRUE(session_->Fence(d));
  // Dan gets the ball although ben created it and cid owns it now, so a joiner has to be given the
  // present owner and not the creator.
  EXPECT_EQ(d.View(ball)->owner_actor(), c.actor());
  EXPECT_EQ(d.View(kDoor)->owner_actor(), b.actor());
}

TEST_F(NetViewsTest, DestroyReachesEveryoneAndOnlyFromOwnerOrMaster) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  NetPeer& c = Add("cid");
  const int32_t bens = SpawnBall(b);
  const int32_t cids = SpawnBall(c);
  ASSERT_TRUE(AllSee(bens) && AllSee(cids));
  // Refused on cid's own client, which is neither owner nor master. The request built below skips
  // that check.
  EXPECT_FALSE(c.net().Destroy(c.View(bens)->object()));
  net::Message forged = net::Request(net::Op::kDestroy);
  forged.Set(net::Key::kViewId, bens);
  SendRaw(c, forged);
  // The server has to have judged the forged request first, or finding the ball still there would
  // prove nothing.
  ASSERT_TRUE(session_->Fence(c));
  EXPECT_NE(Probe(a, bens), nullptr);
  EXPECT_NE(Probe(c, bens), nullptr);

  ASSERT_TRUE(a.net().Destroy(a.View(cids)->object()));  // the master
  // The door comes from the scene and was never instantiated, yet the master can destroy it for
  // everyone.
  ASSERT_TRUE(a.net().Destroy(a.View(kDoor)->object()));
  ASSERT_TRUE(
      session_->StepUntil([&] { return !Probe(b, cids) && !Probe(c, cids) && !Probe(c, kDoor); }));
  // Dan loads the scene with the door in it, so its absence later shows that he was told about the
  // removal.
  NetPeer& d = Add("dan");
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(d, bens) != nullptr; }));
  ASSERT_TRUE(session_->Fence(d));
  EXPECT_EQ(Probe(d, cids), nullptr);
  EXPECT_EQ(Probe(d, kDoor), nullptr) << "a destroyed scene view stays destroyed for joiners";
}

TEST_F(NetViewsTest, OnlyListedTemplatesAreCreated) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  // Being loadable is not enough: the template exists in ann's resources, but Instantiate refuses
  // it until it is also on the networkable list.
  a.runtime().resources().AddTemplate("net/secret", nlohmann::json::parse(kBallJson));
  EXPECT_EQ(a.net().Instantiate("net/secret", Vector3(), Quaternion::Identity()), nullptr);
  // Only ann's list is extended. Ben's stays as it was, so he has to turn the creation down when
  // it reaches him.
  a.net().AddNetworkableTemplates({"net/secret"});
  LogCapture log;
  Object* secret = a.net().Instantiate("net/secret", Vector3(), Quaternion::Identity());
  ASSERT_NE(secret, nullptr);
  const int32_t id = secret->GetComponent<network_view>()->view_id();
  // An allowed ball is spawned after the secret one. When ben has it, he has already handled the
  // earlier creation, so the missing view means refusal and not delay.
  const int32_t ball = SpawnBall(a);
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(b, ball) != nullptr; }));
  EXPECT_EQ(Probe(b, id), nullptr);
  EXPECT_TRUE(log.Contains("not a networkable template")) << log.text();
}

TEST_F(NetViewsTest, StreamsFlowFromTheOwnerOnly) {
  Start();
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  NetPeer& c = Add("cid");
  const int32_t ball = SpawnBall(a);
  ASSERT_TRUE(AllSee(ball));
  NetProbe* own = Probe(a, ball);
  // Nothing is sent by hand here: the owner's fields are changed and the session's regular
  // streaming has to carry them over.
  own->health = 42;
  own->speed = 1.5f;
  own->position = Vector3(4, 5, 6);
  own->label = "moving";
  // The four values travel in one stream, so the other three can be compared as soon as health has
  // arrived.
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(c, ball)->health == 42; }));
  EXPECT_EQ(Probe(c, ball)->speed, 1.5f);
  EXPECT_EQ(Probe(c, ball)->position, Vector3(4, 5, 6));
  EXPECT_EQ(Probe(c, ball)->label, "moving");
  EXPECT_TRUE(Probe(a, ball)->healths_read.empty()) << "the owner only writes";

  // Ben forges the ball's stream: the server does not relay it.
  SerializeStream forged;
  int32_t health = 7;
  float speed = 0;
  Vector3 position;
  std::string label = "forged";
  // Written in the order in which the probe's OnSerializeView reads, so the data itself is well
  // formed and only the sender is wrong.
  forged.Serialize(health), forged.Serialize(speed), forged.Serialize(position);
  forged.Serialize(label);
  std::vector<uint8_t> batch;
  net::AppendStreamEntry(ball, forged.data(), &batch);
  net::Message m = net::Request(net::Op::kSerialize);
  // The highest possible sequence number rules out that the stream is dropped merely for being
  // old.
  m.Set(net::Key::kSequence, INT32_MAX);
  m.Set(net::Key::kStreams, NetBytes(batch));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(b.client().SendStream(m));
  ASSERT_TRUE(session_->Fence(b));
  // The history is searched, not just the current value: had a forged 7 been applied, ann's next
  // stream would have put 42 back and hidden it.
  const std::vector<int32_t>& seen = Probe(c, ball)->healths_read;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 7), 0);
  EXPECT_EQ(Probe(c, ball)->health, 42);
}

// Streams sent by hand: the session writes none of its own.
TEST_F(NetViewsTest, MalformedAndStaleStreamsLeaveTheLastState) {
  NetworkSettings manual;
  // A rate of zero turns off the regular streams, so the sequence numbers that ben sees are
  // exactly those chosen here.
  manual.serialize_rate = 0;
  Start({}, manual);
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  const int32_t ball = SpawnBall(a);
  ASSERT_TRUE(AllSee(ball));
  // Sends one batch holding a single entry for the ball, in ann's name as its owner, with a
  // sequence number and content chosen by the caller.
  auto send = [&](int32_t sequence, const std::function<void(SerializeStream&)>& write) {
    SerializeStream s;
    write(s);
    std::vector<uint8_t> batch;
    net::AppendStreamEntry(ball, s.data(), &batch);
    net::Message m = net::Request(net::Op::kSerialize);
    m.Set(net::Key::kSequence, sequence);
    m.Set(net::Key::kStreams, NetBytes(batch));
    ASSERT_TRUE(a.client().SendStream(m));
  };
  // Returns a writer for a complete state in the probe's reading order: health, speed, position,
  // label.
  auto full = [](int32_t health, std::string label) {
    return [=](SerializeStream& s) {
      s.SendNext(health), s.SendNext(2.5f), s.SendNext(Vector3(1, 1, 1)), s.SendNext(label);
    };
  };
  send(10, full(50, "ten"));
  NetProbe* copy = Probe(b, ball);
  ASSERT_TRUE(session_->StepUntil([&] { return copy->health == 50; }));

  LogCapture log;
  struct Case {
    const char* name;
    int32_t sequence;
    std::function<void(SerializeStream&)> write;
  };
  // The first two are new enough, but their content fails partway: "short" has a valid health of 9
  // and a speed but no position, and "wrong type" has an int where the speed belongs. The last two
  // are well formed but not newer than sequence 10.
  const Case cases[] = {
      {"short", 11, [](SerializeStream& s) { s.SendNext(9), s.SendNext(9.0f); }},
      {"wrong type", 12, [](SerializeStream& s) { s.SendNext(9), s.SendNext(9), s.SendNext(9); }},
      {"older frame", 5, full(60, "five")},
      {"repeated frame", 10, full(61, "again")},
  };
  for (const Case& c : cases) send(c.sequence, c.write);
  send(13, full(70, "thirteen"));  // a marker that all before it were handled
  ASSERT_TRUE(session_->StepUntil([&] { return copy->health == 70; }));
  // Health 9 is missing because the probe records only streams that read without failure, and 60
  // and 61 are missing because old frames are not applied.
  EXPECT_EQ(copy->healths_read, (std::vector<int32_t>{50, 70}));
  EXPECT_TRUE(log.Contains("rejected a stream")) << log.text();
  EXPECT_TRUE(log.Contains("read past the end")) << log.text();
}

TEST_F(NetViewsTest, TheBufferIsBounded) {
  roomd::ServerSettings server = test::TestServerSettings();
  server.max_buffered_entries = 3;
  Start(server);
  NetPeer& a = Add("ann");
  std::vector<std::string> failures;
  RoomCallbacks callbacks;
  callbacks.on_operation_failed = [&](net::Op op, net::ReturnCode code, const std::string&) {
    // Each failure becomes one string, operation number before return code, so a single comparison
    // covers both.
    failures.push_back(std::to_string(static_cast<int>(op)) + ":" +
                       std::to_string(static_cast<int>(code)));
  };
  a.client().AddCallbacks(callbacks);
  for (int i = 0; i < 5; ++i) {
    a.View(kDoor)->RPC("Mark", RpcTarget::kOthersBuffered, std::to_string(i));
  }
  // Five calls against room for three entries leave two refusals.
  ASSERT_TRUE(session_->StepUntil([&] { return failures.size() == 2; }));
  EXPECT_EQ(failures[0], "22:31");
  NetPeer& b = Add("ben");
  ASSERT_TRUE(session_->StepUntil([&] { return Probe(b, kDoor)->calls.size() >= 3; }));
  ASSERT_TRUE(session_->Fence(b));
  // A full buffer refuses the new entry instead of pushing out an old one, so the first three
  // calls survive.
  EXPECT_EQ(Probe(b, kDoor)->calls, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(NetViewsTest, AFloodOfCallsIsRateLimited) {
  roomd::ServerSettings server = test::TestServerSettings();
  // Ten calls may pass at once, and ten more are granted for each second after that.
  server.calls_per_second = 10;
  server.calls_burst = 10;
  Start(server);
  NetPeer& a = Add("ann");
  NetPeer& b = Add("ben");
  LogCapture log;
  for (int i = 0; i < 60; ++i) a.View(kDoor)->RPC("Mark", RpcTarget::kOthers, "x");
  ASSERT_TRUE(session_->Fence(a));  // the server has judged all sixty
  const size_t received = Probe(b, kDoor)->calls.size();
  EXPECT_GE(received, 10u);
  // The burst gives at least 10. The upper limit of 16 leaves room for six more, which is 0.6
  // seconds of refill while the sixty calls are being handled.
  EXPECT_LE(received, 16u);
  EXPECT_TRUE(log.Contains("too many calls")) << log.text();
}

// Offline, and alone in a room, a call runs on the sender as it would online.
TEST_F(NetViewsTest, OfflineCallsRunLikeOnlineOnesForTheSender) {
  struct Case {
    RpcTarget target;
    size_t runs;
  };
  // The sender is master and owner when alone, so those two targets run on it once, and the
  // variants for others have nobody to reach.
  const Case cases[] = {{RpcTarget::kAll, 1},          {RpcTarget::kOthers, 0},
                        {RpcTarget::kMasterClient, 1}, {RpcTarget::kOwner, 1},
                        {RpcTarget::kAllBuffered, 1},  {RpcTarget::kOthersBuffered, 0}};
  test::TestRuntime offline(3);
  offline.runtime().AddSubsystem(std::make_unique<NetworkManager>());
  offline.settings().SetInt("multyplayer", 0);
  ASSERT_TRUE(offline.LoadScene(kScene));
  Object* door = offline->Find("Door");
  ASSERT_NE(door, nullptr);
  // The view is gone only after a step, so the check for null has to follow it. The probe stays on
  // the door and is what the calls below use.
  offline.Step();
  EXPECT_EQ(door->GetComponent<network_view>(), nullptr) << "the view removes itself offline";

  Start();
  NetPeer& alone = Add("ann");
  for (const Case& c : cases) {
    NetProbe* off = door->GetComponent<NetProbe>();
    NetProbe* on = Probe(alone, kDoor);
    off->calls.clear();
    on->calls.clear();
    // Two runtimes live in this process, so the offline one is made current before its probe
    // sends.
    offline->MakeCurrent();
    // The free function takes the component itself, which works without a view; offline there is
    // none left to call through.
    RPC(*off, "HitRpc", c.target, 100, "me");
    RPC(*on, "HitRpc", c.target, 100, "me");
    // No step lies between the calls and this comparison, so both sides must have run their
    // handlers within RPC.
    EXPECT_EQ(off->calls, on->calls);
    // Damage 100 makes the handler send "dead" in turn: offline because there is no view, online
    // because ann owns the door. When the target excludes the sender, both counts are 0.
    EXPECT_EQ(Count(off->calls, "hit 100 me"), c.runs);
    EXPECT_EQ(Count(off->calls, "dead"), c.runs) << "a handler's own call runs offline too";
  }
}

}  // namespace
}  // namespace eng::testing
