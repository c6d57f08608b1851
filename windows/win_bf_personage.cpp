/*
 * Runs the loadout window: choosing a team and a character model, buying weapons, ammunition,
 * armour and items, and going into play. Activate fills the country list and builds a preview
 * character; after that, Update polls the controls once per frame and each press changes the
 * player_current_info record in the network object. That record is the shared state from which the
 * preview, the slot panel and the buy buttons are redrawn. Purchases go through Pay, which charges
 * at once, so other checks come before it. In the first training game a step counter unlocks the
 * controls one after another.
 */
#include "windows/win_bf_personage.h"

#include <string>

#include "characters/sc_man.h"
#include "characters/sc_man_network.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/input/input.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "game_base/item_records.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_bar.h"
#include "gui/gui_button2.h"
#include "gui/gui_down_panel.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

using EnumMod = WorldRules::EnumMod;

constexpr int kBackpackHelp = 1;
constexpr int kHelpPanel = 1;
constexpr int kFullHealth = 100;
constexpr int kMaxMoney = 10000;

using win::At;
using win::Dollars;
using win::InRange;

using win::Enable;

// A range test on the enumerators, so it depends on their order: a mode inserted between these two
// would also sell nothing.
bool NoShopMode(EnumMod mod) {
  return mod >= EnumMod::WeaponTournament && mod <= EnumMod::SniperTournament;
}

// The help arrow of one tutorial step: text id, position, offset, text position, angle.
struct Arrow {
  // The number of the text that SetHelpArrow reads from the language table's help_element list.
  int text;
  eng::Vector2 position, offset, text_position;
  int angle;
};

// Arrow i is shown when step i − 1 is done; entry 0 is the one Activate shows.
constexpr Arrow kArrows[] = {
    {1, {0.38f, 0.5f}, {-0.3f, -0.3f}, {0, 0}, 45},
    {2, {0.5f, 0.9f}, {0.23f, -0.23f}, {0, 0}, 135},
    {3, {0.25f, 0.9f}, {-0.3f, -0.3f}, {0, 0}, 45},
    {4, {0.48f, 0.85f}, {0.2f, -0.2f}, {0.19f, -0.72f}, -45},
    {4, {0.3f, 0.65f}, {0.2f, 0}, {-1.11f, 0}, 180},
    {5, {0.2f, 0.65f}, {0.2f, 0}, {3.04f, 0}, 0},
    {7, {0.67f, 0.85f}, {0.2f, -0.2f}, {0.19f, -0.72f}, -45},
    {7, {0.3f, 0.65f}, {0.2f, 0}, {-1.11f, 0}, 180},
    {8, {0.81f, 0.85f}, {0.2f, -0.2f}, {0.19f, -0.72f}, -45},
    {8, {0.3f, 0.65f}, {0.2f, 0}, {-1.11f, 0}, 180},
    {9, {0.83f, 0.85f}, {-0.2f, -0.2f}, {-0.2f, -0.72f}, -135},
    {9, {0.3f, 0.65f}, {0.2f, 0}, {-1.11f, 0}, 180},
    {10, {0.925f, 0.85f}, {-0.2f, -0.2f}, {-0.89f, -0.72f}, -135},
    {10, {0.3f, 0.65f}, {0.2f, 0}, {-1.11f, 0}, 180},
    {0, {0.84f, 0.56f}, {-0.2f, 0.2f}, {-2.14f, 0.43f}, 135},
    {11, {0.14f, 0.85f}, {0, -0.3f}, {3.5f, 0}, 90},
};

}  // namespace

// The stored setting is a whole number that is scaled to the source's volume: 40 gives 0.6.
void win_bf_personage::Start() {
  if (eng::AudioSource* music = audio_source_music.Get()) {
    music->volume = static_cast<float>(eng::SavedSettings::GetInt("music_volume")) * 0.015f;
  }
}

// ---- opening ----

void win_bf_personage::Activate() {
  // Goes first because its StartBalance call may settle the team, and SelectCountry then reads the
  // team to choose the country, the models and the goods.
  LoadCountries();
  SelectCountry();
  UpdateBulletButton();
  WorldRules* net = script_network.Get();
  if (!net) return;
  if (gui_inventory_simple* list = country_list.Get()) list->select_num = net->player_current_info.team;
  // The team is held both in the loadout record and in the player's network object, and the two
  // have to agree. PollCountry writes both as well.
  if (sc_player_network* me = net->my_player_info.Get()) me->team = net->player_current_info.team;
  ShowRank();
  // Comes last so that its switches act on controls the steps above have already set up.
  ApplyModeRules();
}

// Asked again on each frame by Update, so the guided steps stop as soon as the "training" key
// exists in the saved settings.
bool win_bf_personage::Tutorial() const {
  const WorldRules* net = script_network.Get();
  return net && net->type_mod == EnumMod::Training && !eng::SavedSettings::HasKey("training");
}

// In a mode without a shop the panel and backpack button are switched off for comfort only; Pay
// refuses the purchase on its own account.
void win_bf_personage::ApplyModeRules() {
  const WorldRules* net = script_network.Get();
  if (net && NoShopMode(net->type_mod)) {
    Enable(down_panel.Get(), false);
    Enable(but_backpack.Get(), false);
  } else if (Tutorial()) {
    DisableForTutorial();
  }
}

