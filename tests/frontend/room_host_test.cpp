// Which port --host serves on, from --server, the saved address and the default.
#include <string>

#include <gtest/gtest.h>

#include "frontend/room_host.h"
#include "game_base/catalogue_records.h"

namespace frontend_test {
namespace {

TEST(RoomHostPortTest, TheGivenServerWinsOverTheSavedAddress) {
  struct Case {
    std::string pinned;
    std::string saved;
    uint16_t port;
  };
  const Case cases[] = {{"", "127.0.0.1:5056", 5056},
                        {"127.0.0.1:5077", "127.0.0.1:5056", 5077},
                        {"", "10.0.0.2:6000", 6000},
                        {"no-port", "127.0.0.1:6001", 6001},
                        {"127.0.0.1:99999", "garbage", RoomHostService::kDefaultPort}};
  for (const Case& c : cases) {
    EXPECT_EQ(HostingPort(c.pinned, c.saved), c.port) << c.pinned << " / " << c.saved;
  }
}

// --host plays the saved mode (--set mod=N) when the map has it, not the menu's own choice.
TEST(RoomHostModeTest, TheSavedModeWhenTheMapHasItElseTheMapsFirst) {
  using Mod = WorldRules::EnumMod;
  ClassMap map;
  map.mods = {Mod::Bomb, Mod::CaptureFlag, Mod::CapturePoint};
  EXPECT_EQ(HostedMode(map, static_cast<int>(Mod::CaptureFlag)), static_cast<int>(Mod::CaptureFlag));
  EXPECT_EQ(HostedMode(map, static_cast<int>(Mod::CapturePoint)), static_cast<int>(Mod::CapturePoint));
  EXPECT_EQ(HostedMode(map, static_cast<int>(Mod::Standart)), static_cast<int>(Mod::Bomb));
  map.mods.clear();
  EXPECT_EQ(HostedMode(map, static_cast<int>(Mod::Revival)), static_cast<int>(Mod::Revival));
}

}  // namespace
}  // namespace frontend_test
