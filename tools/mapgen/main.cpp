// mapgen: builds every map of data/maps/catalogue.json into scene files, meshes, navigation
// meshes, textures, flags, map pictures and the map catalogue, under a generated data folder.
//
//   mapgen --maps <maps folder> --out <generated data folder> [--only Scene]
//          [--info <Info template to rewrite>]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapgen/bake.h"
#include "tools/mapgen/catalogue.h"
#include "tools/mapgen/decals.h"
#include "tools/mapgen/fps_weapons.h"
#include "tools/mapgen/generators.h"
#include "tools/mapgen/house_rooms.h"
#include "tools/mapgen/image.h"
#include "tools/mapgen/menu_scene.h"
#include "tools/mapgen/scene_writer.h"
#include "tools/mapgen/weapon_icons.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures on the steady clock, so a change of the system time during a run doesn't distort the
// figures.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Parses with exceptions turned off, so bad JSON comes back as a discarded value and is reported
// through error like a file that cannot be opened.
bool ReadJson(const std::string& path, nlohmann::json* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  *out = nlohmann::json::parse(in, nullptr, false);
  if (out->is_discarded()) {
    *error = path + ": not valid JSON";
    return false;
  }
  return true;
}

bool WriteTextures(const std::string& out, std::string* error) {
  // The folders are made before the first picture because WritePng only opens the file.
  std::filesystem::create_directories(out + "/textures/mapgen");
  for (const std::string& name : mapgen::SurfaceTextureNames()) {
    mapgen::Image img;
    if (!mapgen::MakeSurfaceTexture(name, &img)) continue;
    if (!img.WritePng(out + "/textures/mapgen/" + name + ".png", error)) return false;
  }
  std::filesystem::create_directories(out + "/textures/flags");
  for (const mapgen::Country& c : mapgen::Countries()) {
    const mapgen::Image flag = mapgen::MakeFlag(c.pattern, c.colors[0], c.colors[1], c.colors[2]);
    if (!flag.WritePng(out + "/textures/flags/" + c.file + ".png", error)) return false;
  }
  // The cloth of a control point nobody holds.
  const float white[3] = {0.96f, 0.96f, 0.94f};
  // With the same colour for all three bands, the vertical pattern becomes a plain cloth.
  if (!mapgen::MakeFlag(0, white, white, white).WritePng(out + "/textures/flags/white.png", error)) {
    return false;
  }
  std::filesystem::create_directories(out + "/textures/markers");
  const float shield_blue[3] = {0.3f, 0.8f, 1};
  if (!mapgen::MakeShieldIcon(shield_blue)
           .WritePng(out + "/textures/markers/spawn_protection.png", error)) {
    return false;
  }
  std::filesystem::create_directories(out + "/textures/weapons");
  for (const std::string& kind : mapgen::WeaponIconNames()) {
    for (const bool plain : {false, true}) {
      mapgen::Image icon;
      // A missing icon stops the run, unlike an unknown surface name above, which is skipped.
      if (!mapgen::MakeWeaponIcon(kind, plain, &icon)) {
        *error = "no weapon icon " + kind;
        return false;
      }
      if (!icon.WritePng(out + "/" + mapgen::WeaponIconPath(kind, plain), error)) return false;
    }
  }
  return true;
}

