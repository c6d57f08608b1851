// Room server settings for tests that are not about the server's own load refusals. A loaded
// test machine lags the server's threads, and a busy server turns new clients and rooms away,
// which would fail a test of something else; the refusals are tested with their own settings.
#pragma once

#include "server/settings.h"

namespace eng::test {

inline roomd::ServerSettings TestServerSettings() {
  roomd::ServerSettings settings;
  settings.busy_lag_ms = -1;
  return settings;
}

}  // namespace eng::test
