// Weapon decals between peers: the local player's weapon reads its saved decals when it is
// given, and the current weapon's first three travel to the other peers, where the shown
// weapon takes the received list.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "weapons/sc_weapon.h"

namespace {

using eng::test::NetPeer;

// Follows a weapon's decals from the saved settings of one peer to the screen copy on another.
// Join prepares both peers with a catalogue of four decals and one gun, and SaveFiveDecals writes
// more decals than are sent. The first test gives and selects the weapon on ann's holder, then
// waits for ben's copy to receive three decals and for its shown weapon to use them. The second
// calls the receiving method directly with bad and good values.
constexpr char kGun[] = "test/gun";
constexpr char kGunJson[] = R"({"name": "gun", "children": [{"name": "shoot_point"}]})";
constexpr char kHolder[] = "test/holder";
constexpr char kHolderJson[] = R"({"name": "holder", "components": [
  {"type": "network_view"}, {"type": "FakeCharacter"}, {"type": "sc_weapon"}]})";
// Four catalogue decals.
constexpr char kScene[] = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "FakeWorld"}]},
  {"name": "Info", "components": [{"type": "sc_info", "fields": {"weapon_skin": [
    {"res_name": "textures/decals/d0.png"}, {"res_name": "textures/decals/d1.png"},
    {"res_name": "textures/decals/d2.png"}, {"res_name": "textures/decals/d3.png"}]}}]}]})";
constexpr int kWeapon = 1;
constexpr int kLongWait = 30000;

// Filled by Join; the session and the loaded scene own what these point to.
struct Side {
  NetPeer* peer = nullptr;
  FakeWorld* game = nullptr;
};

class SkinNetTest : public ::testing::Test {
 protected:
  SkinNetTest() {
    layers_test::RegisterWeapons();
    session_.AddTemplate(kGun, kGunJson);
    session_.AddTemplate(kHolder, kHolderJson);
  }

  void Join() {
    const char* names[] = {"ann", "ben"};
    for (int i = 0; i < 2; ++i) sides_[i].peer = &session_.AddPeer(names[i]);
    for (Side& side : sides_) {
      eng::Runtime& rt = side.peer->runtime();
      side.peer->rt().settings().SetInt("multyplayer", 1);
      ASSERT_TRUE(side.peer->rt().LoadScene(kScene));
      side.game = rt.FindObjectOfType<FakeWorld>();
      side.game->multiplayer = true;
      ClassWeapon gun;
      gun.index = kWeapon;
      gun.prefab = {kGun, rt.resources().LoadTemplate(kGun)};
      // The gun stands at position 1, equal to its index kWeapon, behind an empty entry at 0.
      side.game->weapon = {ClassWeapon(), gun};
    }
    session_.Step(2);
  }

  // Five saved decals of the weapon: decal n is catalogue decal n % 4 at (n, -n), turned by
  // 10 n degrees, of size 1 + n / 10. Written on both peers' stores (they share the process).
  void SaveFiveDecals() {
    const std::string w = std::to_string(kWeapon);
    for (Side& side : sides_) {
      eng::SettingsStore& s = side.peer->rt().settings();
      s.SetInt("ws_count" + w, 5);
      for (int n = 0; n < 5; ++n) {
        // For weapon 1 and decal 2 the suffix is 1_2, so the keys read ws1_2, ws_pos_x1_2 and so
        // on, next to the total in ws_count1.
        const std::string key = w + "_" + std::to_string(n);
        // The catalogue ends at 3, so the fifth decal wraps round to entry 0.
        s.SetInt("ws" + key, n % 4);
        s.SetFloat("ws_pos_x" + key, static_cast<float>(n));
        s.SetFloat("ws_pos_y" + key, static_cast<float>(-n));
        s.SetFloat("ws_rot" + key, 10.0f * n);
        s.SetFloat("ws_scale" + key, 1 + n / 10.0f);
      }
    }
  }

  // Looks the holder up afresh through its view and returns null while the peer does not have it,
  // which lets the waits below poll it.
  sc_weapon* HolderOn(Side& side, int id) {
    side.peer->runtime();
    eng::network_view* view = side.peer->View(id);
    return view ? view->GetComponent<sc_weapon>() : nullptr;
  }

  eng::test::NetSession session_;
  Side sides_[2];
};

