/*
 * Turns one World into a scene JSON file and the merged .glb meshes it shows. WriteScene runs a
 * Writer, whose Write gathers the root objects in a fixed order, writes the meshes on the way and
 * dumps the scene last. Markers, picked by kind, become both objects and the refs that point to
 * them, so the names built in ModeObjects must equal the paths spelled in NetworkObject and
 * GameObject. Meshes also fills the list from which the shader sets are made, so it has to run
 * before them. Networked mode objects take their view ids from separate ranges that must not meet.
 */
#include "tools/mapgen/scene_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tools/mapgen/catalogue.h"
#include "tools/mapgen/city_parking.h"
#include "tools/mapgen/house_rooms.h"
#include "tools/mapgen/mesh_builder.h"
#include "tools/mapgen/occlusion.h"
#include "tools/mapgen/city_jobs.h"
#include "tools/mapgen/radar_objects.h"
#include "tools/mapgen/scene_utilities.h"
#include "tools/mapgen/windows_table.h"

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;

// Rounds to millimetres, so 1.23456 is written as about 1.235. Positions, sizes and scales pass
// through here; angles written with Json::array do not.
Json Vec(const Vector3& v) {
  auto r = [](float f) { return std::round(f * 1000) / 1000; };
  return Json::array({r(v.x), r(v.y), r(v.z)});
}

// The colour is opaque: the fourth number is 1 whatever the caller gives.
Json Col(const float (&c)[3]) {
  return Json::array({c[0], c[1], c[2], 1});
}

Json Ref(const std::string& path) {
  return Json{{"ref", path}};
}

// The physics material of a collider: the surface name as the game's hit and step rules read it.
Json Material(const std::string& surface) {
  // The suffix is part of the name: the surface "Wood" is written as "Wood (Instance)".
  return Json{{"name", surface + " (Instance)"}};
}

