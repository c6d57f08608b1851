// The window manager's overlays: help panels, instruction panels, banners and the hint arrow.
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "gui/gui_box.h"
#include "gui/gui_label.h"
#include "gui/gui_label_arrow.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"

namespace {

void SetActive(eng::Object* object, bool active) {
  if (object) object->SetActive(active);
}

// Shows entry `index` of a panel list and hides the others; empty entries are skipped.
void ShowPanel(const std::vector<eng::Ref<eng::Object>>& panels, int index) {
  for (size_t i = 0; i < panels.size(); ++i) {
    SetActive(panels[i].Get(), static_cast<int>(i) == index);
  }
}

// The size is compared as an int so that a negative index is rejected instead of turning into a
// huge unsigned number.
bool InList(int index, size_t size) {
  return index >= 0 && index < static_cast<int>(size);
}

}  // namespace

// Index 0 is accepted even with an empty list, because BackToHud and TickOverlays use it to close
// the panels. A text number is checked against the ten help texts only when no ready string comes
// with it.
void sc_windows::OpenWindowHelp(int _index, int _text, std::optional<std::string> _text_string,
                                std::optional<std::string> _text_string2) {
  if (!InList(_index, window_help.size()) && _index != 0) {
    eng::Log::Warn("sc_windows: help panel ", _index, " is not one of the ", window_help.size(),
                   " panels; ignored");
    return;
  }
  if (!_text_string && !InList(_text, kHelpCount)) {
    eng::Log::Warn("sc_windows: help text ", _text, " is not one of the ", kHelpCount,
                   " help texts; ignored");
    return;
  }
  window_help_index = _index;
  for (size_t i = 0; i < window_help.size(); ++i) {
    ClassWinHelp& panel = window_help[i];
    // An entry without a panel object is passed over. Index 0 gets no special treatment in this
    // loop, so hiding everything relies on entry 0 being empty.
    if (!panel.transf) continue;
    const bool shown = static_cast<int>(i) == _index;
    panel.transf->SetActive(shown);
    if (shown) ShowHelpPanel(panel, _text, _text_string, _text_string2);
  }
}

// A ready string wins over the numbered help text. With neither a string nor a language table, the
// label keeps its old text.
void sc_windows::ShowHelpPanel(ClassWinHelp& panel, int text,
                               const std::optional<std::string>& first,
                               const std::optional<std::string>& second) const {
  if (gui_box* label = panel.label.Get()) {
    if (first) {
      label->text = *first;
    } else if (const sc_language* table = script_language.Get()) {
      table->Read(table->help, text, label->text);
    }
  }
  // Without a second text the panel keeps the one it showed before.
  if (gui_label* label2 = panel.label2.Get(); label2 && second) label2->text = *second;
}

// TickOverlays does not watch helper_index, so an instruction panel stays until another call
// replaces it.
void sc_windows::OpenHelper(int _index) {
  if (!InList(_index, helper.size()) && _index != 0) {
    eng::Log::Warn("sc_windows: instruction panel ", _index, " is not in the list; ignored");
    return;
  }
  helper_index = _index;
  ShowPanel(helper, _index);
}

void sc_windows::OpenBaner(int _index) {
  if (!InList(_index, baner.size()) && _index != 0) {
    eng::Log::Warn("sc_windows: banner ", _index, " is not in the list; ignored");
    return;
  }
  baner_index = _index;
  ShowPanel(baner, _index);
  // The lookup is checked again because index 0 passes the test above even when the list is empty.
  eng::Object* shown = InList(_index, baner.size()) ? baner[_index].Get() : nullptr;
  eng::AudioSource* sound = shown ? shown->GetComponent<eng::AudioSource>() : nullptr;
  if (sound) sound->Play();
}

// Switches the arrow on and overwrites its placement, so each tutorial step reuses the same
// object. Without a language table the previous caption remains.
void sc_windows::SetHelpArrow(int _text, const eng::Vector2& _position,
                              const eng::Vector2& _offset, const eng::Vector2& _text_position,
                              int _angle) {
  gui_label_arrow* arrow = class_input.help_arrow.Get();
  if (!arrow) return;
  arrow->set_enabled(true);
  arrow->transform().set_local_position({_position.x, _position.y, 0});
  arrow->offset_position = _offset;
  arrow->font_position = _text_position;
  if (const sc_language* table = script_language.Get()) {
    table->Read(table->help_element, _text, arrow->text);
  }
  arrow->rotate = static_cast<float>(_angle);
}

// Closes a banner or help panel after more than 3 seconds of frame time. Counting from zero with
// frames of 0.5 seconds, the sixth frame reaches exactly 3.0 and keeps it, and the seventh hides
// it.
void sc_windows::TickOverlays(float dt) {
  if (baner_index > 0) {
    baner_timer += dt;
    if (baner_timer > kOverlaySeconds) {
      baner_timer = 0;
      OpenBaner(0);
    }
  }
  if (window_help_index > 0) {
    window_help_timer += dt;
    if (window_help_timer > kOverlaySeconds) {
      window_help_timer = 0;
      OpenWindowHelp(0, 0, std::nullopt, std::nullopt);
    }
  }
}
