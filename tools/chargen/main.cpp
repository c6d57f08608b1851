// Writes the character templates from the humanoid rig:
//   chargen --rig <rig.json> --out <data folder>
// Every character shares one body built on the rig's bones (a capsule, animator, voice, name
// tag, rank badge and spawn marker); the rig set-up tools then make its ragdoll and hit bones
// (kinematic triggers while alive). A look gives each country and role its clothes, skin, voice
// and headgear. Runs are byte-identical.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/rig.h"
#include "programs/register_all.h"
#include "tools/chargen/body.h"
#include "tools/chargen/rig_tools.h"

namespace {

using nlohmann::json;

constexpr const char* kController = "anim/humanoid/humanoid_controller.json";
constexpr const char* kSpawnMarker = "textures/markers/spawn_protection.png";
// Every object of a character is on its own layer, which the game camera sees through.
constexpr int kCharacterLayer = 8;

// Overwrites the layer of the node and of everything below it, so it has to run once the tree is
// complete; a child attached later would have no layer from here.
void SetLayer(nlohmann::json& node, int layer) {
  node["layer"] = layer;
  if (auto it = node.find("children"); it != node.end()) {
    for (nlohmann::json& child : *it) SetLayer(child, layer);
  }
}

struct Rgb {
  float r, g, b;
};

using chargen::Cloth;

enum class Hat { kNone, kCap, kHelmet, kBeanie };

// One character. The entries of kLooks are filled by position, so the order of these fields
// matters; an entry may stop after the shoes and then has no hat and no suit.
struct Look {
  // Names the template file, the body mesh, the root object and the first step of each reference,
  // so it must be unique among the looks.
  const char* name;
  // Written to the man field of sc_man.
  int voice;
  Rgb trousers, shirt, skin, shoes;
  Hat hat = Hat::kNone;
  Rgb hat_color = {0, 0, 0};
  // A one-piece suit: the shirt colour covers the legs too.
  bool suit = false;
};

constexpr Rgb kLight = {0.93f, 0.8f, 0.66f};
constexpr Rgb kMedium = {0.87f, 0.72f, 0.58f};
constexpr Rgb kTan = {0.72f, 0.55f, 0.42f};
constexpr Rgb kDark = {0.55f, 0.4f, 0.3f};

// Countries first (team characters), then the city roles.
const Look kLooks[] = {
    {"man_north",
     0,
     {0.15f, 0.17f, 0.22f},
     {0.08f, 0.33f, 0.75f},
     kMedium,
     {0.1f, 0.1f, 0.1f},
     Hat::kBeanie,
     {0.06f, 0.2f, 0.5f}},
    {"man_south", 1, {0.3f, 0.24f, 0.18f}, {0.78f, 0.16f, 0.16f}, kTan, {0.12f, 0.08f, 0.05f}},
    {"man_east",
     0,
     {0.35f, 0.33f, 0.25f},
     {0.18f, 0.49f, 0.2f},
     kLight,
     {0.15f, 0.12f, 0.08f},
     Hat::kCap,
     {0.25f, 0.3f, 0.18f}},
    {"man_west", 1, {0.12f, 0.2f, 0.35f}, {0.98f, 0.66f, 0.15f}, kDark, {0.2f, 0.2f, 0.2f}},
    // The second character of each country: the country's colour on other clothes and headgear.
    {"man_north_2",
     1,
     {0.3f, 0.3f, 0.32f},
     {0.2f, 0.5f, 0.9f},
     kDark,
     {0.05f, 0.05f, 0.05f},
     Hat::kCap,
     {0.08f, 0.33f, 0.75f}},
    {"man_south_2",
     0,
     {0.18f, 0.14f, 0.1f},
     {0.55f, 0.08f, 0.1f},
     kLight,
     {0.3f, 0.2f, 0.1f},
     Hat::kBeanie,
     {0.78f, 0.16f, 0.16f}},
    {"man_east_2", 1, {0.2f, 0.3f, 0.16f}, {0.45f, 0.7f, 0.35f}, kDark, {0.1f, 0.1f, 0.1f}},
    {"man_west_2",
     0,
     {0.4f, 0.3f, 0.2f},
     {0.85f, 0.5f, 0.1f},
     kMedium,
     {0.25f, 0.15f, 0.08f},
     Hat::kCap,
     {0.12f, 0.2f, 0.35f}},
    {"security",
     0,
     {0.12f, 0.12f, 0.12f},
     {0.2f, 0.2f, 0.2f},
     kMedium,
     {0.05f, 0.05f, 0.05f},
     Hat::kCap,
     {0.08f, 0.08f, 0.08f}},
    {"band",
     1,
     {0.1f, 0.1f, 0.12f},
     {0.42f, 0.1f, 0.6f},
     kTan,
     {0.9f, 0.9f, 0.9f},
     Hat::kBeanie,
     {0.1f, 0.1f, 0.1f}},
    {"cop",
     0,
     {0.06f, 0.08f, 0.2f},
     {0.1f, 0.16f, 0.42f},
     kMedium,
     {0.03f, 0.03f, 0.03f},
     Hat::kCap,
     {0.05f, 0.07f, 0.2f}},
    {"taxi_driver",
     1,
     {0.2f, 0.2f, 0.2f},
     {0.95f, 0.85f, 0.1f},
     kLight,
     {0.1f, 0.1f, 0.1f},
     Hat::kCap,
     {0.95f, 0.85f, 0.1f}},
    {"doctor", 0, {0.85f, 0.9f, 0.92f}, {0.95f, 0.95f, 0.95f}, kMedium, {0.9f, 0.9f, 0.9f}},
    {"driver",
     1,
     {0.9f, 0.3f, 0.05f},
     {0.9f, 0.3f, 0.05f},
     kDark,
     {0.1f, 0.1f, 0.1f},
     Hat::kHelmet,
     {0.95f, 0.95f, 0.95f},
     true},
    {"pilot_cop",
     0,
     {0.25f, 0.3f, 0.22f},
     {0.25f, 0.3f, 0.22f},
     kMedium,
     {0.1f, 0.1f, 0.1f},
     Hat::kHelmet,
     {0.2f, 0.22f, 0.18f},
     true},
    {"firefighter",
     1,
     {0.7f, 0.58f, 0.3f},
     {0.7f, 0.58f, 0.3f},
     kLight,
     {0.08f, 0.08f, 0.08f},
     Hat::kHelmet,
     {0.78f, 0.1f, 0.06f},
     true},
};

// The visible part of a bone outside the skinned body: a smooth part under it (a mesh of
// bodymeshes.py, sized in metres), in one of the look's colours.
struct Skin {
  // Mesh name without folder or extension, completed by PartMesh: "hand" becomes
  // meshes/characters/hand.glb.
  const char* part;
  // Position of the part relative to its bone.
  float offset[3];
  Cloth cloth;
};

constexpr float kUnit[3] = {1, 1, 1};

std::string PartMesh(const std::string& part) {
  return "meshes/characters/" + part + ".glb";
}

// A collider of the ragdoll, in the bone's frame.
struct Shape {
  enum Kind { kBox, kCapsule, kSphere } kind;
  // How many of the three numbers count depends on the kind: three for a box, two for a capsule,
  // one for a sphere.
  float size[3];  // box size; capsule radius and height (along the bone); sphere radius
  float center[3];
};

// Hit volumes of the hands and feet, part of the ragdoll body above them.
struct Extra {
  Shape shape;
};

constexpr const char* kFlesh = "Flesh (Instance)";
// Friction of the hand and foot volumes. The character's main capsule uses the same material name
// with 0.6.
constexpr float kFleshFriction = 0.8f;
// Looked up by bone name while the bone tree is built; a bone that is not a key gets no drawn
// part. The map is filled on the first call and shared by all looks, so it holds a cloth and not a
// colour.
const std::map<std::string, Skin>& Skins() {
  static const std::map<std::string, Skin> skins = [] {
    std::map<std::string, Skin> s = {{"head", {"head", {0, 0.1f, 0}, Cloth::kSkin}}};
    for (const char* side : {"_l", "_r"}) {
      auto n = [side](const char* base) { return std::string(base) + side; };
      s[n("hand")] = {"hand", {0, -0.05f, 0}, Cloth::kSkin};
      s[n("foot")] = {"foot", {0, -0.03f, 0.05f}, Cloth::kShoes};
    }
    return s;
  }();
  return skins;
}

const std::map<std::string, Extra>& Extras() {
  using K = Shape::Kind;
  static const std::map<std::string, Extra> extras = [] {
    std::map<std::string, Extra> e;
    for (const char* side : {"_l", "_r"}) {
      // The box is 0.1 high and centred 0.05 below the bone, so it reaches from the bone's origin
      // down to -0.1.
      e[std::string("hand") + side] = {{K::kBox, {0.06f, 0.1f, 0.05f}, {0, -0.05f, 0}}};
      // With a depth of 0.22 centred at 0.05, the box runs from 0.06 behind the bone to 0.16 in
      // front of it. The offset equals that of the drawn foot in Skins, so change both together.
      e[std::string("foot") + side] = {{K::kBox, {0.09f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}}};
    }
    return e;
  }();
  return extras;
}

// Bones the rig set-up tools build the ragdoll on.
const char* const kRagdollBones[] = {"pelvis",      "spine",       "spine1",    "neck",
                                     "head",        "thigh_l",     "thigh_r",   "calf_l",
                                     "calf_r",      "upper_arm_l", "upper_arm_r", "forearm_l",
                                     "forearm_r"};
// Attachment bones: spine, spine1, right hand, left hand.
const char* const kTakeBones[] = {"spine", "spine1", "hand_r", "hand_l"};

// Takes an array of exactly three floats; another length does not compile.
json Vec(const float (&v)[3]) {
  return json::array({v[0], v[1], v[2]});
}

json Vec(const eng::Vector3& v) {
  return json::array({v.x, v.y, v.z});
}

// Adds the fourth component, alpha, as 1.
json Color(const Rgb& c) {
  return json::array({c.r, c.g, c.b, 1});
}

// A drawn part: `mesh` is a mesh path or "builtin:" and a shape.
json Primitive(const std::string& name, const std::string& mesh, json position, json scale,
               const Rgb& color) {
  // The nested braces become JSON: a list of pairs that start with a string turns into an object,
  // other lists into arrays. A brace too many or too few changes the shape of the output without a
  // compile error.
  return {{"name", name},
          {"position", std::move(position)},
          {"scale", std::move(scale)},
          {"components",
           {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
            {{"type", "MeshRenderer"},
             {"fields", {{"materials", {{{"shader", "Diffuse"}, {"color", Color(color)}}}}}}}}}};
}

// The one place where a suit takes effect. Both the palette of the body mesh and the parts on the
// bones get their colours here, so skin and shoes match between the two.
Rgb ClothColor(const Look& look, Cloth cloth) {
  switch (cloth) {
    case Cloth::kTrousers:
      return look.suit ? look.shirt : look.trousers;
    case Cloth::kShirt:
      return look.shirt;
    case Cloth::kSkin:
      return look.skin;
    case Cloth::kShoes:
      return look.shoes;
  }
  // Reached only by a value outside the enum.
  return look.skin;
}

chargen::Palette BodyPalette(const Look& look) {
  chargen::Palette p;
  // The palette starts uninitialised, so each cloth has to be named in this list. A new cloth also
  // needs a case in ClothColor and a row in Palette.
  for (Cloth c : {Cloth::kTrousers, Cloth::kShirt, Cloth::kSkin, Cloth::kShoes}) {
    const Rgb rgb = ClothColor(look, c);
    // The row number is the cloth's enum value, the same index the body builder uses when it
    // colours a vertex.
    float* out = p.color[static_cast<int>(c)];
    out[0] = rgb.r;
    out[1] = rgb.g;
    out[2] = rgb.b;
  }
  return p;
}

// Relative to the data folder. main writes the mesh to this path and the template refers to it, so
// both must get it from here. man_north gives meshes/characters/body_man_north.glb.
std::string BodyMesh(const Look& look) {
  return "meshes/characters/body_" + std::string(look.name) + ".glb";
}

// Headgear pieces under the head bone, above the head's skin.
std::vector<json> Headgear(const Look& look) {
  // Stays empty for a look without a hat, and the caller's loop then adds nothing.
  std::vector<json> parts;
  switch (look.hat) {
    case Hat::kNone:
      break;
    case Hat::kCap:  // crown and visor in one mesh
      parts.push_back(Primitive("hat_skin", PartMesh("hat_cap"), json::array({0, 0.165, 0}),
                                Vec(kUnit), look.hat_color));
      break;
    case Hat::kHelmet:
      parts.push_back(Primitive("hat_skin", PartMesh("hat_helmet"), json::array({0, 0.13, -0.01}),
                                Vec(kUnit), look.hat_color));
      break;
    case Hat::kBeanie:
      parts.push_back(Primitive("hat_skin", PartMesh("hat_beanie"), json::array({0, 0.17, -0.01}),
                                Vec(kUnit), look.hat_color));
      break;
  }
  return parts;
}

// Assembles the template of one look as JSON. Bone and Body return nodes and, as a side effect,
// note the path of each drawn part in skins_, which Template then writes out. That list is not
// cleared, so call Template once per Builder.
class Builder {
 public:
  Builder(const eng::Rig& rig, const Look& look, const std::vector<std::string>& body_joints)
      : rig_(rig), look_(look), body_joints_(body_joints) {}

