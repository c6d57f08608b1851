// Which port --host serves on, from --server, the saved address and the default.
#include <string>

#include <gtest/gtest.h>

#include "frontend/room_host.h"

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

}  // namespace
}  // namespace frontend_test
