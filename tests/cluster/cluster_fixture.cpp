#include "tests/cluster/cluster_fixture.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "server/cluster/redis_link.h"

namespace cluster_test {
namespace {

uint16_t FreePort(int type) {
  const int fd = socket(AF_INET, type, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

void Pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // Their chatter would bury the test's own output; errors still show.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  Kill();
}

void ChildProcess::Signal(int signal) {
  if (pid_ <= 0) return;
  kill(pid_, signal);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void ChildProcess::Kill() {
  Signal(SIGKILL);
}

void ChildProcess::Terminate() {
  Signal(SIGTERM);
}

uint16_t FreeTcpPort() {
  return FreePort(SOCK_STREAM);
}

uint16_t FreeUdpPort() {
  return FreePort(SOCK_DGRAM);
}

void ClusterFixture::SetUp() {
  redis_port_ = FreeTcpPort();
  redis_ = std::make_unique<ChildProcess>(std::vector<std::string>{
      "redis-server", "--port", std::to_string(redis_port_), "--bind", "127.0.0.1", "--save", "",
      "--appendonly", "no", "--loglevel", "warning"});
  ASSERT_TRUE(WaitForRedis()) << "redis-server did not start (tools/setup.sh installs it)";
}

bool ClusterFixture::WaitForRedis() {
  roomd::RedisLink link("127.0.0.1", redis_port_, 200);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (link.Command({"PING"}).type == roomd::RedisReply::Type::kStatus) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool ClusterFixture::StartServer(size_t index) {
  if (servers_.size() <= index) servers_.resize(index + 1);
  ServerProcess& server = servers_[index];
  server.port = FreeUdpPort();
  server.process = std::make_unique<ChildProcess>(
      std::vector<std::string>{VANTRELL_ROOMD, "--port", std::to_string(server.port), "--cluster",
                               "redis://127.0.0.1:" + std::to_string(redis_port_), "--io-threads",
                               "1", "--logic-threads", "2", "--no-status", "--log-level", "warn"});
  // Answering a client's connection is the sign that it runs.
  eng::RoomClient probe;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (probe.state() == eng::ConnectionState::kDisconnected) {
      probe.Connect("127.0.0.1", server.port, "probe");
    }
    probe.Service();
    if (probe.IsConnected()) return true;
    Pause();
  }
  return false;
}

eng::RoomClient& ClusterFixture::Client(size_t server, const std::string& nickname) {
  auto client = std::make_unique<eng::RoomClient>();
  eng::RoomClient& c = *client;
  clients_.push_back(std::move(client));
  c.SetNickname(nickname);
  c.Connect("127.0.0.1", servers_[server].port, "cluster-test");
  StepUntil([&] { return c.state() == eng::ConnectionState::kConnectedToMaster; });
  c.JoinLobby();
  StepUntil([&] { return c.InLobby(); });
  return c;
}

bool ClusterFixture::StepUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
  while (std::chrono::steady_clock::now() < deadline) {
    for (auto& client : clients_) client->Service();
    if (done()) return true;
    Pause();
  }
  return false;
}

bool ClusterFixture::Lists(const eng::RoomClient& client, const std::string& room) {
  for (const eng::RoomInfo& info : client.RoomList()) {
    if (info.name == room) return true;
  }
  return false;
}

}  // namespace cluster_test
