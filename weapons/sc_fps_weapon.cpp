/*
 * Runs the first-person weapon view of the character the camera follows. SelectWeapon loads a
 * model on first use, shows it alone and links it to this view; Update then copies the holder's
 * state to the animators, moves the model between hip and zoom pose and times the shells. Anim
 * starts a motion and, for a shot, the flash and shells. Zoom switches the camera and cross
 * images, while the scope picture drawn in OnGUI waits for the model to reach its zoom pose. Most
 * steps share script_fps_anim, which belongs to the model shown last.
 */
#include "weapons/sc_fps_weapon.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game_base/character.h"
#include "game_base/fps_view_camera.h"
#include "game_base/sc_info.h"
#include "game_base/world_assets.h"
#include "weapons/sc_fps_anim.h"
#include "weapons/sc_weapon.h"
#include "weapons/weapon_skin.h"

namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// A layer belongs to one object, so children need it set too.
void SetLayerRecursive(eng::Object& o, int layer) {
  o.set_layer(layer);
  eng::Transform& t = o.transform();
  for (int i = 0; i < t.child_count(); ++i) SetLayerRecursive(t.GetChild(i)->object(), layer);
}

eng::Color AimTint(int state) {
  return state == 2 ? eng::Color(1, 0, 0, 1) : state == 1 ? eng::Color(0, 1, 0, 1)
                                                          : eng::Color(1, 1, 1, 1);
}

}  // namespace

void ClassSniperCross::Reflect(eng::TypeBuilder<ClassSniperCross>& t) {
  t.Field("texture", &ClassSniperCross::texture);
  t.Field("scale", &ClassSniperCross::scale);
}

// Null when the camera, its target or the target's sc_weapon is missing; TargetWeapon passes that
// on.
sc_weapon* sc_fps_weapon::TargetHolder() {
  FpsViewCamera* camera = script_camera.Get();
  Character* target = camera ? camera->FpsTarget() : nullptr;
  return target ? target->GetComponent<sc_weapon>() : nullptr;
}

const ClassWeapon* sc_fps_weapon::TargetWeapon() {
  const sc_weapon* holder = TargetHolder();
  return holder ? holder->Current() : nullptr;
}

// Null also for a valid index whose model was not loaded, so callers can take non-null as a model
// that exists.
eng::Transform* sc_fps_weapon::ShownModel() const {
  if (weapon_index < 0 || weapon_index >= static_cast<int>(weapon_transform.size())) {
    return nullptr;
  }
  return weapon_transform[static_cast<size_t>(weapon_index)].Get();
}

void sc_fps_weapon::Update() {
  // Runs before the target check, so the weapon camera keeps up even with nobody followed.
  FollowFieldOfView();
  FpsViewCamera* camera = script_camera.Get();
  Character* target = camera ? camera->FpsTarget() : nullptr;
  if (!target) return;
  const float dt = runtime().time().delta_time();
  FeedViewAnimator(target->speed_now, dt);
  sc_weapon* holder = target->GetComponent<sc_weapon>();
  if (!holder) return;
  FeedModelAnimator(*holder);
  // Comes after the animators are fed, so they see a zoom change one frame later. Zoom runs only
  // on a change, not each frame.
  if (holder->zoom != zoom) Zoom(holder->zoom);
  if (const ClassWeapon* weapon = holder->Current()) MoveToZoomPose(*weapon, dt);
  ShellStep(dt);
}

void sc_fps_weapon::FollowFieldOfView() {
  const FpsViewCamera* camera = script_camera.Get();
  const eng::Camera* world = camera ? camera->FpsMainCamera() : nullptr;
  if (camera_main && world) camera_main->field_of_view = world->field_of_view;
}

void sc_fps_weapon::FeedViewAnimator(float speed_now, float dt) {
  eng::Animator* view = weapon_animator.Get();
  if (!view) return;
  // Zoomed in, the last speed stays in the animator. A speed_now of 6 is fed as 2, eased in over
  // time.
  if (!zoom) view->SetFloat("speed", speed_now / 3, kSpeedDamp, dt);
  view->SetBool("zoom", zoom);
}

