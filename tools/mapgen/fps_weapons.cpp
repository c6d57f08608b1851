/*
 * Writes the JSON for first-person weapons: a template per row of the look table, the animation
 * clips, and the controllers that play them. Each model is a root at the hip position, a pivot
 * node below it that the model's clips move, and under the pivot the weapon, hands and shells.
 * Plain strings tie the parts together: node paths in the components, clip names in the controller
 * states and node names in the clips, so a rename has to be made at every end.
 */
#include "tools/mapgen/fps_weapons.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;

struct FpsLook {
  const char* model;  // the third-person template the model is built around
  float hip[3];       // local position before the eye
  float sight;        // height of the sight line above the model's origin
  bool two_hands;
  bool melee;         // fire swings instead of kicking back
};

// Slot i is the catalogue's fps_weapon i.
const std::vector<FpsLook>& Looks() {
  // Row order is the slot number shared by the template list, the hip lookup and the written
  // files. The table is static, so pointers to its rows stay valid while the program runs.
  static const std::vector<FpsLook> kLooks = {
      {"knife", {0.12f, -0.125f, 0.35f}, 0.02f, false, true},
      {"pistol", {0.09f, -0.105f, 0.35f}, 0.045f, false, false},
      {"revolver", {0.09f, -0.105f, 0.35f}, 0.045f, false, false},
      {"shotgun", {0.09f, -0.115f, 0.33f}, 0.06f, true, false},
      {"smg", {0.09f, -0.115f, 0.33f}, 0.06f, true, false},
      {"rifle", {0.09f, -0.115f, 0.31f}, 0.06f, true, false},
      {"sniper", {0.09f, -0.115f, 0.31f}, 0.09f, true, false},
      {"machinegun", {0.1f, -0.135f, 0.31f}, 0.06f, true, false},
      {"launcher", {0.12f, -0.085f, 0.25f}, 0.12f, true, false},
      {"grenade", {0.11f, -0.115f, 0.35f}, 0.03f, false, true},
  };
  return kLooks;
}

Json Vec(float x, float y, float z) {
  return Json::array({x, y, z});
}

Json Ref(const std::string& path) {
  return {{"ref", path}};
}

// The box has no collider and casts no shadow. Callers pass scale before rotation, the reverse of
// their order in the JSON.
Json Box(const std::string& name, Json position, Json scale, Json rotation, Json colour) {
  return {{"name", name},
          {"position", std::move(position)},
          {"rotation", std::move(rotation)},
          {"scale", std::move(scale)},
          {"components",
           Json::array({{{"type", "MeshFilter"}, {"fields", {{"mesh", "builtin:box"}}}},
                        {{"type", "MeshRenderer"},
                         {"fields",
                          {{"cast_shadows", false},
                           {"materials", Json::array({{{"shader", "Diffuse"},
                                                       {"color", std::move(colour)}}})}}}}})}};
}

const Json kSkin = Json::array({0.86f, 0.66f, 0.52f, 1});
const Json kSleeve = Json::array({0.22f, 0.27f, 0.18f, 1});

// The right hand on the grip, its sleeve back towards the elbow; the left hand under the
// fore-end of a long gun.
Json Hands(const FpsLook& look) {
  Json hands = Json::array();
  // Model refers to the names hand and arm by path; the left-hand parts are not referred to there
  // and simply move with the pivot.
  hands.push_back(Box("hand", Vec(0, -0.055f, -0.02f), Vec(0.05f, 0.055f, 0.09f), Vec(0, 0, 0), kSkin));
  hands.push_back(Box("arm", Vec(0.03f, -0.1f, -0.2f), Vec(0.075f, 0.075f, 0.32f), Vec(-20, -8, 0),
                      kSleeve));
  if (look.two_hands) {
    hands.push_back(
        Box("hand_l", Vec(-0.01f, -0.04f, 0.2f), Vec(0.05f, 0.05f, 0.09f), Vec(0, 0, 0), kSkin));
    hands.push_back(Box("arm_l", Vec(-0.09f, -0.11f, 0.05f), Vec(0.075f, 0.075f, 0.32f),
                        Vec(-15, 35, 0), kSleeve));
  }
  return hands;
}

