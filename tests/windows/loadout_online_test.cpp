// Two players in a room choose their loadouts apart: each picks a team, a character and goods
// in its own loadout window, spawns carrying them, and sees the other's team and character.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_simple.h"
#include "tests/game/register_all.h"
#include "tests/game/yard_peer.h"
#include "tests/harness_net/net_harness.h"
#include "windows/sc_windows.h"
#include "windows/win_bf_personage.h"

namespace windows_test {
namespace {

constexpr int kLongWait = 60000;

class LoadoutOnlineTest : public ::testing::Test {
 protected:
  LoadoutOnlineTest() { RegisterAllGameFolders(); }

  eng::test::NetPeer& Join(const std::string& name) {
    return game_test::JoinYardPeer(session_, name, true);
  }
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) { return game_test::LoadYard(peer); }
  static win_bf_personage& Loadout(sc_net_work& net) {
    return *net.runtime().FindObjectOfType<win_bf_personage>(true);
  }
  static int Window(const sc_net_work& net) {
    const WindowOpener* windows = net.script_windows.Get();
    return windows ? windows->window_index : -1;
  }
  static bool LoadoutOpen(const sc_net_work& net) { return Window(net) == sc_windows::kLoadout; }
  // Each step is a one-frame press on one peer's window, then a frame of every peer.
  void Press(sc_net_work& net, gui_button2* button) {
    net.runtime();
    ASSERT_NE(button, nullptr);
    button->down_pressed = true;
    session_.Step(2);
  }
  void ChooseTeam(sc_net_work& net, int team) {
    net.runtime();
    win_bf_personage& w = Loadout(net);
    w.country_list->select_num = team;
    w.country_list->selected = true;
    session_.Step(2);
  }
  void Buy(sc_net_work& net, int shop, int row) {
    net.runtime();
    win_bf_personage& w = Loadout(net);
    w.OpenWindows(shop);
    w.shop_inventory[shop]->select_num = row;
    Press(net, w.but_buy[shop].Get());
  }
  // The other peer's character as this peer sees it: its copy of the character whose
  // participant record carries `name`.
  static const sc_man* CopyOf(sc_net_work& net, const std::string& name) {
    std::vector<sc_man*> men;
    net.runtime().FindObjectsOfType(men);
    for (const sc_man* man : men) {
      const sc_player_network* info = man->player_info.Get();
      if (man != net.script_man.Get() && info && info->name == name) return man;
    }
    return nullptr;
  }

  static std::string Describe(const sc_man* man) {
    if (!man) return "none";
    const sc_player_network* info = man->player_info.Get();
    return "team " + std::to_string(info ? info->team : -1) + " armour " +
           std::to_string(man->armor) + " helmet " + std::to_string(man->helmet);
  }

  // Every peer's loadout is open, sees every record, and each record's team is its owner's;
  // the teams differ by one at most.
  static bool EvenAndAgreed(const std::vector<sc_net_work*>& nets) {
    std::vector<int> sizes;
    for (sc_net_work* net : nets) {
      net->runtime();
      if (!LoadoutOpen(*net) || net->player_info.size() != nets.size()) return false;
      const int team = net->player_current_info.team;
      if (team < 0 || team >= net->TeamCount()) return false;
      sizes.resize(static_cast<size_t>(net->TeamCount()));
      ++sizes[static_cast<size_t>(team)];
      for (const sc_net_work* other : nets) {
        for (const auto& record : other->player_info) {
          if (record && record->name == net->player_name && record->team != team) return false;
        }
      }
    }
    return *std::max_element(sizes.begin(), sizes.end()) -
               *std::min_element(sizes.begin(), sizes.end()) <= 1;
  }
  static std::string Teams(const std::vector<sc_net_work*>& nets) {
    std::string out;
    for (sc_net_work* net : nets) {
      net->runtime();
      out += net->player_name + " on " + std::to_string(net->player_current_info.team) + " sees";
      for (const auto& record : net->player_info) {
        if (record) out += " " + record->name + ":" + std::to_string(record->team);
      }
      out += "; ";
    }
    return out;
  }

