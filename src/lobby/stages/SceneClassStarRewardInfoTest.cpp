/*
 * Tests the chapter star ladder from the stage list's lids and bar to the reward panel and its
 * claim. The fixture builds the lobby, sets the stars reached and scripts the server's replies,
 * while SetUp adds the items and drops the preview needs. Panels open asynchronously, so the tests
 * run some frames after a click before RewardPanel fetches the panel. The claim test goes from a
 * failed request to a successful one on the same open panel.
 */
#include "lobby/stages/SceneClassStarRewardInfo.h"

#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/stages/testing/StageListFixture.h"
#include "net/ConnectionUI.h"

#include <gtest/gtest.h>

namespace {

using stages_testing::StageListTest;

class ClassStarTest : public StageListTest {
 protected:
  void SetUp() override {
    StageListTest::SetUp();
    // 3001 and 3010 share quality 2, so their order tests the tie on ids; Gold outranks Money by 3
    // to 0.
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME,ICON,Color\n"
                                               "1,0,Money,,0\n50,0,Gold,,3\n3001,1,Potion,,2\n3002,1,Scroll,,1\n"
                                               "3010,1,Gem,,2\n4001,1,Cape,,4\n",
                                               true));
    // The rows are deliberately not in preview order, so an unsorted list would fail the panel
    // test.
    ASSERT_TRUE(DropMainStaticData::InitStaticData("ID,DropType,DropRefrence,Rate,Count,Min,Max\n"
                                                   "9501,Item,3001,1,,1,1\n9501,Item,1,1,,100,100\n"
                                                   "9501,Item,4001,1,,1,1\n9501,Item,50,1,,5,5\n"
                                                   "9501,Item,3010,1,,1,1\n9501,Item,3002,1,,1,1\n",
                                                   true));
  }

  // Returns null unless the callback runs before GetPanelAsync returns, so the panel must be
  // loaded already.
  SceneClassStarRewardInfo* RewardPanel() {
    SceneClassStarRewardInfo* panel = nullptr;
    CanvasControl::TopCanva()->GetPanelAsync<SceneClassStarRewardInfo>(
        std::string(SceneClassStarRewardInfo::Name), [&panel](SceneClassStarRewardInfo* p) { panel = p; });
    return panel;
  }
  static std::vector<std::string> Ids(const std::vector<ItemData>& items) {
    std::vector<std::string> ids;
    for (const ItemData& item : items) ids.push_back(item.StaticID());
    return ids;
  }
};

TEST_F(ClassStarTest, WithoutARecordEveryLidShowsAndTheGlowMarksTheStepsReached) {
  BuildLobby();
  Reach("101", "111");
  Reach("102", "110");
  Reach("103", "111");  // a story stage counts toward nothing
  AdventureSubListUIControl* panel = OpenOnStage("101");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Active(panel->ClassStarObj));
  // "111" gives three stars and "110" two, which makes 5.
  EXPECT_EQ(panel->ClassStarText->text, "5/12");
  EXPECT_FLOAT_EQ(panel->ClassStarBar->fillAmount, 5.0f / 12);
  EXPECT_EQ(panel->ClassStarStep3_StarText->text, "9");
  EXPECT_TRUE(Active(panel->ClassStarStep1_lid) && Active(panel->ClassStarStep2_lid) && Active(panel->ClassStarStep3_lid));
  // Step 1 needs 3 stars and step 2 needs 6, so 5 stars light only the first.
  EXPECT_TRUE(Active(panel->ClassStarStep1_CanOpen));
  EXPECT_FALSE(Active(panel->ClassStarStep2_CanOpen));

  // Records the claim on the account directly, without a request; the list shows it once
  // ProcessClassStar runs again.
  Account().ClassStarGetStepReward("1", 1, 1);
  panel->ProcessClassStar();
  EXPECT_FALSE(Active(panel->ClassStarStep1_lid));
  EXPECT_FALSE(Active(panel->ClassStarStep1_CanOpen));

  AdventureSubListUIControl* elite = OpenOnStage("105");
  EXPECT_FALSE(Active(elite->ClassStarObj)) << "the elite list has no ladder";
}