// Leaves the country list usable, since step 0 waits for a choice there. NextTrainingStep later
// enables the next-character button, the backpack button, the panel and the play button in that
// order. Opening the window again during the tutorial starts from step 0.
void win_bf_personage::DisableForTutorial() {
  Enable(down_panel.Get(), false);
  for (gui_button2* b : {but_backpack.Get(), but_play.Get(), but_money.Get(), but_next_man.Get(),
                         but_prev_man.Get()}) {
    Enable(b, false);
  }
  Enable(rank.Get(), false);
  Enable(bar_rank_score.Get(), false);
  training_step = 0;
  const Arrow& a = kArrows[0];
  if (sc_windows* w = script_windows.Get()) {
    w->SetHelpArrow(a.text, a.position, a.offset, a.text_position, a.angle);
  }
}

// Needs both the rank table and the network object, and changes nothing when either is missing.
// The label and the bar are optional independently of each other.
void win_bf_personage::ShowRank() {
  const WorldRules* net = script_network.Get();
  const sc_info* info = sc_info::instance.Get();
  const ClassRank* r = info && net ? info->RankOrFirst(net->rank) : nullptr;
  if (!r) return;
  if (gui_label* label = rank.Get()) {
    label->texture = r->image;
    label->text = r->name;
    label->SetTextColor(r->color);
  }
  gui_bar* bar = bar_rank_score.Get();
  if (!bar) return;
  bar->count_0 = static_cast<float>(r->next_rank_score);
  bar->count_1 = static_cast<float>(net->rank_score);
  bar->_color1 = r->color;
  // The last rank has no further score to work towards. With 20 ranks, rank 19 and anything above
  // it switches the bar off.
  if (net->rank >= static_cast<int>(info->rank.size()) - 1) bar->set_enabled(false);
}

// Fills the list once for the life of the window. The flag is set only after the network object
// and the list are found, so an early call without them can be repeated later.
void win_bf_personage::LoadCountries() {
  WorldRules* net = script_network.Get();
  gui_inventory_simple* list = country_list.Get();
  if (load_countries || !net || !list) return;
  load_countries = true;
  net->StartBalance();
  list->Reset();
  const int teams = net->TeamCount();
  list->scale.x = static_cast<float>(teams);
  for (int t = 0; t < teams; ++t) {
    // A team without a country still gets a cell. That keeps the cell position equal to the team
    // number, which PollCountry relies on when it reads select_num as a team.
    const ClassCountry* c = net->TeamCountry(t);
    ClassISObject cell;
    cell.index = t;
    if (c) cell.image = c->flag;
    if (c) cell.text_0 = c->country_name;
    if (const eng::Color* colour = net->TeamColor(t)) cell.color = *colour;
    list->objects.push_back(std::move(cell));
  }
}

// Works on a copy of the country, or an empty one if the team has none, in which case the grids
// offer nothing and no preview is made. The arrows appear only when there are at least two models
// to switch between.
void win_bf_personage::SelectCountry() {
  const WorldRules* net = script_network.Get();
  const ClassCountry* c = net ? net->TeamCountry(net->player_current_info.team) : nullptr;
  current_country = c ? *c : ClassCountry{};
  if (eng::Object* a = arrows.Get()) a->SetActive(current_country.man.size() > 1);
  CreateMan();
  UpdateDownPanel();
  UpdateBulletButton();
}

// Wraps the index before it is used, and removes the old preview before the new one takes its
// place on the stand. Clothes and weapon are added only when a figure was really created.
void win_bf_personage::CreateMan() {
  WrapMan();
  DestroyPreview();
  script_man = CreatePreview();
  if (sc_man* man = script_man.Get()) {
    DressPreview(*man);
    ShowPreviewWeapon(PreviewWeapon());
  }
}

// Makes stepping circular. With three models, 3 becomes 0 and -1 becomes 2. With no models the
// result is 0, which CreatePreview then rejects by its range check.
void win_bf_personage::WrapMan() {
  const int count = static_cast<int>(current_country.man.size());
  if (current_man >= count) current_man = 0;
  if (current_man < 0) current_man = count > 0 ? count - 1 : 0;
}

// ---- the preview character ----

void win_bf_personage::DestroyPreview() {
  if (sc_man* old = script_man.Get()) runtime().Destroy(&old->object());
  // Cleared together with the destroy call so that no later step dresses or arms the old figure.
  script_man = nullptr;
}

// A copy of the chosen character's template on the stand, a child of the window so that it
// shows and hides with it and never joins the world's characters.
sc_man* win_bf_personage::CreatePreview() {
  WorldRules* net = script_network.Get();
  const eng::Object* point = man_point.Get();
  if (!net || !point || !InRange(current_man, current_country.man)) return nullptr;
  // current_man is a position in the country's list, while the value stored there is the number of
  // the template in man_res.
  const int model = current_country.man[current_man];
  if (!InRange(model, net->man_res)) {
    eng::Log::Warn("loadout: no character template ", model);
    return nullptr;
  }
  const eng::Template* t = net->man_res[model].Load();
  const eng::Transform& pose = point->transform();
  // Created inactive so that MakeLocalFigure can strip the network parts before any component
  // wakes up. The figure is activated only after that.
  eng::Object* ob = t ? runtime().InstantiateInactive(*t, pose.position(), pose.rotation(),
                                                      &transform())
                       : nullptr;
  sc_man* man = ob ? ob->GetComponent<sc_man>() : nullptr;
  if (!man) {
    // A template without sc_man is of no use on the stand, and without this call its object would
    // stay behind under the window.
    if (ob) runtime().Destroy(ob);
    return nullptr;
  }
  MakeLocalFigure(*man);
  ob->SetActive(true);
  return man;
}

