// The city: a ring road and a grid of avenues and streets over x, z 0..1000, blocks of
// buildings, parks, the port on the southern sea, the river in the east, the plaza at the
// origin, and the road graph the traffic drives on.
#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math/mathf.h"
#include "tools/mapgen/arena_pieces.h"
#include "tools/mapgen/city_parking.h"
#include "tools/mapgen/generators.h"
#include "tools/mapgen/looks.h"

namespace mapgen {
namespace {

// Full widths in metres. A line's road reaches half its width either side of its centre, and
// Traffic puts lane centres a quarter of the width out: 18 / 4 = 4.5 on the ring, 14 / 4 = 3.5 on
// the avenues.
constexpr float kRingWidth = 18, kMainWidth = 14, kStreetWidth = 10;
constexpr float kPavement = 4;
// Height of a pavement's top above the road surface at y 0. What stands on a block uses it as
// floor height, so a changed kerb carries buildings, lamps, fences and markers with it.
constexpr float kKerb = 0.15f;
// A building of n storeys is n * kStorey + 1 high, the extra metre standing above the top floor: 2
// storeys give 7.4, 3 give 10.6.
constexpr float kStorey = 3.2f;
constexpr float kWaterLevel = -1.5f;

// The centre coordinate and full width of one road that runs straight across the grid. The traffic
// flag decides whether Traffic lays lanes on it; the road surface is built either way.
struct Line {
  float at;
  float width;
  bool traffic;
};

const std::vector<Line>& XLines() {
  // Must stay sorted by position, since Roads and Blocks take neighbouring entries as the two
  // sides of a gap. Seven lines make six columns, numbered from 0. Park, farm, prison and service
  // cells are chosen by those numbers, so a line added in the middle moves them all to other
  // ground.
  static const std::vector<Line> lines = {{40, kRingWidth, true},  {170, kStreetWidth, false},
                                          {300, kMainWidth, true}, {440, kStreetWidth, false},
                                          {580, kMainWidth, true}, {720, kStreetWidth, false},
                                          {860, kRingWidth, true}};
  return lines;
}

const std::vector<Line>& ZLines() {
  // The same rules hold as for the x lines; here the gaps are the rows. Row 0 lies between 240 and
  // 360, next to the port.
  static const std::vector<Line> lines = {{240, kRingWidth, true}, {360, kStreetWidth, false},
                                          {480, kMainWidth, true}, {600, kStreetWidth, false},
                                          {720, kMainWidth, true}, {840, kStreetWidth, false},
                                          {960, kRingWidth, true}};
  return lines;
}

// A footprint on the ground with the low corner first. Braced lists fill it as x0, z0, x1, z1, and
// w and d come out negative if the corners are swapped.
struct Rect {
  float x0, z0, x1, z1;
  float cx() const { return (x0 + x1) / 2; }
  float cz() const { return (z0 + z1) / 2; }
  float w() const { return x1 - x0; }
  float d() const { return z1 - z0; }
};

// Builds the whole city into one World by appending boxes, rounds, markers and path points. The
// private steps share the look indices, a single random generator and the reserved areas, so their
// order matters: a draw added in one step changes the layout of each later step that draws. Use it
// once: ReserveParkBase first, then Build.
class CityBuilder {
 public:
  CityBuilder(const MapDesc& desc, World* world) : desc_(desc), w_(*world), rng_(desc.seed) {}

  // Each step appends to the world and none clears it. The bounds match the outer edges of the
  // seas laid in Water, -150 to 1100 on both axes.
  void Build() {
    w_.name = desc_.scene;
    w_.city = true;
    w_.vehicles = desc_.vehicles;
    w_.teams = desc_.teams;
    w_.min_x = -150;
    w_.min_z = -150;
    w_.max_x = 1100;
    w_.max_z = 1100;
    w_.fog_end = 900;
    w_.camera = {150, 90, 140};
    w_.camera_pitch = 28;
    w_.camera_yaw = 40;
    // Comes before every step that places something, because the look members hold -1 until it has
    // run.
    MakeLooks();
    Land();
    Water();
    Roads();
    // Has to run before Breakables, which hangs a barrier in the prison gate that Prison records
    // on the way.
    Blocks();
    Plaza();
    Port();
    Traffic();
    GameZones();
    // Gets the seed itself and not the shared generator, so it takes no draws from the sequence
    // used by the other steps.
    ParkCars(desc_.seed, &w_);
    Breakables();
  }

 private:
  // Takes from the shared sequence, lo included and hi excluded. A call added or removed shifts
  // the results of every later Uniform and Pick for the same seed.
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  // Gives 0 to n - 1, ready for use as an index. n must be at least 1, as the distribution needs a
  // range that is not empty; Pick(4) == 0 is therefore a one in four chance.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void MakeLooks() {
    road_ = LookOf(w_, "road");
    asphalt_ = LookOf(w_, "asphalt");
    pavement_ = LookOf(w_, "pavement");
    plaza_ = LookOf(w_, "plaza");
    grass_ = LookOf(w_, "grass");
    concrete_ = LookOf(w_, "concrete");
    dirt_ = LookOf(w_, "dirt");
    wood_ = LookOf(w_, "wood");
    seabed_ = LookOf(w_, "seabed");
    roof_ = LookOf(w_, "roof");
    roof_dark_ = LookOf(w_, "roof_dark");
    brick_wall_ = LookOf(w_, "brick_wall");
    // The order is used by index elsewhere: entry 8, the shop front, is the podium of towers,
    // entry 2, the concrete, is the prison block, and the plaza houses choose among the first
    // eight. Add new facades at the end.
    for (const char* f :
         {"facade_brick", "facade_beige", "facade_concrete", "facade_glass", "facade_white",
          "facade_ochre", "facade_darkglass", "facade_green", "facade_shop"}) {
      facades_.push_back(LookOf(w_, f));
    }
    const float red[3] = {0.75f, 0.25f, 0.2f}, blue[3] = {0.25f, 0.42f, 0.7f},
                green[3] = {0.3f, 0.6f, 0.35f}, orange[3] = {0.9f, 0.55f, 0.2f};
    // Four tinted metals. Warehouses and Port choose with Pick(4), so that number has to follow
    // the length of this list.
    for (const auto* c : {&red, &blue, &green, &orange})
      containers_.push_back(LookOf(w_, "metal", *c));
    metal_ = LookOf(w_, "metal");
    trunk_ = ColorLook(w_, "trunk", 0.36f, 0.25f, 0.16f);
    leaves_ = ColorLook(w_, "leaves", 0.22f, 0.45f, 0.18f);
    leaves2_ = ColorLook(w_, "leaves_light", 0.35f, 0.55f, 0.2f);
    pole_ = ColorLook(w_, "pole", 0.25f, 0.26f, 0.28f);
    lamp_ = ColorLook(w_, "lamp", 0.98f, 0.93f, 0.7f);
    fence_ = ColorLook(w_, "fence", 0.2f, 0.32f, 0.22f);
    crane_ = ColorLook(w_, "crane", 0.9f, 0.7f, 0.12f);
    water_tank_ = ColorLook(w_, "tank", 0.7f, 0.7f, 0.72f);
    tiles_ = LookOf(w_, "roof_tiles");
    sign_red_ = ColorLook(w_, "sign_red", 0.78f, 0.12f, 0.1f);
    sign_blue_ = ColorLook(w_, "sign_blue", 0.1f, 0.3f, 0.65f);
  }

