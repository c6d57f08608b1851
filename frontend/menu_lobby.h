#pragma once
// Where the room list finds its room server: drawn over the room-list window, the server's
// address (host:port, saved as "room_server") with a Connect button, and a Host button that
// runs the room server inside this program, open to the local network.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_menu;

class menu_lobby : public eng::Behaviour {
  ENG_TYPE(menu_lobby, eng::Behaviour)

 public:
  eng::Ref<sc_menu> menu;
  // The address being typed; saved when Connect is pressed.
  std::string server_text;

  void Start() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<menu_lobby>& t);

 private:
  void DrawServerBar(sc_menu& m, float width, float height);
  void Host(sc_menu& m);
  void Connect(sc_menu& m);
};
