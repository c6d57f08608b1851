// The weapon holder: fire cadence, reloads, inventory, selection, remote display copies, and
// the weapon catalogue the map generator writes.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "tools/mapgen/catalogue.h"
#include "weapons/sc_weapon.h"

namespace {

constexpr const char* kGun = "test/gun";

// One holder and a small catalogue, rebuilt for each test. Calls such as Shot and Reload act on
// the holder at once, but cooling, refills and model removal need frames, so the tests step the
// runtime before checking those.
class HolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layers_test::RegisterWeapons();
    // The child named shoot_point is what lets a weapon fire; weapon 3 loses its prefab below and
    // so has none.
    rt_->resources().AddTemplate(kGun, nlohmann::json::parse(R"({
      "name": "gun", "children": [{"name": "shoot_point", "position": [0, 0, 0.5]}]})"));
    game_ = rt_.CreateWith<FakeWorld>("Game");
    // 0 rifle, 1 pistol, 2 second rifle (same inventory kind as 0), 3 without a model.
    game_->weapon = {Weapon(0, 2, 0.1f), Weapon(1, 1, 0.25f), Weapon(2, 2, 0.1f),
                     Weapon(3, 2, 0.1f)};
    game_->weapon[3].prefab = {};
    holder_ = MakeHolder("Man");
  }

  // A catalogue entry with no spread of its own (accuracy 0), so tests that care about spread
  // raise it themselves. Entries that share `kind` compete for the same inventory place.
  ClassWeapon Weapon(int index, int kind, float fire_rate) {
    ClassWeapon w;
    w.index = index;
    w.name = "weapon " + std::to_string(index);
    w.type_inventory = kind;
    w.fire_rate = fire_rate;
    w.accuracy = 0;
    w.accuracy_index = 0.5f;
    w.accuracy_max = 3;
    w.prefab = {kGun, rt_->resources().LoadTemplate(kGun)};
    w.bullets = 0;  // the catalogue's magazine is never used
    return w;
  }

  // The character gets its game before the frame that runs Start, so the holder never starts
  // without a catalogue within reach. Every call adds a separate man, which lets a test compare
  // two holders.
  sc_weapon* MakeHolder(const std::string& name) {
    eng::Object* ob = rt_.CreateObject(name);
    auto* man = ob->AddComponent<FakeCharacter>();
    man->script_game = game_;
    auto* holder = ob->AddComponent<sc_weapon>();
    rt_.Step(1, kDt);  // Start
    return holder;
  }

  // Holds the trigger for `frames` frames; returns the frames in which a bullet was spent.
  std::vector<int> HoldFire(sc_weapon& holder, int frames) {
    std::vector<int> shots;
    for (int f = 0; f < frames; ++f) {
      const int before = holder.Current()->bullets;
      holder.Shot(0);
      rt_.Step(1, kDt);
      if (holder.Current()->bullets < before) shots.push_back(f);
    }
    return shots;
  }

  // At 0.03 s a frame, three frames (0.09 s) fall short of the 0.1 s fire rate and the fourth
  // (0.12 s) passes it.
  static constexpr float kDt = 0.03f;
  eng::test::TestRuntime rt_;
  FakeWorld* game_ = nullptr;
  sc_weapon* holder_ = nullptr;
};

TEST_F(HolderTest, HoldingFireShootsOncePerCycle) {
  // The two -1 arguments, for rounds and clips, ask for the defaults: a full magazine of 30 and
  // the catalogue's 3 clips.
  holder_->AddWeapon(0, false, -1, -1, false, false);
  holder_->SelectWeapon(0, false);
  // Shot, three cooling frames, one frame that only re-arms, then the next shot.
  EXPECT_EQ(HoldFire(*holder_, 16), (std::vector<int>{0, 5, 10, 15}));
  // Four shots out of a magazine of 30.
  EXPECT_EQ(holder_->Current()->bullets, 26);
}

