#pragma once
// The map catalogue as the game reads it (maps and modes of the catalogue singleton), and the
// nations whose flags the generator draws.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapgen/map_desc.h"

namespace mapgen {

struct Country {
  std::string name;
  std::string file;
  int pattern;
  float colors[3][3];
};

const std::vector<Country>& Countries();
const std::vector<std::string>& ModNames();

// Reads each description that catalogue.json lists, in its order. Descriptions that cannot
// be used are skipped with a log line; false when none is left.
bool ReadCatalogue(const nlohmann::json& catalogue, const std::string& maps_dir,
                   std::vector<MapDesc>* maps, std::string* error);
// The catalogue entries: "map" (ClassMap records) and "mod" (ClassMod, one per mode in order).
nlohmann::ordered_json MapEntries(const std::vector<MapDesc>& maps);
nlohmann::ordered_json ModEntries(const std::vector<MapDesc>& maps);
// The weapon catalogue of the world registry ("weapon", ClassWeapon records; entry i has index i).
nlohmann::ordered_json WeaponEntries();
// Writes catalogues/maps.json under the generated data folder.
bool WriteCatalogue(const std::vector<MapDesc>& maps, const std::string& out, std::string* error);
// Replaces the map and mode lists of the Info template at `path`, keeping its other fields.
bool RewriteInfoTemplate(const std::vector<MapDesc>& maps, const std::string& path,
                         std::string* error);

}  // namespace mapgen
