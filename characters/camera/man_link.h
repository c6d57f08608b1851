#pragma once
// The character operations and fields the player controller and the game camera use, in one
// place, so that a change of the character model touches one file.
#include "engine/math/vector3.h"

class sc_man;
class sc_weapon;

namespace man_link {

eng::Vector3 Direction(const sc_man& man);
void SetDirection(sc_man& man, const eng::Vector3& direction);
float Speed(const sc_man& man);
float SpeedRun(const sc_man& man);
float SpeedWalk(const sc_man& man);
void SetSpeed(sc_man& man, float speed);
void SetSpeedRun(sc_man& man, float speed_run);
bool IsPlayer(const sc_man& man);
void SetPlayerFlag(sc_man& man, bool player);
float Health(const sc_man& man);
float HealthMax(const sc_man& man);
bool Blocked(const sc_man& man);
float BlockedTimer(const sc_man& man);
int CurrentObject(const sc_man& man);
bool GoToVehicle(const sc_man& man);
void ClearGoToVehicle(sc_man& man);
int VehiclePlace(const sc_man& man);
float FlashEffect(const sc_man& man);
float Agility(const sc_man& man);
// Aim pitch (x) and yaw (y).
eng::Vector3 AimRotation(const sc_man& man);
// World points of the head and the camera anchor; 1.6 m above the feet when the rig lacks them.
eng::Vector3 HeadPosition(const sc_man& man);
eng::Vector3 CamPointPosition(const sc_man& man);
void HideNameTag(sc_man& man);
// Removes the bot brain and the navigation agent of a character the player takes over.
void RemoveBotBrain(sc_man& man);

void SetRotation(sc_man& man, const eng::Vector3& rotation);
void Jump(sc_man& man);
void DrawSkin(sc_man& man, bool draw);
void Damage(sc_man& man, int damage, const eng::Vector3& force, const eng::Vector3& point,
            int bone);

// The character's weapon holder; null without one.
sc_weapon* Weapons(const sc_man& man);

}  // namespace man_link
