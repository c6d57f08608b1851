// Two peers in one room: the owner simulates the car, the other copy only shows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr const char* kScene = R"({"format": 1, "objects": [{"template": "fakes/Game"},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
    {"template": "vehicles/Sedan", "position": [0, 0.6, 0], "components": [
      {"type": "network_view", "fields": {"view_id": 5, "is_scene_view": true}}]}]})";

class RemoteCarTest : public ::testing::Test {
 protected:
  RemoteCarTest() { layers_test::RegisterVehicles(); }

  sc_vehicle* Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime().AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    peer.runtime().AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    EXPECT_TRUE(AddFakeGameTemplate(peer.runtime()));
    EXPECT_TRUE(peer.rt().LoadScene(kScene));
    peer.scene().FindObjectOfType<FakeWorld>()->multiplayer = true;
    return peer.scene().FindObjectOfType<sc_vehicle>();
  }

  eng::test::NetSession session_;
};

TEST_F(RemoteCarTest, OnlyTheOwnerDrives) {
  sc_vehicle* owner = Join("Ann");
  sc_vehicle* copy = Join("Bob");
  ASSERT_TRUE(owner && copy);
  session_.Step(5);
  ASSERT_TRUE(owner->IsOwner());
  ASSERT_FALSE(copy->IsOwner());
  for (sc_vehicle* v : {owner, copy}) {
    v->EngineStart();
    v->throttle = 1;
  }
  copy->net_throttle = 310;  // the owner's wheel revolutions, as replication brings them
  session_.Step(60);
  auto* control = copy->GetComponent<VehicleControl>();
  ASSERT_EQ(control->wheels.size(), 4u);
  for (const auto& w : control->wheels) {
    EXPECT_EQ(w.collider->motor_torque, 0);
    EXPECT_EQ(w.collider->brake_torque, 0);
    EXPECT_FLOAT_EQ(w.collider->forward_friction.stiffness, 0.5f);
  }
  EXPECT_NE(control->wheels[0].rotation, 0);  // spun from the replicated revolutions
  EXPECT_EQ(copy->gear, 0);
  auto* driven = owner->GetComponent<VehicleControl>();
  EXPECT_GT(driven->wheels[2].collider->rpm(), 10);
}

}  // namespace
