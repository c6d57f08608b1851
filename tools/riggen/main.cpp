// Writes the humanoid rig, its procedural clips and its controller: riggen <output folder>.
// The clips are keyframed from a few sine and pose curves; runs are byte-identical.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/rig.h"

namespace {

using eng::AnimationClip;
using eng::Quaternion;
using eng::Vector3;
using eng::WrapMode;

// One full turn in radians. Clip phases run 0..1, so kTau * u is one whole sine cycle, and kTau *
// 0.5f * u is the half sine that the one-shot clips use to leave a pose and come back to it.
constexpr float kTau = 6.2831853f;
// Goes only into the clip paths inside the controllers. main() writes straight into the folder it
// is given, so that folder has to be the one the game resolves as this prefix.
constexpr const char* kPrefix = "anim/humanoid/";

eng::Rig Humanoid() {
  eng::Rig rig;
  rig.name = "humanoid";
  auto add = [&rig](const char* name, const char* parent, Vector3 p) {
    rig.bones.push_back({name, parent ? rig.Find(parent) : -1, p, Quaternion::Identity()});
  };
  add("root", nullptr, {0, 0, 0});
  add("pelvis", "root", {0, 0.95f, 0});
  add("spine", "pelvis", {0, 0.12f, 0});
  add("spine1", "spine", {0, 0.2f, 0});
  add("neck", "spine1", {0, 0.22f, 0});
  add("head", "neck", {0, 0.1f, 0});
  // Side 0 is the left, at negative x. Only the upper arm and thigh offsets are mirrored; the
  // bones further down hang straight below their parent.
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;
    const std::string x = side == 0 ? "_l" : "_r";
    auto n = [&x](const char* base) { return std::string(base) + x; };
    rig.bones.push_back({n("upper_arm"), rig.Find("spine1"), {0.2f * s, 0.18f, 0}, {}});
    rig.bones.push_back({n("forearm"), rig.Find(n("upper_arm")), {0, -0.28f, 0}, {}});
    rig.bones.push_back({n("hand"), rig.Find(n("forearm")), {0, -0.26f, 0}, {}});
    rig.bones.push_back({n("thigh"), rig.Find("pelvis"), {0.1f * s, -0.05f, 0}, {}});
    rig.bones.push_back({n("calf"), rig.Find(n("thigh")), {0, -0.42f, 0}, {}});
    rig.bones.push_back({n("foot"), rig.Find(n("calf")), {0, -0.42f, 0}, {}});
    rig.bones.push_back({n("toe"), rig.Find(n("foot")), {0, -0.05f, 0.12f}, {}});
  }
  return rig;
}

// Euler angles of a bone at a phase 0..1 of the clip.
using PoseFn = std::function<Vector3(float u)>;

// A clip as functions of phase, before Build() samples it into keys. The map is ordered by bone
// name, which gives the curves the same order on every run.
struct ClipRecipe {
  std::string name;
  float length;
  WrapMode wrap;
  std::map<std::string, PoseFn> bones;
  std::function<float(float)> pelvis_height;  // optional
  // Event times are in clip time like `length`, not in phase: halfway through a 1.6 clip is 0.8.
  std::vector<eng::AnimationEvent> events;
};

// `phase` is in turns, so 0.25 starts at the peak. With a whole number of cycles the value at u =
// 1 meets the value at u = 0, which a looping clip needs to repeat without a jump.
float Wave(float u, float cycles = 1, float phase = 0) {
  return std::sin(kTau * (cycles * u + phase));
}

PoseFn Still(Vector3 e) {
  return [e](float) { return e; };
}

