/*
 * Turns the building markers of a world into a JSON subtree of job objects. A fixed table drives
 * it: for each row the matching marker is looked up, and rows without one are skipped. A job
 * object is placed at its marker, its children get positions relative to it, and its components
 * point to those children by path strings. Object names and paths therefore have to stay in step.
 * The world is only read.
 */
#include "tools/mapgen/city_jobs.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/mapgen/window_json.h"

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;
using window_json::Component;
using window_json::Ref;

// Both the name of the root object and the first part of each path built below, so the two cannot
// drift apart.
constexpr const char* kRoot = "Job Buildings";
// Vehicle numbers of the game manager's vehicle list and character numbers of its characters.
constexpr int kPolice = 7, kTaxi = 8, kAmbulance = 9, kFireEngine = 10, kTruck = 5, kVan = 4;
// A separate numbering from the vehicles: 7 is a taxi driver here but the police vehicle above.
// Both are plain ints, so the compiler won't notice a mix-up.
constexpr int kCop = 6, kTaxiDriver = 7, kDoctor = 8, kDriver = 9, kFirefighter = 11;
// Fire points in front of this many other buildings.
constexpr size_t kFirePoints = 10;

// One entry of a job's worker_type. An empty list is written out as an empty array, and an empty
// `vehicle` also leaves out the vehicle_point field.
struct Variant {
  int money;
  std::vector<int> man;
  std::vector<int> vehicle;
};

// `building` serves as marker name, object name and path part at once, so it must match the
// marker's name exactly.
struct Job {
  const char* building;  // the service building's marker
  const char* type;      // the building's job type
  int work_type;         // the work code its workers get
  std::vector<Variant> variants;
};

// Built on the first call and shared afterwards. Row order becomes the order of the children in
// the output.
const std::vector<Job>& Jobs() {
  static const std::vector<Job> jobs = {
      {"Fire Station", "FireDepartment", 2, {{300, {kFirefighter}, {kFireEngine}}}},
      {"Police", "PoliceDepartment", 1, {{250, {kCop}, {kPolice}}}},
      {"Port", "Port", 3, {{40, {}, {}}, {60, {kDriver}, {}}}},
      {"Taxi Depot", "Taxi", 5, {{120, {kTaxiDriver}, {kTaxi}}}},
      {"Hospital", "Hospital", 4, {{150, {kDoctor}, {kAmbulance}}}},
      {"Street Cleaning", "Administration", 6, {{100, {kDriver}, {kTruck}}, {120, {kDriver}, {kTruck}}}},
      {"Farm", "Farmer", 9, {{80, {}, {}}}},
      {"Prison", "Prison", 10, {{50, {}, {}}}},
      {"Transport Office", "TransportCompany", 12, {{150, {kDriver}, {kVan}}, {250, {kDriver}, {kTruck}}}},
  };
  return jobs;
}

// Rounds to the nearest thousandth: 2.3456 becomes about 2.346.
Json Vec(const Vector3& v) {
  auto r = [](float f) { return std::round(f * 1000) / 1000; };
  return Json::array({r(v.x), r(v.y), r(v.z)});
}

Json Place(const std::string& name, const Vector3& at, float yaw = 0) {
  return {{"name", name}, {"position", Vec(at)}, {"rotation", Vec({0, yaw, 0})}};
}

// The first match wins, so a second building of the same name gets no job. The pointer refers into
// `w.markers` and holds only while that vector is unchanged.
const Marker* Building(const World& w, const std::string& name) {
  for (const Marker& m : w.markers) {
    if (m.kind == "building" && m.name == name) return &m;
  }
  return nullptr;
}

// The road lane point nearest to `at`: where a job vehicle is delivered.
const CarPoint* NearestRoad(const World& w, const Vector3& at) {
  const CarPoint* best = nullptr;
  float best_d = 0;
  for (const CarPoint& p : w.car_points) {
    const float dx = p.position.x - at.x, dz = p.position.z - at.z;
    const float d = dx * dx + dz * dz;
    // Compares squared ground distances, which order the same as real ones without a root; height
    // is ignored. On a tie the earlier point stays.
    if (!best || d < best_d) best = &p, best_d = d;
  }
  return best;
}

// The turning sign over the entrance: a yellow diamond the player walks up to.
Json Icon(const Vector3& at) {
  Json icon = Place("Icon", {at.x, at.y + 1.3f, at.z});
  Json diamond{{"name", "Sign"},
               {"rotation", Vec({45, 0, 45})},
               {"scale", Vec({0.5f, 0.5f, 0.5f})},
               {"components", Json::array({Component("MeshFilter", {{"mesh", "builtin:cube"}}),
                                           Component("MeshRenderer",
                                                     {{"materials", Json::array({{{"shader", "Unlit/Color"},
                                                                                  {"color", {1, 0.8, 0.1, 1}}}})}})})}};
  icon["children"] = Json::array({diamond});
  return icon;
}