  json Template() {
    const std::string name = look_.name;
    json mesh_root = {{"name", "mesh"}, {"children", json::array()}};
    for (size_t i = 0; i < rig_.bones.size(); ++i) {
      // Starts at the bones without a parent; Bone adds their descendants itself.
      if (rig_.bones[i].parent < 0) mesh_root["children"].push_back(Bone(static_cast<int>(i)));
    }
    // The body has to hang directly under "mesh", because Body records its path as mesh/body.
    mesh_root["children"].push_back(Body());
    json fields = {{"speed_walk", 2}, {"speed_run", 5}, {"man", look_.voice}};
    // References are plain name paths, and nothing here checks them against the tree. Renaming a
    // child below means changing its Ref as well.
    fields["mesh"] = Ref("mesh");
    fields["cam_point"] = Ref("cam_point");
    // The order of the entries is that of kTakeBones. push_back turns the field, still null at
    // first, into an array.
    for (const char* b : kTakeBones) fields["take_bone"].push_back(Ref(BonePath(b)));
    // Must come after the bones and the body are built, since those calls fill skins_. The paths
    // follow the walk through the bones, with the body last.
    for (const std::string& s : skins_) fields["scin"].push_back(Ref(s));
    fields["name_mesh"] = Ref("name_tag");
    fields["rank_mesh"] = Ref("rank_badge");
    fields["collider_spine"] = Ref("seat_collider");
    fields["blocked_transform"] = Ref("spawn_guard/spawn_marker");

    // The fields are copied into the sc_man entry here, so a field set further down would not
    // reach the template.
    json components = {
        {{"type", "Rigidbody"},
         {"fields",
          {{"mass", 80},
           {"drag", 0},
           {"angular_drag", 0.05},
           {"constraints", 112},
           {"sleep_threshold", 0}}}},
        {{"type", "CapsuleCollider"},
         {"fields",
          {{"radius", 0.3},
           {"height", 1.8},
           {"center", {0, 0.9, 0}},
           {"material", {{"name", kFlesh}, {"dynamic_friction", 0.6}, {"static_friction", 0.6}}}}}},
        {{"type", "Animator"}, {"fields", {{"controller", kController}}}},
        {{"type", "AudioSource"},
         {"fields",
          {{"spatial_blend", 1}, {"volume", 0.5}, {"min_distance", 2}, {"max_distance", 30}}}},
        {{"type", "network_view"}, {"fields", json::object()}},
        {{"type", "sc_weapon"}, {"fields", json::object()}},
        {{"type", "sc_man"}, {"fields", fields}},
        {{"type", "sc_man_network"}, {"fields", json::object()}},
    };
    json children = json::array();
    children.push_back(mesh_root);
    children.push_back({{"name", "cam_point"}, {"position", {0, 1.6, 0}}});
    // Starts disabled; sc_man gets it through collider_spine.
    children.push_back(
        {{"name", "seat_collider"},
         {"components",
          {{{"type", "CapsuleCollider"},
            {"enabled", false},
            {"fields", {{"radius", 0.25}, {"height", 0.9}, {"center", {0, 1.1, 0}}}}}}}});
    // The whole tag object starts inactive, whereas the badge after it is active with just its
    // renderer disabled.
    children.push_back(
        {{"name", "name_tag"},
         {"position", {0, 2.15, 0}},
         {"active", false},
         {"components",
          {{{"type", "TextMesh"},
            {"fields", {{"text", ""}, {"character_size", 0.08}, {"face_camera", true}}}}}}});
    // The badge shows the rank's image once the character has a record; none until then.
    children.push_back({{"name", "rank_badge"},
                        {"position", {0, 2.35, 0}},
                        {"components",
                         {{{"type", "SpriteRenderer"},
                           {"enabled", false},
                           {"fields", {{"size", {0.25, 0.25}}, {"billboard", true}}}}}}});
    // Spawn protection: a shield over the head, shown only while the character is protected.
    json marker = {
        {"name", "spawn_marker"},
        {"position", {0, 2.7, 0}},
        {"components",
         {{{"type", "SpriteRenderer"},
           {"fields", {{"sprite", kSpawnMarker}, {"size", {0.3, 0.3}}, {"billboard", true}}}}}}};
    // The reference in blocked_transform names the marker inside this node, not the node itself.
    children.push_back({{"name", "spawn_guard"}, {"children", json::array({marker})}});
    json root = {{"name", name}, {"components", components}, {"children", children}};
    // Runs last, when all children are attached.
    SetLayer(root, kCharacterLayer);
    return {{"format", 1}, {"object", std::move(root)}};
  }

