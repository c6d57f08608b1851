// The decal painter on a plain box: decals painted from the tool's pose (its frame looks into
// the box's side), kept as the painted list, and removed by ClearAll.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_server.h"
#include "engine/render/texture.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "weapons/weapon_skin.h"

namespace {

// A thin box model with its painter, rebuilt for each test. The painter puts its results in two
// places, the renderer's decals and its own list, and the tests count both because they can
// differ.
class WeaponSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layers_test::RegisterWeapons();
    rt_->AddSubsystem(std::make_unique<eng::RenderServer>());
    // The texture is registered under the path that Decal() names; a path without a registered
    // texture paints nothing.
    rt_->resources().Add<eng::Texture2D>(kDecal, std::make_unique<eng::Texture2D>(4, 4));
    // The frame's -90 degree turn about y points the tool along x, through the box's thinnest side
    // (0.05).
    rt_->resources().AddTemplate("test/skinned", nlohmann::json::parse(R"({
      "name": "model", "components": [{"type": "WeaponSkin", "fields": {
        "weapon": [{"ref": "model/body"}], "weapon_tool": {"ref": "model/frame/tool"}}}],
      "children": [
        {"name": "body", "scale": [0.05, 0.1, 0.6], "components": [
          {"type": "MeshFilter", "fields": {"mesh": "builtin:box"}}, {"type": "MeshRenderer"}]},
        {"name": "frame", "rotation": [0, -90, 0], "children": [{"name": "tool"}]}]})"));
    eng::Object* model = rt_->Instantiate("test/skinned", {}, eng::Quaternion::Identity());
    skin_ = model->GetComponent<WeaponSkin>();
    body_ = model->transform().Find("body")->object().GetComponent<eng::MeshRenderer>();
    // A frame runs so that the components have started before a test paints.
    rt_.Step(1, 0.02f);
  }

  // A decal at the tool's origin, turned by `z` degrees about the tool's viewing axis.
  static ClassWeaponSkin Decal(float z) {
    ClassWeaponSkin d;
    d.texture = kDecal;
    d.position = {0, 0, 0};
    d.rotation = {0, 0, z};
    return d;
  }

  static constexpr const char* kDecal = "test/decal.png";
  eng::test::TestRuntime rt_;
  WeaponSkin* skin_ = nullptr;
  eng::MeshRenderer* body_ = nullptr;
};

TEST_F(WeaponSkinTest, PaintsAListFromTheToolAndClearsIt) {
  // The list is shared, not copied: the painter keeps this very pointer, which the pointer
  // comparison below checks.
  auto list = std::make_shared<std::vector<ClassWeaponSkin>>(
      std::vector<ClassWeaponSkin>{Decal(0), Decal(45)});
  skin_->PrintAll(list);
  EXPECT_TRUE(skin_->draw);
  EXPECT_EQ(skin_->skin, list);
  // Both sides of the box for each decal.
  EXPECT_EQ(body_->decal_count(), 4);
  // The tool is left in the pose of the last decal painted, here the 45 degree one.
  EXPECT_FLOAT_EQ(skin_->weapon_tool->local_euler_angles().z, 45);

  // A single Print adds its two sides to the mesh (4 + 2 = 6) but does not enter the list, which
  // stays at 2.
  skin_->Print(Decal(90));
  EXPECT_EQ(body_->decal_count(), 6);
  EXPECT_EQ(skin_->skin->size(), 2u);

  // The painter must switch to a new empty list here. Emptying the shared one would also wipe the
  // caller's, which still holds its 2 entries.
  skin_->ClearAll();
  EXPECT_FALSE(skin_->draw);
  EXPECT_EQ(body_->decal_count(), 0);
  EXPECT_TRUE(skin_->skin->empty());
  EXPECT_NE(skin_->skin, list);
  EXPECT_EQ(list->size(), 2u);
}

TEST_F(WeaponSkinTest, ADecalWithoutATextureLeavesTheModelBare) {
  ClassWeaponSkin bare = Decal(0);
  bare.texture = "test/missing.png";
  skin_->Print(bare);
  EXPECT_EQ(body_->decal_count(), 0);
}

}  // namespace
