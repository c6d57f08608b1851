/*
 * Builds enterable houses and named landmarks from boxes, round posts, balls and gable roofs. Each
 * builder works in local coordinates with the ground at 0 and the front toward -z, and Frame turns
 * and shifts every piece as it appends it to the world. Houses pass through HouseWalls, which cuts
 * doorways and windows by splitting the walls into segments. BuildLandmark looks a kind up in one
 * table that also holds the radius the map generator reserves, so shape and radius must be kept in
 * step.
 */
#include "tools/mapgen/arena_pieces.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/math/mathf.h"

namespace mapgen {
namespace {

// A gap in a wall: where along it, how wide, from which height to which.
struct Opening {
  // at is the middle of the gap, in the same coordinate as the wall's s0 and s1 and not counted
  // from the wall's start. bottom and top are heights above the ground.
  float at, width, bottom, top;
};

// A straight wall on the ground along x (or along z) from s0 to s1, its thickness between t0
// and t1 across, with doorways and windows cut out of it.
struct WallLine {
  bool along_x;
  float s0, s1, t0, t1, height;
};

// Pieces thinner than 0.05 or with reversed ends are dropped. Wall relies on this: a doorway with
// its bottom at 0 gets no sill, and a gap at the wall's end leaves no sliver.
void Segment(Frame& f, const WallLine& l, float a, float b, float y0, float y1, int look,
             const std::string& surface) {
  if (b - a < 0.05f || y1 - y0 < 0.05f) return;
  const Vector3 lo = l.along_x ? Vector3(a, y0, l.t0) : Vector3(l.t0, y0, a);
  const Vector3 hi = l.along_x ? Vector3(b, y1, l.t1) : Vector3(l.t1, y1, b);
  f.Block(lo, hi, look, look, surface);
}

// Walks along the wall and adds the solid part before each gap, the sill under it and the lintel
// over it. A wall from -4 to 4, 5 high, with a door 2.2 wide and 3.2 high gives -4 to -1.1, a
// lintel from 3.2 to 5, and 1.1 to 4. The gaps are taken by value because they are sorted here,
// and they must not overlap.
void Wall(Frame& f, const WallLine& l, std::vector<Opening> gaps, int look,
          const std::string& surface) {
  std::sort(gaps.begin(), gaps.end(), [](const Opening& a, const Opening& b) { return a.at < b.at; });
  float cursor = l.s0;
  for (const Opening& g : gaps) {
    const float a = g.at - g.width / 2, b = g.at + g.width / 2;
    Segment(f, l, cursor, a, 0, l.height, look, surface);
    Segment(f, l, a, b, 0, g.bottom, look, surface);
    Segment(f, l, a, b, g.top, l.height, look, surface);
    cursor = b;
  }
  Segment(f, l, cursor, l.s1, 0, l.height, look, surface);
}

constexpr float kWallThickness = 0.3f;
constexpr float kSlab = 0.3f;
// Matches the 3.2 per storey of the solid blocks in ArenaBuilder::Structures, so both kinds of
// building grow alike.
constexpr float kUpperStorey = 3.2f;

Opening Window(float at) { return {at, 1.2f, 1.0f, 2.1f}; }

// The four walls of the ground floor with their doorways and windows.
void HouseWalls(Frame& f, const Palette& p, const HouseSpec& s) {
  const float hw = s.width / 2, hd = s.depth / 2, t = kWallThickness, h = s.wall_height;
  std::vector<Opening> front{{0, s.door_width, 0, s.door_height}}, back, left, right;
  // Front windows need a half width above 3 to leave room beside the door. At 4 a window spans
  // 1.88 to 3.08, so the door must end before 1.88 from the middle.
  if (s.windows && hw > 3) {
    front.push_back(Window(-hw * 0.62f));
    front.push_back(Window(hw * 0.62f));
  }
  // The back door sits right of the middle and the back window left of it. Its width is capped at
  // 2 so that a hall's wide front door isn't repeated here.
  if (s.back_door) back.push_back({hw * 0.45f, std::min(s.door_width, 2.0f), 0, s.door_height});
  if (s.windows) {
    back.push_back(Window(-hw * 0.5f));
    left.push_back(Window(0));
    right.push_back(Window(0));
  }
  Wall(f, {true, -hw, hw, -hd, -hd + t, h}, front, p.wall, p.wall_surface);
  Wall(f, {true, -hw, hw, hd - t, hd, h}, back, p.wall, p.wall_surface);
  // The side walls run between the front and back walls, so the corners aren't built twice. For
  // these the first pair of numbers is the range in z and the second the thickness in x.
  Wall(f, {false, -hd + t, hd - t, -hw, -hw + t, h}, left, p.wall, p.wall_surface);
  Wall(f, {false, -hd + t, hd - t, hw - t, hw, h}, right, p.wall, p.wall_surface);
}

// A low rim round a flat roof.
void Parapet(Frame& f, int look, float hw, float hd, float y) {
  const float t = 0.25f, h = 0.6f;
  f.Trim({-hw, y, -hd}, {hw, y + h, -hd + t}, look);
  f.Trim({-hw, y, hd - t}, {hw, y + h, hd}, look);
  f.Trim({-hw, y, -hd + t}, {-hw + t, y + h, hd - t}, look);
  f.Trim({hw - t, y, -hd + t}, {hw, y + h, hd - t}, look);
}

// Posts at the four corners of a rectangle.
void Legs(Frame& f, float hx, float hz, float width, float height, float y, int look,
          const std::string& surface) {
  for (float x : {-hx, hx}) {
    for (float z : {-hz, hz}) f.Post({x, y, z}, width, height, look, surface);
  }
}

void WaterTower(Frame& f, const Palette& p, std::mt19937&) {
  Legs(f, 1.8f, 1.8f, 0.35f, 9, 0, p.metal, "Metal");
  for (float y : {3.f, 6.f}) {
    f.Trim({-1.8f, y, -1.85f}, {1.8f, y + 0.15f, -1.75f}, p.metal);
    f.Trim({-1.8f, y, 1.75f}, {1.8f, y + 0.15f, 1.85f}, p.metal);
    f.Trim({-1.85f, y, -1.8f}, {-1.75f, y + 0.15f, 1.8f}, p.metal);
    f.Trim({1.75f, y, -1.8f}, {1.85f, y + 0.15f, 1.8f}, p.metal);
  }
  f.Post({0, 9, 0}, 5.2f, 3.4f, p.accent, "");
  // The ball is centred on the tank's top at 12.4, so its lower half is hidden and the upper half
  // forms the dome. Silo and FuelTanks cap their tanks the same way.
  f.Ball({0, 12.4f, 0}, {5.4f, 1.8f, 5.4f}, p.accent);
  f.Trim({-0.3f, 0, -2.05f}, {0.3f, 9, -1.95f}, p.trim);  // the ladder
}

void Crane(Frame& f, const Palette& p, std::mt19937& rng) {
  // The jib's length varies between 14 and 20, and the cable and hook hang at its end. The radius
  // in the table covers the foot alone, so the jib passes over whatever stands nearby.
  const float reach = std::uniform_real_distribution<float>(14, 20)(rng);
  f.Block({-2, 0, -2}, {2, 1, 2}, p.concrete, p.concrete, "Concrete");
  f.Block({-0.9f, 1, -0.9f}, {0.9f, 22, 0.9f}, p.accent, p.accent, "Metal");
  f.Trim({-6, 22, -0.6f}, {reach + 2, 23.2f, 0.6f}, p.accent);
  f.Trim({-6, 20.8f, -1}, {-3.5f, 22, 1}, p.concrete);
  f.Trim({0.9f, 19.6f, -1}, {2.6f, 21.6f, 1}, p.glass);
  f.Trim({-0.4f, 23.2f, -0.4f}, {0.4f, 26, 0.4f}, p.accent);
  f.Trim({reach - 0.05f, 12, -0.05f}, {reach + 0.05f, 22, 0.05f}, p.trim);
  f.Trim({reach - 0.45f, 11.2f, -0.35f}, {reach + 0.45f, 12, 0.35f}, p.trim);
}

void Silo(Frame& f, const Palette& p, std::mt19937&) {
  // The silos are 5 wide with centres 5.6 apart, which leaves a gap of 0.6 that the walkway near
  // the top spans.
  for (float x : {-2.8f, 2.8f}) {
    f.Post({x, 0, 0}, 5, 14, p.metal, "Metal");
    f.Ball({x, 14, 0}, {5, 2.6f, 5}, p.metal);
  }
  f.Trim({-2.8f, 13.4f, -0.5f}, {2.8f, 13.7f, 0.5f}, p.trim);
  f.Block({-1.5f, 0, 2.6f}, {1.5f, 2.6f, 5}, p.concrete, p.roof, "Concrete");
}

void Church(Frame& f, const Palette& p, std::mt19937& rng) {
  HouseSpec nave;
  nave.width = 8;
  nave.depth = 14;
  nave.wall_height = 5;
  nave.door_width = 2.2f;
  nave.door_height = 3.2f;
  // The nave's back wall lies at z = 7, exactly where the tower begins, so a back door would open
  // into the tower.
  nave.back_door = false;
  BuildHouse(f, p, nave, rng);
  f.Block({-2.2f, 0, 7}, {2.2f, 14, 11.4f}, p.wall, p.roof, p.wall_surface);
  f.Roof({-2.5f, 14, 6.7f}, {2.5f, 14, 11.7f}, 3.5f, p.tiles, p.wall);
  f.Trim({-0.12f, 17.2f, 9.1f}, {0.12f, 19.4f, 9.3f}, p.trim);
  f.Trim({-0.7f, 18.4f, 9.1f}, {0.7f, 18.65f, 9.3f}, p.trim);
}

void Radar(Frame& f, const Palette& p, std::mt19937&) {
  f.Block({-3, 0, -3}, {3, 3, 3}, p.concrete, p.roof, "Concrete");
  f.Post({0, 3, 0}, 0.6f, 2, p.metal, "");
  // The ball's lowest point is 4.2 and the post ends at 5, so the dome sits over the post without
  // a gap.
  f.Ball({0, 7.2f, 0}, {6, 6, 6}, p.white);
}

void FuelTanks(Frame& f, const Palette& p, std::mt19937&) {
  const Vector3 tanks[3] = {{-4, 0, -2.5f}, {3.2f, 0, -3}, {0, 0, 3.8f}};
  for (const Vector3& t : tanks) {
    f.Post(t, 5.4f, 4, p.white, "Metal");
    f.Ball(t + Vector3(0, 4, 0), {5.4f, 1, 5.4f}, p.white);
  }
  f.Trim({-4, 0.5f, -2.6f}, {3.2f, 0.8f, -2.3f}, p.accent);
  f.Trim({-0.15f, 0.5f, -2.8f}, {0.15f, 0.8f, 3.8f}, p.accent);
  // A low bund wall round the tanks, open on the near side.
  const float r = 8.5f, t = 0.5f, h = 0.9f;
  f.Block({-r, 0, r - t}, {r, h, r}, p.concrete, p.concrete, "Concrete");
  f.Block({-r, 0, -r}, {-r + t, h, r - t}, p.concrete, p.concrete, "Concrete");
  f.Block({r - t, 0, -r}, {r, h, r - t}, p.concrete, p.concrete, "Concrete");
  // The two front pieces stop at -2 and 2, leaving an entrance 4 wide.
  f.Block({-r + t, 0, -r}, {-2, h, -r + t}, p.concrete, p.concrete, "Concrete");
  f.Block({2, 0, -r}, {r - t, h, -r + t}, p.concrete, p.concrete, "Concrete");
}

void Well(Frame& f, const Palette& p, std::mt19937&) {
  f.Post({0, 0, 0}, 2, 0.9f, p.stone, "Concrete");
  f.Trim({-0.95f, 0.9f, -0.08f}, {-0.8f, 2.4f, 0.08f}, p.wood);
  f.Trim({0.8f, 0.9f, -0.08f}, {0.95f, 2.4f, 0.08f}, p.wood);
  f.Trim({-0.95f, 1.9f, -0.05f}, {0.95f, 2.0f, 0.05f}, p.wood);
  f.Roof({-1.2f, 2.4f, -0.9f}, {1.2f, 2.4f, 0.9f}, 0.7f, p.tiles, p.wood);
}

void Watchtower(Frame& f, const Palette& p, std::mt19937&) {
  Legs(f, 1.5f, 1.5f, 0.3f, 6, 0, p.wood, "Wood");
  // The platform ends at 6.25, and the rail and the upper posts start from that height. The posts
  // end at 8.45, where the roof begins, so these numbers change together.
  f.Block({-2, 6, -2}, {2, 6.25f, 2}, p.wood, p.wood, "Wood").nav = false;
  Parapet(f, p.wood, 2, 2, 6.25f);
  Legs(f, 1.85f, 1.85f, 0.15f, 2.2f, 6.25f, p.wood, "");
  f.Roof({-2.3f, 8.45f, -2.3f}, {2.3f, 8.45f, 2.3f}, 1.2f, p.tiles, p.wood);
  f.Trim({-0.3f, 0, -2.05f}, {0.3f, 6, -1.95f}, p.wood);  // the ladder
}

void MarketStall(Frame& f, const Palette& p, std::mt19937& rng) {
  Legs(f, 1.4f, 1, 0.12f, 2.4f, 0, p.wood, "");
  f.Block({-1.5f, 0, -1.1f}, {1.5f, 1, -0.6f}, p.wood, p.wood, "Wood");
  const int canopy = std::uniform_int_distribution<int>(0, 1)(rng) ? p.accent : p.white;
  f.Roof({-1.7f, 2.4f, -1.3f}, {1.7f, 2.4f, 1.3f}, 0.6f, canopy, canopy);
  for (float x : {-1.0f, -0.2f, 0.6f}) f.Trim({x, 1, -1.05f}, {x + 0.5f, 1.3f, -0.65f}, p.accent);
}

// A hall with a wide door: its palette turns to corrugated metal.
void Hall(Frame& f, const Palette& p, std::mt19937& rng, float w, float d, float h, float door) {
  // The palette is shared by all pieces of the map, so the metal version is a copy. Walls and
  // tiles both change, otherwise the gable would keep the house tiles.
  Palette metal = p;
  metal.wall = metal.tiles = p.metal;
  metal.wall_surface = "Metal";
  HouseSpec s;
  s.width = w;
  s.depth = d;
  s.wall_height = h;
  s.door_width = door;
  // The door follows the hall's height: 5.04 in a warehouse 7 high, 5.76 in a hangar 8 high.
  s.door_height = h * 0.72f;
  s.windows = false;
  BuildHouse(f, metal, s, rng);
}

void Warehouse(Frame& f, const Palette& p, std::mt19937& rng) {
  Hall(f, p, rng, 22, 16, 7, 6);
  // Crates and pallets inside to fight over.
  const Vector3 crates[4] = {{-7, 0, 3}, {-5, 0, 5.5f}, {6, 0, 4}, {4, 0, -3}};
  for (const Vector3& c : crates) {
    f.Block(c + Vector3(-0.8f, 0, -0.8f), c + Vector3(0.8f, 1.6f, 0.8f), p.wood, p.wood, "Wood");
  }
}

void Hangar(Frame& f, const Palette& p, std::mt19937& rng) { Hall(f, p, rng, 28, 22, 8, 14); }

// Sets the size and roof for a plain house. Door, windows and storeys keep the defaults of
// HouseSpec.
void House(Frame& f, const Palette& p, std::mt19937& rng, float w, float d, float h, RoofKind r) {
  HouseSpec s;
  s.width = w;
  s.depth = d;
  s.wall_height = h;
  s.roof = r;
  BuildHouse(f, p, s, rng);
}

void Barracks(Frame& f, const Palette& p, std::mt19937& rng) {
  House(f, p, rng, 14, 6.5f, 3, RoofKind::kGable);
}

void Cabin(Frame& f, const Palette& p, std::mt19937& rng) {
  Palette wood = p;
  wood.wall = p.wood;
  wood.wall_surface = "Wood";
  House(f, wood, rng, 7, 6, 2.8f, RoofKind::kGable);
}

void Bunker(Frame& f, const Palette& p, std::mt19937& rng) {
  Palette grey = p;
  grey.wall = grey.roof = p.concrete;
  grey.wall_surface = "Concrete";
  HouseSpec s;
  s.width = 8;
  s.depth = 6;
  s.wall_height = 2.6f;
  s.door_height = 2.2f;
  s.roof = RoofKind::kFlat;
  s.windows = false;
  BuildHouse(f, grey, s, rng);
  // A painted band along the front, under the roof.
  f.Trim({-3, 2.9f, -3.3f}, {3, 3.5f, -2.6f}, p.accent);
}

void Chimney(Frame& f, const Palette& p, std::mt19937&) {
  f.Block({-2, 0, -2}, {2, 2, 2}, p.concrete, p.roof, "Concrete");
  f.Post({0, 2, 0}, 2.6f, 26, p.stone, "Concrete");
  f.Post({0, 26.5f, 0}, 2.8f, 1, p.trim, "");
}

void Lighthouse(Frame& f, const Palette& p, std::mt19937&) {
  f.Post({0, 0, 0}, 4, 16, p.white, "Concrete");
  // The bands are 0.06 wider than the shaft, so they show on its surface instead of sharing it.
  for (float y : {4.f, 10.f}) f.Post({0, y, 0}, 4.06f, 1.8f, p.accent, "");
  f.Post({0, 16, 0}, 5.2f, 0.3f, p.trim, "");
  f.Post({0, 16.3f, 0}, 2.6f, 2, p.glass, "");
  f.Ball({0, 18.6f, 0}, {3, 1.8f, 3}, p.accent);
}

void Fountain(Frame& f, const Palette& p, std::mt19937&) {
  f.Post({0, 0, 0}, 8, 0.7f, p.stone, "Concrete");
  // The basin is a full cylinder, so the water is a thin disc laid on its top and not a filling.
  f.Post({0, 0.7f, 0}, 7.2f, 0.02f, p.glass, "");
  f.Post({0, 0.7f, 0}, 0.8f, 1.6f, p.stone, "");
  f.Ball({0, 2.4f, 0}, {2.8f, 0.6f, 2.8f}, p.stone);
  f.Ball({0, 3, 0}, {0.6f, 0.9f, 0.6f}, p.stone);
}

void ControlTower(Frame& f, const Palette& p, std::mt19937&) {
  f.Block({-2, 0, -2}, {2, 12, 2}, p.concrete, p.roof, "Concrete");
  // The cab is 1 wider than the shaft on every side. With nav off, the overhang takes no part in
  // the navigation at its foot.
  f.Block({-3, 12, -3}, {3, 15, 3}, p.glass, p.roof, "Glass").nav = false;
  f.Trim({-3.4f, 15, -3.4f}, {3.4f, 15.4f, 3.4f}, p.trim);
  f.Trim({-0.1f, 15.4f, -0.1f}, {0.1f, 19, 0.1f}, p.trim);
  f.Trim({-0.6f, 0, -2.1f}, {0.6f, 2.2f, -2}, p.trim);  // the door
}

void ClockTower(Frame& f, const Palette& p, std::mt19937&) {
  f.Block({-2.5f, 0, -2.5f}, {2.5f, 15, 2.5f}, p.stone, p.roof, "Concrete");
  // A clock face on each side, hands at ten to two.
  const Vector3 faces[4][2] = {{{-1.2f, 11, -2.6f}, {1.2f, 13.4f, -2.5f}},
                               {{-1.2f, 11, 2.5f}, {1.2f, 13.4f, 2.6f}},
                               {{-2.6f, 11, -1.2f}, {-2.5f, 13.4f, 1.2f}},
                               {{2.5f, 11, -1.2f}, {2.6f, 13.4f, 1.2f}}};
  for (const auto& face : faces) {
    f.Trim(face[0], face[1], p.white);
    const Vector3 c = (face[0] + face[1]) * 0.5f;
    // A face plate is 0.1 thick and c is its middle, so 0.06 along out puts the hands 0.01 in
    // front of it.
    const Vector3 out = Vector3(c.x, 0, c.z).Normalized() * 0.06f;
    // Picks the horizontal direction along the face: x for the front and back, z for the sides.
    // The test against 0 works because the plates are symmetric, which makes the other part of c
    // exactly 0.
    const Vector3 across = Vector3(std::abs(out.z) > 0 ? 1.f : 0.f, 0, std::abs(out.x) > 0 ? 1.f : 0.f);
    f.Trim(c + out - across * 0.06f, c + out + across * 0.06f + Vector3(0, 1, 0), p.trim);
    f.Trim(c + out - across * 0.7f + Vector3(0, -0.05f, 0), c + out + Vector3(0, 0.05f, 0), p.trim);
  }
  f.Roof({-3, 15, -3}, {3, 15, 3}, 3, p.tiles, p.stone);
}

using Builder = std::function<void(Frame&, const Palette&, std::mt19937&)>;

// radius is the clear ground kept round the piece's origin, and build adds the piece itself
// through a frame.
struct Kind {
  float radius;
  Builder build;
};

// The table is built at the first call and then kept. A new landmark needs just an entry here, as
// the list of names, the radius and the builder are all read from it.
const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kinds = {
      {"water_tower", {4, WaterTower}},
      {"crane", {4, Crane}},
      {"silo", {6.5f, Silo}},
      {"church", {12, Church}},
      {"radar", {5, Radar}},
      {"fuel_tanks", {9.5f, FuelTanks}},
      {"well", {2, Well}},
      {"watchtower", {3, Watchtower}},
      {"market_stall", {2.5f, MarketStall}},
      {"warehouse", {14, Warehouse}},
      {"hangar", {18, Hangar}},
      {"barracks", {8, Barracks}},
      {"cabin", {5, Cabin}},
      {"bunker", {5.5f, Bunker}},
      {"chimney", {3, Chimney}},
      {"lighthouse", {3.5f, Lighthouse}},
      {"fountain", {4.5f, Fountain}},
      {"control_tower", {4.5f, ControlTower}},
      {"clock_tower", {4, ClockTower}},
  };
  return kinds;
}

}  // namespace

