// The server list: the rooms of the lobby with their made-up rows, the status line, the player
// count, drag scrolling, the loading label, and the connection to the room service with the
// reachability probe of its status page.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/application.h"
#include "engine/input/screen.h"
#include "engine/net/network_manager.h"
#include "frontend/room_host.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_menu_new.h"
#include "frontend/server_row.h"
#include "frontend/status_probe.h"
#include "game_base/functions.h"
#include "game_base/sc_info.h"
#include "text/sc_language.h"

namespace {

// Draws the room list and keeps the menu connected to the room service. CheckInternet and the
// status probe both lead to ConnectRoomService, whose callback joins the lobby; the client's room
// list then feeds the player count and the rows. OnGUI lays out the screen in each GUI pass and
// stores the rectangle and scrollbar sizes that UpdateScroll works from. Made-up rows follow the
// real rooms and appear only when there is at least one real room. GUI colour and enabled state
// are shared by all controls, so the drawing methods set them back when done.
const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kBlue{0, 0, 1, 1};

// Two rooms and five made-up rows give 7, but no rooms give 0. The loops in DrawServerList follow
// the same rule, so that the scroll height fits what is drawn.
int RowCount(size_t rooms, size_t fakes) {
  return static_cast<int>(rooms + (rooms > 0 ? fakes : 0));
}

}  // namespace

void sc_menu::CreateFakeServers() {
  const sc_info* info = script_info.Get();
  if (!info || info->map.size() < 2) return;
  eng::Random& random = runtime().random();
  // The limit is drawn anew at each test, and the upper bound is exclusive. The loop therefore
  // ends with 3 to 9 rows, and small numbers are likelier than with a single draw. Rows already
  // present count towards it, so a repeated call may add none.
  while (static_cast<int>(fake_servers.size()) < random.Range(3, 10)) {
    ClassFakeServer f;
    f.name = "Game Name " + std::to_string(random.Range(0, 10000));
    f.map = random.Range(0, static_cast<int>(info->map.size()) - 1);
    const ClassMap& map = info->map[static_cast<size_t>(f.map)];
    if (!map.mods.empty()) {
      f.mod = static_cast<int>(map.mods[random.Range(0, static_cast<int>(map.mods.size()))]);
    }
    f.max_players = random.Range(1, 10);
    // Draws one country for each team slot; two slots may get the same one.
    for (int s = 0; s < map.teams && !map.countries.empty(); ++s) {
      f.country.push_back(map.countries[random.Range(0, static_cast<int>(map.countries.size()))]);
    }
    fake_servers.push_back(std::move(f));
  }
}

void sc_menu::CountPlayers() {
  const eng::RoomClient* room = Room();
  players_online = 0;
  if (!room) return;
  for (const eng::RoomInfo& r : room->RoomList()) players_online += Row(r).players;
  // Made-up rows are not drawn without a real room, so their players are not counted then either.
  // Otherwise each counts as full, matching the numbers in its row.
  if (room->RoomList().empty()) return;
  for (const ClassFakeServer& f : fake_servers) players_online += f.max_players;
}

void sc_menu::UpdateScroll() {
  // The strips of the scrollbars are cut off, so that pulling a bar is not also taken as dragging
  // the list.
  update_scroll.rect_without_scroll =
      eng::Rect(rect.x, rect.y, rect.width - temp_scroll_size.x, rect.height - temp_scroll_size.y);
  const float delta = Functions::IsMoved(update_scroll.rect_without_scroll).y;
  if (delta != 0) {
    update_scroll.move_delta = delta;
  } else {
    const float step = 100 * Functions::GetDeltaTime();
    const float speed = update_scroll.move_delta;
    // After a drag the list glides on, losing 100 units of speed per second: at 30 it stops after
    // 0.3 seconds. Clamping at 0 keeps a long frame from turning the motion round.
    update_scroll.move_delta = speed > 0 ? std::max(0.0f, speed - step) : std::min(0.0f, speed + step);
  }
  if (update_scroll.move_delta != 0) scrollPosition.y += update_scroll.move_delta;
  Functions::CanPress(update_scroll);
}

void sc_menu::CheckInternet() {
  // Books the next check before anything else, so the check repeats every second even when there
  // is no client yet.
  Invoke("CheckInternet", 1);
  const eng::RoomClient* room = Room();
  // An attempt still under way is left alone; starting over each second could keep it from ever
  // finishing.
  if (room && !room->IsConnected() && !room->IsConnecting()) ConnectRoomService();
}

void sc_menu::QueueRunning() {
  if (eng::RoomClient* room = Room()) room->SetQueuePaused(false);
}

