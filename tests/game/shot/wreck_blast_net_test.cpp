// A vehicle that dies blasts with the game's own area effect: on the owner of the wreck the
// blast wrecks another peer's car parked beside it, and every peer sees both wrecks burn, while
// a car out of reach stays whole.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "engine/net/register_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Runs two networked peers in one process and compares their copies of the same cars. The
// constructor joins both peers, Car spawns on one of them and returns a view id, and Copy turns
// that id into either peer's own sc_vehicle, which Wrecked then reads. The ground box is 1 high
// and centred at -0.5, so its top lies at y = 0.
constexpr const char* kScene = R"json({"format": 1, "objects": [
  {"template": "game/Game", "name": "Game", "components": [
     {"type": "network_view", "fields": {"view_id": 3, "is_scene_view": true}}]},
  {"name": "Ground", "position": [0, -0.5, 0], "components": [
     {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]}
]})json";
constexpr const char* kCar = "vehicles/Sedan";

class WreckBlastNetTest : public ::testing::Test {
 protected:
  // Types are registered before Join, because loading the scene there looks components up by name.
  WreckBlastNetTest() {
    eng::RegisterNetTypes();
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterAudioTypes();
    RegisterAllGameFolders();
    for (const char* name : {"Ann", "Bob"}) Join(name);
    session_.Step(5);
  }

  void Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    eng::Runtime& rt = peer.runtime();
    rt.AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt.AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    // Each peer adds the sedan, since either one may spawn a car that the other must then copy.
    peer.net().AddNetworkableTemplates({kCar});
    peer.rt().settings().SetInt("multyplayer", 1);
    EXPECT_TRUE(peer.rt().LoadScene(kScene));
  }

  // Indices follow the order of joining: 0 is Ann, 1 is Bob.
  eng::test::NetPeer& Peer(int i) { return *session_.peers()[static_cast<size_t>(i)]; }

  // A car made by peer `owner` at `at`, once both peers hold it: its view id.
  int Car(int owner, const eng::Vector3& at) {
    Peer(owner).runtime();
    eng::Object* made = Peer(owner).net().Instantiate(kCar, at, eng::Quaternion::Identity());
    const int id = made->GetComponent<eng::network_view>()->view_id();
    EXPECT_TRUE(session_.StepUntil([&] { return Copy(0, id) && Copy(1, id); }));
    return id;
  }

  // Null while the peer has no view of that id, so it can serve as a wait condition.
  sc_vehicle* Copy(int peer, int id) {
    Peer(peer).runtime();
    eng::network_view* view = Peer(peer).View(id);
    return view ? view->GetComponent<sc_vehicle>() : nullptr;
  }

  // A copy that has not arrived counts as not wrecked.
  bool Wrecked(int peer, int id) {
    sc_vehicle* car = Copy(peer, id);
    return car && car->death && car->health == 0;
  }

  int Burning(int peer) {
    Peer(peer).runtime();
    int n = 0;
    for (const auto& ob : Peer(peer).scene().objects()) {
      // Fires already being destroyed can still be listed in the scene, so they are skipped.
      if (ob->name() == "WreckFire" && !ob->destroying()) ++n;
    }
    return n;
  }

  eng::test::NetSession session_;
};

TEST_F(WreckBlastNetTest, AWreckBlastsTheCarBesideItOnEveryPeerAndSparesOneOutOfReach) {
  const int wreck = Car(0, {0, 0.6f, 0});
  const int beside = Car(1, {4, 0.6f, 0});
  // This is 60 from the first wreck and 56 from the second, so it must be spared by both blasts.
  const int far = Car(1, {60, 0.6f, 0});
  session_.Step(10);

  // The largest int kills in one hit whatever the car's health, applied on the peer that spawned
  // it.
  Copy(0, wreck)->Damage(std::numeric_limits<int>::max());
  ASSERT_TRUE(session_.StepUntil([&] {
    return Wrecked(0, wreck) && Wrecked(1, wreck) && Wrecked(0, beside) && Wrecked(1, beside);
  }));
  for (int peer : {0, 1}) {
    SCOPED_TRACE(peer);
    EXPECT_EQ(Burning(peer), 2);
    const sc_vehicle* whole = Copy(peer, far);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->death);
    // Full health rules out partial damage as well as death.
    EXPECT_EQ(whole->health, whole->health_max);
  }
}

}  // namespace