void sc_fps_weapon::FeedModelAnimator(const sc_weapon& holder) {
  eng::Animator* model = animator.Get();
  if (!model) return;
  model->SetBool("reload", holder.reload);
  const eng::Animator* view = weapon_animator.Get();
  model->SetBool("zoom", view ? view->GetBool("zoom") : zoom);
}

void sc_fps_weapon::MoveToZoomPose(const ClassWeapon& weapon, float dt) {
  eng::Transform* model = ShownModel();
  eng::Transform* ob = weapon_ob.Get();
  const sc_fps_anim* anim = script_fps_anim.Get();
  if (!model || !ob || !anim) return;
  const bool scoped = weapon.cross > 0;
  eng::Object& shown = model->object();
  const eng::Vector3 at = ob->local_position();
  if (zoom) {
    // Covers a share of the remaining way: at a rate times dt of 0.25, a gap of 0.4 shrinks to
    // 0.3. The clamp keeps a long frame from overshooting.
    ob->set_local_position(at + (anim->zoom_position - at) * Clamp01(kZoomInRate * dt));
    const bool arrived =
        eng::Vector3::Distance(ob->local_position(), anim->zoom_position) <= kScopeReach;
    // The model's active flag tells whether the scope is up, so the switch happens once. The model
    // gives way to the scope picture only near the zoom pose.
    if (scoped && shown.active_self() && arrived) {
      shown.SetActive(false);
      draw_cross = true;
    }
  } else {
    // The hip pose is the local origin, so subtracting a share of `at` leads there.
    ob->set_local_position(at - at * Clamp01(kZoomOutRate * dt));
    const bool away =
        eng::Vector3::Distance(ob->local_position(), anim->zoom_position) > kScopeReach;
    // A scoped model returns only once it is more than kScopeReach from the zoom pose, so
    // zoom_position must lie farther than that from the origin.
    if (scoped && !shown.active_self() && away) {
      shown.SetActive(true);
      draw_cross = false;
    }
  }
}

void sc_fps_weapon::ShellStep(float dt) {
  if (shell_timer <= 0) return;
  shell_timer -= dt;
  if (shell_timer > 0) return;
  // Exactly 0, because PlayShells takes any other value as a burst still running.
  shell_timer = 0;
  const sc_fps_anim* anim = script_fps_anim.Get();
  if (eng::ParticleSystem* shells = anim ? anim->particle_shell.Get() : nullptr) {
    shells->looping = false;
  }
}

void sc_fps_weapon::ShowCross(int index, bool show) {
  if (index < 0 || index >= static_cast<int>(tex_cross.size())) return;
  if (eng::Object* image = tex_cross[static_cast<size_t>(index)].Get()) image->SetActive(show);
}

// Changes camera and cross images together and records the state that Update compares with the
// holder's. Without a weapon the normal field of view and cross 1 are used.
void sc_fps_weapon::Zoom(bool zoom_on) {
  FpsViewCamera* camera = script_camera.Get();
  const ClassWeapon* weapon = TargetWeapon();
  const int zoomed_cross = weapon ? weapon->cross1 : 1;
  if (zoom_on) {
    const float fov = weapon ? static_cast<float>(weapon->zoom) : kNormalFov;
    // A zoom of 40 gives a field of view of 40 and a second value of 0.2; unzoomed that value is
    // 1.
    if (camera) camera->SetFpsZoom(fov, fov / 200);
    // Hide first, then show: when cross1 is 1 both calls hit the same image and the last must win.
    // The branch below keeps the same order.
    ShowCross(1, false);
    ShowCross(zoomed_cross, true);
  } else {
    if (camera) camera->SetFpsZoom(kNormalFov, 1);
    if (camera && camera->FpsTarget()) ShowCross(zoomed_cross, false);
    ShowCross(1, true);
  }
  zoom = zoom_on;
}