// Brass shells thrown up and to the right; the model's component scales them down tenfold.
Json Shells() {
  // With no steady emission and a single burst of one, each play throws one shell. World
  // simulation lets a shell fly on by itself when the gun moves.
  return {{"name", "shells"},
          {"position", Vec(0.03f, 0.05f, 0.06f)},
          {"rotation", Vec(-50, 80, 0)},
          {"components",
           Json::array({{{"type", "ParticleSystem"},
                         {"fields",
                          {{"play_on_awake", false},
                           {"looping", false},
                           {"duration", 0.1f},
                           {"emission_rate", 0},
                           {"bursts", Json::array({{{"time", 0}, {"count", 1}}})},
                           {"start_lifetime", 0.6f},
                           {"start_speed", 18},
                           {"start_size", 0.14f},
                           {"end_size", 0.12f},
                           {"gravity_modifier", 12},
                           {"cone_angle", 15},
                           {"simulation_space", "world"},
                           {"max_particles", 30},
                           {"start_color", Json::array({0.95f, 0.75f, 0.3f, 1})},
                           {"end_color", Json::array({0.8f, 0.6f, 0.25f, 1})}}}}})}};
}

// The decal tool's frame on the model's right side: x runs along the barrel, z looks into it;
// its units are 0.3 m so that the editor's tool range covers the gun.
Json SkinFrame() {
  return {{"name", "skin_frame"},
          {"position", Vec(0, 0.02f, 0.05f)},
          {"rotation", Vec(0, -90, 0)},
          {"scale", Vec(0.3f, 0.3f, 0.3f)},
          {"children", Json::array({{{"name", "tool"}}})}};
}

// Builds one slot's template; slot has to be below the number of rows. For slot 1 the root is
// fps_pistol and the weapon's path is fps_pistol/pivot/weapon0.
Json Model(size_t slot) {
  const FpsLook& look = Looks()[slot];
  const std::string root = std::string("fps_") + look.model;
  const std::string pivot = root + "/pivot";
  const std::string sub = pivot + "/weapon0";
  // The third-person template is placed under the fixed name weapon0, so paths have the same form
  // for every slot. The shoot_point used below is not added here and has to come from that
  // template.
  Json weapon0{{"template", std::string("weapons/") + look.model},
               {"name", "weapon0"},
               {"children", Json::array({SkinFrame()})}};
  Json children = Json::array({std::move(weapon0)});
  for (Json& hand : Hands(look)) children.push_back(std::move(hand));
  if (!look.melee) children.push_back(Shells());
  // The zoom position undoes the hip offset: the pistol's sight line lies at -0.105 + 0.045 =
  // -0.06 from the eye, so the model moves up 0.06, and 0.09 sideways to the middle.
  Json anim{{"audio_source", Ref(root)},
            {"sound_clipin", "sounds/weapon_reload.wav"},
            {"sound_draw", "sounds/weapon_empty.wav"},
            {"weapon", Json::array({Ref(sub)})},
            {"hand_mesh", Ref(pivot + "/hand")},
            {"arm_mesh", Ref(pivot + "/arm")},
            {"script_weapon_skin", Ref(root)},
            {"shot_point", Ref(sub + "/shoot_point")},
            {"zoom_position", Vec(-look.hip[0], -(look.hip[1] + look.sight), 0.02f)}};
  // Set before anim is moved into the components, and for guns alone, as melee models have no
  // shells node to refer to.
  if (!look.melee) anim["particle_shell"] = Ref(pivot + "/shells");
  Json skin{{"script_fps_anim", Ref(root)},
            {"weapon", Json::array({Ref(sub)})},
            {"weapon_tool", Ref(sub + "/skin_frame/tool")}};
  const std::string controller = look.melee ? "anim/fps/melee_controller.json"
                                            : "anim/fps/gun_controller.json";
  Json components = Json::array(
      {{{"type", "AudioSource"}, {"fields", {{"play_on_awake", false}, {"spatial_blend", 0}}}},
       {{"type", "Animator"}, {"fields", {{"controller", controller}}}},
       {{"type", "sc_fps_anim"}, {"fields", std::move(anim)}},
       {{"type", "WeaponSkin"}, {"fields", std::move(skin)}}});
  // The hip offset sits on the root because clip keys hold the pivot's own position; an offset on
  // the pivot would be replaced by the first key.
  Json object{{"name", root},
              {"position", Vec(look.hip[0], look.hip[1], look.hip[2])},
              {"components", std::move(components)},
              {"children", Json::array({{{"name", "pivot"}, {"children", std::move(children)}}})}};
  return {{"format", 1}, {"object", std::move(object)}};
}

