/*
 * Runs the item queries, the local changes and the server requests against a logged-in account
 * with the items u1 to u5. Request tests first set the reply for a route, then send and wait until
 * the callback has raised a counter, and only then look at the account. The items are two swords
 * (u2, u3), a stack of five ore (u1), a fitted rune (u4) and an exchange card (u5). Values such as
 * a bag count of 42 are planted where a test has to prove that nothing was written.
 */
#include "items/ItemManager.h"

#include "items/testing/ItemManagerFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using engine::testing::LogCapture;
using item_testing::ItemManagerTest;

namespace {

// Bodies are compared as parsed objects, so neither spacing nor the order of the keys matters.
boost::json::object Json(std::string_view text) { return boost::json::parse(text).as_object(); }

// Keeps the order of the pointers, so the comparisons below check list order as well as
// membership.
std::vector<std::string> UIDsOf(const std::vector<ItemData*>& items) {
  std::vector<std::string> uids;
  for (const ItemData* item : items) uids.push_back(item->UID());
  return uids;
}

// Only the start of the log line, without its arguments, so a refresh is counted whatever store id
// it carries.
constexpr const char* kTriggers = "[CustomStoreManager] RefreshTriggerList";

// The two swords share a table id, which makes them the case for first item, whole list and all
// but one.
TEST_F(ItemManagerTest, TheLoginIndexesTheItemsAndTheQueriesReadTheIndexes) {
  ExpectIndexed();
  ItemManager& items = Items();
  EXPECT_EQ(items.GetItemByID("sword"), Find("u2"));
  EXPECT_EQ(UIDsOf(*items.GetItemListByID("sword")), (std::vector<std::string>{"u2", "u3"}));
  // Two swords are owned, yet the count is that of the first one.
  EXPECT_EQ(items.GetItemCount("sword"), 1) << "pieces count one each";
  EXPECT_EQ(items.GetItemCount("ore"), 5);
  EXPECT_EQ(items.GetItemCount("box"), 0);
  EXPECT_EQ(UIDsOf(items.GetItemByID("sword", "u2")), (std::vector<std::string>{"u3"}));
  EXPECT_TRUE(items.GetItemByID("box", "").empty());
  // The result follows the order of the request, not of the list, and the unknown id drops out
  // without leaving a gap or a null.
  EXPECT_EQ(UIDsOf(items.GetItemByUID(std::vector<std::string>{"u3", "zz", "u1"})),
            (std::vector<std::string>{"u3", "u1"}));
  EXPECT_EQ(items.GetItemByUID("zz"), nullptr);
  EXPECT_EQ(items.GetPetByID("P1"), nullptr);
  EXPECT_TRUE(items.GetAllPet().empty());

  // The lock is set straight on the item; no reindexing is needed because the tag query reads the
  // list afresh on each call.
  Find("u3")->IsLock = true;
  EXPECT_EQ(UIDsOf(items.GetBackPackItemsByTags("metal")), (std::vector<std::string>{"u1", "u2"}))
      << "a locked item is left out";
  EXPECT_EQ(UIDsOf(items.GetBackPackItemsByTags("T10|T22")), (std::vector<std::string>{"u5"}))
      << "the fitted rune is left out";
}

// Follows one stack and two single pieces down: a partial cost, a piece used up beside another of
// its id, then the last piece of that id.
TEST_F(ItemManagerTest, CostingKeepsTheItemsInPlaceAndTakesOutWhatIsUsedUp) {
  // Taken before the costs, so that later reads through it prove the node was never replaced.
  const ItemData* ore = Find("u1");
  LogCapture log;
  Items().CostItem("u1", 2);
  EXPECT_EQ(Find("u1"), ore) << "the same object";
  EXPECT_EQ(ore->Count, 3);
  EXPECT_EQ(Items().GetItemByUID("u1"), ore);
  EXPECT_EQ(log.Count(kTriggers), 1);
  ExpectIndexed();

  // A sword holds one unit, so a cost of 1 brings it to 0 and takes it out.
  Items().CostItem("u2", 1);
  EXPECT_EQ(Items().GetItemByID("sword"), Find("u3")) << "the other piece of the id stays";
  EXPECT_EQ(UIDsOf(*Items().GetItemListByID("sword")), (std::vector<std::string>{"u3"}));
  EXPECT_EQ(Info().BagItemCount, 3) << "ore, u3 and the card";
  ExpectIndexed();

  // This empties the sword list while its key stays in the map, the state that GetItemListByID has
  // to report as null.
  Items().CostItem("u3", 1);
  EXPECT_TRUE(Items().ItemMap_byID.contains("sword"));
  EXPECT_EQ(Items().GetItemListByID("sword"), nullptr) << "an emptied list reads as none";
  EXPECT_EQ(Items().GetItemByID("sword"), nullptr);

  // Five items can never be recounted to 42, so finding it unchanged shows that an unknown id
  // returns before the recount.
  Info().BagItemCount = 42;
  const int before = log.Count(kTriggers);
  Items().CostItem("zz", 1);
  EXPECT_EQ(Info().BagItemCount, 42);
  EXPECT_EQ(log.Count(kTriggers), before);

  // The ore goes from 3 to 3 + 4 = 7, and the single card from 1 to 0, which removes it.
  Items().CostItems({{"u1", -4}, {"u5", 1}});
  EXPECT_EQ(ore->Count, 7) << "a negative count adds";
  EXPECT_EQ(Find("u5"), nullptr);
  ExpectIndexed();
}

// The copy has the unique id of a sword but the table id of a rune, so the old object must be
// found under one table id and the new one listed under another.
TEST_F(ItemManagerTest, AServerCopyReplacesItsItemInEveryIndex) {
  ItemData classedUp;
  classedUp._id = "u2";
  classedUp._StaticID = "rune";
  Items().UpdateClientItem(classedUp);
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u1", "u3", "u4", "u5", "u2"}));
  EXPECT_EQ(Find("u2")->StaticID(), "rune");
  EXPECT_EQ(UIDsOf(*Items().GetItemListByID("sword")), (std::vector<std::string>{"u3"}))
      << "the old object left the list of its old id";
  // The fitted rune was there first and the replaced item joins behind it.
  EXPECT_EQ(UIDsOf(*Items().GetItemListByID("rune")), (std::vector<std::string>{"u4", "u2"}));
  EXPECT_EQ(Items().GetItemByUID("u2"), Find("u2"));
  ExpectIndexed();

  // A unique id not yet owned takes the other path: nothing is removed and the copy is appended as
  // a second ore entry.
  ItemData fresh;
  fresh._id = "u9";
  fresh._StaticID = "ore";
  fresh.Count = 2;
  Items().UpdateClientItem(std::vector<ItemData>{fresh});
  EXPECT_EQ(UIDs().back(), "u9");
  EXPECT_EQ(UIDsOf(*Items().GetItemListByID("ore")), (std::vector<std::string>{"u1", "u9"}));
  ExpectIndexed();
}

// All routes are refused, so no reply changes the items and each case can build its body from the
// same five. The refusals also show that an error still reaches each callback exactly once.
TEST_F(ItemManagerTest, EveryRouteSendsItsBody) {
  for (const char* route : {"ItemHandler.SetItemEquipRole", "ItemHandler.SetItemLockState", "ItemHandler.SellItems",
                            "ItemHandler.ExchangeCardUse", "ItemHandler.QueryItemByID",
                            "ExtraDropCountHandler.QueryData", "GMHandler.AddItem", "GMHandler.GMSetItemLv",
                            "GMHandler.DeleteItem"})
    AnswerError(route, "Refused");
  struct Case {
    const char* route;
    // The counter is passed by reference and held by the callback until the reply comes, so the
    // caller must keep it alive that long.
    std::function<void(int&)> send;
    const char* body;
  };
  const Case cases[] = {
      {"ItemHandler.SetItemEquipRole",
       [&](int& calls) {
         Items().SetItemEquipRole("u2", "7", [&](bool taken) {
           ++calls;
           EXPECT_FALSE(taken) << "the refusal reaches the caller";
         });
       },
       R"({"RoleGenre":"7","ItemUID":"u2","AID":"a1"})"},
      {"ItemHandler.SetItemLockState",
       [&](int& calls) { Items().SetItemLockState(Find("u2"), true, [&](ItemData*) { ++calls; }); },
       R"({"AID":"a1","UID":"u2","IsLock":true})"},
      {"ItemHandler.SellItems",
       [&](int& calls) { Items().SellItem({{"u1", 2}, {"u2", 1}}, [&](const ItemSellResult*) { ++calls; }); },
       R"({"SellItemInfo":{"u1":2,"u2":1},"AID":"a1"})"},
      {"ItemHandler.ExchangeCardUse",
       [&](int& calls) { Items().ExchangeCardUse(*Find("u5"), "ore", [&](const std::vector<ItemData>*) { ++calls; }); },
       R"({"CardUID":"u5","ItemID":"ore","AID":"a1"})"},
      {"ItemHandler.QueryItemByID",
       [&](int& calls) { Items().QueryItemByID("ore", [&](const ItemData*) { ++calls; }); },
       R"({"_StaticID":"ore","AID":"a1"})"},
      {"ExtraDropCountHandler.QueryData",
       [&](int& calls) { Items().QueryExtraDropCountData([&](const ExtraDropCountSettingList*) { ++calls; }); },
       R"({"AID":"a1"})"},
      {"GMHandler.AddItem", [&](int& calls) { Items().GMAddItem("ore", 3, [&](bool) { ++calls; }); },
       R"({"ItemID":"ore","Count":3,"AID":"a1"})"},
      {"GMHandler.GMSetItemLv", [&](int& calls) { Items().GMSetItemLv("sword", 5, [&](bool) { ++calls; }); },
       R"({"ItemID":"sword","Lv":5,"AID":"a1"})"},
      {"GMHandler.DeleteItem", [&](int& calls) { Items().DeleteItem("u3", [&] { ++calls; }); },
       R"({"AID":"a1","UID":"u3"})"},
  };
  for (const Case& c : cases) {
    // A fresh counter for each case; the wait inside the loop body ends before it goes out of
    // scope.
    int calls = 0;
    c.send(calls);
    WaitFor(calls);
    EXPECT_EQ(calls, 1) << c.route;
    EXPECT_EQ(Sent(c.route), Json(c.body)) << c.route;
  }
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u1", "u2", "u3", "u4", "u5"})) << "no error changed the items";
  EXPECT_EQ(Count("AccountHandler.Login"), 1) << "a refused GM grant logs nobody in";

  // Selling nothing still sends a request, and the body then has no SellItemInfo key.
  int calls = 0;
  Items().SellItem({}, [&](const ItemSellResult*) { ++calls; });
  WaitFor(calls);
  EXPECT_EQ(Sent("ItemHandler.SellItems"), Json(R"({"AID":"a1"})")) << "an empty map is left out";
}

// Three replies in turn: one with a bag count, one without, and one that arrives after its item
// has gone.
TEST_F(ItemManagerTest, FittingTakesTheRepliedBagCountOrRecountsAndLeavesAGoneItemAlone) {
  int calls = 0;
  AnswerJson("ItemHandler.SetItemEquipRole", R"({"BagItemCount":9})");
  bool taken = false;
  Items().SetItemEquipRole("u2", "7", [&](bool ok) {
    ++calls;
    taken = ok;
  });
  WaitFor(calls);
  EXPECT_TRUE(taken);
  EXPECT_EQ(Find("u2")->EquipRoleID, "7");
  // A recount would give 3 (u1, u3 and u5), so 9 shows that the count in the reply wins.
  EXPECT_EQ(Info().BagItemCount, 9);

  AnswerJson("ItemHandler.SetItemEquipRole", "{}");
  Items().SetItemEquipRole("u3", "7", [&](bool) { ++calls; });
  // The second argument is the number of callbacks already seen, so the wait is for the next one.
  WaitFor(calls, 1);
  EXPECT_EQ(Info().BagItemCount, 2) << "recounted: the ore and the card are left in the bag";

  Info().BagItemCount = 42;
  AnswerJson("ItemHandler.SetItemEquipRole", R"({"BagItemCount":1})");
  Items().SetItemEquipRole("u3", "", [&](bool) { ++calls; });
  // The item is used up while its request is still under way. The cost recounts the bag, so the 42
  // has to be planted again before the reply is awaited.
  Items().CostItem("u3", 1);
  Info().BagItemCount = 42;
  WaitFor(calls, 2);
  EXPECT_EQ(Info().BagItemCount, 42) << "a reply for an item no longer owned changes nothing";
}

// Covers the four ways a lock request can end: no item given, a lock taken, an item that is not
// owned, and an empty reply.
TEST_F(ItemManagerTest, LockingChangesTheOwnedItemOnly) {
  int calls = 0;
  ItemData unanswered;
  // Starts out non-null, so the null seen after the first call must have come from the callback.
  ItemData* answered = &unanswered;
  Items().SetItemLockState(nullptr, true, [&](ItemData* item) {
    ++calls;
    answered = item;
  });
  EXPECT_EQ(calls, 1) << "at once";
  EXPECT_EQ(answered, nullptr);
  EXPECT_EQ(Count("ItemHandler.SetItemLockState"), 0);

  // The reply gives the lock as a number and it is still read as true, while the request itself
  // has to send a real boolean.
  AnswerJson("ItemHandler.SetItemLockState", R"({"IsLock":1})");
  Items().SetItemLockState(Find("u2"), true, [&](ItemData* item) {
    ++calls;
    answered = item;
  });
  WaitFor(calls, 1);
  EXPECT_EQ(answered, Find("u2"));
  EXPECT_TRUE(Find("u2")->IsLock);
  EXPECT_TRUE(Sent("ItemHandler.SetItemLockState").at("IsLock").is_bool());

  // This object is in no inventory. The request goes out, but the reply is applied to an owned
  // item looked up by unique id, so the caller's object stays as it was.
  ItemData gone;
  gone._id = "zz";
  Items().SetItemLockState(&gone, true, [&](ItemData* item) {
    ++calls;
    answered = item;
  });
  WaitFor(calls, 2);
  EXPECT_EQ(answered, nullptr);
  EXPECT_FALSE(gone.IsLock);

  // The request asks for an unlock; without a confirming reply the lock set earlier stays.
  AnswerJson("ItemHandler.SetItemLockState", "{}");
  Items().SetItemLockState(Find("u2"), false, [&](ItemData* item) {
    ++calls;
    answered = item;
  });
  WaitFor(calls, 3);
  EXPECT_EQ(answered, nullptr) << "an empty reply";
  EXPECT_TRUE(Find("u2")->IsLock);
}

// Sale money goes past the limit that AddMoney keeps, and is held only by the 32-bit range.
TEST_F(ItemManagerTest, SaleMoneyIsAddedExactlyAndSaturatesAtTheIntegerLimit) {
  AnswerJson("ItemHandler.SellItems", R"({"CostItemInfo":{"u1":2,"u2":1},"GetMoney":150})");
  // 1999999900 + 150 = 2000000050, chosen so that the sum crosses that limit by 50.
  Info().Money = 1999999900;
  int calls = 0;
  std::optional<ItemSellResult> result;
  auto keep = [&](const ItemSellResult* sold) {
    ++calls;
    // The result is copied so that it can be read after the callback has returned.
    if (sold) result = *sold;
  };
  Items().SellItem({{"u1", 2}, {"u2", 1}}, keep);
  WaitFor(calls);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetMoney, 150);
  EXPECT_EQ(Info().Money, 2000000050) << "past the cap that AddMoney keeps";
  EXPECT_EQ(Find("u1")->Count, 3);
  EXPECT_EQ(Find("u2"), nullptr);
  ExpectIndexed();

