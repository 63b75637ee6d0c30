/*
 * Runs the account root's rune manager against scripted replies and checks the body it sent, the
 * account copy afterwards and what the callback heard. A test puts runes into the inventory, sets
 * a reply or refusal for a route and makes the call; the results are read straight after it, with
 * no waiting between. The table-driven tests empty the inventory and the list of sent requests for
 * each case, so the cases don't see each other's state. The last test sends nothing: it calls the
 * static set functions on lists of owned runes.
 */
#include "items/RuneManager.h"

#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneRecords.h"
#include "items/testing/EquipRequestsFixture.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Reports = std::vector<std::string>;

// Rune items of colours 1 to 3 on parts 1 and 2 (sets A and B) that take a
// bag slot, a rune that does not, and a stackable rune essence.
class RuneManagerTest : public item_testing::EquipRequestsTest {
 protected:
  void SetUp() override {
    EquipRequestsTest::SetUp();
    // The colours are chosen for the set test: a2 alone has 3, b1 and b2 tie on 2, and a1 has 1.
    // The last column says whether the item takes a bag slot; among the runes only "free" has 0
    // there.
    Fill<ItemStaticData>(
        "ID,TYPE,EQUIP_PART,Color,STACK_LIMIT,IsCountBag\n"
        "a1,10,1,1,1,1\na2,10,2,3,1,1\nb1,10,1,2,1,1\nb2,10,2,2,1,1\nfree,10,1,1,1,0\nessence,11,0,1,999,0\n");
    Fill<RuneBasicStaticData>("ID,SetID\nRA1,A\nRA2,A\nRB1,B\nRB2,B\nRF,A\n");
  }

  RuneManager& Manager() { return *root->RuneManager; }

  // Adds a rune to the inventory and gives it rune data whose RuneID matches a row of the rune
  // table: "a1" becomes "Ra1", then "RA1". "free" is mapped by hand because the rule would give
  // "RFree", which has no row. With no hero given the rune lies in the bag. The result refers to
  // the inventory's own item, so later changes show through it.
  ItemData& OwnRune(const std::string& uid, const std::string& id, const std::string& hero = "", int32_t level = 1) {
    ItemData& rune = Own(uid, id, 1, hero);
    rune.RuneData = std::make_shared<RuneData>();
    // Item a1 is rune RA1, and so on.
    std::string runeID = id == "free" ? "RF" : "R" + id;
    // toupper is defined only for values an unsigned char can hold (and EOF), hence the cast
    // before the call.
    runeID[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(runeID[1])));
    rune.RuneData->RuneID = runeID;
    rune.RuneData->Level = level;
    return rune;
  }
};

