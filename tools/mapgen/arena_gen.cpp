// A team map: a walled (or sea-bound) field with team bases at its ends, the mode objects in
// between, paths from the bases to the middle, the landmarks that name the place, then houses and
// cover placed at random clear of every base, site, point and path.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "engine/math/mathf.h"
#include "tools/mapgen/arena_pieces.h"
#include "tools/mapgen/generators.h"
#include "tools/mapgen/looks.h"

namespace mapgen {
namespace {

// Rooftops builds the blocks and bridges up to this height and GroundY answers with it, so things
// placed on a roof stand on its surface.
constexpr float kRoofHeight = 16;
// Rooftops and Snap both derive the block width from this gap as (2 * half - 2 * gap) / 3. If one
// formula changes without the other, Snap moves points off gaps that are no longer there.
constexpr float kRoofGap = 8;
constexpr float kPathWidth = 4;

// A disc on the ground plane, filled in the order x, z, r. Free measures new things against these
// discs, so a long box counts by the circle round it.
struct Circle {
  float x, z, r;
};

// Build runs once per object and appends to the world. The steps share the half sizes, the looks,
// the roof list and two lists of taken discs. All random choices come from one generator in a
// fixed order, so the same description repeats the same map, and an extra draw in an early step
// shifts everything placed after it.
class ArenaBuilder {
 public:
  ArenaBuilder(const MapDesc& desc, World* world) : d_(desc), w_(*world), rng_(desc.seed) {}

  // The order matters. The half sizes and looks come first, then the palette, which reads them.
  // Rooftops fills the list that Snap and GroundY read, so it precedes the markers. Bases,
  // ModeObjects and Training reserve their ground before anything is placed at random, Paths needs
  // the spawn markers, and Landmarks and Structures need the paths in order to keep off them.
  void Build() {
    hw_ = d_.width / 2;
    hd_ = d_.depth / 2;
    w_.name = d_.scene;
    w_.teams = d_.teams;
    w_.vehicles = d_.vehicles;
    // With water the bounds reach 70 past the field instead of 10, and Ground stretches the sea
    // bed and the water out to these bounds.
    const float margin = d_.water == "none" ? 10 : 70;
    w_.min_x = -hw_ - margin;
    w_.max_x = hw_ + margin;
    w_.min_z = -hd_ - margin;
    w_.max_z = hd_ + margin;
    std::copy(d_.sky, d_.sky + 3, w_.sky);
    SkyTop(d_, w_.sky_top);
    w_.clouds = d_.clouds;
    w_.sun_pitch = d_.sun_pitch;
    w_.sun_yaw = d_.sun_yaw;
    w_.fog_end = d_.fog_end;
    // The camera hangs over the south-west corner and looks along the diagonal to the middle. A
    // field of 200 by 200 puts it at (-90, 70, -90).
    w_.camera = {-hw_ * 0.9f, std::max(d_.width, d_.depth) * 0.35f, -hd_ * 0.9f};
    w_.camera_pitch = 32;
    w_.camera_yaw = 45;
    ground_ = LookOf(w_, d_.ground);
    wall_ = LookOf(w_, d_.wall);
    roof_ = LookOf(w_, d_.roof);
    // The description must name at least one building look: MakePalette takes the first one, and
    // Rooftops takes an index modulo their number.
    for (const std::string& f : d_.building_looks) buildings_.push_back(LookOf(w_, f));
    MakePalette();
    Ground();
    if (d_.rooftops) Rooftops();
    Bases();
    ModeObjects();
    if (d_.training) Training();
    Paths();
    Landmarks();
    Structures();
    Cover();
    Nature();
    Breakables();
  }

 private:
  // The plain wall a room's inside shows for a building's facade texture: the facade's colour
  // without its painted windows, since the house has real ones.
  int HouseWall(const std::string& facade) {
    if (facade == "facade_brick") return LookOf(w_, "brick_wall");
    if (facade == "facade_concrete" || facade == "facade_glass" || facade == "facade_darkglass") {
      return LookOf(w_, "concrete");
    }
    static const std::map<std::string, std::array<float, 3>> tints = {
        {"facade_white", {1, 1, 1}},          {"facade_beige", {0.96f, 0.88f, 0.74f}},
        {"facade_ochre", {0.98f, 0.74f, 0.45f}}, {"facade_green", {0.72f, 0.86f, 0.72f}},
        {"facade_shop", {0.9f, 0.8f, 0.76f}}};
    const auto it = tints.find(facade);
    // A facade missing from the table gets untinted plaster, so a new facade texture works without
    // an entry but shows white walls inside.
    const std::array<float, 3> t = it == tints.end() ? std::array<float, 3>{1, 1, 1} : it->second;
    return LookOf(w_, "plaster", {t[0], t[1], t[2]});
  }

