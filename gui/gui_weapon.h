#pragma once
// The full-circle weapon picker: the carried weapons on a ring around the widget's point, each
// with its rounds and spare clips; a press on one selects it.
#include <vector>

#include "engine/core/behaviour.h"
#include "game_base/class_weapon.h"
#include "gui/radial_picker.h"

class gui_weapon : public eng::Behaviour, public radial::Picker {
  ENG_TYPE(gui_weapon, eng::Behaviour)

 public:
  std::vector<ClassWeapon> weapon;

  void OnGUI() override;
  void Reset();

  static void Reflect(eng::TypeBuilder<gui_weapon>& t);

 protected:
  float Angle(int i, int n) const override { return radial::CircleAngle(i, n); }
  void DrawItem(int i, const Slot& slot) override;
  bool SelectsOnTouchDown() const override { return false; }

 private:
  std::vector<widget::Picture> pictures_;
};