  // The same reply pays 150 again, 50 more than there is room for, so the sum stops at the maximum
  // instead of wrapping round.
  Info().Money = std::numeric_limits<int32_t>::max() - 100;
  Items().SellItem({{"u1", 1}}, keep);
  WaitFor(calls, 1);
  EXPECT_EQ(Info().Money, std::numeric_limits<int32_t>::max());

  // Emptied so that the result of an earlier sale cannot pass for an answer to this one.
  result.reset();
  AnswerJson("ItemHandler.SellItems", "{}");
  Items().SellItem({{"u1", 1}}, keep);
  WaitFor(calls, 2);
  EXPECT_FALSE(result) << "an empty reply";
}

// The granted ore has the unique id of the held stack, so the caller sees a grant of 4 while the
// inventory shows 5 + 4 = 9. The card had one unit and is gone.
TEST_F(ItemManagerTest, AnExchangeSpendsTheCardAndMergesTheGrant) {
  AnswerJson("ItemHandler.ExchangeCardUse", R"({"Items":[{"_id":"u1","_StaticID":"ore","Count":4}]})");
  int calls = 0;
  std::vector<ItemData> granted;
  Items().ExchangeCardUse(*Find("u5"), "ore", [&](const std::vector<ItemData>* items) {
    ++calls;
    if (items) granted = *items;
  });
  WaitFor(calls);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0].Count, 4);
  EXPECT_EQ(Find("u5"), nullptr);
  EXPECT_EQ(Find("u1")->Count, 9);
  ExpectIndexed();
}