// The preview stands still and is nobody's on the network: its network parts go before they
// wake, so no view asks the room for an id. Its character behaviour never runs: it would make
// the body dynamic again, and its start would draw from the scene's random sequence, moving
// where the round then spawns everyone.
void win_bf_personage::MakeLocalFigure(sc_man& man) {
  // Must be called while the object is still inactive. The behaviour is disabled and the body made
  // kinematic here, so the later SetActive(true) shows a figure that nothing moves.
  eng::Object& ob = man.object();
  man.set_enabled(false);
  if (eng::Rigidbody* body = ob.GetComponent<eng::Rigidbody>()) body->set_is_kinematic(true);
  if (auto* sync = ob.GetComponent<sc_man_network>()) runtime().Destroy(sync);
  if (auto* view = ob.GetComponent<eng::network_view>()) runtime().Destroy(view);
}

// The character's own step would put on what these fields name; the preview's does not run.
void win_bf_personage::DressPreview(sc_man& man) const {
  // Reads script_network without a test. That holds because CreatePreview returns a figure only
  // with a network object present, and the purchase methods run under Update, which stops without
  // one.
  const ClassPlayerInfo& info = script_network->player_current_info;
  man.AddArmor(info.armor, false);
  man.AddHelmet(info.helmet, false);
  man.AddBackPack(info.backpack);
}

// The main weapon, or the close-range one while there is no main weapon.
int win_bf_personage::PreviewWeapon() const {
  // Slot 2 is looked at before slot 1. With 0 in slot 2 and 5 in slot 1 the result is 5, and with
  // both empty it is 0, which ShowPreviewWeapon ignores.
  const ClassPlayerInfo& info = script_network->player_current_info;
  if (info.weapon[2].weapon >= 1) return info.weapon[2].weapon;
  return info.weapon[1].weapon >= 1 ? info.weapon[1].weapon : 0;
}

void win_bf_personage::ShowPreviewWeapon(int id) {
  sc_man* man = script_man.Get();
  sc_weapon* holder = man ? man->GetComponent<sc_weapon>() : nullptr;
  if (!holder || id < 1 || !Weapon(id)) return;
  holder->AddWeapon(id, false, -1, -1, false, false, nullptr);
  // Selects the last entry of the holder's list, taking it to be the weapon just added.
  if (!holder->weapon.empty()) holder->SelectWeapon(static_cast<int>(holder->weapon.size()) - 1, false);
}

// ---- sub-windows ----

void win_bf_personage::OpenWindows(int _window) {
  // One number serves as the panel cell, the sub-window, the grid, the buy button and the kind of
  // goods, so PollPanel can pass the selected cell straight in. The previous sub-window is hidden
  // before the new one is shown, and the grid is refilled on each opening.
  window_index = _window;
  for (const auto& w : window) {
    if (eng::Object* ob = w.Get()) ob->SetActive(false);
  }
  if (eng::Object* ob = At(window, _window)) ob->SetActive(true);
  if (_window != kNoWindow) FillGrid(_window);
  UpdateBulletButton();
}

// Numbers up to kGrenades are weapon slots with a list each; armour, helmets and items have one
// list of their own. The pointer leads into current_country, so it is good only until
// SelectCountry replaces that copy.
const std::vector<int>* win_bf_personage::Offer(int n) const {
  const ClassCountry& c = current_country;
  if (n >= 0 && n <= kGrenades) return InRange(n, c.weapon) ? &c.weapon[n].value : nullptr;
  if (n == kArmor) return &c.armor;
  if (n == kHelmet) return &c.helmet;
  if (n == kItems) return &c.inventory;
  return nullptr;
}

void win_bf_personage::FillGrid(int n) {
  gui_inventory_simple* grid = Grid(n);
  const std::vector<int>* offer = Offer(n);
  if (!grid) return;
  // Reset comes before the test of the offer, so a country that sells nothing of this kind shows
  // an empty grid and not the goods of the previous one.
  grid->Reset();
  if (!offer) return;
  const WorldAssets* cat = script_game.Get();
  for (int id : *offer) {
    // The comparisons depend on the order of the constants: weapon slots and grenades first, then
    // the two kinds of wear, then items. The number decides which catalogue the ids belong to.
    if (n <= kGrenades) {
      if (const ClassWeapon* w = Weapon(id)) AddCell(*grid, w->image, w->price, w->name);
    } else if (n <= kHelmet) {
      if (const ClassArmor* a = Armor(id)) AddCell(*grid, a->res_image.path, a->price, a->name);
    } else if (cat && InRange(id, cat->take_object)) {
      const ClassTakeObject& o = cat->take_object[id];
      AddCell(*grid, o.image, o.price, o.name);
    }
  }
}

