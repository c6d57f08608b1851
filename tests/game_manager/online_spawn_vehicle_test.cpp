// Vehicles the spawn service creates from a template object during an online game reach the
// other peer as networked copies.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/sc_man.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/game_manager/yard_pair.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"

namespace {

using eng::test::NetPeer;

// The fixture adds nothing of its own; the alias gives these tests their own suite name.
class OnlineSpawnVehicleTest : public game_test::YardPairTest {};

TEST_F(OnlineSpawnVehicleTest, ATemplateObjectIsCreatedOverTheNetworkByItsName) {
  ASSERT_NO_FATAL_FAILURE(StartPair(std::nullopt, 8000, false));
  NetPeer& ann = *ann_;
  NetPeer& bob = *bob_;
  sc_net_work& a = *a_;
  ASSERT_TRUE(a.online());

  ann.runtime();
  // The template comes from the spawning peer's own resources, and a failed load stops the test
  // before the spawn uses it.
  const eng::Template* sedan = ann.runtime().resources().LoadTemplate("vehicles/Sedan");
  ASSERT_NE(sedan, nullptr);
  const eng::Transform& point = a.script_man->transform();
  sc_vehicle* car = a.SpawnVehicle(-1, sedan, point, false);
  ASSERT_NE(car, nullptr);
  const eng::network_view* view = car->GetComponent<eng::network_view>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->view_id(), 0);
  EXPECT_TRUE(view->is_mine());
  // The car must refer to the same world object as the manager that spawned it; the cast lets the
  // two pointers be compared.
  EXPECT_EQ(car->script_game.Get(), static_cast<WorldAssets*>(a.script_game.Get()));

  // The view id is shared by both peers, so Ann's id also finds Bob's copy, which must not count
  // as his own.
  const int id = view->view_id();
  ASSERT_TRUE(session_.StepUntil([&] {
    const eng::network_view* copy = bob.View(id);
    return copy && copy->GetComponent<sc_vehicle>() != nullptr;
  }));
  EXPECT_FALSE(bob.View(id)->is_mine());
}

}  // namespace
