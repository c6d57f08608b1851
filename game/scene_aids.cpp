/*
 * Small behaviours driven by the engine's callbacks. The force aid remembers its starting position
 * in Awake and reacts to keys in Update, while the copier is driven by a repeating timer.
 * Components are looked up at the moment of use, and a missing one is tolerated.
 */
#include "game/scene_aids.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"

void sc_add_force::Awake() {
  start_pos = transform().position();
}

void sc_add_force::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::O)) Push();
  if (eng::Input::GetKeyDown(eng::KeyCode::P)) Reset();
}

eng::Rigidbody* sc_add_force::Body() const {
  return GetComponent<eng::Rigidbody>();
}

void sc_add_force::Push() {
  if (eng::Rigidbody* body = Body()) body->AddForce({-kPush, 0, 0});
}

// The position is restored even without a body; the velocity is cleared so that an earlier push
// does not carry on.
void sc_add_force::Reset() {
  transform().set_position(start_pos);
  if (eng::Rigidbody* body = Body()) body->set_velocity(eng::Vector3::Zero());
}

void sc_add_force::Reflect(eng::TypeBuilder<sc_add_force>& t) {
  t.Field("start_pos", &sc_add_force::start_pos);
}

void sc_point_radius::Reflect(eng::TypeBuilder<sc_point_radius>& t) {
  t.Field("radius", &sc_point_radius::radius);
}

// Any renderer of the object seen by a camera in the last frame drawn.
void sc_object_visible::LateUpdate() {
  const eng::Renderer* renderer = GetComponent<eng::Renderer>();
  visible = renderer && renderer->is_visible();
}

void sc_object_visible::Reflect(eng::TypeBuilder<sc_object_visible>& t) {
  t.Field("visible", &sc_object_visible::visible);
}

void sc_test::Start() {
  // Copy is named by string, so this text must match the name registered in Reflect. The first
  // copy comes after 0.2 s, not at once.
  InvokeRepeating("Copy", kEvery, kEvery);
}

void sc_test::Copy() {
  const eng::Object* original = target.Get();
  if (!original) return;
  const eng::Transform& here = transform();
  eng::Object* copy = runtime().Instantiate(*original, here.position(), here.rotation());
  if (!copy) return;
  // The template is usually inactive, and its copy would otherwise stay so.
  copy->SetActive(true);
  // With a copy every 0.2 s and a life of 1 s, about five exist at a time.
  runtime().Destroy(copy, kLife);
}

void sc_test::Reflect(eng::TypeBuilder<sc_test>& t) {
  t.Field("target", &sc_test::target);
  t.Method("Copy", &sc_test::Copy);
}
