#include "tools/mapgen/city_parking.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math/mathf.h"

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;

struct Range {
  float lo, hi;
};

// A box's footprint on the ground as x and z ranges (a turned box by its bounding square).
struct Footprint {
  Range x, z;
};

Footprint FootprintOf(const Box& b) {
  float hx = b.size.x / 2, hz = b.size.z / 2;
  if (b.yaw != 0) {
    const float a = b.yaw * eng::Mathf::kDeg2Rad;
    const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const float rx = hx * c + hz * s, rz = hx * s + hz * c;
    hx = rx;
    hz = rz;
  }
  return {{b.center.x - hx, b.center.x + hx}, {b.center.z - hz, b.center.z + hz}};
}

float Top(const Box& b) {
  return b.center.y + b.size.y / 2;
}

// One kerb: a side of a pavement slab. s runs along it from `origin`, t away from the slab,
// so the road beside it has t > 0.
struct Kerb {
  float ox, oz;  // origin
  float ax, az;  // unit direction of s
  float nx, nz;  // unit direction of t
  float length;
  float height;  // top of the pavement

  float S(float x, float z) const { return (x - ox) * ax + (z - oz) * az; }
  float T(float x, float z) const { return (x - ox) * nx + (z - oz) * nz; }
  float X(float s, float t) const { return ox + ax * s + nx * t; }
  float Z(float s, float t) const { return oz + az * s + nz * t; }
  // A footprint in kerb coordinates.
  void Project(const Footprint& f, Range* s, Range* t) const {
    const float xs[2] = {f.x.lo, f.x.hi}, zs[2] = {f.z.lo, f.z.hi};
    s->lo = t->lo = 1e9f;
    s->hi = t->hi = -1e9f;
    for (float x : xs) {
      for (float z : zs) {
        s->lo = std::min(s->lo, S(x, z));
        s->hi = std::max(s->hi, S(x, z));
        t->lo = std::min(t->lo, T(x, z));
        t->hi = std::max(t->hi, T(x, z));
      }
    }
  }
};

std::vector<Kerb> KerbsOf(const Box& slab) {
  const Footprint f = FootprintOf(slab);
  const float w = f.x.hi - f.x.lo, d = f.z.hi - f.z.lo, h = Top(slab);
  return {{f.x.lo, f.z.lo, 0, 1, -1, 0, d, h},
          {f.x.hi, f.z.lo, 0, 1, 1, 0, d, h},
          {f.x.lo, f.z.lo, 1, 0, 0, -1, w, h},
          {f.x.lo, f.z.hi, 1, 0, 0, 1, w, h}};
}

bool IsRoad(const Box& b) {
  return b.tag == "road" && !b.surface.empty();
}

// Closed stretches of `kerb` behind which something stands (building, wall, fence); the gaps
// between them are driveways, gates and yards, and service entrances are added as gaps too.
std::vector<Range> Driveways(const World& w, const Kerb& kerb) {
  constexpr float kDepth = 12, kTall = 0.8f, kStep = 0.5f, kCorner = 8, kMinGap = 2;
  std::vector<Range> closed;
  for (const Box& b : w.boxes) {
    if (b.surface.empty() || IsRoad(b) || b.group == "Pavements" || Top(b) < kerb.height + kTall)
      continue;
    Range s, t;
    kerb.Project(FootprintOf(b), &s, &t);
    if (t.hi < -kDepth || t.lo > -0.5f || s.hi < 0 || s.lo > kerb.length) continue;
    closed.push_back(s);
  }
  std::vector<Range> open;
  float run_start = -1;
  for (float s = 0; s <= kerb.length + kStep / 2; s += kStep) {
    const bool shut =
        s > kerb.length || std::any_of(closed.begin(), closed.end(),
                                       [s](const Range& r) { return s >= r.lo && s <= r.hi; });
    if (!shut && run_start < 0) run_start = s;
    if (shut && run_start >= 0) {
      const Range r{std::max(0.0f, run_start - kStep), std::min(s, kerb.length)};
      const bool corner = r.lo < kCorner || r.hi > kerb.length - kCorner;
      // A short open stretch at an end is the pavement's corner, not a way in.
      if (r.hi - r.lo >= kMinGap && (!corner || r.hi - r.lo > 10)) open.push_back(r);
      run_start = -1;
    }
  }
  for (const Marker& m : w.markers) {
    if (m.kind != "building") continue;
    const float s = kerb.S(m.position.x, m.position.z), t = kerb.T(m.position.x, m.position.z);
    if (s >= 0 && s <= kerb.length && t >= -8 && t <= 1) open.push_back({s - 3, s + 3});
  }
  return open;
}