// Four replies: a usable copy, one with no units, one whose table id has no row, and an error.
TEST_F(ItemManagerTest, AQueriedItemReplacesItsCopyOrTakesTheItemAway) {
  int calls = 0;
  const ItemData* answered = nullptr;
  auto keep = [&](const ItemData* item) {
    ++calls;
    answered = item;
  };
  AnswerJson("ItemHandler.QueryItemByID", R"({"_id":"u1","_StaticID":"ore","Count":7})");
  Items().QueryItemByID("ore", keep);
  WaitFor(calls);
  // The replaced ore goes from the front of the list to its end, as with other server copies.
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u2", "u3", "u4", "u5", "u1"}));
  EXPECT_EQ(Find("u1")->Count, 7);
  ExpectIndexed();

  // A count of 0 is the server's way of saying the item is used up, so nothing is stored and the
  // local one goes.
  AnswerJson("ItemHandler.QueryItemByID", R"({"_id":"u1","_StaticID":"ore","Count":0})");
  Items().QueryItemByID("ore", keep);
  WaitFor(calls, 1);
  EXPECT_EQ(Find("u1"), nullptr);
  EXPECT_EQ(Items().GetItemByID("ore"), nullptr);
  ExpectIndexed();

  AnswerJson("ItemHandler.QueryItemByID", R"({"_id":"x","_StaticID":"ghost","Count":3})");
  // The reply names another id than the one asked for. The queried id decides what is removed, and
  // only its first item, so u2 goes and u3 stays.
  Items().QueryItemByID("sword", keep);
  WaitFor(calls, 2);
  EXPECT_EQ(Find("u2"), nullptr) << "a copy without a row: the local item of the queried id goes";
  // The callback still gets the item that was read, although it was not stored.
  EXPECT_NE(answered, nullptr);

  AnswerError("ItemHandler.QueryItemByID", "Refused");
  Items().QueryItemByID("sword", keep);
  WaitFor(calls, 3);
  EXPECT_EQ(answered, nullptr);
  // An error says nothing about the item, so unlike a copy without a row it removes nothing.
  EXPECT_NE(Find("u3"), nullptr);
}

