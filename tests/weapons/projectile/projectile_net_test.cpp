// Projectiles and dropped weapons between peers over the room server: every peer sees the
// explosion's visual effect while only the owner's blast acts; a weapon dropped on one peer is
// seen with its first decals on the others, taken on another peer and gone everywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"
#include "tests/weapons/projectile/projectile_fixture.h"
#include "weapons/sc_projectile.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"

namespace projectile_test {
namespace {

using eng::test::NetPeer;

// Puts two peers, ann and ben, in one session and checks what passes between them. Join loads the
// same small scene on both and fills their FakeWorld objects with templates and a gun. Create then
// makes a networked object on one peer and waits until both have its view, after which the tests
// step the session until the expected state shows on both sides. The bare peer->runtime() calls
// are made for their effect, not their value, and come before that peer's objects are touched, so
// keep that order.
constexpr char kHolder[] = "test/holder";
constexpr char kHolderJson[] = R"({"name": "holder", "components": [
  {"type": "network_view"}, {"type": "FakeCharacter"}, {"type": "sc_weapon"}]})";
constexpr char kScene[] = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "FakeWorld"}]}]})";

// Neither pointer is owned here: the session holds the peer and the loaded scene holds the game.
// Both are null until Join has filled them.
struct Side {
  NetPeer* peer = nullptr;
  FakeWorld* game = nullptr;

  int Count(const char* name) {
    peer->runtime();
    int n = 0;
    for (const auto& ob : peer->scene().objects()) {
      // An object already marked for destruction counts as gone, even while it is still in the
      // scene's list.
      if (ob->name() == name && !ob->destroying()) ++n;
    }
    return n;
  }
  template <class T>
  T* Get(int id) {
    peer->runtime();
    eng::network_view* view = peer->View(id);
    // A peer that has no view with this id yields null, so callers can ask before the object has
    // arrived or after it has gone.
    return view ? view->GetComponent<T>() : nullptr;
  }
};

class ProjectileNetTest : public ::testing::Test {
 protected:
  ProjectileNetTest() {
    layers_test::RegisterWeapons();
    // Writing the first entry as std::pair fixes the element type of the list, which lets the
    // later braced pairs convert to it.
    for (auto [path, json] : {std::pair{kShell, kShellJson}, {kBlast, kBlastJson},
                              {kEffect, kEffectJson}, {kGun, kGunJson}, {kDrop, kDropJson},
                              {kHolder, kHolderJson}}) {
      session_.AddTemplate(path, json);
    }
  }

  void Join(Side (&sides)[2]) {
    const char* names[] = {"ann", "ben"};
    for (int i = 0; i < 2; ++i) sides[i].peer = &session_.AddPeer(names[i]);
    for (Side& side : sides) {
      eng::Runtime& rt = side.peer->runtime();
      side.peer->rt().settings().SetInt("multyplayer", 1);
      ASSERT_TRUE(side.peer->rt().LoadScene(kScene));
      side.game = rt.FindObjectOfType<FakeWorld>();
      side.game->multiplayer = true;
      // The template is loaded through this peer's own runtime, so the two worlds do not share
      // loaded templates.
      auto ref = [&](const char* path) {
        return eng::TemplateRef{path, rt.resources().LoadTemplate(path)};
      };
      // Slot 0 stays empty because the shell template names its effects by number: its explosion
      // value 1 refers to kBlast here, and its explosion_effect value 1 to kEffect below.
      side.game->explosion = {{}, ref(kBlast)};
      side.game->explosion_effect = {{}, ref(kEffect)};
      side.game->weapon_network = ref(kDrop);
      ClassWeapon gun;
      gun.index = 1;
      gun.type_inventory = 1;
      gun.prefab = ref(kGun);
      side.game->weapon = {ClassWeapon(), gun};
    }
    session_.Step(2);
  }

  // A networked object made on `owner`'s peer and seen on both: its view id.
  int Create(Side& owner, Side (&sides)[2], const char* name, const eng::Vector3& at) {
    owner.peer->runtime();
    eng::Object* made = owner.peer->net().Instantiate(name, at, eng::Quaternion::Identity());
    const int id = made->GetComponent<eng::network_view>()->view_id();
    // EXPECT is used because ASSERT cannot return from a function that has a result; the id is
    // returned even if the wait fails.
    EXPECT_TRUE(session_.StepUntil([&] { return sides[0].peer->View(id) && sides[1].peer->View(id); }));
    return id;
  }

