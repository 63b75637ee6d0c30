#include "engine/platform/Storage.h"

#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class StorageTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    engine::Storage::SetExternalSpace(std::nullopt);
    EngineTest::TearDown();
  }
};

TEST_F(StorageTest, TheDesktopAnswerComesFromTheDataFoldersFileSystem) {
  const engine::StorageSpace space = engine::Storage::ExternalSpace();
  EXPECT_GT(space.totalMB, 0);
  EXPECT_LE(space.availableMB, space.totalMB);
  EXPECT_LE(space.busyMB, space.totalMB);

  // A data folder that is not made yet is measured on its parent's disk.
  engine::Application::Configure(root_ / "content", root_ / "data" / "not" / "made");
  EXPECT_EQ(engine::Storage::ExternalSpace().totalMB, space.totalMB);
}

TEST_F(StorageTest, AFixedAnswerStandsUntilItIsHandedBack) {
  engine::Storage::SetExternalSpace(engine::StorageSpace{3, 7, 10});
  EXPECT_EQ(engine::Storage::FreeExternalMegabytes(), 3);
  EXPECT_EQ(engine::Storage::ExternalSpace().totalMB, 10);
  engine::Storage::SetExternalSpace(std::nullopt);
  EXPECT_GT(engine::Storage::ExternalSpace().totalMB, 10);
}

}  // namespace