TEST_F(HolderTest, PelletsDrawATracerEachAndSpendOneBullet) {
  // The catalogue entry is changed before AddWeapon, because the holder works on its own copy from
  // then on.
  ClassWeapon& shotgun = game_->weapon[0];
  shotgun.bullets_count = 8;
  shotgun.bullet = {"weapons/tracer", rt_->resources().LoadTemplate("weapons/tracer")};
  shotgun.muzzle_flash_effect = 1;
  // Without the tracer template the count of 8 below would fail for a reason unrelated to the
  // pellets.
  ASSERT_TRUE(shotgun.bullet);
  game_->muzzle_flash = true;
  // muzzle_flash_effect 1 picks the second entry; the first is only a filler.
  game_->muzzle_flash_effect_lod = {
      {}, {"weapons/muzzle_flash", rt_->resources().LoadTemplate("weapons/muzzle_flash")}};
  holder_->AddWeapon(0, false, -1, -1, false, false);
  holder_->SelectWeapon(0, false);
  EXPECT_EQ(HoldFire(*holder_, 1), (std::vector<int>{0}));
  EXPECT_EQ(holder_->Current()->bullets, 29);
  EXPECT_EQ(game_->all_bl.size(), 8u);
  ASSERT_TRUE(holder_->muzzle_flash);
  // Only one frame (0.03 s) has passed since the shot, so the flash is still within its time.
  EXPECT_TRUE(holder_->muzzle_flash->active_self());
  rt_.Step(3, kDt);  // the flash shows for 0.05 s
  EXPECT_FALSE(holder_->muzzle_flash->active_self());
}

TEST_F(HolderTest, ShotWithoutShootPointSpendsNothing) {
  holder_->AddWeapon(3, false, -1, -1, false, false);
  // SelectWeapon takes an inventory slot, not a catalogue id: weapon 3 is the only one held and so
  // sits in slot 0.
  holder_->SelectWeapon(0, false);
  EXPECT_TRUE(HoldFire(*holder_, 10).empty());
  EXPECT_EQ(holder_->Current()->bullets, 30);
}

TEST_F(HolderTest, SpreadStaysBetweenItsFloorAndCeilingAndRecovers) {
  game_->weapon[0].accuracy = 1;
  holder_->AddWeapon(0, false, -1, -1, false, false);
  holder_->SelectWeapon(0, false);
  float widest = 0;
  // Sixty frames at five a cycle make about 12 shots, well within the 30 rounds, so no reload
  // interrupts the fire.
  for (int f = 0; f < 60; ++f) {
    HoldFire(*holder_, 1);
    widest = std::max(widest, holder_->accuracy);
    EXPECT_GE(holder_->accuracy, 1.0f) << f;  // accuracy + accuracy_run of a standing man
    EXPECT_LE(holder_->accuracy, 3.0f) << f;  // accuracy_run + accuracy_max
  }
  // Shows that firing really widens the spread; the bounds above would also hold if it never
  // moved.
  EXPECT_GT(widest, 2.0f);
  // 1.2 s without a shot is enough to fall back exactly to the floor.
  rt_.Step(40, kDt);
  EXPECT_FLOAT_EQ(holder_->accuracy, 1.0f);
}

TEST_F(HolderTest, ReloadWithRoundsLeftFillsTheMagazineAndSpendsAClip) {
  holder_->AddWeapon(0, false, 12, 3, false, false);
  holder_->SelectWeapon(0, false);
  holder_->Reload();
  EXPECT_TRUE(holder_->reload);
  EXPECT_EQ(holder_->Current()->bullets, 0);    // the 12 rounds are lost
  EXPECT_TRUE(HoldFire(*holder_, 20).empty());  // no shot while reloading (0.6 s)
  rt_.Step(20, kDt);                            // past the 1 s reload
  EXPECT_FALSE(holder_->reload);
  EXPECT_EQ(holder_->Current()->bullets, 30);
  EXPECT_EQ(holder_->Current()->clips, 2);
}

TEST_F(HolderTest, ReloadNeedsClipsAndAReloadableWeapon) {
  holder_->AddWeapon(0, false, 0, 0, false, false);
  holder_->SelectWeapon(0, false);
  rt_.Step(2, kDt);  // the automatic reload finds no clip
  EXPECT_FALSE(holder_->reload);
  // The holder's slot is edited directly, so the catalogue entry keeps its values. There are clips
  // now, but the weapon refuses to reload.
  holder_->weapon[0].clips = 2;
  holder_->weapon[0].reload = false;
  rt_.Step(2, kDt);
  EXPECT_FALSE(holder_->reload);  // stays empty
  holder_->weapon[0].reload = true;
  rt_.Step(1, kDt);  // an empty magazine reloads by itself
  EXPECT_TRUE(holder_->reload);
}

