/*
 * Drives a live hub through tab changes, hero changes and late-arriving child screens, and checks
 * what is shown, which hero each screen holds and how many copies exist. The fixture opens the hub
 * before each test and keeps the pointer its show callback hands over; tests that need the
 * training panel call OnHero first. Screens arrive some frames after they are asked for, so a test
 * waits with Until for what must happen and runs a fixed number of Frames before asserting that
 * something did not.
 */
#include "hero/screens/hub/RoleUIControl.h"

#include "app/GameServices.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "hero/screens/looks/RoleFashionUIControl.h"
#include "hero/screens/skills/RoleInfoUI.h"
#include "hero/screens/skills/SkillEquipSetUIControl.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "hero/screens/training/RoleTrainingPanel.h"
#include "items/model/EquipData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/runes/RuneUIPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using hero_testing::Fill;
using Mode = RoleUIControl::eSelectMode;

// The shipped hub and training panel; the skill, skin and rune screens of
// other features stand in as bare templates under their names.
class RoleUIControlTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    FakeScreen(std::string(RoleFashionUIControl::Name), "RoleFashionUIControl");
    FakeScreen(std::string(SkillEquipSetUIControl::Name), "SkillEquipSetUIControl");
    OwnHero("7");
    RoleUIControl::ShowPanel([this](RoleUIControl* shown) { hub = shown; });
    // A fatal failure in SetUp skips the test body, so the tests can use hub without a null check.
    ASSERT_TRUE(Until([this] { return hub != nullptr; }, 2));
  }

  // The true argument takes in hidden objects as well, so a second copy that was loaded but never
  // shown still raises the count.
  template <class T>
  static int Count() {
    return static_cast<int>(CanvasControl::Instance()->gameObject()->GetComponentsInChildren<T>(true).size());
  }

  // The hub on hero 7 with its training panel arrived.
  void OnHero() {
    // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
    hub->SetRole(*Account().GetRoleDataByID("7"));
    ASSERT_TRUE(Until([this] { return hub->_RoleTrainingPanel != nullptr; }, 2));
  }

  // Null until the show callback has run. The fixture does not own the hub.
  RoleUIControl* hub = nullptr;
};

TEST_F(RoleUIControlTest, TheEquipmentTabLoadsItsScreenOnceAndNotOnANewHub) {
  EXPECT_EQ(hub->_NowSelectMode, Mode::Equip) << "a new hub is on the equipment tab";
  hub->OnNewEquip();
  // No panel is expected, so there is nothing to wait for; ten frames give a load that was started
  // anyway time to show up in the count.
  Frames(10);
  EXPECT_EQ(Count<EquipmentPanel>(), 0) << "callers set a hero first";

  OnHero();
  hub->OnNewEquip();
  // Asked again with no frame in between, while the first load is still under way. The count of 1
  // below shows that two requests end in one panel.
  hub->OnNewEquip();
  ASSERT_TRUE(Until([this] { return hub->EquipmentPanel != nullptr; }, 2));
  // Waiting stops at the first panel, so a few more frames let a second one arrive before the
  // count.
  Frames(5);
  EXPECT_EQ(Count<EquipmentPanel>(), 1);
  EXPECT_TRUE(hub->EquipmentPanel->_IsViewed);
  EXPECT_EQ(hub->EquipmentPanel->_RoleID, "7");
  EXPECT_EQ(hub->EquipmentPanel->transform()->parent(), hub->transform());
  EXPECT_TRUE(hub->EquipmentPanel->onEquipChange);
  EXPECT_FALSE(Shown(hub->_RoleTrainingPanel));
  EXPECT_TRUE(Shown(hub->Select_Equip));
  EXPECT_FALSE(Shown(hub->Select_Role));
}

TEST_F(RoleUIControlTest, TrainingThatArrivesAfterTheTabMovedOnStaysHidden) {
  hub->SetRole(*Account().GetRoleDataByID("7"));
  // No frame runs between SetRole and this call, so the training panel arrives when the fashion
  // tab is already selected.
  hub->OnFashion(true);
  ASSERT_TRUE(Until([this] { return hub->_RoleTrainingPanel && hub->_FashionPanel; }, 2));
  Frames(3);
  EXPECT_FALSE(Shown(hub->_RoleTrainingPanel));
  EXPECT_TRUE(Shown(hub->_FashionPanel));
  EXPECT_EQ(hub->_FashionPanel->NowRoleID, "7");
  EXPECT_EQ(hub->_RoleTrainingPanel->_RoleID, "7") << "it was still given the hero";
  EXPECT_EQ(hub->_RoleTrainingPanel->transform()->parent(), hub->transform());
  EXPECT_TRUE(Shown(hub->Select_Faction));
  EXPECT_FALSE(Shown(hub->Select_Role));
}

