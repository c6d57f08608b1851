#pragma once
// Components with a lifecycle: Awake and OnEnable at creation, Start before the first Update,
// then Update, FixedUpdate, LateUpdate and OnGUI each frame; OnDisable and OnDestroy.
#include <string_view>

#include "engine/core/component.h"

namespace eng {

class Collider;
struct Collision;
class SerializeStream;
struct MessageInfo;

class Behaviour : public Component {
  ENG_TYPE(Behaviour, Component)

 public:
  Behaviour();
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an active object.
  bool is_active_and_enabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnSerializeView(SerializeStream& stream, const MessageInfo& info) {}

  // Delayed calls of a method registered by name (no arguments), on scaled time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  // The same on real time: time scale does not slow them.
  void InvokeRealtime(std::string_view method, float delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Calls a method registered by name on this component at once.
  bool CallMethod(std::string_view method, std::span<const Variant> args = {});

  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

 private:
  friend class Object;
  friend class Scene;
  friend class Runtime;
  friend class Scheduler;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;            // OnEnable ran without a matching OnDisable
  int scene_index_ = -1;                  // slot in the scene's behaviour list
  int call_slots_[4] = {-1, -1, -1, -1};  // slots in the scene's per-callback lists
  int pending_invokes_ = 0;
};

namespace detail {
template <class F>
constexpr bool kIsBehaviourDefault = std::is_same_v<F, void (Behaviour::*)()>;

// A callback counts as overridden unless T plainly inherits Behaviour's empty one; an override
// this code cannot name (private) counts as overridden.
#define ENG_CALLBACK_BIT(callback, bit)                                      \
  if constexpr (requires { &T::callback; }) {                                \
    if constexpr (!kIsBehaviourDefault<decltype(&T::callback)>) mask |= bit; \
  } else {                                                                   \
    mask |= bit;                                                             \
  }

#define ENG_EVENT_BIT(callback, bit)                                                       \
  if constexpr (requires { &T::callback; }) {                                              \
    if constexpr (!std::is_same_v<decltype(&T::callback), decltype(&Behaviour::callback)>) \
      mask |= bit;                                                                         \
  } else {                                                                                 \
    mask |= bit;                                                                           \
  }

template <class T>
uint32_t BehaviourCallbacks() {
  if constexpr (std::is_same_v<T, Behaviour>) {
    return kCallAll | kCallPhysicsEvents;
  } else {
    uint32_t mask = 0;
    ENG_CALLBACK_BIT(Update, kCallUpdate)
    ENG_CALLBACK_BIT(FixedUpdate, kCallFixedUpdate)
    ENG_CALLBACK_BIT(LateUpdate, kCallLateUpdate)
    ENG_CALLBACK_BIT(OnGUI, kCallOnGUI)
    ENG_EVENT_BIT(OnTriggerEnter, kCallTriggerEvents)
    ENG_EVENT_BIT(OnTriggerStay, kCallTriggerEvents)
    ENG_EVENT_BIT(OnTriggerExit, kCallTriggerEvents)
    ENG_EVENT_BIT(OnCollisionEnter, kCallCollisionEvents)
    ENG_EVENT_BIT(OnCollisionStay, kCallCollisionEvents)
    ENG_EVENT_BIT(OnCollisionExit, kCallCollisionEvents)
    return mask;
  }
}
#undef ENG_CALLBACK_BIT
#undef ENG_EVENT_BIT
}  // namespace detail

}  // namespace eng