// Keys of one bone: time, position and Euler angles in degrees.
struct Key {
  float t;
  float p[3];
  float e[3];
};

Json Quat(float t, const float e[3]) {
  // Half a degree in radians, since a quaternion holds half angles: a yaw of 90 gives y = w =
  // 0.707.
  const float d = 3.14159265f / 360;
  const float cx = std::cos(e[0] * d), sx = std::sin(e[0] * d);
  const float cy = std::cos(e[1] * d), sy = std::sin(e[1] * d);
  const float cz = std::cos(e[2] * d), sz = std::sin(e[2] * d);
  // Z, then X, then Y, as the engine composes Euler angles.
  const float w = cy * cx * cz + sy * sx * sz;
  const float x = cy * sx * cz + sy * cx * sz;
  const float y = sy * cx * cz - cy * sx * sz;
  const float z = cy * cx * sz - sy * sx * cz;
  return Json::array({t, x, y, z, w});
}

struct Event {
  float t;
  const char* function;
};

// Splits each key into a position and a rotation entry at the same time. The last key sets the
// clip's length, so keys must not be empty and have to be in time order.
Json Clip(const std::string& name, const std::string& bone, bool loop, const std::vector<Key>& keys,
          const std::vector<Event>& events = {}) {
  Json position = Json::array(), rotation = Json::array();
  for (const Key& k : keys) {
    position.push_back(Json::array({k.t, k.p[0], k.p[1], k.p[2]}));
    rotation.push_back(Quat(k.t, k.e));
  }
  // Starts as an array so that a clip without events gets an empty list rather than null.
  Json ev = Json::array();
  for (const Event& e : events) ev.push_back({{"time", e.t}, {"function", e.function}});
  return {{"format", 1},
          {"name", name},
          {"length", keys.back().t},
          {"frame_rate", 30},
          {"wrap_mode", loop ? "Loop" : "Once"},
          {"curves", Json::array({{{"bone", bone},
                                   {"position", std::move(position)},
                                   {"rotation", std::move(rotation)}}})},
          {"events", std::move(ev)}};
}

// The threshold matters to the comparing modes; if and if_not test a bool and leave it at 0.
Json Cond(const char* mode, const char* parameter, float threshold = 0) {
  return {{"mode", mode}, {"parameter", parameter}, {"threshold", threshold}};
}

// The state's name is also its clip's file name, so each state needs an entry of the same name in
// Clips.
Json State(const std::string& name, bool loop) {
  return {{"name", name}, {"clip", "anim/fps/" + name + ".json"}, {"loop", loop}};
}

Json Transition(const std::string& from, const std::string& to, Json conditions, float duration) {
  Json t{{"conditions", std::move(conditions)}, {"duration", duration}, {"to", to}};
  // Any-state transitions pass an empty from and go without the key.
  if (!from.empty()) t["from"] = from;
  return t;
}

Json Param(const char* name, const char* type) {
  return {{"name", name}, {"type", type}};
}

