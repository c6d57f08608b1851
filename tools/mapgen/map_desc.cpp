/*
 * Turns a JSON map description into a MapDesc. ParseMapDesc starts from a local copy that already
 * holds the defaults and hands each key to a Reader, which overwrites a member only with an
 * accepted value and otherwise adds a line to the caller's error list. Only input that is not an
 * object, or an unusable scene name, stops the parse. SkyTop works on a finished description and
 * settles the zenith colour.
 */
#include "tools/mapgen/map_desc.h"

#include <algorithm>
#include <cmath>

#include "tools/mapgen/arena_pieces.h"
#include "tools/mapgen/image.h"

namespace mapgen {
namespace {

// Names are compared byte for byte, so a description has to spell them exactly as here, "Standart"
// included. The fallbacks in ParseMapDesc, "Training" and "Revival", are members of this list.
const std::vector<std::string> kModNames = {
    "Standart",     "Bomb",       "CaptureFlag",      "Revival",  "WeaponTournament", "WeaponRain",
    "RandomWeapon", "SniperDuel", "SniperTournament", "Training", "CapturePoint"};
const std::vector<std::string> kCoverKinds = {"crate",     "container", "wall", "barrel", "sandbag",
                                              "car_wreck", "haystack",  "tent", "pipe",   "rock"};

class Reader {
 public:
  Reader(const nlohmann::json& j, std::vector<std::string>* errors) : j_(j), errors_(errors) {}

  void Number(const char* key, float lo, float hi, float* out) {
    // A missing key is no error: the default stays and nothing is logged. The test has to come
    // first, because operator[] on a const JSON object must not be given an absent key.
    if (!j_.contains(key)) return;
    const auto& v = j_[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo ||
        v.get<double>() > hi) {
      Bad(key, "a number in range");
      return;
    }
    *out = v.get<float>();
  }
  void Int(const char* key, int lo, int hi, int* out) {
    // Starts as the current value, since Number leaves f alone when the range test fails: teams =
    // 5 with limits 2 to 3 logs a line and writes the old 2 back.
    float f = static_cast<float>(*out);
    if (!j_.contains(key)) return;
    if (!j_[key].is_number_integer()) {
      Bad(key, "a whole number");
      return;
    }
    Number(key, static_cast<float>(lo), static_cast<float>(hi), &f);
    *out = static_cast<int>(f);
  }
  void Bool(const char* key, bool* out) {
    if (!j_.contains(key)) return;
    if (!j_[key].is_boolean()) {
      Bad(key, "true or false");
      return;
    }
    *out = j_[key].get<bool>();
  }
  void String(const char* key, std::string* out,
              const std::vector<std::string>* allowed = nullptr) {
    if (!j_.contains(key)) return;
    if (!j_[key].is_string() || j_[key].get<std::string>().size() > 64) {
      Bad(key, "a short string");
      return;
    }
    const std::string s = j_[key].get<std::string>();
    if (allowed && std::find(allowed->begin(), allowed->end(), s) == allowed->end()) {
      Bad(key, "a known name");
      return;
    }
    *out = s;
  }
  void Strings(const char* key, std::vector<std::string>* out,
               const std::vector<std::string>& allowed) {
    if (!j_.contains(key)) return;
    if (!j_[key].is_array() || j_[key].size() > 32) {
      Bad(key, "a short list");
      return;
    }
    // Unknown entries are dropped one by one, so ["crate", "foo"] gives just crate and one error
    // line. An empty result, also from an empty array, leaves the default in place.
    std::vector<std::string> list;
    for (const auto& v : j_[key]) {
      if (!v.is_string() ||
          std::find(allowed.begin(), allowed.end(), v.get<std::string>()) == allowed.end()) {
        Bad(key, "known names");
        continue;
      }
      list.push_back(v.get<std::string>());
    }
    if (!list.empty()) *out = list;
  }
  void Ints(const char* key, int lo, int hi, std::vector<int>* out) {
    if (!j_.contains(key)) return;
    if (!j_[key].is_array() || j_[key].size() > 16) {
      Bad(key, "a short list");
      return;
    }
    std::vector<int> list;
    for (const auto& v : j_[key]) {
      if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
        Bad(key, "whole numbers in range");
        continue;
      }
      list.push_back(v.get<int>());
    }
    if (!list.empty()) *out = list;
  }
  void Color(const char* key, float (&out)[3]) {
    if (!j_.contains(key)) return;
    const auto& v = j_[key];
    if (!v.is_array() || v.size() != 3) {
      Bad(key, "three numbers 0..1");
      return;
    }
    // Collected first and copied at the end, so a bad third component cannot leave a half-written
    // colour. SkyTop relies on this when it tests a single component.
    float c[3];
    for (int i = 0; i < 3; ++i) {
      if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1) {
        Bad(key, "three numbers 0..1");
        return;
      }
      c[i] = v[i].get<float>();
    }
    std::copy(c, c + 3, out);
  }

