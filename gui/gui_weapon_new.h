#pragma once
// The weapon arc of the weapon choice window: the carried weapons on an arc around the widget's
// point, each with its rounds and spare clips; a finger landing on one selects it at once.
#include <vector>

#include "engine/core/behaviour.h"
#include "game_base/class_weapon.h"
#include "gui/radial_picker.h"

class gui_weapon_new : public eng::Behaviour, public radial::Picker {
  ENG_TYPE(gui_weapon_new, eng::Behaviour)

 public:
  std::vector<ClassWeapon> weapon;
  // The arc's start, read as radians, and the divisor of the half turn the items spread over.
  float start_angle = 180;
  float diff_angle = 2;

  void OnGUI() override;
  // Empties the list and chooses the first place.
  void Reset();

  static void Reflect(eng::TypeBuilder<gui_weapon_new>& t);

 protected:
  float Angle(int i, int n) const override;
  void DrawItem(int i, const Slot& slot) override;
  bool SelectNeedsStyle() const override { return false; }

 private:
  std::vector<widget::Picture> pictures_;
};
