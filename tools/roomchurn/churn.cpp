#include "tools/roomchurn/churn.h"

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "engine/net/room_client.h"

namespace roomchurn {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kVersion = "roomchurn";

struct Churner {
  std::unique_ptr<eng::RoomClient> client = std::make_unique<eng::RoomClient>();
  int index = 0;
  int rooms_made = 0;
  Clock::time_point next_act;
};

class Churn {
 public:
  explicit Churn(const ChurnOptions& options) : options_(options), random_(options.seed) {
    for (int i = 0; i < options.clients; ++i) {
      auto c = std::make_unique<Churner>();
      c->index = i;
      c->client->SetNickname("churn" + std::to_string(i));
      eng::RoomCallbacks callbacks;
      callbacks.on_joined_room = [this] { ++result_.joins; };
      c->client->AddCallbacks(std::move(callbacks));
      churners_.push_back(std::move(c));
    }
  }

  ChurnResult Run() {
    const auto end = Clock::now() + Seconds(options_.seconds);
    while (Clock::now() < end) {
      for (auto& c : churners_) Step(*c);
      Pause();
    }
    std::vector<Observer> observers;
    for (uint16_t port : options_.ports) observers.push_back(Observe(port));
    Settle(observers);
    result_.rooms = Truth().size();
    for (const Observer& o : observers) {
      result_.lobbies.push_back(Compare(o.port, o.client->RoomList()));
    }
    return result_;
  }

 private:
  static Clock::duration Seconds(double s) {
    return std::chrono::milliseconds(static_cast<int64_t>(s * 1000));
  }
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

  uint16_t AnyPort() {
    return options_
        .ports[std::uniform_int_distribution<size_t>(0, options_.ports.size() - 1)(random_)];
  }
  double Roll() { return std::uniform_real_distribution<double>(0, 1)(random_); }

  void Step(Churner& c) {
    c.client->Service();
    const auto now = Clock::now();
    if (now < c.next_act || !Settled(*c.client)) return;
    c.next_act = now + std::chrono::milliseconds(50 + random_() % 400);
    Act(c);
  }

  // Waiting for the answer of a connect, join or leave.
  static bool Settled(const eng::RoomClient& client) {
    using S = eng::ConnectionState;
    const S s = client.state();
    return s == S::kDisconnected || s == S::kJoinedLobby || s == S::kJoinedRoom ||
           s == S::kConnectedToMaster;
  }

  void Act(Churner& c) {
    eng::RoomClient& client = *c.client;
    ++result_.operations;
    if (client.state() == eng::ConnectionState::kDisconnected) {
      client.Connect("127.0.0.1", AnyPort(), kVersion);
    } else if (client.state() == eng::ConnectionState::kConnectedToMaster) {
      client.JoinLobby();
    } else if (client.InRoom()) {
      ActInRoom(client);
    } else {
      ActInLobby(c);
    }
  }

  void ActInRoom(eng::RoomClient& client) {
    const double roll = Roll();
    if (roll < 0.3) {
      client.LeaveRoom();
    } else if (roll < 0.35) {
      client.Disconnect();
    }
  }

  void ActInLobby(Churner& c) {
    eng::RoomClient& client = *c.client;
    const double roll = Roll();
    const auto& list = client.RoomList();
    if (roll < 0.35) {
      const std::string name =
          "churn-" + std::to_string(c.index) + "-" + std::to_string(c.rooms_made++);
      client.CreateRoom(name, {});
    } else if (roll < 0.8 && !list.empty()) {
      client.JoinRoom(list[random_() % list.size()].name);
    } else if (roll < 0.85) {
      client.Disconnect();
    }
  }


  // Room name to players, from the clients themselves.
  std::map<std::string, int> Truth() const {
    std::map<std::string, int> rooms;
    for (const auto& c : churners_) {
      if (const eng::CurrentRoom* room = c->client->room()) ++rooms[room->name];
    }
    return rooms;
  }

  // A client in the lobby of one server, reading its list.
  struct Observer {
    uint16_t port = 0;
    std::unique_ptr<eng::RoomClient> client;
  };

  Observer Observe(uint16_t port) {
    Observer o{port, std::make_unique<eng::RoomClient>()};
    o.client->Connect("127.0.0.1", port, kVersion);
    const auto deadline = Clock::now() + Seconds(10);
    bool asked = false;
    while (Clock::now() < deadline && !o.client->InLobby()) {
      o.client->Service();
      for (auto& c : churners_) c->client->Service();
      if (!asked && o.client->state() == eng::ConnectionState::kConnectedToMaster) {
        asked = o.client->JoinLobby();
      }
      Pause();
    }
    return o;
  }

  // Services everything until no client waits for an answer and every lobby lists what the
  // clients are in, or the settle time runs out.
  void Settle(std::vector<Observer>& observers) {
    const auto end = Clock::now() + Seconds(options_.settle_seconds);
    while (Clock::now() < end && !Agree(observers)) {
      for (Observer& o : observers) o.client->Service();
      for (auto& c : churners_) c->client->Service();
      Pause();
    }
  }

  bool Agree(const std::vector<Observer>& observers) const {
    for (const auto& c : churners_) {
      if (!Settled(*c->client)) return false;
    }
    for (const Observer& o : observers) {
      const LobbyCheck check = Compare(o.port, o.client->RoomList());
      if (!o.client->InLobby() || check.missing || check.extra || check.wrong_count) return false;
    }
    return true;
  }

  LobbyCheck Compare(uint16_t port, const std::vector<eng::RoomInfo>& list) const {
    const std::map<std::string, int> truth = Truth();
    LobbyCheck check;
    check.port = port;
    check.listed = list.size();
    std::map<std::string, int> listed;
    for (const eng::RoomInfo& room : list) listed[room.name] = room.player_count;
    for (const auto& [name, players] : truth) {
      const auto it = listed.find(name);
      if (it == listed.end()) {
        ++check.missing;
      } else if (it->second != players) {
        ++check.wrong_count;
      }
    }
    for (const auto& [name, players] : listed) check.extra += truth.count(name) ? 0 : 1;
    return check;
  }

  const ChurnOptions options_;
  std::mt19937 random_;
  std::vector<std::unique_ptr<Churner>> churners_;
  ChurnResult result_;
};

}  // namespace

bool ChurnResult::consistent() const {
  for (const LobbyCheck& l : lobbies) {
    if (l.missing || l.extra || l.wrong_count) return false;
  }
  return !lobbies.empty();
}

ChurnResult RunChurn(const ChurnOptions& options) {
  return Churn(options).Run();
}

}  // namespace roomchurn