// Zooms out first, so the new model starts without scope or zoom. Only the chosen slot is loaded;
// other slots are just hidden if they hold a model.
void sc_fps_weapon::SelectWeapon(const ClassWeapon& weapon, bool draw) {
  Zoom(false);
  draw_cross = false;
  weapon_index = weapon.fps_weapon;
  weapon_index_type = weapon.fps_weapon_type;
  if (weapon_transform.size() < weapon_name.size()) weapon_transform.resize(weapon_name.size());
  for (size_t slot = 0; slot < weapon_transform.size(); ++slot) {
    const bool shown = static_cast<int>(slot) == weapon_index;
    eng::Transform* model = shown ? LoadSlot(weapon_index) : weapon_transform[slot].Get();
    if (!model) continue;
    if (shown) {
      ShowModel(*model, draw);
    } else {
      model->object().SetActive(false);
    }
  }
  // ShownModel is tested since script_fps_anim may still belong to the former model when the index
  // is out of range or loading failed.
  if (ShownModel() && script_fps_anim && script_fps_anim->script_weapon_skin) {
    script_fps_anim->script_weapon_skin->SelectWeapon();
  }
}

// Returns the model in a slot, instantiating it the first time. A failed load stores nothing, so
// the next selection tries again.
eng::Transform* sc_fps_weapon::LoadSlot(int slot) {
  eng::Ref<eng::Transform>& loaded = weapon_transform[static_cast<size_t>(slot)];
  if (loaded) return loaded.Get();
  if (slot >= static_cast<int>(weapon_name.size()) || weapon_name[slot].empty()) return nullptr;
  const eng::Template* tmpl = runtime().resources().LoadTemplate(weapon_name[slot]);
  eng::Transform* parent = weapon_ob ? weapon_ob.Get() : &transform();
  eng::Object* made = tmpl ? runtime().Instantiate(*tmpl, {}, {}, parent) : nullptr;
  if (!made) {
    eng::Log::Warn("sc_fps_weapon: no first-person model ", weapon_name[slot]);
    return nullptr;
  }
  PlaceAsAuthored(made->transform(), tmpl->object());
  eng::Transform& t = made->transform();
  SetLayerRecursive(*made, kLayer);
  loaded = &t;
  return &t;
}

void sc_fps_weapon::PlaceAsAuthored(eng::Transform& made, const nlohmann::json& authored,
                                    const eng::Vector3& offset_pos,
                                    const eng::Vector3& offset_rot) {
  // A missing key, a list not of three entries or a non-number gives the zero vector, so one bad
  // value drops the whole triple.
  const auto read = [&authored](const char* key) {
    auto v = authored.find(key);
    if (v == authored.end() || !v->is_array() || v->size() != 3) return eng::Vector3();
    for (const auto& c : *v) {
      if (!c.is_number()) return eng::Vector3();
    }
    return eng::Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
  };
  made.set_local_position(read("position") + offset_pos);
  made.set_local_euler_angles(read("rotation") + offset_rot);
  made.set_local_scale({1, 1, 1});
}

void sc_fps_weapon::ShowModel(eng::Transform& model, bool draw) {
  model.object().SetActive(true);
  sc_fps_anim* anim = model.object().GetComponent<sc_fps_anim>();
  script_fps_anim = anim;
  if (anim) {
    // The model's clip events need this link to get back to the view.
    anim->script_fps_weapon = this;
    for (size_t i = 0; i < anim->weapon.size(); ++i) {
      if (eng::Transform* sub = anim->weapon[i].Get()) {
        sub->object().SetActive(static_cast<int>(i) == weapon_index_type);
      }
    }
    // Cuts off a sound left from before, ahead of the draw motion.
    if (eng::AudioSource* source = anim->audio_source.Get()) source->Stop();
  }
  eng::Animator* model_animator = model.object().GetComponent<eng::Animator>();
  if (model_animator) animator = model_animator;
  if (draw) Anim(EnumFPSanim::draw);
}

