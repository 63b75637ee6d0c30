/*
 * Runs the donation window and its rows against the store fixture, with prepared server replies
 * and a settable clock. The tests follow a quest from the offer bits to the listed rows, then
 * through the question box or item picker to the request, and check what the reply changes. Stacks
 * given with Hold and the account's quest record are the state that rows read, so they are set up
 * before the call under test.
 */
#include "guild/screens/GuildQuestPanel.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TimeHelper.h"
#include "guild/model/GuildQuestStaticData.h"
#include "guild/screens/GuildScreens.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemSelectPanel.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Box = std::pair<std::string, std::string>;
using Guild::GuildQuestStaticData;
using ::testing::ElementsAre;

// Builds the text with the game's own bit class, so the tests don't depend on how the bits are
// written out.
std::string BitText(std::initializer_list<int> inIDs) {
  BaseBitData bits;
  for (int id : inIDs) bits.SetIndex(id);
  return bits.GetBitString();
}

// The store fixture's signed-in lobby with quests 1 (10 ore), 2 (3 gems) and
// 3 (ore again, a higher level group) on the table; 1, 2 and 3 are offered
// and 3 is done.
class GuildQuestWindow : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GuildScreens::RegisterTypes();
    // Ore stacks up to 999 while each gem has a limit of 1, so three gems always means three
    // stacks.
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,NAME,STACK_LIMIT,DropTag\n1,0,Coins,,\n50,0,Diamonds,,\nore,16,Ore,999,material\n"
        "ruby,1,Ruby,1,gem\nopal,1,Opal,1,gem\n",
        true));
    // The rows are out of level order here, so the order checked in the window must come from
    // sorting and not from the table.
    ASSERT_TRUE(GuildQuestStaticData::InitStaticData(
        "ID,ItemID,Tags,Count,Name,Level\n3,ore,,1,Third,2\n1,ore,,10,First,1\n2,,gem,3,Second,1\n", true));
    GuildAccountInfo& state = account().GuildAccountInfo.emplace();
    // OpenQuests holds what is offered and Quests what is already done; quest 3 is in both, so it
    // is listed but closed.
    state.OpenQuests = BitText({1, 2, 3});
    state.Quests = BitText({3});
  }
  void TearDown() override {
    GuildQuestStaticData::ClearStaticData();
    engine::WallClock::UseSystemClock();
    StoreTest::TearDown();
  }
  GuildQuestUI* Row(int inQuestID) {
    engine::GameObject* go = Child(mainCanvas->gameObject(), "Row" + std::to_string(inQuestID));
    auto* row = go->AddComponent<GuildQuestUI>();
    row->Button = Child(go, "Button");
    row->Finish = Child(go, "Finish");
    // Comes after Button and Finish are set, because this call is what switches them on or off.
    row->SetStaticData(GuildQuestStaticData::GetStaticData(inQuestID));
    return row;
  }
  ItemSelectPanel* Picker() { return Registered<ItemSelectPanel>(mainCanvas, "Picker"); }
  void SetGameTime(DateTime inTime) {
    // Takes a time on the game clock and removes the zone offset, since the wall clock is set in
    // UTC.
    engine::WallClock::Set((inTime - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  }
};

TEST_F(GuildQuestWindow, TheWindowListsTheOfferLowestLevelFirstAndARowShowsWhetherItIsOpen) {
  engine::GameObject* go = Child(mainCanvas->gameObject(), "Donation");
  auto* window = go->AddComponent<GuildQuestPanel>();
  // The window fills its list when it starts, which takes a frame.
  Frames(1);
  std::vector<int> ids;
  for (const GuildQuestStaticData* row : window->StaticDatas) ids.push_back(row->ID);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids.back(), 3) << "the higher level group last";

  GuildQuestUI* open = Row(1);
  GuildQuestUI* done = Row(3);
  EXPECT_TRUE(open->Button->activeSelf());
  EXPECT_FALSE(open->Finish->activeSelf());
  EXPECT_FALSE(done->Button->activeSelf());
  EXPECT_TRUE(done->Finish->activeSelf());

  // Removes the whole record, not just its bits, to reach the branch where there is no state to
  // read.
  account().GuildAccountInfo.reset();
  window->Refresh();
  EXPECT_TRUE(window->StaticDatas.empty()) << "no state record, no rows";
}

TEST_F(GuildQuestWindow, AnItemQuestLooksAtTheFirstStackOnly) {
  // 29 ore in all would cover the 10 needed, but the first stack has 9 and is the only one looked
  // at.
  Hold("u1", "ore", 9);
  Hold("u2", "ore", 20);
  Row(1)->OnCompleteQuest();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_MsgBox_ItemNotEnough"}));
  EXPECT_EQ(Sent("GuildQuestHandler.QuestRequest"), 0u);
}