// The fire station's fire points, relative to the station at `origin`: the city's own fire
// points, or else the fronts of the other buildings.
Json FirePoints(const World& w, const std::string& station, const Vector3& origin, Json* refs) {
  std::vector<Vector3> spots;
  for (const Marker& m : w.markers) {
    if (m.kind == "fire_point") spots.push_back(m.position);
  }
  for (const Marker& m : w.markers) {
    if (!spots.empty() && m.kind != "fire_point") break;
    if (m.kind == "building" && m.name != station) spots.push_back(m.position + Vector3(0, 0, 1.5f));
  }
  Json points = Json::array();
  for (const Vector3& at : spots) {
    if (points.size() >= kFirePoints) break;
    const std::string name = "Fire Point " + std::to_string(points.size() + 1);
    points.push_back(Place(name, at - origin));
    // The path must match where JobObject hangs the point, directly under the station: the first
    // one is "Job Buildings/Fire Station/Fire Point 1".
    refs->push_back(Ref(std::string(kRoot) + "/" + station + "/" + name));
  }
  return points;
}

// Where the job vehicle of `building` waits: its own spot, or the nearest lane.
bool VehicleSpot(const World& w, const Marker& building, Vector3* at, float* yaw) {
  // A marker placed for this building takes precedence over any lane, and its height is used as it
  // is.
  for (const Marker& m : w.markers) {
    if (m.kind == "job_vehicle" && m.name == building.name) {
      *at = m.position;
      *yaw = m.yaw;
      return true;
    }
  }
  const CarPoint* road = NearestRoad(w, building.position);
  // Without car points `at` and `yaw` stay unset, and the caller adds no Vehicle Point.
  if (!road) return false;
  *at = road->position + Vector3(0, 0.3f, 0);
  *yaw = road->yaw;
  return true;
}

Json JobObject(const World& w, const Job& job, const Marker& m) {
  const std::string path = std::string(kRoot) + "/" + job.building;
  // The object gets no rotation even if the marker has a yaw, so subtracting `m.position` is
  // enough to make child positions: a vehicle spot at x 104 by a building at x 100 becomes x 4.
  Json o = Place(job.building, m.position);
  Json children = Json::array({Icon({0, 0, 0})});
  Vector3 spot;
  float yaw = 0;
  if (VehicleSpot(w, m, &spot, &yaw)) children.push_back(Place("Vehicle Point", spot - m.position, yaw));
  Json variants = Json::array();
  for (const Variant& v : job.variants) {
    Json worker{{"money", v.money}, {"man", v.man}, {"vehicle", v.vehicle}};
    if (!v.vehicle.empty()) worker["vehicle_point"] = Json::array({Ref(path + "/Vehicle Point")});
    variants.push_back(std::move(worker));
  }
  Json fields{{"script_network", Ref("Network")},
              {"script_windows", Ref("Windows")},
              {"script_language", Ref("Language")},
              {"but_continue", Ref("Windows/Hud/but_take_job")},
              {"but_end_work", Ref("Windows/Hud/but_end_job")},
              {"audio_source", Ref(path)},
              {"type", job.type},
              {"copy_type", job.type},
              {"worker_type", variants},
              {"icon", Ref(path + "/Icon")},
              {"work_type", job.work_type},
              {"text_help", Ref("Windows/helper_job/text_help")},
              {"text_profit", Ref("Windows/helper_job/text_profit")},
              {"text_time", Ref("Windows/helper_job/text_time")}};
  // Wrapped in a string because comparing two char pointers would compare addresses. The extra
  // fields must be in `fields` before the component is made from it below.
  if (std::string(job.type) == "FireDepartment") {
    Json refs = Json::array();
    // The call fills `refs` before the loop body starts, so the list is complete when fire_object
    // uses it.
    for (Json& p : FirePoints(w, job.building, m.position, &refs)) children.push_back(std::move(p));
    fields["fire_object"] = Json::array({{{"objects", Json::array({"city/Fire"})},
                                          {"point", refs},
                                          {"fire_power", 100},
                                          {"delete_timer", 5},
                                          {"freez_y", true}}});
    fields["sound_loose"] = "sounds/ui_back.wav";
  }
  o["components"] = Json::array(
      {Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0}}),
       Component("sc_factory", fields)});
  o["children"] = std::move(children);
  return o;
}

}  // namespace

Json JobBuildingsObject(const World& world) {
  // The root sits at zero, so the buildings' marker positions can be used unchanged.
  Json root{{"name", kRoot}, {"position", Vec({0, 0, 0})}, {"children", Json::array()}};
  for (const Job& job : Jobs()) {
    if (const Marker* m = Building(world, job.building)) {
      root["children"].push_back(JobObject(world, job, *m));
    }
  }
  return root["children"].empty() ? Json(nullptr) : root;
}

}  // namespace mapgen
