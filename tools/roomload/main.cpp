// roomload: load generator for a room server on loopback.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "tools/cli_number.h"
#include "tools/roomload/load_run.h"

namespace {

using tools_cli::ParseDouble;

// Arguments are taken as flag and value pairs. An unknown flag and a number ParseDouble turns down
// end in the same else, so either one stops the run with the usage text; pairs read before it have
// already changed `options`.
bool ParseArgs(int argc, char** argv, roomload::LoadOptions* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    double value = 0;
    if (arg == "--port" && ParseDouble(argv[i + 1], 1, 65535, &value)) {
      options->port = static_cast<uint16_t>(value);
    } else if (arg == "--rooms" && ParseDouble(argv[i + 1], 1, 100000, &value)) {
      // The lower bound of 1 matters: RunLoad takes client numbers modulo the room count, so zero
      // rooms would divide by zero.
      options->rooms = static_cast<int>(value);
    } else if (arg == "--first-room" && ParseDouble(argv[i + 1], 0, 1000000, &value)) {
      options->first_room = static_cast<int>(value);
    } else if (arg == "--clients" && ParseDouble(argv[i + 1], 1, 100000, &value)) {
      options->clients = static_cast<int>(value);
    } else if (arg == "--rate" && ParseDouble(argv[i + 1], 0.1, 1000, &value)) {
      // RunLoad's workers use 1 / rate as the write period, so the rate has to stay above zero;
      // 0.1 means one write per client every ten seconds.
      options->rate_hz = value;
    } else if (arg == "--seconds" && ParseDouble(argv[i + 1], 0.1, 600, &value)) {
      options->seconds = value;
    } else if (arg == "--ready-file") {
      options->ready_file = argv[i + 1];
    } else if (arg == "--start-file") {
      options->start_file = argv[i + 1];
    } else if (arg == "--ack-hold" && ParseDouble(argv[i + 1], 0, 1000, &value)) {
      options->ack_hold_ms = static_cast<uint32_t>(value);
    } else if (arg == "--threads" && ParseDouble(argv[i + 1], 1, 64, &value)) {
      options->threads = static_cast<int>(value);
    } else {
      return false;
    }
  }
  // Catches a flag without its value, which the loop never reaches: "--rooms" alone gives argc 2
  // and fails, "--rooms 4" gives 3 and passes. No arguments gives 1, which runs the defaults.
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  roomload::LoadOptions options;
  if (!ParseArgs(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: roomload --port P --rooms M --clients N --rate HZ --seconds S "
                 "[--threads T] [--ack-hold MS] [--first-room K] [--ready-file PATH] [--start-file PATH]\n");
    return 2;
  }
  eng::Log::SetLevel(eng::LogLevel::kError);
  const roomload::LoadResult r = roomload::RunLoad(options);
  // Its own CPU is shown so that a run where the load generator is the limit is seen as one.
  std::printf(
      "rooms %d clients %d ops_per_s %.0f p50_ms %.2f p99_ms %.2f errors %lld load_cpu_s %.2f "
      "refused %lld\n",
      options.rooms, options.clients, r.ops_per_s, r.p50_ms, r.p99_ms,
      static_cast<long long>(r.errors), r.cpu_s, static_cast<long long>(r.refused));
  // Refused clients are printed but do not by themselves fail the run; only errors give status 1,
  // while bad arguments give 2.
  return r.errors == 0 ? 0 : 1;
}