 private:
  void Bad(const char* key, const char* want) {
    errors_->push_back(std::string("\"") + key + "\": expected " + want + "; default kept");
  }
  const nlohmann::json& j_;
  std::vector<std::string>* errors_;
};

// ASCII letters, digits and underscore, tested by range so that the locale plays no part. An empty
// string fails, which is how a missing scene is caught.
bool UsableSceneName(const std::string& s) {
  if (s.empty() || s.size() > 40) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

void SkyTop(const MapDesc& d, float (&out)[3]) {
  // A negative first component marks a sky_top that was not given. Color accepts 0 to 1 only, so a
  // parsed colour cannot be mistaken for it.
  if (d.sky_top[0] >= 0) {
    std::copy(d.sky_top, d.sky_top + 3, out);
    return;
  }
  const float blue[3] = {0.2f, 0.42f, 0.8f};
  // Moves each channel 70% of the way to blue: the default red of 0.55 becomes 0.55 + (0.2 - 0.55)
  // * 0.7 = 0.305.
  for (int i = 0; i < 3; ++i) out[i] = d.sky[i] + (blue[i] - d.sky[i]) * 0.7f;
}

bool ParseMapDesc(const nlohmann::json& j, MapDesc* out, std::vector<std::string>* errors) {
  if (!j.is_object()) {
    errors->push_back("a map description must be a JSON object");
    return false;
  }
  Reader r(j, errors);
  MapDesc d;
  r.String("scene", &d.scene);
  if (!UsableSceneName(d.scene)) {
    errors->push_back("\"scene\": missing or not a plain name");
    return false;
  }
  // Set before "name" is read, so the scene name serves in the menu when that key is absent or
  // refused.
  d.display_name = d.scene;
  r.String("name", &d.display_name);
  static const std::vector<std::string> kGenerators = {"city", "arena"};
  r.String("generator", &d.generator, &kGenerators);
  float seed = 1;
  r.Number("seed", 0, 1e9f, &seed);
  d.seed = static_cast<uint32_t>(seed);
  r.Number("width", 60, 1200, &d.width);
  r.Number("depth", 60, 1200, &d.depth);
  r.Int("teams", 2, 3, &d.teams);
  r.Bool("vehicles", &d.vehicles);
  r.Bool("hd", &d.hd);
  r.Bool("new", &d.is_new);
  r.Strings("mods", &d.mods, kModNames);
  r.Ints("countries", 0, 15, &d.countries);
  const auto& textures = SurfaceTextureNames();
  r.String("ground", &d.ground, &textures);
  r.String("ground_surface", &d.ground_surface);
  r.Strings("building_looks", &d.building_looks, textures);
  r.String("roof", &d.roof, &textures);
  r.String("wall", &d.wall, &textures);
  r.Strings("cover", &d.cover, kCoverKinds);
  r.Int("cover_count", 0, 400, &d.cover_count);
  r.Int("building_count", 0, 60, &d.building_count);
  static const std::vector<std::string> kStyles = {"block", "house", "flat"};
  r.String("building_style", &d.building_style, &kStyles);
  r.Strings("landmarks", &d.landmarks, LandmarkKinds());
  r.String("path", &d.path, &textures);
  r.Int("min_storeys", 1, 20, &d.min_storeys);
  r.Int("max_storeys", 1, 20, &d.max_storeys);
  // With min_storeys 5 and the default maximum of 3, the maximum becomes 5: the lower bound wins.
  d.max_storeys = std::max(d.max_storeys, d.min_storeys);
  r.Int("tree_count", 0, 400, &d.tree_count);
  r.Int("rock_count", 0, 200, &d.rock_count);
  static const std::vector<std::string> kWater = {"none", "island", "side"};
  r.String("water", &d.water, &kWater);
  r.Bool("rooftops", &d.rooftops);
  r.Bool("training", &d.training);
  r.Color("accent", d.accent);
  r.Color("sky", d.sky);
  r.Color("sky_top", d.sky_top);
  r.Number("clouds", 0, 1, &d.clouds);
  r.Number("sun_pitch", 10, 90, &d.sun_pitch);
  r.Number("sun_yaw", -360, 360, &d.sun_yaw);
  r.Number("fog_end", 50, 3000, &d.fog_end);
  // Has to follow the reading of "training", since that flag picks the fallback mode.
  if (d.mods.empty()) d.mods = {d.training ? "Training" : "Revival"};
  *out = std::move(d);
  return true;
}

}  // namespace mapgen
