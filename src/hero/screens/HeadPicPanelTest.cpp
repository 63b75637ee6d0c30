/*
 * Runs the portrait picker, its cells, the frame screen and the small own-portrait widget on
 * tables written in the tests, with a scripted server in place of the real one. The fixture fills
 * the tables and texts before a test makes its screen; the test then changes the account and calls
 * the handlers a touch would call. Results are read from the cells, message boxes and sprites on
 * show, and from the requests the fake server recorded. Some state is static, namely the tables
 * and the forge's recipe id, so it is reset between tests.
 */
#include "hero/screens/HeadFramePanel.h"
#include "hero/screens/HeadPicPanel.h"

#include "battle/model/SceneData.h"
#include "engine/core/Transform.h"
#include "foundation/core/BaseBitData.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/SimpleHeadPic.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemScreens.h"
#include "quests/model/QuestStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hero_testing::Fill;

// Portraits: "free" has no condition, "cave" needs stage S1 with three
// stars, "fox" the pet item of pet P3, "hero" hero 7, "both" the stage and
// the pet item, "lost" a stage without a row and the pet item, "quest" quest
// 4; "gated" sits behind feature 3, which is off. Frames need 0, 5 and 10
// achievements.
class HeadPicTest : public hero_screens_testing::HeroScreensTest {
 protected:
  // Types are registered and tables filled before a test makes a panel: the picker builds its row
  // lists on first use, so rows added later could be missed.
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
    PetForgingPanel::ResetForTests();
    Fill<HeadPicStaticData>(
        "ID,IconName,Name,StageCondition,QuestCondition,ItemCondition,RoleCondition,VersionControl,Order\n"
        "free,HeadPic_1,N_FREE,,,,,,5\n"
        "cave,HeadPic_5,N_CAVE,S1,,,,,1\n"
        "fox,HeadPic_17,N_FOX,,,petItem,,,3\n"
        "hero,HeadPic_18,N_HERO,,,,7,,2\n"
        "both,HeadPic_19,N_BOTH,S1,,petItem,,,6\n"
        "lost,HeadPic_20,N_LOST,S9,,petItem,,,7\n"
        "quest,HeadPic_21,N_QUEST,,4,,,,8\n"
        "gated,HeadPic_21,N_GATED,,,,,3,0\n");
    Fill<HeadFrameStaticData>("ID,IconName,AchievementCount\n1,Frame_1,0\n2,Frame_2,5\n3,Frame_3,10\n");
    Fill<ItemStaticData>("ID,TYPE,NAME,Value\npetItem,4,N_PETITEM,P3\n");
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,Name\nS1,N_S1\n", true));
    // Names pass through two lookups: stage S1 has the name key N_S1, which reads "Cave", and that
    // fills {0} to give "stage Cave".
    Texts({{"UI_MsgBox_Confirm", "Note"},
           {"UI_HeadPic_UnlockByStage", "stage {0}"},
           {"UI_HeadPic_UnlockByItem", "item {0}"},
           {"UI_HeadPic_UnlockByRole", "hero {0}"},
           {"UI_HeadFrame_GetAchievement", "next at {0}"},
           {"N_S1", "Cave"},
           {"N_PETITEM", "Fox charm"}});
  }
  // The quest table is not cleared here; the one test that fills it empties it again itself.
  void TearDown() override {
    HeadPicStaticData::ClearStaticData();
    HeadFrameStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    PetForgingPanel::ResetForTests();
    HeroScreensTest::TearDown();
  }

  // The map hands back a pointer to its stored row pointer, hence the second dereference. An
  // unknown id gives null, which IsUnlocked counts as locked.
  static const HeadPicStaticData* Row(const std::string& id) {
    const HeadPicStaticData* const* row = HeadPicStaticData::s_StaticDataMap.get(id);
    return row ? *row : nullptr;
  }
  // Adds a record on each call and does not look for an earlier one, so a test that wants other
  // stars for S1 edits the record it has. Each character of the string stands for one star, "1"
  // when it is won.
  static void ClearStage(const std::string& stars) {
    SceneData& stage = Account().Scenes.emplace_back();
    stage.SceneID = "S1";
    stage.StarString = stars;
  }
  // One "title|text" entry per active message box. Boxes switched off are skipped, which lets a
  // test hide old ones and read only the new.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (MessageBoxControl* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      texts.push_back((box->TitleText ? box->TitleText->text : "") + "|" +
                      (box->ContentText ? box->ContentText->text : ""));
    return texts;
  }
  // Reads the ids back from the cells, so it covers both the row order and the binding of rows to
  // cells.
  static std::vector<std::string> Listed(const HeadPicPanel* picker) {
    std::vector<std::string> ids;
    for (engine::Transform* cell : picker->RecyclingScrollList->ShownCells())
      ids.push_back(cell->gameObject()->GetComponent<HeadPicItem>()->NowHeadPicStaticData->ID);
    return ids;
  }
  // Looks the cell up afresh each time, since a recycling list may show another row in the same
  // cell. Null when no shown cell has the id.
  static HeadPicItem* Cell(const HeadPicPanel* picker, const std::string& id) {
    for (engine::Transform* cell : picker->RecyclingScrollList->ShownCells()) {
      auto* item = cell->gameObject()->GetComponent<HeadPicItem>();
      if (item->NowHeadPicStaticData->ID == id) return item;
    }
    return nullptr;
  }
};

