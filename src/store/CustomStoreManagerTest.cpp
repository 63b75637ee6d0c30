/*
 * Runs the custom store manager against scripted server answers and checks what was sent, what the
 * callback received, and what the cache and the account hold afterwards. Answer sets a route's
 * reply and http->errors makes it fail, while Sent and LastBody read back the requests. Replies
 * arrive within the call itself, so the expectations can follow each request directly. Tests that
 * need a store without asking for one put it in place with Cache.
 */
#include "store/CustomStoreManager.h"

#include "foundation/core/JsonSerializer.h"
#include "store/model/NetCustomStore.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Trigger = CustomStoreProduct::ECustomStore_ADTrigger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Offer "A" (no pop-up) bought once already by an untriggered record, and
// "B", which pops up at once after a purchase of "A".
constexpr std::string_view kStore = R"({
  "CustomStoreData": {
    "ImageBase64": "box",
    "StoreList": [
      {"_id": "A", "GroupID": "1", "GiftID": "g1", "Type": 0, "Price": 10, "BuyLimit": 5},
      {"_id": "B", "GroupID": "1", "GiftID": "g1", "Type": 1, "Price": 10, "BuyLimit": 1, "AD_Trigger": 3,
       "AD_Probability": 1, "AD_ConditionList": [{"Condition": 6, "Value1": "A", "Value2": ""}]}],
    "GroupList": [{"GroupID": "1"}],
    "RecordList": [{"StoreID": "A", "BuyCount": 1, "IsTriggerOn": 0}]},
  "GiftList": [{"Info": {"_id": "g1"}, "DropList": [{"ITEM": "ore", "MINCOUNT": 1}]}]})";

class CustomStoreManagerTest : public store_testing::StoreTest {
 protected:
  ::CustomStoreManager& manager() { return *root().CustomStoreManager; }
  // Maps the JSON into a store and sets it on the manager directly, so no QueryShowData request is
  // counted.
  void Cache(std::string_view inJson = kStore) {
    JsonResult<NetCustomStore> mapped =
        JsonSerializer::s_JsonSerializer.Deserialize<NetCustomStore>(boost::json::parse(inJson).as_object());
    // A failed ASSERT returns from Cache only; the calling test carries on with whatever store the
    // manager held before.
    ASSERT_TRUE(mapped) << mapped.error().ToString();
    manager().NetCustomStore = std::make_shared<NetCustomStore>(std::move(mapped).value());
  }
  // Dereferences the store and its CustomStoreData unchecked, so Cache must have run first with a
  // text that has both.
  CustomStoreData& data() { return *manager().NetCustomStore->CustomStoreData; }
};

TEST_F(CustomStoreManagerTest, TheShowDataIsCachedAndAFailedQueryKeepsTheCache) {
  Answer("NewStoreHandler.QueryShowData", kStore);
  std::shared_ptr<const NetCustomStore> got;
  // Nothing is cached yet, so even an unforced query goes out to the server.
  manager().QueryShowData(false, [&](std::shared_ptr<const NetCustomStore> inStore) { got = inStore; });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(LastBody("NewStoreHandler.QueryShowData").at("AID"), "acc-1");
  EXPECT_EQ(manager().GetImageTexture(), "box");
  manager().QueryShowData(false, [&](std::shared_ptr<const NetCustomStore> inStore) { got = inStore; });
  EXPECT_EQ(Sent("NewStoreHandler.QueryShowData"), 1u) << "served from the cache";

  // The good answer is still set for this route; the error takes precedence and makes the forced
  // query fail.
  http->errors["NewStoreHandler.QueryShowData"] = "ErrorData";
  const std::shared_ptr<NetCustomStore> before = manager().NetCustomStore;
  manager().QueryShowData(true, [&](std::shared_ptr<const NetCustomStore> inStore) { got = inStore; });
  EXPECT_EQ(got, nullptr);
  // Compares the pointers, so a failure that swapped in an equal store would be caught as well.
  EXPECT_EQ(manager().NetCustomStore, before);
}

