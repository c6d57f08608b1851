/*
 * Sets up menus that talk to one room server in the same process. The fixture's constructor
 * registers the types and starts the server, AddMenu builds a peer whose settings point at the
 * server's port and whose runtime loads the menu scene, and Connect takes that peer into the
 * lobby. Waiting goes through StepUntil, which steps all the peers in turn on the calling thread,
 * so one menu can wait for what another does. A test that taps must call AddScreen first, because
 * TapAt writes to the input system made there.
 */
#include "tests/online_menu/menu_fixture.h"

#include <chrono>
#include <thread>

#include "engine/app/app.h"
#include "engine/core/runtime.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/install.h"
#include "engine/input/screen.h"
#include "engine/net/register_types.h"
#include "engine/render/register_types.h"
#include "frontend/room_host.h"
#include "frontend/sc_menu_new.h"
#include "tests/game/register_all.h"
#include "tests/harness/scripted_keys.h"
#include "tests/harness_net/test_server_settings.h"

namespace frontend_test {

namespace {

eng::NetworkSettings Fast() {
  eng::NetworkSettings settings;
  settings.client.ping_interval_ms = 100;
  return settings;
}

}  // namespace

void ChooseGame(sc_menu& menu, int map, const std::vector<int>& countries) {
  menu.ChooseCatalogueMap(map);
  sc_menu_new& windows = *menu.script_menu.Get();
  for (size_t i = 0; i < countries.size(); ++i) {
    windows.SetCountryChoice(static_cast<int>(i), countries[i]);
  }
}

MenuPeer::MenuPeer(uint64_t seed, const std::string& name, uint16_t port)
    : peer_(seed, name, Fast()) {
  peer_.runtime();
  // The settings are written before the scene loads, so its components can find them from their
  // first frame.
  settings().SetString(kRoomServerKey, "127.0.0.1:" + std::to_string(port));
  settings().SetString("profile_name", name);
  settings().SetString("profile_index", "id-" + name);
  settings().SetInt("bot_count", 0);
  settings().SetInt("multyplayer", 0);
  settings().SetInt("show_language", 1);
  EXPECT_TRUE(peer_.rt().LoadScene(kMenuScene));
  Step();
}

void MenuPeer::AddScreen() {
  peer_.runtime();
  eng::AppOptions options;
  options.width = static_cast<int>(kScreenWidth);
  options.height = static_cast<int>(kScreenHeight);
  eng::Screen::SetSize(options.width, options.height);
  input_ = peer_.rt()->AddSubsystem(std::make_unique<eng::InputSystem>());
  eng::InstallGui(peer_.rt().runtime(), options);
  // The GUI system is looked up here, so InstallGui has to come first.
  peer_.rt()->GetSubsystem<eng::GuiSystem>()->SetBackend(
      std::make_unique<eng::RecordingGuiBackend>());
}

void MenuPeer::TapAt(const eng::Rect& r) {
  ASSERT_NE(input_, nullptr) << "a tap needs the screen";
  // `r` has y down but touches have y up: a rect at y 100 with height 40 is touched at 720 - 120 =
  // 600.
  const eng::Vector2 at(r.x + r.width / 2, kScreenHeight - (r.y + r.height / 2));
  eng::InputScript& s = eng::test::NewScript(*input_);
  s.At(0).TouchDown(0, at);
  s.At(1).TouchUp(0, at);
}

sc_menu& MenuPeer::menu() {
  sc_menu* m = peer_.runtime().FindObjectOfType<sc_menu>();
  EXPECT_NE(m, nullptr);
  return *m;
}

MenuOnlineTest::MenuOnlineTest() {
  RegisterAllGameFolders();
  eng::RegisterNetTypes();
  eng::RegisterRenderTypes();
  roomd::ServerSettings server = eng::test::TestServerSettings();
  // Port 0 lets the system pick a free port; AddMenu reads the real one from host_.port().
  server.port = 0;
  if (!host_.Start(server)) ADD_FAILURE() << "the room server did not start";
}

MenuOnlineTest::~MenuOnlineTest() {
  // Members are destroyed after this body, so without the clear the server would stop while its
  // clients still exist.
  peers_.clear();
  host_.Stop();
}

MenuPeer& MenuOnlineTest::AddMenu(const std::string& name) {
  peers_.push_back(std::make_unique<MenuPeer>(peers_.size() + 1, name, host_.port()));
  return *peers_.back();
}

bool MenuOnlineTest::StepUntil(const std::function<bool()>& done, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    for (auto& p : peers_) p->Step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void MenuOnlineTest::Connect(MenuPeer& p) {
  p.peer().runtime();
  p.menu().multiplayer = true;
  p.menu().ConnectRoomService();
  // A failed ASSERT leaves Connect but not the calling test.
  ASSERT_TRUE(StepUntil([&] { return p.client().InLobby(); })) << "no lobby";
}

}  // namespace frontend_test