void sc_fps_weapon::Anim(EnumFPSanim anim) {
  eng::Animator* model = animator.Get();
  if (!model) return;
  const ClassWeapon* weapon = TargetWeapon();
  if (anim == EnumFPSanim::fire && weapon) {
    if (weapon->type == 4) {
      // With a shot_random_max of 3, the number sent to the model is 0, 1 or 2.
      const int count = model->GetInteger("shot_random_max");
      model->SetInteger("shot_random", runtime().random().Range(0, count));
    }
    CreateMuzzleFlash(*weapon);
    PlayShells();
    // With cross1 at 0, a zoomed shot is played by the view's animator and the model gets `none`
    // instead of `fire`; ShotFalse lowers the flag later.
    if (zoom && weapon->cross1 == 0) {
      if (eng::Animator* view = weapon_animator.Get()) view->SetBool("shot", true);
      anim = EnumFPSanim::none;
    }
  }
  model->SetInteger("anim", static_cast<int>(anim));
}

void sc_fps_weapon::AnimDefault() {
  if (eng::Animator* model = animator.Get()) model->SetInteger("anim", 0);
}

void sc_fps_weapon::StopShells() {
  const sc_fps_anim* anim = script_fps_anim.Get();
  if (eng::ParticleSystem* shells = anim ? anim->particle_shell.Get() : nullptr) shells->Stop();
}

void sc_fps_weapon::PrintAll() {
  const sc_fps_anim* anim = script_fps_anim.Get();
  WeaponSkin* skin = anim ? anim->script_weapon_skin.Get() : nullptr;
  const ClassWeapon* weapon = TargetWeapon();
  if (!skin || !weapon) return;
  // The skin is printed at scale 1, and the former scale is put back for later uses.
  const float kept = skin->global_scale;
  skin->global_scale = 1;
  skin->PrintAll(weapon->weapon_skin);
  skin->global_scale = kept;
}

void sc_fps_weapon::CreateMuzzleFlash(const ClassWeapon& weapon) {
  const sc_fps_anim* anim = script_fps_anim.Get();
  const eng::Transform* muzzle = anim ? anim->shot_point.Get() : nullptr;
  if (weapon.muzzle_flash_effect <= 0 || !muzzle) return;
  float life = 0;
  eng::Object* flash = MakeFlash(weapon.muzzle_flash_effect, &life);
  if (!flash) return;
  eng::Transform& t = flash->transform();
  // MakeFlash parents the flash to this object, so it is moved to the muzzle in world space before
  // the local changes below.
  t.SetPositionAndRotation(muzzle->position(), muzzle->rotation());
  eng::Vector3 euler = t.local_euler_angles();
  // A random roll of 0 to 359 degrees keeps successive flashes from looking alike.
  euler.z += static_cast<float>(runtime().random().Range(0, 360));
  t.set_local_euler_angles(euler);
  if (zoom) t.set_local_position(t.local_position() + eng::Vector3(0, anim->muzzle_flash_offset, 0));
  // The lifetime tells the kinds apart: only the simple flash is scaled by this object, which
  // needs kFlashLodSeconds to be below kFlashSeconds.
  if (life < kFlashSeconds) t.set_local_scale(t.local_scale() * transform().local_scale().x);
  flash->SetActive(true);
  SetLayerRecursive(*flash, kLayer);
  runtime().Destroy(flash, life);
}

// Above quality 4 one of the effect sets' full flashes; else the simple flash mesh.
eng::Object* sc_fps_weapon::MakeFlash(int effect, float* life) {
  const WorldAssets* game = script_game ? script_game.Get() : WorldAssets::Find();
  if (!game) return nullptr;
  const size_t e = static_cast<size_t>(effect);
  if (game->quality > 4) {
    *life = kFlashSeconds;
    if (e >= game->muzzle_flash_effect.size()) return nullptr;
    const auto& set = game->muzzle_flash_effect[e].transform_;
    if (set.empty()) return nullptr;
    const TransformEntry& pick =
        set[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(set.size())))];
    // A template is preferred; the scene object is copied only without one.
    if (pick.templ.get) return runtime().Instantiate(*pick.templ.get, {}, {}, &transform());
    if (const eng::Object* original = pick.object.Get()) {
      return runtime().Instantiate(*original, {}, {}, &transform());
    }
    return nullptr;
  }
  *life = kFlashLodSeconds;
  if (e >= game->muzzle_flash_effect_lod.size() || !game->muzzle_flash_effect_lod[e].get) {
    return nullptr;
  }
  return runtime().Instantiate(*game->muzzle_flash_effect_lod[e].get, {}, {}, &transform());
}

