#pragma once
// The game manager as the match windows see it: the control points a player may spawn at, the
// teams and spectators, the full log, the last killer and the winning team, the coming map and
// the rules shown with it, and the calls of the in-game menu, the map vote and the chat. The
// manager, sc_net_work, derives from it beside WorldRules; a window finds it behind its
// WorldRules reference, so the entities' tests and their stand-ins never see it.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

class ClassCountry;
class ClassLog;
class WorldRules;
class sc_player_network;

class MatchRules {
 public:
  using Records = std::vector<eng::Ref<sc_player_network>>;

  // A control point: where it stands and the team holding it (-1 none).
  struct SpawnPoint {
    eng::Vector3 position;
    int team = -1;
  };
  // One team as the participant lists show it.
  struct TeamRows {
    const ClassCountry* country = nullptr;
    eng::Color color{1, 1, 1, 1};
    int leave_count = 0;
    const Records* members = nullptr;
  };
  // The match rules the map change notice shows.
  struct ShownRules {
    int bot_difficulty = 5;
    bool friendly_fire = false;
    bool drop_weapon = false;
    bool tps = false;
  };

  // The match side of `rules`, or null when it has none (a test's stand-in).
  static MatchRules* Of(WorldRules* rules);
  static const MatchRules* Of(const WorldRules* rules);

  virtual ~MatchRules() = default;

  // --- The spawn point choice.
  virtual std::vector<SpawnPoint> SpawnPoints() const = 0;
  virtual int CurrentPoint() const = 0;
  virtual void SetCurrentPoint(int point) = 0;

  // --- What the lists show.
  virtual std::vector<TeamRows> Teams() const = 0;
  virtual const Records& Spectators() const = 0;
  virtual const std::vector<ClassLog>& FullLog() const = 0;
  virtual const sc_player_network* Killer() const = 0;
  virtual int Winner() const = 0;
  // The catalogue map the game is changing to.
  virtual int ComingMap() const = 0;
  virtual ShownRules Rules() const = 0;
  virtual const std::string& PlayerName() const = 0;
  virtual int FakePlayerMax() const = 0;
  virtual void SetFakePlayerMax(int limit) = 0;
  // This peer runs the rules: the master client, or the single player offline.
  virtual bool RunsRules() const = 0;

  // --- The in-game menu, the vote and the chat.
  // Rebuilds the teams' member lists and opens the in-game menu.
  virtual void OpenMenu() = 0;
  virtual void Spectator() = 0;
  virtual void AddBot(bool _fake) = 0;
  virtual void RemBot() = 0;
  virtual void SortList() = 0;
  virtual void TeamWin(int _team) = 0;
  virtual void VoteMap() = 0;
  virtual void ChangeMap(int _map) = 0;
  virtual void OpenWindows(int _window) = 0;
  virtual void MessageSend(const std::string& _message, int _type, bool _all) = 0;
  // Time back to normal, out of the room, and the main menu.
  virtual void LeaveToMenu() = 0;

 protected:
  MatchRules() = default;
  MatchRules(const MatchRules&) = default;
  MatchRules& operator=(const MatchRules&) = default;
};