// Fetches the status page; the connection follows when it has answered.
void sc_menu::wwwGETUrl() {
  // One probe at a time: a call during a running probe does nothing.
  if (probe_ && probe_->running()) return;
  // The status address is built from the network settings, so the server must be chosen before
  // StatusUrl() is read.
  PointAtRoomServer();
  if (!probe_) probe_ = std::make_unique<StatusProbe>();
  if (!probe_->Start(StatusUrl())) eng::Log::Warn("menu: status page: ", probe_->error());
}

void sc_menu::ProbeStep() {
  if (!probe_ || !probe_->running() || !probe_->Poll()) return;
  // A failed probe is only logged and starts no connection from here.
  if (!probe_->succeeded()) {
    eng::Log::Info("menu: status page ", StatusUrl(), ": ", probe_->error());
    return;
  }
  const eng::RoomClient* room = Room();
  // CheckInternet may have connected while the page was being fetched, so the state is tested
  // again.
  if (room && !room->IsConnected() && !room->IsConnecting()) ConnectRoomService();
}

std::string sc_menu::StatusUrl() const {
  eng::NetworkManager* network = Network();
  return network ? RoomServerStatusUrl(network->settings()) : std::string();
}

// The lobby is joined as soon as the connection is up, so that the list fills.
void sc_menu::ConnectRoomService() {
  eng::NetworkManager* network = Network();
  if (!network) return;
  // Registered once, with 0 meaning not yet. This method runs again for every reconnect, and each
  // further registration would join the lobby one more time.
  if (room_callbacks_ == 0) {
    eng::RoomCallbacks callbacks;
    eng::NetworkManager* manager = network;
    // Captures the network manager and not the menu, so the callback does not depend on this
    // object's lifetime.
    callbacks.on_connected = [manager] { manager->client().JoinLobby(); };
    room_callbacks_ = network->client().AddCallbacks(std::move(callbacks));
  }
  // The server is applied before each connection, so a changed choice takes effect at the next
  // attempt.
  PointAtRoomServer();
  network->Connect(version);
}

// A running RoomHostService decides the server; the saved choice counts only when there is none.
void sc_menu::PointAtRoomServer() {
  eng::NetworkManager* network = Network();
  if (!network) return;
  if (const RoomHostService* service = RoomHostService::Of(runtime())) {
    service->ApplyServer(*network);
  } else {
    ApplySavedRoomServer(*network);
  }
}

void sc_menu::OnGUI() {
  // Without a GUI pass (a runtime with no GUI service) there is nothing to lay out.
  const eng::GuiSystem* gui = eng::GuiSystem::Active();
  if (sc_info::gui_disabled || !gui || !gui->in_pass()) return;
  const auto width = static_cast<float>(eng::Screen::width());
  const auto height = static_cast<float>(eng::Screen::height());
  rect = eng::Rect(0, 0, width, 0.85f * height);
  temp_scroll_size = eng::Vector2(0.035f * width, 0.1f * height);
  // Returns before the area and scroll view are opened, so no Begin call is left without its End.
  if (loading) return DrawLoading(width);
  eng::GUILayout::BeginArea(rect);
  scroll_0 = eng::GUILayout::BeginScrollView(scroll_0);
  if (window == 1) DrawStatusLine();
  if (window == 1) DrawServerList(width, height);
  if (window == 0) DrawWindow0(width);
  if (window == 2) DrawWindow2(width, height);
  if (window == 10) DrawWindow10(width, height);
  eng::GUILayout::EndScrollView();
  if (draw_buttons) DrawButtonBar(height);
  eng::GUILayout::EndArea();
}

void sc_menu::DrawLoading(float width) {
  eng::GUI::Label(eng::Rect(0, 0, width, 40), "LOADING ...");
  for (const eng::Ref<eng::Object>& element : loading_elements) {
    eng::Object* object = element.Get();
    if (!object) continue;
    eng::Vector3 p = object->transform().local_position();
    // The step is per GUI pass and not per second: an element needs about 100 passes to go from 0
    // to 1, where it starts again.
    p.x += 0.01f;
    if (p.x > 1) p.x = 0;
    object->transform().set_local_position(p);
  }
}

void sc_menu::DrawStatusLine() {
  const eng::RoomClient* room = Room();
  // Any state other than disconnected counts, so the line is already green while the connection is
  // being made.
  const bool connected = room && room->state() != eng::ConnectionState::kDisconnected;
  std::string line = room ? room->StateName() : "Disconnected";
  const sc_menu_new* windows = script_menu.Get();
  if (windows && windows->auto_create_game) {
    const sc_info* info = script_info.Get();
    const int m = eng::SavedSettings::GetInt("auto_create_mod");
    // The saved number may not fit the current mode table; the brackets then stay without a name.
    const bool known = info && m >= 0 && m < static_cast<int>(info->mod.size());
    line += "(A-" + (known ? ModEnumName(info->mod[static_cast<size_t>(m)].mod) : "") + ")";
  } else {
    line += " " + std::to_string(players_online);
  }
  eng::GUI::color = connected ? kGreen : kRed;
  eng::GUILayout::Label(line);
  // The colour tints everything drawn afterwards, so it goes back to white.
  eng::GUI::color = kWhite;
}

