#pragma once
// The window manager as the layers below it see it: which window is open, the HUD control
// holder, and the calls that open windows and help panels. The window manager, sc_windows,
// derives from it and registers itself as the runtime's WindowOpener service when attached.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}
class ClassInput;
class sc_vehicle;

class WindowOpener : public eng::Behaviour {
  ENG_TYPE(WindowOpener, eng::Behaviour)

 public:
  // The window manager registered with the runtime of `component`'s scene, or null.
  static WindowOpener* Of(const eng::Component& component);

  // The open window; 0 is the HUD.
  int window_index = 0;
  eng::Ref<eng::Object> minimap;
  eng::Ref<eng::Object> input;
  // What the inventory window shows besides the carried items: a vehicle's trunk or a house's
  // storage; none for the inventory alone.
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<eng::Object> script_house;
  // The place a window serving several places was opened for, set by the build places.
  int type_index = 0;
  // The job building that opened the work window; cleared on every return to the HUD.
  eng::Ref<eng::Object> script_factory;

  // Makes window `index` the only one shown.
  virtual void OpenWindow(int index) = 0;
  // Shows help panel `panel` and hides the others (0 hides all).
  virtual void OpenWindowHelp(int panel, int text_id, std::optional<std::string> first,
                              std::optional<std::string> second) = 0;
  // Shows instruction panel `index` and hides the others (0 hides all).
  virtual void OpenHelper(int index) = 0;
  // Ends the local player's taxi or ambulance call.
  virtual void UndoChallenge() = 0;
  // Whether the open window shows the HUD's controls; a window over them keeps them hidden.
  virtual bool HudShown() const { return true; }
  // The HUD control holder.
  virtual ClassInput& HudControls() = 0;
  virtual const ClassInput& HudControls() const = 0;

 protected:
  WindowOpener() = default;
  void OnAttach() override;
};
