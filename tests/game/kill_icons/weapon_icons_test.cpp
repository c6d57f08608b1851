// Weapon icons of the generated catalogue: every weapon names pictures that load, and a kill
// line of the HUD feed draws the killer's weapon between the two names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/install.h"
#include "engine/input/screen.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/gui_kills_list.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tools/mapgen/catalogue.h"
#include "windows/sc_windows.h"

namespace weapon_icons_test {
namespace {

constexpr int kScreenW = 1280, kScreenH = 720;

// Both tests share a scene with one sc_game that holds the generator's weapon entries, and a GUI
// whose drawing is recorded instead of shown.
class WeaponIconsTest : public ::testing::Test {
 protected:
  WeaponIconsTest() {
    RegisterAllGameFolders();
    eng::AppOptions options;
    options.width = kScreenW;
    options.height = kScreenH;
    eng::InstallGui(rt_.runtime(), options);
    auto backend = std::make_unique<eng::RecordingGuiBackend>();
    // Taken before the move: the GUI system then owns the backend, and this pointer only borrows
    // it.
    backend_ = backend.get();
    rt_->GetSubsystem<eng::GuiSystem>()->SetBackend(std::move(backend));
    rt_->MakeCurrent();
    const nlohmann::ordered_json scene = {
        {"format", 1},
        {"objects",
         {{{"name", "Game"},
           {"components",
            {{{"type", "sc_game"}, {"fields", {{"weapon", mapgen::WeaponEntries()}}}}}}}}}};
    // An EXPECT because the fatal ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(rt_.LoadScene(scene.dump()));
    game_ = rt_->Find("Game")->GetComponent<sc_game>();
  }

  const eng::GuiTexture* Load(const std::string& path) {
    return rt_->resources().Load<eng::GuiTexture>(path);
  }

  eng::test::TestRuntime rt_;
  eng::RecordingGuiBackend* backend_ = nullptr;
  sc_game* game_ = nullptr;
};

// Partly transparent pixels are in neither count, but they do take part in the test for white.
struct Coverage {
  int opaque = 0;
  int clear = 0;
  bool white = true;  // every visible pixel is white
};

Coverage Measure(const eng::GuiTexture& t) {
  Coverage c;
  const std::vector<uint8_t>& px = t.pixels();
  // Four bytes a pixel with alpha last. The i + 3 bound keeps an incomplete pixel at the end from
  // being read.
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    if (px[i + 3] == 0) {
      ++c.clear;
      continue;
    }
    if (px[i + 3] == 255) ++c.opaque;
    c.white &= px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255;
  }
  return c;
}

TEST_F(WeaponIconsTest, EveryCatalogueWeaponHasIconsThatLoad) {
  ASSERT_NE(game_, nullptr);
  ASSERT_GE(game_->weapon.size(), 51u);
  // Distinct classes draw distinct silhouettes.
  std::map<std::vector<uint8_t>, std::string> seen;
  for (const ClassWeapon& w : game_->weapon) {
    struct Icon {
      const char* field;
      // Refers to the string inside the weapon, which outlives the list of icons.
      const std::string& path;
      bool plain;
    };
    for (const Icon& icon :
         {Icon{"image", w.image, false}, Icon{"image_simple", w.image_simple, true},
          Icon{"sprite", w.sprite, true}}) {
      SCOPED_TRACE(w.name + " " + icon.field + " " + icon.path);
      ASSERT_FALSE(icon.path.empty());
      const eng::GuiTexture* t = Load(icon.path);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->width(), 128);
      EXPECT_EQ(t->height(), 48);
      const Coverage c = Measure(*t);
      // A clear silhouette: a solid body on a transparent ground.
      EXPECT_GT(c.opaque, 128 * 48 / 20);
      // Of 128 * 48 = 6144 pixels, more than 1536 must be fully clear and, by the line above, more
      // than 307 fully opaque.
      EXPECT_GT(c.clear, 128 * 48 / 4);
      // Works both ways: the two plain pictures must be pure white, and the full image must have
      // at least one visible pixel of another colour.
      EXPECT_EQ(c.white, icon.plain);
      if (icon.plain) {
        // The map is keyed by the pixels and keeps the first path that had them. Weapons may share
        // a picture through the same path, but equal pixels under two paths fail.
        const auto [it, added] = seen.emplace(t->pixels(), icon.path);
        EXPECT_TRUE(added || it->second == icon.path) << "same picture as " << it->second;
      }
    }
  }
  // Since sharing a path is allowed above, this keeps the whole catalogue from passing with only a
  // few pictures.
  EXPECT_GE(seen.size(), 10u);
}

TEST_F(WeaponIconsTest, KillLineDrawsTheWeaponIconBetweenTheNames) {
  auto* network = rt_.CreateWith<sc_net_work>("Network");
  auto* windows = rt_.CreateWith<sc_windows>("Windows");
  auto* feed = rt_.CreateWith<gui_kills_list>("Feed");
  // The objects are wired by hand, so that a kill reported to the network can reach the feed
  // through the windows and the catalogue through the game.
  windows->class_input.kills_list = feed;
  network->script_windows = windows;
  network->script_game = game_;
  network->game.team_info.resize(2);
  const int rifle = 3;
  ASSERT_GT(game_->weapon.size(), static_cast<size_t>(rifle));
  network->AddKillsListRpc("Alice", "Bob", 0, 1, rifle);
  ASSERT_EQ(feed->element.size(), 1u);
  EXPECT_EQ(feed->element[0].texture, game_->weapon[rifle].image_simple);
  // The frame has to run before the recorded draw list is read, as the kill line is drawn during
  // it.
  rt_.Step(1);

  const eng::GuiTexture* icon = Load(game_->weapon[rifle].image_simple);
  ASSERT_NE(icon, nullptr);
  const eng::GuiDrawList& list = backend_->last();
  // The slot is worked out for the same screen size the GUI was installed with; otherwise its
  // places would not match the recorded vertices.
  const gui_kills_list::Slot slot = feed->SlotOf(0, kScreenW, kScreenH);
  const float middle = slot.box.x + slot.box.width / 2;
  int drawn = 0;
  for (const eng::GuiDrawCmd& cmd : list.commands()) {
    // Compared by address, which relies on the resources giving out the same texture object for
    // the same path.
    if (cmd.texture != icon) continue;
    ++drawn;
    // Starts from an inverted range, so the first vertex sets both ends.
    float x0 = 1e9f, x1 = -1e9f;
    // A command covers a run of the index list, and each index leads to a vertex.
    for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; ++i) {
      const float x = list.vertices()[list.indices()[i]].position.x;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
    }
    // Inside the picture's place, centred on the row, between the killer's and victim's names.
    EXPECT_GE(x0, slot.picture.xMin() - 0.5f);
    // Half a pixel of slack on either side allows for rounding.
    EXPECT_LE(x1, slot.picture.xMax() + 0.5f);
    EXPECT_NEAR((x0 + x1) / 2, middle, 1.0f);
    EXPECT_LT(slot.killer.x + slot.killer.width / 2, middle);
    EXPECT_GT(slot.victim.x + slot.victim.width / 2, middle);
  }
  // Without this count the test would pass when the icon is not drawn at all, because the checks
  // in the loop would never run.
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace weapon_icons_test
