#pragma once
// A map description (data/maps/<Name>.json): what the generator builds and how the catalogue
// lists it. Every value is checked; a bad one is replaced by its default with a log line.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mapgen {

struct MapDesc {
  std::string scene;                // scene name, also the file name
  std::string display_name;         // name in the menu
  std::string generator = "arena";  // "city" or "arena"
  uint32_t seed = 1;
  float width = 200, depth = 200;
  int teams = 2;
  bool vehicles = false;
  bool hd = false;
  bool is_new = false;
  std::vector<std::string> mods;
  std::vector<int> countries{0, 1};
  // Arena look and layout.
  std::string ground = "grass";
  std::string ground_surface = "Grass";
  std::vector<std::string> building_looks{"facade_beige"};
  std::string roof = "roof";
  std::string wall = "concrete";
  std::vector<std::string> cover{"crate"};
  int cover_count = 40;
  int building_count = 6;
  // "block": solid blocks; "house", "flat": houses with a room to enter on the ground floor,
  // under a pitched or a flat roof.
  std::string building_style = "block";
  std::vector<std::string> landmarks;  // one of each named, in order of size
  std::string path;                    // texture of the paths between bases; empty: none
  float accent[3] = {0.85f, 0.62f, 0.15f};  // paint of cranes, canopies, tanks' bands
  int min_storeys = 1, max_storeys = 3;
  int tree_count = 0;
  int rock_count = 0;
  std::string water = "none";  // "none", "island", "side"
  bool rooftops = false;
  bool training = false;
  float sky[3] = {0.55f, 0.72f, 0.92f};  // the horizon and the fog
  float sky_top[3] = {-1, -1, -1};        // the zenith; negative: `sky` turned to a deep blue
  float clouds = 0.45f;                   // cloud cover, 0 clear to 1 overcast
  float sun_pitch = 50, sun_yaw = -35;
  float fog_end = 400;
};

// Reads a description; `errors` collects one line per ignored value. False only when the text
// is not a JSON object or the scene name is missing or unusable.
bool ParseMapDesc(const nlohmann::json& j, MapDesc* out, std::vector<std::string>* errors);
// The zenith colour: `sky_top` when given, else the horizon colour turned to a deep blue.
void SkyTop(const MapDesc& d, float (&out)[3]);

}  // namespace mapgen
