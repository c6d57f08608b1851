/*
 * Copies the panel's public fields onto its canvas parts each frame, first the text pair and then
 * the bar. Callers only write fields, and the next Update makes them visible. Each canvas
 * reference may be unset and is tested before use.
 */
#include "gui/sc_help.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"

template <>
struct eng::EnumNames<sc_help::EnumHelpType> {
  // A new enumerator needs its pair here and a larger array size.
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"none", 0}, {"bank", 1}, {"prison", 2}}};
};

namespace {

// Calls set_enabled only on a change, so a steady panel costs one comparison per part.
void Show(eng::Behaviour* part, bool shown) {
  if (part && part->enabled() != shown) part->set_enabled(shown);
}

}  // namespace

void sc_help::Update() {
  ShowInfo();
  ShowBar();
}

void sc_help::ShowInfo() {
  Show(info.Get(), info_activate);
  Show(info_shadow.Get(), info_activate);
  // A hidden text keeps its old string; the frame that shows it again also rewrites it.
  if (!info_activate) return;
  if (eng::UiText* t = info.Get()) t->text = text;
  if (eng::UiText* t = info_shadow.Get()) t->text = text;
}

// For example, 30 of 120 gives 0.25. A negative maximum counts as none.
float sc_help::BarShare() const {
  // A maximum of 0 would divide by zero: the bar stays empty.
  return bar_value_max > 0 ? bar_value / bar_value_max : 0;
}

void sc_help::ShowBar() {
  Show(bar.Get(), bar_activate);
  Show(bar_back.Get(), bar_activate);
  if (!bar_activate) return;
  // Only x is scaled; the back part keeps its full length behind it.
  if (eng::UiImage* b = bar.Get()) b->transform().set_local_scale({BarShare(), 1, 1});
}

void sc_help::Reflect(eng::TypeBuilder<sc_help>& t) {
  t.Field("text", &sc_help::text);
  t.Field("bar_value", &sc_help::bar_value);
  t.Field("bar_value_max", &sc_help::bar_value_max);
  t.Field("info_activate", &sc_help::info_activate);
  t.Field("bar_activate", &sc_help::bar_activate);
  t.Field("type", &sc_help::type);
  t.Field("info", &sc_help::info);
  t.Field("info_shadow", &sc_help::info_shadow);
  t.Field("bar", &sc_help::bar);
  t.Field("bar_back", &sc_help::bar_back);
}
