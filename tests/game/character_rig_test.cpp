// The generated characters come out of the rig set-up tools: running the tools again on a
// generated template changes nothing, and its rig is the tuned ragdoll the game plays with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/resources.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tools/chargen/rig_tools.h"

namespace {

class CharacterRigTest : public ::testing::Test {
 protected:
  CharacterRigTest() { RegisterAllGameFolders(); }

  nlohmann::json Generated(const std::string& name) {
    const eng::Template* t = rt_->resources().LoadTemplate("characters/" + name);
    EXPECT_NE(t, nullptr) << name;
    return t ? nlohmann::json{{"format", 1}, {"object", t->object()}} : nlohmann::json();
  }

  eng::test::TestRuntime rt_;
};

// A country's character and a city role with a one-piece suit and a helmet.
TEST_F(CharacterRigTest, RunningTheToolsAgainChangesNothing) {
  for (const char* name : {"man_north", "driver"}) {
    SCOPED_TRACE(name);
    const nlohmann::json once = Generated(name);
    ASSERT_TRUE(once.is_object());
    nlohmann::json again = once;
    std::string error;
    ASSERT_TRUE(chargen::RigTemplate(again, &error)) << error;
    EXPECT_EQ(again, once) << again.dump(1);
  }
}

// Bone numbers of damage: the pelvis first, then the trunk, legs, head and arms; the forearms
// are hit as hands, the legs as the body.
TEST_F(CharacterRigTest, TheHitBonesAreTheTunedRagdollsInDamageOrder) {
  const nlohmann::json tmpl = Generated("man_north");
  ASSERT_TRUE(tmpl.is_object());
  const nlohmann::json* fields = nullptr;
  for (const auto& c : tmpl["object"]["components"]) {
    if (c["type"] == "sc_man") fields = &c["fields"];
  }
  ASSERT_NE(fields, nullptr);
  const std::string bones = "man_north/mesh/root/pelvis";
  const std::string trunk = bones + "/spine";
  const std::string expected[] = {
      bones,
      trunk,
      trunk + "/spine1",
      bones + "/thigh_l",
      bones + "/thigh_r",
      bones + "/thigh_l/calf_l",
      bones + "/thigh_r/calf_r",
      trunk + "/spine1/neck/head",
      trunk + "/spine1/upper_arm_l",
      trunk + "/spine1/upper_arm_r",
      trunk + "/spine1/upper_arm_l/forearm_l",
      trunk + "/spine1/upper_arm_r/forearm_r",
  };
  const nlohmann::json& hit = (*fields)["bone"];
  ASSERT_EQ(hit.size(), std::size(expected));
  for (size_t i = 0; i < hit.size(); ++i) EXPECT_EQ(hit[i]["ref"], expected[i]) << i;
  EXPECT_EQ((*fields)["spine"]["ref"], trunk + "/spine1");
}

}  // namespace
