/*
 * Checks the pet and weapon presenters against template loads that the test answers by hand. Each
 * Arrive completes one waiting request, and the frame run after it lets the waiting coroutine see
 * the result and go on, so the order of Arrive and Frames matters in these tests.
 */
#include "lobby/showroom/LobbyPet3DModelControl.h"

#include "engine/testing/LogCapture.h"
#include "hero/model/CharacterStaticData.h"
#include "lobby/showroom/LobbyEquip3DModelControl.h"
#include "lobby/showroom/testing/ShowroomFixture.h"

#include <gtest/gtest.h>

namespace {

using Mode = Game::LobbyCameraMode;

class LobbyModelPresenters : public showroom_testing::ShowroomTest {
 protected:
  void SetUp() override {
    ShowroomTest::SetUp();
    ASSERT_TRUE(PetShowStaticData::InitStaticData("ID,ModelNames_Awake\n5,E005\n6,E006\n", true));
    root->LobbyCameraControl();
    root->Init();
    // Init has requested the weapon glow; a null answer completes that request without making one.
    ASSERT_TRUE(loader.Arrive("Effect/FX_UI_WP", nullptr));
    pets = root->LobbyPet3DModelControl.get();
    Frames(1);
  }
  void TearDown() override {
    // The showroom reset covers the pet tables but not the hero table that the weapon test fills.
    CharacterStaticData::ClearStaticData();
    ShowroomTest::TearDown();
  }

  Game::LobbyPet3DModelControl* pets = nullptr;
};

// Pet "5" asks for "Pet/E005" once, since the repeat call matches NowLoadingPetID. Its null answer
// makes the coroutine ask for "Pet/E000_001", and that template ends up as the target.
TEST_F(LobbyModelPresenters, APetFallsBackToTheDefaultModelOnceAndIsShownInItsMode) {
  pets->ChangePet("5", Mode::StorePet, false);
  EXPECT_TRUE(pets->ModelParent->activeSelf()) << "the holder shows while it loads";
  pets->ChangePet("5", Mode::StorePet, false);
  EXPECT_EQ(loader.Count("Pet/E005"), 1) << "one load per pending pet";
  ASSERT_TRUE(loader.Arrive("Pet/E005", nullptr));
  // The fallback is requested only when the coroutine resumes; without this frame the next Arrive
  // would find no such request and return false.
  Frames(1);
  ASSERT_TRUE(loader.Arrive("Pet/E000_001", Template("E000_001")));
  Frames(1);
  ASSERT_TRUE(pets->TargetPetModel);
  EXPECT_EQ(pets->TargetPetModel->transform()->parent(), pets->ModelParent->transform());
  EXPECT_EQ(root->LobbyCameraControl()->CameraMode, Mode::StorePet);
  EXPECT_EQ(root->GetNowTarget(), pets->TargetPetModel.get());
  EXPECT_TRUE(pets->NowLoadingPetID.empty());
}

TEST_F(LobbyModelPresenters, APetLoadThatEndsWithoutAModelLetsTheNextRequestTryAgain) {
  pets->ChangePet("9", Mode::Pet, false);  // no show row: nothing to load
  // No frame has run since the call, so this also relies on the coroutine running up to its first
  // wait as it starts.
  EXPECT_TRUE(pets->NowLoadingPetID.empty());
  pets->ChangePet("6", Mode::Pet, false);
  ASSERT_TRUE(loader.Arrive("Pet/E006", nullptr));
  Frames(1);
  ASSERT_TRUE(loader.Arrive("Pet/E000_001", nullptr));
  Frames(1);
  EXPECT_TRUE(pets->NowLoadingPetID.empty());
  pets->ChangePet("6", Mode::Pet, false);
  // The count covers requests made, not answered: one from the failed try and one from the new
  // ask.
  EXPECT_EQ(loader.Count("Pet/E006"), 2);
}

// The first two asks share one request. Its null answer logs the error and clears the mark, so the
// third ask makes a second request, which the template answers.
TEST_F(LobbyModelPresenters, AMissingWeaponIsLoggedAndLoadsAgainOnTheNextAsk) {
  ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,MODEL_NAME\n7,P_Hero\n", true));
  Game::LobbyEquip3DModelControl* weapons = root->LobbyEquip3DModelControl.get();
  const CharacterStaticData* hero = CharacterStaticData::GetStaticData("7");
  engine::testing::LogCapture log;
  weapons->ChangeEquip(hero, Mode::StoreEquip, false);
  weapons->ChangeEquip(hero, Mode::StoreEquip, false);
  EXPECT_EQ(loader.Count("Player/P_Hero_wp"), 1);
  ASSERT_TRUE(loader.Arrive("Player/P_Hero_wp", nullptr));
  Frames(1);
  EXPECT_TRUE(log.Contains("Player/P_Hero_wp not found! Create 3D weapon failed."));
  weapons->ChangeEquip(hero, Mode::StoreEquip, false);
  ASSERT_TRUE(loader.Arrive("Player/P_Hero_wp", Template("P_Hero_wp")));
  Frames(1);
  ASSERT_TRUE(weapons->TargetModel);
  EXPECT_TRUE(weapons->ModelParent->activeSelf());
  EXPECT_EQ(root->GetNowTarget(), weapons->TargetModel.get());
}

}  // namespace
