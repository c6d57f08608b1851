// Two peers in one room: the copy of a car follows its owner's pose and takes its seat claims.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_network.h"

namespace {

constexpr const char* kScene = R"({"format": 1, "objects": [{"template": "fakes/Game"},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
    {"template": "vehicles/Sedan", "position": [0, 0.6, 0], "components": [
      {"type": "network_view", "fields": {"view_id": 5, "is_scene_view": true,
        "observed_types": ["sc_vehicle_network"]}}]}]})";

class VehicleReplicationTest : public ::testing::Test {
 protected:
  VehicleReplicationTest() {
    layers_test::RegisterVehicles();
    owner_ = Join("Ann");
    copy_ = Join("Bob");
    session_.Step(5);
  }

  sc_vehicle* Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime().AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    peer.runtime().AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    EXPECT_TRUE(AddFakeGameTemplate(peer.runtime()));
    peer.rt().settings().SetInt("multyplayer", 1);
    EXPECT_TRUE(peer.rt().LoadScene(kScene));
    peer.scene().FindObjectOfType<FakeWorld>()->multiplayer = true;
    return peer.scene().FindObjectOfType<sc_vehicle>();
  }
  eng::test::NetPeer& Ann() { return *session_.peers()[0]; }

  // The owner's car driven along z to `z`, a step each frame.
  void DriveTo(float z) {
    for (float at = owner_->transform().position().z; at < z; at += 0.15f) {
      Ann().runtime();
      const eng::Vector3 p = owner_->transform().position();
      owner_->transform().set_position({p.x, p.y, at});
      session_.Step();
    }
    session_.Settle(400);
  }
  float Apart() const {
    return (owner_->transform().position() - copy_->transform().position()).Magnitude();
  }

  eng::test::NetSession session_;
  sc_vehicle* owner_ = nullptr;
  sc_vehicle* copy_ = nullptr;
};

TEST_F(VehicleReplicationTest, TheCopyFollowsTheOwnersCarAndSeats) {
  ASSERT_TRUE(owner_ && copy_);
  ASSERT_TRUE(owner_->IsOwner());
  ASSERT_FALSE(copy_->IsOwner());
  ASSERT_NE(copy_->GetComponent<sc_vehicle_network>(), nullptr);
  ASSERT_GE(owner_->place.size(), 2u);
  Ann().runtime();
  owner_->health = 640;
  DriveTo(12);
  EXPECT_LT(Apart(), 0.5f);
  EXPECT_EQ(copy_->health, 640);
  // A claim lasts on the owner while its seat is held; the seat clean-up drops an empty one.
  ASSERT_TRUE(session_.StepUntil([&] {
    Ann().runtime();
    owner_->place[1].man_id = 42;
    return copy_->place[1].man_id == 42;
  }));
  EXPECT_EQ(copy_->place[0].man_id, 0);
}

TEST_F(VehicleReplicationTest, AFarCopySnapsToTheReceivedPosition) {
  Ann().runtime();
  owner_->transform().set_position({30, 0.6f, 0});
  session_.Settle(400);
  EXPECT_LT(Apart(), 1);
}

TEST_F(VehicleReplicationTest, ARecordWithANonFiniteValueChangesNothing) {
  DriveTo(2);
  eng::LogCapture log;
  Ann().runtime();
  owner_->health = 5;
  owner_->net_engine_pitch = std::numeric_limits<float>::quiet_NaN();
  session_.Settle(400);
  EXPECT_TRUE(log.Contains("dropped a record")) << log.text();
  EXPECT_NE(copy_->health, 5);
  EXPECT_FALSE(std::isnan(copy_->net_engine_pitch));
}

}  // namespace
