// Vehicles the spawn service creates from a template object during an online game reach the
// other peer as networked copies.
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_man.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/render/register_types.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game/yard_peer.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"

namespace {

using eng::test::NetPeer;

class OnlineSpawnVehicleTest : public ::testing::Test {
 protected:
  OnlineSpawnVehicleTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }

  NetPeer& Join(const std::string& name) {
    return game_test::JoinYardPeer(session_, name, false);
  }
  static sc_net_work& LoadMap(NetPeer& peer) { return game_test::LoadYard(peer); }

  eng::test::NetSession session_;
};

TEST_F(OnlineSpawnVehicleTest, ATemplateObjectIsCreatedOverTheNetworkByItsName) {
  NetPeer& ann = Join("Ann");
  NetPeer& bob = Join("Bob");
  sc_net_work& a = LoadMap(ann);
  sc_net_work& b = LoadMap(bob);
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        game_test::EnterPlay(a.runtime());
        game_test::EnterPlay(b.runtime());
        return a.script_man && b.script_man;
      },
      8000));
  ASSERT_TRUE(a.online());

  ann.runtime();
  const eng::Template* sedan = ann.runtime().resources().LoadTemplate("vehicles/Sedan");
  ASSERT_NE(sedan, nullptr);
  const eng::Transform& point = a.script_man->transform();
  sc_vehicle* car = a.SpawnVehicle(-1, sedan, point, false);
  ASSERT_NE(car, nullptr);
  const eng::network_view* view = car->GetComponent<eng::network_view>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->view_id(), 0);
  EXPECT_TRUE(view->is_mine());
  EXPECT_EQ(car->script_game.Get(), static_cast<WorldAssets*>(a.script_game.Get()));

  const int id = view->view_id();
  ASSERT_TRUE(session_.StepUntil([&] {
    const eng::network_view* copy = bob.View(id);
    return copy && copy->GetComponent<sc_vehicle>() != nullptr;
  }));
  EXPECT_FALSE(bob.View(id)->is_mine());
}

}  // namespace