TEST_F(GuildQuestWindow, AConfirmedItemQuestHandsInTheFirstStackAndRedrawsFromTheReply) {
  Hold("u1", "ore", 12);
  // The reply marks quest 1 done beside quest 3 and charges 10 to stack u1. Both later checks rest
  // on it: 12 - 10 leaves 2 ore, and the row closes.
  Answer("GuildQuestHandler.QuestRequest",
         R"({"Info":{"OpenQuests":")" + BitText({1, 2, 3}) + R"(","Quests":")" + BitText({1, 3}) +
             R"("},"Items":[{"_id":"","_StaticID":"1","Count":50}],"CostItems":{"u1":10}})");
  GuildQuestUI* row = Row(1);
  row->OnCompleteQuest();
  ASSERT_EQ(OpenBoxes().size(), 1u);
  EXPECT_EQ(Boxes().front().first, "UI_MsgBox_Msg");
  OpenBoxes().front()->OnNOButtonClick();
  EXPECT_EQ(Sent("GuildQuestHandler.QuestRequest"), 0u) << "no sends nothing";
  CloseBoxes();

  row->OnCompleteQuest();
  OpenBoxes().front()->OnOKButtonClick();
  ASSERT_EQ(Sent("GuildQuestHandler.QuestRequest"), 1u);
  EXPECT_EQ(LastBody("GuildQuestHandler.QuestRequest").at("QuestID"), 1);
  // The request names the stack by its id and carries no amount.
  EXPECT_EQ(LastBody("GuildQuestHandler.QuestRequest").at("Items"), boost::json::value(boost::json::array{"u1"}));
  EXPECT_EQ(Held("ore"), 2);
  EXPECT_FALSE(row->Button->activeSelf()) << "done now";
  EXPECT_TRUE(row->Finish->activeSelf());
}

TEST_F(GuildQuestWindow, ATagQuestPicksAtMostItsCountAmongMatchingBagStacks) {
  ItemSelectPanel* picker = Picker();
  // Two matching stacks against a Count of 3: the row refuses before the picker is opened. The ore
  // has no gem tag and doesn't help.
  Hold("g1", "ruby", 1);
  Hold("g2", "opal", 1);
  Hold("u1", "ore", 50);
  GuildQuestUI* row = Row(2);
  row->OnCompleteQuest();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_MsgBox_ItemNotEnough"})) << "two gems of three";
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  CloseBoxes();

  // Now four stacks match, one more than needed, so the number offered and the number to choose
  // can be told apart.
  Hold("g3", "ruby", 1);
  Hold("g4", "opal", 1);
  row->OnCompleteQuest();
  Frames(1);
  ASSERT_TRUE(picker->gameObject()->activeSelf());
  EXPECT_EQ(picker->ItemDatas().size(), 4u) << "the ore is no gem";
  EXPECT_EQ(picker->SelectCount, 3);
  ASSERT_TRUE(picker->Callback);
  // A copy stays callable whatever the panel does with its own, so both answers can be tried on
  // one opening.
  auto choose = picker->Callback;
  choose(std::nullopt);
  EXPECT_EQ(Sent("GuildQuestHandler.QuestRequest"), 0u) << "closed without a choice";
  // Three chosen stacks must arrive as three entries in the request.
  std::vector<ItemData> chosen(picker->ItemDatas().begin(), picker->ItemDatas().begin() + 3);
  choose(chosen);
  ASSERT_EQ(Sent("GuildQuestHandler.QuestRequest"), 1u);
  EXPECT_EQ(LastBody("GuildQuestHandler.QuestRequest").at("Items").as_array().size(), 3u);
}

TEST_F(GuildQuestWindow, TheWindowAsksOnceAfterMidnightOfTheGameClock) {
  // Set before the window is made, because it takes its starting date from the clock at that
  // moment.
  SetGameTime(DateTime(2024, 3, 5, 23, 59, 0));
  engine::GameObject* go = Child(mainCanvas->gameObject(), "Donation");
  auto* window = go->AddComponent<GuildQuestPanel>();
  Frames(3);
  EXPECT_EQ(Sent("GuildQuestHandler.QueryQuest"), 0u);
  Answer("GuildQuestHandler.QueryQuest", R"({"OpenQuests":")" + BitText({2}) + R"("})");
  // Two game days meet here: 23:59:00 on the 5th becomes 00:00:01 on the 6th. The first of the
  // next three frames sees the new date and asks; the other two must stay quiet.
  SetGameTime(DateTime(2024, 3, 6, 0, 0, 1));
  Frames(3);
  EXPECT_EQ(Sent("GuildQuestHandler.QueryQuest"), 1u);
  // The reply offers quest 2 alone, so the three rows shown before must be gone.
  ASSERT_EQ(window->StaticDatas.size(), 1u);
  EXPECT_EQ(window->StaticDatas.front()->ID, 2);
}

}  // namespace
