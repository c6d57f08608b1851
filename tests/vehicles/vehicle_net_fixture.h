#pragma once
// Peers in one room over the in-process room server, each with the same scene: the game's
// registry, a ground and a networked vehicle (a Sedan unless told) that the first peer owns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"

class VehicleNetTest : public ::testing::Test {
 protected:
  // The scene of every peer, with the networked vehicle made from `vehicle`, its view observing
  // the component `observed`.
  static std::string Scene(const std::string& vehicle,
                           const std::string& observed = "sc_vehicle_network") {
    return R"({"format": 1, "objects": [{"template": "fakes/Game"},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
    {"template": ")" +
           vehicle + R"(", "position": [0, 0.6, 0], "components": [
      {"type": "network_view", "fields": {"view_id": 5, "is_scene_view": true,
        "observed_types": [")" +
           observed + R"("]}}]}]})";
  }

  explicit VehicleNetTest(int peers = 2, const std::string& vehicle = "vehicles/Sedan",
                          const std::string& observed = "sc_vehicle_network") {
    layers_test::RegisterVehicles();
    const char* names[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < peers; ++i) cars_.push_back(Join(names[i], Scene(vehicle, observed)));
    owner_ = cars_[0];
    copy_ = cars_[1];
    session_.Step(5);
  }

  sc_vehicle* Join(const std::string& name, const std::string& scene) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime().AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    peer.runtime().AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    EXPECT_TRUE(AddFakeGameTemplate(peer.runtime()));
    peer.rt().settings().SetInt("multyplayer", 1);
    EXPECT_TRUE(peer.rt().LoadScene(scene));
    peer.scene().FindObjectOfType<FakeWorld>()->multiplayer = true;
    return peer.scene().FindObjectOfType<sc_vehicle>();
  }
  eng::test::NetPeer& Peer(size_t i) { return *session_.peers()[i]; }
  eng::test::NetPeer& Ann() { return Peer(0); }
  eng::test::NetPeer& Bob() { return Peer(1); }

  // The owner's car driven along z to `z`, a step each frame, until the copies have caught up.
  void DriveTo(float z) {
    for (float at = owner_->transform().position().z; at < z; at += 0.15f) {
      Ann().runtime();
      const eng::Vector3 p = owner_->transform().position();
      owner_->transform().set_position({p.x, p.y, at});
      session_.Step();
    }
    EXPECT_TRUE(session_.StepUntil([&] { return Apart() < 0.5f; }))
        << "the copy stays " << Apart() << " m off";
  }
  float Apart() const {
    return (owner_->transform().position() - copy_->transform().position()).Magnitude();
  }

  eng::test::NetSession session_;
  std::vector<sc_vehicle*> cars_;
  sc_vehicle* owner_ = nullptr;
  sc_vehicle* copy_ = nullptr;
};
