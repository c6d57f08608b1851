/*
 * Fills a paged showcase of widgets with sample data, then polls the widgets each frame and writes
 * their state to captions and a short log. Start fills the grids, lists and maps once and shows
 * the first page; Update takes page input before it refreshes the captions, those of hidden pages
 * included. Widgets report through flags and indices, and the Show methods clear the selection
 * flags they handle. Each widget pointer is tested before use, so a null one is skipped.
 */
#include "gui/widget_test_scene.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "gui/gui_bar.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_animation.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_down_panel.h"
#include "gui/gui_drop_down.h"
#include "gui/gui_inventory.h"
#include "gui/gui_inventory_hard.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "gui/gui_list.h"
#include "gui/gui_list_simple.h"
#include "gui/gui_maps.h"
#include "gui/gui_mobile_label.h"
#include "gui/gui_slider.h"
#include "gui/gui_tumbler.h"
#include "gui/in_joystick.h"

namespace {

constexpr size_t kLogLines = 6;

const char* const kItemNames[] = {"Pistol", "Rifle",  "Shotgun", "Sniper", "Knife",
                                  "Helmet", "Armour", "Medkit",  "Water",  "Bread"};

// A colour wheel: item i of n.
eng::Color Hue(size_t i, size_t n) {
  // h runs from 0 up to 6, and each channel is the same clamped wave shifted by k. Item 8 of 24
  // gives h = 2, so c(0) = 0, c(4) = 1 and c(2) = 0: pure green. n must not be 0.
  const float h = static_cast<float>(i) / static_cast<float>(n) * 6;
  const auto c = [h](float k) { return std::clamp(std::fabs(std::fmod(h + k, 6.0f) - 3) - 1, 0.0f, 1.0f); };
  return {c(0), c(4), c(2), 1};
}

// The format may use at most two doubles. snprintf cuts a longer result to 95 characters and still
// terminates it.
std::string Format(const char* format, double a, double b = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

void SetCaption(const eng::Ref<gui_label>& label, std::string text) {
  if (gui_label* l = label.Get()) l->text = std::move(text);
}

}  // namespace

// The index wraps round the list. The empty test also keeps the modulo from dividing by zero.
std::string WidgetTestScene::Picture(size_t i) const {
  return item_pictures.empty() ? std::string() : item_pictures[i % item_pictures.size()];
}

void WidgetTestScene::Start() {
  FillItems();
  FillLists();
  FillMaps();
  ShowPage(page);
}

void WidgetTestScene::FillItems() {
  if (gui_inventory_simple* g = grid.Get()) {
    g->objects.resize(24);
    for (size_t i = 0; i < g->objects.size(); ++i) {
      ClassISObject& item = g->objects[i];
      item.image = Picture(i);
      item.color = Hue(i, g->objects.size());
      item.price = static_cast<int>(i % 4) * 250;
      item.text_0 = kItemNames[i % std::size(kItemNames)];
    }
    // Rows for scale.x columns: 24 cells in 5 columns give 4.8, rounded up to 5. The lower bound
    // of 1 keeps a zero or negative scale.x out of the division.
    g->scale.y = std::ceil(static_cast<float>(g->objects.size()) / std::max(g->scale.x, 1.0f));
  }
  if (gui_inventory_hard* h = rich_grid.Get()) {
    h->objects.resize(12);
    for (size_t i = 0; i < h->objects.size(); ++i) {
      ClassISObjectHard& rank = h->objects[i];
      rank.image = Picture(i);
      rank.text_0 = "Rank " + std::to_string(i + 1);
      rank.text_1 = std::to_string((i + 1) * 1000) + " xp";
      rank.color_text_0 = Hue(i, h->objects.size());
      rank.price = static_cast<int>(i) * 100;
    }
    h->scale.y = std::ceil(static_cast<float>(h->objects.size()) / std::max(h->scale.x, 1.0f));
  }
  if (gui_inventory* c = carousel.Get()) {
    c->objects.resize(std::size(kItemNames));
    for (size_t i = 0; i < c->objects.size(); ++i) {
      c->objects[i].image = Picture(i);
      c->objects[i].text_0 = kItemNames[i];
      c->objects[i].price = static_cast<int>(i + 1) * 120;
    }
  }
}

void WidgetTestScene::FillLists() {
  if (gui_list* l = names.Get()) {
    // Names and colours are appended in step, so the new entries pair up; a second run would add
    // them again.
    for (size_t i = 0; i < std::size(kItemNames); ++i) {
      l->names.emplace_back(kItemNames[i]);
      l->colors.push_back(Hue(i, std::size(kItemNames)));
    }
  }
  if (gui_down_panel* p = slots.Get()) {
    // A negative scale is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    p->objects.resize(static_cast<size_t>(std::max(p->scale, 0)));
    for (size_t i = 0; i < p->objects.size(); ++i) {
      ClassSLObject& slot = p->objects[i];
      slot.image = Picture(i);
      // The wide slots show their picture square.
      slot.image_scale = static_cast<int>(i) <= p->half_size_index ? 0.62f : 0;
      slot.mini_object.assign(3, Picture(i + 3));
    }
  }
  AddLog("What the widgets report shows here");
  AddLog("Touch a name, a slot or a cell");
}

// The grid gets pointers to the elements of maps, not copies, so votes land in maps itself.
// Resizing that vector later can leave the pointers dangling; fill the grid again after such a
// change.
void WidgetTestScene::FillMaps() {
  gui_maps* g = map_grid.Get();
  if (!g) return;
  g->Reset();
  for (ClassMap& m : maps) g->map.push_back(&m);
}

void WidgetTestScene::ShowPage(int index) {
  const int count = static_cast<int>(pages.size());
  if (count == 0) return;
  // Wraps both ways: with 4 pages, 4 becomes 0 and -1 becomes 3, because % keeps the sign and the
  // added count lifts it. The test above keeps count from being 0 here.
  page = ((index % count) + count) % count;
  for (int i = 0; i < count; ++i) {
    if (eng::Object* o = pages[static_cast<size_t>(i)].Get()) o->SetActive(i == page);
  }
  for (size_t i = 0; i < page_buttons.size(); ++i) {
    if (gui_button2* b = page_buttons[i].Get()) {
      b->normalColor = static_cast<int>(i) == page ? eng::Color(1, 0.85f, 0.3f, 1) : eng::Color::White();
    }
  }
  if (gui_button_animation* a = page_animation.Get()) a->Animate(true);
}

void WidgetTestScene::Update() {
  time_ += runtime().time().delta_time();
  TakePageInput();
  ShowValues();
  ShowItems();
  ShowLists();
  ShowMaps();
}

void WidgetTestScene::TakePageInput() {
  for (size_t i = 0; i < page_buttons.size(); ++i) {
    gui_button2* b = page_buttons[i].Get();
    if (b && widget::TakeDownPress(b)) ShowPage(static_cast<int>(i));
  }
  const char* keys[] = {"1", "2", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    // A key beyond the last page wraps in ShowPage: with 3 pages, 4 shows the first.
    if (eng::Input::GetKeyDown(keys[i])) ShowPage(i);
  }
  if (eng::Input::GetKeyDown("tab")) ShowPage(page + 1);
}

void WidgetTestScene::ShowValues() {
  gui_slider* s = slider.Get();
  // The bar mirrors the slider, so both are needed. Counts start from min: a slider from 10 to 60
  // at 35 gives 25 out of 50, while the text reads 35 / 60.
  if (gui_bar* b = bar.Get(); b && s) {
    b->count_0 = static_cast<float>(s->max - s->min);
    b->count_1 = static_cast<float>(s->value - s->min);
    b->text = std::to_string(s->value) + " / " + std::to_string(s->max);
  }
  std::string text;
  if (s) text += "slider " + std::to_string(s->value);
  if (gui_drop_down* d = drop_down.Get()) {
    if (d->down_pressed) AddLog("picked " + d->ChosenName());
    text += "   colour " + d->ChosenName();
  }
  if (gui_mobile_label* e = entry.Get()) text += "   name \"" + e->text + "\"";
  if (in_joystick* j = stick.Get()) text += Format("   stick %.2f %.2f", j->direction.x, j->direction.y);
  if (gui_button_fire* f = fire.Get()) text += f->pressed ? "   FIRE" : "   fire";
  if (gui_button2* b = jump.Get()) text += b->pressed ? "   JUMP" : "   jump";
  if (gui_tumbler* t = lock.Get()) text += t->locked ? "   locked" : "   unlocked";
  SetCaption(values_caption, text);
}

void WidgetTestScene::ShowItems() {
  std::string text;
  if (gui_inventory_simple* g = grid.Get()) {
    // Clearing the flag makes one pick one log line; left set, it would log again on the next
    // frame.
    if (g->selected) {
      g->selected = false;
      AddLog("grid cell " + std::to_string(g->select_num));
    }
    text += "grid " + std::to_string(g->select_num);
  }
  if (gui_inventory_hard* h = rich_grid.Get()) {
    if (h->selected) h->selected = false;
    if (h->button_pressed) h->Sort();
    text += "   rank " + std::to_string(h->select_num + 1);
  }
  if (gui_inventory* c = carousel.Get()) {
    if (c->selected) c->selected = false;
    // The sign is tested before the cast, which would turn -1 into a huge index, and the size
    // before the element is read.
    if (c->select_num >= 0 && static_cast<size_t>(c->select_num) < c->objects.size()) {
      text += "   carousel " + c->objects[static_cast<size_t>(c->select_num)].text_0;
    }
  }
  SetCaption(items_caption, text);
}

void WidgetTestScene::ShowLists() {
  gui_down_panel* p = slots.Get();
  if (p) {
    // The levels run through red, yellow and green.
    for (size_t i = 0; i < p->objects.size(); ++i) {
      // The level swings between 1 and 99, each slot one radian ahead of the one before: at time
      // 0, slot 0 stands at 50 and slot 1 at 91.
      p->objects[i].bar = static_cast<int>(50 + 49 * std::sin(time_ * 0.8f + static_cast<float>(i)));
    }
    if (p->select) {
      p->select = false;
      AddLog("slot " + std::to_string(p->select_num));
    }
  }
  std::string text;
  if (gui_list* l = names.Get(); l && l->select_num >= 0 &&
                                 static_cast<size_t>(l->select_num) < l->names.size()) {
    text += "list " + l->names[static_cast<size_t>(l->select_num)];
  }
  if (p) text += "   slot " + std::to_string(p->select_num);
  SetCaption(lists_caption, text);
}

void WidgetTestScene::ShowMaps() {
  gui_maps* g = map_grid.Get();
  if (!g) return;
  if (g->selected) {
    g->selected = false;
    // A tap is a vote: one vote per map from this player, shown on the map.
    if (g->select_num >= 0 && static_cast<size_t>(g->select_num) < g->map.size()) {
      ClassMap* m = g->map[static_cast<size_t>(g->select_num)];
      // Nothing here clears voted, so further taps on the same map leave its count alone.
      if (m && !m->voted) {
        m->voted = true;
        ++m->vote_count;
      }
    }
  }
  std::string text = "tap a map to vote";
  if (g->select_num >= 0 && static_cast<size_t>(g->select_num) < g->map.size() &&
      g->map[static_cast<size_t>(g->select_num)]) {
    // Read after the vote is counted, so the caption has the new total in the same frame.
    const ClassMap& m = *g->map[static_cast<size_t>(g->select_num)];
    text = m.name + ": " + std::to_string(m.vote_count) + " votes";
  }
  SetCaption(maps_caption, text);
}

// The line is pushed before the oldest is dropped, so a full list stays at six entries. select_num
// is set last, once the size is settled, and marks the newest line: index 5 in a full list.
void WidgetTestScene::AddLog(const std::string& line) {
  gui_list_simple* l = log.Get();
  if (!l) return;
  ClassGLS gls;
  gls.text = line;
  gls.color = Hue(l->element.size(), 7);
  l->element.push_back(gls);
  if (l->element.size() > kLogLines) l->element.erase(l->element.begin());
  l->select_num = static_cast<int>(l->element.size()) - 1;
}

// Each public field is bound under its own C++ name. time_ is left out, so it starts at 0 and is
// not part of the reflected data.
void WidgetTestScene::Reflect(eng::TypeBuilder<WidgetTestScene>& t) {
  t.Field("pages", &WidgetTestScene::pages);
  t.Field("page_buttons", &WidgetTestScene::page_buttons);
  t.Field("page_animation", &WidgetTestScene::page_animation);
  t.Field("page", &WidgetTestScene::page);
  t.Field("item_pictures", &WidgetTestScene::item_pictures);
  t.Field("values_caption", &WidgetTestScene::values_caption);
  t.Field("slider", &WidgetTestScene::slider);
  t.Field("bar", &WidgetTestScene::bar);
  t.Field("drop_down", &WidgetTestScene::drop_down);
  t.Field("entry", &WidgetTestScene::entry);
  t.Field("stick", &WidgetTestScene::stick);
  t.Field("fire", &WidgetTestScene::fire);
  t.Field("jump", &WidgetTestScene::jump);
  t.Field("lock", &WidgetTestScene::lock);
  t.Field("items_caption", &WidgetTestScene::items_caption);
  t.Field("grid", &WidgetTestScene::grid);
  t.Field("rich_grid", &WidgetTestScene::rich_grid);
  t.Field("carousel", &WidgetTestScene::carousel);
  t.Field("lists_caption", &WidgetTestScene::lists_caption);
  t.Field("names", &WidgetTestScene::names);
  t.Field("log", &WidgetTestScene::log);
  t.Field("slots", &WidgetTestScene::slots);
  t.Field("maps_caption", &WidgetTestScene::maps_caption);
  t.Field("map_grid", &WidgetTestScene::map_grid);
  t.Field("maps", &WidgetTestScene::maps);
}
