// The spawn service offline: placement in spawn areas with the free-spot probes, characters
// with their control and team, and the vehicles, crews, animals and world objects it creates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/sc_man.h"
#include "city/sc_animal.h"
#include "city/sc_bot_new.h"
#include "city/sc_collider_vehicle_simple.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game/sc_object_network.h"
#include "game_base/sc_area.h"
#include "game_base/sc_player_network.h"
#include "nlohmann/json.hpp"
#include "tests/game_manager/spawn_scene_fixture.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_vehicle.h"

namespace {

// The ground's top lies at y 0, so heights in the tests read as heights above ground. The area's
// width and height act as half extents along x and z, which makes the zone 4 m long and almost a
// line. Each road point covers one heading case: 0 has a neighbour, 1 has none, and 2 names one
// that does not exist. The template lists hold one entry each, so index 0 is the only valid one.
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "sc_game", "fields": {
     "script_network": {"ref": "Network"}}}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"name": "Area", "position": [0, 0, 0],
   "components": [{"type": "sc_area", "fields": {"width": 2, "height": 0.01}}]},
  {"name": "Roads", "components": [{"type": "sc_patches_new", "fields": {"point_car": [
     {"index": 0, "_position": [0, 0, 0], "_rotation": [0, 45, 0], "near_point": [1]},
     {"index": 1, "_position": [10, 0, 0], "_rotation": [0, 0, 0], "near_point": []},
     {"index": 2, "_position": [0, 0, 20], "_rotation": [0, 30, 0], "near_point": [7]}]}}]},
  {"name": "Network", "components": [{"type": "sc_net_work", "fields": {
     "script_game": {"ref": "Game"},
     "man_res": [{"name": "characters/man_north"}],
     "vehicle_res": [{"name": "vehicles/Sedan"}],
     "health_object": "vehicles/HealthBar",
     "vehicle_collider_simple": "test/CrewPlacer",
     "objects": ["test/Crate"]}}]}
]})";

constexpr const char* kCrewPlacer =
    R"({"name": "CrewPlacer", "components": [{"type": "sc_collider_vehicle_simple"}]})";
// Carries a network view so that its removal offline can be observed, and a type of 3 so that the
// test can see the template's field arrive on the created object.
constexpr const char* kCrate = R"({"name": "Crate", "components": [
  {"type": "network_view", "fields": {"observed_types": ["sc_object_network"]}},
  {"type": "sc_object_network", "fields": {"type": 3}}]})";
// Unlike the other two templates this one is not named in the scene; the animal test loads it and
// passes it in itself.
constexpr const char* kDeer = R"({"name": "Deer", "components": [{"type": "sc_animal"}]})";

// Loads the scene once per test and links one team to the spawn area. The helpers add obstacles
// and player records on top of it.
class SpawnServiceTest : public SpawnSceneTest {
 protected:
  SpawnServiceTest() : SpawnSceneTest(11) {
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    rt_->MakeCurrent();
    // Registered before the scene is loaded, because the network component's fields refer to these
    // templates by path.
    rt_->resources().AddTemplate("test/CrewPlacer", nlohmann::json::parse(kCrewPlacer));
    rt_->resources().AddTemplate("test/Crate", nlohmann::json::parse(kCrate));
    rt_->resources().AddTemplate("test/Deer", nlohmann::json::parse(kDeer));
    Load(kScene, 2);
    area_ = rt_.scene().Find("Area")->GetComponent<sc_area>();
    // One team whose team set spawns in the area.
    net_->game.team.resize(1);
    // An index into game.team_set, not a set. Placement goes from a record's team to this index
    // and on to that set's spawn_area list, so a gap in the chain leaves no place to spawn.
    net_->game.team[0].team_set = 0;
    net_->game.team_set.resize(1);
    net_->game.team_set[0].spawn_area = {area_};
  }

  // Returns the object so that a test can remove the obstacle before its next case.
  eng::Object* Box(const eng::Vector3& centre, const eng::Vector3& size) {
    eng::Object* block = rt_.CreateObject("Block");
    block->transform().set_position(centre);
    block->AddComponent<eng::BoxCollider>()->set_size(size);
    return block;
  }

  // Builds a player record that has no character yet. The team is stored as given, and -1 serves
  // as no team.
  sc_player_network* Record(int team) {
    auto* record = rt_.CreateWith<sc_player_network>("Record");
    record->team = team;
    return record;
  }

  sc_area* area_ = nullptr;
};