 private:
  // For man_north and the path cam_point this gives {"ref": "man_north/cam_point"}.
  json Ref(const std::string& path) const {
    return {{"ref", std::string(look_.name) + "/" + path}};
  }

  // Walks from the bone up to its root and puts each parent's name in front. For a bone b under a
  // root a, the path grows from "b" to "a/b" and the result is "mesh/a/b". An unknown bone skips
  // the loop and gives just "mesh/", so callers pass names already found in the rig.
  std::string BonePath(const std::string& bone) const {
    std::string path;
    for (int i = rig_.Find(bone); i >= 0; i = rig_.bones[i].parent) {
      path = rig_.bones[i].name + (path.empty() ? "" : "/") + path;
    }
    return "mesh/" + path;
  }

  // The skinned body beside the bones, in the rig's root space; its colours are in the mesh.
  json Body() {
    json bones = json::array();
    // Keeps the order of body_joints_, because the vertex weights refer to bones by their position
    // in it. Sorting this list or dropping an entry would tie vertices to the wrong bones.
    for (const std::string& b : body_joints_) bones.push_back(Ref(BonePath(b)));
    skins_.push_back("mesh/body");
    return {{"name", "body"},
            {"components",
             {{{"type", "MeshFilter"}, {"fields", {{"mesh", BodyMesh(look_)}}}},
              {{"type", "SkinnedMeshRenderer"},
               {"fields",
                {{"bones", bones},
                 {"materials", {{{"shader", "Diffuse"}, {"color", {1, 1, 1, 1}}}}}}}}}}};
  }

