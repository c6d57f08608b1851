// Two peers: the copy of an armed pickup turns its gun where the owner aims and shows the
// owner's shots without shooting itself; a police car's siren state reaches the copy.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "tests/vehicles/vehicle_net_fixture.h"
#include "vehicles/sc_sirena.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"

namespace {

// Upper limit for each StepUntil wait, in milliseconds. A wait ends as soon as its condition
// holds.
constexpr int kPatienceMs = 30000;

class GunNetTest : public VehicleNetTest {
 protected:
  GunNetTest() : VehicleNetTest(2, "vehicles/Technical") {}

  // Each peer has a FakeWorld of its own, so shots and tracers are counted separately for owner
  // and copy. The scene must contain one, since the result is dereferenced unchecked.
  FakeWorld& World(eng::test::NetPeer& peer) { return *peer.scene().FindObjectOfType<FakeWorld>(); }
};

TEST_F(GunNetTest, TheCopyAimsWhereTheOwnerAimsAndShowsItsShots) {
  // runtime() is called for its effect and its result is dropped. Ann's comes before her handles
  // are resolved, and Bob's before his.
  Ann().runtime();
  sc_vehicle_turret* gun = owner_->script_turret.Get();
  ASSERT_NE(gun, nullptr);
  Bob().runtime();
  sc_vehicle_turret* copy_gun = copy_->script_turret.Get();
  ASSERT_NE(copy_gun, nullptr);
  const eng::Vector3 aim{-40, 3, 10};
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        Ann().runtime();
        // The aim is written again on each poll so the owner holds it for the whole wait. A
        // matching target alone is not enough: the two turrets must also agree within 0.5 degrees,
        // which shows that the copy really turned.
        gun->target_pos = aim;
        return (copy_gun->target_pos - aim).Magnitude() < 1e-3f &&
               gun->turret_angle.y < 0.05f &&
               eng::Quaternion::Angle(gun->turret->local_rotation(),
                                      copy_gun->turret->local_rotation()) < 0.5f;
      },
      kPatienceMs));
  // The owner's driver pulls the trigger; the copy draws the tracers and shoots nothing itself.
  Ann().runtime();
  eng::Object* driver = Ann().scene().CreateObject("Driver");
  owner_->place[0].man = driver->AddComponent<FakeCharacter>();
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        Ann().runtime();
        // The trigger is held down by setting it on every poll, until three tracers have appeared
        // in Bob's world.
        gun->fire = true;
        return World(Bob()).tracers.size() >= 3;
      },
      kPatienceMs));
  EXPECT_GE(World(Ann()).shots, 3);
  // Tracers without shots on Bob's side show that the copy only draws the fire, so a hit is not
  // dealt twice.
  EXPECT_EQ(World(Bob()).shots, 0);
  EXPECT_TRUE(copy_gun->fire);
}

class SirenNetTest : public VehicleNetTest {
 protected:
  SirenNetTest() : VehicleNetTest(2, "vehicles/Police") {}
};

TEST_F(SirenNetTest, TheCopySoundsItsSirenWithTheOwner) {
  Ann().runtime();
  sc_sirena* siren = owner_->script_sirena.Get();
  ASSERT_NE(siren, nullptr);
  Bob().runtime();
  sc_sirena* copy_siren = copy_->script_sirena.Get();
  ASSERT_NE(copy_siren, nullptr);
  // The second true checks that a siren which was stopped can start again.
  for (const bool on : {true, false, true}) {
    ASSERT_TRUE(session_.StepUntil(
        [&] {
          Ann().runtime();
          siren->play = on;
          Bob().runtime();
          const eng::AudioSource* sound = copy_siren->audio_source.Get();
          // Both the replicated flag and the actual sound must match. A missing audio source
          // counts as not ready yet, so the wait goes on.
          return copy_siren->play == on && sound && sound->is_playing() == on;
        },
        kPatienceMs))
        << on;
  }
}

}  // namespace
