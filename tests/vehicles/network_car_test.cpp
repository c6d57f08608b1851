// Two peers in one room with the buggy on the plain car and its own replication: the copy is
// driven by the owner's pedal, glides after the owner's pose and jumps when far off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/car_input.h"
#include "vehicles/network_car.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr const char* kScene = R"({"format": 1, "objects": [{"template": "fakes/Game"},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
    {"template": "vehicles/Buggy", "position": [0, 0.6, 0], "components": [
      {"type": "network_view", "fields": {"view_id": 5, "is_scene_view": true,
        "observed_types": ["NetworkCar"]}}]}]})";

class NetworkCarTest : public ::testing::Test {
 protected:
  NetworkCarTest() {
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
  static CarInput* Input(sc_vehicle* v) { return v->GetComponent<CarInput>(); }
  static NetworkCar* Net(sc_vehicle* v) { return v->GetComponent<NetworkCar>(); }
  float Apart() const {
    return (owner_->transform().position() - copy_->transform().position()).Magnitude();
  }

  eng::test::NetSession session_;
  sc_vehicle* owner_ = nullptr;
  sc_vehicle* copy_ = nullptr;
};

TEST_F(NetworkCarTest, TheCopyFollowsTheOwnersPedalAndPoseNotItsOwnInputs) {
  ASSERT_TRUE(owner_ && copy_);
  ASSERT_TRUE(Net(owner_)->IsOwner());
  ASSERT_FALSE(Net(copy_)->IsOwner());
  const eng::Vector3 start = owner_->transform().position();
  owner_->throttle = 1;
  copy_->throttle = -1;  // ignored: the copy drives by the owner's pedal
  copy_->steer = 1;
  ASSERT_TRUE(session_.StepUntil(
      [&] { return (owner_->transform().position() - start).Magnitude() > 15; }, 60000));
  ASSERT_TRUE(session_.StepUntil([&] { return Input(copy_)->Accell == 1; }, 60000));
  EXPECT_TRUE(Input(owner_)->controlable);
  EXPECT_FALSE(Input(copy_)->controlable);
  EXPECT_NEAR(Input(copy_)->Steer, 0, 0.05f);
  // The owner stops with the handbrake; the copy comes to rest where it stands.
  owner_->throttle = 0;
  owner_->brake = true;
  ASSERT_TRUE(session_.StepUntil(
      [&] { return owner_->rigid_body->velocity().Magnitude() < 0.2f && Apart() < 1; }, 60000))
      << "copy " << Apart() << " m away";
  EXPECT_TRUE(Input(copy_)->Handbrake);
}

TEST_F(NetworkCarTest, ACopyFarFromTheReceivedPoseJumpsThere) {
  owner_->throttle = 0.5f;
  ASSERT_TRUE(session_.StepUntil([&] { return Net(copy_)->updateTime > 0; }, 60000));
  owner_->throttle = 0;
  copy_->transform().set_position(copy_->transform().position() + eng::Vector3{25, 0, 0});
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        return (copy_->transform().position() - Net(copy_)->correctPlayerPos).Magnitude() < 3;
      },
      60000));
  EXPECT_LT(Apart(), 5);
}

}  // namespace
