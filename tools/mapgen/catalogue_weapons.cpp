// The weapon catalogue of the world registry: entry i has index i; entry 50 is the pistol every
// character gets first.
#include <string>
#include <vector>

#include "tools/mapgen/catalogue.h"
#include "tools/mapgen/weapon_icons.h"

namespace mapgen {
namespace {

// Weapon classes: the model, pose, category, inventory kind, ammunition and sounds they share.
enum class Kind { Melee, Pistol, Revolver, Shotgun, Smg, Rifle, Sniper, Mg, Launcher, Grenade };

// Holds what a whole class shares, while `Entry` holds what each weapon sets for itself;
// `WeaponEntries` joins the two into one record.
struct KindLook {
  // Names both the prefab under "weapons/" and the icon files, so a new model name needs both.
  const char* model;
  int type;            // animator pose; 3 thrown
  int type2;           // category; 8 and 11 grenades
  int type_inventory;  // loadout slot 0 sidearm, 1 close range, 2 long range; 3 heavy, 4 thrown
  int fps_weapon;
  int bullet_type;
  const char* sound;
  int zoom;
  // Nonzero for snipers only; `cross1` is derived from it.
  int cross;
  int range;      // a bot takes an enemy nearer than this, metres
  int min_range;  // and farther than this
};

// The enum value is the row number, so rows must stay in the order of `Kind`: `Kind::Sniper` is 6
// and picks the seventh row. A new kind needs its row at the same place, or the classes after it
// take their neighbour's values.
const KindLook& Look(Kind k) {
  static const KindLook kLooks[] = {
      {"knife", 0, 10, 0, 0, 0, "sounds/punch.wav", 60, 0, 3, 0},
      {"pistol", 1, 1, 0, 1, 0, "sounds/shot_pistol.wav", 55, 0, 60, 0},
      {"revolver", 1, 2, 0, 2, 0, "sounds/shot_pistol.wav", 55, 0, 60, 0},
      {"shotgun", 2, 3, 1, 3, 2, "sounds/shot_shotgun.wav", 55, 0, 35, 0},
      {"smg", 2, 4, 1, 4, 1, "sounds/shot_rifle.wav", 50, 0, 80, 0},
      {"rifle", 2, 5, 2, 5, 1, "sounds/shot_rifle.wav", 45, 0, 150, 0},
      {"sniper", 2, 6, 2, 6, 3, "sounds/shot_sniper.wav", 20, 1, 300, 0},
      {"machinegun", 2, 7, 2, 7, 1, "sounds/shot_rifle.wav", 45, 0, 150, 0},
      {"launcher", 5, 9, 3, 8, 4, "sounds/shot_launcher.wav", 40, 0, 150, 10},
      {"grenade", 3, 8, 4, 9, 4, "sounds/punch.wav", 60, 0, 30, 6},
  };
  return kLooks[static_cast<int>(k)];
}

// Rows are filled by position, so a new field in the middle would shift the values of every row.
// The last three fields have defaults and may be left off, but setting `type2` means writing the
// two before it as well, as the Smoke Grenade does with 0.5, 1, 11.
struct Entry {
  const char* name;
  Kind kind;
  int price;
  float damage;
  // Lower is faster, as the table shows: the Minigun has 0.03, while bolt-action snipers have more
  // than 1.
  float fire_rate;
  float accuracy;      // base spread, degrees
  float accuracy_max;  // spread ceiling above the movement spread
  int ray_range;
  // Melee rows carry 1001 here with no clips, and `WeaponEntries` turns reloading off for them.
  int max_bullets;
  int clips;
  float reload_timer = 2;
  // Above 1 for the shotguns, which have 8, and for one revolver, which has 5.
  int bullets_count = 1;
  int type2 = -1;  // category when it differs from the class's
};

// Index i of this table is catalogue id i. Ids 1, 2 and 3 are the first weapons of the three
// loadout slots (sidearm, close range, long range).
const std::vector<Entry>& Table() {
  // Add new weapons at the end: a row put in higher up moves every later id, including the
  // starting pistol at 50. Some names also steer the code below, which looks for "Silenced",
  // "Crossbow", "Stinger" and three of the grenades by text, so renaming such a row changes how it
  // behaves.
  static const std::vector<Entry> kTable = {
      {"Combat Knife", Kind::Melee, 150, 45, 0.5f, 0, 0, 2, 1001, 0},
      {"M1911", Kind::Pistol, 600, 30, 0.22f, 1.2f, 3.5f, 130, 7, 5, 1.5f},
      {"MP-5", Kind::Smg, 2200, 20, 0.075f, 1.5f, 3.5f, 200, 30, 4, 2},
      {"AK-47", Kind::Rifle, 3500, 32, 0.1f, 1.5f, 4, 500, 30, 4, 2.5f},
      {"Machete", Kind::Melee, 250, 60, 0.7f, 0, 0, 2, 1001, 0},
      {"Baseball Bat", Kind::Melee, 100, 35, 0.6f, 0, 0, 2, 1001, 0},
      {"P9 Compact", Kind::Pistol, 400, 22, 0.18f, 1.2f, 3, 120, 12, 4, 1.4f},
      {"Desert Hawk", Kind::Pistol, 1400, 55, 0.4f, 1.5f, 5, 150, 7, 4, 1.8f},
      {"G18 Auto", Kind::Pistol, 1200, 20, 0.06f, 2, 5, 110, 20, 4, 1.5f},
      {"Ranger .22", Kind::Pistol, 300, 15, 0.15f, 0.8f, 2.5f, 100, 10, 6, 1.3f},
      {"Python .357", Kind::Revolver, 1100, 48, 0.45f, 1, 4, 150, 6, 5, 2.5f},
      {"Bulldog .44", Kind::Revolver, 1600, 62, 0.55f, 1.2f, 5, 160, 6, 4, 2.8f},
      {"Judge", Kind::Revolver, 1300, 14, 0.6f, 4, 6, 30, 5, 5, 2.8f, 5},
      {"Tokar TT", Kind::Pistol, 450, 26, 0.2f, 1.3f, 3.5f, 120, 8, 5, 1.5f},
      {"Pump 870", Kind::Shotgun, 1800, 16, 0.9f, 5, 7, 40, 6, 5, 3, 8},
      {"Double Barrel", Kind::Shotgun, 1500, 18, 0.3f, 6, 8, 35, 2, 10, 2.2f, 8},
      {"Auto-12", Kind::Shotgun, 3200, 13, 0.28f, 6, 9, 40, 8, 4, 3, 8},
      {"Sawed-off", Kind::Shotgun, 900, 15, 0.3f, 9, 10, 20, 2, 10, 2, 8},
      {"UZ-9", Kind::Smg, 1600, 17, 0.06f, 2.5f, 5, 150, 32, 4, 1.8f},
      {"Vector .45", Kind::Smg, 3000, 22, 0.055f, 1.5f, 4, 180, 25, 4, 2},
      {"P90", Kind::Smg, 3400, 19, 0.065f, 1.4f, 3.5f, 220, 50, 3, 2.6f},
      {"Scorpion", Kind::Smg, 1900, 18, 0.07f, 2, 4.5f, 160, 20, 5, 1.8f},
      {"Tommy", Kind::Smg, 2600, 24, 0.085f, 2.2f, 5, 180, 50, 3, 3},
      {"M4A1", Kind::Rifle, 3800, 28, 0.09f, 1.1f, 3, 550, 30, 4, 2.3f},
      {"AUG", Kind::Rifle, 4200, 29, 0.09f, 0.9f, 2.8f, 600, 30, 4, 2.6f},
      {"FAMAS", Kind::Rifle, 3300, 26, 0.07f, 1.3f, 3.5f, 500, 25, 4, 2.4f},
      {"G36", Kind::Rifle, 3900, 29, 0.095f, 1, 3, 550, 30, 4, 2.5f},
      {"SCAR-H", Kind::Rifle, 4800, 38, 0.12f, 1.2f, 3.5f, 650, 20, 4, 2.6f},
      {"M16", Kind::Rifle, 3600, 30, 0.11f, 0.9f, 2.8f, 600, 30, 4, 2.4f},
      {"Galil", Kind::Rifle, 3000, 30, 0.1f, 1.6f, 4.2f, 500, 35, 3, 2.7f},
      {"M24", Kind::Sniper, 4700, 90, 1.2f, 0.1f, 1.5f, 1000, 5, 4, 3},
      {"AWM", Kind::Sniper, 6500, 115, 1.5f, 0.05f, 1.2f, 1000, 5, 3, 3.4f},
      {"Barrett .50", Kind::Sniper, 8000, 140, 1, 0.2f, 2.5f, 1000, 10, 2, 3.8f},
      {"SVD", Kind::Sniper, 5200, 70, 0.35f, 0.3f, 2, 900, 10, 3, 3},
      {"Mosin", Kind::Sniper, 2800, 85, 1.4f, 0.15f, 1.5f, 900, 5, 5, 3.5f},
      {"Scout", Kind::Sniper, 3600, 75, 1.1f, 0.1f, 1.4f, 900, 10, 3, 2.8f},
      {"M249", Kind::Mg, 5800, 27, 0.08f, 2, 5, 600, 100, 2, 5},
      {"PKM", Kind::Mg, 6200, 33, 0.09f, 2.2f, 5.5f, 650, 100, 2, 5.5f},
      {"M60", Kind::Mg, 6000, 35, 0.1f, 2.4f, 6, 650, 100, 2, 5.5f},
      {"Minigun", Kind::Mg, 12000, 22, 0.03f, 3, 7, 500, 300, 1, 7},
      {"RPG-7", Kind::Launcher, 9000, 180, 1.5f, 0.5f, 1, 1000, 1, 3, 3.2f},
      {"M79", Kind::Launcher, 6000, 120, 1, 0.5f, 1, 1000, 1, 6, 2.5f},
      {"Stinger", Kind::Launcher, 14000, 250, 2, 0.3f, 1, 1000, 1, 2, 4},
      {"Panzer", Kind::Launcher, 8000, 200, 1.8f, 0.6f, 1, 1000, 1, 2, 3.6f},
      {"Frag Grenade", Kind::Grenade, 500, 150, 1, 0, 0, 30, 1, 2, 0.5f},
      {"Smoke Grenade", Kind::Grenade, 300, 0, 1, 0, 0, 30, 1, 2, 0.5f, 1, 11},
      {"Molotov", Kind::Grenade, 450, 60, 1, 0, 0, 30, 1, 2, 0.5f, 1, 11},
      {"Flashbang", Kind::Grenade, 350, 5, 1, 0, 0, 30, 1, 2, 0.5f},
      {"Crossbow", Kind::Rifle, 2500, 95, 1.3f, 0.2f, 1, 400, 1, 20, 1.6f},
      {"Micro SMG", Kind::Smg, 1400, 15, 0.05f, 3, 6, 120, 30, 4, 1.7f},
      {"Pistol", Kind::Pistol, 0, 25, 0.2f, 1.2f, 3.5f, 120, 15, 4, 1.5f},
      {"Golden Hawk", Kind::Pistol, 5000, 60, 0.4f, 1.2f, 4.5f, 150, 7, 5, 1.8f},
      {"Carbine", Kind::Rifle, 2900, 27, 0.1f, 1.2f, 3.2f, 450, 30, 4, 2.2f},
      {"Combat Shotgun", Kind::Shotgun, 4100, 15, 0.45f, 5, 8, 45, 7, 5, 3, 8},
      {"LMG Lite", Kind::Mg, 4600, 24, 0.075f, 2, 5, 550, 60, 3, 4},
      {"Silenced Pistol", Kind::Pistol, 900, 20, 0.2f, 1, 3, 110, 12, 5, 1.5f},
  };
  return kTable;
}

// The projectile a thrown or launched weapon sends off.
std::string ProjectileOf(const Entry& e) {
  // Held as a string so that == compares the text and not the pointers.
  const std::string name = e.name;
  // Launchers are settled first, whatever their name. Everything left falls through to the frag
  // grenade, other classes included, so call this only for weapons that send off a projectile.
  if (e.kind == Kind::Launcher) return "weapons/projectiles/rocket";
  if (name == "Smoke Grenade") return "weapons/projectiles/grenade_smoke";
  if (name == "Molotov") return "weapons/projectiles/molotov";
  if (name == "Flashbang") return "weapons/projectiles/flashbang";
  return "weapons/projectiles/grenade_frag";
}

}  // namespace

// Builds a fresh list on each call from the two static tables. Fields keep the order in which they
// are set here, because the JSON type is the ordered one.
nlohmann::ordered_json WeaponEntries() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  const std::vector<Entry>& table = Table();
  for (size_t i = 0; i < table.size(); ++i) {
    const Entry& e = table[i];
    const KindLook& look = Look(e.kind);
    const bool melee = e.kind == Kind::Melee;
    const bool thrown = e.kind == Kind::Grenade;
    // Covers grenades and launchers. It selects the `bullet` prefab, sets `accuracy_index` to 0
    // and raises the firing volume.
    const bool projectile = thrown || e.kind == Kind::Launcher;
    // "Silenced" may stand anywhere in the name but is case-sensitive, while the Crossbow must
    // match in full. The flag has three effects: no muzzle flash, the silenced sound and the
    // lowest volume.
    const bool silenced = std::string(e.name).find("Silenced") != std::string::npos ||
                          std::string(e.name) == "Crossbow";
    nlohmann::ordered_json w;
    w["index"] = static_cast<int>(i);
    w["price"] = e.price;
    w["name"] = e.name;
    w["type"] = look.type;
    // The test is >= 0, so 0 would count as a category of its own and only a negative value falls
    // back to the class. Smoke Grenade and Molotov become 11 this way, while the other two
    // grenades keep 8.
    w["type2"] = e.type2 >= 0 ? e.type2 : look.type2;
    w["type_inventory"] = look.type_inventory;
    w["fps_weapon"] = look.fps_weapon;
    w["fps_weapon_type"] = 0;
    w["bullet_type"] = look.bullet_type;
    // Launchers keep their flash although they fire projectiles; only thrown ones lose it.
    w["muzzle_flash_effect"] = melee || thrown || silenced ? 0 : 1;
    w["impact"] = 0;
    w["projectile"] = projectile;
    w["zoom_fire"] = e.kind == Kind::Sniper;
    // Matched by the full name, so it is on for a single row of the table.
    w["auto_find_target"] = std::string(e.name) == "Stinger";
    w["reload"] = !melee;
    w["post_shot"] = false;
    w["prefab"] = std::string("weapons/") + look.model;
    // Melee weapons match neither branch, so their records have no `bullet` key at all.
    if (projectile) {
      w["bullet"] = ProjectileOf(e);
    } else if (!melee) {
      w["bullet"] = "weapons/tracer";
    }
    // The value is an array even though it holds one sound.
    w["sound_shoot"] =
        nlohmann::ordered_json::array({silenced ? "sounds/shot_silenced.wav" : look.sound});
    // Grenades have no reload sound, though `reload` is true for them and their `reload_timer` is
    // 0.5.
    if (!melee && !thrown) w["sound_reload"] = "sounds/weapon_reload.wav";
    // One icon per weapon class: shaded for lists, the white silhouette for the HUD and the
    // kill feed.
    w["image"] = WeaponIconPath(look.model, false);
    w["sprite"] = WeaponIconPath(look.model, true);
    w["image_simple"] = WeaponIconPath(look.model, true);
    // The silenced test comes first and wins over the class. Snipers, launchers and grenades then
    // get 0.5 and the rest 0.3, melee included.
    w["fire_volume"] = silenced ? 0.15f : (e.kind == Kind::Sniper || projectile ? 0.5f : 0.3f);
    // Only grenades are slow; launchers get the same 600 as guns.
    w["bullet_speed"] = thrown ? 20 : 600;
    w["bullet_speed_up"] = thrown ? 0.2f : 0.1f;
    w["damage"] = e.damage;
    w["accuracy"] = e.accuracy;
    // The spread ceiling divided by 8, so a ceiling of 4 degrees gives 0.5. Launchers get 0 here
    // although their rows do set a ceiling, which still goes out as `accuracy_max`.
    w["accuracy_index"] = melee || projectile ? 0 : e.accuracy_max / 8;
    w["accuracy_max"] = e.accuracy_max;
    w["fire_rate"] = e.fire_rate;
    w["reload_timer"] = e.reload_timer;
    w["force"] = melee ? 2000 : (e.kind == Kind::Sniper ? 20000 : 10000);
    // Launchers get 8 and grenades 6; the 10 is what all other classes carry, melee included.
    w["radius"] = e.kind == Kind::Launcher ? 8 : (thrown ? 6 : 10);
    w["ray_range"] = e.ray_range;
    // The bot distances come from the class and `ray_range` from the weapon, so tuning one
    // weapon's reach leaves the bots' choice of distance as it was.
    w["range"] = look.range;
    w["min_range"] = look.min_range;
    w["max_bullets"] = e.max_bullets;
    w["clips"] = e.clips;
    w["bullets_count"] = e.bullets_count;
    w["zoom"] = look.zoom;
    w["cross"] = look.cross;
    // Gives 2 for snipers and 1 for every other class.
    w["cross1"] = look.cross ? 2 : 1;
    // Same number as `max_bullets`, so the two agree in every record.
    w["bullets"] = e.max_bullets;
    list.push_back(std::move(w));
  }
  return list;
}

}  // namespace mapgen