// Turns the point about the frame's origin first and then shifts it, so local coordinates never
// depend on where the piece stands.
Vector3 Frame::At(const Vector3& local) const { return origin_ + RotateY(local, yaw_); }

// The box is made unturned from its corners, then its centre is moved and the yaw stored, so its
// size stays in local axes. The reference holds until the next box is added, so callers set nav or
// underside at once.
Box& Frame::Block(const Vector3& lo, const Vector3& hi, int look, int top,
                  const std::string& surface) {
  Box b = Box::Between(lo, hi, look, top, surface, group_);
  b.center = At(b.center);
  b.yaw = yaw_;
  w_.boxes.push_back(b);
  return w_.boxes.back();
}

Box& Frame::Trim(const Vector3& lo, const Vector3& hi, int look) {
  Box& b = Block(lo, hi, look, look, "");
  b.nav = false;
  return b;
}

Round& Frame::Post(const Vector3& base, float width, float height, int look,
                   const std::string& surface) {
  Round r;
  r.center = At(base + Vector3(0, height / 2, 0));
  r.size = {width, height, width};
  r.look = look;
  r.surface = surface;
  r.collider_width = width * 0.85f;
  r.group = group_;
  w_.rounds.push_back(r);
  return w_.rounds.back();
}

Round& Frame::Ball(const Vector3& center, const Vector3& size, int look) {
  Round r;
  r.center = At(center);
  r.size = size;
  r.look = look;
  r.ball = true;
  r.group = group_;
  w_.rounds.push_back(r);
  return w_.rounds.back();
}