  // A bone with its skin first, then the hand's or foot's hit volume, headgear and child bones.
  json Bone(int index) {
    const eng::RigBone& bone = rig_.bones[index];
    // Found by walking up the rig, so it is ready before this node is attached to its parent.
    const std::string path = BonePath(bone.name);
    json node = {{"name", bone.name},
                 {"position", Vec(bone.position)},
                 {"rotation", Vec(bone.rotation.EulerAngles())}};
    json children = json::array();
    if (auto it = Skins().find(bone.name); it != Skins().end()) {
      const Skin& s = it->second;
      const std::string skin = bone.name + "_skin";
      children.push_back(
          Primitive(skin, PartMesh(s.part), Vec(s.offset), Vec(kUnit), ClothColor(look_, s.cloth)));
      // The recorded path has to match the name given to the part just above.
      skins_.push_back(path + "/" + skin);
    }
    if (auto extra = Extras().find(bone.name); extra != Extras().end()) {
      // The collider sits on the bone's own node, not on a child, so it moves with the bone.
      node["components"] = json::array({Collider(extra->second.shape)});
    }
    if (bone.name == "head") {
      for (json& part : Headgear(look_)) {
        // Read the name before the move in the next statement, which leaves the part without its
        // content.
        skins_.push_back(path + "/" + part["name"].get<std::string>());
        children.push_back(std::move(part));
      }
    }
    // Scans the whole rig for bones whose parent is this one, then recurses. Children keep the
    // rig's order, which keeps the output the same from run to run.
    for (size_t i = 0; i < rig_.bones.size(); ++i) {
      if (rig_.bones[i].parent == index) children.push_back(Bone(static_cast<int>(i)));
    }
    // A bone without children gets no "children" key at all.
    if (!children.empty()) node["children"] = std::move(children);
    return node;
  }

