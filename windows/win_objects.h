#pragma once
// The items window (window 11): the carried objects of the player's loadout and then of the
// pocket on a ring; the take button uses the chosen one to heal the character and empties its
// place. Nothing is used at full health, while an object is in the hands, or from an empty place.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class WorldAssets;
class WorldRules;
class gui_button2;
class gui_objects;
class sc_windows;

class win_objects : public eng::Behaviour {
  ENG_TYPE(win_objects, eng::Behaviour)

 public:
  eng::Ref<sc_windows> script_windows;
  eng::Ref<WorldRules> script_network;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_take;
  eng::Ref<gui_objects> inventory_objects;

  void Update() override;
  void Activate();
  void Activate2();

  static void Reflect(eng::TypeBuilder<win_objects>& t);

 private:
  // The place behind ring position `i`: the loadout's six, then the pocket's six; null past them.
  int* Place(int i);
  const WorldAssets* Catalogue() const;
  // Uses the chosen object; false when nothing was used.
  bool Take();
  void Close();
};