void win_bf_personage::AddCell(gui_inventory_simple& grid, const TexturePath& image, int price,
                               const std::string& name) const {
  ClassISObject cell;
  cell.index = static_cast<int>(grid.objects.size());
  cell.image = image;
  cell.price = price;
  cell.text_0 = name;
  grid.objects.push_back(std::move(cell));
}

// The catalogue id the open grid's selection stands for; none for a bad selection or a list
// entry outside its catalogue.
std::optional<int> win_bf_personage::SelectedId(int n) const {
  const gui_inventory_simple* grid = Grid(n);
  const std::vector<int>* offer = Offer(n);
  if (!grid || !offer || !InRange(grid->select_num, *offer)) return std::nullopt;
  return (*offer)[grid->select_num];
}

const ClassWeapon* win_bf_personage::Weapon(int id) const {
  const WorldAssets* cat = script_game.Get();
  if (!cat || !InRange(id, cat->weapon)) return nullptr;
  return &cat->weapon[id];
}

const ClassArmor* win_bf_personage::Armor(int id) const {
  const WorldAssets* cat = script_game.Get();
  if (!cat || !InRange(id, cat->armor)) return nullptr;
  return &cat->armor[id];
}

// Goes from the slot's weapon to its bullet type and from there to the price, with 0 if any link
// is missing. The slot itself is not checked, so callers must pass one below kGrenades.
int win_bf_personage::ClipPrice(int slot) const {
  const WorldRules* net = script_network.Get();
  const WorldAssets* cat = script_game.Get();
  const ClassWeapon* w = net ? Weapon(net->player_current_info.weapon[slot].weapon) : nullptr;
  if (!w || !cat || !InRange(w->bullet_type, cat->bullet_type)) return 0;
  return cat->bullet_type[w->bullet_type].price;
}

TexturePath win_bf_personage::ClipImage(int slot) const {
  const WorldRules* net = script_network.Get();
  const WorldAssets* cat = script_game.Get();
  const ClassWeapon* w = net ? Weapon(net->player_current_info.weapon[slot].weapon) : nullptr;
  if (!w || !cat || !InRange(w->bullet_type, cat->bullet_type)) return {};
  return cat->bullet_type[w->bullet_type].image;
}

// The number of small pictures in a panel cell doubles as the clip limit of that slot. Without the
// panel the answer is 0, and PollClips then sells nothing.
int win_bf_personage::MiniCount(int cell) const {
  const gui_down_panel* panel = down_panel.Get();
  if (!panel || !InRange(cell, panel->objects)) return 0;
  return static_cast<int>(panel->objects[cell].mini_object.size());
}

// The money total and the mode's rules are both tested here, on the peer whose money it is, so
// that no purchase gets past either whatever pressed the button.
bool win_bf_personage::Pay(int price) {
  // When this returns true the money is already gone, so a caller has to make its other checks
  // first and deliver the goods afterwards. A price of 300 is booked as AddMoney(-300).
  WorldRules* net = script_network.Get();
  if (!net) return false;
  if (NoShopMode(net->type_mod)) {
    eng::Log::Warn("loadout: nothing is sold in this mode");
    return false;
  }
  if (!win::CanPay(net, price)) return false;
  net->AddMoney(-price, 0, false, true, kMaxMoney);
  return true;
}

void win_bf_personage::NeedBackpack() {
  if (sc_windows* w = script_windows.Get()) {
    w->OpenWindowHelp(kHelpPanel, kBackpackHelp, std::nullopt, std::nullopt);
  }
}

// Callers use 0 for weapons and grenades, 1 for clips and 2 for wear, backpacks and items. A
// number outside the sound list, or a clip that does not load, stays silent.
void win_bf_personage::PlaySound(int _sound) {
  eng::AudioSource* source = audio_source.Get();
  if (!source || !InRange(_sound, sound)) return;
  if (eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(sound[_sound])) {
    source->PlayOneShot(clip);
  }
}

// ---- each frame ----

void win_bf_personage::Update() {
  // The one test for the network object in a frame. Many of the methods called below dereference
  // it without asking again.
  if (!script_network) return;
  // Has to run before the polls: PollPanel and PollCountry clear the selection flags that StepDone
  // reads.
  if (Tutorial()) TrainingFrame();
  if (gui_label* label = lad_money.Get()) label->text = Dollars(script_network->money);
  PollPanel();
  PollBuy();
  PollClips();
  PollBackpack();
  PollGrids();
  PollCountry();
  // Must follow PollCountry. A click on another country changes select_num first, and FollowTeam
  // in front of it would see the difference and put the old team back.
  FollowTeam();
  PollMan();
  PollPlay();
  PollClose();
}

bool win_bf_personage::Pressed(gui_button2* button) const {
  return win::Pressed(button);
}

void win_bf_personage::PollPanel() {
  gui_down_panel* panel = down_panel.Get();
  if (!panel || !panel->select) return;
  // Clearing the flag makes one selection open the sub-window once. Otherwise it would be reopened
  // and its grid refilled on each frame.
  panel->select = false;
  OpenWindows(panel->select_num);
}

void win_bf_personage::PollBuy() {
  const int n = window_index;
  // The buttons are listed by sub-window, so only the one belonging to the open sub-window is
  // asked.
  if (!Pressed(Button(but_buy, n))) return;
  if (n >= 0 && n < kGrenades) BuyWeapon(n);
  if (n == kGrenades) BuyGrenade();
  if (n == kArmor || n == kHelmet) BuyWear(n);
  if (n == kItems) BuyItem();
  // Redrawn whether or not the purchase succeeded, since the methods above do not report back.
  UpdateDownPanel();
  UpdateBulletButton();
}

