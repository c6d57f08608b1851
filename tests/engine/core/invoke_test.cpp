/*
 * Checks calls scheduled by method name on a component: delayed, repeating, real-time and
 * cancelled ones, and direct calls with arguments. The tests schedule a call on a recorder, step
 * the runtime by frames of 0.02 s and compare how often the method ran.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"
#include "tests/harness/harness.h"

namespace eng::test {
namespace {

class InvokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    r = rt.CreateWith<Recorder>();
    // Runs one frame up front, so the recorder is past its start callbacks before a test schedules
    // anything.
    rt.Step(1);
  }
  TestRuntime rt;
  Recorder* r = nullptr;
};

TEST_F(InvokeTest, DelayedCallRunsOnceWhenDue) {
  r->Invoke("Ping", 0.1f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  rt.Step(4);  // 0.08 s
  EXPECT_EQ(r->pings, 0);
  // Brings the total to 0.12 s, past the 0.1 s delay.
  rt.Step(2);
  EXPECT_EQ(r->pings, 1);
  EXPECT_FALSE(r->IsInvoking("Ping"));
  rt.Step(10);
  EXPECT_EQ(r->pings, 1);
}

TEST_F(InvokeTest, RepeatingCallsUntilCancelled) {
  r->InvokeRepeating("Ping", 0, 0.1f);
  rt.Step(26);  // 0.52 s: at 0.02, 0.12, ..., 0.52 → 6 calls
  EXPECT_EQ(r->pings, 6);
  r->CancelInvoke("Ping");
  // Without a name, IsInvoking asks about any scheduled call.
  EXPECT_FALSE(r->IsInvoking());
  rt.Step(20);
  EXPECT_EQ(r->pings, 6);
}

TEST_F(InvokeTest, CallOnADestroyedComponentNeverRuns) {
  r->Invoke("Ping", 0.05f);
  r->InvokeRealtime("Ping", 0.05f);
  rt->Destroy(&r->object());
  // Destruction happens at the end of this frame and writes to the journal, hence the clear
  // afterwards. The empty scheduler shows that both calls were dropped and not just ignored.
  rt.Step(1);
  Journal().clear();
  rt.Step(10);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(rt->scheduler().pending(), 0u);
}

TEST_F(InvokeTest, TimeScaleZeroStopsScaledCallsButNotRealTimeOnes) {
  // A second recorder keeps the counts apart, as both calls run the same method.
  Recorder* real = rt.CreateWith<Recorder>("Real");
  rt.Step(1);
  rt->time().set_time_scale(0);
  r->Invoke("Ping", 0.05f);
  real->InvokeRealtime("Ping", 0.05f);
  rt.Step(10);
  EXPECT_EQ(r->pings, 0);
  EXPECT_EQ(real->pings, 1);
  rt->time().set_time_scale(1);
  // 0.06 s of scaled time passes the 0.05 s delay, which had stood still at scale 0.
  rt.Step(3);
  EXPECT_EQ(r->pings, 1);
}

TEST_F(InvokeTest, UnknownOrTypedMethodsAreRefusedWithALogLine) {
  LogCapture log;
  r->Invoke("NoSuchMethod", 0);
  EXPECT_TRUE(log.Contains("no method \"NoSuchMethod\""));
  Fields* f = rt.CreateWith<Fields>();
  // Scheduled calls carry no arguments, so a method that takes some is refused at once and nothing
  // is queued.
  f->Invoke("Take", 0);
  EXPECT_TRUE(log.Contains("takes arguments"));
  EXPECT_EQ(rt->scheduler().pending(), 0u);
}

TEST_F(InvokeTest, MethodsByNameCheckTheirArguments) {
  Fields* f = rt.CreateWith<Fields>();
  const std::vector<Variant> good = {int32_t{7}, std::string("seven")};
  EXPECT_TRUE(f->CallMethod("Take", good));
  EXPECT_EQ(f->last_arg, 7);
  EXPECT_EQ(f->last_text, "seven");
  LogCapture log;
  // A float is not converted to the expected integer, and an empty list has too few arguments.
  // Either way the method does not run, so last_arg keeps its 7.
  const std::vector<Variant> bad = {7.0f, std::string("x")};
  EXPECT_FALSE(f->CallMethod("Take", bad));
  EXPECT_FALSE(f->CallMethod("Take", {}));
  EXPECT_EQ(f->last_arg, 7);
  EXPECT_TRUE(log.Contains("dropped"));
}

}  // namespace
}  // namespace eng::test
