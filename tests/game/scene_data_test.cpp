// The demo scene's registry and catalogue, read from scene data.
#include <gtest/gtest.h>

#include <string>

#include "game/sc_game.h"
#include "game_base/functions.h"
#include "game_base/sc_area.h"
#include "game_base/sc_info.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "text/sc_language.h"

namespace {

class SceneDataTest : public ::testing::Test {
 protected:
  // The types must be known before a scene file that names them is read.
  SceneDataTest() { RegisterAllGameFolders(); }
  eng::test::TestRuntime rt_;
};

TEST_F(SceneDataTest, DemoSceneFillsTheRegistryAndTheCatalogue) {
  ASSERT_TRUE(rt_.LoadSceneFile("GameTest"));
  rt_.Step();
  sc_game* game = sc_game::Find();
  ASSERT_NE(game, nullptr);
  // Stops the test here if the list is too short, since entries 1 and 2 are read next.
  ASSERT_GE(game->take_object.size(), 3u);
  EXPECT_EQ(game->take_object[1].type, ClassTakeObject::EnumObjectType::flag);
  EXPECT_EQ(game->take_object[2].bone, sc_class::EnumObjectBone::spine1);
  for (size_t i = 0; i < game->take_object.size(); ++i) {
    // An entry's own index must equal its place in the list, so code holding either one finds the
    // same entry.
    EXPECT_EQ(game->take_object[i].index, static_cast<int>(i));
  }
  for (size_t i = 0; i < game->armor.size(); ++i) {
    EXPECT_EQ(game->armor[i].index, static_cast<int>(i));
    // Entry 0 is exempt: a loadable template is required from entry 1 on.
    if (i > 0) {
      EXPECT_NE(game->armor[i].res_armor.LoadAsync(), nullptr) << i;
    }
  }
  EXPECT_FALSE(game->license.empty());
  EXPECT_FALSE(game->bullet_type.empty());

  sc_info* info = sc_info::instance.Get();
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->rank.empty());
  EXPECT_EQ(info->mod.size(), 11u);
  for (size_t m = 0; m < info->mod.size(); ++m) {
    // Modes are stored in the order of their enum values, so a value can serve directly as the
    // list index.
    EXPECT_EQ(static_cast<size_t>(info->mod[m].mod), m);
    // The cast also catches negative entries: -1 becomes a huge unsigned number and fails the
    // comparison.
    for (int map : info->mod[m].maps) EXPECT_LT(static_cast<size_t>(map), info->map.size());
  }
  // Nothing was saved beforehand, so this is the amount of a first start.
  EXPECT_EQ(info->menu_money, 100);
}

TEST_F(SceneDataTest, RandomZonePointsLieInTheZone) {
  ASSERT_TRUE(rt_.LoadSceneFile("GameTest"));
  const sc_area* base = rt_->Find("Base A")->GetComponent<sc_area>();
  ASSERT_NE(base, nullptr);
  const eng::Vector3 centre = base->transform().position();
  // The points are random, so one sample would prove little; fifty make a wrong range likely to
  // show.
  for (int i = 0; i < 50; ++i) {
    const eng::Vector3 p = base->RandomPoint();
    EXPECT_FALSE(Functions::HitAreaOut(p, centre, base->width, base->height));
    EXPECT_FLOAT_EQ(p.y, centre.y);
  }
  sc_area* flat = rt_->Find("Base B")->GetComponent<sc_area>();
  // Zero width leaves x no room to vary, so the point falls on the centre. Such a zone still
  // contains nothing, not even its own centre.
  flat->width = 0;
  EXPECT_FLOAT_EQ(flat->RandomPoint().x, flat->transform().position().x);
  EXPECT_FALSE(flat->Contains(flat->transform().position()));
}

// The texts the game manager, characters and weapons read from the translation table.
TEST_F(SceneDataTest, TranslationTableHoldsTheTextsTheGameReads) {
  auto* table = rt_.CreateWith<sc_language>("Language");
  rt_.Step();
  // Pairs a list and an id with the expected text, so a shifted or edited table row fails by name.
  struct Case {
    const sc_language::List* list;
    int id;
    const char* text;
  };
  const Case cases[] = {
      {&table->text_0, 80, "Use"},
      {&table->text_0, 100, "No energy, buy food at the supermarket"},
      {&table->help, 0, "No money"},
      {&table->help, 2, "You've been trained."},
      {&table->help_element, 12, "Select the gun"},
      {&table->help_element, 23, "Open map"},
      {&table->menu_text, 28, "You play"},
      {&table->menu_text, 30, "minutes'"},
  };
  for (const Case& c : cases) {
    const auto text = table->Text(*c.list, c.id);
    // A missing id gives an empty result, which must be ruled out before it is read.
    ASSERT_TRUE(text) << c.text;
    EXPECT_EQ(*text, c.text);
  }
}

}  // namespace
