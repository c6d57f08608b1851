// Physics layer cost against raw Bullet, query speed and vehicle stepping.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

// Measures physics in three ways: falling boxes stepped through PhysicsWorld and, as the
// yardstick, directly on Bullet; slanted rays cast at a field of static blocks; and cars driven on
// wheel colliders. RawScene and EngineScene have to describe the same scene for their ratio to
// mean anything, so both take start positions from BoxPosition and are stepped by kDt. Scenes are
// built outside the timed work. The first two benchmarks also take their own clock readings and
// reduce them with Median.
constexpr int kBoxes = 1000;
constexpr int kSteps = 600;
constexpr float kDt = 0.02f;

// Fills layers of 10 by 10 boxes from the ground up. Box 237 is cell 37 of layer 2: x = 7 * 1.5 -
// 7 = 3.5, y = 1 + 2 * 1.2 = 3.4, z = 3 * 1.5 - 7 = -2.5. The spacing exceeds the unit box size,
// so no two boxes overlap at the start.
Vector3 BoxPosition(int i) {
  const int layer = i / 100, cell = i % 100;
  return {(cell % 10) * 1.5f - 7.0f, 1.0f + layer * 1.2f, (cell / 10) * 1.5f - 7.0f};
}

// The same scene built directly on Bullet, with the settings the engine's world uses.
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Built from the addresses of the members above, so it must stay declared after them.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape ground_shape{btVector3(100, 0.5f, 100)};
  btCollisionObject ground;
  // Bullet keeps raw pointers to shapes and bodies; holding each through a unique_ptr keeps its
  // address fixed while the vectors grow.
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  RawScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 10;
    world.getSolverInfo().m_splitImpulse = 1;
    ground.setCollisionShape(&ground_shape);
    // Half a unit down, so that the top of the ground, half a unit thick on each side, lies at y =
    // 0.
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground);
    for (int i = 0; i < kBoxes; ++i) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      btVector3 inertia;
      shapes.back()->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
      auto body = std::make_unique<btRigidBody>(info);
      const Vector3 p = BoxPosition(i);
      // Placed before addRigidBody, which computes the broadphase bounds from the current
      // transform.
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // Bullet scales velocity by (1 - damping)^dt, so this value gives exp(-0.05 * dt), about
      // 0.999 for a step of 0.02.
      body->setDamping(0, 1 - std::exp(-0.05f));
      body->setSleepingThresholds(0.1f, 0.1f);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
};

// The engine's side of the comparison. Sizes here are full extents where RawScene passes half
// extents (200 against 100). The boxes rely on the defaults of BoxCollider and Rigidbody, so
// changing those defaults means changing RawScene too.
struct EngineScene {
  test::TestRuntime rt{1};
  PhysicsWorld* world = nullptr;