void sc_fps_weapon::PlayShells() {
  const sc_fps_anim* anim = script_fps_anim.Get();
  eng::ParticleSystem* shells = anim ? anim->particle_shell.Get() : nullptr;
  if (!shells) return;
  // A first shot plays one cycle; another before shell_timer runs out turns looping on, so rapid
  // fire keeps one stream going instead of restarting it.
  shells->looping = shell_timer != 0;
  if (!shells->looping || !shells->is_playing()) shells->Play();
  shell_timer = kShellSeconds;
}

void sc_fps_weapon::OnGUI() {
  if (!draw_cross || !zoom || sc_info::gui_disabled) return;
  const ClassWeapon* weapon = TargetWeapon();
  if (!weapon || weapon->cross <= 0 || weapon->cross >= static_cast<int>(sniper_cross.size())) {
    return;
  }
  const ClassSniperCross& scope = sniper_cross[static_cast<size_t>(weapon->cross)];
  const eng::GuiTexture* texture = runtime().resources().Load<eng::GuiTexture>(scope.texture);
  if (!texture || texture->height() <= 0) return;
  const int screen_w = eng::Screen::width();
  const int screen_h = eng::Screen::height();
  const float h = scope.scale.y * static_cast<float>(screen_h);
  const float w = scope.scale.x * static_cast<float>(screen_h) *
                  static_cast<float>(texture->width() / texture->height());
  const FpsViewCamera* camera = script_camera.Get();
  // GUI color and depth are shared with other drawing, so both are restored after the texture.
  const eng::Color old_color = eng::GUI::color;
  const int old_depth = eng::GUI::depth;
  eng::GUI::color = AimTint(camera ? camera->AimState() : 0);
  eng::GUI::depth = kScopeDepth;
  // Centered: on a 1920 by 1080 screen, a 1080 by 1080 picture starts at x 420 and y 0.
  eng::GUI::DrawTexture(eng::Rect(static_cast<float>(screen_w / 2) - w / 2,
                                  static_cast<float>(screen_h / 2) - h / 2, w, h),
                        texture);
  eng::GUI::color = old_color;
  eng::GUI::depth = old_depth;
}

void sc_fps_weapon::Reflect(eng::TypeBuilder<sc_fps_weapon>& t) {
  t.Field("weapon_index", &sc_fps_weapon::weapon_index);
  t.Field("weapon_index_type", &sc_fps_weapon::weapon_index_type);
  t.Field("weapon_transform", &sc_fps_weapon::weapon_transform);
  t.Field("weapon_name", &sc_fps_weapon::weapon_name);
  t.Field("tex_cross", &sc_fps_weapon::tex_cross);
  t.Field("sniper_cross", &sc_fps_weapon::sniper_cross);
  t.Field("weapon_animator", &sc_fps_weapon::weapon_animator);
  t.Field("weapon_ob", &sc_fps_weapon::weapon_ob);
  t.Field("script_fps_anim", &sc_fps_weapon::script_fps_anim);
  t.Field("script_game", &sc_fps_weapon::script_game);
  t.Field("script_camera", &sc_fps_weapon::script_camera);
  t.Field("camera_main", &sc_fps_weapon::camera_main);
  t.Field("animator", &sc_fps_weapon::animator);
  t.Field("zoom", &sc_fps_weapon::zoom);
  t.Field("zoom_lock", &sc_fps_weapon::zoom_lock);
  t.Field("draw_cross", &sc_fps_weapon::draw_cross);
  t.Field("shell_timer", &sc_fps_weapon::shell_timer);
  t.Method("AnimDefault", &sc_fps_weapon::AnimDefault);
  t.Method("StopShells", &sc_fps_weapon::StopShells);
}