  // A trigger while the character lives; solid once it lies as a ragdoll.
  static json Collider(const Shape& shape) {
    json fields = {{"is_trigger", true},
                   {"center", Vec(shape.center)},
                   {"material",
                    {{"name", kFlesh},
                     {"dynamic_friction", kFleshFriction},
                     {"static_friction", kFleshFriction}}}};
    switch (shape.kind) {
      case Shape::kBox:
        fields["size"] = Vec(shape.size);
        return {{"type", "BoxCollider"}, {"fields", fields}};
      case Shape::kCapsule:
        fields["radius"] = shape.size[0];
        fields["height"] = shape.size[1];
        fields["direction"] = 1;
        return {{"type", "CapsuleCollider"}, {"fields", fields}};
      case Shape::kSphere:
        fields["radius"] = shape.size[0];
        return {{"type", "SphereCollider"}, {"fields", fields}};
    }
    // An unknown kind gives a JSON null.
    return {};
  }

  // References only: the rig, the look and the joint list must outlive the Builder.
  const eng::Rig& rig_;
  const Look& look_;
  const std::vector<std::string>& body_joints_;
  std::vector<std::string> skins_;
};

// Leaves a file with the same content untouched, so its modification time stays as it was. Both
// streams are binary, so the comparison is byte for byte and line ends are not translated. A file
// that does not exist yet is simply written.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream old;
    old << in.rdbuf();
    if (old.str() == text) return true;
  }
  // Opening the file for writing empties it, so the comparison has to be finished by now.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// Returns 2 for wrong arguments, 1 for any failure it reports, and 0 when all looks are written.
