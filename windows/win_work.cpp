/*
 * Fills a drop-down with the job variants of the current building, shows the licences the selected
 * one needs, and starts the job when they are held. Activate rebuilds the names and then calls
 * OpenLicense; Update polls the widgets' press flags each frame and routes them to StartWork or
 * OpenLicense. Building, variant and registry are looked up afresh on each call, so the
 * drop-down's select_index is the main state these steps share.
 */
#include "windows/win_work.h"

#include "city/sc_factory.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game_base/world_assets.h"
#include "gui/gui_button2.h"
#include "gui/gui_drop_down.h"
#include "gui/gui_inventory_simple.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

// The building is read through script_windows, so the result follows whatever script_factory
// refers to at the time of the call. Null means no window manager, no building, or a building
// without an sc_factory component.
sc_factory* win_work::Factory() const {
  const sc_windows* windows = script_windows.Get();
  eng::Object* building = windows ? windows->script_factory.Get() : nullptr;
  return building ? building->GetComponent<sc_factory>() : nullptr;
}

const WorldAssets* win_work::Registry() const {
  const sc_windows* windows = script_windows.Get();
  // The window manager's registry comes first; the lookup from this object is the fallback when
  // either reference is null.
  return windows && windows->script_game ? windows->script_game.Get() : WorldAssets::Of(*this);
}

// Two indices are tested in turn: the building type picks the entry in work_type, then
// select_index picks the variant in it. The pointer leads into work_type, so it must not be kept
// across a change to that list.
const ClassWorkType* win_work::Selected() const {
  const sc_factory* building = Factory();
  const gui_drop_down* list = drop_down.Get();
  if (!building || !list) return nullptr;
  const int kind = static_cast<int>(building->type);
  if (!win::InRange(kind, work_type)) return nullptr;
  const std::vector<ClassWorkType>& variants = work_type[static_cast<size_t>(kind)].type;
  return win::InRange(list->select_index, variants)
             ? &variants[static_cast<size_t>(list->select_index)]
             : nullptr;
}

void win_work::Activate() {
  gui_drop_down* list = drop_down.Get();
  const sc_factory* building = Factory();
  if (!list) return;
  list->names.clear();
  // Reset before OpenLicense runs below, because Selected reads this index to choose whose
  // licences to show.
  list->select_index = 0;
  // Without a building, kind is -1, which fails the range test and also skips the warning, leaving
  // an empty list.
  const int kind = building ? static_cast<int>(building->type) : -1;
  if (win::InRange(kind, work_type)) {
    const sc_language* table = script_language.Get();
    for (const ClassWorkType& variant : work_type[static_cast<size_t>(kind)].type) {
      std::string name = variant.name;
      // The variant's own name is the starting text, so it stays when there is no language table.
      if (table) table->Read(table->text_0, variant.name_index, name);
      // One name is added per variant, in order, so a row's position is also the variant's index.
      list->names.push_back(name);
    }
  } else if (building) {
    eng::Log::Warn("win_work: no work types for building type ", kind);
  }
  OpenLicense();
}

void win_work::OpenLicense() {
  gui_inventory_simple* grid = license_list.Get();
  if (!grid) return;
  const ClassWorkType* variant = Selected();
  if (!variant || variant->license.empty()) {
    grid->object().SetActive(false);
    return;
  }
  grid->object().SetActive(true);
  // Cells from the previously selected variant must go first, or the new ones would be added after
  // them.
  grid->objects.clear();
  const WorldAssets* registry = Registry();
  for (int id : variant->license) {
    ClassISObject cell;
    if (registry && win::InRange(id, registry->license)) {
      cell.image = registry->license[static_cast<size_t>(id)].image;
    }
    // The id is stored even when the registry has no image for it, so each required licence still
    // gets a cell.
    cell.index = id;
    grid->objects.push_back(cell);
  }
  // The vertical scale equals the number of cells: three licences give 3.
  grid->scale.y = static_cast<float>(grid->objects.size());
}

bool win_work::CheckLicense() {
  const ClassWorkType* variant = Selected();
  if (!variant) return true;
  const WorldAssets* registry = Registry();
  for (int id : variant->license) {
    // A licence the registry does not list cannot be held.
    if (registry && win::InRange(id, registry->license) &&
        registry->license[static_cast<size_t>(id)].have) {
      continue;
    }
    // Help is opened for the first licence not held, and the loop ends there, so several gaps
    // still give one message.
    if (sc_windows* windows = script_windows.Get()) {
      const sc_language* table = script_language.Get();
      std::string text = "No license";
      if (table) table->Read(table->text_0, kNoLicenseText, text);
      windows->OpenWindowHelp(kHelpPanel, 0, text, std::nullopt);
    }
    return false;
  }
  return true;
}

void win_work::StartWork() {
  sc_factory* building = Factory();
  const gui_drop_down* list = drop_down.Get();
  // CheckLicense comes last because it can open the help panel; it is not reached without a
  // building or list.
  if (!building || !list || !CheckLicense()) return;
  // The choice must be stored before Work() is called on the building.
  building->worker = list->select_index;
  building->Work();
  if (sc_windows* windows = script_windows.Get()) windows->OpenWindow(0);
}

void win_work::Update() {
  if (gui_button2* back = but_back.Get(); back && back->down_pressed) {
    back->down_pressed = false;
    if (sc_windows* windows = script_windows.Get()) windows->OpenWindow(0);
    // Leaving ends the frame's handling here, so a press on the other widgets keeps its flag.
    return;
  }
  if (gui_button2* go = but_work.Get(); go && go->down_pressed) {
    go->down_pressed = false;
    StartWork();
  }
  if (gui_drop_down* list = drop_down.Get(); list && list->down_pressed) {
    list->down_pressed = false;
    OpenLicense();
  }
}

void ClassWorkType::Reflect(eng::TypeBuilder<ClassWorkType>& t) {
  t.Field("name", &ClassWorkType::name);
  t.Field("name_index", &ClassWorkType::name_index);
  t.Field("license", &ClassWorkType::license);
}

void ClassWorkTypes::Reflect(eng::TypeBuilder<ClassWorkTypes>& t) {
  t.Field("type", &ClassWorkTypes::type);
}

void win_work::Reflect(eng::TypeBuilder<win_work>& t) {
  t.Field("script_windows", &win_work::script_windows);
  t.Field("script_language", &win_work::script_language);
  t.Field("but_back", &win_work::but_back);
  t.Field("but_work", &win_work::but_work);
  t.Field("drop_down", &win_work::drop_down);
  t.Field("license_list", &win_work::license_list);
  t.Field("work_type", &win_work::work_type);
  t.Method("Activate", &win_work::Activate);
}
