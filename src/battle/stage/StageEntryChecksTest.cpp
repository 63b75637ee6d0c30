/*
 * Drives StageControl's entry checks from CheckLimit to the final answer, with message boxes
 * closed by the test and shop and activity services replaced by lambdas. Check starts a run and
 * collects the answers, Boxes shows what is open, and Confirm closes it, which is when a refusal
 * is answered. Whether a test calls BuildLobby or BuildCanvases decides if a refusal stays put or
 * loads the lobby. Tests with several runs clear the answers in between.
 */
#include "battle/stage/testing/EnterSceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using stage_testing::EnterSceneTest;
using Box = std::pair<std::string, std::string>;

class StageEntryChecksTest : public EnterSceneTest {
 protected:
  // Runs the checks for the stage and records every answer.
  void Check(const std::string& id, int times = 1) {
    // "Equip" is the function a refusal takes along to the lobby. times reaches only the energy
    // test.
    Stage().CheckLimit(SceneStaticData::GetStaticData(id), [this](bool ok) { answers.push_back(ok); }, "Equip", times);
    Frames(1);
  }
  // Tests the pointer first, as there may be no level info before a load.
  bool LoadsLobby() { return Stage().CurrentLevelInfo && Stage().CurrentLevelInfo->LevelName == "lobby"; }

  // A list and not a single flag, so that a second answer from one run would show.
  std::vector<bool> answers;
};

TEST_F(StageEntryChecksTest, TheFirstFailureIsTheOnlyMessageAndTheAnswerComesOnceWhenItCloses) {
  BuildLobby();
  Account().Info->AddBagCount = 0;
  Account().Info->BagItemCount = 500;  // full, and the level is short of 20 too
  Check("103");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_BagFull"}));
  EXPECT_TRUE(answers.empty()) << "the answer waits for the box";
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
  EXPECT_TRUE(Boxes().empty()) << "no second message";
  // A few more frames give a late second answer the chance to appear.
  Frames(3);
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
  EXPECT_FALSE(LoadsLobby()) << "in the lobby the player stays";
}

TEST_F(StageEntryChecksTest, OutsideTheLobbyARefusalGoesBackToTheLobbyWithTheFunction) {
  // No lobby tool bar is built here, which is what makes ProcessCheckStageLimitFail load the
  // lobby.
  BuildCanvases();
  Check("103");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_LevelNotEnoughArg"}));
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
  ASSERT_TRUE(LoadsLobby());
  EXPECT_EQ(Stage().OpenUIFunction(), "Equip");
}

TEST_F(StageEntryChecksTest, ALoadRefusedOutsideTheLobbyStillReachesTheLobby) {
  BuildCanvases();
  auto info = std::make_shared<LoadLevelInfo>("103");
  info->OpenUIFunction = "Next";
  // The loader runs the entry checks itself and passes on the function from the load info. The
  // refusal has to be answered before the way back starts, or the loader would still be busy with
  // stage 103.
  Stage().LoadLevelAsync(info, NewLoadingPanel::LoadingType::Random);
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_LevelNotEnoughArg"}));
  Confirm();
  ASSERT_TRUE(LoadsLobby()) << "the refused load no longer holds the loader";
  EXPECT_EQ(Stage().OpenUIFunction(), "Next");
}

TEST_F(StageEntryChecksTest, EachTestRefusesWithItsOwnMessage) {
  BuildLobby();
  struct Case {
    std::string stage;
    std::function<void()> arrange;
    Box box;
  };
  // The numbers sit right at the border: five passes reach the daily limit of stage 102, and 5
  // energy is one short of the 6 that stage 101 costs.
  const std::vector<Case> cases = {
      {"102", [this] { Reach("102", "111", 5); }, {"UI_MsgBox_Confirm", "UI_MsgBox_TimesUsedUp"}},
      // Two stacks of one each: neither holds the two the entry costs.
      {"107", [this] { AddItem("3001", 1); AddItem("3001", 1); }, {"UI_MsgBox_Confirm", "[Chip]UI_MsgBox_ItemNotEnough"}},
      {"101", [this] { Account().Info->Energy = 5; }, {"UI_MsgBox_Msg", "UI_MsgBox_EnergyNotEnough"}},
  };
  for (const Case& c : cases) {
    // Records and energy are put back before each case, so that what one case arranged cannot
    // cause the refusal of the next.
    Account().Scenes.clear();
    Account().Info->Energy = 60;
    c.arrange();
    answers.clear();
    Check(c.stage);
    // ElementsAre matches the whole list, so an extra box would fail the case too.
    EXPECT_THAT(Boxes(), ::testing::ElementsAre(c.box)) << c.stage;
    Confirm();
    EXPECT_THAT(answers, ::testing::ElementsAre(false)) << c.stage;
  }
}

TEST_F(StageEntryChecksTest, AnUnplayedStageWithADailyLimitPassesTheLimitTest) {
  BuildLobby();
  // There is no record for the stage, so there are no passes to hold against its limit.
  Check("102");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_THAT(answers, ::testing::ElementsAre(true));

  answers.clear();
  // Four passes of five: the comparison is with the passes already made, so the fifth may still
  // start.
  Reach("102", "111", 4);
  Check("102");
  EXPECT_THAT(answers, ::testing::ElementsAre(true)) << "one pass left today";
}