  void MakePalette() {
    palette_.roof = roof_;
    palette_.tiles = LookOf(w_, d_.ground == "snow" ? "roof_dark" : "roof_tiles");
    palette_.floor = LookOf(w_, "wood", {0.8f, 0.72f, 0.62f});
    palette_.trim = ColorLook(w_, "trim", 0.22f, 0.2f, 0.19f);
    palette_.wood = LookOf(w_, "wood");
    palette_.metal = LookOf(w_, "metal");
    palette_.concrete = LookOf(w_, "concrete");
    palette_.stone = LookOf(w_, "rock", {0.85f, 0.82f, 0.78f});
    palette_.glass = LookOf(w_, "facade_glass");
    palette_.white = LookOf(w_, "plaster");
    palette_.accent = ColorLook(w_, "accent", d_.accent[0], d_.accent[1], d_.accent[2]);
    palette_.facade = buildings_.front();
    // walls_ is filled in the same order as buildings_, so one index gives a facade and its
    // matching inner wall. House relies on that.
    for (const std::string& f : d_.building_looks) walls_.push_back(HouseWall(f));
    palette_.wall = walls_.front();
  }

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  // Gives 0 to n - 1, both included. n must be at least 1, since an empty range is undefined for
  // the distribution.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Land height at x, z: the roofs on the rooftop map, else the ground.
  float GroundY(float x, float z) const {
    for (const auto& r : roofs_) {
      if (x >= r[0] && x <= r[2] && z >= r[1] && z <= r[3]) return kRoofHeight;
    }
    for (const auto& b : bridges_) {
      if (x >= b[0] && x <= b[2] && z >= b[1] && z <= b[3]) return kRoofHeight;
    }
    return 0;
  }

  // Moves a point out of a gap between roofs onto the nearest roof.
  Vector3 Snap(float x, float z) const {
    if (!d_.rooftops) return {x, 0, z};
    auto fix = [&](float v, float half) {
      const float bw = (2 * half - 2 * kRoofGap) / 3;
      for (float edge : {-half + bw, half - bw}) {
        // The first edge is the near end of its gap and the second edge is the far end of its gap,
        // so the second one steps back by the gap's width.
        const float g0 = edge < 0 ? edge : edge - kRoofGap, g1 = g0 + kRoofGap;
        if (v > g0 - 3 && v < g1 + 3) return v < (g0 + g1) / 2 ? g0 - 4 : g1 + 4;
      }
      return v;
    };
    x = fix(x, hw_);
    z = fix(z, hd_);
    return {x, GroundY(x, z), z};
  }

  // Nothing is returned. A caller that needs another field set reaches the new box through
  // w_.boxes.back() before adding the next one, as Ground does for the tag.
  void AddBox(const Vector3& lo, const Vector3& hi, int look, int top, const std::string& surface,
              const std::string& group, float yaw = 0, bool nav = true) {
    Box b = Box::Between(lo, hi, look, top, surface, group);
    b.yaw = yaw;
    b.nav = nav;
    w_.boxes.push_back(b);
  }

  void Ground() {
    const std::string surface = d_.ground_surface;
    const bool island = d_.water == "island", side = d_.water == "side";
    // Water on one side takes the last 30 of the field's depth. Free repeats this 30 to keep
    // things off the water, so the two must change together.
    const float land_z1 = side ? hd_ - 30 : hd_;
    const float bed = -10;
    // The top of the land lies at 0, the height GroundY assumes. An island's slab reaches down to
    // the sea bed so that its flanks are closed under water, elsewhere it is 2 thick.
    AddBox({-hw_, island ? bed : -2, -hd_}, {hw_, 0, land_z1},
           island ? LookOf(w_, "sand") : ground_, ground_, surface, "Ground");
    w_.boxes.back().tag = surface == "Grass" ? "Grass" : "Untagged";
    if (island || side) {
      const int seabed = LookOf(w_, "seabed");
      const float x0 = w_.min_x, x1 = w_.max_x, z0 = w_.min_z, z1 = w_.max_z;
      AddBox({x0, bed - 2, z0}, {x1, bed, z1}, seabed, seabed, "Sand", "Sea Bed", 0, false);
      if (island) {
        // Four strips frame the field without covering it: two span the full width and the other
        // two fill the sides between them, so no strips overlap. The last two numbers fit the bed,
        // as -1 - 9 gives -10, and so do -1.2 and 8.8 below.
        w_.water.push_back({x0, z0, x1, -hd_, -1, 9});
        w_.water.push_back({x0, hd_, x1, z1, -1, 9});
        w_.water.push_back({x0, -hd_, -hw_, hd_, -1, 9});
        w_.water.push_back({hw_, -hd_, x1, hd_, -1, 9});
        // A beach ring around the field.
        const int sand = LookOf(w_, "sand");
        // This slab runs under the whole field, but its top at -0.6 is below the land at 0, so
        // just the rim of 12 round the field shows.
        AddBox({-hw_ - 12, -3, -hd_ - 12}, {hw_ + 12, -0.6f, hd_ + 12}, sand, sand, "Sand",
               "Ground");
      } else {
        w_.water.push_back({x0, land_z1, x1, z1, -1.2f, 8.8f});
        // Wooden piers out over the water.
        const int wood = LookOf(w_, "wood");
        // With a half width of 100 the piers stand at -60, 0 and 60. The limit of 0.61 rather than
        // 0.6 keeps the last one when the added steps round slightly upward.
        for (float x = -hw_ * 0.6f; x <= hw_ * 0.61f; x += hw_ * 0.6f) {
          AddBox({x - 3, -3, land_z1}, {x + 3, 0, hd_ + 10}, wood, wood, "Wood", "Piers");
        }
      }
    }
    if (!island) Walls(side ? land_z1 : hd_, side);
  }

