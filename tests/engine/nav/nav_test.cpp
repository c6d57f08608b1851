/*
 * Tests navigation end to end: boxes and ground are baked into a mesh, the mesh is handed to the
 * NavigationSystem of a test runtime, and path queries, point sampling and moving agents are
 * checked against it. The static NavMesh queries name no mesh, so they answer from the one the
 * subsystem holds, and a test must bake before it asks. Most scenes share one field with a wall
 * across the straight route, so a detour is easy to recognise. The last tests cover saved bytes,
 * refused input, area modifiers and the mesh that comes with a scene.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/nav/navigation_system.h"
#include "engine/nav/register_types.h"
#include "tests/harness/harness.h"

namespace eng::test {
namespace {

// A 40 m square of ground with a 2 m high wall across x = 0 from z = -10 to 10.
NavBakeInput Field(int wall_area, float wall_height) {
  NavBakeInput in;
  in.AddGround(Bounds({0, 0, 0}, {40, 0, 40}));
  // Bounds takes a centre and a size, so half the height as centre puts the foot on the ground,
  // and the wall fills x from -1 to 1.
  in.AddBounds(Bounds({0, wall_height / 2, 0}, {2, wall_height, 20}), wall_area);
  return in;
}

// Starting at 1 gives a path of no corners or one corner the length 0.
float Length(const NavMeshPath& path) {
  float d = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    d += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  }
  return d;
}

// Valid only for routes that start and end within |z| < 10: there a corner at 10 or beyond can
// come only from rounding an end of the wall.
bool GoesAroundTheWall(const NavMeshPath& path) {
  for (const Vector3& c : path.corners) {
    if (std::fabs(c.z) >= 10) return true;
  }
  return false;
}

// The runtime takes ownership of the subsystem; nav_ is a borrowed pointer that is good only while
// rt lives.
class NavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterNavTypes();
    nav_ = rt->AddSubsystem(std::make_unique<NavigationSystem>());
  }
  // A fatal assertion returns only from this helper, so after a failed bake the calling test goes
  // on with no mesh set.
  void Bake(const NavBakeInput& in) {
    auto data = NavMeshBuilder::Bake(in);
    ASSERT_NE(data, nullptr);
    nav_->SetNavMesh(std::move(data));
  }
  TestRuntime rt;
  NavigationSystem* nav_ = nullptr;
};

TEST_F(NavTest, PathGoesAroundAnObstacle) {
  Bake(Field(0, 2));
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, &path));
  EXPECT_EQ(path.status, NavMeshPathStatus::kPathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -10, 0.1f);
  EXPECT_NEAR(path.corners.back().x, 10, 0.1f);
  EXPECT_TRUE(GoesAroundTheWall(path));
  // The shortest detour turns at z = 10.5, the wall's end plus the 0.5 m agent radius: two legs of
  // 14.5 m make 29, less 1 m of tolerance. The blocked straight line would be 20.
  EXPECT_GT(Length(path), 2 * std::sqrt(10.f * 10 + 10.5f * 10.5f) - 1);
}

TEST_F(NavTest, NotWalkableAreaIsAvoided) {
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
  Bake(Field(NavMesh::GetAreaFromName("Not Walkable"), 0.05f));  // a flat strip
  NavMeshHit hit;
  // The strip reaches 1 m to either side of this point, so a 0.5 m search finds no walkable
  // ground.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, &hit, 0.5f, NavMesh::AllAreas));
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, 1, &path));
  EXPECT_TRUE(GoesAroundTheWall(path));
}

TEST_F(NavTest, AreaMaskExcludesCostlyArea) {
  NavBakeInput in;
  in.AddGround(Bounds({0, 0, 0}, {40, 0, 40}));
  in.AddBounds(Bounds({0, 0.02f, 0}, {2, 0.04f, 20}), NavMesh::GetAreaFromName("Jump"));
  Bake(in);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, &path));
  EXPECT_FALSE(GoesAroundTheWall(path));  // cost 2 over 2 m is cheaper than the detour
  // Mask 1 keeps only area 0, so the Jump strip is closed and the detour is forced.
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, 1, &path));
  EXPECT_TRUE(GoesAroundTheWall(path));
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 1, 0}, &hit, 2, NavMesh::AllAreas));
  // The hit reports the area it landed on as a mask bit, not an index: Jump is area 2, which gives
  // 4.
  EXPECT_EQ(hit.mask, 1 << 2);
}

TEST_F(NavTest, NearestPointOffTheMesh) {
  Bake(Field(0, 2));
  NavMeshHit hit;
  // The nearest point is 5.5 m across and 3 m down, about 6.3 m away and so within the 10 m
  // search.
  ASSERT_TRUE(NavMesh::SamplePosition({25, 3, 0}, &hit, 10, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, 19.5f, 0.5f);  // the edge, less the agent radius
  EXPECT_NEAR(hit.position.y, 0, 0.3f);
  EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, {25, 3, 0}), 1e-4f);
  EXPECT_FALSE(NavMesh::SamplePosition({60, 0, 0}, &hit, 10, NavMesh::AllAreas));
  // The same hit was filled by the successful search above, so this shows that a failed one clears
  // the flag.
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, &hit, 0.5f, NavMesh::AllAreas));  // wall
}

TEST_F(NavTest, NoMeshMeansNoAnswers) {
  NavMeshHit hit;
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, &hit, 10, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, &path));
  EXPECT_EQ(path.status, NavMeshPathStatus::kPathInvalid);
  auto* agent = rt.CreateWith<NavMeshAgent>();
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  // Stepping an agent that has neither mesh nor path must be harmless.
  rt.Step(3);
}

TEST_F(NavTest, AgentReachesDestinationAndStopsWithinStoppingDistance) {
  Bake(Field(0, 2));
  Object* bot = rt.CreateObject("Bot");
  bot->transform().set_position({-10, 0, 0});
  auto* agent = bot->AddComponent<NavMeshAgent>();
  agent->speed = 5;
  agent->stopping_distance = 1.5f;
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  rt.Step(2, 0.02f);
  EXPECT_TRUE(agent->has_path());
  // More than the 20 m straight line, so the distance is measured along the path around the wall.
  EXPECT_GT(agent->remaining_distance(), 20);
  // Speed and distance are summed so that the loop ends only when the agent is both near and
  // almost still. The 600 steps allow 12 s for a route of about 6 s.
  for (int i = 0; i < 600 && agent->velocity().Magnitude() + agent->remaining_distance() > 1.6f;
       ++i) {
    rt.Step(1, 0.02f);
  }
  rt.Step(50, 0.02f);
  const float left = Vector3::Distance(bot->transform().position(), {10, 0, 0});
  EXPECT_LE(left, 1.5f + 0.1f);
  // The lower bound shows that the agent stopped short on purpose instead of running on to the
  // goal.
  EXPECT_GT(left, 1.0f);
  EXPECT_LT(agent->velocity().Magnitude(), 0.05f);
  EXPECT_LE(agent->remaining_distance(), agent->stopping_distance + 0.1f);
}

TEST_F(NavTest, StoppedAgentHoldsUntilResumedAndWarpDropsThePath) {
  Bake(Field(0, 2));
  Object* bot = rt.CreateObject("Bot");
  bot->transform().set_position({-10, 0, 5});
  auto* agent = bot->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({-10, 0, -5}));
  // Stopping keeps the destination: Resume below carries on without a new SetDestination.
  agent->Stop();
  rt.Step(50, 0.02f);
  EXPECT_NEAR(bot->transform().position().z, 5, 0.05f);
  agent->Resume();
  rt.Step(200, 0.02f);
  EXPECT_NEAR(bot->transform().position().z, -5, 0.2f);
  EXPECT_TRUE(agent->Warp({15, 0, 15}));
  EXPECT_FALSE(agent->has_path());
  EXPECT_NEAR(bot->transform().position().x, 15, 0.01f);
  // A point far off the mesh is refused.
  EXPECT_FALSE(agent->Warp({100, 0, 100}));
}

TEST_F(NavTest, CrowdOfAgentsAllArriveWithoutOverlapping) {
  Bake(Field(0, 2));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    Object* o = rt.CreateObject("Bot");
    o->transform().set_position({-15, 0, -7.0f + 2 * i});
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = 4;
    a->stopping_distance = 0.5f;
    // Goals mirror the starts, so the agent from z = -7 heads for z = 7 and the routes must cross.
    ASSERT_TRUE(a->SetDestination({15, 0, 7.0f - 2 * i}));
    agents.push_back(a);
  }
  // 18 s at 4 m/s covers 72 m, while the outermost routes are about 38 m, which leaves time for
  // giving way.
  rt.Step(900, 0.02f);
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_LT(agents[i]->remaining_distance(), 1.5f) << i;
    for (size_t j = i + 1; j < agents.size(); ++j) {
      EXPECT_GT(
          Vector3::Distance(agents[i]->transform().position(), agents[j]->transform().position()),
          0.7f);
    }
  }
}

TEST(NavMeshFile, SaveLoadRoundTripsAndCorruptionIsRefused) {
  auto data = NavMeshBuilder::Bake(Field(0, 2));
  ASSERT_NE(data, nullptr);
  const std::vector<uint8_t> bytes = data->Save();
  std::string error;
  auto loaded = NavMeshData::Load(bytes, &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->polygon_count(), data->polygon_count());
  // Saving the loaded mesh again must give identical bytes, which compares far more than the
  // polygon count.
  EXPECT_EQ(loaded->Save(), bytes);

  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
  EXPECT_EQ(NavMeshData::Load(truncated, &error), nullptr);
  // Flipping bytes of the tile data must never crash; most flips are refused.
  for (size_t i = 48; i < bytes.size(); i += 97) {
    // A fresh copy each time, so that exactly one byte is damaged.
    std::vector<uint8_t> bad = bytes;
    bad[i] ^= 0xA5;
    // The result is ignored because a flip may still leave a loadable mesh.
    NavMeshData::Load(bad, &error);
  }
  EXPECT_EQ(NavMeshData::Load({}, &error), nullptr);
}

TEST(NavBake, MalformedInputIsRefused) {
  LogCapture log;
  NavBakeInput in;
  EXPECT_EQ(NavMeshBuilder::Bake(in), nullptr);
  in.AddGround(Bounds({0, 0, 0}, {10, 0, 10}));
  // Three indices keep the list in whole triangles, so the out-of-range 999 is what gets refused.
  in.triangles.push_back(999);
  in.triangles.push_back(0);
  in.triangles.push_back(1);
  EXPECT_EQ(NavMeshBuilder::Bake(in), nullptr);
  EXPECT_TRUE(log.Contains("malformed"));
}

TEST_F(NavTest, ModifierNamesTheAreaOfItsObject) {
  rt.LoadScene(R"({"format": 1, "objects": [{"name": "Lava", "components": [
    {"type": "NavMeshModifier", "fields": {"area": "Not Walkable"}}],
    "children": [{"name": "Rock"}]}, {"name": "Road"}]})");
  // Rock has no modifier of its own and takes the area from its parent; Road has none above it and
  // gets the default 0.
  EXPECT_EQ(NavMeshModifier::AreaOf(*rt->Find("Lava/Rock")), 1);
  EXPECT_EQ(NavMeshModifier::AreaOf(*rt->Find("Road")), 0);
}

// A loaded scene takes the mesh baked for it from navmesh/<scene>.nav; a scene without one drops
// the previous scene's mesh but keeps one set by hand; a malformed file is refused with a log line.
TEST(NavSceneMesh, EachSceneLoadsItsOwnBakedMesh) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nav_scene_mesh_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "navmesh");
  const std::vector<uint8_t> bytes = NavMeshBuilder::Bake(Field(0, 2))->Save();
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // scene load reads it.
  std::ofstream(dir / "navmesh" / "Field.nav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::ofstream(dir / "navmesh" / "Broken.nav") << "not a mesh";
  {
    // The inner scope destroys the runtime before its directory is removed.
    TestRuntime rt(1, dir.string());
    NavigationSystem* nav = rt->AddSubsystem(std::make_unique<NavigationSystem>());
    const char* empty = R"({"format": 1, "objects": []})";
    ASSERT_TRUE(rt.LoadScene(empty, nullptr, "Field"));
    ASSERT_NE(nav->nav_mesh(), nullptr);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, &hit, 1, NavMesh::AllAreas));
    {
      LogCapture log;
      ASSERT_TRUE(rt.LoadScene(empty, nullptr, "Broken"));
      EXPECT_TRUE(log.Contains("is not a navigation mesh")) << log.text();
    }
    // The scene itself loaded, but Field's mesh is gone and the broken file put nothing in its
    // place.
    EXPECT_EQ(nav->nav_mesh(), nullptr);
    nav->SetNavMesh(NavMeshBuilder::Bake(Field(0, 2)));
    // "Other" has no mesh file, so the mesh set by hand just above must survive the load.
    ASSERT_TRUE(rt.LoadScene(empty, nullptr, "Other"));
    EXPECT_NE(nav->nav_mesh(), nullptr);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng::test
