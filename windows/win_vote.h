#pragma once
// The map vote (window 26), opened on every peer: the maps of the current mode in a grid, one
// vote per peer and opening, counted by the master client and streamed to the others. After
// 10 s the master client takes the map with the most votes (the first listed on a tie) and,
// when it is another map, changes to it 2 s later; otherwise every peer goes back to the HUD.
// Offline the window has no network view and decides on its own.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {
class network_view;
}
class ClassMap;
class gui_button2;
class gui_maps;
class sc_windows;

class win_vote : public eng::Behaviour {
  ENG_TYPE(win_vote, eng::Behaviour)

 public:
  static constexpr float kVoteSeconds = 10;
  static constexpr float kChangeSeconds = 2;
  // Text of the list of the map vote: "Do not choose map".
  static constexpr int kThisMapText = 0;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_this_map;
  eng::Ref<gui_maps> list_maps;
  // The map that won; null before.
  ClassMap* map = nullptr;
  eng::Ref<eng::network_view> network_view;
  bool voted = false;
  float timer = 0;

  void Start() override;
  void Update() override;
  void Activate();
  void Vote(int vote_index);
  void VoteRpc(int vote_index);
  int VoteThisMap();
  void SelectMap();
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  static void Reflect(eng::TypeBuilder<win_vote>& t);

 private:
  void FillList();
  void ClearChoice();
  void TakeVotes();
  // The master client's (or the offline player's) countdown and decision.
  void Decide(float dt);
  bool Decides() const;
  bool IsLoaded(const ClassMap& entry);
  // Who cast the vote being counted, and whether it is that voter's first of this opening.
  int32_t VoteSender() const;
  bool FirstVoteOf(int32_t actor);
  std::vector<int32_t> voters_;
};