// Replaces whatever is in the slot and returns no money for the old weapon. The number of clips in
// the slot is left as it was.
void win_bf_personage::BuyWeapon(int n) {
  const std::optional<int> id = SelectedId(n);
  const ClassWeapon* w = id ? Weapon(*id) : nullptr;
  if (!w || !Pay(w->price)) return;
  PlaySound(0);
  ClassPlayerInfo& info = script_network->player_current_info;
  const int main = info.weapon[2].weapon;
  // A close-range weapon (slot 1) is put in the preview's hands only while there is no main
  // weapon. A main weapon (slot 2) is shown when it differs from the one held, and slot 0 does not
  // change the figure.
  if ((n == 1 || n == 2) && (main < 1 || (n == 2 && main != w->index))) {
    ShowPreviewWeapon(w->index);
  }
  // ShowBuy compares the stored number with the id from the offer, which is a catalogue position.
  // Hiding the button for an owned weapon therefore depends on index being equal to that position.
  info.weapon[n].weapon = w->index;
}

void win_bf_personage::BuyGrenade() {
  ClassPlayerInfo& info = script_network->player_current_info;
  // Places are filled from the front, so an occupied place 3 means four grenades are carried. A
  // fifth needs the backpack.
  if (info.backpack < 1 && info.grenade[3] >= 1) return NeedBackpack();
  const std::optional<int> id = SelectedId(kGrenades);
  const ClassWeapon* w = id ? Weapon(*id) : nullptr;
  if (!w) return;
  for (int& place : info.grenade) {
    // The first free place takes the grenade and ends the loop. If there is none, the loop runs
    // out and nothing is charged.
    if (place != 0) continue;
    // The goods are stored only when there is a place, so nothing is charged without one.
    if (!Pay(w->price)) return;
    PlaySound(0);
    place = w->index;
    return;
  }
}

// Wear has one place per kind, so a new piece replaces the old one and its health goes back to
// 100. This is also how a damaged piece is renewed, as ShowBuy offers it again once its health
// falls below 100.
void win_bf_personage::BuyWear(int n) {
  const std::optional<int> id = SelectedId(n);
  const ClassArmor* a = id ? Armor(*id) : nullptr;
  if (!a || !Pay(a->price)) return;
  PlaySound(2);
  ClassPlayerInfo& info = script_network->player_current_info;
  (n == kArmor ? info.armor : info.helmet) = a->index;
  (n == kArmor ? info.armor_health : info.helmet_health) = kFullHealth;
  if (sc_man* man = script_man.Get()) DressPreview(*man);
}

void win_bf_personage::BuyItem() {
  ClassPlayerInfo& info = script_network->player_current_info;
  // Items live in the backpack, so even the first one is refused without it. Grenades, by
  // contrast, have four places that need none.
  if (info.backpack < 1) return NeedBackpack();
  const std::optional<int> id = SelectedId(kItems);
  const WorldAssets* cat = script_game.Get();
  if (!id || !cat || !InRange(*id, cat->take_object)) return;
  const ClassTakeObject& o = cat->take_object[*id];
  for (int& place : info.inventory) {
    // As with grenades, the first free place is used, and a full inventory ends the loop without a
    // charge.
    if (place != 0) continue;
    if (!Pay(o.price)) return;
    PlaySound(2);
    place = o.index;
    return;
  }
}

void win_bf_personage::PollClips() {
  const int n = window_index;
  if (!Pressed(Button(but_buy_bullets, n)) || n < 0 || n >= kGrenades) return;
  ClassPlayerInfo& info = script_network->player_current_info;
  ClassPlayerInfoWeapon& slot = info.weapon[n];
  // The limits are tested from the absolute to the conditional one: no clip beyond the places in
  // the panel, then none beyond kClipsWithoutBackpack without a backpack. Only after both is the
  // price taken.
  if (slot.clips >= MiniCount(n)) return;
  if (info.backpack < 1 && slot.clips >= kClipsWithoutBackpack) return NeedBackpack();
  if (!Pay(ClipPrice(n))) return;
  PlaySound(1);
  ++slot.clips;
  UpdateDownPanel();
  UpdateBulletButton();
}

void win_bf_personage::PollBackpack() {
  if (!Pressed(but_backpack.Get())) return;
  // The backpack is an entry of the armour catalogue, and each country names its own.
  const ClassArmor* a = Armor(current_country.backpack);
  if (!a || !Pay(a->price)) return;
  PlaySound(2);
  script_network->player_current_info.backpack = a->index;
  if (sc_man* man = script_man.Get()) DressPreview(*man);
  UpdateBulletButton();
}

void win_bf_personage::PollGrids() {
  gui_inventory_simple* grid = Grid(window_index);
  if (!grid || !grid->selected) return;
  grid->selected = false;
  // A different selection can turn an owned article into an unowned one, so the visibility of the
  // buy button has to be worked out again.
  UpdateBulletButton();
}