// lo.y is the height of the eaves, and hi.y is not read. The gable's size is given as across, rise
// and along the ridge. An area of 23 by 17 becomes 17 across and 23 along, turned by 90. Equal
// sides keep the ridge along z.
void Frame::Roof(const Vector3& lo, const Vector3& hi, float rise, int look, int ends) {
  const float sx = hi.x - lo.x, sz = hi.z - lo.z;
  Gable g;
  g.center = At({(lo.x + hi.x) / 2, lo.y, (lo.z + hi.z) / 2});
  // The ridge runs along the longer side.
  const bool ridge_along_x = sx > sz;
  g.size = ridge_along_x ? Vector3(sz, rise, sx) : Vector3(sx, rise, sz);
  g.yaw = yaw_ + (ridge_along_x ? 90.f : 0.f);
  g.look = look;
  g.end_look = ends;
  w_.gables.push_back(g);
}

// Stacks the house from the ground up, with top as the height reached so far: walls, slab, upper
// storeys, then the roof. The frame's origin is the middle of the floor.
void BuildHouse(Frame& f, const Palette& p, const HouseSpec& s, std::mt19937& rng) {
  const float hw = s.width / 2, hd = s.depth / 2, t = kWallThickness, h = s.wall_height;
  HouseWalls(f, p, s);
  f.Trim({-hw + t, 0, -hd + t}, {hw - t, 0.04f, hd - t}, p.floor);
  Box& ceiling = f.Block({-hw - 0.15f, h, -hd - 0.15f}, {hw + 0.15f, h + kSlab, hd + 0.15f},
                         p.wall, p.roof, p.wall_surface);
  ceiling.underside = true;
  ceiling.nav = false;  // the room below stays walkable; nobody walks on the roof
  float top = h + kSlab;
  if (s.storeys > 1) {
    const float up = (s.storeys - 1) * kUpperStorey;
    // The upper storeys are one closed block with a facade texture, so only the ground floor can
    // be entered. Three storeys add 6.4 above the slab.
    f.Block({-hw, top, -hd}, {hw, top + up, hd}, p.facade, p.roof, p.wall_surface).nav = false;
    top += up;
  }
  if (s.roof == RoofKind::kGable) {
    f.Roof({-hw - 0.5f, top, -hd - 0.5f}, {hw + 0.5f, top, hd + 0.5f},
           std::min(s.width, s.depth) * 0.3f, p.tiles, s.storeys > 1 ? p.facade : p.wall);
  } else {
    Parapet(f, p.wall, hw + 0.15f, hd + 0.15f, top);
  }
  // An awning over the front door.
  f.Trim({-s.door_width / 2 - 0.5f, s.door_height + 0.15f, -hd - 0.9f},
         {s.door_width / 2 + 0.5f, s.door_height + 0.3f, -hd}, p.trim);
  // Now and then a crate in a back corner: cover for whoever holds the room.
  if (s.width >= 6 && std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
    const float x = -hw + t + 0.1f, z = hd - t - 1.4f;
    f.Block({x, 0, z}, {x + 1.3f, 1.2f, z + 1.3f}, p.wood, p.wood, "Wood");
  }
}

const std::vector<std::string>& LandmarkKinds() {
  // The names come from the keys of a sorted map, so their order is alphabetical and doesn't
  // follow the table as written.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, kind] : Kinds()) out.push_back(name);
    return out;
  }();
  return names;
}

float LandmarkRadius(const std::string& kind) {
  const auto it = Kinds().find(kind);
  // An unknown kind gives 0 and not an error, and BuildLandmark likewise adds nothing for it.
  return it == Kinds().end() ? 0 : it->second.radius;
}

void BuildLandmark(const std::string& kind, Frame& f, const Palette& p, std::mt19937& rng) {
  const auto it = Kinds().find(kind);
  if (it != Kinds().end()) it->second.build(f, p, rng);
}

}  // namespace mapgen