  eng::test::NetSession session_;
};

TEST_F(LoadoutOnlineTest, EachPeerSpawnsWithItsOwnLoadoutAndSeesTheOthersTeamAndCharacter) {
  eng::test::NetPeer& ann_peer = Join("Ann");
  eng::test::NetPeer& bob_peer = Join("Bob");
  sc_net_work& ann = LoadMap(ann_peer);
  sc_net_work& bob = LoadMap(bob_peer);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return LoadoutOpen(ann) && LoadoutOpen(bob) && bob.player_info.size() == 2; },
      kLongWait))
      << "windows " << Window(ann) << " " << Window(bob) << ", Bob sees "
      << bob.player_info.size() << " players";

  // Ann: the first team, its second character and a heavy vest; Bob: another team, its first
  // character and a helmet.
  ChooseTeam(ann, 0);
  ChooseTeam(bob, 1);
  Press(ann, Loadout(ann).but_next_man.Get());
  Buy(ann, win_bf_personage::kArmor, 1);
  Buy(bob, win_bf_personage::kHelmet, 0);
  const ClassPlayerInfo ann_loadout = ann.player_current_info;
  const ClassPlayerInfo bob_loadout = bob.player_current_info;
  ASSERT_GE(ann_loadout.armor, 1);
  ASSERT_GE(bob_loadout.helmet, 1);
  ASSERT_EQ(Loadout(ann).current_man, 1);
  Press(ann, Loadout(ann).but_play.Get());
  Press(bob, Loadout(bob).but_play.Get());

  ASSERT_TRUE(session_.StepUntil(
      [&] { return ann.script_man && bob.script_man && CopyOf(ann, "Bob") && CopyOf(bob, "Ann"); },
      kLongWait))
      << "characters: Ann " << bool(ann.script_man) << " Bob " << bool(bob.script_man)
      << ", copies: Bob's at Ann " << bool(CopyOf(ann, "Bob")) << ", Ann's at Bob "
      << bool(CopyOf(bob, "Ann"));
  const sc_man& anns = *ann.script_man;
  const sc_man& bobs = *bob.script_man;
  EXPECT_EQ(anns.armor, ann_loadout.armor);
  EXPECT_EQ(bobs.helmet, bob_loadout.helmet);
  EXPECT_EQ(bobs.armor, 0);
  EXPECT_EQ(anns.object().name(),
            ann.man_res.at(ann.TeamCountry(0)->man.at(1)).name.substr(sizeof("characters/") - 1));

  // Each copy is the other's chosen character, on the other's team, wearing what it bought.
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        const sc_man* b = CopyOf(ann, "Bob");
        const sc_man* a = CopyOf(bob, "Ann");
        return a && b && a->player_info->team == 0 && b->player_info->team == 1 &&
               a->armor == ann_loadout.armor && b->helmet == bob_loadout.helmet;
      },
      kLongWait))
      << "Ann's copy at Bob: " << Describe(CopyOf(bob, "Ann")) << "; Bob's copy at Ann: "
      << Describe(CopyOf(ann, "Bob"));
  EXPECT_EQ(CopyOf(bob, "Ann")->object().name(), anns.object().name());
  EXPECT_EQ(CopyOf(ann, "Bob")->object().name(), bobs.object().name());
}

// A player who joins a room where the other team is two short is moved onto it when his
// loadout first lists the teams, and every peer sees him there.
TEST_F(LoadoutOnlineTest, AJoinerIsMovedOntoTheSmallerTeam) {
  sc_net_work& ann = LoadMap(Join("Ann"));
  ASSERT_TRUE(session_.StepUntil([&] { return LoadoutOpen(ann); }, kLongWait));
  ASSERT_EQ(ann.player_current_info.team, 0);
  sc_net_work& bob = game_test::JoinYardLate(session_, "Bob", true);
  ASSERT_TRUE(session_.StepUntil([&] { return LoadoutOpen(bob); }, kLongWait));
  EXPECT_EQ(bob.player_current_info.team, 1);
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        const sc_player_network* me = bob.my_player_info.Get();
        return me && me->team == 1 && ann.player_info.size() == 2 &&
               ann.player_info.back()->team == 1;
      },
      kLongWait))
      << "Bob's team on his peer " << bob.player_current_info.team << " records at Bob "
      << bob.player_info.size() << " at Ann " << ann.player_info.size();
  EXPECT_EQ(ann.player_current_info.team, 0);
}

// Peers that load the map at the same moment each balance on a picture in which the others
// still stand on the first team; the newest of a team that came out too large moves again, so
// that every peer ends with no team two short of another and all agree who is where.
TEST_F(LoadoutOnlineTest, PeersThatLoadTogetherEndOnEvenTeams) {
  for (int peers : {2, 3, 4}) {
    SCOPED_TRACE(std::to_string(peers) + " peers");
    eng::test::NetSession session;
    std::vector<eng::test::NetPeer*> joined;
    for (int i = 0; i < peers; ++i) {
      joined.push_back(&game_test::JoinYardPeer(session, "P" + std::to_string(i), true));
    }
    std::vector<sc_net_work*> nets;
    for (eng::test::NetPeer* peer : joined) nets.push_back(&game_test::LoadYard(*peer));
    const auto even = [&] { return EvenAndAgreed(nets); };
    ASSERT_TRUE(session.StepUntil(even, kLongWait)) << Teams(nets);
    // Nothing that is still on its way changes it.
    for (eng::test::NetPeer* peer : joined) ASSERT_TRUE(session.Fence(*peer));
    EXPECT_TRUE(even()) << Teams(nets);
    for (sc_net_work* net : nets) {
      net->runtime();
      EXPECT_EQ(Loadout(*net).country_list->select_num, net->player_current_info.team);
    }
  }
}

// The character on each loadout stand is local: it carries no network view, and none of its
// parts asks the room for a view id on the way.
TEST_F(LoadoutOnlineTest, ThePreviewCharacterIsNobodysOnTheNetwork) {
  std::atomic<int> unnumbered{0};
  eng::Log::SetSink([&](eng::LogLevel level, std::string_view line) {
    if (level >= eng::LogLevel::kWarn && line.find("has no valid id") != std::string_view::npos) {
      ++unnumbered;
    }
  });
  sc_net_work& ann = LoadMap(Join("Ann"));
  sc_net_work& bob = LoadMap(Join("Bob"));
  const bool open = session_.StepUntil(
      [&] { return LoadoutOpen(ann) && LoadoutOpen(bob) && Loadout(ann).script_man &&
                   Loadout(bob).script_man; },
      kLongWait);
  eng::Log::SetSink(nullptr);
  ASSERT_TRUE(open) << "windows " << Window(ann) << " " << Window(bob);
  for (sc_net_work* net : {&ann, &bob}) {
    net->runtime();
    EXPECT_EQ(Loadout(*net).script_man->GetComponent<eng::network_view>(), nullptr);
  }
  EXPECT_EQ(unnumbered.load(), 0);
}

}  // namespace
}  // namespace windows_test
