/*
 * Drives the lucky-cat window against canned server replies and a small table built by hand. The
 * fixture opens the panel before each test; the tests then hand it tables and records through
 * SetData and read its labels back. They cover the labels for the next step, the order of the
 * winners' messages, one paid play from the request to the reward popup, and the timing of a
 * single wheel.
 */
#include "events/LuckyCatManager.h"
#include "events/screens/daily/LuckyCatAutoScroll.h"
#include "events/screens/daily/LuckyCatPanel.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/MathHelper.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

class LuckyCatWindow : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    item_testing::Fill<ItemStaticData>("ID,TYPE,NAME,ICON\n50,0,N_GEM,Icon/Item/Gold\n");
    Texts({{"UI_GodOfWealth_NowDiamond", "Diamonds {0}"},
           {"UI_GodOfWealth_Reward", "Up to {0}"},
           {"UI_LuckyCatRecordMsg", "{0}:{1}"},
           {"UI_MsgBox_GetItem", "Rewards"},
           {"N_GEM", "Gems"}});
    Account().Info->_id = "acc-1";
    table = std::make_shared<LuckyCatTable>();
    table->EndTime = DateTime(2023, 11, 20);
    // Three steps costing 100, 200 and 300. The last number of a step's range is the top win the
    // panel shows, so step "1" reads "Up to 150"; step "3" has no range and reads "Up to 0".
    table->Datas = {{"1", 100, {{1, 10, 150}}}, {"2", 200, {{1, 20, 300}}}, {"3", 300, {}}};
    bool shown = false;
    LuckyCatPanel::ShowPanel([&](LuckyCatPanel* p) {
      panel = p;
      shown = true;
    });
    // The panel arrives through a callback, so the wait is on a separate flag: a null panel still
    // ends the wait and then fails the next assert.
    ASSERT_TRUE(Until([&] { return shown; }));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->LuckyCatNubers.size(), 5u);
  }
  static std::shared_ptr<LuckyCatRecord> Played(const char* inStepID) {
    auto record = std::make_shared<LuckyCatRecord>();
    record->StepID = inStepID;
    return record;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
  static void Switches(std::initializer_list<int> inBits) {
    BaseBitData data;
    for (int bit : inBits) data.SetIndex(bit);
    Account().VersionControlInfo = data.GetBitString();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }

  std::shared_ptr<LuckyCatTable> table;
  LuckyCatPanel* panel = nullptr;
};

TEST_F(LuckyCatWindow, TheNextStepAndThePlaysLeftFollowTheRecord) {
  const struct {
    std::shared_ptr<LuckyCatRecord> record;
    const char* times;
    const char* cost;
    const char* top;
    bool covered;
  } cases[] = {{nullptr, "3", "100", "Up to 150", false},
               {Played("1"), "2", "200", "Up to 300", false},
               {Played("2"), "1", "300", "Up to 0", false},
               {Played("3"), "0", "0", "Up to 0", true},
               {Played("x"), "3", "100", "Up to 150", false}};
  for (const auto& c : cases) {
    panel->SetData(table, c.record);
    EXPECT_EQ(TextOf(panel->Times), c.times) << (c.record ? c.record->StepID : "none");
    EXPECT_EQ(TextOf(panel->CostGold), c.cost);
    EXPECT_EQ(TextOf(panel->MaxGold), c.top);
    EXPECT_EQ(Shown(panel->DisableButton), c.covered);
  }
  panel->SetData(std::make_shared<LuckyCatTable>(), nullptr);
  EXPECT_EQ(TextOf(panel->Times), "0") << "no step at all leaves nothing to play";
  EXPECT_TRUE(Shown(panel->DisableButton));
  // With no step to play, pressing the button must not send a request.
  panel->Play();
  EXPECT_EQ(http->Routes("LuckyCatHandler.Play").size(), 0u);
}

TEST_F(LuckyCatWindow, RecentWinsAreWrittenNewestFirst) {
  table->PlayMsg = {{"A", 1}, {"B", 2}, {"C", 3}};
  panel->SetData(table, nullptr);
  const std::string text = TextOf(panel->Message);
  EXPECT_LT(text.find("C"), text.find("B"));
  EXPECT_LT(text.find("B"), text.find("A"));
  // Every message ends in its own newline, the last one included, so three messages give three.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(LuckyCatWindow, APlayWithExactlyTheCostTurnsTheWheelsToTheWinAndShowsTheDiamonds) {
  Switches({182});
  // The gold equals the cost exactly, the lowest balance that can pay: 100 - 100 shows as 0 before
  // the reply brings the 7 won.
  Account().Info->SetGold(100);
  Reply("LuckyCatHandler.Play", R"({"NowStepID":"1","CostGold":100,"GetGold":7,"NowGold":7})");
  panel->SetData(table, nullptr);
  // Fixed random values keep the run repeatable; there are five, as many as the panel has wheels.
  MathHelper::ScriptRandomFloat({2.0f, 2.1f, 2.2f, 2.3f, 2.4f});
  panel->Play();
  EXPECT_EQ(TextOf(panel->NowGold), "Diamonds 0") << "the cost shows at once";
  EXPECT_TRUE(panel->_IsPlaying);
  ASSERT_TRUE(Until([&] { return ExtraRewardUIControl::IsShow(); }, 5));
  std::vector<std::string> digits;
  for (const auto& wheel : panel->LuckyCatNubers) digits.push_back(TextOf(wheel->Value1));
  // A win of 7 is padded with zeros on the left to fill the five wheels.
  EXPECT_EQ(digits, (std::vector<std::string>{"0", "0", "0", "0", "7"}));
  EXPECT_EQ(Account().Info->Gold(), 7);
  EXPECT_FALSE(panel->_IsPlaying);
}

TEST_F(LuckyCatWindow, AWheelOfTwoSecondsRestsAfterTenPasses) {
  LuckyCatAutoScroll* wheel = panel->LuckyCatNubers[0].get();
  bool done = false;
  wheel->Play("4", 2.0f, [&] { done = true; });
  // Nine frames of 0.2 s make 1.8 s, short of the two seconds asked for. Two more make 2.2 s,
  // which leaves a frame of slack for rounding in the summed time.
  rt().RunFrames(9, 0.2f);
  EXPECT_FALSE(done);
  rt().RunFrames(2, 0.2f);
  EXPECT_TRUE(done);
  EXPECT_EQ(TextOf(wheel->Value1), "4");
}

}  // namespace