// The account gains its conditions one after another and keeps them, so later checks build on
// earlier steps.
TEST_F(HeadPicTest, EachConditionLocksUntilItHolds) {
  EXPECT_TRUE(HeadPicItem::IsUnlocked(Row("free")));
  EXPECT_FALSE(HeadPicItem::IsUnlocked(nullptr));
  for (const char* id : {"cave", "fox", "hero", "quest"}) EXPECT_FALSE(HeadPicItem::IsUnlocked(Row(id))) << id;

  ClearStage("110");
  EXPECT_FALSE(HeadPicItem::IsUnlocked(Row("cave"))) << "two stars are not enough";
  // Edits the existing record; another ClearStage would leave two records for S1.
  Account().Scenes.front().StarString = "111";
  EXPECT_TRUE(HeadPicItem::IsUnlocked(Row("cave")));
  Own("u1", "petItem");
  EXPECT_TRUE(HeadPicItem::IsUnlocked(Row("fox")));
  // "both" opens here because the stage already has its three stars from the step above.
  EXPECT_TRUE(HeadPicItem::IsUnlocked(Row("both")));
  OwnHero("7");
  EXPECT_TRUE(HeadPicItem::IsUnlocked(Row("hero")));
  BaseBitData quests;
  // Finished quests are kept as a bit string, and the bit index is the quest id: bit 4 answers the
  // condition "4" of the row "quest".
  quests.SetIndex(4);
  Account().QuestProgress.Progress = quests.GetBitString();
  EXPECT_TRUE(HeadPicItem::IsUnlocked(Row("quest")));
}

TEST_F(HeadPicTest, TheLockExplainsEveryConditionInOrderAndStopsAtAMissingRow) {
  HeadPicItem* cell = Make<HeadPicItem>("UI/HeadPic/HeadPicItem");
  ASSERT_NE(cell, nullptr);
  cell->SetData(Row("both"));
  EXPECT_TRUE(Shown(cell->Disable));
  cell->OnClickDisable();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Note|stage Cave", "Note|item Fox charm"}));

  // Hides the two boxes of the first click, so that the next list holds only what the second click
  // opens.
  for (MessageBoxControl* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>())
    box->gameObject()->SetActive(false);
  // The item of "lost" does have a row, so an empty list can only come from stopping at the
  // missing stage S9.
  cell->SetData(Row("lost"));
  cell->OnClickDisable();
  EXPECT_TRUE(Boxes().empty()) << "the stage has no row: nothing after it is told";

  ASSERT_TRUE(QuestStaticData::InitStaticData("ID,Title\n4,N_Q4\n", true));
  Texts({{"UI_MsgBox_Confirm", "Note"}, {"UI_HeadPic_UnlockByQuest", "quest {0}"}, {"N_Q4", "Old road"}});
  cell->SetData(Row("quest"));
  cell->OnClickDisable();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Note|quest Old road"})) << "the quest is named by its title";
  // A header without rows empties the quest table for the tests that follow.
  ASSERT_TRUE(QuestStaticData::InitStaticData("ID\n", true));

  // The same cell goes from a locked row to a free one, as in a recycled list, so SetData has to
  // switch the overlay off as well as on.
  cell->SetData(Row("free"));
  EXPECT_FALSE(Shown(cell->Disable));
}

