/*
 * Drives the pet dispatch screen through the methods its buttons call, with server answers set up
 * by the test, and checks texts, boxes and sent requests. A typical test fills the account and the
 * board, opens the screen, clicks, and queues a Reply before the call that sends its request.
 * Message boxes stand until DestroyAllBox or an answer removes them, so tests clear them between
 * steps. Tests that loop over cases destroy the screen and run a frame at the end of each round.
 */
#include "pets/screens/PetQuestUIControl.h"

#include "foundation/core/EngineHelper.h"
#include "pets/screens/PetRewardUIControl.h"
#include "pets/screens/testing/PetDispatchFixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using namespace std::chrono_literals;

class PetDispatchScreen : public pet_testing::PetDispatchTest {
 protected:
  void SetUp() override {
    PetDispatchTest::SetUp();
    Texts({{"UI_PetQuest_PetNotEnough", "needs {0}"},
           {"UI_MsgBox_DKPNotEnough", "short of {0}"},
           {"UI_Pet_Quest_FastComplateCheckMsg", "finish for {0}"},
           {"UI_Pet_QuestResetCostMsg", "renew for {0}"}});
    // Expected numbers in the tests come from here: a renewal costs 20, ten minutes left cost 10
    // to finish at rate 1, and a pet's quest ability counts from class 2.
    Fill<PublicVariableStaticData>(
        "VARIABLE,VALUE,SValue\nPetQuestFastComplateGoldRate,1,\nPetQuestResetGold,20,\nOpenLevel_PetQuestAbility,2,\n");
  }
  PetQuestUIControl* Open() {
    PetQuestUIControl* made = Make<PetQuestUIControl>("UI/Pet/PetQuestPanel");
    if (made) made->SetData();
    return made;
  }
  // Opens the choice first, then clicks the icons in the given order. "60" plus the short id names
  // the item row, so "13" clicks 6013; that row must be in the table, since its pointer is
  // dereferenced.
  void Choose(PetQuestUIControl* screen, std::initializer_list<const char*> ids) {
    screen->OnSelectDispatchPet();
    for (const char* id : ids) screen->PetQuestDispatchSelectUI->OnPetIconClick(*ItemStaticData::GetStaticData(std::string("60") + id));
  }
  static std::string Line(const std::string& text, bool met) {
    return EngineHelper::AddColorTag(text, met ? PetQuestUIControl::MetColor : PetQuestUIControl::NotMetColor) + "\n";
  }
};

TEST_F(PetDispatchScreen, StartNeedsTheQuestsPetCountAndSendsTheChosenPetsInOrder) {
  for (const char* id : {"12", "13", "14"}) Pet(id);
  Board({Waiting("W90")});
  PetQuestUIControl* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->TimeText->text, "01:30:00");
  EXPECT_EQ(screen->QuestCountText->text, "0/1");
  // 13 goes before 12, so a request sorted by id would fail the check further down.
  Choose(screen, {"13", "12"});
  EXPECT_EQ(screen->NeedPetCountText->color, PetQuestUIControl::NotMetColor);
  screen->OnStart();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"UI_MsgBox_Msg|needs 3"});
  EXPECT_EQ(Sent("PetQuestHandler.DispatchQuest"), 0u);

  MessageBoxControl::DestroyAllBox();
  // The choice is still open after the refused start, so one more click brings the count from two
  // to three.
  screen->PetQuestDispatchSelectUI->OnPetIconClick(*ItemStaticData::GetStaticData("6014"));
  EXPECT_EQ(screen->NeedPetCountText->color, PetQuestUIControl::MetColor);
  // Has to be queued before OnStart sends the request it answers. The quest in it carries
  // PetDispatchData, which turns it from waiting to out.
  Reply("PetQuestHandler.DispatchQuest",
        R"({"PetQuest":{"QuestList":[{"QuestID":"W90","PetDispatchData":{"FinishTime":"2026/6/15 13:30:0",
            "DispatchPetID":["P13","P12","P14"]}}]},"PetItems":[]})");
  screen->OnStart();
  Frames(2);
  const auto sent = Http().Routes("PetQuestHandler.DispatchQuest");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(boost::json::serialize(sent[0].body.at("DispatchPetUID")), R"(["P13","P12","P14"])");
  EXPECT_FALSE(Shown(screen->PetQuestDispatchSelectUI)) << "the choice closes after sending";
  ASSERT_NE(screen->_NowSelectPetQuestData, nullptr);
  ASSERT_NE(screen->_NowSelectPetQuestData->PetDispatchData, nullptr) << "the selection moves to the new board";
  EXPECT_TRUE(Shown(screen->CancelButton));
  EXPECT_FALSE(Shown(screen->StartButton));
  EXPECT_EQ(screen->QuestCountText->text, "1/1");
}

