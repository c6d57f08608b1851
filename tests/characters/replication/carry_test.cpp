// Carried objects: the request applied with its model on the bone, the drop into the world, and
// the model's following of the body or the first-person bone.
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_take_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "nlohmann/json.hpp"
#include "tests/characters/man_fixture.h"

namespace {

// A character is asked to carry entries of a small catalogue, and the tests look at the model that
// appears, at its place and at what is left after a drop. Writing take_object only makes a
// request; a later frame applies it and current_object then shows the result, which is why the
// tests step before they check. The fake network records the world objects it is told to create,
// so a drop can be checked without a real one.
constexpr const char* kModel = "objects/CarriedBox";
constexpr const char* kModelJson = R"({"name": "CarriedBox",
  "components": [{"type": "sc_take_object", "fields": {
    "fps_object": {"ref": "CarriedBox/fps"}, "tps_object": {"ref": "CarriedBox/tps"}}}],
  "children": [{"name": "fps", "active": false}, {"name": "tps"}]})";

// Every test starts with one living character whose spawn protection is off and which has already
// run a frame with empty hands.
class CarryTest : public ManSceneTest {
 protected:
  // Catalogue: 0 nothing, 1 a box in the right hand, 2 an item without a model, 3 a box on
  // the spine.
  CarryTest() : ManSceneTest(11) {
    Load(std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + "]}");
    const eng::Template* model = rt_->resources().AddTemplate(kModel, nlohmann::json::parse(kModelJson));
    game_->take_object.resize(4);
    for (int i : {1, 3}) {
      game_->take_object[i].obj = eng::TemplateRef{kModel, model};
    }
    // Entry 3 names no bone and so keeps the default, which the replacement test finds to be slot
    // 0 of take_bone.
    game_->take_object[1].bone = sc_class::EnumObjectBone::hand_r;
    game_->take_object[2].anim = 3;
    game_->take_object[2].walk = true;
    man_ = Spawn({0, 0, 0});
    man_->blocked = false;
    rt_.Step(1);
  }

  sc_take_object* Model() const { return man_->take_object_script.Get(); }
  // Leaves out models already marked for destruction, since a replaced model can still be among
  // the children when the count is made.
  int Models() const {
    int n = 0;
    for (eng::Transform* child : man_->transform().children()) {
      if (child->object().GetComponent<sc_take_object>() && !child->object().destroying()) ++n;
    }
    return n;
  }

  sc_man* man_ = nullptr;
};

TEST_F(CarryTest, ARequestShowsTheModelOnItsBone) {
  man_->take_object = 1;
  rt_.Step(2);
  EXPECT_EQ(man_->current_object, 1);
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(Model()->bone.Get(), man_->take_bone[2].Get());
  // The model is a child of the character and not of the bone, so it has to be moved to the bone;
  // the next check makes sure that this happens.
  EXPECT_EQ(Model()->transform().parent(), &man_->transform());
  EXPECT_LT((Model()->transform().position() - man_->take_bone[2]->position()).Magnitude(), 1e-4f);
  EXPECT_TRUE(Model()->third_person());
}

TEST_F(CarryTest, AnotherRequestReplacesTheModel) {
  man_->take_object = 1;
  rt_.Step(1);
  man_->take_object = 3;
  rt_.Step(2);
  EXPECT_EQ(Models(), 1);
  EXPECT_EQ(Model()->bone.Get(), man_->take_bone[0].Get());
}

TEST_F(CarryTest, AnEntryWithoutAModelIsCarriedUnseen) {
  man_->take_object = 2;
  rt_.Step(2);
  EXPECT_EQ(man_->current_object, 2);
  EXPECT_EQ(Model(), nullptr);
  EXPECT_EQ(man_->speed, man_->speed_walk);
}

TEST_F(CarryTest, ADeadCharacterAppliesNoRequest) {
  man_->death = true;
  man_->take_object = 1;
  rt_.Step(2);
  EXPECT_EQ(man_->current_object, 0);
  EXPECT_EQ(Model(), nullptr);
}

TEST_F(CarryTest, ARequestOutsideTheCatalogueIsRefused) {
  eng::LogCapture log;
  man_->take_object = 9;
  rt_.Step(2);
  EXPECT_EQ(man_->current_object, 0);
  // The refused request is cleared as well, so it does not stay pending.
  EXPECT_EQ(man_->take_object, 0);
  EXPECT_TRUE(log.Contains("cannot carry object 9")) << log.text();
}

TEST_F(CarryTest, DroppingLeavesAWorldObjectAheadOnlyWhenAsked) {
  const struct {
    bool carrying;
    bool drop;
    int world_objects;
  } cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
  // The cases share one character and run in order, so each must leave its hands empty for the
  // next. The counter of created objects is reset for the same reason.
  for (const auto& c : cases) {
    net_->created_objects = 0;
    if (c.carrying) {
      man_->take_object = 1;
      rt_.Step(1);
    }
    // A yaw of 90 degrees faces along +x, so one unit ahead of (4, 0, 2) is (5, 0, 2), where the
    // dropped object is expected.
    man_->transform().SetPositionAndRotation({4, 0, 2}, eng::Quaternion::Euler(0, 90, 0));
    // A speed that matches no normal pace, so finding speed_run afterwards shows that the drop set
    // it.
    man_->speed = 1;
    man_->DropObject(c.drop);
    rt_.Step(1);
    EXPECT_EQ(net_->created_objects, c.world_objects) << c.carrying << c.drop;
    EXPECT_EQ(Models(), 0);
    EXPECT_EQ(man_->current_object, 0);
    EXPECT_EQ(man_->take_object, 0);
    if (!c.carrying) continue;
    EXPECT_EQ(man_->speed, man_->speed_run);
    if (!c.drop) continue;
    EXPECT_EQ(net_->created_kind, 1);
    EXPECT_LT((net_->created_position - eng::Vector3(5, 0, 2)).Magnitude(), 1e-4f);
    EXPECT_NEAR(net_->created_rotation.y, 90, 1e-3f);
  }
}

TEST_F(CarryTest, TheModelFollowsTheFirstPersonBoneWhileOneIsSet) {
  man_->take_object = 1;
  rt_.Step(1);
  sc_take_object* model = Model();
  ASSERT_NE(model, nullptr);
  eng::Object* camera_bone = rt_->active_scene().CreateObject("fps_bone");
  camera_bone->transform().set_position({0, 5, 0});
  model->fps_bone = &camera_bone->transform();
  rt_.Step(1);
  EXPECT_EQ(model->transform().position(), eng::Vector3(0, 5, 0));
  EXPECT_TRUE(model->fps_object->object().active_self());
  EXPECT_FALSE(model->tps_object->object().active_self());
  model->fps_bone = nullptr;
  rt_.Step(1);
  EXPECT_FALSE(model->fps_object->object().active_self());
  EXPECT_TRUE(model->tps_object->object().active_self());
}

}  // namespace
