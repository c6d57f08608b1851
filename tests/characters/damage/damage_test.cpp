// Damage through armour and helmet, flash blindness, hit bones, death, ragdoll and respawn.
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_man.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game_base/sc_player_network.h"
#include "tests/characters/man_fixture.h"

namespace {

// Each armour entry's index equals its place in the list, and the tests pass these numbers to the
// Add methods. The ground's top face lies at y = 0. Bones is a bare character with three points,
// two of them in the same place, for the nearest-bone ties.
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "FakeWorld", "fields": {
     "script_network": {"ref": "Network"},
     "armor": [
       {"index": 0, "name": "None"},
       {"index": 1, "name": "Vest", "defence": 15, "res_armor": {"path": "game/armor/vest_light"}},
       {"index": 2, "name": "Helmet", "defence": 15, "res_armor": {"path": "game/armor/helmet_light"}},
       {"index": 3, "name": "Heavy vest", "defence": 30, "res_armor": {"path": "game/armor/vest_heavy"}},
       {"index": 4, "name": "Backpack", "res_armor": {"path": "game/armor/backpack"}}]}}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"name": "Network", "components": [{"type": "FakeRules"}]},
  {"name": "Bones", "components": [{"type": "sc_man", "fields": {"bone": [
     {"ref": "Bones/b0"}, {"ref": "Bones/b1"}, {"ref": "Bones/b2"}]}}],
   "children": [{"name": "b0", "position": [0, 0, 0]}, {"name": "b1", "position": [0.5, 0, 0]},
                {"name": "b2", "position": [0.5, 0, 0]}]}
]})";

constexpr int kVest = 1;
constexpr int kHelmet = 2;

class DamageTest : public ManSceneTest {
 protected:
  DamageTest() : ManSceneTest(11) { Load(kScene); }

  // A spawned character after its first frame, free to move.
  sc_man* Spawn(const eng::Vector3& at, sc_player_network* record = nullptr) {
    sc_man* man = ManSceneTest::Spawn(at, record);
    if (man) {
      rt_.Step(1);
      // A blocked character ignores damage, so the damage tests need this cleared.
      man->blocked = false;
    }
    return man;
  }

  // Index of the first hit bone with the tag.
  static int BoneTagged(const sc_man& man, const char* tag) {
    for (size_t i = 0; i < man.bone.size(); ++i) {
      if (man.bone[i] && man.bone[i]->object().CompareTag(tag)) return static_cast<int>(i);
    }
    // The result is -1 when no bone has the tag, which callers must rule out before using it as an
    // index.
    return -1;
  }
};

// An item wears by twice the damage, and which item wears depends on the tag of the bone hit. A
// body hit of 10 takes a vest from 100 to 80, and a head hit of 10 takes a helmet from 50 to 30.
// An item that reaches 0 comes off, as when a vest with 10 left is hit by 5. With a vest but no
// helmet, a head hit still lowers the helmet's number, here from 30 to 10.
TEST_F(DamageTest, WearByHitBoneTag) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  const eng::Vector3 at{0, 1, 0};
  const eng::Vector3 none{};
  struct Case {
    const char* what;
    const char* tag;
    bool point;
    int armor, helmet, health_armor, health_helmet, damage;
    int want_armor, want_helmet, want_health_armor, want_health_helmet;
  } cases[] = {
      {"body, 10 left, hit by 5", "body", true, kVest, 0, 10, 0, 5, 0, 0, 0, 0},
      {"body wears twice the damage", "body", true, kVest, kHelmet, 100, 100, 10, kVest, kHelmet,
       80, 100},
      {"zero point wears nothing", "body", false, kVest, kHelmet, 50, 50, 10, kVest, kHelmet, 50,
       50},
      {"hands wear nothing", "hands", true, kVest, kHelmet, 50, 50, 10, kVest, kHelmet, 50, 50},
      {"head wears the helmet only", "head", true, kVest, kHelmet, 50, 50, 10, kVest, kHelmet, 50,
       30},
      {"head without a helmet takes nothing off", "head", true, kVest, 0, 50, 30, 10, kVest, 0, 50,
       10},
      {"worn-out helmet comes off, health at 0", "head", true, 0, kHelmet, 0, 15, 10, 0, 0, 0, 0},
      {"no armour and no helmet wears nothing", "body", true, 0, 0, 40, 40, 10, 0, 0, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Items go on before their health is set, because putting one on or taking it off can itself
    // change that health.
    man->AddArmor(c.armor, false);
    man->AddHelmet(c.helmet, false);
    man->health_armor = c.health_armor;
    man->health_helmet = c.health_helmet;
    // High enough that no case kills the character, which all the cases share. The full damage
    // comes off it below, whatever is worn.
    man->health = 1000;
    const int bone = BoneTagged(*man, c.tag);
    ASSERT_GE(bone, 0);
    man->DamageRpc(c.damage, {}, c.point ? at : none, bone);
    EXPECT_EQ(man->health, 1000 - c.damage);
    EXPECT_EQ(man->armor, c.want_armor);
    EXPECT_EQ(man->current_armor, c.want_armor);
    EXPECT_EQ(man->helmet, c.want_helmet);
    EXPECT_EQ(man->health_armor, c.want_health_armor);
    EXPECT_EQ(man->health_helmet, c.want_health_helmet);
  }
}