TEST_F(HeadPicTest, TheChangeFormListsSwitchedOnPortraitsAndOkSetsOnlyAnUnlockedOne) {
  // Hero 7 is not owned, so this portrait is locked; it is marked all the same, because the mark
  // follows the account's id and not the lock.
  Account().Info->HeadPic = "hero";
  HeadPicPanel* picker = Make<HeadPicPanel>(std::string(HeadPicPanel::Name));
  ASSERT_NE(picker, nullptr);
  int changed = 0;
  picker->onHeadPicChange = [&] { ++changed; };
  picker->SetData();
  // The Order values run 1, 2, 3, 5, 6, 7, 8. "gated" has 0 and would come first if feature 3 were
  // on.
  EXPECT_EQ(Listed(picker), (std::vector<std::string>{"cave", "hero", "fox", "free", "both", "lost", "quest"}))
      << "by Order, the switched-off one left out";
  EXPECT_TRUE(Shown(Cell(picker, "hero")->Select)) << "the account's portrait is marked";
  EXPECT_FALSE(Shown(Cell(picker, "free")->Select));

  // Selecting a locked portrait is allowed; the refusal comes in OnOk, which also leaves the
  // picker open.
  Cell(picker, "cave")->OnClick();
  EXPECT_EQ(picker->NowSelectID, "cave");
  EXPECT_FALSE(Shown(Cell(picker, "hero")->Select));
  EXPECT_TRUE(Shown(Cell(picker, "cave")->Select));
  picker->OnOk();
  EXPECT_TRUE(http->Routes("AccountHandler.SetHeadPic").empty()) << "a locked portrait is not sent";
  EXPECT_TRUE(Shown(picker));

  Reply("AccountHandler.SetHeadPic", R"({"HeadPic":"free"})");
  Cell(picker, "free")->OnClick();
  picker->OnOk();
  ASSERT_TRUE(Until([&] { return changed == 1; }, 2));
  EXPECT_EQ(std::string(http->Last("AccountHandler.SetHeadPic")->at("HeadPic").as_string()), "free");
  EXPECT_EQ(Account().Info->HeadPic, "free");
  EXPECT_FALSE(Shown(picker));

  // The selection outlives closing, so it is cleared by hand. The single request counted below is
  // the earlier one for "free".
  picker->NowSelectID.clear();
  picker->OnOk();
  EXPECT_EQ(http->Routes("AccountHandler.SetHeadPic").size(), 1u) << "nothing selected: nothing sent";
}