TEST_F(StageEntryChecksTest, AClosedActivityRefusesOnlyAfterTheSixEarlierTests) {
  BuildLobby();
  StageEntryActivity activity;
  activity.ID = "A1";
  activity.IsInTime = false;
  StageEntryServices::Current().ActivityManager.GetStaticData =
      [&activity](const std::string& id) -> std::optional<StageEntryActivity> {
    if (id == "A1") return activity;
    return std::nullopt;
  };
  // Stage 104 costs no energy; short of the level first, the level speaks.
  Account().Info->Level = 0;
  Check("104");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_LevelNotEnoughArg"}));
  Confirm();

  Account().Info->Level = 10;
  answers.clear();
  Check("104");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Msg", "UI_Activity_CantPlay"}));
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));

  // Open today, but the stage it needs has no star yet.
  activity.IsInTime = true;
  activity.PreScene = "101";
  // The record exists but has no star, which must be refused just like a missing record.
  Reach("101", "000");
  answers.clear();
  Check("104");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Msg", "UI_Activity_CantPlay"}));
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
}

TEST_F(StageEntryChecksTest, ShortOfEnergyForTenSweepsOneEnergyPurchaseLetsThemThrough) {
  BuildLobby();
  Account().Info->Energy = 50;  // ten entries at 6 need 60
  std::vector<std::string> bought;
  // One product whose price the test account can pay; the offer box appears only in that case.
  StageEntryServices::Current().StoreManager.BuyEnergyStoreStaticData = [] {
    return std::optional<StageEntryEnergyProduct>(StageEntryEnergyProduct{"E1", 120, 50});
  };
  // Answers at once and adds no energy. The account still has 50 afterwards, so a true answer
  // shows that the purchase alone let the ten entries through.
  StageEntryServices::Current().StoreManager.BuyItem = [&bought](const std::string& id, std::function<void(bool)> cb) {
    bought.push_back(id);
    cb(true);
  };
  Check("101", 10);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().front().second, "UI_Store_AddEnergyConfirm");
  Confirm();
  EXPECT_THAT(bought, ::testing::ElementsAre("E1"));
  EXPECT_THAT(answers, ::testing::ElementsAre(true)) << "no second energy test after the purchase";

  // Declined, or too few diamonds: no purchase.
  answers.clear();
  // The energy is still short, so the same offer comes up again and can be declined.
  Check("101", 10);
  OpenBoxes().back()->OnNOButtonClick();
  Frames(1);
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
  answers.clear();
  // Too little for the product, so the plain notice appears in place of the offer.
  Account().Info->SetGold(10);
  Check("101", 10);
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Msg", "UI_MsgBox_EnergyNotEnough"}));
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
  // Neither the declined offer nor the notice may have bought anything.
  EXPECT_EQ(bought.size(), 1u);
}

TEST_F(StageEntryChecksTest, AnActivityWithoutAttemptsOffersOneForDiamondsOrRefuses) {
  BuildLobby();
  StageEntryActivity activity;
  activity.ID = "A1";
  activity.NeedCheckCountWhenEnterScene = true;
  StageEntryActivityRecord record;
  // No attempt is left, but one can be bought for 50. This passes the early attempts test and
  // reaches the offer at the end.
  record.CheckCount = false;
  record.CheckCanReset = true;
  record.ResetCost = 50;
  std::vector<std::string> added;
  // Read by the lambda at the time of the call, so the test can switch to a failing purchase
  // later.
  bool addWorks = true;
  StageEntryServices& services = StageEntryServices::Current();
  services.ActivityManager.GetStaticData = [&activity](const std::string&) {
    return std::optional<StageEntryActivity>(activity);
  };
  services.ActivityManager.GetActivityData = [&record](const std::string&) {
    return std::optional<StageEntryActivityRecord>(record);
  };
  services.ActivityManager.AddAcivityCount = [&](const std::string& id, std::function<void(bool)> cb) {
    added.push_back(id);
    cb(addWorks);
  };

  Check("104");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Msg", "UI_Activity_NoCountCanReset"}));
  Confirm();
  EXPECT_THAT(added, ::testing::ElementsAre("A1"));
  EXPECT_THAT(answers, ::testing::ElementsAre(true));

  answers.clear();
  addWorks = false;
  Check("104");
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false)) << "a failed purchase refuses without a further message";
  EXPECT_TRUE(Boxes().empty());

  answers.clear();
  Account().Info->SetGold(10);
  Check("104");
  // The title tells the two attempts tests apart, as their text is the same. UI_MsgBox_Msg belongs
  // to the late test that compares gold, UI_MsgBox_Confirm to the early one in CheckLimit.
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Msg", "UI_Activity_NoCount"}));
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));

  // None left to buy: the earlier attempts test refuses first.
  answers.clear();
  record.CheckCanReset = false;
  Check("104");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Confirm", "UI_Activity_NoCount"}));
  Confirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
}

TEST_F(StageEntryChecksTest, TheLobbyQuestionLeavesOnYesOnly) {
  BuildCanvases();
  Stage().ProcessAskBackLobby("Shop");
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Confirm", "UI_MsgBox_BackToLobby"}));
  // Declining closes the box and loads nothing, so the question can be asked again below.
  OpenBoxes().back()->OnNOButtonClick();
  Frames(1);
  EXPECT_FALSE(LoadsLobby());
  Stage().ProcessAskBackLobby("Shop");
  Confirm();
  ASSERT_TRUE(LoadsLobby());
  EXPECT_EQ(Stage().OpenUIFunction(), "Shop");
}

}  // namespace