TEST_F(DamageTest, ItemHealthStaysWithinZeroToHundred) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->AddArmor(kVest, true);
  man->health = 1000;
  // Negative damage would add wear health, 100 + 1000, so this checks the upper limit.
  man->DamageRpc(-500, {}, {0, 1, 0}, BoneTagged(*man, "body"));
  EXPECT_EQ(man->health_armor, 100);
  man->AddHelmet(kHelmet, true);
  // Twice this damage is 4,000,000,000, more than a 32-bit int holds, so the wear must reach 0
  // without wrapping round to a positive value.
  man->DamageRpc(2'000'000'000, {}, {0, 1, 0}, BoneTagged(*man, "head"));
  EXPECT_EQ(man->health_helmet, 0);
  EXPECT_EQ(man->helmet, 0);
  EXPECT_TRUE(man->death);
}

TEST_F(DamageTest, BadHitBoneFromTheNetworkIsIgnored) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  // The bone count itself is the first index past the end. Such a hit is dropped whole, so health
  // stays at 100.
  for (const int bone : {-1, static_cast<int>(man->bone.size()), 1 << 30}) {
    man->DamageRpc(30, {}, {0, 1, 0}, bone);
    EXPECT_EQ(man->health, 100) << bone;
  }
  sc_man* bare = rt_->Find("Bones")->GetComponent<sc_man>();
  ASSERT_NE(bare, nullptr);
  // With an empty bone list index 0 is out of range too, yet it still counts: 100 - 30 = 70.
  bare->bone.clear();
  bare->DamageRpc(30, {}, {}, 0);
  EXPECT_EQ(bare->health, 70) << "no bones: bone 0 is a hit without a bone";
}

TEST_F(DamageTest, ItemsPutOnAndTakenOff) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->AddArmor(kVest, true);
  eng::Object* vest = man->armor_transform.Get();
  ASSERT_NE(vest, nullptr);
  EXPECT_NE(vest->name(), "vest_light") << "a copy carries a name of its own";
  EXPECT_EQ(vest->transform().parent(), man->mesh.Get());
  // The vest's parts hang from separate bones rather than from the vest object, so each bone is
  // checked for its own part.
  const eng::Transform* s0 = man->take_bone[0]->Find("spine_0");
  ASSERT_NE(s0, nullptr);
  EXPECT_EQ(man->take_bone[1]->Find("spine_1") != nullptr, true);
  EXPECT_EQ(man->spine->Find("spine_2") != nullptr, true);

  man->health_armor = 40;
  man->AddArmor(kVest, true);
  EXPECT_EQ(man->health_armor, 100) << "the same armour only refills";
  // The same object shows that the vest was kept, not taken off and built again.
  EXPECT_EQ(man->armor_transform.Get(), vest);

  man->AddArmor(3, false);
  // The frame lets the old vest's removal finish before the parts are counted; the one left
  // belongs to the heavy vest.
  rt_.Step(1);
  int parts = 0;
  for (const eng::Transform* child : man->take_bone[0]->children()) {
    if (child->object().name() == "spine_0") ++parts;
  }
  EXPECT_EQ(parts, 1) << "the old vest's parts go with it";

  man->AddHelmet(kHelmet, true);
  ASSERT_NE(man->head->Find("bone"), nullptr);
  // A value other than 0 or 100 shows whether taking the helmet off touches the armour's health.
  man->health_armor = 70;
  man->AddHelmet(0, false);
  EXPECT_EQ(man->health_helmet, 0);
  EXPECT_EQ(man->health_armor, 70);
  // The helmet's object stays under the head but is switched off.
  EXPECT_FALSE(man->head->Find("bone")->object().active_self());
  man->AddHelmet(kHelmet, true);
  EXPECT_EQ(man->health_helmet, 100);

  man->AddBackPack(4);
  ASSERT_NE(man->back_pack_transform.Get(), nullptr);
  man->AddBackPack(0);
  EXPECT_FALSE(man->back_pack_transform->active_self());
}

TEST_F(DamageTest, FlashAddsAndStaysWithinZeroTo300) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->Flash(200);
  man->Flash(200);
  // 200 + 200 is cut to 300, and 300 - 1000 below is raised to 0.
  EXPECT_FLOAT_EQ(man->flash_effect, 300);
  man->Flash(-1000);
  EXPECT_FLOAT_EQ(man->flash_effect, 0);
}

