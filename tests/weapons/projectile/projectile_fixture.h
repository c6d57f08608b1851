#pragma once
// Templates shared by the projectile tests: a shell that carries a projectile, the area effect
// and the visual effect it names, a gun with a muzzle and a dropped-weapon pickup.
namespace projectile_test {

inline constexpr char kShell[] = "test/shell";
inline constexpr char kShellJson[] = R"({"name": "shell", "tag": "Projectile", "components": [
  {"type": "network_view", "fields": {"observed_types": ["sc_projectile"]}},
  {"type": "Rigidbody", "fields": {"mass": 1}},
  {"type": "SphereCollider", "fields": {"radius": 0.05}},
  {"type": "sc_projectile", "fields": {"explosion": 1, "explosion_effect": 1, "gravity": false,
     "destroy_timer": 0.5, "destroy_effect_timer": 1, "damage": 80, "radius": 6,
     "force": 1500, "weapon": 44}}]})";
inline constexpr char kBlast[] = "test/blast";
inline constexpr char kBlastJson[] = R"({"name": "blast", "components": [
  {"type": "sc_explosion", "fields": {"type": "Explode"}}]})";
inline constexpr char kEffect[] = "test/effect";
inline constexpr char kEffectJson[] = R"({"name": "effect", "components": [
  {"type": "sc_explosion_effect", "fields": {"particles": {"ref": "effect/particles"}}}],
  "children": [{"name": "particles", "active": false}]})";
inline constexpr char kGun[] = "test/gun";
inline constexpr char kGunJson[] = R"({"name": "gun", "children": [
  {"name": "shoot_point", "position": [0, 0, 0.5]}]})";
inline constexpr char kDrop[] = "test/drop";
inline constexpr char kDropJson[] = R"({"name": "drop", "components": [
  {"type": "network_view", "fields": {"observed_types": ["sc_weapon_network"]}},
  {"type": "sc_weapon_network"}]})";

}  // namespace projectile_test
