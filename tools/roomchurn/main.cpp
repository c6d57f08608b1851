// roomchurn: churn over the servers of a cluster, then a check of every server's lobby.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "tools/cli_number.h"
#include "tools/roomchurn/churn.h"

namespace {

using tools_cli::ParseDouble;

// "5056,5057,5058"
bool ParsePorts(const std::string& text, std::vector<uint16_t>* ports) {
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    double port = 0;
    if (!ParseDouble(text.substr(start, comma - start).c_str(), 1, 65535, &port)) return false;
    ports->push_back(static_cast<uint16_t>(port));
    start = comma + 1;
  }
  return !ports->empty();
}

bool ParseArgs(int argc, char** argv, roomchurn::ChurnOptions* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    double value = 0;
    if (arg == "--ports" && ParsePorts(argv[i + 1], &options->ports)) {
    } else if (arg == "--clients" && ParseDouble(argv[i + 1], 1, 4000, &value)) {
      options->clients = static_cast<int>(value);
    } else if (arg == "--seconds" && ParseDouble(argv[i + 1], 0.1, 86400, &value)) {
      options->seconds = value;
    } else if (arg == "--seed" && ParseDouble(argv[i + 1], 0, 4e9, &value)) {
      options->seed = static_cast<uint32_t>(value);
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !options->ports.empty();
}

}  // namespace

int main(int argc, char** argv) {
  roomchurn::ChurnOptions options;
  if (!ParseArgs(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: roomchurn --ports P1,P2,... [--clients N] [--seconds S] [--seed K]\n");
    return 2;
  }
  eng::Log::SetLevel(eng::LogLevel::kError);
  const roomchurn::ChurnResult r = roomchurn::RunChurn(options);
  std::printf("operations %lld joins %lld rooms %zu\n", static_cast<long long>(r.operations),
              static_cast<long long>(r.joins), r.rooms);
  for (const roomchurn::LobbyCheck& l : r.lobbies) {
    std::printf("server %u: listed %zu missing %zu extra %zu wrong_count %zu\n", l.port, l.listed,
                l.missing, l.extra, l.wrong_count);
  }
  std::printf("lobbies %s\n", r.consistent() ? "consistent" : "INCONSISTENT");
  return r.consistent() ? 0 : 1;
}
