/*
 * Builds the JSON of small scene components: fountain water, splinters, ambient sound and the
 * material changes that follow the graphics tier. The functions keep no state and return a
 * finished object or component. ShaderSetsObject and LowTierSwap recognise a mesh by the texture
 * of its look and return null when nothing matches, so the caller tests for null before adding the
 * result. The water and the sound refer to their own children by full path from the scene's root,
 * so they have to be placed there under the names given here.
 */
#include "tools/mapgen/scene_utilities.h"

#include "tools/mapgen/window_json.h"

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;
using window_json::Component;
using window_json::Ref;

// The whole path must match: "metal" accepts textures/mapgen/metal.png and nothing else. A texture
// renamed elsewhere silently drops its meshes from the rules below.
bool TextureIs(const Look& look, const std::string& name) {
  return look.texture == "textures/mapgen/" + name + ".png";
}

// One set: the meshes whose look passes `member`, with a shader per tier (lowest first).
struct SetRule {
  const char* name;
  // A plain function pointer, so the lambdas in kSets cannot capture anything.
  bool (*member)(const Look&);
  const char* tiers[4];
};

// The two rules test different textures, so a mesh falls into one set at most. A new rule should
// keep to that, or two sets would switch the same material.
const SetRule kSets[] = {
    {"Glass",
     [](const Look& l) { return TextureIs(l, "facade_glass") || TextureIs(l, "facade_darkglass"); },
     {"Mobile_Diffuse", "Mobile_Diffuse", "Specular", "DiffuseReflectionSpec"}},
    {"Metal", [](const Look& l) { return TextureIs(l, "metal"); },
     {"Mobile_Diffuse", "Mobile_Bumped_Diffuse", "Mobile_Bumped_Specular", "Bumped_Specular"}},
};

Json SetOf(const SetRule& rule, const std::vector<MeshOfLook>& meshes) {
  Json refs = Json::array();
  for (const MeshOfLook& m : meshes) {
    // A mesh without a look is passed over, as the predicate takes a reference and could not be
    // given null.
    if (m.look && rule.member(*m.look)) refs.push_back(Ref(m.path));
  }
  // Null tells ShaderSetsObject to leave this set out: a map with metal but no glass gets one set.
  if (refs.empty()) return nullptr;
  return {{"name", rule.name},           {"material", std::move(refs)},
          {"very_low_shader", rule.tiers[0]}, {"low_shader", rule.tiers[1]},
          {"hight_shader", rule.tiers[2]},    {"very_hight_shader", rule.tiers[3]}};
}

Json Sound(const std::string& name) {
  return "sounds/" + name + ".wav";
}

// A flat source that the ambient component starts and fades itself.
Json AmbientSource(bool loop) {
  // The looping source starts at volume 0, so it is silent until the component raises it; the
  // effects source starts at 0.6.
  return Component("AudioSource", {{"play_on_awake", false},
                                   {"loop", loop},
                                   {"volume", loop ? 0 : 0.6},
                                   {"spatial_blend", 0}});
}

Json Vec(float x, float y, float z) {
  return Json::array({x, y, z});
}

// A thin disc of the ripple texture; `alpha` below 1 lets the lower layer show through.
Json WaterLayer(const std::string& name, float y, float diameter, float alpha) {
  // Only an alpha below 1 needs blending: the deep layer at 1 is drawn as Diffuse, the surface at
  // 0.45 as Transparent.
  Json material{{"shader", alpha < 1 ? "Transparent" : "Diffuse"},
                {"color", Json::array({0.75, 0.9, 1, alpha})},
                {"main_texture", "textures/mapgen/water_ripples.png"},
                {"main_texture_scale", Json::array({2, 2})}};
  return {{"name", name},
          {"position", Vec(0, y, 0)},
          {"scale", Vec(diameter, 0.01f, diameter)},
          {"components", Json::array({Component("MeshFilter", {{"mesh", "builtin:cylinder"}}),
                                      Component("MeshRenderer",
                                                {{"cast_shadows", false},
                                                 {"materials", Json::array({material})}})})}};
}

}  // namespace

Json FountainWaterObject(float top, float diameter) {
  // The two directions differ, so the ripples of the layers slide across each other. The refs
  // spell this object's name and the layer names passed to WaterLayer below.
  Json fields{{"direction_bump_1", Json::array({1, 0.4})},
              {"direction_bump_2", Json::array({-0.5, 1})},
              {"speed", 0.12},
              {"mat_bumped_1", Ref("Fountain Water/Deep")},
              {"mat_bumped_2", Ref("Fountain Water/Surface")}};
  Json o{{"name", "Fountain Water"},
         {"position", Vec(0, top, 0)},
         {"components", Json::array({Component("sc_water_shader", std::move(fields))})}};
  // The layers lie 0.02 apart, so their top faces do not compete for the same depth.
  o["children"] = Json::array({WaterLayer("Deep", 0.01f, diameter, 1),
                               WaterLayer("Surface", 0.03f, diameter, 0.45f)});
  return o;
}