void win_bf_personage::PollCountry() {
  gui_inventory_simple* list = country_list.Get();
  if (!list || !list->selected) return;
  list->selected = false;
  WorldRules& net = *script_network;
  const int team = list->select_num;
  // Choosing the current team again must end here, because going on would reset the loadout and
  // lose what was bought.
  if (team == net.player_current_info.team || team < 0 || team >= net.TeamCount()) return;
  net.player_current_info.team = team;
  if (sc_player_network* me = net.my_player_info.Get()) me->team = team;
  // A fresh loadout for the new team: what was bought is dropped, the money is not returned.
  net.ResetPlayerInfo();
  SelectCountry();
}

// Online the balance may move the player while the window is open: the list and the stand
// follow the team he is on.
void win_bf_personage::FollowTeam() {
  gui_inventory_simple* list = country_list.Get();
  const WorldRules* net = script_network.Get();
  if (!list || !net || list->select_num == net->player_current_info.team) return;
  // Writing the team back makes the comparison above come out equal on the next frame, so the
  // preview is rebuilt once per change and not continuously.
  list->select_num = net->player_current_info.team;
  SelectCountry();
}

// The next button wins if both are pressed in one frame. The index may leave the list here, and
// CreateMan wraps it before use.
void win_bf_personage::PollMan() {
  const int step = Pressed(but_next_man.Get()) ? 1 : Pressed(but_prev_man.Get()) ? -1 : 0;
  if (step == 0) return;
  current_man += step;
  CreateMan();
}

void win_bf_personage::PollPlay() {
  // Enter plays from the keyboard while the play button is usable.
  gui_button2* play = but_play.Get();
  // Requires the button to be enabled, so Enter cannot start the game during the tutorial steps
  // that keep the button switched off.
  const bool key = play && play->enabled() && eng::Input::GetKeyUp(eng::KeyCode::Return);
  if (Pressed(play) || key) Play();
}

void win_bf_personage::Play() {
  WorldRules& net = *script_network;
  // The network object gets the template number, not the position in the list. With models {4, 7}
  // and position 1 it receives 7.
  if (InRange(current_man, current_country.man)) net.current_man = current_country.man[current_man];
  sc_windows* w = script_windows.Get();
  // This mode goes to the spawn point window first, so no character is created here.
  if (net.type_mod == EnumMod::CapturePoint) {
    if (w) w->OpenWindow(sc_windows::kSpawn);
    return;
  }
  net.SpawnMe(false, 0);
  if (!w) return;
  w->OpenWindow(sc_windows::kHud);
  // OpenButtonOptions does nothing unless the HUD is the open window, so it has to come after the
  // OpenWindow call. Training games skip it.
  if (net.type_mod != EnumMod::Training) w->OpenButtonOptions();
}

void win_bf_personage::PollClose() {
  if (Pressed(Button(but_close, window_index))) OpenWindows(kNoWindow);
}

// ---- the buy and clip controls ----

void win_bf_personage::UpdateBulletButton() {
  const int n = window_index;
  ShowClipGroup(n);
  ShowBuy(n);
  gui_button2* backpack = but_backpack.Get();
  const WorldRules* net = script_network.Get();
  if (!backpack || !net) return;
  const bool has = net->player_current_info.backpack >= 1;
  // Only one backpack can be owned, so the button disappears with the purchase and comes back when
  // a change of team resets the loadout.
  backpack->object().SetActive(!has);
  const ClassArmor* a = Armor(current_country.backpack);
  if (!has && a) backpack->text = Dollars(a->price);
}

void win_bf_personage::ShowClipGroup(int n) {
  gui_button2* clip = Button(but_buy_bullets, n);
  // The parent is switched and not the button, because it also holds the ammunition picture
  // "lab_bullets", which is to vanish together with the button.
  eng::Transform* parent = clip ? clip->transform().parent() : nullptr;
  if (!parent) return;
  const WorldRules* net = script_network.Get();
  const ClassPlayerInfoWeapon* slot =
      net && n >= 0 && n < kGrenades ? &net->player_current_info.weapon[n] : nullptr;
  // The group is shown for an occupied slot whose clip count has not gone past kMaxClipsShown.
  // Sub-windows for grenades, wear and items have no slot here, and so no clip group.
  const bool show = slot && slot->weapon >= 1 && slot->clips <= kMaxClipsShown;
  parent->object().SetActive(show);
  if (!show) return;
  if (eng::Transform* lab = parent->Find("lab_bullets")) {
    if (gui_label* label = lab->object().GetComponent<gui_label>()) label->texture = ClipImage(n);
  }
  clip->text = Dollars(ClipPrice(n));
}

// Hides the button when buying would be pointless: the article is already owned, or no place is
// left. With no valid selection, weapons and wear keep their button visible, and pressing it buys
// nothing.
void win_bf_personage::ShowBuy(int n) {
  gui_button2* buy = Button(but_buy, n);
  const WorldRules* net = script_network.Get();
  if (!buy || !net) return;
  const ClassPlayerInfo& info = net->player_current_info;
  const std::optional<int> id = SelectedId(n);
  bool hide = false;
  if (n >= 0 && n < kGrenades) hide = id && info.weapon[n].weapon == *id;
  // Places are filled from the front, so an occupied last place means that the whole row is full.
  if (n == kGrenades) hide = info.grenade.back() != 0;
  // Owned armour hides the button only at full health: at 100 it is hidden, at 60 the same piece
  // can be bought again.
  if (n == kArmor) hide = id && info.armor == *id && info.armor_health > 99;
  if (n == kHelmet) hide = id && info.helmet == *id && info.helmet_health > 99;
  if (n == kItems) hide = info.inventory.back() != 0;
  buy->object().SetActive(!hide);
}

