/*
 * Draws the menu's faces, marks and item pictures, either in pixels from the border or in
 * hundredths of the width. Plate and Badge lay down shared backgrounds that the smaller functions
 * paint over, so they have to run first. The progress bars come from a template with one function
 * per step and are appended to the fixed table by WidgetPictures. The result is one list that
 * WriteAll in main.cpp draws and saves.
 */
#include "tools/hudgen/widget_art.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace hudgen {
namespace {

// These constants and Mid are private to this file. Those of the same name in the other art files
// are separate copies, so a colour changed here does not change there.
const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold{0.98f, 0.78f, 0.25f, 1};
const Rgba kDark{0.06f, 0.07f, 0.09f, 0.82f};

P Mid(const Canvas& c) {
  return {static_cast<float>(c.width()) / 2, static_cast<float>(c.height()) / 2};
}

// A rounded plate filling the picture, with an edge line.
void Plate(Canvas& c, const Rgba& fill, const Rgba& edge, float corner, float line) {
  const P m = Mid(c);
  const Shape box = RoundBox(m, {m.x - 1, m.y - 1}, corner);
  // A fill with zero alpha is skipped, leaving the edge alone on a clear middle.
  if (fill.a > 0) c.Paint(box, fill);
  // Half of `line` falls outside the box and is cut away, so the visible edge is half as wide as
  // asked: 5 in CellSelect shows as 2.5 pixels.
  c.Paint(Intersect(Outline(box, line), Grow(box, 0)), edge);
}

void Cell(Canvas& c) {
  Plate(c, {0.10f, 0.12f, 0.16f, 0.8f}, {1, 1, 1, 0.35f}, 10, 2);
}
void CellSelect(Canvas& c) {
  Plate(c, {0.98f, 0.78f, 0.25f, 0.12f}, kGold, 10, 5);
}
void Slot(Canvas& c) {
  Plate(c, {0.08f, 0.09f, 0.12f, 0.85f}, {1, 1, 1, 0.5f}, 8, 2);
}
void LevelBar(Canvas& c) {
  const P m = Mid(c);
  // The corner radius equals the half width, which turns both ends into half circles. At 16 by 64
  // the half sizes are 7 and 31 with a corner of 7. This relies on the picture being taller than
  // wide.
  c.Paint(RoundBox(m, {m.x - 1, m.y - 1}, m.x - 1), kWhite);
}
void DropBack(Canvas& c) {
  Plate(c, {0.05f, 0.06f, 0.08f, 0.92f}, {0.98f, 0.78f, 0.25f, 0.8f}, 8, 2);
}
void DropArrow(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  c.Paint(Polygon({{30 * s, 40 * s}, {70 * s, 40 * s}, {50 * s, 64 * s}}), kWhite);
}
void SliderTrack(Canvas& c) {
  const P m = Mid(c);
  // The groove takes the middle 35 percent of the height: on 128 by 32 it is 11.2 pixels high,
  // with ends fully rounded by a corner of 5.6.
  c.Paint(RoundBox(m, {m.x - 2, m.y * 0.35f}, m.y * 0.35f), {0, 0, 0, 0.6f});
  c.Paint(Outline(RoundBox(m, {m.x - 2, m.y * 0.35f}, m.y * 0.35f), 1.5f), {1, 1, 1, 0.6f});
}
void SliderThumb(Canvas& c) {
  const P m = Mid(c);
  c.Paint(RoundBox(m, {m.x - 2, m.y - 2}, m.x * 0.6f), {0.95f, 0.95f, 0.97f, 0.95f});
  // This outline is not cut to the shape, so 1 of its 2 pixels lies outside the thumb. The 2 pixel
  // inset above leaves room for it; a thicker line needs a larger inset.
  c.Paint(Outline(RoundBox(m, {m.x - 2, m.y - 2}, m.x * 0.6f), 2), kGold);
}
// A list's scroll bar: a dark groove and a gold thumb, seen over the light cells and panels.
void ScrollTrack(Canvas& c) {
  Plate(c, {0, 0, 0, 0.55f}, {1, 1, 1, 0.35f}, 6, 1.5f);
}
void ScrollThumb(Canvas& c) {
  Plate(c, {0.98f, 0.78f, 0.25f, 0.9f}, {0.45f, 0.33f, 0.05f, 1}, 6, 1.5f);
}
void TextField(Canvas& c) {
  Plate(c, {0, 0, 0, 0.55f}, {1, 1, 1, 0.7f}, 6, 2);
}

// The marks stand on a dark round badge so they read over any map picture.
void Badge(Canvas& c, const Rgba& rim) {
  const P m = Mid(c);
  c.Paint(Circle(m, m.x - 1), kDark);
  // At width 64 the disc has radius 31 and the ring spans 27.5 to 30.5, so the rim stays on the
  // dark disc.
  c.Paint(Ring(m, m.x - 3, 3), rim);
}
void MarkHd(Canvas& c) {
  Badge(c, kGold);
  const float s = static_cast<float>(c.width()) / 100, w = 4.5f * s;
  // The first three strokes form the H, the last stroke and the arc the D. The arc's 270 to 450
  // degrees is the right half, from (60, 35) down to (60, 65), which closes against the stem at x
  // 58.
  c.Paint(Union({Segment({24 * s, 34 * s}, {24 * s, 66 * s}, w),
                 Segment({44 * s, 34 * s}, {44 * s, 66 * s}, w),
                 Segment({24 * s, 50 * s}, {44 * s, 50 * s}, w),
                 Segment({58 * s, 34 * s}, {58 * s, 66 * s}, w),
                 Arc({60 * s, 50 * s}, 15 * s, w, 270, 450)}),
          kWhite);
}
void MarkNew(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  // The box stops 1 pixel short of the border because the uncut white outline reaches 1 pixel
  // beyond it.
  const Shape tag = RoundBox({w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, h / 3);
  c.Paint(tag, {0.85f, 0.15f, 0.15f, 0.95f});
  c.Paint(Outline(tag, 2), kWhite);
  // A star on the tag.
  const float r = h * 0.32f;
  // The same corners as Star in menu_art.cpp: long and short radii in turn, 36 degrees apart,
  // starting straight up. The size follows the height, since the tag is wider than high; at 96 by
  // 48 the long radius is about 15.4 pixels.
  std::vector<P> star;
  for (int k = 0; k < 10; ++k) {
    const float a = -1.5708f + static_cast<float>(k) * 0.6283f;
    const float d = k % 2 ? r * 0.45f : r;
    star.push_back({w / 2 + d * std::cos(a), h / 2 + d * std::sin(a)});
  }
  c.Paint(Polygon(star), kWhite);
}
void MarkVehicles(Canvas& c) {
  Badge(c, {0.4f, 0.8f, 1, 1});
  const float s = static_cast<float>(c.width()) / 100;
  // MarkNoVehicles in menu_art.cpp repeats this car, so keep the coordinates of both in step.
  c.Paint(Union({RoundBox({50 * s, 55 * s}, {27 * s, 8 * s}, 4 * s),
                 Polygon({{32 * s, 48 * s}, {40 * s, 36 * s}, {62 * s, 36 * s}, {70 * s, 48 * s}}),
                 Circle({35 * s, 65 * s}, 7 * s), Circle({65 * s, 65 * s}, 7 * s)}),
          kWhite);
}
void MarkTeam(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  c.Paint(Circle({50 * s, 50 * s}, 47 * s), kDark);
  // The head ends at y 48 and the shoulders start at 56, and that dark gap keeps them apart as two
  // shapes.
  c.Paint(Union({Circle({50 * s, 34 * s}, 14 * s), RoundBox({50 * s, 72 * s}, {24 * s, 16 * s}, 12 * s)}),
          {0.55f, 0.85f, 0.45f, 1});
}
// Over the whole cell: a green frame and a tick in the top-right corner.
void MarkVoted(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  // The fill has an alpha of only 0.12, so whatever lies under the frame still shows through.
  Plate(c, {0.2f, 0.8f, 0.3f, 0.12f}, {0.3f, 0.9f, 0.4f, 1}, 10, 5);
  const P t{w * 0.82f, h * 0.18f};
  c.Paint(Circle(t, w * 0.12f), {0.2f, 0.7f, 0.3f, 1});
  // Both strokes share the tick's lowest point, where their round ends form a smooth joint. On 128
  // by 128 the badge is centred near (105, 23) with a radius of about 15.4, and the tick is placed
  // relative to that centre so they move together.
  c.Paint(Union({Segment({t.x - w * 0.06f, t.y}, {t.x - w * 0.015f, t.y + h * 0.05f}, w * 0.018f),
                 Segment({t.x - w * 0.015f, t.y + h * 0.05f}, {t.x + w * 0.065f, t.y - h * 0.045f},
                         w * 0.018f)}),
          kWhite);
}

// Loadout goods, one look per kind, drawn as solid shapes that read at cell size.
void ItemVest(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  // The corner at (50, 30) lies below its neighbours at y 18 and cuts the neck opening.
  c.Paint(Union({Polygon({{26 * s, 22 * s}, {40 * s, 18 * s}, {50 * s, 30 * s}, {60 * s, 18 * s},
                          {74 * s, 22 * s}, {78 * s, 84 * s}, {22 * s, 84 * s}})}),
          {0.35f, 0.42f, 0.3f, 1});
  c.Paint(Union({RoundBox({38 * s, 60 * s}, {8 * s, 7 * s}, 2 * s),
                 RoundBox({62 * s, 60 * s}, {8 * s, 7 * s}, 2 * s)}),
          {0.22f, 0.27f, 0.2f, 1});
}
void ItemHelmet(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  // 180 to 360 degrees is the upper half on screen, so the arc forms the dome, and the flat box
  // across its foot is the brim.
  c.Paint(Union({Arc({50 * s, 62 * s}, 22 * s, 22 * s, 180, 360),
                 RoundBox({50 * s, 64 * s}, {34 * s, 5 * s}, 3 * s)}),
          {0.4f, 0.45f, 0.32f, 1});
}
void ItemBackpack(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  c.Paint(RoundBox({50 * s, 56 * s}, {24 * s, 30 * s}, 10 * s), {0.55f, 0.4f, 0.22f, 1});
  c.Paint(RoundBox({50 * s, 66 * s}, {16 * s, 10 * s}, 4 * s), {0.42f, 0.3f, 0.16f, 1});
  // The strap's ends sit at y 28, just below the bag's top at 26, so it joins the bag without a
  // gap.
  c.Paint(Arc({50 * s, 28 * s}, 10 * s, 4 * s, 180, 360), {0.42f, 0.3f, 0.16f, 1});
}
void ItemMedkit(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  c.Paint(RoundBox({50 * s, 55 * s}, {32 * s, 26 * s}, 6 * s), {0.95f, 0.95f, 0.95f, 1});
  // Both bars share the case's centre at (50, 55); move all three together.
  c.Paint(Union({RoundBox({50 * s, 55 * s}, {6 * s, 17 * s}, 1 * s),
                 RoundBox({50 * s, 55 * s}, {17 * s, 6 * s}, 1 * s)}),
          {0.85f, 0.12f, 0.12f, 1});
}
// A burger: bun, patty and lettuce.
void ItemFood(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  c.Paint(Arc({50 * s, 52 * s}, 20 * s, 14 * s, 180, 360), {0.85f, 0.58f, 0.25f, 1});
  // Painted after the upper bun so that it hides the lower part of the arc's round caps, which
  // reach down to y 59. The patty and the lower bun then overlap the layer above by a unit or two,
  // which leaves no gaps.
  c.Paint(RoundBox({50 * s, 56 * s}, {36 * s, 4 * s}, 3 * s), {0.35f, 0.7f, 0.25f, 1});
  c.Paint(RoundBox({50 * s, 64 * s}, {34 * s, 6 * s}, 5 * s), {0.4f, 0.22f, 0.12f, 1});
  c.Paint(RoundBox({50 * s, 75 * s}, {32 * s, 6 * s}, 5 * s), {0.85f, 0.58f, 0.25f, 1});
}
// A bottle of water with a blue cap and label.
void ItemWater(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  // The body starts at y 34 and the shoulders end at 36. Painting them as one Union keeps that
  // overlap from being blended twice, which would show because the colour is not fully opaque.
  c.Paint(Union({RoundBox({50 * s, 60 * s}, {15 * s, 26 * s}, 6 * s),
                 Polygon({{38 * s, 36 * s}, {62 * s, 36 * s}, {56 * s, 24 * s}, {44 * s, 24 * s}})}),
          {0.7f, 0.88f, 1, 0.95f});
  c.Paint(RoundBox({50 * s, 19 * s}, {7 * s, 5 * s}, 2 * s), {0.1f, 0.35f, 0.85f, 1});
  c.Paint(RoundBox({50 * s, 62 * s}, {15 * s, 8 * s}, 1 * s), {0.1f, 0.35f, 0.85f, 1});
}
// A mug of beer with a foam head and a handle.
void ItemBeer(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  // The handle is a whole ring painted first. The opaque mug then covers everything left of x 66,
  // so only the outer part shows.
  c.Paint(Ring({70 * s, 56 * s}, 11 * s, 6 * s), {0.85f, 0.85f, 0.8f, 1});
  c.Paint(RoundBox({46 * s, 58 * s}, {20 * s, 26 * s}, 4 * s), {0.95f, 0.7f, 0.15f, 1});
  // The foam goes last, as it has to hide the mug's straight top edge at y 32.
  c.Paint(Union({Circle({34 * s, 32 * s}, 9 * s), Circle({46 * s, 29 * s}, 10 * s),
                 Circle({58 * s, 32 * s}, 9 * s)}),
          {1, 0.98f, 0.92f, 1});
}
void ItemClip(Canvas& c) {
  const float s = static_cast<float>(c.width()) / 100;
  // Top and bottom are both 24 units wide, with the bottom shifted 6 to the right, which gives the
  // slant.
  c.Paint(Polygon({{38 * s, 14 * s}, {62 * s, 14 * s}, {68 * s, 86 * s}, {44 * s, 86 * s}}),
          {0.25f, 0.25f, 0.27f, 1});
  c.Paint(RoundBox({50 * s, 12 * s}, {8 * s, 5 * s}, 3 * s), kGold);
}
void CellEmpty(Canvas& c) {
  const P m = Mid(c);
  c.Paint(Ring(m, m.x * 0.35f, 3), {1, 1, 1, 0.25f});
}

// A progress bar over a mode object, filled to `Step` of 24 (one step for each 4.16 percent).
template <int Step>
void ProgressBar(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  c.Paint(RoundBox({w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, h / 4), {0.05f, 0.05f, 0.05f, 0.7f});
  // The full length is the width less 3 pixels on each side, 122 at width 128. Step 0 already
  // shows 4.88 pixels, step 11 shows 58.56 and step 24 all 122. The centre of the box below moves
  // with the length, so the left end stays at x 3.
  const float fill = (w - 6) * static_cast<float>(Step + 1) / 25;
  c.Paint(RoundBox({3 + fill / 2, h / 2}, {fill / 2, h / 2 - 4}, h / 6), {1, 1, 1, 1});
}

template <int... Steps>
void AddProgressBars(std::vector<Picture>& out, std::integer_sequence<int, Steps...>) {
  (out.push_back({"progress_bar_" + std::to_string(Steps), 128, 16, ProgressBar<Steps>}), ...);
}

// The sequence for 25 runs from 0 to 24, and the bars are added in that order. Picture stores a
// plain function pointer, so the step must be a template argument: each bar gets its own function.
std::vector<Picture> ProgressBars() {
  std::vector<Picture> out;
  AddProgressBars(out, std::make_integer_sequence<int, 25>());
  return out;
}

}  // namespace

const std::vector<Picture>& WidgetPictures() {
  static const std::vector<Picture> pictures = {
      {"cell", 64, 64, Cell},
      {"cell_select", 64, 64, CellSelect},
      {"slot", 64, 64, Slot},
      {"level_bar", 16, 64, LevelBar},
      {"drop_back", 64, 64, DropBack},
      {"drop_arrow", 64, 64, DropArrow},
      {"slider_track", 128, 32, SliderTrack},
      {"slider_thumb", 32, 48, SliderThumb},
      {"scroll_track", 16, 64, ScrollTrack},
      {"scroll_thumb", 16, 64, ScrollThumb},
      {"text_field", 64, 32, TextField},
      {"mark_hd", 64, 64, MarkHd},
      {"mark_new", 96, 48, MarkNew},
      {"mark_vehicles", 64, 64, MarkVehicles},
      {"mark_team", 48, 48, MarkTeam},
      {"mark_voted", 128, 128, MarkVoted},
      {"item_vest", 96, 96, ItemVest},
      {"item_helmet", 96, 96, ItemHelmet},
      {"item_backpack", 96, 96, ItemBackpack},
      {"item_medkit", 96, 96, ItemMedkit},
      {"item_food", 96, 96, ItemFood},
      {"item_water", 96, 96, ItemWater},
      {"item_beer", 96, 96, ItemBeer},
      {"item_clip", 64, 64, ItemClip},
      {"cell_empty", 64, 64, CellEmpty},
  };
  // Joins the fixed table and the bars once, on the first call. `pictures` must be declared before
  // this, as the lambda copies it. Callers get a reference to this static list, which stays valid
  // for the rest of the run.
  static const std::vector<Picture> all = [] {
    std::vector<Picture> list = pictures;
    for (const Picture& bar : ProgressBars()) list.push_back(bar);
    return list;
  }();
  return all;
}

}  // namespace hudgen
