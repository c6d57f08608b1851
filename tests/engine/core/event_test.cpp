#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(EventTest, ASubscriberRemovingItselfKeepsItsCapturesUntilItReturns) {
  Event<int> event;
  int id = 0;
  auto name = std::make_shared<std::string>("listener with a long captured name");
  std::string seen;
  id = event.Add([&, name](int) {
    event.Remove(id);
    seen = *name;  // still alive: removal waits for the end of Fire
  });
  name.reset();
  event.Fire(1);
  EXPECT_EQ(seen, "listener with a long captured name");
  EXPECT_TRUE(event.empty());
  seen.clear();
  event.Fire(2);
  EXPECT_TRUE(seen.empty());
}

TEST(EventTest, NestedFireRunsEveryoneAndRemovalsWaitForTheOutermost) {
  Event<int> event;
  std::vector<std::string> calls;
  int a = 0, b = 0;
  a = event.Add([&](int depth) {
    calls.push_back("a" + std::to_string(depth));
    if (depth == 0) {
      event.Remove(a);
      event.Fire(1);
    }
  });
  b = event.Add([&](int depth) {
    calls.push_back("b" + std::to_string(depth));
    if (depth == 1) event.Remove(b);
  });
  event.Add([&](int depth) { calls.push_back("c" + std::to_string(depth)); });
  event.Fire(0);
  // a is gone for the nested call; b removed itself there, so the outer loop skips it.
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b1", "c1", "c0"}));
  calls.clear();
  event.Fire(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"c2"}));
}

TEST(EventTest, CallbacksAddedWhileFiringRunFromTheNextFire) {
  Event<> event;
  int added_runs = 0, adds = 0;
  event.Add([&] {
    if (adds++ < 40) event.Add([&] { ++added_runs; });  // grows the list under the call
  });
  event.Fire();
  EXPECT_EQ(added_runs, 0);
  event.Fire();
  EXPECT_EQ(added_runs, 1);
}

}  // namespace
}  // namespace eng