// ---- the slot panel ----

void win_bf_personage::UpdateDownPanel() {
  // The Draw methods below use down_panel and script_network without a test, so they must be
  // called only behind this check.
  if (!down_panel || !script_network) return;
  for (int cell = 0; cell < kGrenades; ++cell) DrawWeaponCell(cell);
  DrawGrenadeCell();
  const ClassPlayerInfo& info = script_network->player_current_info;
  DrawWearCell(kArmor, info.armor, info.armor_health);
  DrawWearCell(kHelmet, info.helmet, info.helmet_health);
  DrawItemCell();
}

void win_bf_personage::DrawWeaponCell(int cell) {
  std::vector<ClassSLObject>& cells = down_panel->objects;
  if (!InRange(cell, cells)) return;
  const ClassPlayerInfoWeapon& slot = script_network->player_current_info.weapon[cell];
  const ClassWeapon* w = slot.weapon >= 1 ? Weapon(slot.weapon) : nullptr;
  ClassSLObject& c = cells[cell];
  c.image = w ? w->image : InRange(cell, down_panel_empty) ? down_panel_empty[cell] : TexturePath{};
  const TexturePath clip = ClipImage(cell);
  for (int p = 0; p < static_cast<int>(c.mini_object.size()); ++p) {
    // The first places show the clips held, and empty ones from the fourth on show the backpack
    // picture. With 2 clips and 5 places, places 0 and 1 show clips, 2 is blank, and 3 and 4 show
    // the backpack.
    c.mini_object[p] = p < slot.clips ? clip : p > 2 ? texture_backpack : TexturePath{};
  }
}

void win_bf_personage::DrawGrenadeCell() {
  std::vector<ClassSLObject>& cells = down_panel->objects;
  if (!InRange(kGrenades, cells)) return;
  const ClassPlayerInfo& info = script_network->player_current_info;
  ClassSLObject& c = cells[kGrenades];
  const ClassWeapon* first = info.grenade[0] >= 1 ? Weapon(info.grenade[0]) : nullptr;
  c.image = first ? first->image : InRange(kGrenades, down_panel_empty) ? down_panel_empty[kGrenades]
                                                                        : TexturePath{};
  for (int p = 0; p < static_cast<int>(c.mini_object.size()); ++p) {
    // The large picture stands for grenade 0, so small picture p stands for grenade p + 1. The
    // large one and small ones 0 to 2 make up the four that can be carried without a backpack, and
    // the rest show its picture while empty.
    const int place = p + 1;
    const ClassWeapon* w =
        place < static_cast<int>(info.grenade.size()) && info.grenade[place] >= 1
            ? Weapon(info.grenade[place])
            : nullptr;
    c.mini_object[p] = w ? w->image : p > 2 ? texture_backpack : TexturePath{};
  }
}

// An id below 1 means nothing is worn and brings back the picture of the empty cell. The bar is
// set from the health in either case.
void win_bf_personage::DrawWearCell(int cell, int id, int health) {
  std::vector<ClassSLObject>& cells = down_panel->objects;
  if (!InRange(cell, cells)) return;
  const ClassArmor* a = id >= 1 ? Armor(id) : nullptr;
  ClassSLObject& c = cells[cell];
  c.image = a ? a->res_image.path
              : InRange(cell, down_panel_empty) ? down_panel_empty[cell] : TexturePath{};
  c.bar = health;
}

void win_bf_personage::DrawItemCell() {
  std::vector<ClassSLObject>& cells = down_panel->objects;
  const WorldAssets* cat = script_game.Get();
  if (!InRange(kItems, cells)) return;
  const ClassPlayerInfo& info = script_network->player_current_info;
  // Gives an empty path for a place beyond the inventory, an unused place or an id outside the
  // catalogue, so the lines below need no checks of their own.
  auto image = [&](int place) -> TexturePath {
    if (place >= static_cast<int>(info.inventory.size())) return {};
    const int id = info.inventory[place];
    return cat && id >= 1 && InRange(id, cat->take_object) ? cat->take_object[id].image
                                                           : TexturePath{};
  };
  ClassSLObject& c = cells[kItems];
  const TexturePath first = image(0);
  c.image = !first.empty() ? first
            : InRange(kItems, down_panel_empty) ? down_panel_empty[kItems] : TexturePath{};
  for (int p = 0; p < static_cast<int>(c.mini_object.size()); ++p) c.mini_object[p] = image(p + 1);
}

// ---- the first training game ----

void win_bf_personage::TrainingFrame() {
  if (training_step >= kLastTrainingStep) return;
  if (StepDone(training_step)) NextTrainingStep();
}

