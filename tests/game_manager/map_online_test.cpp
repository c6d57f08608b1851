// Online play on the generated maps: the map's own data names every template the game creates
// over the network, so characters, vehicles and participant records reach the other peers
// without a test registering anything.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "city/sc_bot_new.h"
#include "city/sc_vehicle_bot.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/nav/navigation_system.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/register_types.h"
#include "game_base/sc_player_network.h"
#include "tests/game/enter_play.h"
#include "tests/game_manager/manager_fixture.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"

namespace game_test {
namespace {

constexpr const char* kMap = "Yard";

int ViewId(const eng::Component* c) {
  const eng::network_view* view = c ? c->GetComponent<eng::network_view>() : nullptr;
  return view ? view->view_id() : 0;
}

// The names the manager of a loaded map creates objects by, and the vehicles its placers park.
std::vector<std::string> CreatedByName(const eng::Runtime& runtime, const sc_net_work& net) {
  std::vector<std::string> names;
  std::vector<sc_vehicle_collider*> placers;
  runtime.FindObjectsOfType(placers, true);
  for (const sc_vehicle_collider* p : placers) {
    if (!p->vehicle_ob.path.empty()) names.push_back(p->vehicle_ob.path);
  }
  for (const ClassResourcesObject& r : net.man_res) names.push_back(r.name);
  for (const ClassResourcesObject& r : net.vehicle_res) names.push_back(r.name);
  // Kinds without a loose object (the modes' flag and bomb) have no template.
  for (const eng::TemplateRef& t : net.objects) {
    if (!t.path.empty()) names.push_back(t.path);
  }
  names.push_back(net.player_info_ob.path);
  return names;
}

class MapTemplatesTest : public ::testing::TestWithParam<const char*> {
 protected:
  MapTemplatesTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }
};

TEST_P(MapTemplatesTest, EveryTemplateCreatedByNameIsNetworkable) {
  eng::test::TestRuntime rt;
  rt.settings().SetInt("multyplayer", 1);
  rt.settings().SetInt("bot_count", 0);
  auto* manager = rt->AddSubsystem(std::make_unique<eng::NetworkManager>());
  ASSERT_TRUE(rt.LoadSceneFile(GetParam()));
  const sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  ASSERT_NE(net, nullptr);
  EXPECT_FALSE(net->man_res.empty());
  EXPECT_FALSE(net->vehicle_res.empty());
  EXPECT_TRUE(net->player_info_ob);
  for (const std::string& name : CreatedByName(rt.runtime(), *net)) {
    EXPECT_TRUE(manager->IsNetworkable(name)) << name;
    EXPECT_NE(rt->resources().LoadTemplate(name), nullptr) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapTemplatesTest, ::testing::Values("Yard", "City"));

class MapOnlineTest : public ::testing::Test {
 protected:
  MapOnlineTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }

  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetInt("bot_count", 0);
    peer.rt().settings().SetString("profile_name", name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
    if (with_world_) {
      peer.runtime().AddSubsystem(std::make_unique<eng::PhysicsWorld>());
      peer.runtime().AddSubsystem(std::make_unique<eng::NavigationSystem>());
    }
    return peer;
  }
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) {
    peer.runtime();
    EXPECT_TRUE(peer.rt().LoadSceneFile(kMap));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }
  template <class T>
  static T* Copy(eng::test::NetPeer& peer, int view_id) {
    eng::network_view* view = view_id != 0 ? peer.View(view_id) : nullptr;
    return view ? view->GetComponent<T>() : nullptr;
  }

  // Both peers in the room before either map starts, each with its character in play; the
  // first runs `bots` bots.
  void StartBoth(int bots = 0, bool team_vehicles = false) {
    ann_ = &Join("Ann");
    bob_ = &Join("Bob");
    ann_->rt().settings().SetInt("bot_count", bots);
    if (room_mod_ >= 0) ann_->client().SetRoomProperties({{"m", room_mod_}, {"t", 2}});
    for (eng::test::NetPeer* peer : {ann_, bob_}) {
      peer->rt().settings().SetInt("vehicles", team_vehicles ? 1 : 0);
    }
    a_ = &LoadMap(*ann_);
    b_ = &LoadMap(*bob_);
    ASSERT_TRUE(session_.StepUntil(
        [&] {
          game_test::EnterPlay(ann_->runtime());
          game_test::EnterPlay(bob_->runtime());
          return a_->script_man && b_->script_man && a_->my_player_info && b_->my_player_info;
        },
        8000));
  }

  // The master's living bots.
  std::vector<sc_man*> Bots() {
    std::vector<sc_man*> men, out;
    ann_->runtime().FindObjectsOfType(men);
    for (sc_man* man : men) {
      if (man->player_info && man->player_info->bot && !man->death) out.push_back(man);
    }
    return out;
  }

