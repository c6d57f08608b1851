#pragma once
// Weapon icons drawn in code: one side-view silhouette per weapon kind, muzzle to the right.
#include <string>
#include <vector>

#include "tools/mapgen/image.h"

namespace mapgen {

constexpr int kWeaponIconWidth = 128;
constexpr int kWeaponIconHeight = 48;

// The icon kinds: "knife", "pistol", "revolver", "shotgun", "smg", "rifle", "sniper",
// "machinegun", "launcher", "grenade".
const std::vector<std::string>& WeaponIconNames();
// The icon of a kind: a white silhouette on transparent (`plain`), or the same shape shaded
// in metal and wood with a dark outline. False for an unknown kind.
bool MakeWeaponIcon(const std::string& kind, bool plain, Image* out);
// Resource path of an icon under the generated data folder.
inline std::string WeaponIconPath(const std::string& kind, bool plain) {
  return "textures/weapons/" + kind + (plain ? "_simple" : "") + ".png";
}

}  // namespace mapgen
