/*
 * Paints the mode icons and rank badges in hundredths of the picture's width, so one set of
 * coordinates serves each size in the table at the end. A mode function lays down the plate first
 * and then its glyph, since paint only covers what is already there. The rank badges come from one
 * template that picks chevrons, a bar or stars by its number. WriteAll in main.cpp walks the table
 * and calls each function on a fresh canvas.
 */
#include "tools/hudgen/menu_art.h"

#include <cmath>

namespace hudgen {
namespace {

const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold{0.98f, 0.78f, 0.25f, 1};
const Rgba kRed{0.9f, 0.2f, 0.2f, 1};
const Rgba kPlate{0.08f, 0.1f, 0.14f, 0.92f};

// Pixels per hundredth of the width: 1.28 at 128, 0.96 at 96. The functions use it for y as well,
// so they expect square pictures.
float Unit(const Canvas& c) { return static_cast<float>(c.width()) / 100; }

// A mode icon stands on a dark rounded plate with a coloured rim.
void ModePlate(Canvas& c, const Rgba& rim) {
  const float s = Unit(c);
  const Shape plate = RoundBox({50 * s, 50 * s}, {48 * s, 48 * s}, 14 * s);
  c.Paint(plate, kPlate);
  // Only the half of the outline inside the plate survives the Intersect, so 5 units give a rim of
  // 2.5, or 3.2 pixels at width 128.
  c.Paint(Intersect(Outline(plate, 5 * s), Grow(plate, 0)), rim);
}

// Ten corners alternate between the full radius and 0.45 of it, 36 degrees apart. The first angle
// is -90 degrees, which points up because y grows downwards. For centre (50, 50) and r = 10 the
// first corners are (50, 40) and about (52.6, 46.4).
std::vector<P> Star(P centre, float r) {
  std::vector<P> star;
  for (int k = 0; k < 10; ++k) {
    const float a = -1.5708f + static_cast<float>(k) * 0.6283f;
    const float d = k % 2 ? r * 0.45f : r;
    star.push_back({centre.x + d * std::cos(a), centre.y + d * std::sin(a)});
  }
  return star;
}

// `s` is the pixel size of one unit and `r` the ring's radius in units. The hairs run from 14 to
// 36 units off the centre, so with a radius of 24 they cross the ring and leave the middle free.
Shape Crosshair(float s, float r) {
  return Union({Ring({50 * s, 50 * s}, r * s, 4 * s), Segment({50 * s, 14 * s}, {50 * s, 36 * s}, 2.5f * s),
                Segment({50 * s, 64 * s}, {50 * s, 86 * s}, 2.5f * s),
                Segment({14 * s, 50 * s}, {36 * s, 50 * s}, 2.5f * s),
                Segment({64 * s, 50 * s}, {86 * s, 50 * s}, 2.5f * s)});
}

void ModeStandart(Canvas& c) {
  ModePlate(c, {0.4f, 0.8f, 1, 1});
  const float s = Unit(c);
  // The three blocks differ in height but share a base line: 60 + 20, 50 + 30 and 64 + 16 all end
  // at y 80. Change a centre and its half height together to keep it.
  c.Paint(Union({RoundBox({28 * s, 60 * s}, {9 * s, 20 * s}, 1 * s),
                 RoundBox({48 * s, 50 * s}, {10 * s, 30 * s}, 1 * s),
                 RoundBox({70 * s, 64 * s}, {11 * s, 16 * s}, 1 * s)}),
          kWhite);
}
void ModeBomb(Canvas& c) {
  ModePlate(c, kRed);
  const float s = Unit(c);
  c.Paint(Union({Circle({46 * s, 58 * s}, 24 * s), RoundBox({60 * s, 34 * s}, {7 * s, 6 * s}, 2 * s)}),
          kWhite);
  c.Paint(Arc({72 * s, 24 * s}, 9 * s, 3 * s, 180, 300), kGold);
}
void ModeCaptureFlag(Canvas& c) {
  ModePlate(c, {0.35f, 0.85f, 0.4f, 1});
  const float s = Unit(c);
  c.Paint(Segment({32 * s, 18 * s}, {32 * s, 84 * s}, 3 * s), kWhite);
  // The cloth starts at x 34 while the pole reaches 35, so the overlap leaves no seam between
  // them.
  c.Paint(Polygon({{34 * s, 20 * s}, {76 * s, 32 * s}, {34 * s, 46 * s}}), kRed);
}
void ModeRevival(Canvas& c) {
  ModePlate(c, {0.3f, 0.9f, 0.5f, 1});
  const float s = Unit(c);
  c.Paint(Union({RoundBox({50 * s, 50 * s}, {9 * s, 28 * s}, 2 * s),
                 RoundBox({50 * s, 50 * s}, {28 * s, 9 * s}, 2 * s)}),
          {0.4f, 1, 0.5f, 1});
}
void ModeWeaponTournament(Canvas& c) {
  ModePlate(c, kGold);
  const float s = Unit(c);
  // Thickness equal to the radius makes a thick bowl covering radii 7 to 21, and 0 to 180 is the
  // lower half on screen. The box above it hides the upper part of the arc's round caps.
  c.Paint(Union({Arc({50 * s, 34 * s}, 14 * s, 14 * s, 0, 180), RoundBox({50 * s, 28 * s}, {22 * s, 6 * s}, 2 * s),
                 Segment({50 * s, 48 * s}, {50 * s, 70 * s}, 4 * s),
                 RoundBox({50 * s, 76 * s}, {18 * s, 5 * s}, 2 * s)}),
          kGold);
}
void ModeWeaponRain(Canvas& c) {
  ModePlate(c, {0.6f, 0.7f, 1, 1});
  const float s = Unit(c);
  c.Paint(RoundBox({50 * s, 66 * s}, {20 * s, 16 * s}, 3 * s), {0.7f, 0.55f, 0.3f, 1});
  // The x values are in units and are scaled inside the loop. The arrowheads end at y 44, 6 units
  // above the crate's top at 50.
  for (const float x : {30.f, 50.f, 70.f}) {
    c.Paint(Union({Segment({x * s, 14 * s}, {x * s, 36 * s}, 2.5f * s),
                   Polygon({{(x - 6) * s, 34 * s}, {(x + 6) * s, 34 * s}, {x * s, 44 * s}})}),
            kWhite);
  }
}
void ModeRandomWeapon(Canvas& c) {
  ModePlate(c, {0.8f, 0.5f, 1, 1});
  const float s = Unit(c);
  c.Paint(RoundBox({50 * s, 50 * s}, {28 * s, 28 * s}, 7 * s), kWhite);
  for (const P d : {P{36, 36}, P{64, 36}, P{50, 50}, P{36, 64}, P{64, 64}}) {
    // Paint cannot cut holes, so the pips are laid over the white die in the plate's colour.
    c.Paint(Circle({d.x * s, d.y * s}, 5 * s), kPlate);
  }
}
void ModeSniperDuel(Canvas& c) {
  ModePlate(c, {1, 0.55f, 0.3f, 1});
  c.Paint(Crosshair(Unit(c), 24), kWhite);
}
void ModeSniperTournament(Canvas& c) {
  ModePlate(c, kGold);
  const float s = Unit(c);
  c.Paint(Crosshair(s, 24), kWhite);
  // The hairs end 14 units from the centre and their round caps reach in to 11.5, so a star of
  // radius 10 just fits between them.
  c.Paint(Polygon(Star({50 * s, 50 * s}, 10 * s)), kGold);
}
void ModeTraining(Canvas& c) {
  ModePlate(c, {0.5f, 0.9f, 0.9f, 1});
  const float s = Unit(c);
  // Largest disc first: each smaller one covers the middle of the last and leaves a ring 9 units
  // wide. In reverse order only the big white disc would remain.
  c.Paint(Circle({50 * s, 50 * s}, 34 * s), kWhite);
  c.Paint(Circle({50 * s, 50 * s}, 25 * s), kRed);
  c.Paint(Circle({50 * s, 50 * s}, 16 * s), kWhite);
  c.Paint(Circle({50 * s, 50 * s}, 7 * s), kRed);
}
void ModeCapturePoint(Canvas& c) {
  ModePlate(c, {0.35f, 0.6f, 1, 1});
  const float s = Unit(c);
  c.Paint(Ring({50 * s, 56 * s}, 30 * s, 4 * s), {0.4f, 0.7f, 1, 1});
  c.Paint(Segment({50 * s, 22 * s}, {50 * s, 58 * s}, 2.5f * s), kWhite);
  c.Paint(Polygon({{52 * s, 22 * s}, {72 * s, 29 * s}, {52 * s, 36 * s}}), kWhite);
}

// The mode list's mark for a mode without vehicles: the vehicles mark's car, struck through.
void MarkNoVehicles(Canvas& c) {
  const float s = Unit(c);
  c.Paint(Circle({50 * s, 50 * s}, 49 * s), {0.06f, 0.07f, 0.09f, 0.82f});
  c.Paint(Ring({50 * s, 50 * s}, 47 * s, 3 * s), kRed);
  // The car has the same coordinates as MarkVehicles in widget_art.cpp. They are separate copies,
  // so a change to one must be repeated in the other for the two marks to match.
  c.Paint(Union({RoundBox({50 * s, 55 * s}, {27 * s, 8 * s}, 4 * s),
                 Polygon({{32 * s, 48 * s}, {40 * s, 36 * s}, {62 * s, 36 * s}, {70 * s, 48 * s}}),
                 Circle({35 * s, 65 * s}, 7 * s), Circle({65 * s, 65 * s}, 7 * s)}),
          {1, 1, 1, 0.7f});
  // Painted last so that it crosses the car. The ends lie about 42.4 units from the centre and
  // their caps reach 46.4, which joins them to the ring.
  c.Paint(Segment({20 * s, 80 * s}, {80 * s, 20 * s}, 4 * s), kRed);
}

// Rank insignia: one to three chevrons, then a bar under three chevrons, then stars.
void Chevrons(Canvas& c, int count) {
  const float s = Unit(c);
  // Chevrons stand 18 units apart and the group is centred on 50: one sits at 50, three at 32, 50
  // and 68. Each apex is 20 units above its feet, so they point up.
  const float top = 50 - 9.f * static_cast<float>(count - 1);
  for (int k = 0; k < count; ++k) {
    const float y = (top + 18 * static_cast<float>(k)) * s;
    c.Paint(Union({Segment({22 * s, y + 12 * s}, {50 * s, y - 8 * s}, 5 * s),
                   Segment({50 * s, y - 8 * s}, {78 * s, y + 12 * s}, 5 * s)}),
            kGold);
  }
}
void Stars(Canvas& c, int count) {
  const float s = Unit(c);
  // The stars divide the 86 units between x 7 and 93 evenly: one stands at 50, two at about 35.7
  // and 64.3. More than three are drawn smaller.
  const float step = 86.f / static_cast<float>(count + 1);
  const float r = count > 3 ? 11 : 15;
  for (int k = 0; k < count; ++k) {
    c.Paint(Polygon(Star({(7 + step * static_cast<float>(k + 1)) * s, 50 * s}, r * s)), kGold);
  }
}
void RankBadge(Canvas& c) {
  const float s = Unit(c);
  const Shape shield = RoundBox({50 * s, 50 * s}, {46 * s, 46 * s}, 18 * s);
  c.Paint(shield, kPlate);
  c.Paint(Intersect(Outline(shield, 4 * s), Grow(shield, 0)), {1, 1, 1, 0.6f});
}
template <int kRank>
void Rank(Canvas& c) {
  RankBadge(c);
  // Ranks 0 to 2 get one to three chevrons, rank 3 adds the bar, and ranks 4 to 8 get one to five
  // stars. The badge is painted before this, or it would cover them.
  if (kRank < 3) {
    Chevrons(c, kRank + 1);
  } else if (kRank == 3) {
    Chevrons(c, 3);
    const float s = Unit(c);
    c.Paint(RoundBox({50 * s, 82 * s}, {24 * s, 4 * s}, 2 * s), kGold);
  } else {
    Stars(c, kRank - 3);
  }
}

}  // namespace

const std::vector<Picture>& MenuPictures() {
  // Built on the first call and kept for the whole run. Each `Rank<n>` is a function of its own
  // because Picture holds a plain function pointer, which cannot carry the rank along.
  static const std::vector<Picture> pictures = {
      {"mode_Standart", 128, 128, ModeStandart},
      {"mode_Bomb", 128, 128, ModeBomb},
      {"mode_CaptureFlag", 128, 128, ModeCaptureFlag},
      {"mode_Revival", 128, 128, ModeRevival},
      {"mode_WeaponTournament", 128, 128, ModeWeaponTournament},
      {"mode_WeaponRain", 128, 128, ModeWeaponRain},
      {"mode_RandomWeapon", 128, 128, ModeRandomWeapon},
      {"mode_SniperDuel", 128, 128, ModeSniperDuel},
      {"mode_SniperTournament", 128, 128, ModeSniperTournament},
      {"mode_Training", 128, 128, ModeTraining},
      {"mode_CapturePoint", 128, 128, ModeCapturePoint},
      {"mark_no_vehicles", 64, 64, MarkNoVehicles},
      {"rank_0", 96, 96, Rank<0>},
      {"rank_1", 96, 96, Rank<1>},
      {"rank_2", 96, 96, Rank<2>},
      {"rank_3", 96, 96, Rank<3>},
      {"rank_4", 96, 96, Rank<4>},
      {"rank_5", 96, 96, Rank<5>},
      {"rank_6", 96, 96, Rank<6>},
      {"rank_7", 96, 96, Rank<7>},
      {"rank_8", 96, 96, Rank<8>},
  };
  return pictures;
}

}  // namespace hudgen
