#pragma once
// The object ring of the items window: the carried-object catalogue entries of `objects` on a
// full circle around the widget's point (0, an empty place, shows entry 0's picture); a finger
// landing on one selects it at once.
#include <vector>

#include "engine/core/behaviour.h"
#include "gui/radial_picker.h"

class gui_objects : public eng::Behaviour, public radial::Picker {
  ENG_TYPE(gui_objects, eng::Behaviour)

 public:
  std::vector<int> objects;

  void OnGUI() override;
  void Reset();

  static void Reflect(eng::TypeBuilder<gui_objects>& t);

 protected:
  float Angle(int i, int n) const override { return radial::CircleAngle(i, n); }
  void DrawItem(int i, const Slot& slot) override;

 private:
  std::vector<widget::Picture> pictures_;
};