TEST_F(HeadPicTest, TheForgeFormHandsAPetPortraitsPetToTheForge) {
  // The hero screens do not register the forge panel, so the item screens' types are needed too.
  ItemScreens::RegisterTypes();
  Own("u1", "petItem");
  OwnHero("7");
  // A recipe id that is not empty, so that finding it empty later shows the hand-over cleared it.
  PetForgingPanel::_ItemExchangeFormulaID = "recipe";
  HeadPicPanel* picker = Make<HeadPicPanel>(std::string(HeadPicPanel::Name));
  ASSERT_NE(picker, nullptr);
  picker->MakeEquipSetData();
  // "both" and "lost" are still locked by their stages but are listed, since the pet item alone
  // makes them a pet's portraits. "cave", "free" and "quest" name no hero or pet.
  EXPECT_EQ(Listed(picker), (std::vector<std::string>{"hero", "fox", "both", "lost"}));

  Cell(picker, "hero")->OnClick();
  EXPECT_EQ(picker->NowSelectRoleID, "7");
  EXPECT_EQ(picker->NowSelectPetID, "");
  // Choosing a pet must drop the hero chosen before, or the forge would get both. P3 is the Value
  // of petItem.
  Cell(picker, "fox")->OnClick();
  EXPECT_EQ(picker->NowSelectRoleID, "");
  EXPECT_EQ(picker->NowSelectPetID, "P3");

  picker->OnOk();
  EXPECT_FALSE(Shown(picker)) << "the picker closes at once";
  EXPECT_EQ(PetForgingPanel::_ItemExchangeFormulaID, "");
  PetForgingPanel* forge = nullptr;
  // The forge opens some time after the picker has closed, so the test waits for its OK button and
  // looks among inactive objects too.
  ASSERT_TRUE(Until(
      [&] {
        forge = engine::GameObject::FindObjectOfType<PetForgingPanel>(true);
        return forge && Shown(forge->OKButton);
      },
      30));
  EXPECT_TRUE(Shown(forge->CostMoneyObject));
  ASSERT_NE(forge->GemUpgradePanel.get(), nullptr);
  EXPECT_EQ(GemUpgradePanel::NowSelectPet, "P3") << "the merge panel makes for the chosen pet";
  EXPECT_EQ(GemUpgradePanel::NowSelectRole, "");
  ASSERT_NE(forge->GemUpgradePanel->HeadFrame.get(), nullptr);
  EXPECT_TRUE(Shown(forge->GemUpgradePanel->HeadFrame->gameObject()));
  EXPECT_TRUE(http->Routes("AccountHandler.SetHeadPic").empty());
}

TEST_F(HeadPicTest, TheFrameScreenShowsTheReachedAndTheNextFrame) {
  HeadFramePanel* frames = Make<HeadFramePanel>(std::string(HeadFramePanel::Name));
  ASSERT_NE(frames, nullptr);
  const auto five = Sprite("Icon/HeadFrame/Frame_2");
  const auto ten = Sprite("Icon/HeadFrame/Frame_3");
  // With 7 achievements, Frame_2 (5) is reached and Frame_3 (10) is next.
  frames->ShowFrames(7);
  EXPECT_TRUE(Until([&] { return frames->NowFrame->sprite == five && frames->NextFrame->sprite == ten; }, 2));
  EXPECT_EQ(frames->GetAchievementInfo->text, "next at 10");

  // The lowest frame now needs 1 achievement, so 0 reaches none and the screen keeps its earlier
  // text and sprite.
  Fill<HeadFrameStaticData>("ID,IconName,AchievementCount\n1,Frame_1,1\n2,Frame_2,5\n");
  frames->GetAchievementInfo->text = "kept";
  frames->ShowFrames(0);
  Step(0.1f);
  EXPECT_EQ(frames->GetAchievementInfo->text, "kept");
  EXPECT_EQ(frames->NowFrame->sprite, five) << "nothing is updated";
}

TEST_F(HeadPicTest, TheOwnPortraitWaitsForTheStartUpAndTheAccount) {
  GameControl* game = GameControl::Instance();
  // Both conditions are taken away, then given back one at a time, to show that the widget needs
  // the two together.
  game->AccountManager->AccountData.reset();
  game->GameReady = false;
  engine::GameObject* go = engine::GameObject::Create("Head");
  auto* image = go->AddComponent<engine::Image>();
  auto* head = go->AddComponent<SimpleHeadPic>();
  head->HeadPic = image;
  Step(0.1f);
  Step(0.1f);
  EXPECT_EQ(image->sprite, nullptr);
  game->GameReady = true;
  Step(0.1f);
  EXPECT_EQ(image->sprite, nullptr) << "still no account";
  game->AccountManager->AccountData = std::make_shared<AccountData>();
  Account().Info->HeadPic = "no such portrait";
  ASSERT_TRUE(Until([&] { return image->sprite != nullptr; }, 2));
  EXPECT_EQ(image->sprite, Sprite("Icon/HeadPic_1")) << "an id without a row shows the default portrait";
}

}  // namespace