Json Component(const std::string& type, Json fields = Json::object()) {
  Json c{{"type", type}};
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

// An empty component list leaves the key out, so a bare group or place is only a name and a
// position. Callers may still set o["components"] afterwards.
Json Object(const std::string& name, const Vector3& position, Json components = Json::array()) {
  Json o{{"name", name}, {"position", Vec(position)}};
  if (!components.empty()) o["components"] = std::move(components);
  return o;
}

Json Area(const std::string& name, const Marker& m) {
  return Object(name, m.position,
                {Component("sc_area", {{"width", m.width}, {"height", m.height}})});
}

// Team 0 is "A" and team 2 is "C". The letter is part of object names and of the refs to them, so
// both sides take it from here.
std::string Letter(int team) {
  return std::string(1, static_cast<char>('A' + team));
}

// A visible marker made of built-in shapes (shared meshes: the renderer batches them).
// The window the estate agent opens.
constexpr int kHouseShopWindow = 31;

// `mesh` is the short name: "cube" becomes "builtin:cube". The scale sits on the object itself, so
// a component added later, such as a collider, is stretched by it too.
Json Shape(const std::string& name, const std::string& mesh, const Vector3& position,
           const Vector3& scale, const float (&color)[3]) {
  Json o = Object(
      name, position,
      {Component("MeshFilter", {{"mesh", "builtin:" + mesh}}),
       Component("MeshRenderer",
                 {{"materials", Json::array({{{"shader", "Diffuse"}, {"color", Col(color)}}})}})});
  o["scale"] = Vec(scale);
  return o;
}

// Builds and writes the scene of one map. It keeps a reference to the World, which must outlive
// it. Use a Writer for a single Write: meshes_ is only ever added to, so a second run would list
// the first run's meshes again in the shader sets.
class Writer {
 public:
  Writer(const World& w, const std::string& data_dir) : w_(w), data_dir_(data_dir) {}

  // Returns false with *error filled when a mesh or the scene file cannot be written. Meshes are
  // saved one by one before the scene, so after a failure some .glb files may already be on disk
  // and *stats may be partly counted.
  bool Write(WriteStats* stats, std::string* error) {
    Json objects = Json::array();
    // First, so that the texts are loaded before any window opens.
    objects.push_back({{"name", "Language"}, {"components", Json::array({Component("sc_language")})}});
    objects.push_back(GameObject());
    objects.push_back({{"template", "game/Info"}, {"name", "Info"}});
    objects.push_back(CameraObject());
    objects.push_back(SunObject());
    objects.push_back(SettingsObject());
    Json windows = WindowsObject();
    // Kept in a named variable because items() only refers to the value it walks; a temporary made
    // in the loop's head could be gone before the first step.
    const Json overview = OverviewWindowFields(w_);
    for (const auto& [key, value] : overview.items()) {
      // Counts on the window manager being the first component of the windows object. A key it
      // already has is overwritten.
      windows["components"][0]["fields"][key] = value;
    }
    objects.push_back(std::move(windows));
    objects.push_back({{"template", "city/PlayerRig"}, {"name", "Player"}});
    objects.push_back(NetworkObject());
    Json world = Object("World", {});
    world["static"] = true;
    world["children"] = Json::array();
    // Both calls get a pointer to the child list inside `world`. ordered_json stores its members
    // in a vector, so adding a key to `world` could move that list; take the pointer anew after
    // such a change, as is done here, and fill the list before `world` is moved away.
    if (!Meshes(&world["children"], stats, error)) return false;
    Colliders(&world["children"], stats);
    objects.push_back(std::move(world));
    // Reads meshes_, which Meshes has just filled; earlier in this method the list would be empty
    // and the sets null.
    if (Json sets = ShaderSetsObject(meshes_); !sets.is_null()) objects.push_back(std::move(sets));
    objects.push_back(WaterObject());
    for (Json& o : ModeObjects()) objects.push_back(std::move(o));
    if (w_.city) {
      objects.push_back(PathObject(stats));
      objects.push_back(FishPath());
      objects.push_back(ParkedCarsObject(w_));
      objects.push_back(ParkedVehiclesObject(w_));
      // The start car and the job buildings may be null on a city that has none, and a null must
      // not enter the object list.
      if (Json start = StartCarObject(w_); !start.is_null()) objects.push_back(std::move(start));
      if (Json jobs = JobBuildingsObject(w_); !jobs.is_null()) objects.push_back(std::move(jobs));
      objects.push_back(AmbientSoundObject());
      // Only the height and the diameter are passed, and the object sets x and z to 0, so the
      // plaza's basin has to stand at the world's origin.
      objects.push_back(FountainWaterObject(0.9f, 7.2f));
    }
    if (Has("ammo_point")) objects.push_back(AmmunitionPoints());
    if (Has("house")) objects.push_back(Houses());
    objects.push_back(Places());
    for (Json& o : OverviewObjects(w_)) objects.push_back(std::move(o));
    Json scene{{"format", 1}, {"objects", std::move(objects)}};
    const std::string path = data_dir_ + "/scenes/" + w_.name + ".json";
    std::ofstream out(path);
    out << scene.dump(1) << "\n";
    // A file that did not open leaves the stream failed, and << then writes nothing, so this one
    // test after the output covers the opening as well.
    if (!out) {
      *error = "cannot write " + path;
      return false;
    }
    // Counted from the scene and not from `objects`, which was moved into it and is no longer
    // usable.
    stats->objects += CountObjects(scene["objects"]);
    return true;
  }

 private:
  // Counts an object and everything below it: a group with two plain children adds 3. A template
  // counts as one, since its contents are not in this list.
  static int CountObjects(const Json& list) {
    int n = 0;
    for (const Json& o : list) {
      ++n;
      if (o.contains("children")) n += CountObjects(o["children"]);
    }
    return n;
  }

  Json GameObject() const {
    // The player's rig is the local player's controller and the game camera.
    Json fields{{"script_network", Ref("Network")},
                {"script_player", Ref("Player")},
                {"script_camera", Ref("Player/Camera")},
                {"weapon", WeaponEntries()}};
    // Written only where the map has such markers, the same test by which Write adds the
    // "Ammunition Points" group these refs lead to.
    if (Has("ammo_point")) fields["bullet_points"] = Refs("ammo_point", "Ammunition Points/");
    return {{"template", "game/Game"},
            {"name", "Game"},
            {"components", Json::array({Component("sc_game", std::move(fields))})}};
  }

  // Olive crates where the ammunition is refilled.
  Json AmmunitionPoints() const {
    const float olive[3] = {0.33f, 0.38f, 0.2f}, lid[3] = {0.22f, 0.25f, 0.13f};
    Json points = Object("Ammunition Points", {});
    points["children"] = Json::array();
    for (const Marker* m : w_.MarkersOf("ammo_point")) {
      Json crate = Object(m->name, m->position);
      // The crate reaches from the ground to 0.7 and the lid from 0.69 to 0.75, so they overlap by
      // a centimetre and no gap shows between them.
      crate["children"] = Json::array({Shape("Crate", "cube", {0, 0.35f, 0}, {1.1f, 0.7f, 0.7f}, olive),
                                       Shape("Lid", "cube", {0, 0.72f, 0}, {1.15f, 0.06f, 0.75f}, lid)});
      points["children"].push_back(std::move(crate));
    }
    return points;
  }

  // The houses for sale with their zones and rooms, and the estate agent's place that opens the
  // shop.
  Json Houses() const {
    // One pass fills two lists in the same order: `houses` for the component, with price and refs,
    // and `children` with the objects those refs name. The price is the marker's value.
    Json houses = Json::array();
    Json children = Json::array();
    for (const Marker* m : w_.MarkersOf("house")) {
      const std::string path = "Houses/" + m->name;
      houses.push_back({{"price", m->value},
                        {"spawn_area", Ref(path)},
                        {"interior", Ref(path + "/Interior")}});
      Json zone = Area(m->name, *m);
      // The room gets the house's full path as well, since refs run from the scene's root and a
      // child cannot tell where it hangs.
      zone["children"] = Json::array({HouseInteriorObject(*m, path)});
      children.push_back(std::move(zone));
    }
    // The agent's places share the "Houses" root, and Write builds that only when there is a
    // "house" marker. A map with just a "house_shop" marker therefore gets no agent.
    for (const Marker* m : w_.MarkersOf("house_shop")) {
      const float sign[3] = {0.85f, 0.7f, 0.2f};
      Json place = Object(m->name, m->position,
                          {Component("sc_area", {{"width", m->width}, {"height", m->height}}),
                           Component("sc_build_place",
                                     {{"icon", Ref("Houses/" + m->name + "/Icon")},
                                      {"place_point", Ref("Houses/" + m->name)},
                                      {"but_continue", Ref("Windows/Hud/but_house_shop")},
                                      {"script_network", Ref("Network")},
                                      {"script_windows", Ref("Windows")},
                                      {"window", kHouseShopWindow}})});
      place["children"] = Json::array({Shape("Icon", "cube", {0, 1.4f, 0}, {0.5f, 0.5f, 0.5f}, sign)});
      children.push_back(std::move(place));
    }
    Json o = Object("Houses", {}, {Component("sc_houses", {{"house", houses}})});
    o["children"] = std::move(children);
    return o;
  }

  // The free-fly camera, disabled: the player rig's eye is the main camera.
  Json CameraObject() const {
    Json camera = Object("Main Camera", w_.camera);
    // Written as inactive but with its pose and lens complete, so it only has to be switched on to
    // look over the map.
    camera["active"] = false;
    camera["rotation"] = Json::array({w_.camera_pitch, w_.camera_yaw, 0});
    camera["components"] =
        Json::array({Component("Camera", {{"field_of_view", 60},
                                          {"near_clip_plane", 0.3},
                                          {"far_clip_plane", w_.city ? 1600 : 800},
                                          {"clear_flags", "skybox"},
                                          {"background_color", Col(w_.sky)}}),
                     Component("FreeFlyCamera", {{"speed", w_.city ? 40 : 15}})});
    return camera;
  }

  Json SunObject() const {
    Json sun = Object("Sun", {});
    sun["rotation"] = Json::array({w_.sun_pitch, w_.sun_yaw, 0});
    sun["components"] = Json::array({Component("Light", {{"type", "directional"},
                                                         {"color", Col(w_.sun_color)},
                                                         {"intensity", 1.0},
                                                         {"shadows", "hard"},
                                                         {"shadow_strength", 0.6}})});
    return sun;
  }

  Json SettingsObject() const {
    // Fog begins at 35% of its end distance: an end of 400 metres gives a start of 140. Its colour
    // and the sky's horizon are both w_.sky, so far ground fades into the sky without a visible
    // edge; changing one alone would show a seam.
    return Object("Settings", {},
                  {Component("RenderSettings", {{"fog", true},
                                                {"fog_mode", "linear"},
                                                {"fog_start_distance", w_.fog_end * 0.35f},
                                                {"fog_end_distance", w_.fog_end},
                                                {"fog_color", Col(w_.sky)},
                                                {"ambient_light", Col(w_.ambient)},
                                                {"shadow_distance", 80},
                                                {"sky", true},
                                                {"sky_top", Col(w_.sky_top)},
                                                {"sky_horizon", Col(w_.sky)},
                                                {"sky_ground", SkyGround()},
                                                {"sky_clouds", w_.clouds}})});
  }

  // Below the horizon, past the map's edge: the haze over a darker land.
  Json SkyGround() const {
    // Blue is darkened a little more than red and green: a sky of (0.5, 0.7, 1) gives a ground of
    // about (0.31, 0.43, 0.58).
    const float c[3] = {w_.sky[0] * 0.62f, w_.sky[1] * 0.62f, w_.sky[2] * 0.58f};
    return Col(c);
  }

  static constexpr int kCityRoundSeconds = 1800;

  // The game manager's scene set-up of this map: team bases and the mode objects.
  Json NetworkObject() const {
    // A set's place in the list is its team's number, so teams without markers of their own still
    // get an entry and the later ones keep their index.
    Json team_sets = Json::array();
    for (int t = 0; t < w_.teams; ++t) {
      const std::string base = "Team Sets/Team " + Letter(t) + "/";
      // The name is spelled out here, while ModeObjects names the area after its marker. Team 0
      // therefore needs a spawn marker called exactly "Spawn A"; the flag and the bomb's rest
      // below follow the same pattern.
      Json set{{"spawn_area", Json::array({Ref(base + "Spawn " + Letter(t))})}};
      Json vehicles = Json::array();
      for (const Marker& m : w_.markers) {
        if (m.kind == "vehicle" && m.team == t) {
          vehicles.push_back({{"type", m.value}, {"spawn_point", Ref(base + m.name)}});
        }
      }
      set["vehicles"] = std::move(vehicles);
      // Has looks at the whole map and not at this team. As soon as one team has a flag the others
      // get a ref too, so each team needs its own marker; the bomb's rest works alike.
      if (Has("flag")) set["flag"] = Ref(base + "Flag " + Letter(t));
      if (Has("bomb_rest")) set["bomb_point"] = Ref(base + "Bomb Rest " + Letter(t));
      team_sets.push_back(std::move(set));
    }
    Json game{{"team_set", std::move(team_sets)}};
    game["patch_point"] = Refs("patrol", "Patrol Zones/");
    game["drop_point"] = Refs("drop", "Drop Zones/");
    game["level_object"] = Refs("prop", "Breakables/");
    // The same key has two meanings: in a team's set it is the place where the bomb rests, here it
    // is the list of sites. Without markers Refs gives an empty array, so these four keys are
    // present on any map.
    game["bomb_point"] = Refs("bomb_site", "Bomb Sites/");
    // Single objects get a ref only under the same test by which ModeObjects creates them, so no
    // ref is left pointing at nothing.
    if (Has("bomb_site")) game["bomb"] = Ref("Bomb");
    if (Has("drop")) game["helicopter"] = Ref("Supply Aircraft");
    if (Has("control")) game["controll_points"] = Ref("Control Points");
    if (Has("training_point")) {
      game["training"] = {{"target_icon", Ref("Training/Target Icon")},
                          {"point", Refs("training_point", "Training/")},
                          {"target", Refs("training_target", "Training/")}};
    }
    Json fields{{"vehicles_map", w_.vehicles}, {"game", std::move(game)}};
    fields["controll_point"] = Refs("control", "Control Points/");
    // Free play in the city: a round clears the streets, so a round there lasts half an hour.
    if (w_.city) fields["round_time"] = kCityRoundSeconds;
    // Every second game on a team map ends with the map vote.
    if (!w_.city) fields["admin"] = true;
    return {{"template", "city/Network"},
            {"name", "Network"},
            {"components", Json::array({Component("sc_net_work", std::move(fields))})}};
  }

  // One entry for each mesh written, in the order of the mesh map. The look pointers lead into
  // w_.looks, so the World's looks must not change while the Writer is in use.
  std::vector<MeshOfLook> meshes_;

  bool Has(const std::string& kind) const { return !w_.MarkersOf(kind).empty(); }

  // Path of each marker of a kind, in the order MarkersOf lists them. `prefix` ends in a slash and
  // must name the group that holds the objects. Two markers with one name would share a path, so
  // names must be unique within a group.
  Json Refs(const std::string& kind, const std::string& prefix) const {
    Json list = Json::array();
    for (const Marker* m : w_.MarkersOf(kind)) list.push_back(Ref(prefix + m->name));
    return list;
  }

  // Only the city is cut up. Elsewhere the size is far beyond a map's extent, so the whole map
  // falls into chunk "0_0" and gives one mesh for each look.
  float ChunkSize() const { return w_.city ? 250.0f : 100000.0f; }

  std::string ChunkOf(const Vector3& p) const {
    const float s = ChunkSize();
    // Counted from the map's lowest corner: with min_x at -500 and 250 metre chunks, x = -100
    // gives floor(400 / 250) = 1. The floor matters for points outside that corner, which get -1,
    // where a bare cast would put them into chunk 0.
    const int cx = static_cast<int>(std::floor((p.x - w_.min_x) / s));
    const int cz = static_cast<int>(std::floor((p.z - w_.min_z) / s));
    return std::to_string(cx) + "_" + std::to_string(cz);
  }

  // Merges every drawn box and prop into one mesh per chunk and look.
  bool Meshes(Json* children, WriteStats* stats, std::string* error) {
    // An ordered map, so the meshes come out in the same order for the same world. Adding a key
    // does not move the others, so the references returned by `target` stay good.
    std::map<std::string, MeshData> meshes;  // "look/chunk"
    std::map<std::string, int> look_of;
    // A piece goes to the chunk of its centre and is never split, so a long wall lies whole in one
    // mesh even where it crosses a chunk's edge. Looks are told apart by name: two looks sharing a
    // name would merge, and the material would be that of the look added last.
    auto target = [&](int look, const Vector3& at) -> MeshData& {
      const std::string key = w_.looks[look].name + "/" + ChunkOf(at);
      look_of[key] = look;
      return meshes[key];
    };
    for (const Box& b : w_.boxes) {
      // A negative look means not drawn. The box can still be solid, because Colliders goes by the
      // surface and not by the look.
      if (b.look < 0) continue;
      // Sides and top may differ: the top goes to its own look's mesh.
      const int top = b.top_look >= 0 ? b.top_look : b.look;
      if (!b.top_only) target(b.look, b.center).AddBoxSides(b, w_.looks[b.look]);
      target(top, b.center).AddBoxTop(b, w_.looks[top]);
      // The underside is left out unless asked for, since most of the time nobody sees it and it
      // would only add triangles.
      if (b.underside) target(b.look, b.center).AddBoxBottom(b, w_.looks[b.look]);
    }
    for (const Gable& g : w_.gables) {
      if (g.look < 0) continue;
      // As with a box's top, a negative end look falls back to the look of the slopes.
      const int ends = g.end_look >= 0 ? g.end_look : g.look;
      target(g.look, g.center).AddGableSlopes(g, w_.looks[g.look]);
      target(ends, g.center).AddGableEnds(g, w_.looks[ends]);
    }
    for (const Round& r : w_.rounds) {
      if (r.look < 0) continue;
      MeshData& m = target(r.look, r.center);
      if (r.ball) {
        m.AddBall(r.center, r.size, w_.looks[r.look]);
      } else {
        // The limit is strict: a cylinder of width 3 still gets 8, and one of 3.1 gets 20.
        m.AddCylinder(r.center, r.size, w_.looks[r.look], r.size.x > 3 ? 20 : 8);
      }
    }
    const std::string dir = "meshes/maps/" + w_.name;
    std::filesystem::create_directories(data_dir_ + "/" + dir);
    Json group = Object("Meshes", {});
    group["static"] = true;
    group["children"] = Json::array();
    // Made once from the whole world and not from one mesh, so a wall can darken ground that
    // belongs to another look or chunk.
    const OcclusionBaker occlusion(w_);
    for (auto& [key, mesh] : meshes) {
      // Baking changes the shade of the mesh's vertices, so it has to come before the file is
      // written.
      occlusion.Bake(&mesh);
      std::string file = key;
      // The key "grass/1_0" becomes "grass_1_0". The result names both the file and the object,
      // and in either a slash would be read as a step in a path.
      std::replace(file.begin(), file.end(), '/', '_');
      // Relative to the data directory, as the scene stores it; the directory itself is put in
      // front only for writing the file.
      const std::string path = dir + "/" + file + ".glb";
      if (!WriteGlb(mesh, data_dir_ + "/" + path, error)) return false;
      const Look& look = w_.looks[look_of[key]];
      Json material{{"shader", "Diffuse"}, {"color", Col(look.color)}};
      if (!look.texture.empty()) material["main_texture"] = look.texture;
      Json o = Object(file, {},
                      {Component("MeshFilter", {{"mesh", path}}),
                       Component("MeshRenderer", {{"materials", Json::array({material})}})});
      if (Json swap = LowTierSwap(look); !swap.is_null()) o["components"].push_back(std::move(swap));
      // Must match where the object ends up: this name in "Meshes", which Write places in "World".
      // The shader sets point to it by this path.
      meshes_.push_back({"World/Meshes/" + file, &look});
      o["static"] = true;
      group["children"].push_back(std::move(o));
      stats->triangles += static_cast<int64_t>(mesh.triangle_count());
      ++stats->meshes;
    }
    children->push_back(std::move(group));
    return true;
  }

  void Colliders(Json* children, WriteStats* stats) const {
    std::map<std::string, Json> groups;
    // A group is made when its first collider arrives: operator[] gives a null Json for a new
    // name, which is filled here. The collider count rises here too, so both loops below have to
    // add through this function.
    auto add = [&](const std::string& group, Json o) {
      Json& g = groups[group];
      if (g.is_null()) {
        g = Object(group, {});
        g["static"] = true;
        g["children"] = Json::array();
      }
      g["children"].push_back(std::move(o));
      ++stats->colliders;
    };
    // One counter runs through boxes and rounds, so a collider's name is unique across the groups
    // and not just in its own.
    int n = 0;
    for (const Box& b : w_.boxes) {
      // No surface means not solid. A skipped box uses up no number.
      if (b.surface.empty()) continue;
      Json o = Object(
          "c" + std::to_string(n++), b.center,
          {Component("BoxCollider", {{"size", Vec(b.size)}, {"material", Material(b.surface)}})});
      if (b.yaw != 0) o["rotation"] = Json::array({0, b.yaw, 0});
      if (b.tag != "Untagged") o["tag"] = b.tag;
      o["static"] = true;
      add(b.group, std::move(o));
    }
    for (const Round& r : w_.rounds) {
      if (r.surface.empty()) continue;
      // A square box stands in for the round shape, and at full width its corners reach outside
      // the circle. A collider width above 0 replaces that: size 2 with collider width 1.4 gives a
      // box of 1.4 by 1.4.
      const float cw = r.collider_width > 0 ? r.collider_width : r.size.x;
      Json o = Object("c" + std::to_string(n++), r.center,
                      {Component("BoxCollider", {{"size", Vec({cw, r.size.y, cw})},
                                                 {"material", Material(r.surface)}})});
      o["static"] = true;
      add(r.group, std::move(o));
    }
    Json root = Object("Colliders", {});
    root["static"] = true;
    root["children"] = Json::array();
    for (auto& [name, g] : groups) root["children"].push_back(std::move(g));
    children->push_back(std::move(root));
  }

  // A lift of force × dt per unit of mass against gravity's 9.81: a tenth of it deep down would
  // let everything sink, so the maps hold bodies up with their centre about half a metre under.
  static Json WaterLift() {
    return {{"force", 1000},
            {"water_line_force", 1},
            {"sound_hit", Json::array({"sounds/hit_water.wav"})}};
  }

  Json WaterObject() const {
    Json root = Object("Water", {});
    root["children"] = Json::array();
    int n = 0;
    for (const WaterArea& a : w_.water) {
      // The object stands at the middle of the area, at the height of the surface. The trigger's
      // centre is therefore moved down by half the depth: with a depth of 4 it sits at -2 and
      // reaches from the surface to 4 below.
      const Vector3 c{(a.x0 + a.x1) / 2, a.surface, (a.z0 + a.z1) / 2};
      const float sx = a.x1 - a.x0, sz = a.z1 - a.z0;
      Json o = Object("Water " + std::to_string(++n), c);
      // Wheels and bodies in it know it by its tag; sc_water floats them and tells swimmers.
      o["tag"] = "water";
      o["layer"] = 4;
      o["components"] =
          Json::array({Component("sc_water", WaterLift()),
                       Component("Water", {{"mode", "simple"},
                                           {"size", Json::array({sx, sz})},
                                           {"color", Json::array({0.1, 0.33, 0.45, 0.85})}}),
                       Component("BoxCollider", {{"is_trigger", true},
                                                 {"center", Vec({0, -a.depth / 2, 0})},
                                                 {"size", Vec({sx, a.depth, sz})},
                                                 {"material", Material("Water")}}),
                       Component("NavMeshModifier", {{"area", "Not Walkable"}})});
      root["children"].push_back(std::move(o));
    }
    return root;
  }

  // Scene views of the mode objects, after the game manager's and the window manager's.
  static constexpr int kBombViewId = 40;
  // A flag's id is this plus its team's number. The bomb has 40 and the control points start at
  // 50, so 41 to 49 leaves room for nine teams.
  static constexpr int kFirstFlagViewId = 41;

  // `observed` is the type of the component on the same object whose state the view carries, so it
  // must be spelled like the component beside it.
  static Json SceneView(int id, const std::string& observed) {
    return Component("network_view", {{"view_id", id},
                                      {"is_scene_view", true},
                                      {"observed_types", Json::array({observed})}});
  }

  static Json ProgressBar(const std::string& name, float y, const float (&color)[3]) {
    return Object(name, {0, y, 0},
                  {Component("SpriteRenderer", {{"size", Json::array({1.2, 0.15})},
                                                {"color", Col(color)},
                                                {"billboard", true}})});
  }

  // The bomb: its case, the markers over it, the fuse and defusal bars and its beeper.
  static Json Bomb(const Vector3& at) {
    const float dark[3] = {0.15f, 0.15f, 0.15f}, red[3] = {0.95f, 0.15f, 0.1f};
    const float fuse[3] = {1, 0.55f, 0.1f}, defuse[3] = {0.3f, 0.8f, 1};
    Json beeps = Json::array();
    for (int i = 0; i < 5; ++i) beeps.push_back("sounds/bomb_beep_" + std::to_string(i) + ".wav");
    // The refs repeat the child names built below, and "OnBase" is the state in which the bomb
    // starts: it is placed at a rest and nobody carries it.
    Json fields{{"mesh", Ref("Bomb/mesh")},           {"icons", Ref("Bomb/icons")},
                {"bars", Ref("Bomb/bars")},           {"bar_timer", Ref("Bomb/bars/timer")},
                {"bar_diffuse", Ref("Bomb/bars/diffuse")}, {"audio_source", Ref("Bomb")},
                {"sound_beep", std::move(beeps)},     {"condition", "OnBase"}};
    Json bomb = Object("Bomb", at,
                       {Component("sc_bomb", std::move(fields)), SceneView(kBombViewId, "sc_bomb"),
                        Component("AudioSource", {{"play_on_awake", false},
                                                  {"spatial_blend", 1},
                                                  {"max_distance", 60}})});
    Json mesh = Object("mesh", {0, 0, 0});
    mesh["children"] = Json::array(
        {Shape("Case", "box", {0, 0, 0}, {0.5f, 0.3f, 0.35f}, dark),
         Shape("Light", "sphere", {0.15f, 0.17f, 0.1f}, {0.08f, 0.08f, 0.08f}, red)});
    Json icons = Object("icons", {0, 2.2f, 0});
    icons["children"] = Json::array({Shape("Marker", "sphere", {0, 0, 0}, {0.35f, 0.35f, 0.35f}, red),
                                     Shape("Stem", "cylinder", {0, -0.6f, 0}, {0.06f, 0.4f, 0.06f}, red)});
    Json bars = Object("bars", {0, 1.4f, 0});
    bars["children"] = Json::array({ProgressBar("timer", 0.2f, fuse), ProgressBar("diffuse", 0, defuse)});
    bomb["children"] = Json::array({std::move(mesh), std::move(icons), std::move(bars)});
    return bomb;
  }

  // A team's flag base: the ring it stands on and the marker over it.
  static Json FlagBase(const Marker& m) {
    const float grey[3] = {0.75f, 0.75f, 0.75f};
    // Flag refers to this object as its name with " Base" added, in the same team's group, so the
    // suffix must stay the same in both methods.
    Json base = Object(m.name + " Base", m.position);
    base["children"] = Json::array(
        {Shape("Ring", "cylinder", {0, 0.05f, 0}, {2.4f, 0.05f, 2.4f}, grey),
         Shape("icon", "sphere", {0, 5.5f, 0}, {0.3f, 0.3f, 0.3f}, grey)});
    return base;
  }

  // A team's flag: the pole and cloth lie inside "mesh", which stands upright at -90 degrees
  // about x, and a marker floats over it.
  Json Flag(const Marker& m, int t) const {
    // Full path of the flag itself, made of the team's group and the marker's name, as ModeObjects
    // nests them.
    const std::string path = "Team Sets/Team " + Letter(t) + "/" + m.name;
    const float grey[3] = {0.75f, 0.75f, 0.75f}, white[3] = {1, 1, 1};
    Json cloth_textures = Json::array();
    for (const char* nation : {"north", "south", "east"}) {
      cloth_textures.push_back(std::string("textures/flags/") + nation + ".png");
    }
    Json fields{{"base_point", Ref(path + " Base")}, {"mesh", Ref(path + "/mesh")},
                {"icon", Ref(path + "/icon")},       {"texture", std::move(cloth_textures)},
                {"team", t}};
    Json flag = Object(m.name, m.position,
                       {Component("sc_flag", std::move(fields)),
                        SceneView(kFirstFlagViewId + t, "sc_flag")});
    Json mesh = Object("mesh", {0, 0, 0});
    mesh["rotation"] = Json::array({-90, 0, 0});
    // The opposite turn to that of "mesh": -90 and 90 cancel out, so the cloth and the pole can be
    // placed in plain upright axes while "mesh" keeps the tilt it is expected to have.
    Json upright = Object("model", {0, 0, 0});
    upright["rotation"] = Json::array({90, 0, 0});
    upright["children"] =
        Json::array({Shape("Cloth", "box", {0.6f, 3.5f, 0}, {1.2f, 0.8f, 0.05f}, white),
                     Shape("Pole", "cylinder", {0, 2, 0}, {0.12f, 2, 0.12f}, grey)});
    mesh["children"] = Json::array({std::move(upright)});
    flag["children"] = Json::array(
        {std::move(mesh), Shape("icon", "sphere", {0, 4.6f, 0}, {0.35f, 0.35f, 0.35f}, white)});
    return flag;
  }

  // A point's id is this plus its index. The aircraft has 60, so there is room for ten control
  // points.
  static constexpr int kFirstPointViewId = 50;
  // Reach of a control point, metres: the ring on the ground shows it.
  static constexpr float kPointReach = 10;
  // Has to be even: neighbours differ in height by odd and even index, and the last segment, 31,
  // lies beside segment 0.
  static constexpr int kRingSegments = 32;

  // The painted ring that marks a control point's reach: flat segments laid end to end.
  static Json ReachRing(float radius) {
    const float paint[3] = {0.95f, 0.8f, 0.2f};
    const float step = 6.2831853f / kRingSegments;
    // End to end at the inner edge; neighbours sit at two heights so that their overlap at the
    // outer edge never fights over the same depth.
    const float length = 2 * radius * std::tan(step / 2);
    Json ring = Object("Reach", {0, 0, 0});
    ring["children"] = Json::array();
    for (int i = 0; i < kRingSegments; ++i) {
      const float a = step * i;
      // Angle 0 lies towards +z and grows towards +x. The yaw below is the same angle in degrees,
      // which turns the box's long side along the circle: at 90 degrees the segment is at +x and
      // runs along z.
      Json segment = Shape("Segment " + std::to_string(i + 1), "box",
                           {radius * std::sin(a), i % 2 ? 0.034f : 0.03f, radius * std::cos(a)},
                           {length, 0.04f, 0.3f}, paint);
      segment["rotation"] = Json::array({0, a * 57.29578f, 0});
      ring["children"].push_back(std::move(segment));
    }
    return ring;
  }

  // A capture point: the ring of its reach, a pole whose flag rises with the capture bar, the
  // bar and the owner's flag over it, its spawn area and one vehicle place.
  Json ControlPoint(const Marker& m, int index) const {
    const std::string path = "Control Points/" + m.name;
    const float grey[3] = {0.75f, 0.75f, 0.75f}, white[3] = {1, 1, 1};
    Json places = Json::array(
        {{{"type", 0}, {"spawn_point", Ref(path + "/Vehicle")}}});
    // The refs lead to the children built further down, so a child renamed there must be renamed
    // here. "distance" and the ring both use kPointReach, so what players see is the reach that
    // counts.
    Json fields{{"distance", kPointReach},
                {"spawn_area", Json::array({Ref(path + "/Spawn")})},
                {"flag", Ref(path + "/Flag")},
                {"flag_renderer", Ref(path + "/Flag/Cloth")},
                {"icon_flag", Ref(path + "/Bars/Flag Icon")},
                {"icon_bar", Ref(path + "/Bars/Bar")},
                {"icon_bar_back", Ref(path + "/Bars/Back")},
                {"white_flag", "textures/flags/white.png"},
                {"vehicle_place", std::move(places)}};
    Json point = Object(m.name, m.position,
                        {Component("sc_controll_point", std::move(fields)),
                         SceneView(kFirstPointViewId + index, "sc_controll_point")});
    // Works on a copy, since Area takes the size and the position from a marker: the spawn area is
    // 3 by 3 whatever the size of the point.
    Marker spawn = m;
    spawn.width = spawn.height = 3;
    Json area = Area("Spawn", spawn);
    // Area wrote the marker's world position, but this object is a child of the point, which
    // already stands there. Without the reset the position would count twice.
    area["position"] = Vec({0, 0, 0});
    Json flag = Object("Flag", {0, 0, 0});
    flag["children"] = Json::array({Shape("Cloth", "box", {0.75f, 1.1f, 0}, {1.4f, 0.9f, 0.04f}, white)});
    Json bars = Object("Bars", {0, 11.2f, 0});
    // The back fills only the bar picture's fill strip (its middle half), so a held point's bar
    // reads in the holder's colour and the attacker's shows through the part still to fill.
    bars["children"] = Json::array({SpriteMark("Back", {0, 0, 0}, {2.3f, 0.24f}, 0),
                                    SpriteMark("Bar", {0, 0, 0}, {2.4f, 0.48f}, 1),
                                    SpriteMark("Flag Icon", {0, 0.75f, 0}, {1.2f, 0.8f}, 1)});
    // 6.5 metres behind the centre, so inside the reach of 10.
    Json vehicle = Object("Vehicle", {0, 0, -kPointReach * 0.65f});
    vehicle["rotation"] = Json::array({0, 90, 0});
    point["children"] = Json::array({ReachRing(kPointReach),
                                     Shape("Pole", "cylinder", {0, 5, 0}, {0.14f, 5, 0.14f}, grey),
                                     std::move(flag), std::move(bars), std::move(area),
                                     std::move(vehicle)});
    return point;
  }

  // A camera-facing picture over a mode object, drawn after the marks of lower order.
  static Json SpriteMark(const std::string& name, const Vector3& at, const std::array<float, 2>& size,
                         int order) {
    return Object(name, at,
                  {Component("SpriteRenderer",
                             {{"size", Json::array({size[0], size[1]})},
                              {"billboard", true},
                              {"sorting_order", order},
                              {"materials", Json::array({{{"shader", "Sprites/Default"}}})}})});
  }

  static constexpr int kAircraftViewId = 60;
  static constexpr float kAircraftHeight = 40;
  // The number of refs in the aircraft and of rows in the table of SupplyRoutes; a higher number
  // needs a new row there too.
  static constexpr int kAircraftRoutes = 4;

  Vector3 MapCentre(float height) const {
    return {(w_.min_x + w_.max_x) / 2, height, (w_.min_z + w_.max_z) / 2};
  }
  // How far from the centre a supply flight starts: just past the map's edge.
  float RouteReach() const {
    // Half the longer side plus 20 metres: a map of 200 by 120 gives 120.
    return std::max(w_.max_x - w_.min_x, w_.max_z - w_.min_z) * 0.5f + 20;
  }

  // The supply aircraft of the weapon rain: a transport helicopter with two rotors, its engine
  // sound and the hatch the crates leave by. It waits past the map's edge until a round sends it.
  Json SupplyAircraft() const {
    const float olive[3] = {0.33f, 0.38f, 0.26f}, dark[3] = {0.12f, 0.12f, 0.12f};
    const float glass[3] = {0.35f, 0.5f, 0.6f};
    Json starts = Json::array();
    for (int i = 0; i < kAircraftRoutes; ++i) starts.push_back(Ref("Supply Routes/Start " + std::to_string(i + 1)));
    Json fields{{"start_points", std::move(starts)},
                {"drop_target_point", Ref("Supply Routes/Drop Target")},
                {"drop_point", Ref("Supply Aircraft/Drop Point")},
                {"drop_objects", Json::array({"game/objects/supply_crate"})},
                {"body", Ref("Supply Aircraft/Body")},
                {"rotor", Json::array({Ref("Supply Aircraft/Body/Front Rotor"),
                                       Ref("Supply Aircraft/Body/Rear Rotor")})},
                {"rotor_speed", 900},
                {"body_angle", Vec({6, 0, 0})}};
    // Stands to the -x side of the map at flight height, beyond its edge by the same reach from
    // which the routes start.
    Json air = Object("Supply Aircraft", MapCentre(kAircraftHeight) + Vector3(-RouteReach(), 0, 0),
                      {Component("sc_air", std::move(fields)), SceneView(kAircraftViewId, "sc_air"),
                       Component("AudioSource", {{"clip", "sounds/engine_heli.wav"},
                                                 {"loop", true},
                                                 {"play_on_awake", true},
                                                 {"spatial_blend", 1},
                                                 {"max_distance", 250}})});
    // The blades are laid out in the rotor's own x and y and the turn of -90 about x makes that
    // plane level, with the rotor's z pointing up. The hub's 0.2 along z therefore lifts it above
    // the blades.
    auto rotor = [&](const std::string& name, const Vector3& at) {
      Json r = Object(name, at);
      r["rotation"] = Json::array({-90, 0, 0});
      r["children"] = Json::array({Shape("Blade A", "box", {0, 0, 0}, {15, 0.5f, 0.05f}, dark),
                                   Shape("Blade B", "box", {0, 0, 0}, {0.5f, 15, 0.05f}, dark),
                                   Shape("Hub", "cylinder", {0, 0, 0.2f}, {0.5f, 0.3f, 0.5f}, dark)});
      // Index 2 is the hub. Its turn undoes that of the rotor, so the cylinder stands upright;
      // putting another shape before it would turn the wrong one.
      r["children"][2]["rotation"] = Json::array({90, 0, 0});
      return r;
    };
    Json body = Object("Body", {0, 0, 0});
    // The rotors are 8.8 metres apart but their blades are 15 long, so the circles overlap seen
    // from above. The rear one is 1.2 higher, which keeps the blades clear of each other, and each
    // sits 0.2 above the top of its pylon.
    body["children"] = Json::array(
        {Shape("Fuselage", "box", {0, 0, 0}, {2.6f, 2.5f, 11}, olive),
         Shape("Nose", "sphere", {0, -0.1f, 5.6f}, {2.5f, 2.3f, 2.2f}, olive),
         Shape("Windscreen", "box", {0, 0.45f, 6.1f}, {2.0f, 0.8f, 0.9f}, glass),
         Shape("Front Pylon", "box", {0, 1.7f, 4.2f}, {1.2f, 1.0f, 2.0f}, olive),
         Shape("Rear Pylon", "box", {0, 2.3f, -4.6f}, {1.4f, 2.2f, 2.4f}, olive),
         Shape("Ramp", "box", {0, -0.9f, -5.4f}, {2.4f, 0.3f, 1.2f}, dark),
         Shape("Gear Left", "box", {1.1f, -1.6f, 2.5f}, {0.3f, 0.8f, 0.6f}, dark),
         Shape("Gear Right", "box", {-1.1f, -1.6f, 2.5f}, {0.3f, 0.8f, 0.6f}, dark),
         rotor("Front Rotor", {0, 2.4f, 4.2f}), rotor("Rear Rotor", {0, 3.6f, -4.6f})});
    // The drop point hangs on the aircraft and not on "Body", so tilting the body does not shift
    // where crates appear. It lies under the tail, next to the ramp.
    air["children"] = Json::array({std::move(body), Object("Drop Point", {0, -2.5f, -5})});
    return air;
  }

  // The four start poses of a supply flight, each heading over the centre, and the drop zone's
  // centre on the ground.
  Json SupplyRoutes() const {
    const float reach = RouteReach();
    const Vector3 centre = MapCentre(kAircraftHeight);
    Json starts = Object("Supply Routes", {});
    starts["children"] = Json::array();
    // Offsets from the centre, one for each side of the map, shifted sideways by 30% so that the
    // flights cross it at a slant. With a reach of 120 the first start is at (-120, 0, -36).
    const Vector3 from[kAircraftRoutes] = {{-reach, 0, -reach * 0.3f},
                                           {reach, 0, reach * 0.3f},
                                           {-reach * 0.3f, 0, reach},
                                           {reach * 0.3f, 0, -reach}};
    for (int i = 0; i < kAircraftRoutes; ++i) {
      Json s = Object("Start " + std::to_string(i + 1), centre + from[i]);
      // The heading back to the centre, measured from +z towards +x. For the start at (-120, 0,
      // -36) it is atan2(120, 36), about 73 degrees, so mostly towards +x.
      const float yaw = std::atan2(-from[i].x, -from[i].z) * 57.29578f;
      s["rotation"] = Json::array({0, yaw, 0});
      starts["children"].push_back(std::move(s));
    }
    starts["children"].push_back(Object("Drop Target", {centre.x, 0, centre.z}));
    return starts;
  }

  // One id for each barrier, up to 99, where the props begin: room for thirty.
  static constexpr int kFirstDoorViewId = 70;
  // The highest range here, so the number of props can grow without meeting another one.
  static constexpr int kFirstPropViewId = 100;

  // A built-in shape that is also solid to shots and bodies; its collider follows its scale.
  static Json SolidShape(const std::string& name, const std::string& mesh, const Vector3& at,
                         const Vector3& scale, const float (&color)[3], const std::string& surface) {
    Json o = Shape(name, mesh, at, scale, color);
    // The size stays 1 in the object's own units because the scale already stretches it; giving
    // the real size here would apply it twice.
    o["components"].push_back(Component("BoxCollider", {{"size", Vec({1, 1, 1})},
                                                        {"material", Material(surface)}}));
    return o;
  }

  // A barrier gate: two posts and a striped boom that wears down under fire and breaks into
  // three pieces, pushed away. It stands at the root of the scene, where the hit rules look.
  static Json Barrier(const Marker& m, int index) {
    const float post[3] = {0.35f, 0.35f, 0.37f}, red[3] = {0.85f, 0.15f, 0.12f};
    const float white[3] = {0.95f, 0.95f, 0.95f};
    // The name alone is the path, as a barrier is a root object. It must differ from the names of
    // the other root objects, or the refs below become ambiguous.
    const std::string path = m.name;
    Json fields{{"max_health", 600},
                {"force", 400},
                {"bullet_damage", true},
                {"force_damage", true},
                {"health_mesh", Ref(path + "/Label")},
                {"normal_transform", Ref(path + "/Intact")},
                {"death_transform", Ref(path + "/Debris")}};
    Json door = Object(m.name, m.position,
                       {Component("sc_door", std::move(fields)),
                        Component("sc_door_network", {{"script_door", Ref(path)}}),
                        SceneView(kFirstDoorViewId + index, "sc_door_network"),
                        Component("Rigidbody", {{"is_kinematic", true}, {"use_gravity", false}})});
    door["rotation"] = Json::array({0, m.yaw, 0});
    Json intact = Object("Intact", {0, 0, 0});
    intact["children"] = Json::array();
    Json debris = Object("Debris", {0, 0, 0});
    // Hidden while the barrier stands. Intact and Debris hold the same boards at the same places,
    // so the change from one to the other shows no jump.
    debris["active"] = false;
    debris["children"] = Json::array();
    for (int i = 0; i < 3; ++i) {
      // Centres at -1.6, 0 and 1.6 with boards 1.6 wide give a boom from -2.4 to 2.4, which ends
      // exactly at the inner faces of the posts: 2.55 less half of 0.3.
      const float x = -1.6f + i * 1.6f;
      float paint[3];
      // Copied into a local array because SolidShape takes a reference to exactly three floats.
      // The boards come out red, white, red.
      std::copy(i % 2 ? white : red, (i % 2 ? white : red) + 3, paint);
      intact["children"].push_back(SolidShape("Boom " + std::to_string(i + 1), "box", {x, 1.0f, 0},
                                              {1.6f, 0.9f, 0.12f}, paint, "Wood"));
      // Each piece has a body of its own so that they fly apart. The piece stays at the barrier's
      // origin and the board inside it carries the offset.
      Json piece = Object("Piece " + std::to_string(i + 1), {0, 0, 0},
                          {Component("Rigidbody", {{"mass", 25}})});
      piece["children"] = Json::array({SolidShape("Board", "box", {x, 1.0f, 0}, {1.6f, 0.9f, 0.12f},
                                                  paint, "Wood")});
      debris["children"].push_back(std::move(piece));
    }
    Json label = Object("Label", {0, 2.2f, 0},
                        {Component("TextMesh", {{"character_size", 0.35f},
                                                {"color", Col(white)},
                                                {"anchor", "middle_center"}})});
    door["children"] = Json::array(
        {SolidShape("Post Left", "box", {-2.55f, 0.8f, 0}, {0.3f, 1.6f, 0.3f}, post, "Metal"),
         SolidShape("Post Right", "box", {2.55f, 0.8f, 0}, {0.3f, 1.6f, 0.3f}, post, "Metal"),
         std::move(intact), std::move(debris), std::move(label)});
    return door;
  }

  // A wooden crate or barrel stack that breaks into a low heap of boards and stands again at
  // each round.
  static Json BreakableProp(const Marker& m, int index) {
    const float wood[3] = {0.6f, 0.45f, 0.25f}, dark[3] = {0.35f, 0.25f, 0.14f};
    const std::string path = "Breakables/" + m.name;
    Json fields{{"idle_ob", Ref(path + "/Intact")},
                {"destroy_ob", Ref(path + "/Wreck")},
                {"condition", "idle"},
                {"maax_health", 100}};
    Json prop = Object(m.name, m.position,
                       {Component("sc_obj_destroy_network", std::move(fields)),
                        SceneView(kFirstPropViewId + index, "sc_obj_destroy_network")});
    prop["rotation"] = Json::array({0, m.yaw, 0});
    Json intact = Object("Intact", {0, 0, 0});
    // Value 0 is the crate; any other value gives the stack.
    if (m.value == 0) {
      intact["children"] = Json::array(
          {SolidShape("Crate", "box", {0, 0.55f, 0}, {1.1f, 1.1f, 1.1f}, wood, "Wood"),
           Shape("Lid", "box", {0, 1.11f, 0}, {1.14f, 0.04f, 1.14f}, dark)});
    } else {
      intact["children"] = Json::array(
          {SolidShape("Stack Low", "box", {0, 0.4f, 0}, {1.6f, 0.8f, 0.9f}, wood, "Wood"),
           SolidShape("Stack High", "box", {0.2f, 1.1f, 0}, {0.9f, 0.6f, 0.8f}, dark, "Wood")});
    }
    // The wreck is only an original, copied where the prop breaks.
    Json wreck = Object("Wreck", {0, 0, 0});
    wreck["active"] = false;
    wreck["children"] = Json::array({Shape("Boards 1", "box", {0.1f, 0.08f, 0}, {1.3f, 0.16f, 0.5f}, wood),
                                     Shape("Boards 2", "box", {-0.2f, 0.2f, 0.2f}, {0.9f, 0.12f, 0.4f}, dark),
                                     Shape("Boards 3", "box", {0.3f, 0.1f, -0.4f}, {0.7f, 0.2f, 0.35f}, wood)});
    // Added last, so the indices 1 and 2 below still mean the second and third boards. The path
    // passed must be the one at which the group ends up, as its refs are made from it.
    wreck["children"].push_back(SplintersObject(path + "/Wreck/Splinters", wood));
    wreck["children"][1]["rotation"] = Json::array({0, 35, 8});
    wreck["children"][2]["rotation"] = Json::array({0, -50, 0});
    prop["children"] = Json::array({std::move(intact), std::move(wreck)});
    return prop;
  }

  // The tutorial's places, facing the range, and its targets: a board on a pivot at its foot
  // that tips over when hit, with a pointer above it that the tutorial shows.
  Json TrainingObjects(const float (&site)[3], const float (&white)[3]) const {
    const float arrow[3] = {1, 0.84f, 0.2f};
    Json training = Object("Training", {});
    training["children"] = Json::array();
    const Marker* first = w_.MarkersOf("training_point").front();
    Json icon = Shape("Target Icon", "cylinder", first->position + Vector3(0, 0.05f, 0),
                      {1.5f, 0.03f, 1.5f}, site);
    icon["active"] = false;
    training["children"].push_back(std::move(icon));
    for (const Marker* m : w_.MarkersOf("training_point")) {
      Json point = Object(m->name, m->position);
      point["rotation"] = Json::array({0, m->yaw, 0});
      training["children"].push_back(std::move(point));
    }
    for (const Marker* m : w_.MarkersOf("training_target")) {
      const std::string path = "Training/" + m->name;
      // The size repeats that of the board, 0.8 by 1.6. The offset's two values of 0.4 equal half
      // the board's width and the height of its lower edge, 1.2 less 0.8, so a board of another
      // size needs new numbers here.
      Json t = Object(m->name, m->position,
                      {Component("sc_target", {{"script_game", Ref("Game")},
                                               {"closed_angle", -45},
                                               {"offset_pos", Vec({0.4f, 0.4f, 0})},
                                               {"size", Json::array({0.8, 1.6})},
                                               {"arrow", Ref(path + "/Arrow")}})});
      Json board = Shape("Board", "box", {0, 1.2f, 0}, {0.8f, 1.6f, 0.08f}, white);
      board["components"].push_back(Component("BoxCollider", {{"size", Vec({1, 1, 1})}}));
      Json bull = Shape("Bull", "cylinder", {0, 1.4f, 0.05f}, {0.3f, 0.02f, 0.3f}, site);
      // Turned on its side so that the flat round face looks along z, just in front of the board.
      bull["rotation"] = Json::array({90, 0, 0});
      Json pointer = Shape("Arrow", "box", {0, 2.6f, 0}, {0.3f, 0.3f, 0.3f}, arrow);
      pointer["rotation"] = Json::array({45, 0, 45});
      pointer["active"] = false;
      t["children"] = Json::array({board, bull, pointer});
      training["children"].push_back(std::move(t));
    }
    return training;
  }

  // Builds the objects that NetworkObject points to. Apart from the team sets, a group is made
  // only when the map has markers of its kind, and the tests must match those in NetworkObject.
  std::vector<Json> ModeObjects() const {
    std::vector<Json> out;
    const float site[3] = {0.85f, 0.2f, 0.1f}, white[3] = {0.95f, 0.95f, 0.95f};
    Json sets = Object("Team Sets", {});
    sets["children"] = Json::array();
    for (int t = 0; t < w_.teams; ++t) {
      Json team = Object("Team " + Letter(t), {});
      team["children"] = Json::array();
      for (const Marker& m : w_.markers) {
        // A marker whose team is outside 0 to teams - 1 matches in no round of the loop and is
        // left out of the scene.
        if (m.team != t) continue;
        if (m.kind == "spawn") {
          team["children"].push_back(Area(m.name, m));
        } else if (m.kind == "vehicle") {
          Json v = Object(m.name, m.position);
          v["rotation"] = Json::array({0, m.yaw, 0});
          team["children"].push_back(std::move(v));
        } else if (m.kind == "flag") {
          // The base is a sibling of the flag and not its child, so it stays where it is when the
          // flag is carried off.
          team["children"].push_back(FlagBase(m));
          team["children"].push_back(Flag(m, t));
        } else if (m.kind == "bomb_rest") {
          team["children"].push_back(Object(m.name, m.position));
        }
      }
      sets["children"].push_back(std::move(team));
    }
    out.push_back(std::move(sets));
    if (Has("bomb_site")) {
      // The bomb starts at the first rest the map lists, 0.2 above it. A map with bomb sites must
      // have at least one "bomb_rest" marker, as front() needs an element.
      const Marker* rest = w_.MarkersOf("bomb_rest").front();
      out.push_back(Bomb(rest->position + Vector3(0, 0.2f, 0)));
      Json sites = Object("Bomb Sites", {});
      sites["children"] = Json::array();
      // The sites show on the radar as A, B and C, in the order the map lists them.
      const char* kSiteIcons[] = {"base_A", "base_B", "base_C"};
      size_t site_index = 0;
      for (const Marker* m : w_.MarkersOf("bomb_site")) {
        Json icon = Json::array();
        // A fourth site still gets its object and its mark on the ground but no radar icon; its
        // empty component list is then dropped by Object.
        if (site_index < std::size(kSiteIcons)) {
          icon.push_back(Component("sc_create_radar_icon", {{"script_radar", Ref("Radar")},
                                                            {"icon", kSiteIcons[site_index]}}));
        }
        ++site_index;
        Json s = Object(m->name, m->position, std::move(icon));
        s["children"] = Json::array(
            {Shape("Mark", "cylinder", {0, 0.03f, 0}, {m->width * 2, 0.02f, m->height * 2}, site)});
        sites["children"].push_back(std::move(s));
      }
      out.push_back(std::move(sites));
    }
    if (Has("control")) {
      Json group = Object("Control Points", {});
      group["children"] = Json::array();
      int index = 0;
      for (const Marker* m : w_.MarkersOf("control")) {
        group["children"].push_back(ControlPoint(*m, index++));
      }
      out.push_back(std::move(group));
    }
    // The zones, the aircraft and the routes are made together, as the aircraft's refs lead into
    // the routes and the game manager points to the aircraft under this same test.
    if (Has("drop")) {
      Json zones = Object("Drop Zones", {});
      zones["children"] = Json::array();
      for (const Marker* m : w_.MarkersOf("drop")) zones["children"].push_back(Area(m->name, *m));
      out.push_back(std::move(zones));
      out.push_back(SupplyAircraft());
      out.push_back(SupplyRoutes());
    }
    int door_index = 0;
    // View ids follow the order of the markers, so a barrier or prop inserted in the middle of the
    // map's list changes the ids of those after it.
    for (const Marker* m : w_.MarkersOf("door")) out.push_back(Barrier(*m, door_index++));
    if (Has("prop")) {
      Json props = Object("Breakables", {});
      props["children"] = Json::array();
      int prop_index = 0;
      for (const Marker* m : w_.MarkersOf("prop")) props["children"].push_back(BreakableProp(*m, prop_index++));
      out.push_back(std::move(props));
    }
    if (Has("patrol")) {
      Json zones = Object("Patrol Zones", {});
      zones["children"] = Json::array();
      for (const Marker* m : w_.MarkersOf("patrol")) zones["children"].push_back(Area(m->name, *m));
      out.push_back(std::move(zones));
    }
    if (Has("training_point")) out.push_back(TrainingObjects(site, white));
    return out;
  }

  Json PathObject(WriteStats* stats) const {
    Json cars = Json::array();
    for (size_t i = 0; i < w_.car_points.size(); ++i) {
      const CarPoint& p = w_.car_points[i];
      cars.push_back({{"use", true},
                      {"index", static_cast<int>(i)},
                      {"_position", Vec(p.position)},
                      {"_rotation", Vec({0, p.yaw, 0})},
                      {"near_point", p.next}});
    }
    Json men = Json::array();
    for (size_t i = 0; i < w_.man_points.size(); ++i) {
      const ManPoint& p = w_.man_points[i];
      men.push_back({{"use", true},
                     {"index", static_cast<int>(i)},
                     {"_position", Vec(p.position)},
                     {"_rotation", Vec({0, p.yaw, 0})},
                     {"distance", p.distance},
                     {"create", true}});
    }
    // Assigned, while the counts of meshes, triangles, colliders and objects are added up: with
    // stats shared between several maps these two keep the values of the last city.
    stats->car_points = static_cast<int>(w_.car_points.size());
    stats->man_points = static_cast<int>(w_.man_points.size());
    return Object("Paths", {},
                  {Component("sc_patches_new", {{"point_car", cars}, {"point_man", men}})});
  }

  Json FishPath() const {
    Json root = Object("Fish Path", {});
    root["children"] = Json::array();
    for (size_t i = 0; i < w_.fish_points.size(); ++i) {
      const FishPoint& p = w_.fish_points[i];
      Json near = Json::array();
      // The numbers in `next` are places in fish_points and the nodes are named by that place,
      // counted from 0. A number out of range would name a node that does not exist.
      for (int n : p.next) near.push_back(Ref("Fish Path/Node " + std::to_string(n)));
      root["children"].push_back(
          Object("Node " + std::to_string(i), p.position,
                 {Component("sc_path_point", {{"radius", 8},
                                              {"priority", 60},
                                              {"near_point", near},
                                              {"type", "fish"},
                                              {"script_game", Ref("Game")}})}));
    }
    return root;
  }

  // Named places the city's services and jobs look up, and zones such as the prison yard.
  Json Places() const {
    Json root = Object("Places", {});
    root["children"] = Json::array();
    // The group is written even when it stays empty. A building is only a named point, while a
    // zone also gets the area component with its size.
    for (const Marker& m : w_.markers) {
      if (m.kind == "building") root["children"].push_back(Object(m.name, m.position));
      if (m.kind == "zone") root["children"].push_back(Area(m.name, m));
    }
    return root;
  }

  const World& w_;
  std::string data_dir_;
};

}  // namespace

bool WriteScene(const World& world, const std::string& data_dir, WriteStats* stats,
                std::string* error) {
  // Opening a file does not create its folder, so this comes first. This form of
  // create_directories reports trouble by throwing and not through *error, so a caller has two
  // ways of failure to handle.
  std::filesystem::create_directories(data_dir + "/scenes");
  Writer writer(world, data_dir);
  return writer.Write(stats, error);
}

}  // namespace mapgen