// The result is 0 both when bone 0 is nearest and when nothing is in reach. For the point 1 m
// above b0, b1 is about 1.12 m away; for x = 1.45, b1 is 0.95 m away and b0 is out of reach.
TEST_F(DamageTest, FindHitBoneNearestWithinOneMetreEarlierOnTies) {
  sc_man* man = rt_->Find("Bones")->GetComponent<sc_man>();
  ASSERT_NE(man, nullptr);
  ASSERT_EQ(man->bone.size(), 3u);
  const struct {
    eng::Vector3 point;
    int want;
  } cases[] = {
      {{0.5f, 0, 0.5f}, 1},  // b1 and b2 in one place: the earlier wins
      {{0.25f, 0, 0}, 0},    // b0 and b1 equally near
      {{0.4f, 0, 0}, 1},     // nearest
      {{0, 1, 0}, 0},        // exactly 1 m from b0, farther from the others
      {{5, 0, 0}, 0},        // none within 1 m
      {{1.45f, 0, 0}, 1},    // only b1 and b2 within 1 m
  };
  for (const auto& c : cases) {
    EXPECT_EQ(man->FindHitBone(c.point), c.want) << c.point.x << "," << c.point.z;
  }
}

TEST_F(DamageTest, BlockedCharacterTakesNoDamage) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->blocked = true;
  man->Damage(500, {}, {}, 0);
  EXPECT_EQ(man->health, 100);
  EXPECT_FALSE(man->death);
}

TEST_F(DamageTest, DeathRagdollsReportsFreezesAndRespawns) {
  // Sets the timeline below: 250 steps of 0.02 s make 5 s, 40 more make 5.8 s, and the last 15
  // make 6.1 s, just past the limit.
  net_->re_spawn_timer_max = 6;
  sc_player_network* record = net_->AddRecord("Bot", "1", 0);
  sc_man* man = Spawn({0, 0, 0}, record);
  ASSERT_NE(man, nullptr);
  ASSERT_EQ(man->player_info.Get(), record);
  rt_.Step(10);
  const int body = BoneTagged(*man, "body");
  ASSERT_GE(body, 0);
  eng::Rigidbody* bone_body =
      man->bone[static_cast<size_t>(body)]->object().GetComponent<eng::Rigidbody>();
  ASSERT_NE(bone_body, nullptr);
  ASSERT_TRUE(bone_body->is_kinematic());

  man->Damage(60, {}, {}, 0);
  EXPECT_FALSE(man->death);
  // The first hit leaves 40 health, so this one kills; health stops at 0 instead of falling to
  // -20.
  man->Damage(60, {0, 0, 20}, man->bone[static_cast<size_t>(body)]->position(), body);
  EXPECT_TRUE(man->death);
  EXPECT_EQ(man->health, 0);
  EXPECT_TRUE(record->death);
  EXPECT_EQ(record->deaths, 1);
  EXPECT_EQ(net_->scores, 1) << "the death is reported to the game manager";
  EXPECT_EQ(net_->player_deaths, 1);
  EXPECT_EQ(net_->bot_respawns, 1);
  EXPECT_EQ(game_->bot_deaths, 1);
  EXPECT_FALSE(man->enabled());
  EXPECT_FALSE(man->animator->enabled());
  EXPECT_FALSE(bone_body->is_kinematic()) << "the bones fall as a ragdoll";
  // The dead character must leave both the game's list and its team's list.
  for (const auto& m : game_->man) EXPECT_NE(m.Get(), man);
  for (const auto& m : game_->team_man[0].man) EXPECT_NE(m.Get(), man);

  man->Damage(60, {}, {}, 0);
  EXPECT_EQ(record->deaths, 1) << "a second death is not counted";

  // Read after the death but before the next frame, so the bones have not yet begun to fall.
  const eng::Vector3 standing = man->bone[0]->position();
  rt_.Step(250, 0.02f);  // 5 s: lying still after the first check at 3 s
  EXPECT_TRUE(bone_body->is_kinematic()) << "the ragdoll froze once it was slow";
  EXPECT_LT(man->bone[0]->position().y, standing.y);

  // The character is removed during the steps below, after which the raw pointer must not be used.
  const eng::Ref<sc_man> body_ref(man);
  rt_.Step(40, 0.02f);  // 5.8 s after the death
  EXPECT_NE(body_ref.Get(), nullptr) << "the body stays until the respawn time";
  rt_.Step(15, 0.02f);  // 6.1 s
  EXPECT_EQ(body_ref.Get(), nullptr) << "the owner removes the body after re_spawn_timer_max";
}

TEST_F(DamageTest, SetHealthAndAddHealthOffline) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->SetHealth(30);
  EXPECT_EQ(man->health, 30);
  man->AddHealth(50);
  EXPECT_EQ(man->health, 80);
  man->AddHealth(50);
  // 80 + 50 is cut to 100.
  EXPECT_EQ(man->health, 100);
}

}  // namespace
