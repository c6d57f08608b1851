// The geometry of the radar, the minimap and the minimap markers' edge arrows, as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/object.h"
#include "gui/map/sc_minimap.h"
#include "gui/map/sc_mp_icon.h"
#include "gui/map/sc_radar.h"
#include "tests/harness/harness.h"
#include "tests/game/register_all.h"

namespace {

struct RadarCase {
  float scale, offset_scale;
  eng::Vector3 map, world, radar;
};

class WorldToRadar : public ::testing::TestWithParam<RadarCase> {};

TEST_P(WorldToRadar, MapsAndCentresTheCamera) {
  const RadarCase& c = GetParam();
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(1);
  auto* radar = rt.CreateWith<sc_radar>("Radar");
  eng::Object* map = rt.CreateObject("map");
  map->transform().set_local_position(c.map);
  radar->transform_map = map;
  radar->scale = c.scale;
  radar->offset_scale = c.offset_scale;
  const eng::Vector3 at = radar->MapPosition(c.world);
  EXPECT_NEAR(at.x, c.radar.x, 1e-4f);
  EXPECT_NEAR(at.y, c.radar.y, 1e-4f);
  EXPECT_EQ(at.z, 0);
  // A camera standing at the point puts it at the radar's centre.
  const eng::Vector3 root = radar->RootPosition(c.world);
  EXPECT_NEAR(root.x + at.x, 0, 1e-4f);
  EXPECT_NEAR(root.y + at.y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WorldToRadar,
    ::testing::Values(
        // World x goes right and world z goes up; height is dropped.
        RadarCase{1, 1, {0, 0, 0}, {10, 5, 20}, {10, 20, 0}},
        RadarCase{2, 1, {0, 0, 0}, {-3, 0, 4}, {-6, 8, 0}},
        RadarCase{2, 0.5f, {0, 0, 0}, {-3, 0, 4}, {-3, 4, 0}},
        // Measured from the map object, whatever its height.
        RadarCase{1.6f, 1, {50, 7, -20}, {60, 0, -30}, {16, -16, 0}}));

struct ArrowCase {
  eng::Vector3 marker, arrow;
  float mini_map_scale;
  bool shown;
  std::optional<float> heading;
};

class EdgeArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(EdgeArrow, ShowsBeyondTheMinimapAndPoints) {
  const ArrowCase& c = GetParam();
  EXPECT_EQ(sc_mp_icon::ArrowShown(eng::Vector3::Distance(c.marker, c.arrow), c.mini_map_scale),
            c.shown);
  const std::optional<float> heading = sc_mp_icon::ArrowHeading(c.marker, c.arrow);
  ASSERT_EQ(heading.has_value(), c.heading.has_value());
  if (heading) EXPECT_NEAR(*heading, *c.heading, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, EdgeArrow,
    ::testing::Values(
        // Within mini_map_scale x 100 of the centre the arrow hides; at and beyond it shows.
        ArrowCase{{0, 0, -99}, {0, 0, 0}, 1, false, 0.0f},
        ArrowCase{{0, 0, -100}, {0, 0, 0}, 1, true, 0.0f},
        ArrowCase{{-250, 0, 0}, {0, 0, 0}, 3, false, 90.0f},
        ArrowCase{{-300, 0, 0}, {0, 0, 0}, 3, true, 90.0f},
        ArrowCase{{0, 0, 500}, {0, 0, 0}, 1, true, 180.0f},
        // One point: no heading to take.
        ArrowCase{{5, 0, 5}, {5, 0, 5}, 1, false, std::nullopt}));

struct MinimapCase {
  sc_minimap::EnumMMAxis axis;
  int w, h;
  float size;
  eng::Vector2 pos;
  eng::Rect camera, frame;
};

class MinimapRect : public ::testing::TestWithParam<MinimapCase> {};

TEST_P(MinimapRect, CameraAndFrameFollowTheScreen) {
  const MinimapCase& c = GetParam();
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(1);
  auto* minimap = rt.CreateWith<sc_minimap>("Minimap");
  minimap->axis = c.axis;
  minimap->size = c.size;
  minimap->pos = c.pos;
  const sc_minimap::Layout l = minimap->LayoutFor(c.w, c.h);
  auto expect = [](const eng::Rect& r, const eng::Rect& want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
  };
  expect(l.camera, c.camera);
  expect(l.frame, c.frame);
}

using Axis = sc_minimap::EnumMMAxis;
INSTANTIATE_TEST_SUITE_P(
    Screens, MinimapRect,
    ::testing::Values(
        // 1280 x 720, by width and height: 200 px, the frame 5 px wider on every side.
        MinimapCase{Axis::xy, 1280, 720, 1, {0.1f, 0.9f}, {128, 448, 200, 200},
                    {123, 67, 210, 210}},
        // A phone held upright, measured on its width.
        MinimapCase{Axis::x, 720, 1280, 2, {0, 1}, {0, 1208, 72, 72}, {-0.9f, -0.9f, 73.8f, 73.8f}},
        // A wide screen measured on its height, at half size.
        MinimapCase{Axis::y, 2560, 1080, 0.5f, {0.5f, 0.5f}, {1280, 513, 27, 27},
                    {1278.65f, 538.65f, 29.7f, 29.7f}}));

struct BarCase {
  float procent;
  int count, index;
};

class CaptureBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(CaptureBar, PicksTheProgressPicture) {
  EXPECT_EQ(sc_radar_base::BarIndex(GetParam().procent, GetParam().count), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, CaptureBar,
    ::testing::Values(BarCase{0, 25, 0}, BarCase{50, 25, 12}, BarCase{100, 25, 24},
                      // Out-of-range progress from the network stays on the list.
                      BarCase{-10, 25, 0}, BarCase{130, 25, 24},
                      // Without pictures there is none to show.
                      BarCase{50, 0, -1}));

struct TurnCase {
  bool rotate, rotate_freeze;
  float world_z;  // the icon's heading on the screen
};

class IconTurn : public ::testing::TestWithParam<TurnCase> {};

// The radar turned by 70 degrees, the target heading 40 degrees.
TEST_P(IconTurn, FollowsTheTargetOrStaysUpright) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  auto* radar = rt.CreateWith<sc_radar>("Radar");
  eng::Object* turned = rt.CreateObject("rotate");
  turned->transform().set_local_euler_angles({0, 0, 70});
  eng::Object* target = rt.CreateObject("target");
  target->transform().set_euler_angles({0, 40, 0});
  eng::Object* made = rt.CreateObject("icon");
  made->transform().SetParent(&turned->transform(), false);
  auto* icon = made->AddComponent<sc_radar_icon>();
  icon->script_radar = radar;
  icon->target = target;
  icon->rotate = GetParam().rotate;
  icon->rotate_freeze = GetParam().rotate_freeze;
  rt.Step(1);
  const float z = made->transform().euler_angles().z;
  EXPECT_NEAR(std::remainder(z - GetParam().world_z, 360.0f), 0, 1e-3f) << z;
}

INSTANTIATE_TEST_SUITE_P(Cases, IconTurn,
                         ::testing::Values(TurnCase{false, false, 70}, TurnCase{true, false, 30},
                                           TurnCase{true, true, 0}, TurnCase{false, true, 0}));

}  // namespace