TEST_F(PetDispatchScreen, TheFirstQuestIsSelectedAndAClickedCellTakesTheHighlight) {
  Pet("12");
  Board({Waiting("W45"), Out("OUT", Now() + 1h + 5min + 9s, {"P12"}), Waiting("W90")});
  PetQuestUIControl* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->QuestCountText->text, "1/3");
  ASSERT_NE(screen->_NowSelectPetQuestData, nullptr);
  EXPECT_EQ(screen->_NowSelectPetQuestData->QuestID, "OUT") << "quests with pets out come first";
  // A hundredth of a second leaves 1:05:08.99, and the text drops the fraction. The running
  // countdown writes its hour without a leading zero, unlike the 00:45:00 of a waiting quest.
  Step(0.01f);
  EXPECT_EQ(screen->TimeText->text, "1:05:08");
  EXPECT_TRUE(Shown(screen->CancelButton));
  EXPECT_TRUE(Shown(screen->FastComplateButton));
  const auto cells = screen->QuestDataLoopScrollRect->ShownCells();
  ASSERT_EQ(cells.size(), 3u);
  auto highlights = [&] {
    std::string seen;
    for (engine::Transform* cell : cells) seen += Shown(cell->gameObject()->GetComponent<PetQuestItemUI>()->Select) ? '*' : '-';
    return seen;
  };
  EXPECT_EQ(highlights(), "*--");
  // The board names W45 first, yet its cell is the third: OUT moves to the front and W90 stands
  // before W45.
  screen->OnPetQuestItemClick(cells[2]->gameObject()->GetComponent<PetQuestItemUI>());
  EXPECT_EQ(highlights(), "--*");
  EXPECT_EQ(screen->_NowSelectPetQuestData->QuestID, "W45");
  EXPECT_EQ(screen->TimeText->text, "00:45:00");
  EXPECT_EQ(screen->QuestComplateRateText->text, "0%");
  EXPECT_TRUE(Shown(screen->StartButton));
  EXPECT_FALSE(Shown(screen->FastComplateButton));
  Step(0.01f);
  EXPECT_EQ(screen->TimeText->text, "00:45:00") << "no countdown runs for a waiting quest";
}

// The balance is compared before the question: with 9 of 10 diamonds the box names the shortage,
// with 10 it asks, and the request leaves only after Yes.
TEST_F(PetDispatchScreen, FinishingEarlyShortOfDiamondsNamesThemAndAsksNothing) {
  Pet("12");
  Board({Out("OUT", Now() + 10min, {"P12"})});
  PetQuestUIControl* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->FastComplateCostGoldText->text, "10");
  Account().Info->SetGold(9);
  screen->OnReward_Fast();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"UI_MsgBox_Confirm|short of DIAMOND"});
  MessageBoxControl::DestroyAllBox();
  Account().Info->SetGold(10);
  screen->OnReward_Fast();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"UI_MsgBox_Confirm|finish for 10"});
  EXPECT_EQ(Sent("PetQuestHandler.ComplateQuest_Fast"), 0u);
  Yes();
  EXPECT_EQ(Sent("PetQuestHandler.ComplateQuest_Fast"), 1u);
}

// The question comes even with 19 of 20 diamonds, and the balance is compared after Yes. With 19
// the shortage box follows and nothing is sent; with exactly 20 the request goes out.
TEST_F(PetDispatchScreen, RenewingAsksFirstAndCountsTheDiamondsOnlyAfterYes) {
  Board({Waiting("W90")});
  PetQuestUIControl* screen = Open();
  ASSERT_NE(screen, nullptr);
  Account().Info->SetGold(19);
  screen->OnResetQuest();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"UI_MsgBox_Confirm|renew for 20"});
  Yes();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"UI_MsgBox_Confirm|short of DIAMOND"});
  EXPECT_EQ(Sent("PetQuestHandler.ResetQuest"), 0u);
  MessageBoxControl::DestroyAllBox();
  Account().Info->SetGold(20);
  screen->OnResetQuest();
  Yes();
  EXPECT_EQ(Sent("PetQuestHandler.ResetQuest"), 1u);
}

