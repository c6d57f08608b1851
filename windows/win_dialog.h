#pragma once
// The dialog window (window 18): plays the window manager's current dialog line by line, one
// every 3 s, as a short conversation of at most four lines with each speaker's photo and name.
// Closing it marks the dialog answered, which lets a mission waiting for it go on.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class WorldRules;
class gui_button2;
class gui_inventory_simple;
class gui_label;
class sc_language;
class sc_windows;

class win_dialog : public eng::Behaviour {
  ENG_TYPE(win_dialog, eng::Behaviour)

 public:
  static constexpr float kLineSeconds = 3;
  static constexpr size_t kShownLines = 4;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<WorldRules> script_network;
  eng::Ref<sc_language> script_language;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_label> lab_phone;
  eng::Ref<gui_inventory_simple> inventory;
  int dialog_index = 0;
  float dialog_timer = 0;

  void Activate();
  void Update() override;

  static void Reflect(eng::TypeBuilder<win_dialog>& t);

 private:
  void Close();
  void Advance(float dt);
  void ShowLine(gui_inventory_simple& grid);
};
