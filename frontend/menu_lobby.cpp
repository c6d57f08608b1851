/*
 * Draws the room-server row over the menu's room list and acts on its two buttons. Start loads the
 * saved address into server_text, which the text field then edits in place. Connect saves that
 * address, while Host starts a server in this process; both then drop the current connection and
 * have the menu fetch the list again.
 */
#include "frontend/menu_lobby.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/gui/gui.h"
#include "engine/input/screen.h"
#include "engine/net/network_manager.h"
#include "frontend/room_host.h"
#include "frontend/sc_menu.h"
#include "game_base/sc_info.h"

namespace {

constexpr float kButtonHeight = 44, kGap = 8;

}  // namespace

void menu_lobby::Start() {
  server_text = eng::SavedSettings::GetString(kRoomServerKey, kDefaultRoomServer);
}

void menu_lobby::OnGUI() {
  sc_menu* m = menu.Get();
  // The row shows only on window 1, and not while the menu is loading or a room is being joined.
  if (!m || sc_info::gui_disabled || m->loading || m->window != 1) return;
  if (!m->join_room.name.empty()) return;
  DrawServerBar(*m, static_cast<float>(eng::Screen::width()),
                static_cast<float>(eng::Screen::height()));
}

// One row under the room list: the room server's address, a connect button and the host
// button.
void menu_lobby::DrawServerBar(sc_menu& m, float width, float height) {
  constexpr float kLabel = 130, kField = 220, kConnect = 120, kHost = 300;
  const float y = 0.76f * height;
  // Centres the row: the four widths and three gaps add up to 794, so a screen 1280 wide starts it
  // at 243.
  float x = (width - (kLabel + kField + kConnect + kHost + 3 * kGap)) / 2;
  eng::GUI::Label({x, y, kLabel, kButtonHeight}, "Room server");
  x += kLabel + kGap;
  eng::GUI::SetNextControlID("lobby_server");
  server_text = eng::GUI::TextField({x, y, kField, kButtonHeight}, server_text, 64);
  x += kField + kGap;
  eng::GUI::SetNextControlID("lobby_connect");
  if (eng::GUI::Button({x, y, kConnect, kButtonHeight}, "Connect")) Connect(m);
  x += kConnect + kGap;
  const RoomHostService* service = RoomHostService::Of(runtime());
  const bool hosting = service && service->hosting();
  eng::GUI::SetNextControlID("lobby_host");
  const std::string caption = hosting ? "Hosting on port " + std::to_string(service->port())
                                      : "Host on this computer";
  // The button is still drawn while hosting, but a press then does nothing.
  if (eng::GUI::Button({x, y, kHost, kButtonHeight}, caption) && !hosting) Host(m);
}

void menu_lobby::Connect(sc_menu& m) {
  std::string host;
  uint16_t port = 0;
  // Text that does not parse is neither saved nor acted on, so the current connection stays up.
  if (!ParseHostPort(server_text, &host, &port)) {
    m.Log("The room server's address is host:port");
    return;
  }
  eng::SavedSettings::SetString(kRoomServerKey, server_text);
  if (eng::NetworkManager* network = eng::NetworkManager::Of(*this)) network->client().Disconnect();
  m.wwwGETUrl();
}

void menu_lobby::Host(sc_menu& m) {
  eng::NetworkManager* network = eng::NetworkManager::Of(*this);
  if (!network) return;
  std::string host;
  uint16_t port = RoomHostService::kDefaultPort;
  // Only the port matters here, so the result is ignored; this relies on a failed parse leaving
  // the default port in place.
  ParseHostPort(server_text, &host, &port);
  if (!RoomHostService::Install(runtime()).Host(*network, port)) {
    m.Log("The port is taken: is a room server running already?");
    return;
  }
  // Reached only once the server runs and the settings point at it, so a failed start keeps the
  // old connection.
  network->client().Disconnect();
  m.wwwGETUrl();
}

void menu_lobby::Reflect(eng::TypeBuilder<menu_lobby>& t) {
  t.Field("menu", &menu_lobby::menu);
}