  // Takes two opposite corners, low one first. The first look is for the sides and the second for
  // the top, which is how a building gets a facade and a roof from one box.
  void AddBox(const Vector3& lo, const Vector3& hi, int look, int top, const std::string& surface,
              const std::string& group, const std::string& tag = "Untagged") {
    Box b = Box::Between(lo, hi, look, top, surface, group);
    b.tag = tag;
    w_.boxes.push_back(b);
  }

  // Ground slabs reach down to the sea bed so that their sides are the quay walls.
  void Land() {
    // Three slabs with a gap from x 885 to 935, which is the river. Their tops lie at -0.02, just
    // under the roads at 0, so that grass and asphalt do not share a plane and flicker.
    const Rect land[] = {{-80, 190, 885, 1000}, {935, 190, 1000, 1000}, {-80, -80, 200, 190}};
    for (const Rect& r : land) {
      AddBox({r.x0, -38, r.z0}, {r.x1, -0.02f, r.z1}, concrete_, grass_, "Grass", "Ground",
             "Grass");
    }
  }

  void Water() {
    struct Sea {
      Rect r;
      float bed;
    };
    // Each rectangle fills the space beside or between the land slabs, with the height of its bed.
    // The two deep ones at -38 reach as far down as the slabs and the piers do.
    const Sea seas[] = {
        {{-150, -150, 1100, -80}, -38}, {{200, -80, 1100, 190}, -38}, {{-150, -80, -80, 1100}, -12},
        {{885, 190, 935, 1100}, -6},    {{-80, 1000, 885, 1100}, -8}, {{935, 1000, 1100, 1100}, -8},
        {{1000, 190, 1100, 1000}, -8},
    };
    for (const Sea& s : seas) {
      // The last value is the depth of the water, not the height of the bed: -1.5 - (-38) = 36.5
      // in the deep sea, -1.5 - (-6) = 4.5 in the river.
      w_.water.push_back({s.r.x0, s.r.z0, s.r.x1, s.r.z1, kWaterLevel, kWaterLevel - s.bed});
      Box bed;
      // The bed is 2 thick and centred 1 below the given height, so its top face lies exactly at
      // s.bed.
      bed.center = {s.r.cx(), s.bed - 1, s.r.cz()};
      bed.size = {s.r.w(), 2, s.r.d()};
      bed.look = seabed_;
      bed.surface = "Sand";
      bed.group = "Sea Bed";
      bed.nav = false;
      w_.boxes.push_back(bed);
    }
    // Swimming predators circle in the deep water off the port.
    const int n = 8;
    for (int i = 0; i < n; ++i) {
      const float a = 2 * eng::Mathf::kPi * i / n;
      FishPoint p;
      p.position = {700 + std::cos(a) * 160, kWaterLevel - 2, 40 + std::sin(a) * 70};
      // Links each point to both neighbours on the loop. Adding n before the - 1 keeps the index
      // from going negative: point 0 links to 1 and 7. The indices count from 0, so the list has
      // to be empty when this loop starts.
      p.next = {(i + 1) % n, (i + n - 1) % n};
      w_.fish_points.push_back(p);
    }
  }

  void Roads() {
    const float x_lo = XLines().front().at - kRingWidth / 2,
                x_hi = XLines().back().at + kRingWidth / 2;
    // Comes to 240 - 9 = 231, the outer edge of the ring. The avenue from the plaza ends there,
    // and Port writes the same 231 as the inland edge of its quay.
    const float z_lo = ZLines().front().at - kRingWidth / 2,
                z_hi = ZLines().back().at + kRingWidth / 2;
    // Road stretches between junctions, textured along their length; junctions plain.
    for (size_t i = 0; i < XLines().size(); ++i) {
      const Line& x = XLines()[i];
      for (size_t k = 0; k + 1 < ZLines().size(); ++k) {
        // A stretch runs from the edge of one crossing road to the edge of the next, 240 + 9 = 249
        // to 360 - 5 = 355 for the first. The squares left out are filled by the junction plates
        // below, so no two surfaces overlap.
        const float z0 = ZLines()[k].at + ZLines()[k].width / 2;
        const float z1 = ZLines()[k + 1].at - ZLines()[k + 1].width / 2;
        RoadPiece({x.at - x.width / 2, z0, x.at + x.width / 2, z1}, true);
      }
    }
    for (size_t k = 0; k < ZLines().size(); ++k) {
      const Line& z = ZLines()[k];
      for (size_t i = 0; i + 1 < XLines().size(); ++i) {
        const float x0 = XLines()[i].at + XLines()[i].width / 2;
        const float x1 = XLines()[i + 1].at - XLines()[i + 1].width / 2;
        RoadPiece({x0, z.at - z.width / 2, x1, z.at + z.width / 2}, false);
      }
      // One plate for each crossing, streets included, sized by the widths of both roads. It is
      // laid in this loop alone, as both road directions leave the crossing open.
      for (const Line& x : XLines()) {
        AddBox({x.at - x.width / 2, -0.2f, z.at - z.width / 2},
               {x.at + x.width / 2, 0, z.at + z.width / 2}, asphalt_, asphalt_, "Asphalt", "Roads",
               "road");
      }
    }
    // The avenue from the ring down to the plaza, and the port road along the quay.
    RoadPiece({40 - kMainWidth / 2, 40, 40 + kMainWidth / 2, z_lo}, true);
    (void)x_lo;
    (void)x_hi;
    (void)z_hi;
  }

  void RoadPiece(const Rect& r, bool along_z) {
    Box b;
    b.center = {r.cx(), -0.1f, r.cz()};
    b.size = {r.w(), 0.2f, r.d()};
    b.look = asphalt_;
    b.top_look = road_;
    // Turns the texture along z for the roads that run that way; the others keep it along x, so
    // the markings follow the traffic in both cases.
    b.uv_along_z = along_z;
    b.surface = "Asphalt";
    b.tag = "road";
    b.group = "Roads";
    w_.boxes.push_back(b);
  }

  // Blocks between the roads: a kerbed pavement slab, then buildings, a park or a service.
  void Blocks() {
    for (size_t i = 0; i + 1 < XLines().size(); ++i) {
      for (size_t k = 0; k + 1 < ZLines().size(); ++k) {
        // Road edge to road edge: the first block runs from 40 + 9 = 49 to 170 - 5 = 165 in x and
        // from 249 to 355 in z.
        const Rect r{XLines()[i].at + XLines()[i].width / 2, ZLines()[k].at + ZLines()[k].width / 2,
                     XLines()[i + 1].at - XLines()[i + 1].width / 2,
                     ZLines()[k + 1].at - ZLines()[k + 1].width / 2};
        AddBox({r.x0, -0.1f, r.z0}, {r.x1, kKerb, r.z1}, concrete_, pavement_, "Tile", "Pavements");
        PavementPoints(r);
        Lamps(r);
        StreetFurniture(r);
        // What fills the block stays 4 m inside the kerb. The strip round it is left for people,
        // lamps, benches and signs.
        const Rect inner{r.x0 + kPavement, r.z0 + kPavement, r.x1 - kPavement, r.z1 - kPavement};
        const int col = static_cast<int>(i), row = static_cast<int>(k);
        // The first matching case wins, and ServiceBuilding is reached through the last branch
        // only. A service listed for a park, farm, prison or warehouse cell would not be built.
        if ((col == 2 || col == 3) && row == 3) {
          Park(inner);
        } else if (col == 1 && row == 1) {
          Park(inner);
        } else if (col == 0 && row == 5) {
          Farm(inner);
        } else if (col == 5 && row == 5) {
          Prison(inner);
        } else if (row == 0 && col >= 2) {
          Warehouses(inner);
        } else {
          Buildings(inner, col, row);
        }
      }
    }
  }