// The first failure ends the run, and files of earlier looks stay on disk.
int main(int argc, char** argv) {
  std::string rig_path;
  std::string out_dir;
  // Reads flag and value in pairs. A last flag without a value is ignored: with "--rig a.json
  // --out" the loop ends after the first pair, out_dir stays empty and the usage text appears. An
  // unknown flag is skipped along with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--rig") rig_path = argv[i + 1];
    if (flag == "--out") out_dir = argv[i + 1];
  }
  if (rig_path.empty() || out_dir.empty()) {
    std::fprintf(stderr, "usage: chargen --rig <rig.json> --out <data folder>\n");
    return 2;
  }
  std::ifstream in(rig_path);
  if (!in) {
    std::fprintf(stderr, "chargen: cannot read %s\n", rig_path.c_str());
    return 1;
  }
  // The false turns off exceptions; broken JSON gives a discarded value instead, which is tested
  // before the rig is read.
  json rig_json = json::parse(in, nullptr, false);
  std::string error;
  auto rig = rig_json.is_discarded() ? nullptr : eng::Rig::FromJson(rig_json, &error);
  if (!rig) {
    std::fprintf(stderr, "chargen: bad rig %s: %s\n", rig_path.c_str(), error.c_str());
    return 1;
  }
  // Checked before anything is written. The feet are not in these lists, but MakeBody fails
  // without them because the leg tubes end there. The bones named in both lists are just tested
  // twice.
  std::vector<std::string> needed(std::begin(kRagdollBones), std::end(kRagdollBones));
  needed.insert(needed.end(), std::begin(kTakeBones), std::end(kTakeBones));
  for (const std::string& bone : needed) {
    if (rig->Find(bone) < 0) {
      std::fprintf(stderr, "chargen: the rig has no bone %s\n", bone.c_str());
      return 1;
    }
  }
  RegisterAllTypes();
  const std::filesystem::path dir = std::filesystem::path(out_dir) / "templates" / "characters";
  // Existing folders are fine; if creation fails, this overload throws.
  std::filesystem::create_directories(dir);
  const std::filesystem::path meshes = std::filesystem::path(out_dir) / "meshes" / "characters";
  std::filesystem::create_directories(meshes);
  for (const Look& look : kLooks) {
    // Both are new for each look, since MakeBody appends to them.
    chargen::SkinMesh body;
    std::vector<std::string> joints;
    // The mesh is written only if the body was built. This step comes before the template because
    // the Builder needs the joint list it fills.
    if (!chargen::MakeBody(*rig, BodyPalette(look), &body, &joints) ||
        !chargen::WriteSkinnedGlb(body, (std::filesystem::path(out_dir) / BodyMesh(look)).string(),
                                  &error)) {
      std::fprintf(stderr, "chargen: cannot make the body of %s: %s\n", look.name, error.c_str());
      return 1;
    }
    json tmpl = Builder(*rig, look, joints).Template();
    // Works on the template itself, so it has to run before the text is made.
    if (!chargen::RigTemplate(tmpl, &error)) {
      std::fprintf(stderr, "chargen: cannot rig %s: %s\n", look.name, error.c_str());
      return 1;
    }
    // Indents by one space. The json type keeps object keys sorted, so the text does not depend on
    // the order in which fields were set.
    const std::string text = tmpl.dump(1) + "\n";
    if (!WriteIfChanged(dir / (std::string(look.name) + ".json"), text)) {
      std::fprintf(stderr, "chargen: cannot write %s\n", look.name);
      return 1;
    }
  }
  return 0;
}
