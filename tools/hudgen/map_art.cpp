/*
 * Builds small pictures by painting the distance shapes of sdf.h, mostly in white, onto a canvas
 * that starts out transparent. The table at the end pairs a file name and a size with a draw
 * function; WriteAll in main.cpp makes a canvas of that size, calls the function once and writes
 * the PNG. The functions share no state and take nothing but the canvas, whose size sets their
 * scale. Later paint lies over earlier paint, so the order of calls inside a function matters.
 */
#include "tools/hudgen/map_art.h"

#include <string>
#include <utility>

namespace hudgen {
namespace {

const Rgba kWhite{1, 1, 1, 1};

P Mid(const Canvas& c) {
  return {static_cast<float>(c.width()) / 2, static_cast<float>(c.height()) / 2};
}

// The box keeps `inset` pixels free on each side, which leaves room for the soft edge. On a 128 by
// 64 canvas an inset of 2 gives half sizes of 62 and 30.
Shape Full(const Canvas& c, float inset, float corner) {
  const P m = Mid(c);
  return RoundBox(m, {m.x - inset, m.y - inset}, corner);
}

// The score tile: a dark plate; the team overlay is a white rim the team colour tints.
void ScoreTile(Canvas& c) {
  c.Paint(Full(c, 1, 10), {0.05f, 0.06f, 0.08f, 0.72f});
  // An outline is centred on the edge, so half of it would lie outside the plate. Intersecting it
  // with the plate itself (Grow by 0 changes nothing) keeps the inner half: thickness 2 shows as a
  // 1 pixel rim. The frames below use the same pattern.
  c.Paint(Intersect(Outline(Full(c, 1, 10), 2), Grow(Full(c, 1, 10), 0)), {1, 1, 1, 0.35f});
}
void ScoreTeam(Canvas& c) {
  c.Paint(Intersect(Outline(Full(c, 2, 10), 6), Grow(Full(c, 2, 10), 0)), kWhite);
}
void PointFrame(Canvas& c) {
  c.Paint(Intersect(Outline(Full(c, 2, 8), 7), Grow(Full(c, 2, 8), 0)), kWhite);
}

// One to five figures over the tile: how many characters the team has.
template <int N>
void Players(Canvas& c) {
  const float h = static_cast<float>(c.height());
  // Five figures fit at sixths of the width, and the second term of x shifts smaller groups so
  // they stay centred. At width 96 the step is 16: five figures stand at 16 to 80, two at 40 and
  // 56, one at 48. With N = 0 the loop never runs and the picture stays transparent.
  const float step = static_cast<float>(c.width()) / 6;
  for (int i = 0; i < N; ++i) {
    const float x = step * static_cast<float>(i + 1) + (5 - N) * step / 2;
    c.Paint(Union({Circle({x, h * 0.3f}, h * 0.18f),
                   RoundBox({x, h * 0.78f}, {h * 0.2f, h * 0.22f}, h * 0.12f)}),
            kWhite);
  }
}

// The radar's frame: a square rim with a dark ring inside.
void RadarFrame(Canvas& c) {
  c.Paint(Intersect(Outline(Full(c, 3, 18), 8), Grow(Full(c, 3, 18), 0)), kWhite);
  // The white rim covers 3 to 7 pixels from the border and this ring 9 to 10.5, so a clear gap of
  // 2 pixels separates them.
  c.Paint(Intersect(Outline(Full(c, 9, 14), 3), Grow(Full(c, 9, 14), 0)), {0, 0, 0, 0.5f});
}
// The minimap frame: a thin square rim the radar colour tints.
void MinimapFrame(Canvas& c) {
  c.Paint(Intersect(Outline(Full(c, 2, 6), 5), Grow(Full(c, 2, 6), 0)), kWhite);
}

// Radar icons, white for the tint: a character on foot (arrow), in a car, in a helicopter, dead.
void IconFoot(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  // The third corner, at y 44, lies above the two tail corners at 56 and notches the arrow's foot.
  // Polygon copes with such inward corners.
  c.Paint(Polygon({{32 * s, 6 * s}, {54 * s, 56 * s}, {32 * s, 44 * s}, {10 * s, 56 * s}}), kWhite);
}
void IconCar(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(RoundBox({32 * s, 32 * s}, {14 * s, 26 * s}, 6 * s), kWhite);
  // Black at 0.6 over opaque white gives an opaque grey of 0.4, not a hole, so a tint still
  // colours the windscreen, only darker.
  c.Paint(RoundBox({32 * s, 22 * s}, {10 * s, 5 * s}, 2 * s), {0, 0, 0, 0.6f});
}
void IconHelicopter(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(Union({Circle({32 * s, 30 * s}, 12 * s), Segment({32 * s, 30 * s}, {32 * s, 60 * s}, 3 * s),
                 Segment({6 * s, 30 * s}, {58 * s, 30 * s}, 2 * s),
                 Segment({32 * s, 4 * s}, {32 * s, 56 * s}, 2 * s)}),
          kWhite);
}
void IconDead(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(Union({Segment({14 * s, 14 * s}, {50 * s, 50 * s}, 6 * s),
                 Segment({50 * s, 14 * s}, {14 * s, 50 * s}, 6 * s)}),
          kWhite);
}
// Mode objects: the bomb, a flag and a flag's base.
void IconBomb(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(Circle({30 * s, 36 * s}, 20 * s), {0.1f, 0.1f, 0.1f, 1});
  c.Paint(Ring({30 * s, 36 * s}, 20 * s, 3 * s), kWhite);
  // The fuse starts at (42, 20), which is exactly 20 units from the bomb's centre at (30, 36), so
  // it grows out of the rim.
  c.Paint(Segment({42 * s, 20 * s}, {52 * s, 8 * s}, 3 * s), {1, 0.7f, 0.2f, 1});
}
void IconFlag(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(Segment({16 * s, 6 * s}, {16 * s, 60 * s}, 3 * s), kWhite);
  c.Paint(Polygon({{18 * s, 8 * s}, {56 * s, 20 * s}, {18 * s, 34 * s}}), kWhite);
}
void IconFlagBase(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(Ring({32 * s, 32 * s}, 24 * s, 6 * s), kWhite);
  c.Paint(Circle({32 * s, 32 * s}, 8 * s), kWhite);
}
template <char Letter>
void IconBase(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(Ring({32 * s, 32 * s}, 26 * s, 5 * s), kWhite);
  if constexpr (Letter == 'A') {
    c.Paint(Union({Segment({22 * s, 46 * s}, {32 * s, 16 * s}, 3 * s),
                   Segment({42 * s, 46 * s}, {32 * s, 16 * s}, 3 * s),
                   Segment({26 * s, 36 * s}, {38 * s, 36 * s}, 3 * s)}),
            kWhite);
  } else if constexpr (Letter == 'B') {
    // Angles run clockwise on screen, so 270 to 450 is the right half, from top to bottom; the end
    // is written as 450 because Arc needs it above the start. The bows span y 16 to 31 and 31 to
    // 46, matching the stem's height.
    c.Paint(Union({Segment({24 * s, 16 * s}, {24 * s, 46 * s}, 3 * s),
                   Arc({30 * s, 23.5f * s}, 7.5f * s, 5 * s, 270, 450),
                   Arc({30 * s, 38.5f * s}, 7.5f * s, 5 * s, 270, 450)}),
            kWhite);
  } else {
    // Any letter other than A or B lands here. The arc runs from 45 through 180 to 315 and leaves
    // the right side open.
    c.Paint(Arc({33 * s, 31 * s}, 13 * s, 5 * s, 45, 315), kWhite);
  }
}
// The edge arrow of a minimap marker, pointing up.
void EdgeArrow(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 64;
  c.Paint(Polygon({{32 * s, 4 * s}, {58 * s, 56 * s}, {32 * s, 42 * s}, {6 * s, 56 * s}}), kWhite);
}

}  // namespace

const std::vector<Picture>& MapPictures() {
  // Built once, on the first call, and alive until the program ends, so WriteAll may hold its
  // address. The name becomes the file name, so a name used twice, even in another list, would
  // overwrite the earlier picture.
  static const std::vector<Picture> pictures = {
      {"score_tile", 128, 64, ScoreTile},
      {"score_team", 128, 64, ScoreTeam},
      {"point_frame", 64, 64, PointFrame},
      {"players_0", 96, 24, Players<0>},
      {"players_1", 96, 24, Players<1>},
      {"players_2", 96, 24, Players<2>},
      {"players_3", 96, 24, Players<3>},
      {"players_4", 96, 24, Players<4>},
      {"players_5", 96, 24, Players<5>},
      {"radar_frame", 256, 256, RadarFrame},
      {"minimap_frame", 128, 128, MinimapFrame},
      {"radar_foot", 64, 64, IconFoot},
      {"radar_car", 64, 64, IconCar},
      {"radar_helicopter", 64, 64, IconHelicopter},
      {"radar_dead", 64, 64, IconDead},
      {"radar_bomb", 64, 64, IconBomb},
      {"radar_flag", 64, 64, IconFlag},
      {"radar_flag_base", 64, 64, IconFlagBase},
      {"radar_base_a", 64, 64, IconBase<'A'>},
      {"radar_base_b", 64, 64, IconBase<'B'>},
      {"radar_base_c", 64, 64, IconBase<'C'>},
      {"edge_arrow", 64, 64, EdgeArrow},
  };
  return pictures;
}

}  // namespace hudgen