// A gait: legs swing opposite, arms counter-swing, with the stride in degrees.
ClipRecipe Gait(std::string name, float length, float stride, float arm, float lean, float bounce) {
  // Angles are in degrees. A negative x turn swings a hanging limb forward, towards the toes.
  ClipRecipe c{std::move(name), length, WrapMode::kLoop, {}, {}, {}};
  c.bones["thigh_l"] = [=](float u) { return Vector3(-stride * Wave(u), 0, 0); };
  c.bones["thigh_r"] = [=](float u) { return Vector3(stride * Wave(u), 0, 0); };
  // The knee bends only while its own leg swings forward. The left thigh is furthest back at u =
  // 0.75 and furthest forward at 0.25; the clamped wave is above zero just between those and peaks
  // at u = 0. For a stride of 25 that peak is 30 degrees. The right knee does the same half a
  // cycle later, and max() keeps either knee from bending the wrong way.
  c.bones["calf_l"] = [=](float u) {
    return Vector3(stride * 1.2f * std::max(0.0f, Wave(u, 1, 0.25f)), 0, 0);
  };
  c.bones["calf_r"] = [=](float u) {
    return Vector3(stride * 1.2f * std::max(0.0f, Wave(u, 1, 0.75f)), 0, 0);
  };
  // The opposite sign to the thigh on the same side gives the counter-swing. The z angles of -8
  // and 8 hold the arms a little away from the body.
  c.bones["upper_arm_l"] = [=](float u) { return Vector3(arm * Wave(u), 0, -8); };
  c.bones["upper_arm_r"] = [=](float u) { return Vector3(-arm * Wave(u), 0, 8); };
  // A wider arm swing also bends the elbows more: 20 gives -21 degrees, 40 gives -27.
  c.bones["forearm_l"] = Still({-15 - arm * 0.3f, 0, 0});
  c.bones["forearm_r"] = Still({-15 - arm * 0.3f, 0, 0});
  c.bones["spine"] = [=](float u) { return Vector3(lean, 4 * Wave(u), 0); };
  // Two dips per cycle, one for each step. The pelvis is lowest at u = 0 and 0.5 and back at 0.95
  // at u = 0.25 and 0.75, so a bounce of 0.03 moves it between 0.92 and 0.95. The 0.95 repeats the
  // pelvis offset in Humanoid() and has to change with it.
  c.pelvis_height = [=](float u) { return 0.95f - bounce * (0.5f + 0.5f * Wave(u, 2, 0.25f)); };
  // The step events fall on the two lowest points of the pelvis.
  c.events.push_back({0.0f, "Step", {}});
  c.events.push_back({length * 0.5f, "Step", {}});
  return c;
}

// Without `height` the clip gets no pelvis position curve. Events start empty, and callers that
// need them add them to the returned recipe.
ClipRecipe Pose(std::string name, float length, WrapMode wrap, std::map<std::string, PoseFn> bones,
                std::function<float(float)> height = {}) {
  return {std::move(name), length, wrap, std::move(bones), std::move(height), {}};
}