// A row is a tenth of the screen height: at height 600, row 3 starts 180 below the top of the
// list. Columns start element_step apart but are element_width wide, both as fractions of the
// screen width.
eng::Rect sc_menu::Cell(int column, int row, float width, float height) const {
  const float h = height / 10;
  return eng::Rect(servers_pos.x * width + static_cast<float>(column) * element_step * width,
                   servers_pos.y * height + h * static_cast<float>(row), element_width * width, h);
}

void sc_menu::DrawServerList(float width, float height) {
  const eng::RoomClient* room = Room();
  // Gives the reference below something to bind to when there is no client.
  const std::vector<eng::RoomInfo> none;
  const std::vector<eng::RoomInfo>& rooms = room ? room->RoomList() : none;
  const float h = height / 10;
  const int rows = RowCount(rooms.size(), fake_servers.size());
  const eng::Rect view(0, 0.25f * height, width, 0.5f * height);
  // At height 600, seven rows need 420 against a view of 300, so the list scrolls.
  const eng::Rect content(0, 0.25f * height, 0.5f * width, h * static_cast<float>(rows));
  scrollPosition = eng::GUI::BeginScrollView(view, scrollPosition, content);
  for (size_t i = 0; i < rooms.size(); ++i) {
    eng::GUI::PushID(static_cast<int>(i));
    DrawRoomRow(rooms[i], static_cast<int>(i), width, height);
    eng::GUI::PopID();
  }
  for (size_t i = 0; !rooms.empty() && i < fake_servers.size(); ++i) {
    // The numbers continue after the real rooms, so each row's controls keep an ID of their own:
    // with 3 rooms the first made-up row is 3.
    eng::GUI::PushID(static_cast<int>(rooms.size() + i));
    DrawFakeRow(fake_servers[i], static_cast<int>(rooms.size() + i), width, height);
    eng::GUI::PopID();
  }
  eng::GUI::EndScrollView();
}

void sc_menu::DrawRowBox(int row, bool studio, float width, float height) {
  // Flips with each row drawn, so neighbouring rows differ in opacity.
  box_list_color = !box_list_color;
  const float alpha = box_list_color ? 100.0f / 255 : 200.0f / 255;
  eng::GUI::color = studio ? eng::Color(0, 1, 0, alpha) : eng::Color(1, 1, 1, alpha);
  const eng::Rect cell = Cell(0, row, width, height);
  eng::GUI::Box(eng::Rect(0, cell.y, width, cell.height), "");
  eng::GUI::color = kWhite;
}

void sc_menu::DrawRoomRow(const eng::RoomInfo& room, int i, float width, float height) {
  const ServerRow row = Row(room);
  DrawRowBox(i, row.studio, width, height);
  eng::GUI::Label(Cell(0, i, width, height), row.name);
  eng::GUI::color = kBlue;
  eng::GUI::Label(Cell(1, i, width, height), row.mod_text);
  eng::GUI::color = kRed;
  eng::GUI::Label(Cell(2, i, width, height), row.map_text);
  eng::GUI::color = kGreen;
  eng::GUI::Label(Cell(4, i, width, height),
                  std::to_string(row.players) + "/" + std::to_string(row.capacity));
  eng::GUI::color = kWhite;
  // Drawn after the colour is white again, as the tint would also colour the flags.
  DrawFlags(FlagCountries(row), i, width, height);
  if (row.studio) {
    const float h = height / 10;
    const eng::Rect cell = Cell(0, i, width, height);
    eng::GUI::Box(eng::Rect(0.1f * h, cell.y + 0.1f * h, 0.8f * h, 0.8f * h), "*");
  }
  // The button does not react while can_press is false, which ties it to the drag handling in
  // UpdateScroll. It is switched back on after the row, or later controls would stay off too.
  Functions::GUIEnabled(update_scroll.can_press);
  const sc_language* language = script_language.Get();
  // Uses the English word when there is no language object or it has no such text.
  auto caption = [language](int id, const char* english) {
    auto text = language ? language->Text(language->menu_servers, id) : std::nullopt;
    return text ? std::string(*text) : std::string(english);
  };
  const eng::Rect button = Cell(5, i, width, height);
  if (row.button == ServerRow::Button::kUpdate) {
    if (eng::GUI::Button(button, caption(6, "Update"))) eng::Application::OpenURL(update_link);
  } else if (row.button == ServerRow::Button::kOldVersion) {
    // The result is ignored on purpose: a room of an older version cannot be joined, and the
    // button only says so.
    eng::GUI::Button(button, caption(7, "Old version"));
  } else {
    eng::GUI::color = row.full ? kRed : kWhite;
    // A full room has its button in red, but the press still goes to Join.
    if (eng::GUI::Button(button, caption(5, "Join"))) Join(room);
    eng::GUI::color = kWhite;
  }
  Functions::GUIEnabled(true);
}