// The model: idle, and the draw, fire, inspect and reload motions that "anim" and "reload"
// start; each motion's last event hands "anim" back to 0.
Json ModelController(const std::string& fire) {
  // These start from whichever state is playing: anim 1 draws, 2 fires or swings, 3 inspects,
  // while reload is a bool of its own. The shot has the shortest blend, 0.02 s, since the gun's
  // kick already peaks after 0.03 s.
  Json any = Json::array({Transition("", "draw", Json::array({Cond("equals", "anim", 1)}), 0.05f),
                          Transition("", fire, Json::array({Cond("equals", "anim", 2)}), 0.02f),
                          Transition("", "show", Json::array({Cond("equals", "anim", 3)}), 0.1f),
                          Transition("", "reload", Json::array({Cond("if", "reload")}), 0.1f)});
  Json back = Json::array();
  for (const char* s : {"draw", "show"}) {
    back.push_back(Transition(s, "idle", Json::array({Cond("equals", "anim", 0)}), 0.1f));
  }
  back.push_back(Transition(fire, "idle", Json::array({Cond("equals", "anim", 0)}), 0.05f));
  // The reload clip loops until the bool clears, so a reload may take longer than the clip's 1 s.
  back.push_back(Transition("reload", "idle", Json::array({Cond("if_not", "reload")}), 0.15f));
  Json layer{{"name", "Base"},
             {"default_state", "idle"},
             {"states", Json::array({State("idle", true), State("draw", false), State(fire, false),
                                     State("show", false), State("reload", true)})},
             {"transitions", std::move(back)},
             {"any_state_transitions", std::move(any)}};
  return {{"format", 1},
          {"parameters", Json::array({Param("anim", "int"), Param("reload", "bool"),
                                      Param("zoom", "bool"), Param("shot_random", "int"),
                                      Param("shot_random_max", "int")})},
          {"layers", Json::array({std::move(layer)})}};
}

// The view: still, a walking bob whose pace follows "speed", and the zoomed shot's kick.
Json ViewController() {
  Json walk = State("view_walk", true);
  walk["speed_parameter"] = "speed";
  // Walking needs both speed and no zoom, so leaving it takes two transitions, one for each
  // condition that ends it. At exactly 0.3 neither comparison holds and the view keeps its state.
  // The shot can start from any state, walking included, and lasts until shot is false.
  Json layer{
      {"name", "Base"},
      {"default_state", "view_still"},
      {"states", Json::array({State("view_still", true), walk, State("view_shot", false)})},
      {"transitions",
       Json::array(
           {Transition("view_still", "view_walk",
                       Json::array({Cond("greater", "speed", 0.3f), Cond("if_not", "zoom")}), 0.2f),
            Transition("view_walk", "view_still", Json::array({Cond("less", "speed", 0.3f)}), 0.2f),
            Transition("view_walk", "view_still", Json::array({Cond("if", "zoom")}), 0.1f),
            Transition("view_shot", "view_still", Json::array({Cond("if_not", "shot")}), 0.1f)})},
      {"any_state_transitions",
       Json::array({Transition("", "view_shot", Json::array({Cond("if", "shot")}), 0.02f)})}};
  return {{"format", 1},
          {"parameters", Json::array({Param("speed", "float"), Param("zoom", "bool"),
                                      Param("shot", "bool")})},
          {"layers", Json::array({std::move(layer)})}};
}