// The refill belongs to the slot where the reload began, not to whichever weapon is selected when
// the time runs out.
TEST_F(HolderTest, RefillGoesToTheWeaponThatWasReloading) {
  holder_->AddWeapon(0, false, 5, 3, false, false);
  holder_->AddWeapon(1, false, 4, 3, false, false);
  holder_->SelectWeapon(0, false);
  holder_->Reload();
  holder_->SelectWeapon(1, false);  // refused during a reload
  EXPECT_EQ(holder_->weapon_index, 0);
  holder_->SelectWeapon(1, true);  // important: switches and ends the reload flag
  EXPECT_EQ(holder_->weapon_index, 1);
  EXPECT_FALSE(holder_->reload);
  // 1.2 s, past the 1 s reload. Slot 0 goes from 5 rounds to 30 and pays one of its 3 clips, while
  // the selected pistol keeps its 4 rounds and 3 clips.
  rt_.Step(40, kDt);
  EXPECT_EQ(holder_->weapon[0].bullets, 30);
  EXPECT_EQ(holder_->weapon[0].clips, 2);
  EXPECT_EQ(holder_->weapon[1].bullets, 4);
  EXPECT_EQ(holder_->weapon[1].clips, 3);
}

TEST_F(HolderTest, AddingWeapons) {
  struct Case {
    const char* name;
    int id;
    // `replace` puts the new weapon in the place of a held one of the same kind, as weapon 2 for
    // weapon 0; `replace_current` puts it in the selected slot.
    bool replace;
    bool replace_current;
    size_t slots;
    int slot0_id;
    int slot0_clips;
  };
  // Start: slot 0 weapon 0 (3 clips, 10 bullets, selected), slot 1 weapon 1.
  const Case cases[] = {
      {"OwnedGainsOneClip", 0, false, false, 2, 0, 4},
      {"ReplaceCurrent", 2, false, true, 2, 2, 3},
      {"SameKindReplaced", 2, true, false, 2, 2, 3},
      {"NewKindAppended", 2, false, false, 3, 0, 3},
      {"OutsideCatalogueIgnored", 99, false, false, 2, 0, 3},
      {"NegativeIgnored", -1, true, false, 2, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh holder for each case, so that no case sees the inventory another one left.
    sc_weapon* h = MakeHolder(c.name);
    h->AddWeapon(0, false, 10, 3, false, false);
    h->AddWeapon(1, false, -1, -1, false, false);
    h->SelectWeapon(0, false);
    // The reference turns false once its object is destroyed, which is how the removal of the old
    // model is seen below.
    eng::Ref<eng::Transform> old_model = h->weapon[0].transform;
    h->AddWeapon(c.id, false, -1, -1, c.replace, c.replace_current);
    // Destroyed objects go with the frame, so the old model is checked only after one.
    rt_.Step(1, kDt);
    ASSERT_EQ(h->weapon.size(), c.slots);
    EXPECT_EQ(h->weapon[0].index, c.slot0_id);
    EXPECT_EQ(h->weapon[0].clips, c.slot0_clips);
    EXPECT_EQ(h->weapon_index, 0);
    EXPECT_EQ(h->weapon_select, 0);
    // A replaced slot's old model is gone; a kept one stays.
    EXPECT_EQ(static_cast<bool>(old_model), c.slot0_id == 0);
    // Owning the weapon already adds a clip but no rounds: the 10 loaded ones stay as they were.
    if (c.slot0_id == 0) {
      EXPECT_EQ(h->weapon[0].bullets, 10);
    }
  }
}

TEST_F(HolderTest, SelectionWrapsAndShowsOnlyTheSelectedModel) {
  // Weapon 2 is of the same kind as weapon 0, but without the replace flags it is appended, which
  // gives three slots.
  for (int id : {0, 1, 2}) holder_->AddWeapon(id, false, -1, -1, false, false);
  holder_->SelectWeapon(2, false);
  holder_->NextWeapon();
  EXPECT_EQ(holder_->weapon_index, 0);
  holder_->PreviousWeapon();
  EXPECT_EQ(holder_->weapon_index, 2);
  holder_->SelectWeaponIndex(1, false);
  EXPECT_EQ(holder_->weapon_index, 1);
  EXPECT_EQ(holder_->weapon_select, 1);
  for (int slot = 0; slot < 3; ++slot) {
    ASSERT_TRUE(holder_->weapon[slot].transform);
    EXPECT_EQ(holder_->weapon[slot].transform->object().active_self(), slot == 1);
    // Hidden models have their shoot point resolved too, so a weapon is ready as soon as it is
    // selected.
    EXPECT_TRUE(holder_->weapon[slot].shoot_point);
  }
}

TEST_F(HolderTest, CopiesAreIndependentOfEachOtherAndOfTheCatalogue) {
  sc_weapon* other = MakeHolder("Other");
  holder_->AddWeapon(0, false, -1, -1, false, false);
  other->AddWeapon(0, false, -1, -1, false, false);
  holder_->SelectWeapon(0, false);
  other->SelectWeapon(0, false);
  // The skin list is reached through a pointer, so a plain copy of the entry would share it. Each
  // added weapon needs a list of its own, or this decal would show up on the other man's gun and
  // in the catalogue.
  holder_->weapon[0].weapon_skin->push_back({});
  // Six frames fire twice (frames 0 and 5), and the reload then empties the magazine; neither may
  // reach the other holder.
  HoldFire(*holder_, 6);
  holder_->Reload();
  EXPECT_EQ(other->Current()->bullets, 30);
  EXPECT_EQ(other->Current()->clips, 3);
  EXPECT_TRUE(other->weapon[0].weapon_skin->empty());
  // Still the 0 that the fixture gave it, not the 30 of a held weapon.
  EXPECT_EQ(game_->weapon[0].bullets, 0);
  EXPECT_EQ(game_->weapon[0].clips, 3);
  EXPECT_TRUE(game_->weapon[0].weapon_skin->empty());
}

TEST_F(HolderTest, RemoteCopyShowsReplicatedWeaponAndIgnoresBadIds) {
  holder_->SelectWeaponNet(1);
  ASSERT_NE(holder_->Current(), nullptr);
  EXPECT_EQ(holder_->Current()->index, 1);
  EXPECT_TRUE(holder_->current_weapon.transform);
  eng::Ref<eng::Transform> shown = holder_->current_weapon.transform;
  // The catalogue holds ids 0 to 3, so these lie just below it, just past its end and far beyond.
  // Each must leave the shown weapon as it is.
  for (int bad : {-1, 4, 1000000}) {
    holder_->SelectWeaponNet(bad);
    EXPECT_EQ(holder_->weapon_select_old, 1) << bad;
    EXPECT_EQ(holder_->current_weapon.index, 1) << bad;
  }
  holder_->SelectWeaponNet(2);  // the previous display model is removed
  rt_.Step(1, kDt);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(holder_->weapon.empty());  // display copies never enter the inventory
}

TEST(WeaponCatalogue, GeneratedEntriesLoadAsTheRegistryCatalogue) {
  layers_test::RegisterWeapons();
  eng::test::TestRuntime rt;
  const nlohmann::ordered_json weapons = mapgen::WeaponEntries();
  nlohmann::ordered_json scene = {
      {"format", 1},
      {"objects",
       {{{"name", "Game"},
         {"components", {{{"type", "FakeWorld"}, {"fields", {{"weapon", weapons}}}}}}}}}};
  // The entries pass through the scene loader as text, so a field that the loader cannot read back
  // shows up in the checks below.
  ASSERT_TRUE(rt.LoadScene(scene.dump()));
  const WorldAssets* game = rt->Find("Game")->GetComponent<WorldAssets>();
  // Stops the test here if the list is short, since entry 50 is read further down.
  ASSERT_GE(game->weapon.size(), 51u);
  std::set<int> categories;
  for (size_t i = 0; i < game->weapon.size(); ++i) {
    const ClassWeapon& w = game->weapon[i];
    // Ids are used as positions in the catalogue, so an entry out of place would hand out the
    // wrong weapon.
    EXPECT_EQ(w.index, static_cast<int>(i));
    EXPECT_TRUE(w.prefab) << w.name;
    EXPECT_GT(w.max_bullets, 0) << w.name;
    EXPECT_GT(w.fire_rate, 0) << w.name;
    EXPECT_EQ(w.bullets, w.max_bullets) << w.name;
    categories.insert(w.type2);
    if (w.prefab) {
      // A weapon whose model lacks this point never fires, so its template is searched for the
      // name.
      EXPECT_TRUE(w.prefab.get->object().dump().find("shoot_point") != std::string::npos) << w.name;
    }
  }
  EXPECT_GE(categories.size(), 10u);
  // The countries' first weapons of the three loadout slots.
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(game->weapon[slot + 1].type_inventory, slot);
  const ClassWeapon& first = game->weapon[50];
  EXPECT_EQ(first.type_inventory, 0);  // a sidearm
  EXPECT_FALSE(first.projectile);
  EXPECT_EQ(first.price, 0);
}

}  // namespace