  eng::test::NetSession session_;
  // Each peer gets physics and navigation, for characters that move and see.
  bool with_world_ = false;
  // The mode of Ann's room; -1 leaves the room's default.
  int room_mod_ = -1;
  eng::test::NetPeer* ann_ = nullptr;
  eng::test::NetPeer* bob_ = nullptr;
  sc_net_work* a_ = nullptr;
  sc_net_work* b_ = nullptr;
};

TEST_F(MapOnlineTest, EachPlayersCharacterAndRecordReachTheOtherPeer) {
  StartBoth();
  struct Side {
    const char* who;
    sc_net_work* own;
    eng::test::NetPeer* other;
  } sides[] = {{"Ann", a_, bob_}, {"Bob", b_, ann_}};
  for (const Side& s : sides) {
    const sc_player_network* record = s.own->my_player_info.Get();
    const sc_man* man = s.own->script_man.Get();
    const int record_id = ViewId(record);
    const int man_id = ViewId(man);
    ASSERT_NE(record_id, 0) << s.who << ": the record is not networked";
    ASSERT_NE(man_id, 0) << s.who << ": the character is not networked";
    EXPECT_TRUE(record->network_view->is_mine()) << s.who;
    EXPECT_TRUE(man->GetComponent<eng::network_view>()->is_mine()) << s.who;
    ASSERT_TRUE(session_.StepUntil([&] {
      const sc_player_network* copy = Copy<sc_player_network>(*s.other, record_id);
      return copy && copy->index == std::string("id-") + s.who &&
             Copy<sc_man>(*s.other, man_id) != nullptr;
    })) << s.who;
    EXPECT_FALSE(Copy<sc_player_network>(*s.other, record_id)->network_view->is_mine()) << s.who;
    EXPECT_FALSE(Copy<sc_man>(*s.other, man_id)->GetComponent<eng::network_view>()->is_mine())
        << s.who;
  }
  // Each peer lists both participants.
  EXPECT_EQ(a_->player_info.size(), 2u);
  EXPECT_EQ(b_->player_info.size(), 2u);
}

// The master's bots wear the character of their team's country, and so do their copies on the
// other peer: both players tell friend from foe alike.
TEST_F(MapOnlineTest, BotsWearTheirTeamsCountryOnEveryPeer) {
  StartBoth(2);
  auto bots = [&] {
    std::vector<sc_man*> men, out;
    ann_->runtime().FindObjectsOfType(men);
    for (sc_man* man : men) {
      if (man->player_info && man->player_info->bot) out.push_back(man);
    }
    return out;
  };
  ASSERT_TRUE(session_.StepUntil([&] { return bots().size() == 2; }, 8000));
  ASSERT_NE(a_->TeamCountry(0), a_->TeamCountry(1));
  std::set<int> teams;
  for (const sc_man* bot : bots()) {
    const ClassCountry* country = a_->TeamCountry(bot->player_info->team);
    ASSERT_TRUE(country && !country->man.empty());
    // Any of the country's characters.
    std::set<std::string> models;
    for (int man : country->man) {
      const std::string& path = a_->man_res.at(static_cast<size_t>(man)).name;
      models.insert(path.substr(path.rfind('/') + 1));
    }
    const std::string model = bot->object().name();
    EXPECT_TRUE(models.count(model)) << model;
    teams.insert(bot->player_info->team);
    const int id = ViewId(bot);
    ASSERT_TRUE(session_.StepUntil([&] { return Copy<sc_man>(*bob_, id) != nullptr; })) << model;
    EXPECT_EQ(Copy<sc_man>(*bob_, id)->object().name(), model);
  }
  EXPECT_EQ(teams.size(), 2u);
}

// The master runs the bots: a bot that sees a bot of the other side shoots it, and the other
// peer sees the hits on its copy; only the master's characters carry a brain.
TEST_F(MapOnlineTest, TheMastersBotsShootEachOtherAndTheOtherPeerSeesTheHits) {
  with_world_ = true;
  StartBoth(2);
  ASSERT_TRUE(session_.StepUntil([&] { return Bots().size() == 2; }, 8000));
  std::vector<sc_man*> pair = Bots();
  ASSERT_NE(pair[0]->player_info->team, pair[1]->player_info->team);
  // The second bot ten metres from the first, where nothing stands between them.
  ann_->runtime().MakeCurrent();
  const eng::Vector3 from = pair[0]->transform().position();
  const eng::Vector3 up{0, 1.5f, 0};
  bool placed = false;
  for (float yaw = 0; yaw < 360 && !placed; yaw += 30) {
    const eng::Vector3 way = eng::Quaternion::Euler(0, yaw, 0) * eng::Vector3::Forward();
    const eng::Vector3 to = from + way * 10;
    if (eng::Physics::Linecast(from + way + up, to + up, nullptr, eng::kAllLayers,
                               eng::QueryTriggerInteraction::kIgnore)) {
      continue;
    }
    pair[1]->transform().set_position(to + eng::Vector3{0, 0.1f, 0});
    placed = true;
  }
  ASSERT_TRUE(placed);
  const int id0 = ViewId(pair[0]);
  const int id1 = ViewId(pair[1]);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return Copy<sc_man>(*bob_, id0) && Copy<sc_man>(*bob_, id1); }, 8000));
  EXPECT_NE(pair[0]->object().GetComponent("sc_bot_new"), nullptr);
  EXPECT_EQ(Copy<sc_man>(*bob_, id0)->object().GetComponent("sc_bot_new"), nullptr);
  auto hurt = [&](int id) {
    const sc_man* copy = Copy<sc_man>(*bob_, id);
    return !copy || copy->death || copy->health < copy->health_max;
  };
  bool hit = false;
  for (int round = 0; round < 1500 && !hit; ++round) {
    session_.Step();
    hit = hurt(id0) || hurt(id1);
  }
  EXPECT_TRUE(hit);
}