TEST_F(RoleUIControlTest, AScreenThatCannotLoadLeavesTheMarksOnTheNewTab) {
  OnHero();
  // Removing the template file makes the load fail. The checks below then show that the mode and
  // the marks move with the tab call itself and do not wait for the screen.
  std::filesystem::remove(root_ / "content" / (std::string(RoleFashionUIControl::Name) + ".prefab"));
  hub->OnFashion(true);
  Frames(10);
  EXPECT_EQ(hub->_FashionPanel, nullptr);
  EXPECT_EQ(hub->_NowSelectMode, Mode::Fashion);
  EXPECT_TRUE(Shown(hub->Select_Faction));
  EXPECT_FALSE(Shown(hub->Select_Role));
  // The mode is still Fashion from the failed load, so any of these five calls that took effect
  // would change it or bring up another screen.
  hub->OnRuneClick(false);
  hub->OnRoleClick(false);
  hub->OnClickSkill(false);
  hub->SetMode(Mode::Pet);
  hub->SetMode(Mode::Star);
  Frames(3);
  EXPECT_EQ(hub->_NowSelectMode, Mode::Fashion) << "a handler told false, and Pet and Star, change nothing";
  EXPECT_EQ(Count<SkillEquipSetUIControl>(), 0);
  EXPECT_EQ(hub->_RuneUIPanel, nullptr);
}

TEST_F(RoleUIControlTest, TheRuneTabShowsTheRuneScreenOnTheHeroUnderTheHubAndAnotherTabHidesIt) {
  OnHero();
  OwnHero("8");
  hub->OnRuneClick(true);
  ASSERT_TRUE(Until([this] { return hub->_RuneUIPanel != nullptr; }, 2));
  // Kept to show later that the same instance comes back: the last wait looks at this pointer, not
  // at a fresh lookup.
  RuneUIPanel* runes = hub->_RuneUIPanel.get();
  EXPECT_EQ(runes->_NowRoleID, "7");
  EXPECT_TRUE(runes->_IsViewed);
  EXPECT_EQ(runes->transform()->parent(), hub->transform());
  EXPECT_TRUE(Shown(runes));
  EXPECT_FALSE(Shown(hub->_RoleTrainingPanel)) << "the other screens were closed";
  EXPECT_TRUE(Shown(hub->Select_Rune));

  // The change starts in the rune screen, so the hub's id moves only if the hub listens to its
  // child.
  runes->OnChangeRole("8");
  EXPECT_EQ(hub->NowRoleID, "8") << "the hub follows the screen's hero";

  hub->OnRoleClick(true);
  ASSERT_TRUE(Until([this] { return Shown(hub->_RoleTrainingPanel); }, 2));
  EXPECT_FALSE(Shown(runes));
  hub->OnRuneClick(true);
  ASSERT_TRUE(Until([runes] { return runes->gameObject()->activeSelf(); }, 2));
  EXPECT_EQ(Count<RuneUIPanel>(), 1) << "loaded once";
  EXPECT_EQ(runes->_NowRoleID, "8");
}

TEST_F(RoleUIControlTest, RunesHideTheBottomBarAndTheStarChartAlsoTheAttributeView) {
  OnHero();
  hub->DisplayRole();
  EXPECT_TRUE(Shown(hub->Info_buttom));
  // Setting the field skips the tab handler and its screen load, which leaves DisplayRole alone
  // under test.
  hub->_NowSelectMode = Mode::Rune;
  hub->DisplayRole();
  EXPECT_FALSE(Shown(hub->Info_buttom));
  // Switched on by hand, so the next check fails if the Rune case touches the attribute view.
  EngineHelper::SetActivity(hub->RoleInfoUI.get(), true);
  hub->DisplayRole();
  EXPECT_TRUE(Shown(hub->RoleInfoUI)) << "runes leave the attribute view as it was";
  hub->_NowSelectMode = Mode::Star;
  hub->DisplayRole();
  EXPECT_FALSE(Shown(hub->Info_buttom));
  EXPECT_FALSE(Shown(hub->RoleInfoUI)) << "the star chart shows no hero";
}

TEST_F(RoleUIControlTest, TheHeroLineNamesSetsOfTwoOrMorePiecesInTheirColours) {
  // Each piece belongs to a set of its own letter. Set X has no row in the set table below, so it
  // has no name to show.
  Fill<EquipStaticData>("ID,SetID\nE_A,A\nE_B,B\nE_C,C\nE_D,D\nE_X,X\n");
  Fill<EquipsetStaticData>("SetID,SetName\nA,Alpha\nB,Beta\nC,Gamma\nD,Delta\n");
  Fill<ItemStaticData>("ID,TYPE,EQUIP_PART\neq,2,3\n");
  OwnHero("7");
  int uid = 0;
  // Copies of one piece count separately: three times E_B makes three pieces of set B. The counter
  // runs on across calls to keep item ids unique, so A gets e0, B gets e1 to e3 and C starts at
  // e4.
  auto wear = [&](const std::string& equipID, int pieces) {
    for (int i = 0; i < pieces; ++i) {
      ItemData& item = Own("e" + std::to_string(uid++), "eq");
      item.EquipRoleID = "7";
      item.EquipData = std::make_shared<EquipData>();
      item.EquipData->ItemID = "eq";
      item.EquipData->EquipID = equipID;
    }
  };
  // One piece is below the limit of two and leaves Alpha out. Three, four and six pieces each give
  // a different colour.
  wear("E_A", 1);
  wear("E_B", 3);
  wear("E_C", 4);
  wear("E_D", 6);
  wear("E_X", 2);  // a set without a row
  // Runs after the last item is dressed and before the hub reads them.
  Items().InitItemsMap();
  hub->NowRoleID = "7";
  hub->UpdateRoleInfo();
  // A space follows every name, the last one too.
  const std::string expected = EngineHelper::AddColorTag("Beta", engine::Color{0.75f, 0.9f, 0.29f, 1}) + " " +
                               EngineHelper::AddColorTag("Gamma", engine::Color{0.12f, 0.86f, 1, 1}) + " " +
                               EngineHelper::AddColorTag("Delta", engine::Color{0.84f, 0.55f, 1, 1}) + " ";
  EXPECT_EQ(hub->AliveValue->text, expected);
  EXPECT_FALSE(hub->AttackValue->text.empty());
}

