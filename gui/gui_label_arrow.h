#pragma once
// The tutorial hint arrow: a picture that bounces between a rest offset and a far offset beside a
// caption that stays still. Once its target button has been pressed it hides for good: a saved
// key marks the hint as done, and an arrow whose key exists starts disabled in every later scene.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "gui/gui_label.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

class gui_button2;

class gui_label_arrow : public eng::Behaviour, public widget::Placement, public widget::LabelLook {
  ENG_TYPE(gui_label_arrow, eng::Behaviour)

 public:
  // anim_normal moves to the rest offset, anim_target to the far offset; normal and target hold.
  enum class EnumGBACondition { anim_normal = 0, anim_target = 1, normal = 2, target = 3 };
  static constexpr float kArrived = 0.01f;
  static constexpr float kCaptionWidths = 8;

  std::string texture;
  gui_label::EnumGuiAxis axis = gui_label::EnumGuiAxis::none;
  // Degrees; only the arrow picture turns.
  float rotate = 0;
  // Rest and far offsets of the bounce, layout-scale units; speed in those units per second.
  eng::Vector2 offset_position;
  eng::Vector2 target_position;
  float anim_speed = 1;
  EnumGBACondition condition = EnumGBACondition::anim_normal;
  eng::Ref<gui_button2> target_button;
  // Saved-settings key that marks the hint as done; empty: the hint never hides by itself.
  std::string save_name;
  eng::Vector2 offset_pos_temp;
  // The caption's rectangle: the arrow's rectangle without the bounce.
  eng::Rect rect_text;

  void Awake() override;
  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_label_arrow>& t);

 private:
  // Hides the arrow for good once its button has been pressed; true when it did.
  bool Dismiss();
  void Bounce(float dt);
  void MoveTo(const eng::Vector2& goal, EnumGBACondition next, float dt);
  void LayOut();
  widget::Picture picture_;
};