TEST_F(PetDispatchScreen, OnlyAPerfectResultShowsTheFirstDispatchedPetAndOnlyWhileItIsOwned) {
  for (const char* folder : {"Pet", "Animator"})
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / folder, root_ / "content" / folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // Pet 12 has E000_001, which is also the popup's fallback model, while 13 has E000_000. Seeing
  // E000_000 therefore proves that the model of 13 itself was loaded.
  ASSERT_TRUE(PetShowStaticData::InitStaticData("ID,Names,ModelNames_Awake\n12,PET_NAME_12,E000_001\n"
                                                "13,PET_NAME_13,E000_000\n",
                                                true));
  struct Case {
    bool perfect;
    bool firstOwned;
    const char* model;  // of the popup's pet; empty for none
  };
  for (const Case& c : {Case{true, true, "E000_000"}, Case{false, true, ""}, Case{true, false, ""}}) {
    // Without this, pet 13 of the first case would still be owned in the third.
    Account().Items.clear();
    Pet("12");
    if (c.firstOwned) Pet("13");
    Board({Out("OUT", Now() - 1min, {"P13", "P12"})});
    PetQuestUIControl* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(screen->RewardButton));
    EXPECT_EQ(screen->TimeText->text, "00:00:00");
    Reply("PetQuestHandler.ComplateQuest",
          std::string(R"({"PetQuest":{"QuestList":[]},"RewardItems":{"Items":[{"_id":"R1","_StaticID":"reward","Count":2}]},
              "IsPerfect":)") + (c.perfect ? "true" : "false") + "}");
    screen->OnReward();
    PetRewardUIControl* popup = nullptr;
    ASSERT_TRUE(Until([&] {
      auto popups = CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<PetRewardUIControl>(false);
      popup = popups.empty() ? nullptr : popups.back();
      return popup != nullptr;
    }, 2));
    EXPECT_EQ(screen->_NowSelectPetQuestData, nullptr) << "the collected quest is let go";
    // The model arrives later than the popup. The frames also give a wrongly chosen pet time to
    // appear in the two cases that expect none.
    Frames(10);
    const std::string model = popup->_PetControlObject ? popup->_PetControlObject->name() : "";
    EXPECT_EQ(model.substr(0, 8), c.model) << c.perfect << c.firstOwned;
    popup->gameObject()->SetActive(false);
    engine::Destroy(popup->gameObject());
    engine::Destroy(screen->gameObject());
    Frames(1);
  }
}

TEST_F(PetDispatchScreen, ConditionsTurnMetByLoveLevelsAddedOrByAPetsOpenedAbility) {
  Fill<PetQuestConditionStaticData>(
      "ConditionID,ComplateRate,Type,Value,Value2,Info\nC10,0.1,11,10,,LOVE10\nCF,0.2,4,,,FIRE\n");
  // NONE has no row in the condition table and brings no line, so the expected text has just two.
  Fill<PetQuestStaticData>("ID,Level,Title,CostMins,NeedPetCount,Conditions\nWC,1,QC,45,1,C10-CF-NONE\n");
  Fill<PetQuestAbilityStaticData>("PetID,Ability,QuestGroup,ComplateRateRefrence\n12,CF,,\n");
  struct Case {
    int classOf12;
    std::vector<const char*> chosen;
    bool love, fire;
  };
  // Love 4 of pet 12 plus 6 of pet 13 reaches the 10 that C10 asks; neither does alone. Only pet
  // 12 has ability CF, and it counts from class 2, so the last case, with 13 alone, meets neither
  // condition.
  const Case cases[] = {{1, {}, false, false},
                        {1, {"12"}, false, false},
                        {1, {"12", "13"}, true, false},
                        {2, {"12"}, false, true},
                        {2, {"13"}, false, false}};
  for (const Case& c : cases) {
    Account().Items.clear();
    Pet("12", 4, c.classOf12);
    Pet("13", 6);
    Board({Waiting("WC")});
    PetQuestUIControl* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnSelectDispatchPet();
    for (const char* id : c.chosen)
      screen->PetQuestDispatchSelectUI->OnPetIconClick(*ItemStaticData::GetStaticData(std::string("60") + id));
    EXPECT_EQ(screen->QuestConditionText->text, Line("LOVE10", c.love) + Line("FIRE", c.fire))
        << c.classOf12 << " " << c.chosen.size();
    engine::Destroy(screen->gameObject());
    Frames(1);
  }
}

// The last login lies a day back, and an accepted login that leaves it there must not start
// another one. The board is asked for after a refused login too.
TEST_F(PetDispatchScreen, ADayChangeSignsInOnceAndThenAsksForTheBoardAgain) {
  struct Case {
    const char* what;
    bool refused;
    int loginsAfterAMinute;  // a refused sign-in is tried again after 60 s
  };
  for (const Case& c : {Case{"a login that keeps the last login time", false, 1}, Case{"a refused login", true, 2}}) {
    Http().sent.clear();
    Http().errors.clear();
    Http().replies.clear();
    if (c.refused)
      Http().errors["AccountHandler.Login"] = "down";
    else
      Reply("AccountHandler.Login", R"({"Info":{"_id":"A1","LastLogin":"2026/6/14 12:0:0"}})");
    Reply("PetQuestHandler.QueryQuest", R"({"QuestList":[{"QuestID":"W90"}]})");
    Account().Info->LastLogin = Now() - 24h;
    Board({Waiting("W90")});
    PetQuestUIControl* screen = Open();
    ASSERT_NE(screen, nullptr);
    Frames(30);
    EXPECT_EQ(Sent("AccountHandler.Login"), 1u) << c.what;
    EXPECT_EQ(Sent("PetQuestHandler.QueryQuest"), 1u) << c.what;
    ASSERT_NE(Quests().PetQuest(), nullptr) << c.what;
    // 61 steps of one second pass the 60 second retry: a refused login makes its second attempt,
    // an accepted one stays at one.
    for (int second = 0; second < 61; ++second) Step(1.0f);
    EXPECT_EQ(Sent("AccountHandler.Login"), static_cast<std::size_t>(c.loginsAfterAMinute)) << c.what;
    engine::Destroy(screen->gameObject());
    Frames(1);
  }
}

}  // namespace
