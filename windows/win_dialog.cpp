/*
 * Activate rewinds the dialog and empties the grid, and Update then adds lines on a timer until
 * the dialog runs out or the back button closes it. dialog_index is the next line to show and
 * dialog_timer the time since the last one.
 */
#include "windows/win_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

void win_dialog::Activate() {
  const sc_windows* windows = script_windows.Get();
  if (gui_label* phone = lab_phone.Get()) {
    phone->object().SetActive(windows && windows->dialog.phone);
  }
  dialog_index = 0;
  // The first line shows in the first frame.
  dialog_timer = kLineSeconds;
  if (gui_inventory_simple* grid = inventory.Get()) {
    grid->Reset();
    grid->scale.y = 0;
  }
}

void win_dialog::Update() {
  if (win::Pressed(but_back.Get())) return Close();
  Advance(runtime().time().delta_time());
}

void win_dialog::Close() {
  sc_windows* windows = script_windows.Get();
  if (!windows) return;
  windows->OpenWindow(sc_windows::kHud);
  // The flags are set after the HUD opens, so nothing done while opening it can overwrite them.
  windows->dialog.answer = true;
  windows->call.answer = false;
}

void win_dialog::Advance(float dt) {
  const sc_windows* windows = script_windows.Get();
  gui_inventory_simple* grid = inventory.Get();
  // An index equal to the line count means the dialog is finished, so an empty dialog shows
  // nothing.
  if (!windows || !grid || dialog_index >= static_cast<int>(windows->dialog.massage.size())) return;
  dialog_timer += dt;
  // The comparison is strict: after Activate the timer is exactly 3, so the first frame with a
  // positive time step passes it.
  if (dialog_timer <= kLineSeconds) return;
  ShowLine(*grid);
  ++dialog_index;
  // The excess is dropped, not carried over: 3.2 s restarts at 0, and a long frame adds one line
  // at most.
  dialog_timer = 0;
}

void win_dialog::ShowLine(gui_inventory_simple& grid) {
  const sc_windows& windows = *script_windows;
  const ClassPhoneCallMassage& line = windows.dialog.massage[static_cast<size_t>(dialog_index)];
  const ClassPhoneCall& speaker = line.player ? windows.player_dialog : windows.dialog;
  ClassISObject cell;
  cell.text_0 = speaker.name;
  cell.image = speaker.photo;
  if (const sc_language* table = script_language.Get()) table->Read(table->dialog, line.text, cell.text_1);
  grid.objects.push_back(std::move(cell));
  // One cell is added per call, so removing the oldest keeps the limit: the fifth line pushes out
  // the first.
  if (grid.objects.size() > kShownLines) grid.objects.erase(grid.objects.begin());
  // At least one column is assumed, which avoids dividing by zero. Three cells in two columns need
  // ceil(1.5) = 2 rows.
  const float columns = std::max(grid.scale.x, 1.0f);
  grid.scale.y = std::ceil(static_cast<float>(grid.objects.size()) / columns);
}

void win_dialog::Reflect(eng::TypeBuilder<win_dialog>& t) {
  t.Field("script_windows", &win_dialog::script_windows);
  t.Field("script_network", &win_dialog::script_network);
  t.Field("script_language", &win_dialog::script_language);
  t.Field("but_back", &win_dialog::but_back);
  t.Field("lab_phone", &win_dialog::lab_phone);
  t.Field("inventory", &win_dialog::inventory);
  t.Field("dialog_index", &win_dialog::dialog_index);
  t.Field("dialog_timer", &win_dialog::dialog_timer);
  t.Method("Activate", &win_dialog::Activate);
}