// The names matter beyond the file names: Controller() builds its clip paths from state names, so
// a clip renamed here leaves a state pointing at a file that is no longer written.
std::vector<ClipRecipe> Clips() {
  std::vector<ClipRecipe> clips;
  clips.push_back(Pose("idle", 2.0f, WrapMode::kLoop,
                       {{"spine", [](float u) { return Vector3(1.5f * Wave(u), 0, 0); }},
                        {"upper_arm_l", Still({0, 0, -6})},
                        {"upper_arm_r", Still({0, 0, 6})},
                        {"head", [](float u) { return Vector3(0, 3 * Wave(u, 1, 0.3f), 0); }}},
                       [](float u) { return 0.95f - 0.005f * (1 + Wave(u)); }));
  clips.push_back(Gait("walk", 1.0f, 25, 20, 3, 0.03f));
  clips.push_back(Gait("run", 0.7f, 40, 40, 10, 0.06f));
  clips.push_back(Gait("sprint", 0.55f, 50, 55, 16, 0.08f));
  // Starts from a gait for its leg swing, arms, lean and step events, then replaces the knees and
  // the pelvis height.
  ClipRecipe crouch = Gait("crouch", 1.2f, 18, 10, 25, 0.02f);
  for (const char* leg : {"thigh_l", "thigh_r"}) {
    // The old curve is copied out before the entry is overwritten, so the new function calls the
    // gait's swing and not itself. With a stride of 18 the thighs move between -78 and -42
    // degrees.
    PoseFn base = crouch.bones[leg];
    crouch.bones[leg] = [base](float u) { return base(u) + Vector3(-60, 0, 0); };
  }
  crouch.bones["calf_l"] = Still({90, 0, 0});
  crouch.bones["calf_r"] = Still({90, 0, 0});
  crouch.pelvis_height = [](float) { return 0.6f; };
  clips.push_back(crouch);
  // The pelvis pitches the whole body forward almost flat and the head bends back to look ahead.
  // The arms run half a cycle apart, one reaching -180 as the other gets to 0, while the legs kick
  // twice per cycle.
  clips.push_back(Pose(
      "swim", 1.4f, WrapMode::kLoop,
      {{"pelvis", Still({80, 0, 0})},
       {"upper_arm_l", [](float u) { return Vector3(-180 * (0.5f + 0.5f * Wave(u)), 0, -20); }},
       {"upper_arm_r",
        [](float u) { return Vector3(-180 * (0.5f + 0.5f * Wave(u, 1, 0.5f)), 0, 20); }},
       {"thigh_l", [](float u) { return Vector3(15 * Wave(u, 2), 0, 0); }},
       {"thigh_r", [](float u) { return Vector3(-15 * Wave(u, 2), 0, 0); }},
       {"head", Still({-60, 0, 0})}},
      [](float) { return 0.3f; }));
  // The legs follow a half sine: straight at both ends, most tucked at u = 0.5.
  clips.push_back(
      Pose("jump", 0.5f, WrapMode::kOnce,
           {{"thigh_l", [](float u) { return Vector3(-50 * std::sin(kTau * 0.5f * u), 0, 0); }},
            {"thigh_r", [](float u) { return Vector3(-30 * std::sin(kTau * 0.5f * u), 0, 0); }},
            {"calf_l", [](float u) { return Vector3(70 * std::sin(kTau * 0.5f * u), 0, 0); }},
            {"upper_arm_l", Still({-60, 0, -30})},
            {"upper_arm_r", Still({-60, 0, 30})}}));
  clips.push_back(
      Pose("fall", 1.0f, WrapMode::kLoop,
           {{"upper_arm_l", [](float u) { return Vector3(-90, 0, -60 + 10 * Wave(u, 2)); }},
            {"upper_arm_r", [](float u) { return Vector3(-90, 0, 60 - 10 * Wave(u, 2)); }},
            {"thigh_l", [](float u) { return Vector3(-20 + 10 * Wave(u, 2), 0, 0); }},
            {"thigh_r", [](float u) { return Vector3(-5 - 10 * Wave(u, 2), 0, 0); }},
            {"calf_l", Still({40, 0, 0})}}));
  // Seated in a car: the root is the seat point at the hips, the back leans a little, the legs
  // reach for the pedals and the hands hold a wheel at shoulder height.
  clips.push_back(Pose("sit_vehicle", 1.0f, WrapMode::kLoop,
                       {{"pelvis", Still({-15, 0, 0})},
                        {"thigh_l", Still({-80, 0, -5})},
                        {"thigh_r", Still({-80, 0, 5})},
                        {"calf_l", Still({25, 0, 0})},
                        {"calf_r", Still({25, 0, 0})},
                        {"upper_arm_l", Still({-55, 0, -8})},
                        {"upper_arm_r", Still({-55, 0, 8})},
                        {"forearm_l", Still({-40, 0, 0})},
                        {"forearm_r", Still({-40, 0, 0})},
                        {"head", Still({12, 0, 0})}},
                       [](float) { return 0.0f; }));
  // Poses only bones that the Upper layer's mask lets through, so the legs stay with the Base
  // layer.
  clips.push_back(Pose("aim", 1.0f, WrapMode::kLoop,
                       {{"upper_arm_r", Still({-85, 0, 5})},
                        {"forearm_r", Still({-5, 0, 0})},
                        {"upper_arm_l", Still({-75, 30, -10})},
                        {"forearm_l", Still({-30, 0, 0})},
                        {"spine1", [](float u) { return Vector3(0, 10 + 0.5f * Wave(u), 0); }}}));
  // The recoil is a half sine on top of the aim pose. The right arm goes from -85 to -93 and back,
  // so it starts and ends where "aim" holds it.
  ClipRecipe shoot = Pose(
      "shoot", 0.15f, WrapMode::kOnce,
      {{"upper_arm_r", [](float u) { return Vector3(-85 - 8 * std::sin(kTau * 0.5f * u), 0, 5); }},
       {"forearm_r", Still({-5, 0, 0})},
       {"upper_arm_l", Still({-75, 30, -10})},
       {"spine1", [](float u) { return Vector3(-3 * std::sin(kTau * 0.5f * u), 10, 0); }}});
  clips.push_back(shoot);
  // The left arm makes a full sine, so it ends where it began. "ReloadIn" at 1.2 of 1.6 is u =
  // 0.75, where the upper arm is lowest at -10 and the elbow most bent at -90.
  ClipRecipe reload = Pose(
      "reload", 1.6f, WrapMode::kOnce,
      {{"upper_arm_r", Still({-60, 0, 5})},
       {"upper_arm_l", [](float u) { return Vector3(-40 - 30 * std::sin(kTau * u), 20, -10); }},
       {"forearm_l", [](float u) { return Vector3(-60 + 30 * std::sin(kTau * u), 0, 0); }}});
  reload.events.push_back({0.5f, "ReloadOut", {}});
  reload.events.push_back({1.2f, "ReloadIn", {}});
  clips.push_back(reload);
  ClipRecipe throw_clip = Pose(
      "throw", 0.9f, WrapMode::kOnce,
      {{"upper_arm_r", [](float u) { return Vector3(-160 * std::sin(kTau * 0.5f * u), 0, 10); }},
       {"spine1", [](float u) { return Vector3(-15 * std::sin(kTau * 0.5f * u), 0, 0); }}});
  // Half of 0.9, the moment the arm is at its highest, -160 degrees.
  throw_clip.events.push_back({0.45f, "Throw", {}});
  clips.push_back(throw_clip);
  // The body falls onto its back while the pelvis drops from 0.95 to 0.15. Both are done at u =
  // 2/3, which is 0.8 into the clip; after that only the head still moves. The wrap mode then
  // holds the last pose.
  clips.push_back(
      Pose("die", 1.2f, WrapMode::kClampForever,
           {{"pelvis", [](float u) { return Vector3(-90 * std::min(1.0f, u * 1.5f), 0, 0); }},
            {"upper_arm_l", Still({-30, 0, -70})},
            {"upper_arm_r", Still({-30, 0, 70})},
            {"head", [](float u) { return Vector3(-20 * u, 0, 0); }}},
           [](float u) { return 0.95f - 0.8f * std::min(1.0f, u * 1.5f); }));
  return clips;
}