// The road piece beside a kerb at s, when there is one: its box and range along the kerb.
const Box* RoadAt(const World& w, const Kerb& kerb, float s, Range* along, Range* across) {
  const float x = kerb.X(s, 1), z = kerb.Z(s, 1);
  for (const Box& b : w.boxes) {
    if (!IsRoad(b)) continue;
    const Footprint f = FootprintOf(b);
    if (x < f.x.lo || x > f.x.hi || z < f.z.lo || z > f.z.hi) continue;
    kerb.Project(f, along, across);
    return &b;
  }
  return nullptr;
}

// How far from the kerb a parked car's far side may reach on this road piece.
float MaxReach(const World& w, const Kerb& kerb, const Range& along, const Range& across,
               const ParkingRules& rules) {
  float nearest_lane = 1e9f;
  for (const CarPoint& p : w.car_points) {
    const float s = kerb.S(p.position.x, p.position.z), t = kerb.T(p.position.x, p.position.z);
    if (s < along.lo || s > along.hi || t < across.lo || t > across.hi || t <= 0) continue;
    nearest_lane = std::min(nearest_lane, t);
  }
  if (nearest_lane < 1e9f) return nearest_lane - rules.lane_clear;
  return (across.hi - across.lo) / 2 - rules.street_clear;
}

bool NearMarkers(const World& w, float x, float z, const ParkingRules& rules) {
  for (const Marker& m : w.markers) {
    const float dx = x - m.position.x, dz = z - m.position.z;
    if (m.kind == "vehicle" && dx * dx + dz * dz < rules.marker_clear * rules.marker_clear) {
      return true;
    }
    if (m.kind == "spawn" && std::abs(dx) < m.width + 5 && std::abs(dz) < m.height + 5) {
      return true;
    }
  }
  return false;
}

class Planner {
 public:
  Planner(uint32_t seed, World* w, const ParkingRules& rules)
      : rng_(seed * 2654435761u + 0x5eed), w_(*w), rules_(rules) {}

  void Run() {
    std::vector<Kerb> kerbs;
    for (const Box& b : w_.boxes) {
      if (b.group != "Pavements") continue;
      for (const Kerb& k : KerbsOf(b)) kerbs.push_back(k);
    }
    std::vector<Marker> parked;
    for (const Kerb& kerb : kerbs) Park(kerb, &parked);
    // Over the budget: keep an even random share.
    std::shuffle(parked.begin(), parked.end(), rng_);
    if (static_cast<int>(parked.size()) > rules_.max_cars) parked.resize(rules_.max_cars);
    std::sort(parked.begin(), parked.end(), [](const Marker& a, const Marker& b) {
      return a.position.x != b.position.x ? a.position.x < b.position.x
                                          : a.position.z < b.position.z;
    });
    ParkNearSpawns(&parked);
    for (Marker& m : parked) w_.markers.push_back(std::move(m));
  }

 private:
  // A few cars on the edges of the road nearest each spawn zone, where a player who has just
  // spawned sees them, whatever the random share left there.
  void ParkNearSpawns(std::vector<Marker>* parked) {
    for (const Marker& spawn : w_.markers) {
      if (spawn.kind != "spawn") continue;
      const Box* road = NearestRoad(spawn.position);
      if (!road) continue;
      for (const Kerb& edge : RoadEdges(*road)) ParkAlongEdge(edge, *road, spawn, parked);
    }
  }

