/*
 * Gives each test its own runtime with a physics world in it, made current before the test body
 * runs. The runtime owns the world, and world_ merely points to it. The helpers place an object
 * first and add its collider and body afterwards, so a scene is complete before the first step.
 */
#pragma once
// A headless runtime with a physics world and helpers that build bodies.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/harness/harness.h"

namespace eng::test {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    world_ = rt_->AddSubsystem(std::make_unique<PhysicsWorld>());
    rt_->MakeCurrent();
  }

  Object* Create(const std::string& name, const Vector3& position) {
    Object* o = rt_.CreateObject(name);
    o->transform().set_position(position);
    return o;
  }

  BoxCollider* Ground(float y = 0, const Vector3& size = {200, 1, 200}) {
    // y is the top surface, not the centre: with the default size the box is centred at -0.5 and
    // its top lies at 0.
    Object* o = Create("Ground", {0, y - size.y * 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->set_size(size);
    return box;
  }

  Rigidbody* Box(const std::string& name, const Vector3& position, float mass = 1,
                 const Vector3& size = {1, 1, 1}) {
    Object* o = Create(name, position);
    o->AddComponent<BoxCollider>()->set_size(size);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->set_mass(mass);
    return rb;
  }

  Rigidbody* Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
    Object* o = Create(name, position);
    o->AddComponent<SphereCollider>()->set_radius(radius);
    return o->AddComponent<Rigidbody>();
  }

  // Physics steps only, at the fixed step.
  void Steps(int n, float dt = 0.02f) {
    // At the default dt, 50 steps are one second.
    for (int i = 0; i < n; ++i) world_->Step(dt);
  }

  TestRuntime rt_{7};
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng::test