// The kept events outlive both a reply that cannot be mapped and a refused request; the callback
// gets them in the first case and null in the second.
TEST_F(ItemManagerTest, DropBonusEventsAreKeptUntilAReplyReplacesThem) {
  int calls = 0;
  const ExtraDropCountSettingList* answered = nullptr;
  auto keep = [&](const ExtraDropCountSettingList* list) {
    ++calls;
    answered = list;
  };
  AnswerJson("ExtraDropCountHandler.QueryData",
             R"({"List":[{"_id":"e1","StartTime":"2024/1/1 0:0:0","Info":{"ValueList":[{"Lang":"ENG","Value":"x2"}]},
                  "SettingList":[{"ItemID":"ore","AddCount":2}]}]})");
  Items().QueryExtraDropCountData(keep);
  WaitFor(calls);
  ASSERT_NE(answered, nullptr);
  ASSERT_EQ(answered->List.size(), 1u);
  EXPECT_EQ(answered->List[0].SettingList[0].AddCount, 2);
  // The reply leaves ItemType out, so the default of -1 shows through.
  EXPECT_EQ(answered->List[0].SettingList[0].ItemType, -1);
  EXPECT_EQ(answered->List[0].EndTime, DateTime()) << "the minimum date until set";

  // A number where the list should be makes the mapping fail as a whole, without clearing what is
  // held.
  AnswerJson("ExtraDropCountHandler.QueryData", R"({"List":5})");
  Items().QueryExtraDropCountData(keep);
  WaitFor(calls, 1);
  ASSERT_NE(answered, nullptr) << "a reply that does not map keeps the earlier events";
  EXPECT_EQ(answered->List.size(), 1u);

  AnswerError("ExtraDropCountHandler.QueryData", "Refused");
  Items().QueryExtraDropCountData(keep);
  WaitFor(calls, 2);
  EXPECT_EQ(answered, nullptr);
  EXPECT_TRUE(Items().ExtraDropCountSetting.has_value());
}

