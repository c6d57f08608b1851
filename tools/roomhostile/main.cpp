// roomhostile: hostile clients against a room server, for the load figures under attack.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "tools/cli_number.h"
#include "tools/roomhostile/attacks.h"

namespace {

using tools_cli::ParseDouble;

bool ParseArgs(int argc, char** argv, roomhostile::AttackOptions* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    const char* text = argv[i + 1];
    double value = 0;
    if (arg == "--attack" && roomhostile::ParseAttack(text, &options->attack)) {
    } else if (arg == "--server") {
      options->server = text;
    } else if (arg == "--from") {
      options->from = text;
    } else if (arg == "--port" && ParseDouble(text, 1, 65535, &value)) {
      options->port = static_cast<uint16_t>(value);
    } else if (arg == "--clients" && ParseDouble(text, 1, 8000, &value)) {
      options->clients = static_cast<int>(value);
    } else if (arg == "--seconds" && ParseDouble(text, 0.1, 3600, &value)) {
      options->seconds = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  roomhostile::AttackOptions options;
  if (!ParseArgs(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: roomhostile --attack flood|idle|rooms|oversized|reconnect [--port P] "
                 "[--server IP] [--from IP] [--clients N] [--seconds S]\n");
    return 2;
  }
  eng::Log::SetLevel(eng::LogLevel::kError);
  const roomhostile::AttackResult r = roomhostile::RunAttack(options);
  std::printf("connections %lld sent %lld answers %lld refusals %lld dropped %lld rooms %lld\n",
              static_cast<long long>(r.connections), static_cast<long long>(r.sent),
              static_cast<long long>(r.answers), static_cast<long long>(r.refusals),
              static_cast<long long>(r.dropped), static_cast<long long>(r.accepted));
  return 0;
}