TEST_F(MapOnlineTest, EveryCharacterAndVehicleTemplateReachesTheOtherPeer) {
  StartBoth();
  ann_->runtime();
  std::vector<int> men;
  for (size_t i = 0; i < a_->man_res.size(); ++i) {
    const eng::Vector3 at{3.0f * static_cast<float>(i), 0, 20};
    eng::Transform* t = a_->SpawnPlayerNew(static_cast<int>(i), false, 0, nullptr, at, {});
    ASSERT_NE(t, nullptr) << a_->man_res[i].name;
    men.push_back(ViewId(t->GetComponent<sc_man>()));
    EXPECT_NE(men.back(), 0) << a_->man_res[i].name;
  }
  std::vector<int> cars;
  for (size_t i = 0; i < a_->vehicle_res.size(); ++i) {
    const eng::Vector3 at{10.0f * static_cast<float>(i), 0, 40};
    sc_vehicle* car = a_->SpawnVehiclePos(static_cast<int>(i), at, {});
    ASSERT_NE(car, nullptr) << a_->vehicle_res[i].name;
    cars.push_back(ViewId(car));
    EXPECT_NE(cars.back(), 0) << a_->vehicle_res[i].name;
  }
  ASSERT_TRUE(session_.StepUntil([&] {
    for (int id : men)
      if (!Copy<sc_man>(*bob_, id)) return false;
    for (int id : cars)
      if (!Copy<sc_vehicle>(*bob_, id)) return false;
    return true;
  }));
}

// Team vehicles online: one that another player drove away and left returns to its spot
// through the peer that owns it, and a wrecked one is replaced at its base.
TEST_F(MapOnlineTest, TeamVehiclesReturnThroughTheirOwnerAndAWreckIsReplacedAtTheBase) {
  StartBoth(0, true);
  const int set = a_->game.team[0].team_set;
  ClassCPVehicle& place = a_->game.team_set[static_cast<size_t>(set)].vehicles.front();
  ASSERT_TRUE(session_.StepUntil([&] { return place.vehicle.Get() != nullptr; }, 20000));
  const int id = ViewId(place.vehicle.Get());
  ASSERT_TRUE(session_.StepUntil([&] { return Copy<sc_vehicle>(*bob_, id) != nullptr; }));
  const eng::Vector3 spot = place.spawn_point->transform().position();
  auto near = [](const sc_vehicle* v, const eng::Vector3& at) {
    if (!v) return false;
    const eng::Vector3 gap = v->transform().position() - at;
    return eng::Vector3(gap.x, 0, gap.z).Magnitude() < 1.5f;
  };

  // Bob drove it off and left it: his peer owns it.
  ann_->runtime();
  ASSERT_TRUE(Copy<eng::network_view>(*ann_, id)->TransferOwnership(bob_->actor()));
  ASSERT_TRUE(session_.StepUntil([&] { return Copy<sc_vehicle>(*bob_, id)->IsOwner(); }));
  bob_->runtime();
  sc_vehicle* bobs = Copy<sc_vehicle>(*bob_, id);
  const eng::Vector3 away = spot + eng::Vector3(0, 0.5f, 20);
  bobs->rigid_body->set_position(away);
  bobs->transform().set_position(away);
  bobs->health = bobs->health_max / 2;
  ASSERT_TRUE(session_.StepUntil([&] { return near(Copy<sc_vehicle>(*ann_, id), away); }));

  ann_->runtime();
  for (int check = 0; check < 6; ++check) a_->ReSpawnVehicle();
  ASSERT_TRUE(session_.StepUntil([&] {
    return near(Copy<sc_vehicle>(*bob_, id), spot) && near(Copy<sc_vehicle>(*ann_, id), spot);
  }));
  EXPECT_EQ(Copy<sc_vehicle>(*bob_, id)->health, bobs->health_max);

  bob_->runtime();
  bobs->Damage(bobs->health_max * 2);
  ASSERT_TRUE(session_.StepUntil([&] { return Copy<sc_vehicle>(*ann_, id)->death; }));
  // The wreck goes after 15 s; the base gets a new vehicle on its spot.
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        const sc_vehicle* fresh = place.vehicle.Get();
        return fresh && ViewId(fresh) != id && near(fresh, spot) && !fresh->death;
      },
      60000));
  const int fresh = ViewId(place.vehicle.Get());
  EXPECT_EQ(Copy<sc_vehicle>(*bob_, id), nullptr);
  ASSERT_TRUE(session_.StepUntil([&] { return near(Copy<sc_vehicle>(*bob_, fresh), spot); }));
}