TEST_F(RuneManagerTest, FeedingSetsTheMoneyTakesTheServersRuneSpendsTheMaterialsAndReportsCountAndLevels) {
  struct Case {
    const char* name;
    int32_t replyLevel;
    Reports reports;
  };
  // Both cases feed 1 + 1 + 1 + 20 = 23 items to a rune of level 5. A reply of level 7 gives 7 - 5
  // = 2 levels; at level 5 nothing was gained, and then no level report at all is expected, not
  // one of 0.
  const Case cases[] = {
      {"two levels gained", 7, {"RuneAddExpItemCount 23 0", "RuneUpgradeLevel 2 0"}},
      {"no level gained", 5, {"RuneAddExpItemCount 23 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account().Items.clear();
    Items().InitItemsMap();
    // This reference is held while four more items are added, so the test relies on the inventory
    // not moving its items as it grows.
    const ItemData& rune = OwnRune("main", "a1", "", 5);
    OwnRune("m1", "b1");
    OwnRune("m2", "b2");
    OwnRune("m3", "a2");
    Own("ess", "essence", 30);
    Reply("RuneHandler.RuneUpgrade", R"({"NowMoney": 640, "RuneItemData": {"_id": "main", "_StaticID": "a1",
                                         "RuneData": {"RuneID": "RA1", "Level": )" +
                                         std::to_string(c.replyLevel) + "}}}");
    // Cleared so that the body at index 0 below is this case's request and not the previous one's.
    http->sent.clear();
    engine::testing::LogCapture log;
    // Only compared with null after the call; the test never reads through the pointer once the
    // callback has returned.
    const RuneUpgradeResult* result = nullptr;
    const InsertionOrderedMap<int32_t> materials{{"m1", 1}, {"m2", 1}, {"m3", 1}, {"ess", 20}};
    Manager().RuneUpgrade(rune, materials, [&](const RuneUpgradeResult* r) { result = r; });
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Bodies("RuneHandler.RuneUpgrade").at(0),
              Json(R"({"RuneUID": "main", "SupportRuneUIDs": {"m1": 1, "m2": 1, "m3": 1, "ess": 20}, "AID": "a1"})"));
    EXPECT_EQ(Info().Money, 640);
    EXPECT_EQ(Items().GetItemByUID("main")->RuneData->Level, c.replyLevel);
    for (const char* gone : {"m1", "m2", "m3"}) EXPECT_EQ(Items().GetItemByUID(gone), nullptr) << gone;
    // The stack of 30 gives up 20 and keeps its entry with 10, whereas the single runes above are
    // gone from the inventory.
    EXPECT_EQ(CountOf("ess"), 10);
    EXPECT_EQ(QuestReports(log), c.reports);
  }
}

TEST_F(RuneManagerTest, SlottingABagRuneFreesItsBagSlotAndMovingAWornRuneDoesNot) {
  OwnRune("bag", "a1");
  OwnRune("worn", "b1", "8");
  OwnRune("nocount", "free");
  Info().BagItemCount = 10;
  int trues = 0;
  // One rune from the bag, one worn by hero 8 and one whose item row doesn't count toward the bag.
  // All three end on hero 7, but the bag count may fall just once, from 10 to 9.
  for (const char* uid : {"bag", "worn", "nocount"})
    Manager().MosaicRune(*Items().GetItemByUID(uid), "7", [&](bool ok) { trues += ok; });
  EXPECT_EQ(trues, 3);
  EXPECT_EQ(Bodies("RuneHandler.MosaicRune").at(0), Json(R"({"ItemUID": "bag", "RoleGenre": "7", "AID": "a1"})"));
  EXPECT_EQ(Info().BagItemCount, 9) << "only the bag rune that counts toward the bag";
  for (const char* uid : {"bag", "worn", "nocount"}) EXPECT_EQ(Items().GetItemByUID(uid)->EquipRoleID, "7") << uid;
}

TEST_F(RuneManagerTest, RemovingAWornRuneTakesTheMoneyAndABagSlotAndAFailureCallsBackWithTheRefusal) {
  OwnRune("worn", "a1", "7");
  Info().BagItemCount = 10;
  Refuse("RuneHandler.RemoveRune");
  int calls = 0;
  std::vector<std::string> outcomes;
  // Writes null as "off" and an error as its ID, so one list shows both kinds of outcome in order.
  auto heard = [&](const WWWError* inError) {
    ++calls;
    outcomes.push_back(inError ? inError->ID : "off");
  };
  Manager().RemoveRune("worn", heard);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(outcomes.back(), "Refused") << "the caller learns it is still worn";
  EXPECT_EQ(Items().GetItemByUID("worn")->EquipRoleID, "7");
  EXPECT_EQ(Info().BagItemCount, 10);
  EXPECT_EQ(Info().Money, 1000);

  // The refusal stays set for the route until it is cleared, so this must come before the second
  // attempt.
  http->errors.clear();
  Reply("RuneHandler.RemoveRune", R"({"NowMoney": 950})");
  Manager().RemoveRune("worn", heard);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(outcomes.back(), "off");
  // The refused attempt was sent too, so the successful request is the last body, not the first.
  EXPECT_EQ(Bodies("RuneHandler.RemoveRune").back(), Json(R"({"ItemUID": "worn", "AID": "a1"})"));
  EXPECT_EQ(Items().GetItemByUID("worn")->EquipRoleID, "");
  EXPECT_EQ(Info().BagItemCount, 11);
  EXPECT_EQ(Info().Money, 950);
}

TEST_F(RuneManagerTest, ALoadoutMovesTheHeldRunesAndTakesTheBagCountAsTextOrRecountsWhenItDoesNotRead) {
  struct Case {
    const char* name;
    const char* reply;
    int32_t bag;
  };
  // After the save two runes are worn and one lies in the bag; no other item
  // takes a slot, so a recount gives 1.
  const Case cases[] = {
      {"a count as text", R"({"BagItemCount": "17"})", 17},
      {"a count as a number", R"({"BagItemCount": 17})", 17},
      {"no count", "{}", 1},
      {"a count beyond 32 bits", R"({"BagItemCount": "4294967296"})", 1},
      {"a count that is no number", R"({"BagItemCount": "many"})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account().Items.clear();
    Items().InitItemsMap();
    OwnRune("p1", "a1");
    OwnRune("p2", "a2");
    OwnRune("off", "b1", "7");
    // Differs from both expected counts, 17 and 1, so a save that left the count untouched would
    // fail every case.
    Info().BagItemCount = 3;
    Reply("RuneHandler.SaveRuneEquip", c.reply);
    http->sent.clear();
    RuneEquipRequest request;
    // "gone" is a unique id the account doesn't hold. It is still sent as given, and when the
    // reply is applied it must not stop p2, which follows it, from being put on.
    request.EquipRuneList.Set("7", {"p1", "gone", "p2"});
    request.UnEquipRuneList = {"off"};
    bool answer = false;
    Manager().SaveRuneEquip(request, [&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(Bodies("RuneHandler.SaveRuneEquip").at(0),
              Json(R"({"EquipRuneList": {"7": ["p1", "gone", "p2"]}, "UnEquipRuneList": ["off"]})"));
    EXPECT_EQ(Items().GetItemByUID("p1")->EquipRoleID, "7");
    EXPECT_EQ(Items().GetItemByUID("p2")->EquipRoleID, "7");
    EXPECT_EQ(Items().GetItemByUID("off")->EquipRoleID, "");
    // 4294967296 is 2 to the power of 32, which would become 0 if cut to 32 bits; expecting 1
    // shows that the value was rejected and the bag recounted.
    EXPECT_EQ(Info().BagItemCount, c.bag);
  }
}

TEST_F(RuneManagerTest, AFailedFeedingSlottingOrSaveChangesNothing) {
  const ItemData& rune = OwnRune("main", "a1", "", 5);
  OwnRune("m1", "b1");
  Info().BagItemCount = 4;
  for (const char* route : {"RuneHandler.RuneUpgrade", "RuneHandler.MosaicRune", "RuneHandler.SaveRuneEquip"})
    Refuse(route);
  engine::testing::LogCapture log;
  int failures = 0;
  Manager().RuneUpgrade(rune, {{"m1", 1}}, [&](const RuneUpgradeResult* r) { failures += r == nullptr; });
  Manager().MosaicRune(rune, "7", [&](bool ok) { failures += !ok; });
  RuneEquipRequest request;
  request.EquipRuneList.Set("7", {"main"});
  Manager().SaveRuneEquip(request, [&](bool ok) { failures += !ok; });
  // A feeding answer whose rune names no item is no better.
  http->errors.clear();
  // The reply carries money but no rune. Money is checked to be still 1000 below, so the rune has
  // to be checked before the 1 is taken over.
  Reply("RuneHandler.RuneUpgrade", R"({"NowMoney": 1})");
  Manager().RuneUpgrade(rune, {{"m1", 1}}, [&](const RuneUpgradeResult* r) { failures += r == nullptr; });
  // Three refusals and one unusable reply.
  EXPECT_EQ(failures, 4);
  EXPECT_EQ(Info().Money, 1000);
  EXPECT_EQ(Info().BagItemCount, 4);
  EXPECT_EQ(Items().GetItemByUID("main")->EquipRoleID, "");
  EXPECT_EQ(CountOf("m1"), 1);
  EXPECT_TRUE(QuestReports(log).empty());
}

TEST_F(RuneManagerTest, SetCountsSortTheCallersListAndTheSetPickTakesOneRunePerPart) {
  ItemData& a1 = OwnRune("a1", "a1");
  ItemData& b1 = OwnRune("b1", "b1");
  ItemData& a2 = OwnRune("a2", "a2");
  ItemData& b2 = OwnRune("b2", "b2");
  std::vector<ItemData*> list{&a1, &b1, &a2, &b2};
  const InsertionOrderedMap<int32_t> counts = RuneManager::GetSetCount(list);
  // b1 and b2 share colour 2 and keep the order they had in the list, so the sort has to leave
  // ties in place.
  EXPECT_EQ(list, (std::vector<ItemData*>{&a2, &b1, &b2, &a1})) << "colours 3, 2, 2, 1";
  EXPECT_EQ(counts, (InsertionOrderedMap<int32_t>{{"A", 2}, {"B", 2}})) << "the highest colour's set first";

  // A second rune of the same item row, thus of the same set, part and colour as a1, and later in
  // the list.
  ItemData& a1b = OwnRune("a1b", "a1");
  const std::vector<ItemData*> all{&a1, &b1, &a1b, &a2, &b2};
  // By colour the order is a2, b1, b2, a1, a1b. a2 fixes set A and fills part 2, b1 and b2 are of
  // set B, a1 fills part 1, and a1b finds that part taken.
  EXPECT_EQ(RuneManager::GetMaxRuneSetItems_NoRepeat(all, {}), (std::vector<ItemData*>{&a2, &a1}))
      << "set A of the colour-3 rune, one rune of part 1";
  // Leaving out part 2 removes a2 and b2, so the order is b1, a1, a1b; b1 fixes set B and the
  // other two are of set A.
  EXPECT_EQ(RuneManager::GetMaxRuneSetItems_NoRepeat(all, {"2"}), (std::vector<ItemData*>{&b1}))
      << "without part 2 the colour-2 rune of set B leads";
  EXPECT_TRUE(RuneManager::GetMaxRuneSetItems_NoRepeat(all, {"1", "2"}).empty());
}

}  // namespace
