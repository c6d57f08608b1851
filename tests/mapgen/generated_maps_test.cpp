// The generated maps: catalogue, road graph, navigation mesh and team bases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/render/mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/navigation_system.h"
#include "tests/harness/harness.h"
#include "tools/mapgen/arena_pieces.h"

namespace {

using nlohmann::json;

// Checks the generator's output from disk: scene JSON, navigation meshes and map meshes, along
// with the map list and build list in the source data. Small readers load and walk the JSON, and
// the tests then compare it with a navigation system holding the matching mesh. The house tests
// need no map files; they build and bake a single house in memory and ask for paths through it. A
// reader that fails records the failure and still returns a value, so callers check what they get.
json ReadJson(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  // Parsing with exceptions off gives a discarded value for malformed text and a null one for a
  // missing file; neither is an object, which is what the catalogue test looks for.
  return in ? json::parse(in, nullptr, false) : json();
}

json Scene(const std::string& name) {
  return ReadJson(std::string(MAPGEN_GENERATED_DIR) + "/scenes/" + name + ".json");
}

json InfoMaps() {
  const json info = ReadJson(std::string(MAPGEN_SOURCE_DATA_DIR) + "/templates/game/Info.json");
  return info["object"]["components"][0]["fields"]["map"];
}

// Searches only the array it is given, not the children. The result points into that array, so it
// is valid only as long as the array lives.
const json* FindObject(const json& objects, const std::string& name) {
  for (const json& o : objects) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

// Every object of the tree with its world position (the generator never rotates a parent).
void Walk(const json& objects, const std::vector<float>& parent,
          const std::function<void(const json&, const std::vector<float>&)>& visit) {
  for (const json& o : objects) {
    // Each object works on its own copy, so siblings do not add up: under a parent at (10, 0, 0),
    // a child at (1, 0, 2) is visited at (11, 0, 2). An object without a position keeps its
    // parent's.
    std::vector<float> p = parent;
    if (o.contains("position")) {
      for (int i = 0; i < 3; ++i) p[i] += o["position"][i].get<float>();
    }
    // Parents are visited before their children.
    visit(o, p);
    if (o.contains("children")) Walk(o["children"], p, visit);
  }
}

std::unique_ptr<eng::NavMeshData> LoadNavMesh(const std::string& scene) {
  std::ifstream in(std::string(MAPGEN_GENERATED_DIR) + "/navmesh/" + scene + ".nav",
                   std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::string error;
  auto data = eng::NavMeshData::Load(bytes, &error);
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
  // void. On failure the caller receives null.
  EXPECT_NE(data, nullptr) << scene << ": " << error;
  return data;
}

TEST(MapCatalogue, SixteenMapsWithTrainingAtFifteenAndEveryScenePresent) {
  const json maps = InfoMaps();
  // Has to stop the test, since entry 15 is read next.
  ASSERT_GE(maps.size(), 16u);
  EXPECT_EQ(maps[15]["name_level"], "Training");
  EXPECT_EQ(maps[15]["mods"], json::array({"Training"}));
  const json build = ReadJson(std::string(MAPGEN_SOURCE_DATA_DIR) + "/build.json");
  for (const json& m : maps) {
    const std::string scene = m["name_level"];
    // Fails for a scene file that is missing as well as for one that does not parse.
    EXPECT_TRUE(Scene(scene).is_object()) << scene;
    const bool listed =
        std::find(build["scenes"].begin(), build["scenes"].end(), scene) != build["scenes"].end();
    EXPECT_TRUE(listed) << scene << " is not in the build list";
  }
}

TEST(CityRoads, EveryPointLinksOnAndTheGraphIsStronglyConnected) {
  // Copied out, because the pointer leads into a temporary scene that is gone when the statement
  // ends.
  const json paths = *FindObject(Scene("City")["objects"], "Paths");
  const json points = paths["components"][0]["fields"]["point_car"];
  const int n = static_cast<int>(points.size());
  ASSERT_GE(n, 60);
  ASSERT_LE(n, 120);
  std::vector<std::vector<int>> next(n), prev(n);
  for (int i = 0; i < n; ++i) {
    ASSERT_FALSE(points[i]["near_point"].empty()) << "dead end at " << i;
    for (int j : points[i]["near_point"]) {
      // Checked before use, since j indexes the reverse lists two lines on. A link from a point to
      // itself is refused too: it would hide a dead end.
      ASSERT_TRUE(j >= 0 && j < n && j != i) << i << " -> " << j;
      next[i].push_back(j);
      prev[j].push_back(i);
    }
  }
  // Strongly connected: everything is reached from point 0 both along and against the links.
  for (const auto* graph : {&next, &prev}) {
    std::vector<bool> seen(n, false);
    std::vector<int> stack{0};
    seen[0] = true;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      for (int q : (*graph)[p]) {
        if (!seen[q]) {
          // Marked when pushed, not when popped, so a point enters the stack once and cycles come
          // to an end.
          seen[q] = true;
          stack.push_back(q);
        }
      }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), n);
  }
}

class NavMeshTest : public ::testing::Test {
 protected:
  void Use(const std::string& scene) {
    nav_ = rt_->AddSubsystem(std::make_unique<eng::NavigationSystem>());
    nav_->SetNavMesh(LoadNavMesh(scene));
  }
  eng::test::TestRuntime rt_;
  // Points at the system the runtime owns; it stays null until Use has run.
  eng::NavigationSystem* nav_ = nullptr;
};

TEST_F(NavMeshTest, PavementPointsOfTheCityAreConnected) {
  Use("City");
  const json paths = *FindObject(Scene("City")["objects"], "Paths");
  const json points = paths["components"][0]["fields"]["point_man"];
  ASSERT_GT(points.size(), 10u);
  // A fixed seed, so a failing pair comes up again on the next run.
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
  for (int i = 0; i < 25; ++i) {
    const json& a = points[pick(rng)]["_position"];
    const json& b = points[pick(rng)]["_position"];
    eng::NavMeshPath path;
    ASSERT_TRUE(
        nav_->CalculatePath({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, eng::NavMesh::AllAreas, &path));
    // A true result alone is not enough: a path that stops short of its target is reported as
    // partial, and only a complete one shows that the two points are joined.
    EXPECT_EQ(path.status, eng::NavMeshPathStatus::kPathComplete) << a << " to " << b;
  }
}

TEST_F(NavMeshTest, CityGroundIsWalkableWhereCharactersAreSentAndNotOnTheSea) {
  Use("City");
  int found = 0, tried = 0;
  // The grid has 21 values of x (80 to 820) and 14 of z (305 to 838), so 294 samples.
  for (float x = 80; x < 849; x += 37) {
    for (float z = 305; z < 849; z += 41) {
      eng::NavMeshHit hit;
      ++tried;
      // A sample counts when walkable ground lies within 12 units, so one that falls inside a
      // building can still be met by the street beside it.
      if (nav_->SamplePosition({x, 0, z}, &hit, 12, eng::NavMesh::AllAreas)) ++found;
    }
  }
  EXPECT_EQ(found, tried);
  eng::NavMeshHit sea;
  EXPECT_FALSE(nav_->SamplePosition({700, -1.5f, -60}, &sea, 10, eng::NavMesh::AllAreas));
}

// The boxes of the scene's solid colliders, world axis-aligned around any turn.
struct SolidBox {
  float lo[3], hi[3];
};

std::vector<SolidBox> Solids(const json& scene) {
  std::vector<SolidBox> out;
  Walk(scene["objects"], {0, 0, 0}, [&](const json& o, const std::vector<float>& p) {
    if (!o.contains("components")) return;
    for (const json& c : o["components"]) {
      // Triggers do not block a character, so they are left out.
      if (c["type"] != "BoxCollider" || c["fields"].value("is_trigger", false)) continue;
      const json& s = c["fields"]["size"];
      const float yaw = o.contains("rotation") ? o["rotation"][1].get<float>() : 0;
      // Absolute values, because a half extent is the same whichever way the box is turned.
      const float a = yaw * 3.14159265f / 180, ca = std::abs(std::cos(a)),
                  sa = std::abs(std::sin(a));
      // The upright box that encloses the turned one: a 4 x 2 footprint has half extents 2 and 1
      // at no turn, 1 and 2 at 90 degrees, and about 2.12 both ways at 45. It may be larger than
      // the real box, never smaller. Height is untouched by yaw.
      const float hx = (s[0].get<float>() * ca + s[2].get<float>() * sa) / 2;
      const float hz = (s[0].get<float>() * sa + s[2].get<float>() * ca) / 2;
      out.push_back({{p[0] - hx, p[1] - s[1].get<float>() / 2, p[2] - hz},
                     {p[0] + hx, p[1] + s[1].get<float>() / 2, p[2] + hz}});
    }
  });
  return out;
}

TEST_F(NavMeshTest, EveryTeamSpawnZoneIsOnWalkableGroundAndClearOfColliders) {
  for (const json& m : InfoMaps()) {
    const std::string name = m["name_level"];
    const json scene = Scene(name);
    nav_ = nullptr;
    // A new runtime for each map, so no mesh is carried over from the one before.
    eng::test::TestRuntime rt;
    auto* nav = rt->AddSubsystem(std::make_unique<eng::NavigationSystem>());
    nav->SetNavMesh(LoadNavMesh(name));
    const std::vector<SolidBox> solids = Solids(scene);
    int zones = 0;
    const json* sets = FindObject(scene["objects"], "Team Sets");
    ASSERT_NE(sets, nullptr) << name;
    Walk(sets->at("children"), {0, 0, 0}, [&](const json& o, const std::vector<float>& p) {
      if (!o.contains("components") || o["components"][0]["type"] != "sc_area") return;
      ++zones;
      const auto& f = o["components"][0]["fields"];
      // Both serve as half extents around the zone's position: a width of 5 covers 10 units of x.
      const float w = f["width"], h = f["height"];
      eng::NavMeshHit hit;
      EXPECT_TRUE(nav->SamplePosition({p[0], p[1], p[2]}, &hit, 1.0f, eng::NavMesh::AllAreas))
          << name << ": " << o["name"];
      for (const SolidBox& b : solids) {
        // A box whose top is at most 0.35 above the zone counts as floor: with the zone at 0, a
        // slab up to 0.3 passes and a crate up to 1 does not.
        const bool below = b.hi[1] <= p[1] + 0.35f;
        // Tests the box against a column two units high over the zone. The comparisons are strict,
        // so a wall that merely touches the edge is no overlap, nor is a roof starting at height
        // 2.
        const bool overlaps = b.lo[0] < p[0] + w && b.hi[0] > p[0] - w && b.lo[2] < p[2] + h &&
                              b.hi[2] > p[2] - h && b.hi[1] > p[1] && b.lo[1] < p[1] + 2;
        EXPECT_FALSE(!below && overlaps)
            << name << ": " << o["name"] << " meets a collider at " << b.lo[0] << "," << b.lo[2];
      }
    });
    // Also catches a map in which no zone was found, where the checks above would never have run.
    EXPECT_GE(zones, m["teams"].get<int>()) << name;
  }
}

// A house alone on a square of ground, turned by `yaw`, baked as the generator bakes a map.
std::unique_ptr<eng::NavMeshData> BakeHouse(const mapgen::HouseSpec& spec, float yaw) {
  mapgen::World world;
  // The ground's top face lies at y 0, level with the house frame below.
  world.boxes.push_back(mapgen::Box::Between({-20, -1, -20}, {20, 0, 20}, 0, 0, "Grass", "Ground"));
  mapgen::Frame frame(&world, {2, 0, -3}, yaw, "Buildings");
  std::mt19937 rng(3);
  mapgen::BuildHouse(frame, mapgen::Palette{}, spec, rng);
  eng::NavBakeInput input;
  for (const mapgen::Box& b : world.boxes) {
    // Only boxes that have a surface and are marked for navigation take part in the bake.
    if (b.surface.empty() || !b.nav) continue;
    eng::NavBox box;
    // Scale stays at one, since the size is handed over separately and would otherwise be applied
    // twice.
    box.transform = eng::Matrix4::TRS(b.center, eng::Quaternion::Euler({0, b.yaw, 0}), {1, 1, 1});
    box.size = b.size;
    input.AddBox(box);
  }
  eng::NavBakeSettings settings;
  settings.cell_size = 0.35f;
  settings.tile_cells = 96;
  return eng::NavMeshBuilder::Bake(input, settings);
}

// Houses of every roof and size, at quarter turns: from outside, a walker reaches the middle of
// the room through the doors and the path is no shorter than the walls allow.
TEST(ArenaHouses, TheRoomIsReachedThroughItsDoors) {
  struct Case {
    float width, depth, door;
    int storeys;
    mapgen::RoofKind roof;
    bool back_door;
  };
  const Case cases[] = {{10, 8, 2.2f, 1, mapgen::RoofKind::kGable, true},
                        {8, 6, 2.2f, 3, mapgen::RoofKind::kFlat, false},
                        {22, 16, 6, 1, mapgen::RoofKind::kGable, true}};
  for (const Case& c : cases) {
    // The bake works on a grid, so each quarter turn lays walls and doors differently across the
    // cells.
    for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
      mapgen::HouseSpec spec;
      spec.width = c.width;
      spec.depth = c.depth;
      spec.door_width = c.door;
      spec.storeys = c.storeys;
      spec.roof = c.roof;
      spec.back_door = c.back_door;
      eng::test::TestRuntime rt;
      auto* nav = rt->AddSubsystem(std::make_unique<eng::NavigationSystem>());
      auto data = BakeHouse(spec, yaw);
      ASSERT_NE(data, nullptr);
      nav->SetNavMesh(std::move(data));
      mapgen::World scratch;
      // Must repeat the origin and yaw used in BakeHouse; it serves only to turn house coordinates
      // into world ones, and nothing is built in the scratch world.
      const mapgen::Frame frame(&scratch, {2, 0, -3}, yaw, "");
      const eng::Vector3 inside = frame.At({0, 0, 0});
      // Four units out from the back wall: z 8 in house coordinates for a depth of 8.
      const eng::Vector3 behind = frame.At({0, 0, c.depth / 2 + 4});
      eng::NavMeshHit hit;
      // The small radius makes sure the room's own floor is walkable, and not just ground outside
      // its walls.
      ASSERT_TRUE(nav->SamplePosition(inside, &hit, 0.5f, eng::NavMesh::AllAreas))
          << c.width << " at " << yaw;
      eng::NavMeshPath path;
      ASSERT_TRUE(nav->CalculatePath(behind, inside, eng::NavMesh::AllAreas, &path));
      EXPECT_EQ(path.status, eng::NavMeshPathStatus::kPathComplete) << c.width << " at " << yaw;
      float length = 0;
      for (size_t i = 1; i < path.corners.size(); ++i) {
        length += eng::Vector3::Distance(path.corners[i - 1], path.corners[i]);
      }
      // Round the side when there is no back door; straight in when there is.
      EXPECT_GE(length, c.depth / 2 + 3.5f) << c.width << " at " << yaw;
      if (!c.back_door) {
        // For the 8 x 6 house the path must be longer than 3 + 4 + 4 = 11, while the straight line
        // is 7, so a way through the back wall would be caught.
        EXPECT_GT(length, c.depth / 2 + 4 + c.width / 2) << c.width << " at " << yaw;
      }
    }
  }
}

}  // namespace