  const Box* NearestRoad(const Vector3& at) const {
    const Box* best = nullptr;
    float best_d = rules_.spawn_reach;
    for (const Box& b : w_.boxes) {
      if (!IsRoad(b)) continue;
      const Footprint f = FootprintOf(b);
      const float dx = std::max({f.x.lo - at.x, 0.0f, at.x - f.x.hi});
      const float dz = std::max({f.z.lo - at.z, 0.0f, at.z - f.z.hi});
      const float d = std::hypot(dx, dz);
      if (d < best_d) {
        best_d = d;
        best = &b;
      }
    }
    return best;
  }

  // The two long edges of a road piece as kerbs whose t runs into the road.
  static std::vector<Kerb> RoadEdges(const Box& road) {
    const Footprint f = FootprintOf(road);
    const float w = f.x.hi - f.x.lo, d = f.z.hi - f.z.lo, h = Top(road);
    if (d >= w) return {{f.x.lo, f.z.lo, 0, 1, 1, 0, d, h}, {f.x.hi, f.z.lo, 0, 1, -1, 0, d, h}};
    return {{f.x.lo, f.z.lo, 1, 0, 0, 1, w, h}, {f.x.lo, f.z.hi, 1, 0, 0, -1, w, h}};
  }

  void ParkAlongEdge(const Kerb& edge, const Box& road, const Marker& spawn,
                     std::vector<Marker>* parked) {
    Range along{0, edge.length}, across;
    Range unused;
    edge.Project(FootprintOf(road), &unused, &across);
    const float reach = MaxReach(w_, edge, along, across, rules_);
    const float lo = rules_.junction_clear, hi = edge.length - rules_.junction_clear;
    if (hi <= lo) return;
    const float nearest = std::clamp(edge.S(spawn.position.x, spawn.position.z), lo, hi);
    const auto& kinds = ParkedKinds();
    int placed = 0;
    for (int i = 0; i < 4 * rules_.spawn_cars && placed < rules_.spawn_cars; ++i) {
      // Outward from the point nearest the spawn, one side and then the other.
      const float step = rules_.heavy_spacing * static_cast<float>((i + 1) / 2);
      const float centre = nearest + (i % 2 == 0 ? step : -step);
      const ParkedKind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
      if (kind.heavy || centre - kind.length / 2 < lo || centre + kind.length / 2 > hi) continue;
      if (rules_.kerb_gap + kind.width > reach) continue;
      const float t = rules_.kerb_gap + kind.width / 2;
      const float x = edge.X(centre, t), z = edge.Z(centre, t);
      if (NearMarkers(w_, x, z, rules_) || NearParked(*parked, x, z)) continue;
      parked->push_back(MakeMarker(kind, edge, x, Top(road), z));
      ++placed;
    }
  }

  bool NearParked(const std::vector<Marker>& parked, float x, float z) const {
    return std::any_of(parked.begin(), parked.end(), [&](const Marker& m) {
      return std::hypot(m.position.x - x, m.position.z - z) < rules_.heavy_spacing;
    });
  }