TEST_F(SpawnServiceTest, ProbesTellOccupiedSpotsFromFreeOnes) {
  // The probe runs from 2.5 m above the candidate for 2.3 m: only what stands between 0.2 and
  // 2.5 m above the zone's height occupies it.
  const struct Case {
    const char* what;
    // Height of the box's centre. The box is 0.2 thick, so 0.05 tops out at 0.15, under the
    // probe's end, 1.0 spans 0.9 to 1.1 inside its range, and 3.2 begins at 3.1, above its start.
    float y;
    bool occupied;
  } cases[] = {
      {"a kerb lower than the probe's end", 0.05f, false},
      {"a crate standing in the zone", 1.0f, true},
      {"a bridge above the probe's start", 3.2f, false},
  };
  for (const Case& c : cases) {
    // The box covers the zone's left half only.
    eng::Object* block = Box({-1.25f, c.y, 0}, {2.5f, 0.2f, 2});
    rt_.Step(1);
    // About half of all candidates land on the covered side, so a run of twenty seeds would expose
    // a spot chosen without probing. Fixed seeds keep the outcome the same on every run, including
    // the rare case where ten candidates in a row are occupied.
    for (int seed = 1; seed <= 20; ++seed) {
      rt_.Seed(seed);
      const eng::Vector3 spot = net_->FreeSpot(*area_);
      EXPECT_LE(std::abs(spot.x), 2.0f);
      // When the box does not count as an obstacle either half is a valid answer, so only the
      // zone's bounds are checked then.
      if (c.occupied) {
        EXPECT_GT(spot.x, 0.0f) << c.what << ", seed " << seed;
      }
    }
    // Removed at once rather than at the next step, so that this box cannot be hit by the next
    // case's probes.
    rt_->DestroyImmediate(block);
  }
}

TEST_F(SpawnServiceTest, FreeSpotAvoidsAnOccupiedSpotAndFallsBack) {
  sc_area* area = rt_.CreateWith<sc_area>("SmallArea");
  area->width = 0.5f;
  area->height = 0.5f;
  // Nothing stands in the zone: the first candidate is used.
  const eng::Vector3 free = net_->FreeSpot(*area);
  EXPECT_LE(std::abs(free.x), 0.5f);
  // A box over the whole zone: every probe hits and the eleventh candidate is used anyway.
  eng::Object* block = rt_.CreateObject("Block");
  block->transform().set_position({0, 1, 0});
  auto* box = block->AddComponent<eng::BoxCollider>();
  // Reaches 1.5 m to each side of a zone that ends at 0.5 m, and stands from 0.5 to 1.5 m high,
  // well within the probe's range. A full zone must still return a spot inside it instead of
  // failing.
  box->set_size({3, 1, 3});
  rt_.Step(1, 0.02f);
  const eng::Vector3 fallback = net_->FreeSpot(*area);
  EXPECT_LE(std::abs(fallback.x), 0.5f);
  EXPECT_LE(std::abs(fallback.z), 0.5f);
}

TEST_F(SpawnServiceTest, SpawnPlayerPlacesBesideAStandingCharacter) {
  // A character already stands in the zone's left half.
  sc_man* first = Man(net_->SpawnPlayerNew(0, false, 0, nullptr, {-1, 0, 0}, {}));
  ASSERT_NE(first, nullptr);
  // Kinematic, so gravity and contacts with the men spawned beside it cannot move the obstacle
  // from x -1.
  first->rigidbody_->set_is_kinematic(true);
  rt_.Step(1);
  // One record serves all rounds: each spawn points its script_man at the newest character.
  sc_player_network* record = Record(0);
  for (int seed = 1; seed <= 8; ++seed) {
    rt_.Seed(seed);
    sc_man* man = Man(net_->SpawnPlayer(0, false, record, 0));
    ASSERT_NE(man, nullptr);
    const eng::Vector3 p = man->transform().position();
    // The zone is only a centimetre or so deep in z, so the gap along x is practically the whole
    // distance between the two characters.
    EXPECT_GT(std::abs(p.x + 1), 0.3f) << "seed " << seed;
    EXPECT_TRUE(man->blocked);
    EXPECT_NE(man->GetComponent<sc_bot_new>(), nullptr);
    EXPECT_EQ(man->player_info.Get(), record);
    EXPECT_EQ(record->script_man.Get(), man);
    // Leaves the first character as the only obstacle for the next seed.
    rt_->DestroyImmediate(&man->object());
  }
}