// The master's bot takes a car, whether the master's peer or the other peer made and simulates
// it: the car passes to the master, whose AI driver drives it, and the other peer sees the bot at
// the wheel and the car move.
class BotDriveOnlineTest : public MapOnlineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BotDriveOnlineTest, TheMastersBotDrivesACarAndTheOtherPeerSeesItMove) {
  const bool bobs_car = GetParam();
  with_world_ = true;
  // A mode without rounds: nothing is cleared away while the car drives.
  room_mod_ = static_cast<int>(sc_net_work::EnumMod::Revival);
  StartBoth(2);
  ASSERT_TRUE(session_.StepUntil([&] { return Bots().size() == 2; }, 20000));
  // Where team A's own car would stand, beside its spawn.
  ann_->runtime();
  const std::vector<eng::Ref<sc_area>>* spawns = a_->TeamSpawnAreas(0);
  ASSERT_TRUE(spawns && !spawns->empty() && spawns->front());
  const eng::Vector3 spot = spawns->front()->transform().position() + eng::Vector3{4, 0.3f, -18};
  eng::test::NetPeer& maker = bobs_car ? *bob_ : *ann_;
  maker.runtime();
  sc_net_work& makers = bobs_car ? *b_ : *a_;
  const int car_id = ViewId(makers.SpawnVehiclePos(0, spot, {}));
  ASSERT_NE(car_id, 0);
  ASSERT_TRUE(session_.StepUntil([&] {
    return Copy<sc_vehicle>(*ann_, car_id) != nullptr && Copy<sc_vehicle>(*bob_, car_id);
  }));
  // It settles on the ground first.
  session_.Step(50);

  // One bot by the driver's door; the other keeps out of it.
  ann_->runtime();
  std::vector<sc_man*> bots = Bots();
  sc_man* driver = bots[0];
  bots[1]->GetComponent<sc_bot_new>()->set_enabled(false);
  sc_vehicle* car = Copy<sc_vehicle>(*ann_, car_id);
  const eng::Object* door = car->place[0].door_point.Get();
  ASSERT_NE(door, nullptr);
  driver->transform().set_position(door->transform().position() + eng::Vector3{0, 0.1f, 0});
  sc_bot_new* brain = driver->GetComponent<sc_bot_new>();
  // The drive is what is watched: the bot looks for no enemy (one seen from a standing car
  // would make it get out).
  brain->CancelInvoke("FindEnemy");
  ASSERT_EQ(brain->FindVehicle(), car);
  const int man_id = ViewId(driver);
  // Looked up by view each time: a failure shows as a failed wait, not a stale pointer.
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        ann_->runtime();
        const sc_man* man = Copy<sc_man>(*ann_, man_id);
        const sc_vehicle* own = Copy<sc_vehicle>(*ann_, car_id);
        return man && own && man->script_vehicle.Get() == own && man->vehicle_place == 0 &&
               own->IsOwner() && own->GetComponent<sc_vehicle_bot>() != nullptr;
      },
      30000));

  // Off to the middle of the yard, with no goal step of the brain in between.
  brain->move_timer = 0;
  brain->move_timer_max = 1e6f;
  car->GetComponent<sc_vehicle_bot>()->GoToTarget(true, eng::Vector3::Zero(), 1, 50, nullptr, true,
                                                  false);
  const eng::Vector3 start = Copy<sc_vehicle>(*bob_, car_id)->transform().position();
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        const sc_man* copy = Copy<sc_man>(*bob_, man_id);
        const sc_vehicle* seen = Copy<sc_vehicle>(*bob_, car_id);
        return copy && seen && copy->script_vehicle.Get() == seen &&
               eng::Vector3::Distance(seen->transform().position(), start) > 8;
      },
      60000));
}

INSTANTIATE_TEST_SUITE_P(Owners, BotDriveOnlineTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "TheOtherPeersCar" : "TheMastersCar";
});

}  // namespace
}  // namespace game_test