  eng::test::NetSession session_;
};

TEST_F(ProjectileNetTest, EveryPeerSeesTheExplosionAndOnlyTheOwnerBlasts) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  // Nothing below sets the shell off: its template has a 0.5 s fuse that runs down while the
  // session steps.
  const int id = Create(ann, sides, kShell, {3, 1, 2});
  ASSERT_TRUE(session_.StepUntil([&] { return ann.Count("effect") == 1 && ben.Count("effect") == 1; }));
  ASSERT_TRUE(session_.StepUntil([&] { return !ben.peer->View(id) && ann.game->blasts.size() == 1; }));
  // Settling before the counts gives a second blast on ann's side, or a first one on ben's, the
  // chance to show up.
  session_.Settle();
  EXPECT_EQ(ann.game->blasts.size(), 1u);
  EXPECT_TRUE(ben.game->blasts.empty());
}

TEST_F(ProjectileNetTest, AWeaponDroppedOnOnePeerIsTakenOnAnother) {
  Side sides[2];
  Join(sides);
  Side& ann = sides[0];
  Side& ben = sides[1];
  const int holder_id = Create(ann, sides, kHolder, {0, 0, 0});
  sc_weapon* dropper = ann.Get<sc_weapon>(holder_id);
  ASSERT_NE(dropper, nullptr);
  dropper->AddWeapon(1, false, -1, -1, false, false);
  // The 0 is a place in the holder's own list, whereas the 1 given to AddWeapon is the weapon's
  // index in the world's list.
  dropper->SelectWeapon(0, false);
  for (int n = 0; n < 5; ++n) {
    ClassWeapon* live = dropper->Current();
    ClassWeaponSkin decal;
    // The decals are numbered 1 to 5, so the three that travel should be 1, 2 and 3, and the
    // element at position 2 must have index 3.
    decal.index = n + 1;
    decal.scale = 0.5f;
    live->weapon_skin->push_back(decal);
  }
  dropper->DropWeapon();

  sc_weapon_network* seen = nullptr;
  const bool arrived = session_.StepUntil([&] {
    ben.peer->runtime();
    // The pickup is looked up again on each try, since it does not exist on ben's peer until the
    // drop has arrived.
    seen = ben.peer->runtime().FindObjectOfType<sc_weapon_network>();
    return seen && seen->weapon == 1 && seen->weapon_ob && seen->weapon_skin->size() == 3;
  });
  ASSERT_TRUE(arrived) << (seen ? seen->weapon : -1) << " " << (seen && seen->weapon_ob) << " "
                       << (seen ? seen->weapon_skin->size() : 0) << " " << ann.Count("drop");
  EXPECT_EQ((*seen->weapon_skin)[2].index, 3);
  EXPECT_EQ(ben.game->weapon_drop.size(), 1u);

  // Ben's own character (not networked here) takes it.
  ben.peer->runtime();
  eng::Object* taker_ob = ben.peer->runtime().active_scene().CreateObject("taker");
  taker_ob->AddComponent<FakeCharacter>()->script_game = ben.game;
  auto* taker = taker_ob->AddComponent<sc_weapon>();
  session_.Step(1);
  ben.peer->runtime();
  taker->TakeDropWeapon(seen);
  ASSERT_NE(taker->Current(), nullptr);
  EXPECT_EQ(taker->Current()->index, 1);
  EXPECT_EQ(taker->Current()->weapon_skin->size(), 3u);
  // Taking the weapon on ben's side must also remove the pickup that ann dropped, along with its
  // entry in both worlds' weapon_drop lists.
  ASSERT_TRUE(session_.StepUntil([&] { return ann.Count("drop") == 0 && ben.Count("drop") == 0; }));
  EXPECT_TRUE(ann.game->weapon_drop.empty());
  EXPECT_TRUE(ben.game->weapon_drop.empty());
}

}  // namespace
}  // namespace projectile_test