  EngineScene() {
    world = rt->AddSubsystem(std::make_unique<PhysicsWorld>());
    Object* ground = rt.CreateObject("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->set_static(true);
    ground->AddComponent<BoxCollider>()->set_size({200, 1, 200});
    for (int i = 0; i < kBoxes; ++i) {
      Object* o = rt.CreateObject("Box");
      o->transform().set_position(BoxPosition(i));
      o->AddComponent<BoxCollider>();
      o->AddComponent<Rigidbody>();
    }
  }
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Takes a copy because nth_element reorders it. With an even count it returns the upper middle
// value: {4, 1, 3, 2} gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Both scenes stepped in turn, so that the machine's state affects them alike. The counters are
// the medians over all iterations: one iteration slowed by the machine does not decide them.
void BM_FallingBoxesEngineVsRawBullet(benchmark::State& state) {
  std::vector<double> raw_us, eng_us, ratios;
  for (auto _ : state) {
    state.PauseTiming();
    RawScene raw;
    EngineScene eng;
    double raw_s = 0, eng_s = 0;
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) {
      auto t0 = std::chrono::steady_clock::now();
      // With zero substeps allowed, Bullet advances by exactly one step of kDt instead of
      // accumulating time, which keeps the step count equal to the engine's.
      raw.world.stepSimulation(kDt, 0, kDt);
      auto t1 = std::chrono::steady_clock::now();
      eng.world->Step(kDt);
      auto t2 = std::chrono::steady_clock::now();
      raw_s += Seconds(t1 - t0);
      eng_s += Seconds(t2 - t1);
    }
    raw_us.push_back(raw_s / kSteps * 1e6);
    eng_us.push_back(eng_s / kSteps * 1e6);
    // Above 1 the engine is the slower one. Taken per iteration, so each ratio compares runs made
    // under the same conditions.
    ratios.push_back(eng_s / raw_s);
  }
  state.counters["raw_us_per_step"] = Median(raw_us);
  state.counters["engine_us_per_step"] = Median(eng_us);
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_FallingBoxesEngineVsRawBullet)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_Raycast5000Statics(benchmark::State& state) {
  test::TestRuntime rt(1);
  PhysicsWorld* world = rt->AddSubsystem(std::make_unique<PhysicsWorld>());
  for (int i = 0; i < 5000; ++i) {
    Object* o = rt.CreateObject("Block");
    o->set_static(true);
    // Layers cycle through 0 to 3, while the mask given to Raycast has only bits 0 to 2 set.
    o->set_layer(i % 4);
    // A grid of 100 by 50 at a pitch of 4; blocks 3 wide leave gaps of 1, so a ray can also miss.
    o->transform().set_position({(i % 100) * 4.0f, (i % 7) * 0.5f, (i / 100) * 4.0f});
    o->AddComponent<BoxCollider>()->set_size({3, 2.0f + static_cast<float>(i % 5), 3});
  }
  std::vector<Vector3> origins;
  uint32_t seed = 12345;
  // Fixed-seed generator, so every run casts the same rays. The top 24 bits over 2^24 fit a float
  // exactly and stay below 1.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 200; ++i) origins.push_back({next() * 400, 30, next() * 200});
  // Done ahead of the loop, so its cost is not charged to the first ray.
  world->Flush();
  std::vector<double> per_ray;
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    for (const Vector3& o : origins) {
      auto t0 = std::chrono::steady_clock::now();
      hits += world->Raycast(o, {0.1f, -1, 0.05f}, &hit, 100, 0b0111) ? 1 : 0;
      per_ray.push_back(Seconds(std::chrono::steady_clock::now() - t0));
    }
  }
  state.counters["median_us_per_ray"] = Median(std::move(per_ray)) * 1e6;
  state.counters["hit_rate"] = static_cast<double>(hits) / (state.iterations() * 200.0);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Raycast5000Statics)->Unit(benchmark::kMicrosecond);

void BM_FortyCarsTenSubsteps(benchmark::State& state) {
  test::TestRuntime rt(1);
  PhysicsWorld* world = rt->AddSubsystem(std::make_unique<PhysicsWorld>());
  Object* ground = rt.CreateObject("Ground");
  ground->set_static(true);
  ground->transform().set_position({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({2000, 1, 2000});
  std::vector<WheelCollider*> wheels;
  for (int c = 0; c < 40; ++c) {
    Object* car = rt.CreateObject("Car");
    car->transform().set_position({(c % 8) * 6.0f, 0.8f, (c / 8) * 10.0f});
    car->AddComponent<BoxCollider>()->set_size({1.8f, 0.6f, 4});
    car->AddComponent<Rigidbody>()->set_mass(1200);
    for (int i = 0; i < 4; ++i) {
      Object* o = rt.CreateObject("Wheel");
      o->transform().SetParent(&car->transform(), false);
      // Odd wheels sit at negative x, the first two at positive z; those two are also the ones
      // steered.
      o->transform().set_local_position({i % 2 ? -0.8f : 0.8f, -0.2f, i < 2 ? 1.4f : -1.4f});
      auto* w = o->AddComponent<WheelCollider>();
      w->radius = 0.4f;
      w->mass = 1000;
      w->suspension_distance = 0.2f;
      w->suspension_spring = {25000, 1500, 0.5f};
      w->motor_torque = 300;
      w->steer_angle = i < 2 ? 10.0f : 0.0f;
      wheels.push_back(w);
    }
    // Once per car, through the last wheel added, when all four exist.
    wheels.back()->ConfigureVehicleSubsteps(5, 10, 10);
  }
  // One simulated second untimed, so the cars' initial drop is not measured.
  for (int i = 0; i < 50; ++i) world->Step(kDt);
  for (auto _ : state) world->Step(kDt);
  // At most 160; a lower count means that some wheels had no ground contact after the last step.
  int grounded = 0;
  for (const WheelCollider* w : wheels) grounded += w->is_grounded() ? 1 : 0;
  state.counters["grounded_wheels"] = grounded;
}
BENCHMARK(BM_FortyCarsTenSubsteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng
