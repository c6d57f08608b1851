/*
 * Drives the behaviours of two scenes, a persistent one and a replaceable active one, through each
 * frame. Step advances the clock, runs starts, fixed steps, updates and GUI, then carries out the
 * destroys and the scene load that callbacks have queued. New objects come from SceneLoader as a
 * complete tree before ActivateObjects wakes them, and DestroyNow gives a tree its last callbacks
 * before freeing it. Callbacks may add or destroy objects in the middle of a pass, which is why
 * loops here go by index or hold Refs.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/saved_settings.h"
#include "engine/core/scene_loader.h"

namespace eng {
namespace {
Runtime* g_current = nullptr;

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

std::string Runtime::DefaultDataDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("VANTRELL_DATA"); env && *env) return env;
#if defined(VANTRELL_GENERATED_DATA_DIR) && defined(VANTRELL_DEFAULT_DATA_DIR)
  return std::string(VANTRELL_GENERATED_DATA_DIR) + ":" + VANTRELL_DEFAULT_DATA_DIR;
#elif defined(VANTRELL_DEFAULT_DATA_DIR)
  return VANTRELL_DEFAULT_DATA_DIR;
#else
  return "data";
#endif
}

// A seed of 0 means one taken from the clock, so a run that must repeat needs a nonzero seed. The
// fixed step cap is at least 1; with 0, RunFixedSteps would drop the time owed without ever
// stepping.
Runtime::Runtime(RuntimeOptions options)
    : random_(options.seed ? options.seed : ClockSeed()),
      resources_(options.data_dir.empty() ? DefaultDataDir() : options.data_dir),
      settings_(options.settings ? std::move(options.settings)
                                 : std::make_unique<MemorySettingsStore>()),
      persistent_scene_(std::make_unique<Scene>(this, "DontDestroyOnLoad", -1)),
      active_scene_(std::make_unique<Scene>(this, "", -1)),
      max_fixed_steps_(std::max(1, options.max_fixed_steps_per_frame)) {
  const std::string build = resources_.Resolve("build.json");
  std::string error;
  if (!build.empty() && !build_list_.Load(build, &error)) Log::Warn(error);
  MakeCurrent();
}

Runtime::~Runtime() {
  // Shutdown comes before the subsystems go, because UnloadScene calls SceneUnloading on them.
  Shutdown();
  subsystems_.clear();
  // A runtime that was shut down earlier may no longer be the current one; the pointer and the
  // settings store then belong to another and stay as they are.
  if (g_current == this) {
    g_current = nullptr;
    SavedSettings::SetStore(nullptr);
  }
}

Runtime* Runtime::Current() {
  return g_current;
}

void Runtime::MakeCurrent() {
  g_current = this;
  SavedSettings::SetStore(settings_.get());
}

void Runtime::AwakeAndEnable(Behaviour& b) {
  // The flag is set before the call, so a nested activation cannot run Awake twice. A disabled
  // behaviour is queued as well and waits in the queue until RunStarts finds it active.
  if (!b.awoken_) {
    b.awoken_ = true;
    b.object().scene().start_queue_.emplace_back(&b);
    b.Awake();
  }
  // Tested after Awake, which may have disabled the behaviour, marked it for destruction or
  // deactivated its object.
  if (b.enabled_ && !b.enable_called_ && !b.destroy_pending_ && b.object().active_in_hierarchy()) {
    b.enable_called_ = true;
    b.OnEnable();
  }
}

void Runtime::ActivateObjects(const std::vector<Object*>& objects) {
  // The batch is gathered before any Awake runs, and held by Ref because one Awake may destroy a
  // behaviour further on. Activity is tested again below for the same reason.
  std::vector<Ref<Behaviour>> batch;
  for (Object* o : objects) {
    if (!o->active_in_hierarchy()) continue;
    for (const auto& c : o->components()) {
      if (auto* b = ComponentCast<Behaviour>(c.get())) batch.emplace_back(b);
    }
  }
  for (const Ref<Behaviour>& b : batch) {
    if (b && b->object().active_in_hierarchy()) AwakeAndEnable(*b);
  }
}

// A negative list visits all behaviours of both scenes; otherwise 0 is Update, 1 FixedUpdate, 2
// LateUpdate and 3 OnGUI. The persistent scene goes first.
template <class F>
void Runtime::ForEachBehaviour(int list, F&& f) {
  for (Scene* scene : {persistent_scene_.get(), active_scene_.get()}) {
    const std::vector<Behaviour*>& all = list < 0 ? scene->behaviours_ : scene->call_lists_[list];
    // Behaviours added during the pass wait for the next one.
    const size_t n = all.size();
    // The size is read again each time in case a callback shortens the list, and indexing survives
    // a reallocation when one adds to it.
    for (size_t i = 0; i < n && i < all.size(); ++i) {
      Behaviour* b = all[i];
      // Requiring started_ keeps every callback sent through here from arriving before Start.
      if (b && b->started_ && b->enabled_ && !b->destroy_pending_ &&
          b->object_->active_in_hierarchy_ && !b->object_->destroy_pending_) {
        f(*b);
      }
    }
  }
}

void Runtime::RunStarts() {
  for (Scene* scene : {persistent_scene_.get(), active_scene_.get()}) {
    auto& queue = scene->start_queue_;
    bool waiting = false;
    // Index loop: Start may create behaviours, which start in this same pass.
    for (size_t i = 0; i < queue.size(); ++i) {
      Behaviour* b = queue[i].Get();
      if (!b || b->started_) continue;
      // Not active yet, so it keeps its place in the queue and is tried again on the next pass.
      if (!b->is_active_and_enabled()) {
        waiting = true;
        continue;
      }
      // Set before Start, so a nested look at the behaviour already sees it as started.
      b->started_ = true;
      b->Start();
    }
    if (waiting) {
      // Drops the dead and the started entries; what remains is still waiting to become active.
      std::erase_if(queue, [](const Ref<Behaviour>& r) { return !r || r->started_; });
    } else {
      queue.clear();
    }
  }
}

void Runtime::RunFixedSteps() {
  // Copied once, so a FixedUpdate that changes the step length takes effect from the next frame.
  const float fixed = time_.fixed_delta_time_;
  int steps = 0;
  // With a step of 0.02 and 0.05 on the clock, two steps run and 0.01 carries over to the next
  // frame. The small tolerance keeps rounding from delaying a step that is exactly due.
  while (time_.fixed_time_ + fixed <= time_.time_ + 1e-9) {
    // Reached only when another step is still due. With a cap of 3 and ten steps owed, three run
    // and seven are lost.
    if (steps == max_fixed_steps_) {
      time_.fixed_time_ = time_.time_;  // drop the backlog rather than spiral
      break;
    }
    ++steps;
    time_.fixed_time_ += fixed;
    time_.in_fixed_step_ = true;
    ForEachBehaviour(1, [](Behaviour& b) { b.FixedUpdate(); });
    for (const auto& s : subsystems_) s->FixedStep(fixed);
    time_.in_fixed_step_ = false;
  }
}

void Runtime::Step(float dt) {
  MakeCurrent();
  if (dt < 0) dt = 0;
  ++time_.frame_count_;
  time_.unscaled_delta_time_ = dt;
  time_.unscaled_time_ += dt;
  // The clamp comes before the scale: a dt of 0.5 with a maximum of 0.1 and a scale of 2 gives
  // 0.2, while the unscaled clock still moves by 0.5.
  time_.delta_time_ = std::min(dt, time_.maximum_delta_time_) * time_.time_scale_;
  time_.time_ += time_.delta_time_;

  for (const auto& s : subsystems_) s->BeginFrame();
  // Gives new behaviours their Start before their first FixedUpdate. The second call below does
  // the same for those created during the fixed steps, before Update. One created in Update waits
  // for the next frame.
  RunStarts();
  RunFixedSteps();
  RunStarts();
  ForEachBehaviour(0, [](Behaviour& b) { b.Update(); });
  scheduler_.Run(time_.time_, time_.unscaled_time_);
  ForEachBehaviour(2, [](Behaviour& b) { b.LateUpdate(); });
  for (const auto& s : subsystems_) s->Render();
  for (const auto& s : subsystems_) s->BeginGUI();
  ForEachBehaviour(3, [](Behaviour& b) { b.OnGUI(); });
  for (const auto& s : subsystems_) s->EndGUI();

  // Queued destroys run after the frame's callbacks, so an object marked during Update is still in
  // memory for LateUpdate and OnGUI. The scene load follows, and the new scene's behaviours get
  // Start in the next Step.
  ProcessDestroys();
  ProcessSceneLoad();
  for (const auto& s : subsystems_) s->EndFrame();
}

// ---- destroy ----

void Runtime::Destroy(Object* object, float delay) {
  if (!object || object->destroy_pending_) return;
  // The object is not marked yet, so it goes on running until due. The due time is on the scaled
  // clock: a delay of 2 at time 10 falls due at 12, and a time scale of 0 holds it back.
  if (delay > 0) {
    delayed_destroys_.push_back({time_.time_ + delay, Ref<Object>(object)});
    return;
  }
  // The mark makes a repeated Destroy do nothing and takes the object's behaviours out of later
  // passes.
  object->destroy_pending_ = true;
  destroy_objects_.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || component->destroy_pending_) return;
  if (ComponentCast<Transform>(component)) {
    Log::Warn("a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  component->destroy_pending_ = true;
  destroy_components_.emplace_back(component);
  component->OnDestroyMarked();
}

void Runtime::DestroyImmediate(Object* object) {
  if (object) DestroyNow(object);
}

// Callbacks come first, while the component is still whole and attached. The behaviour then leaves
// the scene, whose lists hold raw pointers, before its memory goes.
void Runtime::DestroyComponentNow(Component* c) {
  Object& o = c->object();
  if (auto* b = ComponentCast<Behaviour>(c)) {
    if (b->enable_called_) {
      b->enable_called_ = false;
      b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    o.scene().RemoveBehaviour(b);
  }
  // Written before the erase, since c may not be touched afterwards.
  c->life_->alive = false;
  auto& list = o.components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  Object::CountComponentChange();
}

void Runtime::DestroyNow(Object* object) {
  // The whole subtree gets its callbacks first, then its memory goes.
  std::vector<Object*> subtree{object};
  // The list grows as it is walked, so each parent stands before its children.
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->object());
  }
  for (Object* o : subtree) {
    o->destroy_pending_ = true;
    // By index, because OnDisable or OnDestroy may change the component list.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      auto* b = ComponentCast<Behaviour>(o->components_[i].get());
      if (!b) continue;
      if (b->enable_called_) {
        b->enable_called_ = false;
        b->OnDisable();
      }
      if (b->awoken_) {
        b->awoken_ = false;
        b->OnDestroy();
      }
    }
  }
  object->transform().Detach();
  // Backwards, so children are freed before their parents and no object is detached from a parent
  // that is already gone.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    Object* o = *it;
    o->life_->alive = false;
    for (const auto& c : o->components_) c->life_->alive = false;
    o->transform().Detach();
    // ReleaseObject hands over ownership and the reset frees the object; o is invalid from here
    // on.
    o->scene().ReleaseObject(o).reset();
  }
}

void Runtime::ProcessDestroys() {
  if (!delayed_destroys_.empty()) {
    for (auto& d : delayed_destroys_) {
      // Items that are due join the ordinary queue and are freed by the loop below in this same
      // call.
      if (d.due <= time_.time_ && d.object) Destroy(d.object.Get());
    }
    std::erase_if(delayed_destroys_,
                  [this](const DelayedDestroy& d) { return !d.object || d.due <= time_.time_; });
  }
  // OnDestroy may destroy more; the loop takes those too.
  while (!destroy_components_.empty() || !destroy_objects_.empty()) {
    // By index, as callbacks can append to the queue. An entry whose target has already gone gives
    // null and is skipped.
    for (size_t i = 0; i < destroy_components_.size(); ++i) {
      if (Component* c = destroy_components_[i].Get()) DestroyComponentNow(c);
    }
    destroy_components_.clear();
    for (size_t i = 0; i < destroy_objects_.size(); ++i) {
      if (Object* o = destroy_objects_[i].Get()) DestroyNow(o);
    }
    destroy_objects_.clear();
  }
  persistent_scene_->Compact();
  active_scene_->Compact();
}

// ---- scenes ----

void Runtime::LoadScene(std::string_view name) {
  // Only the name is kept: passes over the behaviours hold raw scene pointers, so the swap waits
  // for the end of the frame. A later call in the same frame replaces the earlier one.
  pending_scene_ = std::string(name);
}

void Runtime::LoadScene(int build_index) {
  const std::string name = build_list_.NameOf(build_index);
  if (name.empty()) {
    Log::Error("no scene at build index ", build_index);
    return;
  }
  pending_scene_ = name;
}

void Runtime::ProcessSceneLoad() {
  if (pending_scene_.empty()) return;
  // Taken out before loading, so a LoadScene called from an Awake in the new scene is kept for the
  // next frame instead of being wiped.
  const std::string name = std::move(pending_scene_);
  pending_scene_.clear();
  std::string error;
  if (!LoadSceneNow(name, &error)) Log::Error(error);
}

void Runtime::UnloadScene(Scene& scene) {
  // Subsystems hear of it while the scene's objects still exist.
  for (const auto& s : subsystems_) s->SceneUnloading(scene);
  std::vector<Object*> roots;
  scene.GetRootObjects(roots);
  // Refs, since the callbacks of one root may destroy another.
  std::vector<Ref<Object>> refs(roots.begin(), roots.end());
  for (const Ref<Object>& r : refs) {
    if (r) DestroyNow(r.Get());
  }
}

void Runtime::InstallScene(std::unique_ptr<Scene> scene, const std::vector<Object*>& created) {
  UnloadScene(*active_scene_);
  // The new scene becomes the active one before its objects wake, so a Find or Instantiate in
  // Awake works on it and not on the old scene. The loaded notices go out after Awake and OnEnable
  // but before any Start.
  active_scene_ = std::move(scene);
  ActivateObjects(created);
  for (const auto& s : subsystems_) s->SceneLoaded(*active_scene_);
  scene_loaded.Fire(*active_scene_);
}

bool Runtime::LoadSceneNow(std::string_view name, std::string* error) {
  MakeCurrent();
  const std::string file = resources_.Resolve("scenes/" + std::string(name) + ".json");
  std::string err;
  auto scene = std::make_unique<Scene>(this, std::string(name), build_list_.IndexOf(name));
  std::vector<Object*> created;
  SceneLoader loader(*this);
  // Loading fills a separate Scene, so a failure leaves the running one untouched. An empty file
  // means Resolve refused the name, such as one containing "..".
  if (file.empty() || !loader.LoadSceneFile(file, *scene, &created, &err)) {
    if (file.empty()) err = "bad scene name \"" + std::string(name) + "\"";
    if (error) *error = err;
    return false;
  }
  InstallScene(std::move(scene), created);
  return true;
}

bool Runtime::LoadSceneFromString(std::string_view name, std::string_view json,
                                  std::string* error) {
  MakeCurrent();
  auto scene = std::make_unique<Scene>(this, std::string(name), build_list_.IndexOf(name));
  std::vector<Object*> created;
  SceneLoader loader(*this);
  std::string err;
  if (!loader.LoadSceneString(std::string(name) + ".json", json, *scene, &created, &err)) {
    if (error) *error = err;
    return false;
  }
  InstallScene(std::move(scene), created);
  return true;
}

void Runtime::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // The whole tree moves, even when a child was passed, so parent and children never end up in
  // different scenes.
  Object* root = &object->transform().root()->object();
  if (&root->scene() == persistent_scene_.get()) return;
  std::vector<Object*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->object());
  }
  for (Object* o : subtree) {
    Scene& from = o->scene();
    std::unique_ptr<Object> owned = from.ReleaseObject(o);
    persistent_scene_->AdoptObject(std::move(owned));
    for (const auto& c : o->components()) {
      if (auto* b = ComponentCast<Behaviour>(c.get())) {
        persistent_scene_->AddBehaviour(b);
        // The old scene's start queue goes away with that scene, so a behaviour still waiting for
        // Start is queued again here. Should both queues hold it, started_ keeps Start from
        // running twice.
        if (b->awoken_ && !b->started_) persistent_scene_->start_queue_.emplace_back(b);
      }
    }
  }
}

// ---- instantiation ----

Object* Runtime::Instantiate(const Template& tmpl, const Vector3& position,
                             const Quaternion& rotation, Transform* parent) {
  std::vector<Object*> created;
  Object* root = PlaceTemplate(tmpl, position, rotation, parent, created);
  // Waking comes last, so Awake already sees the final parent and pose.
  if (root) ActivateObjects(created);
  return root;
}

Object* Runtime::InstantiateInactive(const Template& tmpl, const Vector3& position,
                                     const Quaternion& rotation, Transform* parent) {
  std::vector<Object*> created;
  // ActivateObjects is not called, so no Awake runs here.
  return PlaceTemplate(tmpl, position, rotation, parent, created, false);
}

Object* Runtime::PlaceTemplate(const Template& tmpl, const Vector3& position,
                               const Quaternion& rotation, Transform* parent,
                               std::vector<Object*>& created, bool active) {
  SceneLoader loader(*this);
  std::string error;
  Object* root = loader.InstantiateTemplate(tmpl, *active_scene_, &created, &error);
  if (!root) {
    Log::Error(error);
    return nullptr;
  }
  // Before the parent: under an active parent nothing wakes while the copy is inactive.
  if (!active) root->SetActive(false);
  if (parent) root->transform().SetParent(parent, false);
  root->transform().SetPositionAndRotation(position, rotation);
  return root;
}

Object* Runtime::Instantiate(std::string_view template_path, const Vector3& position,
                             const Quaternion& rotation, Transform* parent) {
  std::string error;
  const Template* t = resources_.LoadTemplate(template_path, &error);
  // LoadTemplate does its own logging, so the error is not logged again.
  if (!t) return nullptr;
  return Instantiate(*t, position, rotation, parent);
}

Object* Runtime::Instantiate(const Object& original, const Vector3& position,
                             const Quaternion& rotation, Transform* parent) {
  SceneLoader loader(*this);
  std::string error;
  std::vector<Object*> created;
  // The copy goes into the active scene even when the original lives in the persistent one.
  Object* root = loader.CloneObject(original, *active_scene_, &created, &error);
  if (!root) {
    Log::Error(error);
    return nullptr;
  }
  root->set_name(original.name() + "(Clone)");
  if (parent) root->transform().SetParent(parent, false);
  root->transform().SetPositionAndRotation(position, rotation);
  ActivateObjects(created);
  return root;
}

// ---- finds ----

Object* Runtime::Find(std::string_view name_or_path) const {
  // The active scene wins when both have a match.
  if (Object* o = active_scene_->Find(name_or_path)) return o;
  return persistent_scene_->Find(name_or_path);
}

Object* Runtime::FindWithTag(std::string_view tag) const {
  if (Object* o = active_scene_->FindWithTag(tag)) return o;
  return persistent_scene_->FindWithTag(tag);
}

void Runtime::FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const {
  active_scene_->FindObjectsWithTag(tag, out);
  persistent_scene_->FindObjectsWithTag(tag, out);
}

void Runtime::SetApplicationPaused(bool paused) {
  // Reaches only behaviours that have started and are enabled on active objects.
  ForEachBehaviour(-1, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::Shutdown() {
  // Lets the destructor call this again after an explicit shutdown.
  if (shut_down_) return;
  shut_down_ = true;
  MakeCurrent();
  // Every quit callback runs before any object is destroyed, so they can still reach each other.
  ForEachBehaviour(-1, [](Behaviour& b) { b.OnApplicationQuit(); });
  UnloadScene(*active_scene_);
  UnloadScene(*persistent_scene_);
  // Cleared after the unloading, so anything OnDestroy schedules or queues is dropped too.
  scheduler_.Clear();
  destroy_objects_.clear();
  destroy_components_.clear();
}

}  // namespace eng