// Samples every curve of a recipe at evenly spaced phases, both ends included, so the last key
// lies exactly at the clip's length.
AnimationClip Build(const ClipRecipe& spec) {
  AnimationClip clip;
  clip.name = spec.name;
  clip.length = spec.length;
  clip.wrap_mode = spec.wrap;
  clip.frame_rate = 30;
  // About 15 keys per unit of length: 1.0 gives 16 keys. The short "shoot" clip gives round(2.25)
  // + 1 = 3, at u = 0, 0.5 and 1, which still catches the peak of its half sine. The minimum of 2
  // keeps the division by keys - 1 from dividing by zero.
  const int keys = std::max(2, static_cast<int>(std::round(spec.length * 15)) + 1);
  for (const auto& [bone, fn] : spec.bones) {
    eng::BoneCurve c;
    c.bone = bone;
    for (int k = 0; k < keys; ++k) {
      const float u = static_cast<float>(k) / (keys - 1);
      // Only the stored time is rounded to thousandths, such as 0.0667 to 0.067; the pose is taken
      // at the exact phase.
      c.rotation.times.push_back(std::round(u * spec.length * 1000) / 1000);
      const Vector3 e = fn(u);
      c.rotation.values.push_back(Quaternion::Euler(e.x, e.y, e.z));
    }
    clip.curves.push_back(std::move(c));
  }
  if (spec.pelvis_height) {
    eng::BoneCurve c;
    c.bone = "pelvis";
    for (int k = 0; k < keys; ++k) {
      const float u = static_cast<float>(k) / (keys - 1);
      c.position.times.push_back(std::round(u * spec.length * 1000) / 1000);
      c.position.values.push_back({0, spec.pelvis_height(u), 0});
    }
    // A bone should have one curve. Clips that also turn the pelvis, such as "swim" and "die",
    // already have one from the loop above, so the height goes into it; for the others a new curve
    // is added.
    bool merged = false;
    for (eng::BoneCurve& existing : clip.curves) {
      if (existing.bone == "pelvis") {
        existing.position = c.position;
        merged = true;
      }
    }
    if (!merged) clip.curves.push_back(std::move(c));
  }
  clip.events = spec.events;
  clip.SortEvents();
  return clip;
}