  void PavementPoints(const Rect& r) {
    // Halfway across the 4 m pavement, clear of the lamps and benches that stand nearer to the
    // kerb.
    const float m = 2;
    const float xs[3] = {r.x0 + m, r.cx(), r.x1 - m}, zs[3] = {r.z0 + m, r.cz(), r.z1 - m};
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        // The middle of the 3 by 3 grid falls inside the block and not on its pavement, which
        // leaves eight points around the edge.
        if (a == 1 && b == 1) continue;
        ManPoint p;
        p.position = {xs[a], kKerb, zs[b]};
        // Steps of 45 degrees by grid position, so that people do not all face the same way: a 0,
        // b 1 gives 45, and a 2, b 2 gives 8 * 45 = 360, wrapped to 0.
        p.yaw = static_cast<float>((a * 3 + b) * 45 % 360);
        p.distance = 1.5f;
        w_.man_points.push_back(p);
      }
    }
  }

  void Lamps(const Rect& r) {
    const float inset = 1;
    // In a block from x 49 to 165 this puts lamps at 64, 100 and 136; 172 is beyond the limit of
    // 155. StreetFurniture starts 18 further on with the same step of 36, so a change here has to
    // be made there too.
    for (float x = r.x0 + 15; x < r.x1 - 10; x += 36) {
      Lamp({x, kKerb, r.z0 + inset});
      Lamp({x, kKerb, r.z1 - inset});
    }
    for (float z = r.z0 + 33; z < r.z1 - 20; z += 36) {
      Lamp({r.x0 + inset, kKerb, z});
      Lamp({r.x1 - inset, kKerb, z});
    }
  }

  // Benches, bins and hydrants on a block's pavement between the lamps, facing the road, and a
  // road sign at each corner.
  void StreetFurniture(const Rect& r) {
    const float inset = 1.2f;
    int n = 0;
    // Half a step after the first lamp, so each piece stands midway between two: 82 and 118 where
    // the lamps are at 64, 100 and 136.
    for (float x = r.x0 + 33; x < r.x1 - 12; x += 36) {
      // n grows by two each round and so is even on this side and odd on the opposite one. Benches
      // therefore come on the low x and low z sides, with bins and hydrants by turns across from
      // them.
      Furniture({x, kKerb, r.z0 + inset}, 0, n++);
      Furniture({x, kKerb, r.z1 - inset}, 180, n++);
    }
    for (float z = r.z0 + 51; z < r.z1 - 20; z += 36) {
      Furniture({r.x0 + inset, kKerb, z}, 90, n++);
      Furniture({r.x1 - inset, kKerb, z}, 270, n++);
    }
    const Vector3 corners[4] = {{r.x0 + 0.7f, kKerb, r.z0 + 0.7f},
                                {r.x1 - 0.7f, kKerb, r.z0 + 0.7f},
                                {r.x1 - 0.7f, kKerb, r.z1 - 0.7f},
                                {r.x0 + 0.7f, kKerb, r.z1 - 0.7f}};
    for (int i = 0; i < 4; ++i) RoadSign(corners[i], 45.f + 90.f * i, i % 2 ? sign_blue_ : sign_red_);
  }

  // The running number chooses the piece: 0 and 2 are benches, 1 is a bin, 3 a hydrant, and then
  // it starts again. No random draw is used, so street furniture can change without moving the
  // buildings.
  void Furniture(const Vector3& at, float yaw, int n) {
    Frame f(&w_, at, yaw, "Street");
    if (n % 2 == 0) {
      Bench(f);
    } else if (n % 4 == 1) {
      f.Post({0, 0, 0}, 0.55f, 0.9f, pole_, "Metal");  // a bin
    } else {
      f.Post({0, 0, 0}, 0.3f, 0.7f, sign_red_, "Metal");  // a hydrant
      f.Ball({0, 0.7f, 0}, {0.3f, 0.2f, 0.3f}, sign_red_);
    }
  }

  // A seat facing local -z with its back behind.
  void Bench(Frame& f) {
    f.Block({-0.9f, 0, -0.25f}, {0.9f, 0.45f, 0.25f}, wood_, wood_, "Wood");
    f.Trim({-0.9f, 0.45f, 0.17f}, {0.9f, 0.95f, 0.25f}, wood_);
  }

  void RoadSign(const Vector3& at, float yaw, int plate) {
    Frame f(&w_, at, yaw, "Street");
    f.Post({0, 0, 0}, 0.09f, 2.9f, pole_, "Metal");
    f.Trim({-0.35f, 2.2f, -0.1f}, {0.35f, 2.9f, -0.05f}, plate);
    // Ends exactly where the plate's face begins, at -0.1, and stands 0.01 in front of it so that
    // the two do not share a plane.
    f.Trim({-0.28f, 2.5f, -0.11f}, {0.28f, 2.6f, -0.1f}, lamp_);  // the white bar across
  }

  // A flat roof's rim, an air-conditioning unit or two and now and then a mast.
  void RoofKit(const Rect& f, float top, int look) {
    // The frame has its origin at the middle of the roof surface, so the coordinates below are
    // offsets from there and y 0 is the roof.
    Frame roof(&w_, {f.cx(), top, f.cz()}, 0, "Buildings");
    const float hw = f.w() / 2, hd = f.d() / 2, t = 0.3f, h = 0.8f;
    roof.Trim({-hw, 0, -hd}, {hw, h, -hd + t}, look);
    roof.Trim({-hw, 0, hd - t}, {hw, h, hd}, look);
    // The two side pieces are shorter by the thickness t at both ends, because the front and back
    // pieces already fill the corners.
    roof.Trim({-hw, 0, -hd + t}, {-hw + t, h, hd - t}, look);
    roof.Trim({hw - t, 0, -hd + t}, {hw, h, hd - t}, look);
    // The count is drawn once, before the loop, and is 1 or 2. Keeping the centres within 60
    // percent of the half size leaves room for the unit's own 2 by 1.4 m inside the rim.
    for (int i = 0, n = 1 + Pick(2); i < n; ++i) {
      const float x = Uniform(-hw * 0.6f, hw * 0.6f), z = Uniform(-hd * 0.6f, hd * 0.6f);
      roof.Trim({x - 1, 0, z - 0.7f}, {x + 1, 1.2f, z + 0.7f}, metal_);
    }
    if (Pick(4) == 0) roof.Post({hw * 0.5f, 0, -hd * 0.5f}, 0.12f, 6, pole_, "");
  }

  // A pitched roof of clay tiles over a low building.
  void TiledRoof(const Rect& f, float top, int look) {
    Frame roof(&w_, {f.cx(), top, f.cz()}, 0, "Buildings");
    // A quarter of the shorter side but at most 5: a house of 28 by 30 would get 7 and is held to
    // 5.
    const float rise = std::min(std::min(f.w(), f.d()) * 0.25f, 5.0f);
    roof.Roof({-f.w() / 2 - 0.4f, 0, -f.d() / 2 - 0.4f}, {f.w() / 2 + 0.4f, 0, f.d() / 2 + 0.4f},
              rise, tiles_, look);
  }

  void Lamp(const Vector3& base) {
    Round pole;
    // Half of the 6 m height above the base, so the foot stands on the given point. The head at
    // 6.05 overlaps the top of the pole a little and leaves no gap.
    pole.center = base + Vector3(0, 3, 0);
    pole.size = {0.22f, 6, 0.22f};
    pole.look = pole_;
    pole.surface = "Metal";
    pole.collider_width = 0.25f;
    pole.group = "Lamps";
    w_.rounds.push_back(pole);
    Box head;
    head.center = base + Vector3(0, 6.05f, 0);
    head.size = {0.7f, 0.2f, 0.7f};
    head.look = lamp_;
    head.nav = false;
    w_.boxes.push_back(head);
  }

  void Tree(const Vector3& base, float scale) {
    Round trunk;
    trunk.center = base + Vector3(0, 1.6f * scale, 0);
    trunk.size = {0.45f * scale, 3.2f * scale, 0.45f * scale};
    trunk.look = trunk_;
    trunk.surface = "Wood";
    trunk.collider_width = 0.5f * scale;
    trunk.group = "Trees";
    w_.rounds.push_back(trunk);
    Round crown;
    // The crown reaches from 2.3 to 6.9 at scale 1, so it covers the top of the trunk, which ends
    // at 3.2. All sizes use the same scale and keep this fit.
    crown.center = base + Vector3(0, 4.6f * scale, 0);
    crown.size = Vector3(4.2f, 4.6f, 4.2f) * scale;
    // Takes one draw for each tree, so adding or dropping a tree changes the random choices that
    // come after it.
    crown.look = Pick(3) == 0 ? leaves2_ : leaves_;
    crown.ball = true;
    w_.rounds.push_back(crown);
  }

  // Lots of a block: split into a grid with 6 m alleys; height rises towards downtown.
  void Buildings(const Rect& r, int col, int row) {
    // Strictly more than 100 is needed for a third lot. The present blocks are 108 to 120 wide and
    // at most 100 deep inside the pavement, so each gets 3 by 2 lots.
    const int nx = r.w() > 100 ? 3 : 2, nz = r.d() > 100 ? 3 : 2;
    const float gap = 6;
    // The alleys are taken off before the rest is shared out: a width of 108 gives (108 - 2 * 6) /
    // 3 = 32 for each lot.
    const float lw = (r.w() - gap * (nx - 1)) / nx, ld = (r.d() - gap * (nz - 1)) / nz;
    const float dist = std::hypot(r.cx() - 480, r.cz() - 620);
    // 1 at the point 480, 620 and falling evenly to 0 at 420 m; the clamp keeps blocks further out
    // from going negative, which would lower the storey range in Building.
    const float downtown = std::clamp(1 - dist / 420, 0.0f, 1.0f);
    for (int a = 0; a < nx; ++a) {
      for (int b = 0; b < nz; ++b) {
        Rect lot{r.x0 + a * (lw + gap), r.z0 + b * (ld + gap), 0, 0};
        lot.x1 = lot.x0 + lw;
        lot.z1 = lot.z0 + ld;
        // The first lot alone is offered to the services. When one is built there it replaces the
        // ordinary building, and no random numbers are drawn for that lot.
        const bool service = a == 0 && b == 0 && ServiceBuilding(lot, col, row);
        if (!service) Building(lot, downtown);
      }
    }
  }

  void Building(const Rect& lot, float downtown) {
    const float inset = Uniform(0, 2.5f);
    const Rect f{lot.x0 + inset, lot.z0 + inset, lot.x1 - inset, lot.z1 - inset};
    // The cast drops the fraction. With downtown at 0 the range is 2 to 4 storeys; in the block
    // around 509, 541 it is about 0.80, which gives 2 + 4 = 6 to 4 + 12 = 16.
    const int lo = 2 + static_cast<int>(downtown * 6), hi = 4 + static_cast<int>(downtown * 16);
    const int storeys = lo + Pick(hi - lo + 1);
    const int look = facades_[Pick(static_cast<int>(facades_.size()))];
    const int roof = Pick(2) ? roof_ : roof_dark_;
    const float h = storeys * kStorey + 1;
    // The draw is made only for buildings above 8 storeys, as the first test stops the second. The
    // number of draws thus depends on earlier results, so one changed height alters the rest of
    // the city.
    if (storeys > 8 && Pick(2) == 0) {
      // A tower on a podium.
      AddBox({f.x0, kKerb, f.z0}, {f.x1, kKerb + 2 * kStorey + 1, f.z1}, facades_[8], roof,
             "Concrete", "Buildings");
      // A fifth is taken off each side, leaving a tower 60 percent as wide as its podium. Both
      // boxes start at the kerb, so the tower's height is not added to the podium's.
      const float tx = f.w() * 0.2f, tz = f.d() * 0.2f;
      AddBox({f.x0 + tx, kKerb, f.z0 + tz}, {f.x1 - tx, kKerb + h, f.z1 - tz}, look, roof,
             SurfaceFor(look), "Buildings");
    } else {
      AddBox({f.x0, kKerb, f.z0}, {f.x1, kKerb + h, f.z1}, look, roof, SurfaceFor(look),
             "Buildings");
    }
    // A pitched roof on some low buildings; on the flat ones a rim, units, a tank or a stair
    // house.
    if (storeys <= 4 && Pick(3) == 0) {
      // About a third of the buildings of up to 4 storeys come here. The early return keeps rims,
      // units and tanks, which need a flat roof, off the slope.
      TiledRoof(f, kKerb + h, look);
      return;
    }
    RoofKit(f, kKerb + h, look);
    // A tank, a stair house or neither, each about one time in three: the second draw splits the
    // remaining two thirds in half.
    if (Pick(3) == 0) {
      Round tank;
      tank.center = {f.cx() + Uniform(-3, 3), kKerb + h + 1.5f, f.cz() + Uniform(-3, 3)};
      tank.size = {3, 3, 3};
      tank.look = water_tank_;
      w_.rounds.push_back(tank);
    } else if (Pick(2) == 0) {
      AddBox({f.cx() - 2, kKerb + h, f.cz() - 2}, {f.cx() + 2, kKerb + h + 2.6f, f.cz() + 2},
             concrete_, roof_dark_, "", "Buildings");
    }
  }

  // Goes by the texture name, so facade_glass and facade_darkglass both count as glass. The look
  // must be a valid index into the world's looks, which means after MakeLooks.
  std::string SurfaceFor(int look) const {
    const std::string& t = w_.looks[look].texture;
    return t.find("glass") != std::string::npos ? "Glass" : "Concrete";
  }

  // Named buildings of the city's services; their jobs find them by name.
  bool ServiceBuilding(const Rect& lot, int col, int row) {
    struct Service {
      int col, row;
      const char* name;
      const char* facade;
      int storeys;
    };
    // Column and row are those of Blocks. One service fits in a block, since the search below
    // stops at the first match and is made for a single lot.
    static const Service kServices[] = {
        {4, 2, "Fire Depot", "facade_brick", 2},
        {2, 2, "Bank", "facade_white", 4},
        {1, 2, "Police", "facade_concrete", 3},
        {3, 4, "Hospital", "facade_white", 5},
        {1, 3, "Taxi Depot", "facade_ochre", 2},
        {4, 4, "Car Shop", "facade_glass", 2},
        {0, 2, "Gas Station", "facade_shop", 1},
        {5, 3, "Ambulance", "facade_green", 2},
        {0, 4, "Garbage Depot", "facade_concrete", 2},
        {5, 1, "Street Cleaning", "facade_beige", 2},
        {2, 4, "Transport Office", "facade_darkglass", 6},
    };
    for (const Service& s : kServices) {
      if (s.col != col || s.row != row) continue;
      const int look = LookOf(w_, s.facade);
      const float h = s.storeys * kStorey + 1;
      // Fills the whole lot without the random inset of other buildings, so a service has the same
      // size and place for every seed.
      AddBox({lot.x0, kKerb, lot.z0}, {lot.x1, kKerb + h, lot.z1}, look, roof_dark_, "Concrete",
             "Buildings");
      Marker m;
      m.name = s.name;
      m.kind = "building";
      // One metre outside the wall on the low z side, at pavement height, so the marker is beside
      // the building and not inside it.
      m.position = {lot.cx(), kKerb, lot.z0 - 1};
      w_.markers.push_back(m);
      return true;
    }
    return false;
  }

  // The first house of the plaza district is the fire station, its engine waiting on the
  // square in front; the fires of its calls break out at the fronts and sides of the others.
  void FireBrigade(int house, float x, float z) {
    Marker m;
    if (house == 0) {
      m.name = "Fire Station";
      m.kind = "building";
      // x and z are the low corner of a house 28 wide and 30 deep, so x + 14 is the middle of its
      // front, one metre out from the wall.
      m.position = {x + 14, 0.1f, z - 1};
      w_.markers.push_back(m);
      // The marker is reused after a copy went into the list: the engine keeps the name Fire
      // Station and differs from the building by its kind.
      m.kind = "job_vehicle";
      m.position = {x + 14, 0.3f, z - 9};
      m.yaw = 90;
      w_.markers.push_back(m);
      return;
    }
    m.name = "Fire Point";
    m.kind = "fire_point";
    m.position = {x + 14, 0.1f, z - 0.8f};
    w_.markers.push_back(m);
    // The second point of the same house, halfway along its 30 m side. The two points share name
    // and kind and differ in position only.
    m.position = {x - 0.8f, 0.1f, z + 15};
    w_.markers.push_back(m);
  }

  // The other houses of the plaza district are for sale, dearer the further from the square.
  void HouseForSale(int house, float x, float z) {
    Marker m;
    m.name = "House " + std::to_string(house);
    m.kind = "house";
    m.position = {x + 14, 0.1f, z - 2};
    // Half of the 28 m front: the areas in this generator are given as half sizes, as the bases in
    // GameZones show.
    m.width = 14;
    m.height = 2;
    // House 1 costs 4000 and house 5 costs 8000. House 0 is the fire station and is not passed in.
    m.value = 3000 + house * 1000;
    w_.markers.push_back(m);
  }

  // The estate agent's sign by the first base, and ammunition crates beside two bases.
  void CityServices() {
    Marker shop;
    shop.name = "House Shop";
    shop.kind = "house_shop";
    shop.position = {-14, 0.1f, 30};
    shop.width = shop.height = 2.5f;
    w_.markers.push_back(shop);
    // Both stand just outside a base: the first is 1 m beyond the edge of the one at z 28, which
    // starts at z 23, the second 2 m beyond the one at z -25, which starts at -31.
    const Vector3 crates[] = {{10, 0.1f, 22}, {30, 0.1f, -33}};
    for (int i = 0; i < 2; ++i) {
      Marker a;
      a.name = "Ammunition " + std::to_string(i + 1);
      a.kind = "ammo_point";
      a.position = crates[i];
      w_.markers.push_back(a);
    }
  }

  void Park(const Rect& r) {
    // The ground is built in thin layers, grass to 0.05 above the kerb and paths to 0.08, so that
    // the paths show above the grass.
    AddBox({r.x0, kKerb, r.z0}, {r.x1, kKerb + 0.05f, r.z1}, grass_, grass_, "Grass", "Parks",
           "Grass");
    // Paths cross the park; trees stand off the paths in a jittered grid.
    AddBox({r.cx() - 2, kKerb + 0.05f, r.z0}, {r.cx() + 2, kKerb + 0.08f, r.z1}, plaza_, plaza_,
           "Tile", "Parks");
    AddBox({r.x0, kKerb + 0.05f, r.cz() - 2}, {r.x1, kKerb + 0.08f, r.cz() + 2}, plaza_, plaza_,
           "Tile", "Parks");
    for (float x = r.x0 + 6; x < r.x1 - 4; x += 11) {
      for (float z = r.z0 + 6; z < r.z1 - 4; z += 11) {
        // The scatter below moves a tree by up to 2.5, so a trunk stays at least 4.5 from the
        // middle of a path that is 2 wide to each side.
        if (std::abs(x - r.cx()) < 7 || std::abs(z - r.cz()) < 7) continue;
        // Tested before the draws, so a reserved place uses up no random numbers. In the park
        // around 371, 659 the grid place 361, 670 is dropped for the team base.
        if (Reserved(x, z)) continue;
        // Leaves out about a quarter of the places so that the grid is less easy to see.
        if (Pick(4) == 0) continue;
        Tree({x + Uniform(-2.5f, 2.5f), kKerb + 0.05f, z + Uniform(-2.5f, 2.5f)},
             Uniform(0.8f, 1.3f));
      }
    }
    // A low fence with gates where the paths leave.
    Fence(r);
  }

  void Fence(const Rect& r) {
    // The gate value is half the opening: each side has two runs that stop 6 m short of the
    // middle, which leaves 12 m for a path 4 m wide.
    const float h = 1.1f, t = 0.12f, gate = 6;
    auto run = [&](Vector3 a, Vector3 b) { AddBox(a, b, fence_, fence_, "Metal", "Fences"); };
    run({r.x0, kKerb, r.z0}, {r.cx() - gate, kKerb + h, r.z0 + t});
    run({r.cx() + gate, kKerb, r.z0}, {r.x1, kKerb + h, r.z0 + t});
    run({r.x0, kKerb, r.z1 - t}, {r.cx() - gate, kKerb + h, r.z1});
    run({r.cx() + gate, kKerb, r.z1 - t}, {r.x1, kKerb + h, r.z1});
    run({r.x0, kKerb, r.z0}, {r.x0 + t, kKerb + h, r.cz() - gate});
    run({r.x0, kKerb, r.cz() + gate}, {r.x0 + t, kKerb + h, r.z1});
    run({r.x1 - t, kKerb, r.z0}, {r.x1, kKerb + h, r.cz() - gate});
    run({r.x1 - t, kKerb, r.cz() + gate}, {r.x1, kKerb + h, r.z1});
  }

  void Farm(const Rect& r) {
    AddBox({r.x0, kKerb, r.z0}, {r.x1, kKerb + 0.05f, r.z1}, dirt_, dirt_, "Sand", "Farm");
    // Strips 3 m wide with 3 m of bare earth between them. The last starts before x1 - 30 and so
    // ends before x1 - 27, clear of the barn, which begins at x1 - 24.
    for (float x = r.x0 + 4; x < r.x1 - 30; x += 6) {
      AddBox({x, kKerb + 0.05f, r.z0 + 4}, {x + 3, kKerb + 0.35f, r.z1 - 4}, grass_, grass_,
             "Grass", "Farm", "Grass");
    }
    const int barn = LookOf(w_, "wood", {0.75f, 0.3f, 0.25f});
    AddBox({r.x1 - 24, kKerb, r.z0 + 10}, {r.x1 - 4, kKerb + 7, r.z0 + 36}, barn, roof_dark_,
           "Wood", "Buildings");
    Marker m;
    m.name = "Farm";
    m.kind = "building";
    m.position = {r.x1 - 14, kKerb, r.z0 + 8};
    w_.markers.push_back(m);
  }

  void Prison(const Rect& r) {
    const float h = 6, t = 1;
    const int wall = brick_wall_;
    AddBox({r.x0, kKerb, r.z0}, {r.x1, kKerb + h, r.z0 + t}, wall, concrete_, "Concrete", "Prison");
    AddBox({r.x0, kKerb, r.z1 - t}, {r.x1, kKerb + h, r.z1}, wall, concrete_, "Concrete", "Prison");
    // This wall and the next leave 10 m open around the middle of the low x side, which is the
    // gate.
    AddBox({r.x0, kKerb, r.z0}, {r.x0 + t, kKerb + h, r.cz() - 5}, wall, concrete_, "Concrete",
           "Prison");
    AddBox({r.x0, kKerb, r.cz() + 5}, {r.x0 + t, kKerb + h, r.z1}, wall, concrete_, "Concrete",
           "Prison");
    AddBox({r.x1 - t, kKerb, r.z0}, {r.x1, kKerb + h, r.z1}, wall, concrete_, "Concrete", "Prison");
    AddBox({r.cx() - 5, kKerb, r.cz() - 25}, {r.cx() + 35, kKerb + 10.6f, r.cz() + 25}, facades_[2],
           roof_dark_, "Concrete", "Prison");
    for (const Vector3& c : {Vector3(r.x0 + 2, 0, r.z0 + 2), Vector3(r.x1 - 2, 0, r.z1 - 2)}) {
      AddBox({c.x - 2, kKerb, c.z - 2}, {c.x + 2, kKerb + 12, c.z + 2}, concrete_, roof_dark_,
             "Concrete", "Prison");
    }
    // The middle of the opening and of the wall's thickness. Breakables reads it later to place
    // the barrier; if no block were a prison, it would still hold its initial value there.
    prison_gate_ = {r.x0 + t / 2, kKerb, r.cz()};
    Marker m;
    m.name = "Prison";
    m.kind = "building";
    m.position = {r.x0 + 3, kKerb, r.cz()};
    w_.markers.push_back(m);
    Marker yard;
    yard.name = "Prison Yard";
    yard.kind = "zone";
    // With half sizes 15 and 25 the yard reaches from x0 + 10 to x0 + 40, between the gate wall
    // and the cell block, which starts at x0 + 54 in this block.
    yard.position = {r.x0 + 25, kKerb, r.cz()};
    yard.width = 15;
    yard.height = 25;
    w_.markers.push_back(yard);
  }

  void Warehouses(const Rect& r) {
    const float mid = r.cx();
    const int look = containers_[Pick(4)];
    // Leaves a yard 20 m deep on the low z side, towards the ring road, and a lane of 8 m between
    // the two halls.
    AddBox({r.x0, kKerb, r.z0 + 20}, {mid - 4, kKerb + 9, r.z1}, metal_, roof_, "Metal",
           "Buildings");
    AddBox({mid + 4, kKerb, r.z0 + 20}, {r.x1, kKerb + 11, r.z1}, look, roof_dark_, "Metal",
           "Buildings");
  }

  void Plaza() {
    // The plaza's tag gives it the fountain's ambient loop.
    AddBox({-45, -0.1f, -45}, {45, 0.1f, 45}, plaza_, plaza_, "Tile", "Plaza", "sound_2");
    Round fountain;
    fountain.center = {0, 0.5f, 0};
    fountain.size = {8, 0.8f, 8};
    fountain.look = concrete_;
    fountain.surface = "Concrete";
    fountain.collider_width = 8;
    fountain.group = "Plaza";
    w_.rounds.push_back(fountain);
    Round statue;
    statue.center = {0, 2.5f, 0};
    statue.size = {1.2f, 4, 1.2f};
    statue.look = metal_;
    w_.rounds.push_back(statue);
    for (int i = 0; i < 8; ++i) {
      // The half step turns the trees by 22.5 degrees against the benches below, so that trees and
      // benches come at alternate angles.
      const float a = 2 * eng::Mathf::kPi * (i + 0.5f) / 8;
      Tree({std::cos(a) * 36, 0.1f, std::sin(a) * 36}, 1.1f);
    }
    // The plaza district: low houses and a park around the square.
    for (int i = 0; i < 6; ++i) {
      // Three houses along x at 70, 110 and 150 and two rows at z 60 and 120. With footprints of
      // 28 by 30 that leaves 12 m between neighbours and 30 m between the rows.
      const float x = 70 + (i % 3) * 40, z = 60 + (i / 3) * 60;
      const float top = 7.4f + (i % 2) * 3.2f;
      // Gives 0, 5, 2, 7, 4, 1 for the six houses, so no facade comes twice and the shop front at
      // index 8 is not used.
      const int look = facades_[(i * 5) % 8];
      AddBox({x, 0, z}, {x + 28, top, z + 30}, look, roof_, "Concrete", "Buildings");
      TiledRoof({x, z, x + 28, z + 30}, top, look);
      FireBrigade(i, x, z);
      if (i > 0) HouseForSale(i, x, z);
    }
    // Benches round the fountain, facing it, with a bin between every two.
    for (int i = 0; i < 8; ++i) {
      const float a = 2 * eng::Mathf::kPi * i / 8;
      // This is the direction away from the fountain, and a bench faces its local -z, so it looks
      // inwards: at angle 0 it stands at x 13 with yaw 90 and faces -x.
      const float yaw = std::atan2(std::cos(a), std::sin(a)) * eng::Mathf::kRad2Deg;
      Frame f(&w_, {std::cos(a) * 13, 0.1f, std::sin(a) * 13}, yaw, "Plaza");
      Bench(f);
      if (i % 2) f.Post({1.6f, 0, 0}, 0.55f, 0.9f, pole_, "Metal");
    }
    for (float z = -60; z < 170; z += 22) {
      // A row of trees on the west side. The lamps stand 5 m beside the avenue's edge at x 47 and
      // are shifted by half a step in z.
      Tree({-65, 0, z}, 1.0f);
      Lamp({52, 0, z + 11});
    }
  }

  void Port() {
    // Concrete quay between the ring road and the water, piers, containers and cranes.
    // Quay and piers carry the sea's ambient loop.
    AddBox({200, -0.1f, 190}, {885, 0.05f, 231}, concrete_, concrete_, "Concrete", "Port",
           "sound_1");
    const float piers[] = {400, 600, 780};
    for (float x : piers) {
      // Reaches down to -38, the bed of the deep sea here, so a pier is solid to the bottom and
      // swimmers cannot pass under it.
      AddBox({x - 15, -38, 60}, {x + 15, 0.05f, 190}, concrete_, concrete_, "Concrete", "Port",
             "sound_1");
      Box crane;
      // Two cranes to a pier. The legs stand 9 to 11 from the middle, inside the pier's half width
      // of 15, and carry a beam at 22 from which an arm reaches 30 m towards low z.
      for (float z : {110.f, 160.f}) {
        AddBox({x + 9, 0.05f, z - 1}, {x + 11, 22, z + 1}, crane_, crane_, "Metal", "Port");
        AddBox({x - 11, 0.05f, z - 1}, {x - 9, 22, z + 1}, crane_, crane_, "Metal", "Port");
        AddBox({x - 12, 22, z - 1.5f}, {x + 12, 24, z + 1.5f}, crane_, crane_, "Metal", "Port");
        AddBox({x - 3, 22, z - 30}, {x + 3, 24, z + 2}, crane_, crane_, "", "Port");
      }
      (void)crane;
    }
    // Containers in stacks along the quay, clear of the road.
    for (float x = 215; x < 870; x += 14) {
      // Keeps the places where the piers meet the quay open. Skipped places take no draws, so
      // moving a pier also changes the heights and colours of the containers after it.
      if (std::abs(x - 400) < 20 || std::abs(x - 600) < 20 || std::abs(x - 780) < 20) continue;
      // One draw for the height, 1 to 3, then two for each container, one for its sides and one
      // for its top, which can therefore differ in colour.
      const int stack = 1 + Pick(3);
      for (int s = 0; s < stack; ++s) {
        const float y = 0.05f + s * 2.6f;
        AddBox({x, y, 198}, {x + 6.1f, y + 2.6f, 210.2f}, containers_[Pick(4)],
               containers_[Pick(4)], "Metal", "Containers");
      }
    }
    // A wooden pier for boats by the plaza.
    AddBox({120, -6, 150}, {126, 0.1f, 190}, wood_, wood_, "Wood", "Port", "sound_1");
    AddBox({126, -6, -40}, {200, 0.1f, -30}, wood_, wood_, "Wood", "Port", "sound_1");
    Marker port;
    port.name = "Port";
    port.kind = "building";
    port.position = {600, 0.05f, 215};
    w_.markers.push_back(port);
  }

  // Directed lanes of the avenues and the ring: a point where a lane leaves a junction and one
  // where it reaches the next; arrivals link to the departures of the other roads.
  void Traffic() {
    // Keeps the four wide roads of each direction and drops the streets between them. Lanes join
    // neighbours in these shorter lists and so run straight on across the street crossings.
    std::vector<float> xs, zs;
    for (const Line& l : XLines()) {
      if (l.traffic) xs.push_back(l.at);
    }
    for (const Line& l : ZLines()) {
      if (l.traffic) zs.push_back(l.at);
    }
    const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
    auto junction = [&](int i, int k) { return Vector3(xs[i], 0, zs[k]); };
    auto lane = [&](int i, int k) {
      const bool ring = i == 0 || i == nx - 1 || k == 0 || k == nz - 1;
      return ring ? 4.5f : 3.5f;
    };
    struct Lane {
      int from_i, from_k, to_i, to_k;
      int start, end;
    };
    std::vector<Lane> lanes;
    // The four neighbours of a junction. Each pair of neighbours is met once from either end,
    // which gives the two directions: 24 stretches, 48 lanes and 96 points.
    const int di[4] = {1, -1, 0, 0}, dk[4] = {0, 0, 1, -1};
    for (int i = 0; i < nx; ++i) {
      for (int k = 0; k < nz; ++k) {
        for (int d = 0; d < 4; ++d) {
          const int ti = i + di[d], tk = k + dk[d];
          if (ti < 0 || tk < 0 || ti >= nx || tk >= nz) continue;
          const Vector3 a = junction(i, k), b = junction(ti, tk);
          const Vector3 dir = (b - a).Normalized();
          // The right-hand side for a heading where yaw 0 is +z and 90 is +x: driving towards +x
          // gives -z. Turning the signs round would make the traffic keep left.
          const Vector3 right{dir.z, 0, -dir.x};
          // A lane on the ring, or along a ring line, keeps the ring's offset.
          const bool along_ring =
              (i == ti && (i == 0 || i == nx - 1)) || (k == tk && (k == 0 || k == nz - 1));
          const float off = along_ring ? 4.5f : lane(i, k) < lane(ti, tk) ? 3.5f : 3.5f;
          const float yaw = std::atan2(dir.x, dir.z) * eng::Mathf::kRad2Deg;
          CarPoint s, e;
          // Points stay 14 m from the junction's centre, beyond the ring's half width of 9. From
          // 40, 240 to 300, 240 the lane goes from 54, 235.5 to 286, 235.5.
          s.position = a + dir * 14 + right * off;
          e.position = b - dir * 14 + right * off;
          // The arc tangent gives -180 to 180, and yaw is stored from 0 up: a lane towards -x
          // comes out as -90 and becomes 270.
          s.yaw = e.yaw = yaw < 0 ? yaw + 360 : yaw;
          // The indices are taken before the two points are appended, so the order start, then
          // end, must be kept. They count from the present size and stay right if the list already
          // holds points.
          Lane l{i,
                 k,
                 ti,
                 tk,
                 static_cast<int>(w_.car_points.size()),
                 static_cast<int>(w_.car_points.size()) + 1};
          w_.car_points.push_back(s);
          w_.car_points.push_back(e);
          w_.car_points[l.start].next.push_back(l.end);
          lanes.push_back(l);
        }
      }
    }
    // Needs the complete list of lanes, since a lane can lead into one that was created later.
    // That is why the links are made in a second pass.
    for (const Lane& in : lanes) {
      for (const Lane& out : lanes) {
        if (out.from_i != in.to_i || out.from_k != in.to_k) continue;
        // Dropping the way back leaves no dead end, as even a corner of the grid has two
        // neighbours and so one other road to take.
        if (out.to_i == in.from_i && out.to_k == in.from_k) continue;  // no U-turns
        w_.car_points[in.end].next.push_back(out.start);
      }
    }
  }

  // A car parked on the plaza beside the first base, so a new player can drive at once.
  void StartCar() {
    Marker car;
    car.name = "vehicles/Sedan";
    car.kind = "start_car";
    car.position = {14, 0.1f, 38};
    car.yaw = 90;
    w_.markers.push_back(car);
    Parked("vehicles/BikeSport", {8, 0.1f, 45}, 90);
    Parked("vehicles/BikeCross", {8, 0.1f, 48}, 90);
    // An armed pickup beside them: its gun shoots at what the camera looks at.
    Parked("vehicles/Technical", {-4, 0.1f, 42}, 0);
    // A police car with its siren across the base, and a truck with its trailer on the far
    // side of the square.
    Parked("vehicles/Police", {-10, 0.1f, 40}, 90);
    Parked("vehicles/TruckTrailer", {8, 0.1f, -40}, 90);
    // A rally car on the alternative controller: skids leave marks on the plaza.
    Parked("vehicles/Rally", {16, 0.1f, 51}, 90);
    // A buggy on the plain wheel car with its own replication, facing east just outside the
    // first base, where the players who spawn there see it.
    Parked("vehicles/Buggy", {20, 0.1f, 28}, 90);
  }

  // The marker's name carries the path of the vehicle and not a name of its own, so two markers
  // may well have the same one.
  void Parked(const std::string& path, const Vector3& at, float yaw) {
    Marker m;
    m.name = path;
    m.kind = "parked_vehicle";
    m.position = at;
    m.yaw = yaw;
    w_.markers.push_back(m);
  }

  // Helipads on the plaza, clear of its trees and the fountain: the civil helicopter by the
  // first base, the police one across the square.
  void Helipads() {
    const int pad = ColorLook(w_, "helipad", 0.22f, 0.23f, 0.25f);
    const int paint = ColorLook(w_, "helipad_mark", 0.95f, 0.85f, 0.2f);
    struct Pad {
      float x, z;
      const char* helicopter;
    } pads[] = {{-24, 22, "vehicles/HeliCivil"}, {24, -22, "vehicles/HeliPolice"}};
    for (const Pad& p : pads) {
      // The pad lies on the plaza's surface at 0.1, and the paint starts where the pad ends, at
      // 0.16, and rises 0.02 above it.
      AddBox({p.x - 7, 0.1f, p.z - 7}, {p.x + 7, 0.16f, p.z + 7}, pad, pad, "Concrete", "Plaza");
      // The H, across the pad's length.
      AddBox({p.x - 2, 0.16f, p.z - 3}, {p.x - 1.2f, 0.18f, p.z + 3}, paint, paint, "", "Plaza");
      AddBox({p.x + 1.2f, 0.16f, p.z - 3}, {p.x + 2, 0.18f, p.z + 3}, paint, paint, "", "Plaza");
      // Fills exactly the space between the two long bars, -1.2 to 1.2, without overlapping them.
      AddBox({p.x - 1.2f, 0.16f, p.z - 0.4f}, {p.x + 1.2f, 0.18f, p.z + 0.4f}, paint, paint, "",
             "Plaza");
      Parked(p.helicopter, {p.x, 0.2f, p.z}, 0);
    }
  }

  bool Reserved(float x, float z) const {
    for (const Rect& r : reserved_) {
      // The margin of 3 is larger than the scatter of 2.5 in Park, so a trunk moved towards the
      // area still stays outside it.
      if (x > r.x0 - 3 && x < r.x1 + 3 && z > r.z0 - 3 && z < r.z1 + 3) return true;
    }
    return false;
  }

  // Team bases of the free-roaming city: the plaza and the central park.
  void GameZones() {
    struct Base {
      Vector3 at;
      float hw, hd;
    };
    const Base bases[] = {
        {{0, 0.1f, 28}, 10, 5}, {{370, 0.2f, 660}, 8, 8}, {{30, 0.1f, -25}, 8, 6}};
    // The second limit is the number of bases listed above; a map with more teams gets three
    // spawns, named A to C.
    for (int t = 0; t < desc_.teams && t < 3; ++t) {
      Marker m;
      m.name = std::string("Spawn ") + static_cast<char>('A' + t);
      m.kind = "spawn";
      m.position = bases[t].at;
      m.width = bases[t].hw;
      m.height = bases[t].hd;
      m.team = t;
      w_.markers.push_back(m);
      // Covers the teams' own vehicles only. StartCar and Helipads below put their markers down
      // whatever this setting is.
      if (desc_.vehicles) {
        Marker v;
        v.name = std::string("Vehicle ") + static_cast<char>('A' + t);
        v.kind = "vehicle";
        // The 3.5 is the lane offset from the middle of an avenue. Team 1 gets the avenue at x 300
        // beside its park; teams 0 and 2 get the one down to the plaza, at z 60 and 100.
        v.position =
            t == 1 ? Vector3(300 + 3.5f, 0.3f, 640) : Vector3(40 + 3.5f, 0.3f, 60 + t * 20);
        v.team = t;
        w_.markers.push_back(v);
      }
    }
    StartCar();
    Helipads();
    CityServices();
    for (int i = 0; i < 4; ++i) {
      Marker p;
      p.name = "Patrol " + std::to_string(i + 1);
      p.kind = "patrol";
      // Works out to 160, 420, then 380, 720, then 600, 420 and 820, 720, a zigzag across the
      // city.
      p.position = {160.0f + i * 220, kKerb, 420.0f + (i % 2) * 300};
      p.width = p.height = 40;
      w_.markers.push_back(p);
    }
  }

 public:
  // Has to be called before Build, because Park looks at the reserved areas while it plants and
  // nothing removes a tree afterwards.
  void ReserveParkBase() { reserved_.push_back({362, 652, 378, 668}); }

 private:
  // Barrier gates across the prison gate and the heads of the piers, and wooden crates along
  // the quay: they break under fire and the crates stand again each round. Fixed places drawn
  // last, so the rest of the city keeps its layout.
  static constexpr float kPiers[] = {400, 600, 780};
  static constexpr float kQuayCrates[] = {430, 470, 520, 560, 640, 700, 740, 820};
  void Breakables() {
    // Yaw 90 sets the barrier along z, since the prison's gate lies in a wall that runs that way.
    // The barriers on the piers stand across x with yaw 0.
    AddBreakable("Barrier 1", "door", prison_gate_, 90, 0);
    int n = 1;
    // The counter is raised before use, so the piers get Barrier 2 to 4 after the prison's Barrier
    // 1.
    for (float x : kPiers) AddBreakable("Barrier " + std::to_string(++n), "door", {x, 0.05f, 186}, 0, 0);
    n = 0;
    for (float x : kQuayCrates) {
      // Yaw and value come from the counter and not from a draw: the third crate, with n 2, is
      // Prop 3, turned by 45 degrees, with value 0.
      AddBreakable("Prop " + std::to_string(n + 1), "prop", {x, 0.05f, 194}, n * 22.5f, n % 2);
      ++n;
    }
  }
  void AddBreakable(const std::string& name, const std::string& kind, const Vector3& at, float yaw,
                    int value) {
    Marker m;
    m.name = name;
    m.kind = kind;
    m.position = at;
    m.yaw = yaw;
    m.value = value;
    w_.markers.push_back(m);
  }

 private:
  // Both this and the world are references, so the caller's objects must live as long as the
  // builder does.
  const MapDesc& desc_;
  World& w_;
  // Seeded from the map description, so a build with the same seed repeats the same sequence of
  // draws.
  std::mt19937 rng_;
  std::vector<Rect> reserved_;
  // Written by Prison and read by Breakables.
  Vector3 prison_gate_;
  // The look members are indices into the world's looks, with -1 meaning not made yet. MakeLooks
  // fills them all before anything is placed.
  int road_ = -1, asphalt_ = -1, pavement_ = -1, plaza_ = -1, grass_ = -1, concrete_ = -1;
  int dirt_ = -1, wood_ = -1, seabed_ = -1, roof_ = -1, roof_dark_ = -1, brick_wall_ = -1;
  int tiles_ = -1, sign_red_ = -1, sign_blue_ = -1;
  int metal_ = -1, trunk_ = -1, leaves_ = -1, leaves2_ = -1, pole_ = -1, lamp_ = -1;
  int fence_ = -1, crane_ = -1, water_tank_ = -1;
  std::vector<int> facades_, containers_;
};

}  // namespace

// The world must not be null, as the builder turns the pointer into a reference at once. The park
// base is reserved whatever the number of teams, so the trees do not depend on it.
void GenerateCity(const MapDesc& desc, World* world) {
  CityBuilder builder(desc, world);
  builder.ReserveParkBase();
  builder.Build();
}

}  // namespace mapgen
