#pragma once
// The weapon decals the menu sells: the catalogue entries, the editor's five groups ("Free",
// "Simple", "Exclusive", "Stickers", "Flags") and the pictures.
#include <string>

#include <nlohmann/json.hpp>

namespace mapgen {

// Entries of the decal catalogue (sc_info.weapon_skin); entry i is decal i.
nlohmann::ordered_json DecalEntries();
// The editor's groups: ClassInt records of decal numbers.
nlohmann::ordered_json DecalGroups();
// Writes textures/decals into the generated data folder.
bool WriteDecalPictures(const std::string& out, std::string* error);

}  // namespace mapgen
