#pragma once
// A Redis server and room servers as child processes on loopback, and room clients stepped
// until a condition holds, for the tests of servers that share one lobby.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/room_client.h"

namespace cluster_test {

// A program run as a child; it is killed when this goes.
class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running() const { return pid_ > 0; }
  // SIGKILL: the program has no chance to tidy up, as in a crash.
  void Kill();
  void Terminate();

 private:
  void Signal(int signal);
  pid_t pid_ = -1;
};

uint16_t FreeTcpPort();
uint16_t FreeUdpPort();

class ClusterFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts room server `index` (0, 1, 2 ...) in the cluster; true once it answers.
  bool StartServer(size_t index);
  uint16_t server_port(size_t index) const { return servers_[index].port; }
  void KillServer(size_t index) { servers_[index].process->Kill(); }
  void StopServer(size_t index) { servers_[index].process->Terminate(); }

  // A client connected to server `index`, in its lobby.
  eng::RoomClient& Client(size_t server, const std::string& nickname);
  // Steps every client until `done` holds or the time (real seconds) runs out.
  bool StepUntil(const std::function<bool()>& done, double seconds = 20);
  static bool Lists(const eng::RoomClient& client, const std::string& room);

  uint16_t redis_port_ = 0;

 private:
  struct ServerProcess {
    uint16_t port = 0;
    std::unique_ptr<ChildProcess> process;
  };
  bool WaitForRedis();

  std::unique_ptr<ChildProcess> redis_;
  std::vector<ServerProcess> servers_;
  std::vector<std::unique_ptr<eng::RoomClient>> clients_;
};

}  // namespace cluster_test