TEST_F(RoleUIControlTest, AHeroNotOwnedShowsItsPlaceholder) {
  // Set directly, because SetRole takes a hero record and the account has none for 9.
  hub->NowRoleID = "9";
  const RoleData shown = hub->NowRoleData();
  EXPECT_EQ(shown.StaticID, "9");
  EXPECT_TRUE(shown._id.empty());
  EXPECT_EQ(shown.Class, 1) << "its first class";
  hub->UpdateRoleInfo();
  EXPECT_EQ(hub->AliveValue->text, "");
}

TEST_F(RoleUIControlTest, APendingRuneFunctionOpensRunesOnceAndOthersStay) {
  GameControl* game = GameControl::Instance();
  game->StageControl = game->gameObject()->AddComponent<StageControl>();
  game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("1");
  OnHero();
  // A name the hub does not handle must stay pending, so it is still there after the call.
  game->StageControl->SetOpenUIFunction("Quest");
  EXPECT_FALSE(hub->OpenUIFunction());
  EXPECT_EQ(game->StageControl->OpenUIFunction(), "Quest");
  EXPECT_EQ(hub->_NowSelectMode, Mode::Role);

  game->StageControl->SetOpenUIFunction("Rune");
  EXPECT_TRUE(hub->OpenUIFunction());
  // Opening runes clears the pending name, which is why the second call below returns false.
  EXPECT_EQ(game->StageControl->OpenUIFunction(), "");
  EXPECT_EQ(hub->_NowSelectMode, Mode::Rune);
  EXPECT_FALSE(hub->OpenUIFunction());
}

TEST_F(RoleUIControlTest, TheSelectionCoverShowsWithFewerThanThreeHeroes) {
  // Only hero 7 is owned here, so the cover shows; with 8 and 9 there are three and it goes.
  hub->OnSelectPlayer();
  EXPECT_TRUE(Shown(hub->GrilHide));
  OwnHero("8");
  OwnHero("9");
  hub->OnSelectPlayer();
  EXPECT_FALSE(Shown(hub->GrilHide));
  // Erasing hero 9 leaves two, which would bring the cover back if the loaded flag did not stop
  // it.
  hub->IsLoadPlayer = true;
  Account().RoleMap.Erase("9");
  hub->OnSelectPlayer();
  EXPECT_FALSE(Shown(hub->GrilHide)) << "a loaded player list is left alone";
}

TEST_F(RoleUIControlTest, AChildScreenSwitchingHeroMovesTheHub) {
  OnHero();
  OwnHero("8");
  std::string told;
  hub->onChangeRole = [&](const std::string& id) { told = id; };
  // Calling an empty std::function throws, so the test stops here if the hub has not connected
  // itself to the panel.
  ASSERT_TRUE(hub->_RoleTrainingPanel->onChangeRole);
  hub->_RoleTrainingPanel->onChangeRole(*Account().GetRoleDataByID("8"));
  EXPECT_EQ(hub->NowRoleID, "8");
  EXPECT_EQ(told, "8");
  EXPECT_EQ(hub->RoleName->text, Account().GetRoleDataByID("8")->Name());
}

TEST_F(RoleUIControlTest, TheTeamPanelsHeroButtonOpensTheHubOnTheHerosTraining) {
  // The services are shared through Current(), so they are reset before installing and again at
  // the end to keep them out of the next test.
  StageEntryServices::Reset();
  GameServices::InstallStage();
  ASSERT_TRUE(StageEntryServices::Current().Screens.ShowRoleUI);
  StageEntryServices::Current().Screens.ShowRoleUI("7");
  ASSERT_TRUE(Until([this] { return hub->_RoleTrainingPanel && Shown(hub->_RoleTrainingPanel); }, 2));
  EXPECT_EQ(hub->NowRoleID, "7");
  EXPECT_EQ(hub->_NowSelectMode, Mode::Role);
  EXPECT_EQ(hub->_RoleTrainingPanel->_RoleID, "7");
  StageEntryServices::Reset();
}

}  // namespace
