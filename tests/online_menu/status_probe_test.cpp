// The reachability probe against the room server's own status page.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/runtime.h"
#include "frontend/sc_menu.h"
#include "frontend/status_probe.h"
#include "server/local_host.h"
#include "server/status_page.h"
#include "tests/online_menu/menu_fixture.h"

namespace frontend_test {
namespace {

// True means the probe has finished, whether well or badly, so callers check succeeded()
// afterwards. False means that ten seconds passed without an end.
bool PollUntilDone(StatusProbe& probe) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (probe.Poll()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(StatusProbeTest, FetchesTheRoomServersStatusPage) {
  roomd::LocalHost host;
  roomd::ServerSettings settings;
  settings.port = 0;
  // The status page listens on a port of its own, apart from the room port, and has to be asked
  // for in the options.
  ASSERT_TRUE(host.Start(settings, {.status_page = true}));
  ASSERT_NE(host.status_port(), 0);
  StatusProbe probe;
  ASSERT_TRUE(probe.Start("http://127.0.0.1:" + std::to_string(host.status_port()) + "/status"));
  ASSERT_TRUE(PollUntilDone(probe));
  EXPECT_TRUE(probe.succeeded()) << probe.error();
  // Searching backwards from position 0 can match just at the start, so this is a prefix test; the
  // rest of the page may vary.
  EXPECT_EQ(probe.body().rfind("roomd ok\n", 0), 0u) << probe.body();
}

TEST(StatusProbeTest, FailuresAreReportedNotSucceeded) {
  roomd::StatusPage page;
  ASSERT_TRUE(page.Start("127.0.0.1", 0, nullptr));
  StatusProbe probe;
  // The page server answers here, but not for this path: the probe finishes, and the HTTP error
  // counts as a failure.
  ASSERT_TRUE(probe.Start("http://127.0.0.1:" + std::to_string(page.port()) + "/nothing"));
  ASSERT_TRUE(PollUntilDone(probe));
  EXPECT_FALSE(probe.succeeded());
  EXPECT_EQ(probe.error(), "HTTP status 404");
  // The port is noted while the page still runs. After Stop nobody listens there, so the second
  // Start on the same probe meets a failed connection instead of an HTTP answer.
  const uint16_t closed = page.port();
  page.Stop();
  ASSERT_TRUE(probe.Start("http://127.0.0.1:" + std::to_string(closed) + "/status"));
  ASSERT_TRUE(PollUntilDone(probe));
  EXPECT_FALSE(probe.succeeded());
  EXPECT_FALSE(probe.error().empty());
  // This address is refused by Start itself, so there is nothing to poll.
  EXPECT_FALSE(probe.Start("file:///etc/passwd")) << "only web addresses are fetched";
}

// The menu's probe fetches the page of the room server it is set to, then connects.
TEST_F(MenuOnlineTest, ProbeOfTheStatusPageLeadsToTheConnection) {
  // A second server beside the fixture's own, started with a status page. The setting below moves
  // the menu from the fixture's server to this one.
  roomd::LocalHost host;
  roomd::ServerSettings settings;
  settings.port = 0;
  ASSERT_TRUE(host.Start(settings, {.status_page = true}));
  MenuPeer& p = AddMenu("Ann");
  p.settings().SetString("room_server", "127.0.0.1:" + std::to_string(host.port()));
  p.peer().runtime();
  p.menu().StartOpt();
  p.menu().multiplayer = true;
  p.menu().wwwGETUrl();
  ASSERT_NE(p.menu().probe(), nullptr);
  // No frame has run since the probe started, so a connection at this point would mean the menu
  // had not waited for the page.
  EXPECT_FALSE(p.client().IsConnecting()) << "nothing connects before the page answers";
  ASSERT_TRUE(StepUntil([&] { return p.client().InLobby(); }));
  EXPECT_TRUE(p.menu().probe()->succeeded());
}

// Once started, the connection check runs every second: a dropped connection comes back.
TEST_F(MenuOnlineTest, TheConnectionCheckConnectsAndKeepsConnecting) {
  MenuPeer& p = AddMenu("Ann");
  p.peer().runtime();
  // Called once in this test; the second arrival in the lobby has to come from the check repeating
  // itself.
  p.menu().CheckInternet();
  ASSERT_TRUE(StepUntil([&] { return p.client().InLobby(); }));
  p.peer().runtime();
  p.client().Disconnect();
  // Makes sure the old connection is gone, otherwise the next wait could pass on it at once.
  ASSERT_FALSE(p.client().IsConnected());
  ASSERT_TRUE(StepUntil([&] { return p.client().InLobby(); })) << "connected again";
}

}  // namespace
}  // namespace frontend_test