TEST_F(CustomStoreManagerTest, WithoutDataOrForAnUnknownOfferNothingIsSentOrCalledBack) {
  bool called = false;
  // Two cases share one outcome: here no store is cached at all, and further down one is cached
  // that holds only A and B.
  manager().BuyItem("A", [&](bool, const std::vector<ItemData>*) { called = true; });
  manager().RefreshTriggerList("", "", "");
  Cache();
  manager().BuyItem("Z", [&](bool, const std::vector<ItemData>*) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(Sent("NewStoreHandler.BuyCustomStoreItem"), 0u);
  EXPECT_THAT(manager().TriggerProductMap, IsEmpty());
  EXPECT_EQ(manager().GetProduct("Z"), nullptr);
}

TEST_F(CustomStoreManagerTest, APurchaseSetsTheTotalsClonesTheRecordAndRefreshesWithTheOfferID) {
  Cache();
  // The starting totals are far from the reply's 55 and 77, so taking the price of 10 off 1000 or
  // 500 would not pass for assigning the totals.
  info().Money = 1000;
  info().SetGold(500);
  // The reply's record raises BuyCount from the cached 1 to 2 and also sends the trigger flag as
  // on. The merge has to take the count and leave the flag off.
  Answer("NewStoreHandler.BuyCustomStoreItem",
         R"({"Result": {"NowGold": 77, "NowMoney": 55, "Items": [{"_id": "u9", "_StaticID": "ore", "Count": 2}]},
             "Record": {"StoreID": "A", "BuyCount": 2, "AccumulateBuyCount": 2, "IsTriggerOn": 1}})");
  std::optional<bool> success;
  size_t items = 0;
  manager().BuyItem("A", [&](bool inSuccess, const std::vector<ItemData>* inItems) {
    success = inSuccess;
    items = inItems ? inItems->size() : 0;
  });
  ASSERT_EQ(success, true);
  EXPECT_EQ(items, 1u);
  const boost::json::object body = LastBody("NewStoreHandler.BuyCustomStoreItem");
  EXPECT_EQ(body.at("AID"), "acc-1");
  EXPECT_EQ(body.at("StoreID"), "A");
  EXPECT_EQ(info().Money, 55);
  EXPECT_EQ(info().Gold(), 77);
  EXPECT_EQ(Held("ore"), 2);
  ASSERT_EQ(data().RecordList.size(), 1u);
  EXPECT_EQ(data().GetRecord("A")->BuyCount, 2);
  EXPECT_FALSE(data().GetRecord("A")->IsTriggerOn) << "the merge keeps the held trigger flag";
  // B's one condition names A, so the refresh at the end of the purchase files B under its trigger
  // value 3, which is RightNow.
  EXPECT_THAT(manager().TriggerProductMap[Trigger::RightNow], ElementsAre("B")) << "bought A fires B";

  // The first purchase's answer is still set, so the unchanged money shows that a failed purchase
  // books nothing.
  http->errors["NewStoreHandler.BuyCustomStoreItem"] = std::string(CustomStoreManager::BuyLimitError);
  manager().BuyItem("A", [&](bool inSuccess, const std::vector<ItemData>*) { success = inSuccess; });
  EXPECT_EQ(success, false);
  EXPECT_EQ(info().Money, 55);
}

TEST_F(CustomStoreManagerTest, TheSmallRequestsSendTheirKeysAndMergeTheirAnswers) {
  Cache();
  // The cached store has no record for B, so this answer adds one. Its NextADTime lies so far
  // ahead that B stays blocked whenever the test runs.
  Answer("NewStoreHandler.ShowProductAD", R"({"StoreID": "B", "NextADTime": "2999/1/1 0:0:0"})");
  int shown = 0;
  manager().ShowProductAD("B", [&] { ++shown; });
  EXPECT_EQ(LastBody("NewStoreHandler.ShowProductAD").at("StoreID"), "B");
  EXPECT_FALSE(LastBody("NewStoreHandler.ShowProductAD").contains("AID")) << "the store id only";
  // The same event that files B after a purchase of A in the test above; the merged record makes
  // the difference.
  manager().RefreshTriggerList("A", "", "");
  EXPECT_THAT(manager().TriggerProductMap, IsEmpty()) << "B may not pop up before its NextADTime";
  http->errors["NewStoreHandler.ShowProductAD"] = "ErrorData";
  manager().ShowProductAD("B", [&] { ++shown; });
  EXPECT_EQ(shown, 2) << "called back in every case";

  // The cached record of A has the flag off and a merge would keep it off, so seeing it on proves
  // that the record was replaced.
  Answer("NewStoreHandler.QueryStoreRecord", R"({"StoreID": "A", "BuyCount": 4, "IsTriggerOn": 1})");
  std::shared_ptr<const CustomStoreRecord> record;
  manager().QueryStoreRecord("A", [&](std::shared_ptr<const CustomStoreRecord> inRecord) { record = inRecord; });
  EXPECT_FALSE(LastBody("NewStoreHandler.QueryStoreRecord").contains("AID"));
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(data().GetRecord("A")->IsTriggerOn) << "replaced whole";

  Answer("NewStoreHandler.QueryCustomGiftIcon", R"({"_id": "g1", "IconBase64": "icon"})");
  // The callback may be null: the icon still goes into the cached pack, which is looked up by the
  // reply's id.
  manager().QueryGiftIcon("g1", nullptr);
  EXPECT_EQ(LastBody("NewStoreHandler.QueryCustomGiftIcon").at("GiftID"), "g1");
  EXPECT_EQ(manager().NetCustomStore->GetGift("g1")->Info.IconBase64, "icon");
}

TEST_F(CustomStoreManagerTest, ARefreshFilesEachFiredOfferOnceUnderItsTrigger) {
  // None of these offers lists a condition, so an event with three empty texts is enough to fire
  // them. They differ only in trigger value: 3 is RightNow, 2 is Lobby and 0 is None.
  Cache(R"({"CustomStoreData": {"StoreList": [
      {"_id": "Now", "AD_Trigger": 3, "AD_Probability": 1},
      {"_id": "Home", "AD_Trigger": 2, "AD_Probability": 1},
      {"_id": "Never", "AD_Trigger": 0, "AD_Probability": 1}]}})");
  manager().RefreshTriggerList("", "", "");
  // Fires the same offers again while their first entries are still waiting; each must remain
  // filed once.
  manager().RefreshTriggerList("", "", "");
  EXPECT_THAT(manager().TriggerProductMap[Trigger::RightNow], ElementsAre("Now"));
  EXPECT_THAT(manager().TriggerProductMap[Trigger::Lobby], ElementsAre("Home"));
  // Uses contains because operator[] would create the very entry whose absence is checked.
  EXPECT_FALSE(manager().TriggerProductMap.contains(Trigger::None));
}

}  // namespace