// The area lookup can end early in three ways: a team of -1, no record at all, or a team set with
// an empty area list. Each gives null instead of a character at some default place.
TEST_F(SpawnServiceTest, SpawnPlayerWithoutAnAreaSpawnsNothing) {
  eng::LogCapture capture;
  EXPECT_EQ(net_->SpawnPlayer(0, false, Record(-1), 0), nullptr);
  EXPECT_EQ(net_->SpawnPlayer(0, false, nullptr, 0), nullptr);
  net_->game.team_set[0].spawn_area.clear();
  EXPECT_EQ(net_->SpawnPlayer(0, false, Record(0), 0), nullptr);
  EXPECT_TRUE(capture.Contains("no spawn area"));
  // This call is given its position, so it needs no area; it fails because index 5 is past the
  // single character template.
  EXPECT_EQ(net_->SpawnPlayerNew(5, false, 0, nullptr, {}, {}), nullptr);
  EXPECT_TRUE(capture.Contains("no character template 5"));
}

// Team membership comes from the record if there is one, and otherwise depends on a name being
// available in bot_name. The characters stay in the scene, so the list sizes checked later also
// prove that the earlier ones did not join.
TEST_F(SpawnServiceTest, SpawnPlayerNewBindsTeamsAndRoles) {
  // Without a record and an empty bot-name pool the character joins no team list.
  net_->bot_name.clear();
  sc_man* loner = Man(net_->SpawnPlayerNew(0, false, 0, nullptr, {5, 0, 0}, {0, 90, 0}));
  ASSERT_NE(loner, nullptr);
  EXPECT_TRUE(loner->blocked);
  EXPECT_NEAR(loner->transform().euler_angles().y, 90, 0.01f);
  EXPECT_TRUE(game_->team_man[0].man.empty());
  EXPECT_TRUE(game_->team_man[1].man.empty());

  // With names in the pool it joins team 0.
  net_->bot_name = {"Max"};
  sc_man* bot = Man(net_->SpawnPlayerNew(0, false, 0, nullptr, {6, 0, 0}, {}));
  ASSERT_NE(bot, nullptr);
  // A size of one shows that the nameless character from before was not added afterwards.
  ASSERT_EQ(game_->team_man[0].man.size(), 1u);
  EXPECT_EQ(game_->team_man[0].man[0].Get(), bot);

  // A record gives its team.
  sc_player_network* record = Record(1);
  // Team 1 has no entry in net_->game.team, which does not matter here because the position is
  // passed in and no spawn area is looked up.
  sc_man* member = Man(net_->SpawnPlayerNew(0, false, 0, record, {7, 0, 0}, {}));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->team, 1);
  EXPECT_EQ(record->script_man.Get(), member);
  ASSERT_EQ(game_->team_man[1].man.size(), 1u);

  // A city role adds its component beside the bot brain once city life provides it.
  eng::LogCapture capture;
  sc_man* guard = Man(net_->SpawnPlayerNew(0, false, 1, nullptr, {8, 0, 0}, {}));
  ASSERT_NE(guard, nullptr);
  EXPECT_NE(guard->GetComponent<sc_bot_new>(), nullptr);
  // The component is looked up by name, so the check holds whether or not its type is registered:
  // either it is attached, or its absence is logged.
  EXPECT_TRUE(guard->object().GetComponent("sc_security") != nullptr ||
              capture.Contains("role component sc_security is not available"));
  // Unknown roles add nothing and say nothing.
  sc_man* plain = Man(net_->SpawnPlayerNew(0, false, 42, nullptr, {9, 0, 0}, {}));
  ASSERT_NE(plain, nullptr);
  // This capture began before the guard was spawned, so it covers both role spawns.
  EXPECT_FALSE(capture.Contains("sc_band"));
}

TEST_F(SpawnServiceTest, VehicleWithHealthBarStandsRaisedOnItsPoint) {
  eng::Object* point = rt_.CreateObject("Point");
  point->transform().set_position({20, 0, 0});
  sc_vehicle* car = net_->SpawnVehicle(0, nullptr, point->transform(), true);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->script_game.Get(), game_);
  // The point lies at y 0, so the car's height equals its own offset_pos.
  EXPECT_NEAR(car->transform().position().y, car->offset_pos, 1e-4f);
  ASSERT_NE(car->script_health.Get(), nullptr);
  // Parented to the car, so the bar moves along with it.
  EXPECT_EQ(car->script_health->transform().parent(), &car->transform());

  eng::LogCapture capture;
  EXPECT_EQ(net_->SpawnVehicle(9, nullptr, point->transform(), false), nullptr);
  EXPECT_TRUE(capture.Contains("no vehicle template 9"));
}

