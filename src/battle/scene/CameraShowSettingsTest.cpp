/*
 * Tests the settings store with asset files that the tests write, and the choice of the victory
 * sequence on settings built in memory. The store is shared by the whole process, so the fixture
 * empties it before and after each test. Otherwise an asset kept by one test would answer the
 * next.
 */
#include "battle/scene/CameraShowSettings.h"

#include "app/testing/AppTestFixture.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CameraShowSettingsTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    CameraShowSettings::ResetForTests();
  }
  void TearDown() override {
    AppTest::TearDown();
    CameraShowSettings::ResetForTests();
  }
};

TEST_F(CameraShowSettingsTest, LoadsOnceAndCallersWaitingMeanwhileShareTheLoad) {
  WriteContent("Camera/CameraShowSettings.asset", R"({"PetSetting": {"FOV": 45}})");
  std::vector<int> fovs;
  CameraShowSettings::LoadSettings([&fovs](const CameraShowSettings& s) { fovs.push_back(s.PetSetting.FOV); });
  CameraShowSettings::LoadSettings([&fovs](const CameraShowSettings& s) { fovs.push_back(s.PetSetting.FOV); });
  // Both requests must still be waiting here, which shows that the second joined a running load
  // and did not find a stored asset.
  EXPECT_TRUE(fovs.empty());
  ASSERT_TRUE(rt().RunUntil([&fovs] { return fovs.size() == 2; }, 10));
  EXPECT_EQ(fovs, (std::vector<int>{45, 45}));

  // Changing the file does not matter any more: the asset is kept.
  WriteContent("Camera/CameraShowSettings.asset", R"({"PetSetting": {"FOV": 10}})");
  CameraShowSettings::LoadSettings([&fovs](const CameraShowSettings& s) { fovs.push_back(s.PetSetting.FOV); });
  EXPECT_EQ(fovs.back(), 45) << "answered at once from memory";
}

TEST_F(CameraShowSettingsTest, AFailedLoadGivesDefaultPlacementsAndNoSequence) {
  // Text where a number belongs makes the load fail, so the 35 and 30 below are the defaults of a
  // fresh settings object, not values from the file.
  WriteContent("Camera/CameraShowSettings.asset", R"({"PetSetting": {"FOV": "wide"}})");
  const CameraShowSettings* got = nullptr;
  CameraShowSettings::LoadSettings([&got](const CameraShowSettings& s) { got = &s; });
  ASSERT_TRUE(rt().RunUntil([&got] { return got != nullptr; }, 10));
  EXPECT_EQ(got->PetSetting.FOV, 35);
  EXPECT_FLOAT_EQ(got->EquipSetting.Length, 30.0f);
  EXPECT_TRUE(got->SpecialList.empty());
  EXPECT_EQ(got->GetBattleWinPrefab("39003"), nullptr);
}

TEST_F(CameraShowSettingsTest, TheVictorySequenceOfAHeroFallsBackToTheDefault) {
  CameraShowSettings settings;
  engine::GameObject* fallback = engine::GameObject::CreateAsset("BattleWin");
  engine::GameObject* own = engine::GameObject::CreateAsset("BattleWin_7");
  settings.BattleWinPrefab = fallback;
  LobbyCameraSettingSpecial notWin;
  notWin.CameraMode = Game::LobbyCameraMode::RoleSelect;
  notWin.RoleID = "7";
  notWin.BattleWinPrefab = engine::GameObject::CreateAsset("NotAWin");
  LobbyCameraSettingSpecial unset;
  unset.CameraMode = Game::LobbyCameraMode::BattleWin;
  unset.RoleID = "7";
  LobbyCameraSettingSpecial win;
  win.CameraMode = Game::LobbyCameraMode::BattleWin;
  win.RoleID = "7";
  win.BattleWinPrefab = own;
  // Two decoys for hero 7 stand before the real entry: the first has the wrong mode, the second
  // has no prefab. A search that stopped at the first matching ID would fail here.
  settings.SpecialList = {notWin, unset, win};

  EXPECT_EQ(settings.GetBattleWinPrefab("7"), own);
  EXPECT_EQ(settings.GetBattleWinPrefab(""), fallback);
  EXPECT_EQ(settings.GetBattleWinPrefab("8"), fallback);
}

}  // namespace