TEST_F(SkinNetTest, SavedDecalsAreReadBackAndTheFirstThreeReachTheOtherPeer) {
  Join();
  SaveFiveDecals();
  Side& ann = sides_[0];
  Side& ben = sides_[1];
  ann.peer->runtime();
  eng::Object* made = ann.peer->net().Instantiate(kHolder, {}, eng::Quaternion::Identity());
  const int id = made->GetComponent<eng::network_view>()->view_id();
  // This marks the character as the local player, whose weapon reads the saved decals, so it has
  // to be set before AddWeapon.
  made->GetComponent<FakeCharacter>()->player = true;
  ASSERT_TRUE(session_.StepUntil([&] { return HolderOn(ben, id) != nullptr; }, kLongWait));

  sc_weapon* owner = HolderOn(ann, id);
  owner->AddWeapon(kWeapon, true, -1, -1, false, false);
  ASSERT_EQ(owner->weapon.size(), 1u);
  // The owner's list is kept by reference, because the decals that reach ben are compared with it
  // further down.
  const std::vector<ClassWeaponSkin>& mine = *owner->weapon[0].weapon_skin;
  ASSERT_EQ(mine.size(), 5u);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(mine[n].index, n % 4);
    // The settings hold a catalogue number and no texture, so the path must come from sc_info:
    // decal 4 has index 0 and shows d0.png.
    EXPECT_EQ(mine[n].texture, "textures/decals/d" + std::to_string(n % 4) + ".png");
    EXPECT_FLOAT_EQ(mine[n].position.x, static_cast<float>(n));
    EXPECT_FLOAT_EQ(mine[n].position.y, static_cast<float>(-n));
    EXPECT_FLOAT_EQ(mine[n].rotation.z, 10.0f * n);
    EXPECT_FLOAT_EQ(mine[n].scale, 1 + n / 10.0f);
  }
  // All five decals belong to the owner, but selecting the weapon sends the first three.
  owner->SelectWeapon(0, false);

  sc_weapon* copy = HolderOn(ben, id);
  ASSERT_NE(copy, nullptr);
  // The decals land in the holder's own list first; ben's copy has not been told to show the
  // weapon yet.
  ASSERT_TRUE(session_.StepUntil([&] { return HolderOn(ben, id)->weapon_skin->size() == 3; },
                                 kLongWait));
  // The copy shows the replicated weapon, which then takes the received list itself.
  ben.peer->runtime();
  copy->SelectWeaponNet(kWeapon);
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        sc_weapon* c = HolderOn(ben, id);
        // The lists are held through pointers, so this asks whether both are the very same list,
        // not whether their contents match.
        return c->Current() && c->Current()->weapon_skin == c->weapon_skin;
      },
      kLongWait));
  session_.Settle();
  // The session has stepped since the last lookup, so the copy is fetched again before its list is
  // read.
  copy = HolderOn(ben, id);
  const std::vector<ClassWeaponSkin>& seen = *copy->Current()->weapon_skin;
  ASSERT_EQ(seen.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(seen[n].index, mine[n].index);
    EXPECT_EQ(seen[n].texture, mine[n].texture);
    EXPECT_FLOAT_EQ(seen[n].position.x, mine[n].position.x);
    EXPECT_FLOAT_EQ(seen[n].rotation.z, mine[n].rotation.z);
    EXPECT_FLOAT_EQ(seen[n].scale, mine[n].scale);
  }

  // Selecting again clears the copy's list before the three arrive anew.
  ann.peer->runtime();
  HolderOn(ann, id)->SelectWeapon(0, false);
  // Without this the three old decals could satisfy the wait below at once. A copy that added the
  // new ones without clearing would end with six.
  session_.Settle();
  EXPECT_TRUE(session_.StepUntil(
      [&] { return HolderOn(ben, id)->Current()->weapon_skin->size() == 3u; }, kLongWait))
      << HolderOn(ben, id)->Current()->weapon_skin->size() << " decals on the copy";
}

TEST_F(SkinNetTest, ReceivedDecalsOutsideTheCatalogueOrWithImpossibleValuesAreIgnored) {
  Join();
  sides_[1].peer->runtime();
  eng::Object* ob = sides_[1].peer->rt().CreateObject("remote");
  // The object is made on ben's side alone and has no network view, so the calls below reach the
  // method without any traffic.
  ob->AddComponent<FakeCharacter>()->script_game = sides_[1].game;
  auto* holder = ob->AddComponent<sc_weapon>();
  session_.Step(1);
  sides_[1].peer->runtime();
  // Valid catalogue numbers run from 0 to 3, so 4 is just past the end and -1 just before the
  // start.
  holder->SetWeaponSkinRpc(4, 1, 0, 0, 0);
  holder->SetWeaponSkinRpc(-1, 1, 0, 0, 0);
  holder->SetWeaponSkinRpc(0, std::numeric_limits<float>::infinity(), 0, 0, 0);
  EXPECT_TRUE(holder->weapon_skin->empty());
  // Five valid decals are offered here and the list stops growing at three.
  for (int n = 0; n < 5; ++n) holder->SetWeaponSkinRpc(n % 4, 1, 0, 0, 0);
  EXPECT_EQ(holder->weapon_skin->size(), 3u);
}

}  // namespace