  // The south and north walls run past the corners by the thickness, and the side walls fit
  // between them, so the pieces meet without overlapping. With open_north the side walls end at
  // z1, the edge of the land.
  void Walls(float z1, bool open_north) {
    const float h = d_.rooftops ? 4 : 3.5f, t = 1;
    AddBox({-hw_ - t, 0, -hd_ - t}, {hw_ + t, h, -hd_}, wall_, wall_, SurfaceOf(d_.wall), "Walls");
    if (!open_north) {
      AddBox({-hw_ - t, 0, z1}, {hw_ + t, h, z1 + t}, wall_, wall_, SurfaceOf(d_.wall), "Walls");
    }
    AddBox({-hw_ - t, 0, -hd_}, {-hw_, h, z1}, wall_, wall_, SurfaceOf(d_.wall), "Walls");
    AddBox({hw_, 0, -hd_}, {hw_ + t, h, z1}, wall_, wall_, SurfaceOf(d_.wall), "Walls");
    if (open_north) {
      // A kerb along the quay edge.
      const int concrete = LookOf(w_, "concrete");
      AddBox({-hw_, 0, z1 - 1.5f}, {hw_, 0.3f, z1}, concrete, concrete, "Concrete", "Walls");
    }
  }

  // Nine roof blocks with plank bridges between neighbours.
  void Rooftops() {
    const float bw = (2 * hw_ - 2 * kRoofGap) / 3, bd = (2 * hd_ - 2 * kRoofGap) / 3;
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) {
        const float x0 = -hw_ + i * (bw + kRoofGap), z0 = -hd_ + k * (bd + kRoofGap);
        roofs_.push_back({x0, z0, x0 + bw, z0 + bd});
        const int look = buildings_[(i * 3 + k) % buildings_.size()];
        AddBox({x0, 0, z0}, {x0 + bw, kRoofHeight, z0 + bd}, look, roof_, "Concrete", "Buildings");
      }
    }
    const int wood = LookOf(w_, "wood");
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) {
        const float x0 = -hw_ + i * (bw + kRoofGap), z0 = -hd_ + k * (bd + kRoofGap);
        if (i < 2) {
          // The bridge shifts by a fifth of the block's depth from row to row, so the crossings of
          // the three rows don't form one straight line. Its ends lie 1 inside both roofs, which
          // leaves no slit at the edges.
          const float z = z0 + bd / 2 + (k - 1) * bd * 0.2f;
          bridges_.push_back({x0 + bw - 1, z - 1.5f, x0 + bw + kRoofGap + 1, z + 1.5f});
        }
        if (k < 2) {
          const float x = x0 + bw / 2 + (i - 1) * bw * 0.2f;
          bridges_.push_back({x - 1.5f, z0 + bd - 1, x + 1.5f, z0 + bd + kRoofGap + 1});
        }
      }
    }
    for (const auto& b : bridges_) {
      // The planks rise 0.05 above the roofs, so the overlapping ends don't share a plane with
      // them. GroundY ignores this small step.
      AddBox({b[0], kRoofHeight - 0.3f, b[1]}, {b[2], kRoofHeight + 0.05f, b[3]}, wood, wood,
             "Wood", "Bridges");
    }
  }

  // Takes ground for something with a fixed place. It doesn't test whether the spot is free, so
  // reserved discs may overlap each other.
  void Reserve(float x, float z, float r) { reserved_.push_back({x, z, r}); }

  // The reference points into the world's list, and adding another marker can move the elements.
  // Callers finish with it before the next call.
  Marker& AddMarker(const std::string& name, const std::string& kind, const Vector3& at) {
    Marker m;
    m.name = name;
    m.kind = kind;
    m.position = at;
    w_.markers.push_back(m);
    return w_.markers.back();
  }

  void Bases() {
    const bool side = d_.water == "side";
    // There are three spots, so the description may ask for three teams at most. With water on one
    // side the third base moves to the south, away from the shore.
    const Vector3 spots[3] = {Snap(-hw_ * 0.78f, 0), Snap(hw_ * 0.78f, 0),
                              Snap(0, side ? -hd_ * 0.74f : hd_ * 0.74f)};
    for (int t = 0; t < d_.teams; ++t) {
      const std::string letter(1, static_cast<char>('A' + t));
      const Vector3 c = spots[t];
      Marker& s = AddMarker("Spawn " + letter, "spawn", c);
      s.width = 7;
      s.height = 7;
      s.team = t;
      Reserve(c.x, c.z, 13);
      // The direction comes from the base's own position, so a base must not lie at the middle.
      // For a base at (-78, 0), out is (-1, 0, 0) and across is (0, 0, -1). The flag then stands
      // at x = -58 and the bomb rest at z = 10.
      const Vector3 out = Vector3(c.x, 0, c.z).Normalized();  // away from the centre
      const Vector3 across{-out.z, 0, out.x};
      // The flag stands in front of the spawn, toward the centre: a carrier runs away from the
      // defenders' spawn rather than through it.
      const Vector3 flag = Snap(c.x - out.x * 20, c.z - out.z * 20);
      AddMarker("Flag " + letter, "flag", flag).team = t;
      Reserve(flag.x, flag.z, 3);
      const Vector3 rest = Snap(c.x - across.x * 10, c.z - across.z * 10);
      AddMarker("Bomb Rest " + letter, "bomb_rest", rest).team = t;
      Reserve(rest.x, rest.z, 3);
      if (d_.vehicles) {
        for (int v = 0; v < 2; ++v) {
          const float sgn = v == 0 ? 1.f : -1.f;
          const Vector3 at =
              Snap(c.x + across.x * 18 * sgn - out.x * 4, c.z + across.z * 18 * sgn - out.z * 4);
          Marker& m = AddMarker("Vehicle " + letter + std::to_string(v + 1), "vehicle",
                                at + Vector3(0, 0.3f, 0));
          m.team = t;
          m.value = v == 0 ? 0 : 2;  // a car and a motorbike
          // The vehicle faces the middle. For the base at (-78, 0) this is atan2(1, 0), a yaw of
          // 90.
          m.yaw = std::atan2(-out.x, -out.z) * eng::Mathf::kRad2Deg;
          Reserve(at.x, at.z, 5);
        }
      }
    }
  }

  void ModeObjects() {
    // Team A attacks: the sites lie on team B's half.
    for (int i = 0; i < 2; ++i) {
      const Vector3 at = Snap(hw_ * 0.4f, (i == 0 ? -1 : 1) * hd_ * 0.45f);
      Marker& m =
          AddMarker(std::string("Bomb Site ") + static_cast<char>('A' + i), "bomb_site", at);
      m.width = m.height = 4;
      Reserve(at.x, at.z, 6);
    }
    // Smaller maps use the first three entries of the tables, so those must form a fair layout by
    // themselves: the middle and two points mirrored through it.
    const int points = d_.width >= 220 ? 5 : 3;
    const float px[5] = {0, -0.3f, 0.3f, -0.05f, 0.05f}, pz[5] = {0, -0.5f, 0.5f, 0.6f, -0.6f};
    for (int i = 0; i < points; ++i) {
      const Vector3 at = Snap(px[i] * hw_, pz[i] * hd_);
      Marker& m = AddMarker("Point " + std::to_string(i + 1), "control", at);
      m.width = m.height = 4;
      m.value = i;
      Reserve(at.x, at.z, 9);
    }
    for (int i = 0; i < 3; ++i) {
      // Drop zones lie on a diagonal through the middle. Like the patrol areas below, they reserve
      // no ground, so cover and houses may stand in them.
      const Vector3 at = Snap((i - 1) * hw_ * 0.35f, (i - 1) * -hd_ * 0.2f);
      Marker& m = AddMarker("Drop Zone " + std::to_string(i + 1), "drop", at);
      m.width = m.height = std::min(hw_, hd_) * 0.15f;
    }
    for (int i = 0; i < 4; ++i) {
      // The lowest bit of i picks the side in x and the next bit the side in z, which puts one
      // patrol area in each quarter of the field.
      const Vector3 at = Snap((i % 2 ? 1 : -1) * hw_ * 0.45f, (i / 2 ? 1 : -1) * hd_ * 0.45f);
      Marker& m = AddMarker("Patrol " + std::to_string(i + 1), "patrol", at);
      m.width = hw_ * 0.3f;
      m.height = hd_ * 0.3f;
    }
  }

  // The tutorial's places stand on the north side facing south, each at the head of its own
  // lane: the pistol lane of place 0, the rifle lane of place 2 and the long lane of place 4.
  // A lane's targets stand one behind the other, a little apart, so that the aim a place gives
  // hits the near one and, once it lies, the far one.
  void Training() {
    const float z0 = hd_ * 0.55f;
    const float lane[3] = {-hw_ * 0.1f, -hw_ * 0.1f + 5, -hw_ * 0.1f - 5};
    for (int i = 0; i < 6; ++i) {
      // Places come in pairs, two to a lane, the odd one 2.5 to the side. Each further lane starts
      // 3 nearer the targets: with a half depth of 100 the pairs stand at z = 55, 52 and 49.
      const Vector3 at = Snap(lane[i / 2] + (i % 2 ? 2.5f : 0), z0 - (i / 2) * 3.0f);
      Marker& m = AddMarker("Point " + std::to_string(i), "training_point", at);
      m.value = i;
      m.yaw = 180;
      Reserve(at.x, at.z, 2);
    }
    const float dist[5] = {10, 14, 25, 30, 60};
    const float off[5] = {-0.2f, 0.2f, -0.2f, 0.2f, 0};
    const int lane_of[5] = {0, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
      // Distances count from z0 and not from the place, so target 4 at 60 is 54 from place 4. The
      // cap of 1.3 half depths keeps a target at -0.75 of the half depth or nearer on a shallow
      // map.
      const Vector3 at(lane[lane_of[i]] + off[i], 0, z0 - std::min(dist[i], hd_ * 1.3f));
      AddMarker("Target " + std::to_string(i), "training_target", at).value = i;
    }
    // An ammunition crate beside the first place.
    const Vector3 crate = Snap(lane[0] - 3, z0 + 4);
    AddMarker("Ammunition 1", "ammo_point", crate);
    Reserve(crate.x, crate.z, 2);
    // Keep the lanes open, and the walk of 10 m to place 0.
    for (const float x : lane) {
      // Discs of radius 4 every 4 metres overlap into a closed strip, from 12 behind the first
      // place to about 60 in front of it, where the last target stands.
      for (float z = z0 + 12; z > z0 - 64; z -= 4) Reserve(x, z, 4);
    }
  }

  // Tests the field's edge, the water strip and both lists of discs. Reserved discs already
  // include their margin, while placed things get 1.8 more between them so that there is a way
  // through. Paths are not tested here; PlaceBuilding does that through OffPaths.
  bool Free(float x, float z, float r) const {
    if (std::abs(x) > hw_ - r - 1.5f || std::abs(z) > hd_ - r - 1.5f) return false;
    if (d_.water == "side" && z > hd_ - 30 - r - 2) return false;
    for (const Circle& c : reserved_) {
      if (std::hypot(x - c.x, z - c.z) < c.r + r) return false;
    }
    for (const Circle& c : placed_) {
      if (std::hypot(x - c.x, z - c.z) < c.r + r + 1.8f) return false;
    }
    return true;
  }

  // Finds a free spot for a thing of radius r; false after enough tries.
  bool Place(float r, float* x, float* z) {
    for (int tries = 0; tries < 60; ++tries) {
      const float px = Uniform(-hw_ + r, hw_ - r), pz = Uniform(-hd_ + r, hd_ - r);
      if (Free(px, pz, r)) {
        placed_.push_back({px, pz, r});
        *x = px;
        *z = pz;
        return true;
      }
    }
    return false;
  }

  // Paths from every base to the middle of the map and a square where they meet, with lamps.
  void Paths() {
    if (d_.path.empty() || d_.rooftops) return;
    const int look = LookOf(w_, d_.path);
    for (const Marker* m : w_.MarkersOf("spawn")) {
      const Vector3 from = m->position, to{0, 0, 0};
      const float len = std::hypot(from.x, from.z);
      // A spawn almost at the middle gives no usable direction or length, so it gets no path.
      if (len < 1) continue;
      Box b;
      // The box lies halfway between the base and the middle, with its length along z before the
      // turn. A spawn at (-78, 0) gives centre (-39, 0), length 78 and yaw -90.
      b.center = {from.x / 2, 0.02f, from.z / 2};
      b.size = {kPathWidth, 0.04f, len};
      b.yaw = std::atan2(from.x, from.z) * eng::Mathf::kRad2Deg;
      b.look = b.top_look = look;
      b.nav = false;
      b.uv_along_z = true;
      b.top_only = true;
      b.group = "Paths";
      w_.boxes.push_back(b);
      paths_.push_back({from, to});
      if (d_.path != "dirt" && d_.path != "sand") Lamps(from, to);  // no street lamps on tracks
    }
    Box square;
    square.center = {0, 0.025f, 0};
    // The square is 0.05 thick and the paths 0.04, so its top covers the path ends that run into
    // it instead of sharing their plane.
    square.size = {16, 0.05f, 16};
    square.look = square.top_look = look;
    square.nav = false;
    square.top_only = true;
    square.group = "Paths";
    w_.boxes.push_back(square);
  }

  void Lamps(const Vector3& from, const Vector3& to) {
    const Vector3 along = (to - from).Normalized(), side{along.z, 0, -along.x};
    const float len = (to - from).Magnitude();
    // The first lamp stands just outside the spawn's disc of 13, and the row stops 10 short of the
    // middle. A path of 78 gets lamps at 14, 38 and 62. A lamp whose spot is taken is left out and
    // the others keep their places.
    for (float s = 14; s < len - 10; s += 24) {
      const Vector3 at = from + along * s + side * (kPathWidth / 2 + 0.8f);
      if (!Free(at.x, at.z, 0.3f)) continue;
      placed_.push_back({at.x, at.z, 0.3f});
      Frame f(&w_, at, 0, "Props");
      f.Post({0, 0, 0}, 0.18f, 4.2f, palette_.trim, "Metal");
      f.Ball({0, 4.3f, 0}, {0.5f, 0.35f, 0.5f}, LookOf(w_, "plaster", {1, 0.95f, 0.75f}));
    }
  }

  // Whether a round thing of radius r at x, z stays off every path.
  bool OffPaths(float x, float z, float r) const {
    for (const auto& [a, b] : paths_) {
      const Vector3 ab = b - a, ap = Vector3(x, 0, z) - a;
      const float t = std::clamp(Vector3::Dot(ap, ab) / std::max(Vector3::Dot(ab, ab), 1e-3f), 0.f, 1.f);
      const Vector3 near = a + ab * t;
      if (std::hypot(x - near.x, z - near.z) < r + kPathWidth / 2 + 1) return false;
    }
    return std::hypot(x, z) > r + 9 || paths_.empty();
  }

  // Finds a free spot off the paths for a building of radius r.
  bool PlaceBuilding(float r, float* x, float* z) {
    for (int tries = 0; tries < 80; ++tries) {
      const float px = Uniform(-hw_ + r, hw_ - r), pz = Uniform(-hd_ + r, hd_ - r);
      if (Free(px, pz, r) && OffPaths(px, pz, r)) {
        placed_.push_back({px, pz, r});
        *x = px;
        *z = pz;
        return true;
      }
    }
    return false;
  }

  // A building or landmark faces the middle of the map, in quarter turns.
  static float FacingMiddle(float x, float z) {
    const float yaw = std::atan2(-x, -z) * eng::Mathf::kRad2Deg;
    return std::round(yaw / 90) * 90 + 180;
  }

  void Landmarks() {
    if (d_.rooftops) return;
    for (const std::string& kind : d_.landmarks) {
      const float r = LandmarkRadius(kind);
      float x, z;
      // A landmark that finds no room is left out. An unknown kind has radius 0: it takes up a
      // spot, but BuildLandmark then adds nothing.
      if (!PlaceBuilding(r, &x, &z)) continue;
      Frame f(&w_, {x, 0, z}, FacingMiddle(x, z), "Landmarks");
      BuildLandmark(kind, f, palette_, rng_);
    }
  }

  // look is an index into both buildings_ and walls_, not a look number. The palette is copied so
  // that one house's facade doesn't carry over to the next.
  void House(float x, float z, float bw, float bd, int storeys, int look) {
    HouseSpec s;
    s.width = bw;
    s.depth = bd;
    s.storeys = storeys;
    s.roof = d_.building_style == "flat" ? RoofKind::kFlat : RoofKind::kGable;
    Palette p = palette_;
    p.facade = buildings_[look];
    p.wall = walls_[look];
    p.wall_surface = SurfaceOf(TextureName(w_.looks[p.wall]));
    Frame f(&w_, {x, 0, z}, FacingMiddle(x, z), "Buildings");
    BuildHouse(f, p, s, rng_);
  }

  void Structures() {
    if (d_.rooftops) {
      // Stair houses and vents on the roofs.
      const int concrete = LookOf(w_, "concrete");
      for (int i = 0; i < d_.building_count; ++i) {
        float x, z;
        if (!Place(3, &x, &z)) continue;
        const float y = GroundY(x, z);
        // A height below the roof means that the centre fell into a gap, so no stair house is
        // built there.
        if (y < kRoofHeight) continue;
        AddBox({x - 2.5f, y, z - 2}, {x + 2.5f, y + 3, z + 2}, concrete, roof_, "Concrete",
               "Buildings");
      }
      return;
    }
    for (int i = 0; i < d_.building_count; ++i) {
      const float bw = Uniform(8, 16), bd = Uniform(8, 14);
      // Half the diagonal holds the house at any yaw: 12 by 9 gives 7.5.
      const float r = std::hypot(bw, bd) / 2;
      float x, z;
      if (!PlaceBuilding(r, &x, &z)) continue;
      // Both limits are included, so 2 to 4 storeys draws from Pick(3). The maximum must not be
      // below the minimum.
      const int storeys = d_.min_storeys + Pick(d_.max_storeys - d_.min_storeys + 1);
      const int pick = Pick(static_cast<int>(buildings_.size()));
      if (d_.building_style != "block") {
        House(x, z, bw, bd, storeys, pick);
        continue;
      }
      const int look = buildings_[pick];
      const float yaw = Pick(2) ? 0 : 90;
      Box b;
      // The extra 0.6 of height raises the centre by 0.3, which keeps the foot at 0. Three storeys
      // give a height of 10.2 and a centre at 5.1.
      b.center = {x, storeys * 3.2f / 2 + 0.3f, z};
      b.size = {bw, storeys * 3.2f + 0.6f, bd};
      b.yaw = yaw;
      b.look = look;
      b.top_look = roof_;
      b.surface = SurfaceOf(TextureName(w_.looks[look]));
      b.group = "Buildings";
      w_.boxes.push_back(b);
    }
  }

  void Cover() {
    for (int i = 0; i < d_.cover_count; ++i) {
      // Kinds are drawn evenly from the list, so naming one twice doubles its chance. The list
      // must not be empty when the count is above 0.
      const std::string& kind = d_.cover[Pick(static_cast<int>(d_.cover.size()))];
      CoverItem(kind);
    }
  }

  // Picks size, texture and tint first, because Place needs the radius. Those draws are used up
  // even when no spot is found. Kinds that match no branch, the crate among them, become wooden
  // cubes.
  void CoverItem(const std::string& kind) {
    Vector3 size{1.4f, 1.4f, 1.4f};
    std::string texture = "wood", surface = "Wood";
    float tint[3] = {1, 1, 1};
    bool round = false;
    if (kind == "container") {
      size = {6.1f, 2.6f, 2.45f};
      texture = "metal";
      surface = "Metal";
      const float tints[4][3] = {
          {0.75f, 0.25f, 0.2f}, {0.25f, 0.42f, 0.7f}, {0.3f, 0.6f, 0.35f}, {0.9f, 0.55f, 0.2f}};
      const int pick = Pick(4);
      std::copy(tints[pick], tints[pick] + 3, tint);
    } else if (kind == "wall") {
      size = {Uniform(4, 8), 1.7f, 0.5f};
      texture = d_.wall;
      surface = SurfaceOf(d_.wall);
    } else if (kind == "barrel") {
      size = {0.9f, 1.2f, 0.9f};
      texture = "metal";
      surface = "Metal";
      tint[0] = 0.3f;
      tint[1] = 0.45f;
      tint[2] = 0.65f;
      round = true;
    } else if (kind == "sandbag") {
      size = {3, 1.1f, 0.9f};
      texture = "sand";
      surface = "Sand";
      tint[0] = 0.85f;
      tint[1] = 0.78f;
      tint[2] = 0.62f;
    } else if (kind == "car_wreck") {
      size = {4.3f, 1.5f, 1.9f};
      texture = "metal";
      surface = "Metal";
      tint[0] = 0.55f;
      tint[1] = 0.32f;
      tint[2] = 0.2f;
    } else if (kind == "haystack") {
      size = {2.2f, 1.8f, 2.2f};
      texture = "sand";
      surface = "Sand";
      tint[0] = 1;
      tint[1] = 0.9f;
      tint[2] = 0.55f;
      round = true;
    } else if (kind == "tent") {
      size = {4, 2.4f, 3};
      texture = "concrete";
      surface = "Plastic";
      tint[0] = 0.55f;
      tint[1] = 0.6f;
      tint[2] = 0.4f;
    } else if (kind == "pipe") {
      size = {8, 1.4f, 1.4f};
      texture = "metal";
      surface = "Metal";
      tint[0] = 0.6f;
      tint[1] = 0.6f;
      tint[2] = 0.62f;
    } else if (kind == "rock") {
      // Braces evaluate from left to right, so the three draws keep a fixed order. Arguments of an
      // ordinary function call would not promise that.
      size = {Uniform(2, 4), Uniform(1.2f, 2.5f), Uniform(2, 4)};
      texture = "rock";
      surface = "Concrete";
      round = true;
    } else {
      const float s = Uniform(1.1f, 1.8f);
      size = {s, s, s};
    }
    const float r = std::hypot(size.x, size.z) / 2;
    float x, z;
    if (!Place(r, &x, &z)) return;
    const float y = GroundY(x, z);
    const int look = LookOf(w_, texture, tint);
    if (round) {
      Round p;
      p.center = {x, y + size.y / 2, z};
      p.size = size;
      p.look = look;
      p.ball = kind == "rock";
      p.surface = surface;
      p.collider_width = std::min(size.x, size.z) * 0.85f;
      p.group = "Cover";
      w_.rounds.push_back(p);
      return;
    }
    Box b;
    b.center = {x, y + size.y / 2, z};
    b.size = size;
    // Eight steps of 22.5 cover 0 to 157.5, which is enough for a box, as it looks the same after
    // half a turn.
    b.yaw = static_cast<float>(Pick(8) * 22.5);
    b.look = look;
    b.surface = surface;
    b.group = "Cover";
    w_.boxes.push_back(b);
    // Crates come in stacks now and then.
    if (kind == "crate" && Pick(3) == 0) {
      Box top = b;
      top.center.y += size.y;
      top.size = size * 0.8f;
      // The upper crate is 0.8 as high, so its centre belongs 0.9 sizes above the lower one. For
      // 1.5 the centres are 0.75 and 2.1, and the upper crate rests at exactly 1.5.
      top.center.y -= size.y * 0.1f;
      top.yaw += 20;
      w_.boxes.push_back(top);
    }
  }

  // Barrier gates that shots and rammed vehicles break, and wooden props that give way to a
  // wreck and stand again at each round. Placed last, so the rest of the map keeps its layout.
  static constexpr int kBarriers = 4;
  static constexpr int kProps = 8;
  void Breakables() {
    for (int i = 0; i < kBarriers; ++i) Breakable("Barrier " + std::to_string(i + 1), "door", 3);
    for (int i = 0; i < kProps; ++i) Breakable("Prop " + std::to_string(i + 1), "prop", 1);
  }
  // Adds just a marker, no box. When no spot is found the item is skipped and its number goes
  // unused, so the names can have holes.
  void Breakable(const std::string& name, const std::string& kind, float r) {
    float x, z;
    if (!Place(r, &x, &z)) return;
    Marker& m = AddMarker(name, kind, {x, GroundY(x, z), z});
    m.yaw = static_cast<float>(Pick(8) * 22.5);
    m.value = Pick(2);
  }

  void Nature() {
    const int trunk = ColorLook(w_, "trunk", 0.36f, 0.25f, 0.16f);
    const bool snow = d_.ground == "snow";
    const int leaves = snow ? ColorLook(w_, "pine_snow", 0.75f, 0.82f, 0.8f)
                            : ColorLook(w_, "leaves", 0.22f, 0.45f, 0.18f);
    // The trunk reaches 3.2 and the crown spans 2.2 to 7, times the scale, so they overlap and no
    // gap shows. The disc of 1.2 is narrower than the crown, so crowns may touch neighbours while
    // the trunks stay apart.
    for (int i = 0; i < d_.tree_count; ++i) {
      float x, z;
      if (!Place(1.2f, &x, &z)) continue;
      const float s = Uniform(0.8f, 1.4f), y = GroundY(x, z);
      Round t;
      t.center = {x, y + 1.6f * s, z};
      t.size = {0.45f * s, 3.2f * s, 0.45f * s};
      t.look = trunk;
      t.surface = "Wood";
      t.collider_width = 0.5f * s;
      t.group = "Trees";
      w_.rounds.push_back(t);
      Round c;
      c.center = {x, y + 4.6f * s, z};
      c.size = Vector3(3.8f, 4.8f, 3.8f) * s;
      c.look = leaves;
      c.ball = true;
      w_.rounds.push_back(c);
    }
    for (int i = 0; i < d_.rock_count; ++i) CoverItem("rock");
  }

  // Both references are kept for the builder's whole life, so the description and the world must
  // outlive it.
  const MapDesc& d_;
  World& w_;
  std::mt19937 rng_;
  float hw_ = 100, hd_ = 100;
  int ground_ = -1, wall_ = -1, roof_ = -1;
  std::vector<int> buildings_;
  std::vector<int> walls_;
  Palette palette_;
  // reserved_ holds the fixed places of the game modes, placed_ whatever found its spot at random,
  // lamps included. Free gives the second kind a wider gap.
  std::vector<Circle> reserved_, placed_;
  std::vector<std::pair<Vector3, Vector3>> paths_;
  std::vector<std::array<float, 4>> roofs_, bridges_;
};

}  // namespace

// The world must not be null. Boxes, rounds and markers are appended, so a world that already
// holds some keeps them.
void GenerateArena(const MapDesc& desc, World* world) {
  ArenaBuilder builder(desc, world);
  builder.Build();
}

}  // namespace mapgen