TEST_F(ClassStarTest, ThePreviewListsMoneyAndGoldBestFirstThenTheRestFromTheLowestQuality) {
  std::vector<ItemData> items;
  for (const char* id : {"3001", "1", "4001", "50", "3010", "3002"}) items.emplace_back(ItemStaticData::GetStaticData(id));
  SceneClassStarRewardInfo::SortPreview(items);
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"50", "1", "3002", "3001", "3010", "4001"}));
}

TEST_F(ClassStarTest, TheRewardPanelCapsTheStarsAndCoversTheClaimUntilTheyAreReached) {
  BuildLobby();
  // Two full stages give 6 stars: above step 1's need, exactly step 2's, and short of step 3's 9.
  Reach("101", "111");
  Reach("102", "111");
  AdventureSubListUIControl* list = OpenOnStage("101");
  ASSERT_NE(list, nullptr);
  struct Case {
    int step;
    std::string count;
    bool covered;
  };
  for (const Case& c : {Case{1, "3/3", false}, Case{2, "6/6", false}, Case{3, "6/9", true}}) {
    list->OnClickClassStar(c.step);
    Frames(4);
    SceneClassStarRewardInfo* panel = RewardPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->StarCountText->text, c.count);
    EXPECT_EQ(Active(panel->HideButton), c.covered) << c.step;
    // The cover lies over the claim button and does not replace it, so both are active on step 3.
    EXPECT_TRUE(Active(panel->GetButton));
    EXPECT_FALSE(Active(panel->GetedObj));
    if (c.step == 1) {
      EXPECT_EQ(Ids(panel->ItemDataList), (std::vector<std::string>{"50", "1", "3002", "3001", "3010", "4001"}));
      // Six items but five cells: the recycling list builds cells only for what is in view.
      EXPECT_EQ(panel->RewardList->ShownCells().size(), 5u);
    }
  }
  // The loop ended on step 3, so the panel still shows the covered step.
  RewardPanel()->OnClick();
  EXPECT_TRUE(scripted->Routes("StageHandler.ClassStarReward").empty()) << "covered: the claim is ignored";
}

TEST_F(ClassStarTest, AFailedClaimSaysSoAndLeavesTheStepClaimableAndASuccessOpensTheChest) {
  BuildLobby();
  Reach("101", "111");
  AdventureSubListUIControl* list = OpenOnStage("101");
  ASSERT_NE(list, nullptr);
  list->OnClickClassStar(1);
  Frames(4);
  SceneClassStarRewardInfo* panel = RewardPanel();
  ASSERT_NE(panel, nullptr);

  // No reply is scripted yet, so this request is sent and fails.
  panel->OnClick();
  const auto claims = scripted->Routes("StageHandler.ClassStarReward");
  ASSERT_EQ(claims.size(), 1u);
  const boost::json::object& sent = claims[0].body;
  EXPECT_EQ(sent.at("ClassID").as_string(), "1");
  EXPECT_EQ(sent.at("Type").as_int64(), 1);
  EXPECT_EQ(sent.at("Step").as_int64(), 1);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_TRUE(Active(list->ClassStarStep1_lid));
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // A failed claim must leave no record, or the step would look claimed with nothing received.
  EXPECT_EQ(Account().GetClassStarRecord("1", 1), nullptr);
  ASSERT_FALSE(Boxes().empty()) << "the failure is said";
  EXPECT_EQ(Boxes().back(), (std::pair<std::string, std::string>{"UI_MsgBox_Msg", "UI_MsgBox_NetError"}));
  // Clears the error box so the second claim starts without it.
  MessageBoxControl::DestroyAllBox();
  Frames(1);

  // With a reply in place, the same click on the still open panel now succeeds.
  scripted->replies["StageHandler.ClassStarReward"] = {
      {"Items", boost::json::array{boost::json::object{{"_id", "U1"}, {"_StaticID", "3001"}, {"Count", 1}}}}};
  panel->OnClick();
  Frames(2);
  ASSERT_NE(Account().GetClassStarRecord("1", 1), nullptr);
  EXPECT_FALSE(Active(list->ClassStarStep1_lid));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(ExtraRewardUIControl::IsShow());

  // Calls the list's handler directly, past the panel's own checks in OnClick, so the handler
  // itself must refuse. The two requests counted are the failed and the successful claim.
  list->OnClaimClassStar(panel);
  EXPECT_EQ(scripted->Routes("StageHandler.ClassStarReward").size(), 2u) << "a claimed step sends nothing";
}

}  // namespace