TEST_F(ItemManagerTest, GmRoutesLogInAgainSetALevelAndDeleteFromEveryIndex) {
  AnswerJson("GMHandler.AddItem", "{}");
  int calls = 0;
  bool ok = false;
  Items().GMAddItem("ore", 3, [&](bool done) {
    ++calls;
    ok = done;
  });
  WaitFor(calls);
  EXPECT_TRUE(ok);
  // The count includes the login made by the fixture, so the second one is that of the grant.
  WaitForRequests("AccountHandler.Login", 2);

  AnswerJson("GMHandler.GMSetItemLv", R"({"Lv":5})");
  Items().GMSetItemLv("sword", 5, [&](bool done) {
    ++calls;
    ok = done;
  });
  WaitFor(calls, 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Find("u2")->Level, 5);
  EXPECT_EQ(Find("u3")->Level, 1) << "the first item of the id only";
  // The flag is still true from the call before, so reading false proves that this reply was
  // judged a failure.
  AnswerJson("GMHandler.GMSetItemLv", "{}");
  Items().GMSetItemLv("sword", 6, [&](bool done) {
    ++calls;
    ok = done;
  });
  WaitFor(calls, 2);
  EXPECT_FALSE(ok) << "an empty reply";

  AnswerJson("GMHandler.DeleteItem", "{}");
  // The callback gets no argument, so the outcome is read from the list and both indexes.
  Items().DeleteItem("u2", [&] { ++calls; });
  WaitFor(calls, 3);
  EXPECT_EQ(Find("u2"), nullptr);
  EXPECT_EQ(Items().GetItemByUID("u2"), nullptr);
  EXPECT_EQ(UIDsOf(*Items().GetItemListByID("sword")), (std::vector<std::string>{"u3"}));
  ExpectIndexed();
}

}  // namespace
