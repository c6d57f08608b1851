#pragma once
// The records of the window manager's scene data: one entry of the window table with the
// captions it translates at every opening, one help panel, and one entry of the older vote list.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace eng {
class UiText;
}
class gui_box;
class gui_button2;
class gui_label;

// A canvas text shown as text `text_index` of the general text list.
class ClassWinText {
  ENG_RECORD(ClassWinText)

 public:
  eng::Ref<eng::UiText> text;
  int text_index = 0;

  static void Reflect(eng::TypeBuilder<ClassWinText>& t);
};

// A button caption shown as text `text_index` of the general text list.
class ClassWinButton {
  ENG_RECORD(ClassWinButton)

 public:
  eng::Ref<gui_button2> button;
  int text_index = 0;

  static void Reflect(eng::TypeBuilder<ClassWinButton>& t);
};

// A label shown as text `text_index` of the general text list.
class ClassWinLabel {
  ENG_RECORD(ClassWinLabel)

 public:
  eng::Ref<gui_label> label;
  int text_index = 0;

  static void Reflect(eng::TypeBuilder<ClassWinLabel>& t);
};

// One entry of the window table.
class ClassWindow {
  ENG_RECORD(ClassWindow)

 public:
  // What the entry is, for whoever reads the scene file.
  std::string name;
  // The window's root object, carrying its window component; may be empty.
  eng::Ref<eng::Object> window;
  // The game camera runs while the window is shown.
  bool camera = true;
  // The HUD controls and the HUD's GUI are shown while the window is shown.
  bool input = false;
  // Written into the player controller's `controll_local` when the window opens.
  bool controll = false;
  // The round clock pauses while the window is shown.
  bool vote = false;
  std::vector<ClassWinText> text;
  std::vector<ClassWinButton> button;
  std::vector<ClassWinLabel> label;

  static void Reflect(eng::TypeBuilder<ClassWindow>& t);
};

// One help panel: a message box and a second, optional text. Entry 0 has no panel.
class ClassWinHelp {
  ENG_RECORD(ClassWinHelp)

 public:
  eng::Ref<eng::Object> transf;
  eng::Ref<gui_box> label;
  eng::Ref<gui_label> label2;

  static void Reflect(eng::TypeBuilder<ClassWinHelp>& t);
};

// One entry of the older vote list.
class ClassVoteStream {
  ENG_RECORD(ClassVoteStream)

 public:
  int count = 0;
  bool voted = false;

  static void Reflect(eng::TypeBuilder<ClassVoteStream>& t);
};