void sc_menu::DrawFakeRow(const ClassFakeServer& f, int i, float width, float height) {
  DrawRowBox(i, false, width, height);
  const sc_info* info = script_info.Get();
  const bool map_ok = info && f.map >= 0 && f.map < static_cast<int>(info->map.size());
  eng::GUI::Label(Cell(0, i, width, height), f.name);
  eng::GUI::color = kBlue;
  eng::GUI::Label(Cell(1, i, width, height), ModName(static_cast<WorldRules::EnumMod>(f.mod)));
  eng::GUI::color = kRed;
  eng::GUI::Label(Cell(2, i, width, height),
                  map_ok ? info->map[static_cast<size_t>(f.map)].name : std::string());
  eng::GUI::color = kGreen;
  // The same number stands on both sides, so the row reads as full, and its button below only logs
  // that.
  eng::GUI::Label(Cell(4, i, width, height),
                  std::to_string(f.max_players) + "/" + std::to_string(f.max_players));
  eng::GUI::color = kWhite;
  DrawFlags(f.country, i, width, height);
  Functions::GUIEnabled(update_scroll.can_press);
  const sc_language* language = script_language.Get();
  auto text = language ? language->Text(language->menu_servers, 5) : std::nullopt;
  eng::GUI::color = kRed;
  if (eng::GUI::Button(Cell(5, i, width, height), text ? std::string(*text) : "Join")) {
    Log("Server is full");
  }
  eng::GUI::color = kWhite;
  Functions::GUIEnabled(true);
}

// A team slot's country by its flag (a numbered tile when the flag cannot be had), with a
// small mark between the slots. `flags` holds country numbers, -1 for none.
void sc_menu::DrawFlags(const std::vector<int>& flags, int i, float width, float height) {
  // Leaves before the width is divided by the number of flags.
  if (flags.empty()) return;
  const eng::Rect column = Cell(3, i, width, height);
  const float w = column.width / static_cast<float>(flags.size());
  // Each flag is twice as wide as high and centred in the row: two flags in a column 100 wide are
  // 50 by 25, starting 12.5 above the middle. The mark between them is w / 2 wide and centred on
  // the line where they meet.
  const float y = column.y + column.height / 2 - w / 4;
  for (size_t s = 0; s < flags.size(); ++s) {
    const float x = column.x + w * static_cast<float>(s);
    if (flags[s] >= 0) DrawFlag(flags[s], eng::Rect(x, y, w, w / 2));
    if (s > 0) eng::GUI::Label(eng::Rect(x - w / 4, y, w / 2, w / 2), "vs");
  }
}

void sc_menu::DrawFlag(int country, const eng::Rect& where) {
  const sc_menu_new* windows = script_menu.Get();
  // Only the upper end is checked; the caller has already left out negative numbers.
  const bool known = windows && country < static_cast<int>(windows->country.size());
  const std::string& path = known ? windows->country[static_cast<size_t>(country)].flag : "";
  const eng::GuiTexture* flag =
      path.empty() ? nullptr : runtime().resources().Load<eng::GuiTexture>(path);
  if (flag) {
    eng::GUI::DrawTexture(where, flag);
  } else {
    // Counts from 1 for the reader, so country 0 shows as "1".
    eng::GUI::Box(where, std::to_string(country + 1));
  }
}

// A room's creator gives each team slot a position in the map's country list; the flag is
// that country's.
std::vector<int> sc_menu::FlagCountries(const ServerRow& row) const {
  const sc_info* info = script_info.Get();
  if (!info || row.map < 0 || row.map >= static_cast<int>(info->map.size())) return row.flags;
  const std::vector<int>& countries = info->map[static_cast<size_t>(row.map)].countries;
  std::vector<int> out = row.flags;
  for (int& c : out) {
    // With the map's countries {4, 7, 2}, the slots {1, 0, -1} become {7, 4, -1}. A position
    // outside the list stays as it is, and for an unknown map the whole row does.
    if (c >= 0 && c < static_cast<int>(countries.size())) c = countries[static_cast<size_t>(c)];
  }
  return out;
}