// Generates one map into a fresh World, then derives the scene, the navigation mesh and the
// pictures from it in that order. The first failure returns false with error set, and files
// already written stay on disk.
bool BuildMap(const mapgen::MapDesc& desc, const std::string& out, std::string* error) {
  const auto start = Clock::now();
  mapgen::World world;
  // Any generator name other than city builds an arena.
  if (desc.generator == "city") {
    mapgen::GenerateCity(desc, &world);
  } else {
    mapgen::GenerateArena(desc, &world);
  }
  mapgen::WriteStats stats;
  if (!mapgen::WriteScene(world, out, &stats, error)) return false;
  const double write_s = Seconds(start);
  const auto bake_start = Clock::now();
  auto nav = mapgen::BakeNavMesh(world, error);
  // An empty result means the bake failed; error was handed to it for the reason.
  if (!nav) return false;
  std::filesystem::create_directories(out + "/navmesh");
  const std::vector<uint8_t> bytes = nav->Save();
  // Binary mode keeps the bytes from being altered by newline translation on Windows.
  std::ofstream nav_out(out + "/navmesh/" + desc.scene + ".nav", std::ios::binary);
  nav_out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
  // Testing after the write also catches a failed open, since a stream that didn't open stays in
  // the failed state.
  if (!nav_out) {
    *error = "cannot write the navigation mesh of " + desc.scene;
    return false;
  }
  const double bake_s = Seconds(bake_start);
  std::filesystem::create_directories(out + "/textures/maps");
  if (!mapgen::RenderTopDown(world, 256)
           .WritePng(out + "/textures/maps/" + desc.scene + "_preview.png", error)) {
    return false;
  }
  // Besides the preview, a map gets exactly one larger picture: a radar for an arena, or a map for
  // a city. The file suffix differs with it.
  if (!world.city && !mapgen::RenderTopDown(world, 512)
                          .WritePng(out + "/textures/maps/" + desc.scene + "_radar.png", error)) {
    return false;
  }
  if (world.city && !mapgen::RenderTopDown(world, 1024)
                         .WritePng(out + "/textures/maps/" + desc.scene + "_map.png", error)) {
    return false;
  }
  // The scene time includes generating the world, because its clock starts before the generator.
  // The total also takes in the pictures, so it exceeds the sum of the other two.
  std::printf(
      "mapgen: %-13s objects %5d colliders %5d meshes %4d triangles %7lld car points %3d "
      "pavement points %3d navmesh polygons %6d | scene %.2f s, navmesh %.2f s, total %.2f s\n",
      desc.scene.c_str(), stats.objects, stats.colliders, stats.meshes,
      static_cast<long long>(stats.triangles), stats.car_points, stats.man_points,
      nav->polygon_count(), write_s, bake_s, Seconds(start));
  return true;
}

}  // namespace

// Returns 2 for missing arguments, 1 when a step fails and 0 on success. Work shared by the maps
// is written first, then the maps, then the catalogue and menu.
int main(int argc, char** argv) {
  std::string maps_dir, out, only, info;
  // Reads arguments in pairs of key and value. An unknown key is passed over with its value, and a
  // last key without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--maps")
      maps_dir = argv[i + 1];
    else if (key == "--out")
      out = argv[i + 1];
    else if (key == "--only")
      only = argv[i + 1];
    else if (key == "--info")
      info = argv[i + 1];
  }
  if (maps_dir.empty() || out.empty()) {
    std::fprintf(stderr,
                 "usage: mapgen --maps <folder> --out <folder> [--only Scene] [--info <file>]\n");
    return 2;
  }
  const auto start = Clock::now();
  std::string error;
  nlohmann::json catalogue;
  if (!ReadJson(maps_dir + "/catalogue.json", &catalogue, &error)) {
    std::fprintf(stderr, "mapgen: %s\n", error.c_str());
    return 1;
  }
  std::vector<mapgen::MapDesc> maps;
  // Turns the parsed JSON into the descriptions that the later steps use, so it must succeed
  // before anything is written.
  if (!mapgen::ReadCatalogue(catalogue, maps_dir, &maps, &error)) {
    std::fprintf(stderr, "mapgen: %s\n", error.c_str());
    return 1;
  }
  // The chain stops at the first step that fails, so error holds that step's message. These
  // outputs don't depend on the chosen maps and are written under --only as well.
  if (!WriteTextures(out, &error) || !mapgen::WriteFpsWeapons(out, &error) ||
      !mapgen::WriteDecalPictures(out, &error) || !mapgen::WriteHouseRoom(out, &error)) {
    std::fprintf(stderr, "mapgen: %s\n", error.c_str());
    return 1;
  }
  for (const mapgen::MapDesc& desc : maps) {
    // Compares the whole scene name, including case. A name that matches nothing skips each map
    // and the run carries on.
    if (!only.empty() && desc.scene != only) continue;
    if (!BuildMap(desc, out, &error)) {
      std::fprintf(stderr, "mapgen: %s: %s\n", desc.scene.c_str(), error.c_str());
      return 1;
    }
  }
  // Passes the full list even under --only, so rebuilding a single map doesn't drop the others
  // from the catalogue. The Info template is rewritten only when a path was given.
  if (!mapgen::WriteCatalogue(maps, out, &error) || !mapgen::WriteMenuScene(out, &error) ||
      (!info.empty() && !mapgen::RewriteInfoTemplate(maps, info, &error))) {
    std::fprintf(stderr, "mapgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("mapgen: %zu maps in %.2f s\n", maps.size(), Seconds(start));
  return 0;
}
