/*
 * Loads the map descriptions a catalogue names and turns them into the JSON records of maps and
 * modes. A map's position in the loaded list is its index: the map records state it and the mode
 * records refer to it, so both must be built from the same list in the same order. The same two
 * builders fill the standalone catalogue and the Info template, which keeps the two in step.
 */
#include "tools/mapgen/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/mapgen/decals.h"

namespace mapgen {

// Map descriptions refer to a country by its position here, so reordering rows changes the
// countries of existing maps.
const std::vector<Country>& Countries() {
  static const std::vector<Country> countries = {
      {"North", "north", 1, {{0.1f, 0.35f, 0.75f}, {0.95f, 0.95f, 0.95f}, {0.1f, 0.35f, 0.75f}}},
      {"South", "south", 0, {{0.8f, 0.15f, 0.15f}, {0.98f, 0.8f, 0.2f}, {0.8f, 0.15f, 0.15f}}},
      {"East", "east", 2, {{0.15f, 0.5f, 0.2f}, {0.95f, 0.95f, 0.95f}, {0.15f, 0.5f, 0.2f}}},
      {"West", "west", 3, {{0.95f, 0.75f, 0.15f}, {0.7f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}}},
  };
  return countries;
}

// These spellings are keys: they are compared exactly with the modes in each map description and
// form the picture paths, so "Standart" has to stay as it is.
const std::vector<std::string>& ModNames() {
  static const std::vector<std::string> names = {
      "Standart",         "Bomb",       "CaptureFlag",  "Revival",
      "WeaponTournament", "WeaponRain", "RandomWeapon", "SniperDuel",
      "SniperTournament", "Training",   "CapturePoint"};
  return names;
}

bool ReadCatalogue(const nlohmann::json& catalogue, const std::string& maps_dir,
                   std::vector<MapDesc>* maps, std::string* error) {
  // The tests run in this order because reading a missing key of a const JSON object is not
  // allowed.
  if (!catalogue.is_object() || !catalogue.contains("maps") || !catalogue["maps"].is_array() ||
      catalogue["maps"].size() > 64) {
    *error = "catalogue.json: expected {\"maps\": [scene names]}";
    return false;
  }
  for (const auto& entry : catalogue["maps"]) {
    if (!entry.is_string()) {
      std::fprintf(stderr, "mapgen: catalogue.json: a map entry is not a name; skipped\n");
      continue;
    }
    const std::string path = maps_dir + "/" + entry.get<std::string>() + ".json";
    std::ifstream in(path);
    // Parsing without exceptions yields a discarded value for broken text, while a file that
    // cannot be opened yields null, which goes on to `ParseMapDesc`.
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    MapDesc desc;
    std::vector<std::string> problems;
    const bool ok = !j.is_discarded() && ParseMapDesc(j, &desc, &problems);
    for (const std::string& p : problems)
      std::fprintf(stderr, "mapgen: %s: %s\n", path.c_str(), p.c_str());
    // The scene must match the listed name, so a copied description that still carries its old
    // scene is refused.
    if (!ok || desc.scene != entry.get<std::string>()) {
      std::fprintf(stderr, "mapgen: %s: unusable description; skipped\n", path.c_str());
      continue;
    }
    // Drops numbers past the end of the table, so {1, 7} becomes {1}; a map left with no country
    // gets the first two.
    desc.countries.erase(
        std::remove_if(desc.countries.begin(), desc.countries.end(),
                       [](int c) { return c >= static_cast<int>(Countries().size()); }),
        desc.countries.end());
    if (desc.countries.empty()) desc.countries = {0, 1};
    // Skipped entries leave no gap: if the second of three is dropped, the third gets index 1.
    maps->push_back(std::move(desc));
  }
  if (maps->empty()) {
    *error = "catalogue.json lists no usable map";
    return false;
  }
  return true;
}

nlohmann::ordered_json MapEntries(const std::vector<MapDesc>& maps) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t i = 0; i < maps.size(); ++i) {
    const MapDesc& m = maps[i];
    // A braced list of pairs whose first parts are strings becomes a JSON object. The double
    // braces of `res_image` matter, as single ones would give an array of two strings.
    list.push_back({{"name", m.display_name},
                    {"name_level", m.scene},
                    {"index", static_cast<int>(i)},
                    {"res_image", {{"path", "textures/maps/" + m.scene + "_preview.png"}}},
                    {"HD", m.hd},
                    {"NEW", m.is_new},
                    {"vehicles", m.vehicles},
                    {"mods", m.mods},
                    {"countries", m.countries},
                    {"teams", m.teams}});
  }
  return list;
}

nlohmann::ordered_json ModEntries(const std::vector<MapDesc>& maps) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // A mode that no map offers still gets a record, with an empty `maps` list.
  for (const std::string& mod : ModNames()) {
    std::vector<int> on;
    for (size_t i = 0; i < maps.size(); ++i) {
      if (std::find(maps[i].mods.begin(), maps[i].mods.end(), mod) != maps[i].mods.end()) {
        on.push_back(static_cast<int>(i));
      }
    }
    // Set by the mode alone; the `vehicles` flag of its maps plays no part.
    const bool vehicles = mod == "Standart" || mod == "CapturePoint";
    list.push_back({{"mod", mod},
                    {"res_image", {{"path", "textures/hud/mode_" + mod + ".png"}}},
                    {"vehicles", vehicles},
                    {"maps", on}});
  }
  return list;
}

bool WriteCatalogue(const std::vector<MapDesc>& maps, const std::string& out, std::string* error) {
  // This overload throws when the folder cannot be made, instead of setting `error`.
  std::filesystem::create_directories(out + "/catalogues");
  const nlohmann::ordered_json doc{{"map", MapEntries(maps)}, {"mod", ModEntries(maps)}};
  std::ofstream file(out + "/catalogues/maps.json");
  file << doc.dump(1) << "\n";
  // A stream that failed to open ignores writes and stays failed, so one test covers opening and
  // writing.
  if (!file) {
    *error = "cannot write the catalogue";
    return false;
  }
  return true;
}

bool RewriteInfoTemplate(const std::vector<MapDesc>& maps, const std::string& path,
                         std::string* error) {
  std::ifstream in(path);
  nlohmann::ordered_json doc =
      in ? nlohmann::ordered_json::parse(in, nullptr, false) : nlohmann::ordered_json();
  in.close();
  // Checked before the output stream below opens the same path, because opening it empties the
  // file.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("object")) {
    *error = path + ": not an Info template";
    return false;
  }
  for (auto& c : doc["object"]["components"]) {
    // Replaces three fields of the matching components; other fields and components are written
    // back as read.
    if (c.value("type", "") != "sc_info") continue;
    c["fields"]["map"] = MapEntries(maps);
    c["fields"]["mod"] = ModEntries(maps);
    c["fields"]["weapon_skin"] = DecalEntries();
  }
  std::ofstream file(path);
  file << doc.dump(2) << "\n";
  return static_cast<bool>(file);
}

}  // namespace mapgen
