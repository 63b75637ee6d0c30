/*
 * Drives FBManager against scripted server replies and checks what it sends, stores and hands to
 * callbacks. Each test scripts a route with Answer or Refuse, calls the manager and then looks at
 * the callback's arguments, the cached record and the request bodies. The fixture answers within
 * the call, so results are checked on the next line without waiting. The tests pay most attention
 * to failures, which must leave the cached records as they were.
 */
#include "sdk/FBManager.h"

#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "social/testing/SocialFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Game::FBInviteRewardStaticData;

// Fills the static tables with two items and three invite rows, for the counts 5, 10 and 20; other
// counts, such as 7, have no row.
class FBManagerTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    item_testing::ResetItemTables();
    item_testing::Fill<ItemStaticData>("ID,TYPE,NAME\n3001,16,Book\n50,0,Diamonds\n");
    item_testing::Fill<FBInviteRewardStaticData>("InviteCount,ItemID,ItemCount\n5,3001,1\n10,3001,2\n20,50,30\n");
  }
  // The tables are static and outlive a test, so they are cleared here lest their rows reach the
  // next one.
  void TearDown() override {
    FBInviteRewardStaticData::ClearStaticData();
    item_testing::ResetItemTables();
    SocialTest::TearDown();
  }
  FBManager& Manager() { return *root->FBManager; }
  // Counts the requests sent on one route; 0 shows that a call stopped before the network.
  std::size_t Sent(const std::string& route) const { return client->Routes(route).size(); }
};

TEST_F(FBManagerTest, TheInviteRecordKeepsItsClaimedCountsLargestFirst) {
  Answer("FBInviteHandler.QueryFBInviteData",
         R"({"_id":"i1","Week":12,"AID":"acc-1","InviteCount":11,"GetedList":[5,20,10]})");
  int calls = 0;
  Manager().QueryFBInviteData([&](const WWWError* error, std::shared_ptr<const FBInviteData> record) {
    ++calls;
    EXPECT_EQ(error, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_THAT(record->GetedList, ElementsAre(20, 10, 5));
  });
  // Exactly one call, and already made: the asserts inside the lambda would pass unnoticed if it
  // never ran.
  EXPECT_EQ(calls, 1);
  ASSERT_NE(Manager().FBInviteData, nullptr);
  EXPECT_EQ(Manager().FBInviteData->InviteCount, 11);

  // An empty answer is a failure, and keeps the record.
  client->replies.erase("FBInviteHandler.QueryFBInviteData");
  // Starts as null, so a non-null value afterwards proves both that the callback ran and that it
  // got an error.
  const WWWError* failed = nullptr;
  Manager().QueryFBInviteData([&](const WWWError* error, std::shared_ptr<const FBInviteData> record) {
    failed = error;
    EXPECT_EQ(record, nullptr);
  });
  EXPECT_NE(failed, nullptr);
  EXPECT_EQ(Manager().FBInviteData->InviteCount, 11);
}

TEST_F(FBManagerTest, AClaimedOrUnknownInviteCountSendsNothingAndANewOneEntersTheInventory) {
  Answer("FBInviteHandler.QueryFBInviteData", R"({"AID":"acc-1","InviteCount":11,"GetedList":[5]})");
  Manager().QueryFBInviteData({});
  int calls = 0;
  // 5 is in the claimed list and 7 has no table row, so each call stops at a different check.
  Manager().InviteReward(5, [&](bool, const std::vector<ItemData>*) { ++calls; });
  Manager().InviteReward(7, [&](bool, const std::vector<ItemData>*) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Sent("FBInviteHandler.InviteReward"), 0u);

  Answer("FBInviteHandler.InviteReward", R"({"Items":[{"_id":"b1","_StaticID":"3001","Count":2}]})");
  bool ok = false;
  std::size_t granted = 0;
  Manager().InviteReward(10, [&](bool inOk, const std::vector<ItemData>* items) {
    ok = inOk;
    granted = items ? items->size() : 0;
  });
  EXPECT_TRUE(ok);
  // Counts entries, not pieces: the reply holds one entry with a Count of 2.
  EXPECT_EQ(granted, 1u);
  EXPECT_EQ(LastBody("FBInviteHandler.InviteReward").at("InviteCount").as_int64(), 10);
  EXPECT_THAT(Manager().FBInviteData->GetedList, ElementsAre(5, 10));
  // Looked up by the static id 3001, not by the entry's own id b1.
  const ItemData* book = root->ItemManager->GetItemByID("3001");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Count, 2);

  Refuse("FBInviteHandler.InviteReward", "E1", "refused");
  // Set to true first, so that the false checked below can only come from the callback.
  ok = true;
  Manager().InviteReward(20, [&](bool inOk, const std::vector<ItemData>* items) {
    ok = inOk;
    EXPECT_EQ(items, nullptr);
  });
  EXPECT_FALSE(ok);
  // 20 has a row and is unclaimed, so this request does go out; the refusal must not mark it as
  // claimed.
  EXPECT_THAT(Manager().FBInviteData->GetedList, ElementsAre(5, 10));
}

TEST_F(FBManagerTest, AShareUpdateThatFailsReachesItsCallerOnceAndKeepsTheRecord) {
  Answer("FBShareHandler.QueryAccountFBShareData",
         R"({"AID":"acc-1","ShareTime":"2024/3/9 9:0:0","GetRewardTime":"2024/3/9 9:0:0","NextTime":"2024/3/10 0:0:0"})");
  Manager().QueryFBShareData({});
  ASSERT_NE(Manager().FBShareData, nullptr);
  // The id comes from the account data, since no share record existed when the request was built.
  EXPECT_EQ(LastBody("FBShareHandler.QueryAccountFBShareData").at("AID").as_string(), "acc-1");
  const auto held = Manager().FBShareData;

  Refuse("FBShareHandler.UpdateAccountFBShare", "E1", "busy");
  int calls = 0;
  Manager().UpdateFBShareData([&](const WWWError* error, std::shared_ptr<const FBShareData> record) {
    ++calls;
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Message, "busy");
    EXPECT_EQ(record, nullptr);
  });
  EXPECT_EQ(calls, 1);
  // Compares pointers, so even an equal copy put in its place would fail.
  EXPECT_EQ(Manager().FBShareData, held);
}

// ItemsRequest hands the list to the callback without calling ProcessCreateItemResult, so the
// balance must stay the same although one entry of 50 was listed.
TEST_F(FBManagerTest, TheShareRewardIsListedButNotMergedByTheManager) {
  Answer("FBShareHandler.GetFBShareReward", R"({"Items":[{"_StaticID":"50","Count":50}]})");
  const int before = root->AccountData->Info->Gold();
  std::size_t listed = 0;
  Manager().GetFBShareReward([&](const WWWError* error, const std::vector<ItemData>* items) {
    EXPECT_EQ(error, nullptr);
    listed = items ? items->size() : 0;
  });
  EXPECT_EQ(listed, 1u);
  EXPECT_EQ(root->AccountData->Info->Gold(), before);
}

}  // namespace
