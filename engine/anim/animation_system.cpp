/*
 * Loads clips and controllers from JSON files on behalf of the runtime's resources, and advances
 * the registered animators and animations by the frame's delta time. Attach has to run before
 * BeginFrame has any effect, since it supplies the runtime whose clock is read. Components sit in
 * two lists of plain pointers and must be removed before they die; an update works on copies of
 * those lists held as Refs.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {

constexpr std::streamoff kMaxAnimFileBytes = 32 << 20;

bool ReadJson(const Resources& resources, const std::string& path, nlohmann::json* out) {
  const std::string file = resources.Resolve(path);
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in) {
    Log::Warn("anim: cannot open ", path);
    return false;
  }
  in.seekg(0, std::ios::end);
  if (in.tellg() > kMaxAnimFileBytes) {
    Log::Warn("anim: file too large ", path);
    return false;
  }
  // Parsing reads on from the current position, so the stream has to go back to the start after
  // the size probe.
  in.seekg(0);
  *out = nlohmann::json::parse(in, nullptr, false);
  // The parse call has exceptions turned off, so malformed text comes back as a discarded value.
  if (out->is_discarded()) {
    Log::Warn("anim: ", path, " is not valid JSON");
    return false;
  }
  return true;
}

}  // namespace

void AnimationSystem::Attach(Runtime& runtime) {
  runtime_ = &runtime;
  Resources& resources = runtime.resources();
  resources.RegisterLoader<AnimationClip>(
      [&resources](const std::string& path) -> std::unique_ptr<AnimationClip> {
        nlohmann::json j;
        if (!ReadJson(resources, path, &j)) return nullptr;
        std::string error;
        auto clip = AnimationClip::FromJson(j, &error);
        if (!clip) {
          Log::Warn("anim: clip ", path, ": ", error);
          return nullptr;
        }
        clip->set_path(path);
        return clip;
      });
  resources.RegisterLoader<RuntimeAnimatorController>(
      [&resources](const std::string& path) -> std::unique_ptr<RuntimeAnimatorController> {
        nlohmann::json j;
        if (!ReadJson(resources, path, &j)) return nullptr;
        std::string error;
        // Clips named by a controller go through the same resources, so loading a controller can
        // run the clip loader above from inside this one.
        auto clips = [&resources](const std::string& clip) -> const AnimationClip* {
          return resources.Load<AnimationClip>(clip);
        };
        auto controller = RuntimeAnimatorController::FromJson(j, clips, &error);
        if (!controller) {
          Log::Warn("anim: controller ", path, ": ", error);
          return nullptr;
        }
        controller->set_path(path);
        return controller;
      });
}

void AnimationSystem::BeginFrame() {
  if (runtime_) Update(runtime_->time().delta_time());
}

void AnimationSystem::Add(Animator* animator) {
  // A second Add of the same animator changes nothing, which keeps it from advancing twice per
  // update.
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) {
    animators_.push_back(animator);
  }
}

void AnimationSystem::Remove(Animator* animator) {
  std::erase(animators_, animator);
}

void AnimationSystem::Add(Animation* animation) {
  if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end()) {
    animations_.push_back(animation);
  }
}

void AnimationSystem::Remove(Animation* animation) {
  std::erase(animations_, animation);
}

void AnimationSystem::Update(float dt) {
  // Events may enable, disable or destroy animators while the pass runs.
  animator_pass_.assign(animators_.begin(), animators_.end());
  // Both lists are copied before anything is evaluated, so a component added by an event waits for
  // the next update.
  animation_pass_.assign(animations_.begin(), animations_.end());
  for (const Ref<Animator>& a : animator_pass_) {
    // Checked at its turn, because an event fired by an earlier entry may have destroyed or
    // disabled this one.
    if (Animator* animator = a.Get(); animator && animator->is_active_and_enabled()) {
      animator->Evaluate(dt);
    }
  }
  for (const Ref<Animation>& a : animation_pass_) {
    if (Animation* animation = a.Get(); animation && animation->is_active_and_enabled()) {
      animation->Evaluate(dt);
    }
  }
}

}  // namespace eng