std::vector<std::pair<std::string, Json>> Clips() {
  // Model clips move the pivot and view clips a node named sway, so the two kinds of controller do
  // not write to the same node.
  const std::string p = "pivot", v = "sway";
  // Apart from draw, which starts 0.2 m low, the clips begin and end at zero, so loops wrap
  // without a jump. AnimDefault and ShotFalse sit at the time of the last key, so changing a
  // clip's length means moving its event as well. In reload, ClipOut at 0.3 s and ClipIn at 0.6 s
  // fall inside the 0.25 to 0.75 s in which the gun is held low.
  return {
      {"idle", Clip("idle", p, true,
                    {{0, {0, 0, 0}, {0, 0, 0}}, {1.5f, {0, -0.004f, 0}, {0.6f, 0, 0}},
                     {3, {0, 0, 0}, {0, 0, 0}}})},
      {"draw", Clip("draw", p, false,
                    {{0, {0.02f, -0.2f, -0.05f}, {35, -10, 10}},
                     {0.3f, {0, 0.01f, 0}, {-3, 0, 0}},
                     {0.4f, {0, 0, 0}, {0, 0, 0}}},
                    {{0, "Draw"}, {0.4f, "AnimDefault"}})},
      {"fire", Clip("fire", p, false,
                    {{0, {0, 0, 0}, {0, 0, 0}},
                     {0.03f, {0, 0.006f, -0.035f}, {-5, 0, 0}},
                     {0.1f, {0, 0, 0}, {0, 0, 0}}},
                    {{0.1f, "AnimDefault"}})},
      {"swing", Clip("swing", p, false,
                     {{0, {0, 0, 0}, {0, 0, 0}},
                      {0.08f, {0.04f, 0.04f, -0.04f}, {-20, 30, 20}},
                      {0.2f, {-0.1f, -0.02f, 0.12f}, {20, -40, -10}},
                      {0.45f, {0, 0, 0}, {0, 0, 0}}},
                     {{0.45f, "AnimDefault"}})},
      {"show", Clip("show", p, false,
                    {{0, {0, 0, 0}, {0, 0, 0}},
                     {0.4f, {-0.05f, 0.04f, 0.02f}, {10, -35, 40}},
                     {1.2f, {-0.05f, 0.04f, 0.02f}, {10, -30, 45}},
                     {1.6f, {0, 0, 0}, {0, 0, 0}}},
                    {{1.6f, "AnimDefault"}})},
      {"reload", Clip("reload", p, true,
                      {{0, {0, 0, 0}, {0, 0, 0}},
                       {0.25f, {0, -0.08f, 0.02f}, {25, -10, 20}},
                       {0.75f, {0, -0.08f, 0.02f}, {28, -12, 22}},
                       {1.0f, {0, 0, 0}, {0, 0, 0}}},
                      {{0.3f, "ClipOut"}, {0.6f, "ClipIn"}})},
      {"view_still", Clip("view_still", v, true, {{0, {0, 0, 0}, {0, 0, 0}}, {1, {0, 0, 0}, {0, 0, 0}}})},
      {"view_walk", Clip("view_walk", v, true,
                         {{0, {0, 0, 0}, {0, 0, 0}},
                          {0.25f, {0.012f, -0.01f, 0}, {0, 0, -1}},
                          {0.5f, {0, 0, 0}, {0, 0, 0}},
                          {0.75f, {-0.012f, -0.01f, 0}, {0, 0, 1}},
                          {1, {0, 0, 0}, {0, 0, 0}}})},
      {"view_shot", Clip("view_shot", v, false,
                         {{0, {0, 0, 0}, {0, 0, 0}},
                          {0.05f, {0, 0.01f, -0.05f}, {-6, 0, 0}},
                          {0.3f, {0, 0, 0}, {0, 0, 0}}},
                         {{0.3f, "ShotFalse"}})},
  };
}

bool Write(const std::string& path, const Json& j, std::string* error) {
  std::ofstream out(path);
  out << j.dump(1) << "\n";
  // A stream that failed to open stays failed through the output, so this test catches that as
  // well as a failed write.
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

// The paths lack the templates/ prefix and the .json ending, which WriteFpsWeapons adds: slot 5
// gives weapons/fps/rifle.
std::vector<std::string> FpsWeaponTemplates() {
  std::vector<std::string> names;
  for (const FpsLook& look : Looks()) names.push_back(std::string("weapons/fps/") + look.model);
  return names;
}

// Points at three floats inside the static table, so the caller must not free it; slot has to be
// below the number of rows.
const float* FpsWeaponHip(size_t slot) {
  return Looks()[slot].hip;
}

bool WriteFpsWeapons(const std::string& out, std::string* error) {
  std::filesystem::create_directories(out + "/templates/weapons/fps");
  std::filesystem::create_directories(out + "/anim/fps");
  for (size_t slot = 0; slot < Looks().size(); ++slot) {
    const std::string path = out + "/templates/" + FpsWeaponTemplates()[slot] + ".json";
    if (!Write(path, Model(slot), error)) return false;
  }
  for (const auto& [name, clip] : Clips()) {
    if (!Write(out + "/anim/fps/" + name + ".json", clip, error)) return false;
  }
  // The chain stops at the first failure, so error keeps the message of the file that caused it.
  // Both model controllers share the idle, draw, show and reload clips.
  return Write(out + "/anim/fps/gun_controller.json", ModelController("fire"), error) &&
         Write(out + "/anim/fps/melee_controller.json", ModelController("swing"), error) &&
         Write(out + "/anim/fps/view_controller.json", ViewController(), error);
}

}  // namespace mapgen
