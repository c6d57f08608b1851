/*
 * Checks that an asset handle asks its store for an asset once and afterwards answers from the
 * pointer it kept. The fixture plays the holder: it owns the cached pointer and the store that
 * pointer came from, and the load call updates both. Later tests use the handle types themselves
 * against templates added by hand, including failed loads.
 */
#include "game_base/resource_handles.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "tests/harness/harness.h"

namespace {

struct FakeAsset {
  int id = 0;
};

class ResourceHandleTest : public ::testing::Test {
 protected:
  ResourceHandleTest() {
    rt_->resources().RegisterLoader<FakeAsset>([this](const std::string& path) {
      // Counts attempts, failed ones included, so a test can tell a cached answer from a second
      // load.
      ++loads_;
      return path == "pics/ok" ? std::make_unique<FakeAsset>() : nullptr;
    });
  }
  FakeAsset* Load(const std::string& path) {
    return resource_handle::Load<FakeAsset>(path, current_, store_);
  }

  eng::test::TestRuntime rt_;
  int loads_ = 0;
  FakeAsset* current_ = nullptr;
  const eng::Resources* store_ = nullptr;
};

TEST_F(ResourceHandleTest, LoadsOnceAndKeepsTheAsset) {
  FakeAsset* first = Load("pics/ok");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Load("pics/ok"), first);
  EXPECT_EQ(loads_, 1);
}

TEST_F(ResourceHandleTest, EmptyPathNeverTouchesTheStore) {
  EXPECT_EQ(Load(""), nullptr);
  EXPECT_EQ(Load(""), nullptr);
  EXPECT_EQ(loads_, 0);
}

TEST_F(ResourceHandleTest, AssetOfAnotherStoreCountsAsEmpty) {
  ASSERT_NE(Load("pics/ok"), nullptr);
  eng::test::TestRuntime other;
  // This loader belongs to the second runtime's store, so the reload succeeds without raising
  // loads_.
  other->resources().RegisterLoader<FakeAsset>(
      [](const std::string&) { return std::make_unique<FakeAsset>(); });
  // The cached pointer came from the first store, so it must not be handed out here.
  FakeAsset* reloaded = Load("pics/ok");
  EXPECT_NE(reloaded, nullptr);
  EXPECT_EQ(store_, &other->resources());
}

TEST(ResourcesTransformTest, FailedLoadIsRetriedAndThenCached) {
  eng::test::TestRuntime rt;
  ResourcesTransform handle;
  handle.path = "game/not_yet_there";
  eng::LogCapture log;
  EXPECT_EQ(handle.LoadAsync(), nullptr);
  EXPECT_EQ(handle.current_transform, nullptr);
  // The template appears after a failed load; the next call finds it because the failure was not
  // remembered.
  const eng::Template* made = rt->resources().AddTemplate("game/not_yet_there", {{"name", "A"}});
  EXPECT_EQ(handle.LoadAsync(), made);
  EXPECT_EQ(handle.current_transform, made);
  EXPECT_EQ(handle.LoadAsync(), made);
}

TEST(ResourcesTransformTest, PathOfAnotherKindGivesNothingEveryTime) {
  eng::test::TestRuntime rt;
  ResourcesTransform handle;
  handle.path = "text/en";  // a text file, not an object template
  eng::LogCapture log;
  EXPECT_EQ(handle.LoadAsync(), nullptr);
  EXPECT_EQ(handle.LoadAsync(), nullptr);
}

TEST(ClassResourcesObjectTest, LoadsItsTemplateByName) {
  eng::test::TestRuntime rt;
  const eng::Template* made = rt->resources().AddTemplate("chars/man0", {{"name", "Man"}});
  ClassResourcesObject record;
  record.name = "chars/man0";
  EXPECT_EQ(record.Load(), made);
  EXPECT_EQ(record.transform, made);
}

}  // namespace