nlohmann::json Condition(const char* p, const char* mode, float threshold = 0) {
  return {{"parameter", p}, {"mode", mode}, {"threshold", threshold}};
}

// A null `from` leaves the key out, which is the form the any-state lists use. An exit time has no
// parameter here; callers set it on the returned object.
nlohmann::json Transition(const char* from, const char* to, float duration,
                          std::vector<nlohmann::json> conditions) {
  nlohmann::json t = {{"to", to}, {"duration", duration}, {"conditions", conditions}};
  if (from) t["from"] = from;
  return t;
}

// Base layer: locomotion by "vertical"/"horizontal" speed and "doing"; upper body: weapon use.
nlohmann::json Controller() {
  using J = nlohmann::json;
  // The state's name doubles as its clip's file name, so it must match a name from Clips().
  auto state = [](const char* name, bool loop) {
    return J{{"name", name}, {"clip", std::string(kPrefix) + name + ".json"}, {"loop", loop}};
  };
  J params = J::array();
  for (const char* f : {"vertical", "horizontal", "aim_vertical", "vehicle_speed", "steer"}) {
    params.push_back({{"name", f}, {"type", "float"}});
  }
  for (const char* i : {"doing", "object", "weapon"})
    params.push_back({{"name", i}, {"type", "int"}});
  // Each flag starts false except "grounded". The comparison goes through std::string because
  // comparing two char pointers would compare addresses, not text.
  for (const char* b : {"shoot", "reload", "fight_pos", "crouch", "sprint", "grounded", "death"}) {
    params.push_back({{"name", b}, {"type", "bool"}, {"default", std::string(b) == "grounded"}});
  }
  for (const char* t : {"jump", "throw"}) params.push_back({{"name", t}, {"type", "trigger"}});

  J base_states = J::array();
  for (const char* s : {"idle", "walk", "run", "sprint", "crouch", "swim", "fall", "sit_vehicle"}) {
    base_states.push_back(state(s, true));
  }
  base_states.push_back(state("jump", false));
  base_states.push_back(state("die", false));
  const auto moving = Condition("vertical", "greater", 0.1f);
  const auto still = Condition("vertical", "less", 0.1f);
  // Speed changes go one step at a time: a sprinting body passes through run and walk before it
  // reaches idle. A vertical speed of 0.5 stays in walk, 0.9 moves on to run, and sprint also
  // needs its own flag.
  J base_transitions = {
      Transition("idle", "walk", 0.2f, {moving}),
      Transition("walk", "idle", 0.2f, {still}),
      Transition("walk", "run", 0.2f, {Condition("vertical", "greater", 0.8f)}),
      Transition("run", "walk", 0.2f, {Condition("vertical", "less", 0.8f)}),
      Transition("run", "sprint", 0.2f, {Condition("sprint", "if")}),
      Transition("sprint", "run", 0.2f, {Condition("sprint", "if_not")}),
      Transition("idle", "crouch", 0.25f, {Condition("crouch", "if")}),
      Transition("walk", "crouch", 0.25f, {Condition("crouch", "if")}),
      Transition("crouch", "idle", 0.25f, {Condition("crouch", "if_not")}),
      Transition("swim", "idle", 0.3f, {Condition("doing", "equals", 0)}),
      Transition("sit_vehicle", "idle", 0.2f, {Condition("doing", "equals", 0)}),
      Transition("fall", "idle", 0.15f, {Condition("grounded", "if")}),
  };
  // No condition, so the exit time alone ends the jump.
  J jump_exit = Transition("jump", "fall", 0.1f, {});
  jump_exit["exit_time"] = 0.9f;
  base_transitions.push_back(jump_exit);
  // For "doing", 1 is seated, 2 is swimming and 0 leads back to idle through the Base transitions.
  // Seated and swimming also ask for "death" to be off; otherwise a body that dies while "doing"
  // is still 1 or 2 would be pulled out of "die" again.
  J any = {
      Transition(nullptr, "die", 0.1f, {Condition("death", "if")}),
      Transition(nullptr, "swim", 0.3f,
                 {Condition("doing", "equals", 2), Condition("death", "if_not")}),
      Transition(nullptr, "sit_vehicle", 0.2f,
                 {Condition("doing", "equals", 1), Condition("death", "if_not")}),
      Transition(nullptr, "jump", 0.1f, {Condition("jump", "if")}),
  };
  // "empty" has no clip: it is the layer's resting state while no weapon action plays.
  J upper_states = J::array({{{"name", "empty"}},
                             state("aim", true),
                             state("shoot", false),
                             state("reload", false),
                             state("throw", false)});
  // One-shot actions end by exit time, not by a flag. A reload started from "empty" also ends in
  // "aim", and goes on to "empty" from there if "fight_pos" is off.
  J shoot_back = Transition("shoot", "aim", 0.05f, {});
  shoot_back["exit_time"] = 1.0f;
  J reload_back = Transition("reload", "aim", 0.2f, {});
  reload_back["exit_time"] = 1.0f;
  J throw_back = Transition("throw", "empty", 0.2f, {});
  throw_back["exit_time"] = 1.0f;
  J upper_transitions = {Transition("empty", "aim", 0.2f, {Condition("fight_pos", "if")}),
                         Transition("aim", "empty", 0.2f, {Condition("fight_pos", "if_not")}),
                         Transition("aim", "shoot", 0.02f, {Condition("shoot", "if")}),
                         Transition("aim", "reload", 0.1f, {Condition("reload", "if")}),
                         Transition("empty", "reload", 0.1f, {Condition("reload", "if")}),
                         shoot_back,
                         reload_back,
                         throw_back};
  J upper_any = {Transition(nullptr, "throw", 0.1f, {Condition("throw", "if")})};
  // Everything from spine1 up. The root, pelvis, spine and legs are left out, so a body can aim or
  // reload while the Base layer walks it.
  J mask = {"spine1", "neck",        "head",      "upper_arm_l", "forearm_l",
            "hand_l", "upper_arm_r", "forearm_r", "hand_r"};
  // Base has to stay the first layer, as WalkingController() changes it by index.
  return {{"format", 1},
          {"name", "humanoid"},
          {"parameters", params},
          {"layers",
           {{{"name", "Base"},
             {"default_state", "idle"},
             {"states", base_states},
             {"transitions", base_transitions},
             {"any_state_transitions", any}},
            {{"name", "Upper"},
             {"weight", 1},
             {"mask", mask},
             {"default_state", "empty"},
             {"states", upper_states},
             {"transitions", upper_transitions},
             {"any_state_transitions", upper_any}}}}};
}