  static Marker MakeMarker(const ParkedKind& kind, const Kerb& kerb, float x, float y, float z) {
    Marker m;
    m.name = kind.path;
    m.kind = "parked_car";
    m.value = kind.vehicle;
    m.position = {x, y, z};
    // Parked on the right of its lane: the kerb is on the car's right.
    const float dx = kerb.nz, dz = -kerb.nx;
    const float yaw = std::atan2(dx, dz) * eng::Mathf::kRad2Deg;
    m.yaw = yaw < 0 ? yaw + 360 : yaw;
    return m;
  }

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  void Park(const Kerb& kerb, std::vector<Marker>* out) {
    Range along, across;
    const Box* road = RoadAt(w_, kerb, kerb.length / 2, &along, &across);
    if (!road) return;  // no road beside this side of the slab
    const float reach = MaxReach(w_, kerb, along, across, rules_);
    const std::vector<Range> driveways = Driveways(w_, kerb);
    const float lo = std::max(0.0f, along.lo) + rules_.junction_clear;
    const float hi = std::min(kerb.length, along.hi) - rules_.junction_clear;
    const auto& kinds = ParkedKinds();
    float s = lo + Uniform(0, 2);  // the rear end of the next car
    float last_centre = -1e9f;
    bool last_heavy = false;
    float last_length = 0;
    while (s < hi) {
      const ParkedKind& kind =
          kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(rng_)];
      if (rules_.kerb_gap + kind.width > reach) {
        s += 1;  // too wide for this road: another kind may fit
        continue;
      }
      const float spacing =
          std::max({kind.heavy || last_heavy ? rules_.heavy_spacing : rules_.spacing,
                    (last_length + kind.length) / 2 + rules_.end_gap});
      const float centre = std::max(s + kind.length / 2, last_centre + spacing);
      const Range body{centre - kind.length / 2, centre + kind.length / 2};
      if (body.hi > hi) break;
      const auto blocked = std::find_if(driveways.begin(), driveways.end(), [&](const Range& d) {
        return body.hi > d.lo - rules_.junction_clear && body.lo < d.hi + rules_.junction_clear;
      });
      if (blocked != driveways.end()) {
        s = blocked->hi + rules_.junction_clear;
        continue;
      }
      const float t = rules_.kerb_gap + kind.width / 2;
      const float x = kerb.X(centre, t), z = kerb.Z(centre, t);
      if (NearMarkers(w_, x, z, rules_) || Uniform(0, 1) >= rules_.fill) {
        s = body.lo + rules_.spacing;  // leave this spot free
        continue;
      }
      out->push_back(MakeMarker(kind, kerb, x, Top(*road), z));
      last_centre = centre;
      last_heavy = kind.heavy;
      last_length = kind.length;
      s = body.hi;
    }
  }

  std::mt19937 rng_;
  World& w_;
  ParkingRules rules_;
};

Json Vec(float x, float y, float z) {
  auto r = [](float f) { return std::round(f * 1000) / 1000; };
  return Json::array({r(x), r(y), r(z)});
}

}  // namespace

const std::vector<ParkedKind>& ParkedKinds() {
  // Lengths and widths are the templates' `size`.
  static const std::vector<ParkedKind> kinds = {
      {0, "vehicles/Sedan", 4.6f, 2.0f, false},  {1, "vehicles/Hatchback", 4.0f, 1.9f, false},
      {2, "vehicles/Suv", 4.9f, 2.15f, false},   {3, "vehicles/Pickup", 5.4f, 2.15f, false},
      {4, "vehicles/Van", 5.2f, 2.15f, false},   {5, "vehicles/Truck", 7.7f, 2.6f, true},
      {6, "vehicles/Sports", 4.5f, 2.1f, false}, {8, "vehicles/Taxi", 4.7f, 2.0f, false},
  };
  return kinds;
}

void ParkCars(uint32_t seed, World* world, const ParkingRules& rules) {
  Planner(seed, world, rules).Run();
}

namespace {

Json Placer(const Marker& m, const std::string& name) {
  Json placer{{"template", "vehicles/VehiclePlacer"},
              {"name", name},
              {"position", Vec(m.position.x, m.position.y, m.position.z)},
              {"rotation", Vec(0, m.yaw, 0)}};
  placer["components"] = Json::array(
      {{{"type", "sc_vehicle_collider"},
        {"fields", {{"vehicle_ob", m.name}, {"dont_destroy", true}, {"brake", true}}}}});
  return placer;
}

}  // namespace

Json ParkedCarsObject(const World& world) {
  Json root{{"name", "Parked Cars"}, {"position", Vec(0, 0, 0)}, {"children", Json::array()}};
  int n = 0;
  for (const Marker& m : world.markers) {
    if (m.kind == "parked_car")
      root["children"].push_back(Placer(m, "Parked Car " + std::to_string(++n)));
  }
  return root;
}

Json ParkedVehiclesObject(const World& world) {
  Json root{{"name", "Parked Vehicles"}, {"position", Vec(0, 0, 0)}, {"children", Json::array()}};
  int n = 0;
  for (const Marker& m : world.markers) {
    if (m.kind == "parked_vehicle")
      root["children"].push_back(Placer(m, "Parked Vehicle " + std::to_string(++n)));
  }
  return root;
}

Json StartCarObject(const World& world) {
  for (const Marker& m : world.markers) {
    if (m.kind == "start_car") return Placer(m, "Start Car");
  }
  return nullptr;
}

}  // namespace mapgen