namespace {

// The shade baked into a map's meshes: dark where walls meet the ground, open elsewhere. Rooms
// are shaded through, so the open share is counted on the faces that look up (ground, roofs).
TEST(MapMeshes, CarryBakedOcclusionInTheirVertexColours) {
  for (const char* map : {"Yard", "City"}) {
    const std::filesystem::path dir =
        std::filesystem::path(MAPGEN_GENERATED_DIR) / "meshes" / "maps" / map;
    size_t vertices = 0, shaded = 0, up = 0, open = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::string error;
      const auto mesh = eng::Mesh::LoadGltf(entry.path().string(), &error);
      ASSERT_TRUE(mesh) << error;
      for (const eng::Vertex& v : mesh->vertices) {
        ++vertices;
        if (v.color.r < 200) ++shaded;
        // Normals within about 25 degrees of straight up, so walls and steep faces are left out.
        if (v.normal.y > 0.9f) {
          ++up;
          if (v.color.r == 255) ++open;
        }
        // Occlusion is a shade of grey, so red has to equal green.
        EXPECT_EQ(v.color.r, v.color.g);
      }
    }
    // More than one vertex in fifty must be darkened. The comparison is strict, so a folder that
    // yields no vertices fails here rather than passing.
    EXPECT_GT(shaded, vertices / 50) << map;
    EXPECT_GT(open, up / 3) << map;
  }
}

}  // namespace