// The same controller walking on the spot for good: the showroom shows the body bending.
nlohmann::json WalkingController() {
  // Works on its own copy, so the normal controller is unaffected. Clearing the Base transitions
  // removes the way from walk back to idle at zero speed; the any-state transitions stay and can
  // still leave walk when their conditions are met.
  nlohmann::json c = Controller();
  c["name"] = "humanoid_walking";
  c["layers"][0]["default_state"] = "walk";
  c["layers"][0]["transitions"] = nlohmann::json::array();
  return c;
}

// Replaces an existing file but does not create folders, so the output folder must exist. A stream
// that failed to open ignores the output and tests false afterwards, so one check at the end also
// covers the open. Object keys come out sorted, which helps keep runs identical.
bool Write(const std::string& path, const nlohmann::json& j) {
  std::ofstream out(path);
  out << j.dump(1) << "\n";
  if (!out) std::fprintf(stderr, "riggen: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

// Returns 2 for wrong usage, 1 if a write failed and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: riggen <output folder for anim/humanoid>\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = Write(dir + "/rig.json", Humanoid().ToJson());
  int count = 0;
  for (const ClipRecipe& spec : Clips()) {
    // Write() stands left of && so that it runs even after an earlier failure: one bad file does
    // not stop the rest, and `ok` still stays false.
    ok = Write(dir + "/" + spec.name + ".json", Build(spec).ToJson()) && ok;
    ++count;
  }
  ok = Write(dir + "/humanoid_controller.json", Controller()) && ok;
  ok = Write(dir + "/walking_controller.json", WalkingController()) && ok;
  std::printf("riggen: rig, %d clips and two controllers written to %s\n", count, dir.c_str());
  return ok ? 0 : 1;
}