// `path` has to run from the scene's root and end in "Splinters", the name given below, since the
// refs are made from it: "Breakables/X/Wreck/Splinters" gives
// "Breakables/X/Wreck/Splinters/Splinter 1". The colour's type fixes its length at three.
Json SplintersObject(const std::string& path, const float (&color)[3]) {
  const float at[4][3] = {{0.9f, 0.03f, 0.3f}, {-0.7f, 0.03f, 0.8f}, {0.2f, 0.03f, -1.0f},
                          {-1.1f, 0.03f, -0.4f}};
  const float yaw[4] = {20, 75, -40, 130};
  Json children = Json::array();
  Json refs = Json::array();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Splinter " + std::to_string(i + 1);
    Json shard{{"name", name},
               {"position", Vec(at[i][0], at[i][1], at[i][2])},
               {"rotation", Vec(0, yaw[i], 0)},
               {"scale", Vec(0.45f, 0.05f, 0.08f)},
               {"components",
                Json::array({Component("MeshFilter", {{"mesh", "builtin:cube"}}),
                             Component("MeshRenderer",
                                       {{"materials", Json::array({{{"shader", "Diffuse"},
                                                                    {"color", Json::array({color[0], color[1], color[2], 1})}}})}})})}};
    children.push_back(std::move(shard));
    refs.push_back(Ref(path + "/" + name));
  }
  return {{"name", "Splinters"},
          {"components", Json::array({Component("sc_ob_destroy", {{"destroy_timer", 5},
                                                                  {"objects", std::move(refs)}})})},
          {"children", std::move(children)}};
}

Json AmbientSoundObject() {
  Json effects = Json::array();
  for (const char* clip : {"ambient_horn", "ambient_gull", "ambient_splash"}) {
    effects.push_back({{"clip", Json::array({Sound(clip)})}});
  }
  // The order of "sound" carries meaning: streets at 0, port at 1, plaza at 2. The camera path
  // reaches into the player's rig and must follow any renaming there.
  Json fields{{"camera_transform", Ref("Player/Camera/camera_child/arm/eye")},
              {"audio_source", Ref("Ambient Sound/Loop")},
              {"audio_source_effect", Ref("Ambient Sound/Effects")},
              {"sound", Json::array({Sound("ambient_city"), Sound("ambient_sea"),
                                     Sound("ambient_fountain")})},
              {"sound_effect", std::move(effects)},
              // The ground's layer only: the ray passes the characters.
              {"sound_mask", 1},
              {"max_volume", 0.5}};
  Json o{{"name", "Ambient Sound"}, {"components", Json::array({Component("sc_sound_mesh", std::move(fields))})}};
  o["children"] = Json::array({{{"name", "Loop"}, {"components", Json::array({AmbientSource(true)})}},
                               {{"name", "Effects"}, {"components", Json::array({AmbientSource(false)})}}});
  return o;
}

Json ShaderSetsObject(const std::vector<MeshOfLook>& meshes) {
  Json sets = Json::array();
  for (const SetRule& rule : kSets) {
    // The set is moved into the list only after the null test, so empty sets never reach the
    // component.
    if (Json set = SetOf(rule, meshes); !set.is_null()) sets.push_back(std::move(set));
  }
  if (sets.empty()) return nullptr;
  // Gradually, one material a frame, so that a big map does not stall its first frame.
  return {{"name", "Shader Sets"},
          {"components", Json::array({Component("sc_set_shader", {{"start", false},
                                                                   {"material", std::move(sets)}})})}};
}

// Grass at the lowest tier is its plain colour: no texture to sample on the widest surface.
Json LowTierSwap(const Look& look) {
  if (!TextureIs(look, "grass")) return nullptr;
  // The factors stand in for the missing texture's colour: a white look (1, 1, 1) becomes the
  // green (0.42, 0.6, 0.3), and a tinted look keeps its tint.
  const Json color = Json::array({look.color[0] * 0.42f, look.color[1] * 0.6f, look.color[2] * 0.3f, 1});
  return Component("sc_set_mat", {{"material", {{"shader", "Mobile/Diffuse"}, {"color", color}}}});
}

}  // namespace mapgen
