#pragma once
// The animation service: advances every enabled animator and clip player once a frame, before
// the behaviours' Update, on scaled time. Loads clips and controllers as resources.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"

namespace eng {

class Animator;
class Animation;
class Runtime;

class AnimationSystem final : public Subsystem {
 public:
  void Attach(Runtime& runtime) override;
  void BeginFrame() override;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(Animation* animation);
  void Remove(Animation* animation);
  int animator_count() const { return static_cast<int>(animators_.size()); }

  // Evaluates everything by `dt` (the frame does this with the frame time).
  void Update(float dt);

 private:
  Runtime* runtime_ = nullptr;
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
  std::vector<Ref<Animator>> animator_pass_;
  std::vector<Ref<Animation>> animation_pass_;
};

}  // namespace eng
