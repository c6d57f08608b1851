#pragma once
// The chat window (window 7): a text entry and a send button. A sent line reaches every peer's
// chat log through the game manager, which puts the sender's name from his own record in front
// and cuts long lines.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class gui_button2;
class gui_mobile_label;
class sc_windows;

class win_chat : public eng::Behaviour {
  ENG_TYPE(win_chat, eng::Behaviour)

 public:
  eng::Ref<sc_windows> script_windows;
  eng::Ref<gui_mobile_label> lab_message;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_send;

  void Update() override;
  // Sends the entered text, then empties the entry; an empty entry sends nothing.
  void SendMessage();

  static void Reflect(eng::TypeBuilder<win_chat>& t);
};