// The road point is picked at random, so the checks depend on which one came up. Points 0 and 1
// must each turn up at least once over the six seeds, while point 2 is checked only if drawn.
TEST_F(SpawnServiceTest, CrewPlacerFacesTheNextRoadPoint) {
  ClassManTraffic crew;
  crew.type = 2;
  crew.man = {0};
  const struct Case { int seed; } seeds[] = {{1}, {2}, {3}, {4}, {5}, {6}};
  bool saw_heading = false;
  bool saw_stored = false;
  for (const Case& c : seeds) {
    rt_.Seed(c.seed);
    // A new capture for each seed, so the missing-neighbour message can only come from this
    // round's placer.
    eng::LogCapture capture;
    sc_collider_vehicle_simple* placer = net_->SpawnVehicleSimple(crew);
    ASSERT_NE(placer, nullptr);
    EXPECT_EQ(placer->script_game.Get(), game_);
    EXPECT_EQ(placer->script_network.Get(), net_);
    EXPECT_EQ(placer->man.type, 2);
    const eng::Vector3 at = placer->transform().position();
    // The road points all lie at y 0, so this is the height the placer is raised by.
    EXPECT_NEAR(at.y, 0.3f, 1e-4f);
    const float yaw = placer->transform().euler_angles().y;
    switch (placer->point.index) {
      case 0:  // toward point 1, along +x
        EXPECT_EQ(placer->point_next.index, 1);
        // Point 0 stores a heading of 45, so 90 can only come from the direction to point 1.
        EXPECT_NEAR(yaw, 90, 0.05f);
        saw_heading = true;
        break;
      case 1:  // no neighbours: the point's own heading
        // Folds a full turn onto zero, so that a yaw of 360 counts as the same heading as 0.
        EXPECT_NEAR(std::fmod(yaw + 360, 360), 0, 0.05f);
        saw_stored = true;
        break;
      case 2:  // a neighbour that does not exist is reported and the stored heading kept
        EXPECT_TRUE(capture.Contains("missing neighbour 7"));
        EXPECT_NEAR(yaw, 30, 0.05f);
        break;
    }
    rt_->DestroyImmediate(&placer->object());
  }
  EXPECT_TRUE(saw_heading);
  EXPECT_TRUE(saw_stored);

  rt_->DestroyImmediate(rt_.scene().Find("Roads"));
  // The game keeps its own link to the road network, so it is cleared together with the object to
  // leave no points to choose from.
  game_->script_pathes = nullptr;
  eng::LogCapture capture;
  EXPECT_EQ(net_->SpawnVehicleSimple(crew), nullptr);
  EXPECT_TRUE(capture.Contains("no road point"));
}

TEST_F(SpawnServiceTest, AnimalsAndWorldObjectsKnowTheRegistry) {
  eng::Object* point = rt_.CreateObject("Point");
  point->transform().set_position({3, 0, 3});
  // Pairs the path with the loaded template, since animals are passed in by reference rather than
  // by an index into a list.
  const eng::TemplateRef deer{"test/Deer", rt_->resources().LoadTemplate("test/Deer")};
  sc_animal* animal = net_->CreateAnimal(deer, point->transform());
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(animal->script_game.Get(), game_);

  // Both kinds are registered with the game in the same way; the local flag shows up only in
  // net_work_false.
  for (const bool local : {false, true}) {
    sc_object_network* crate = net_->CreateObject(0, {1, 0, 1}, {0, 90, 0}, local);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->script_game.Get(), game_);
    EXPECT_EQ(crate->net_work_false, local);
    EXPECT_EQ(crate->type, 3);
    EXPECT_NEAR(crate->transform().euler_angles().y, 90, 0.01f);
    EXPECT_EQ(game_->objects.back().Get(), crate);
    rt_.Step(1);
    // Offline no world object keeps a network view.
    EXPECT_EQ(crate->GetComponent<eng::network_view>(), nullptr);
    // Watches the object without keeping it alive, so it reads null after the destruction, when
    // the raw pointer must no longer be used.
    const eng::Ref<sc_object_network> ref(crate);
    net_->DestroyObject(*crate);
    rt_.Step(1);
    EXPECT_EQ(ref.Get(), nullptr);
  }

  eng::LogCapture capture;
  // The list holds one template, so 4 is past its end and -1 before its start. Both give null, for
  // shared and local objects alike.
  EXPECT_EQ(net_->CreateObject(4, {}, {}, false), nullptr);
  EXPECT_EQ(net_->CreateObject(-1, {}, {}, true), nullptr);
  EXPECT_TRUE(capture.Contains("no object template 4"));
}

}  // namespace