// Each step tests the press flags before the controls of the frame act on them, so the press
// that advances a step is carried out too.
bool win_bf_personage::StepDone(int step) {
  const ClassPlayerInfo& info = script_network->player_current_info;
  const gui_down_panel* panel = down_panel.Get();
  auto picked = [&](int cell) { return panel && panel->select && panel->select_num == cell; };
  auto down = [](const eng::Ref<gui_button2>& b) { return b && b->down_pressed; };
  // Shopping steps come in pairs: a press on the panel cell opens the sub-window, then the
  // purchase completes the second step. From grenades on, the first of a pair also passes if the
  // goods are already there. The backpack comes at step 2, ahead of the items, because BuyItem
  // refuses to sell without it.
  switch (step) {
    case 0: return country_list && country_list->selected;
    case 1: return down(but_next_man);
    case 2: return down(but_backpack);
    case 3: return picked(2);
    case 4: return info.weapon[2].weapon >= 1;
    case 5: return info.weapon[2].clips >= MiniCount(2);
    case 6: return picked(kGrenades) || info.grenade.back() != 0;
    case 7: return info.grenade.back() != 0;
    case 8: return picked(kArmor) || info.armor >= 1;
    case 9: return info.armor >= 1;
    case 10: return picked(kHelmet) || info.helmet >= 1;
    case 11: return info.helmet >= 1;
    case 12: return picked(kItems) || info.inventory.back() != 0;
    case 13: return info.inventory.back() != 0;
    case 14: return down(but_play);
    default: return false;
  }
}

void win_bf_personage::NextTrainingStep() {
  // done is the step just finished and training_step the one now waiting. The switches below go by
  // the former, the arrow by the latter.
  const int done = training_step++;
  if (done == 0) {
    Enable(but_next_man.Get(), true);
    Enable(country_list.Get(), false);
    // The step waits for the next-character press, so the arrows show even for a country
    // with a single character.
    if (eng::Object* a = arrows.Get()) a->SetActive(true);
  }
  if (done == 1) {
    Enable(but_backpack.Get(), true);
    if (eng::Object* a = arrows.Get()) a->SetActive(current_country.man.size() > 1);
  }
  if (done == 2) Enable(down_panel.Get(), true);
  if (done == 13) Enable(but_play.Get(), true);
  // Closes the sub-window after each completed group of goods. The following step then waits for a
  // press on the next panel cell, or for the play button after step 13.
  if (done == 5 || done == 7 || done == 9 || done == 11 || done == 13) OpenWindows(kNoWindow);
  sc_windows* w = script_windows.Get();
  // kArrows has 16 entries, so finishing step 14 still shows entry 15. The bound protects the
  // lookup if the steps should outgrow the table.
  if (!w || training_step >= static_cast<int>(std::size(kArrows))) return;
  const Arrow& a = kArrows[training_step];
  w->SetHelpArrow(a.text, a.position, a.offset, a.text_position, a.angle);
}

// ---- lookups ----

gui_button2* win_bf_personage::Button(const std::vector<eng::Ref<gui_button2>>& list,
                                      int n) const {
  return At(list, n);
}

gui_inventory_simple* win_bf_personage::Grid(int n) const {
  return At(shop_inventory, n);
}

void win_bf_personage::Reflect(eng::TypeBuilder<win_bf_personage>& t) {
  t.Field("script_network", &win_bf_personage::script_network);
  t.Field("script_game", &win_bf_personage::script_game);
  t.Field("script_windows", &win_bf_personage::script_windows);
  t.Field("audio_source", &win_bf_personage::audio_source);
  t.Field("audio_source_music", &win_bf_personage::audio_source_music);
  t.Field("window", &win_bf_personage::window);
  t.Field("shop_inventory", &win_bf_personage::shop_inventory);
  t.Field("but_close", &win_bf_personage::but_close);
  t.Field("but_buy", &win_bf_personage::but_buy);
  t.Field("but_buy_bullets", &win_bf_personage::but_buy_bullets);
  t.Field("down_panel_empty", &win_bf_personage::down_panel_empty);
  t.Field("sound", &win_bf_personage::sound);
  t.Field("texture_backpack", &win_bf_personage::texture_backpack);
  t.Field("white_flag", &win_bf_personage::white_flag);
  t.Field("country_list", &win_bf_personage::country_list);
  t.Field("lad_money", &win_bf_personage::lad_money);
  t.Field("rank", &win_bf_personage::rank);
  t.Field("bar_rank_score", &win_bf_personage::bar_rank_score);
  t.Field("but_play", &win_bf_personage::but_play);
  t.Field("but_money", &win_bf_personage::but_money);
  t.Field("but_next_man", &win_bf_personage::but_next_man);
  t.Field("but_prev_man", &win_bf_personage::but_prev_man);
  t.Field("but_backpack", &win_bf_personage::but_backpack);
  t.Field("down_panel", &win_bf_personage::down_panel);
  t.Field("arrows", &win_bf_personage::arrows);
  t.Field("man_point", &win_bf_personage::man_point);
  t.Field("script_man", &win_bf_personage::script_man);
  t.Field("window_index", &win_bf_personage::window_index);
  t.Field("current_man", &win_bf_personage::current_man);
  t.Field("load_countries", &win_bf_personage::load_countries);
  t.Field("training_step", &win_bf_personage::training_step);
  // sc_windows calls this by its registered name when the window opens, so the string must stay as
  // it is.
  t.Method("Activate", &win_bf_personage::Activate);
  t.Method("OpenWindows", &win_bf_personage::OpenWindows);
  t.Method("Play", &win_bf_personage::Play);
}
