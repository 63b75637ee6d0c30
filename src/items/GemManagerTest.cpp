/*
 * Checks the hole rules and the three gem requests on small hand-written tables and canned
 * replies. SetUp fills the tables, Piece builds equipment that refers to them, and Reply or Refuse
 * settles a route's answer before the request is made. The tests then look at what the callback
 * got, the body that was sent, the inventory, the money and the quest reports found in the log.
 * The hole check is tested without a request, since it is a static function on two items.
 */
#include "items/GemManager.h"

#include "items/model/GemRecords.h"
#include "items/testing/EquipRequestsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Reports = std::vector<std::string>;

// Gems of hole colours 1 and 3 (item rows g1, g3), a rune, and pieces with
// holes [1, 2, 1] and [1, 2].
class GemManagerTest : public item_testing::EquipRequestsTest {
 protected:
  void SetUp() override {
    EquipRequestsTest::SetUp();
    // The Value column links an item to its gem or equipment row: g1 leads to G1 of colour 1, and
    // three leads to E3 with the holes 1-2-1. The rune's Value is empty, so it leads to neither.
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT,Value\ng1,1,999,G1\ng3,1,999,G3\nrune,10,1,\nthree,2,1,E3\ntwo,2,1,E2\n");
    Fill<GemStaticData>("GemID,Color,RemoveCost\nG1,1,100\nG3,3,0\n");
    Fill<EquipStaticData>("ID,GemHole\nE3,1-2-1\nE2,1-2\n");
  }

  GemManager& Manager() { return *root->GemManager; }

  static ItemData Piece(const std::string& id, std::vector<std::string> slots) {
    // The equipment id is read from the item's row, so the id given here must be one the item
    // table already holds.
    ItemData piece = hero_testing::OwnedItem("piece", id);
    piece.EquipData = std::make_shared<EquipData>();
    piece.EquipData->ItemID = id;
    piece.EquipData->EquipID = piece.ItemStaticData()->Value;
    piece.EquipData->GemItemIDList = std::move(slots);
    return piece;
  }
};

TEST_F(GemManagerTest, TheHoleCheckWritesTheFirstEmptyHoleOfTheGemsColour) {
  const ItemData gem1 = hero_testing::OwnedItem("u1", "g1");
  const ItemData gem3 = hero_testing::OwnedItem("u3", "g3");
  const ItemData rune = hero_testing::OwnedItem("ur", "rune");

  // Slot 0 is filled and hole 1 has colour 2, so the search for a colour 1 gem passes both and
  // writes slot 2.
  ItemData three = Piece("three", {"g1", "", ""});
  EXPECT_EQ(GemManager::MosaicReview(three, gem1), "");
  EXPECT_EQ(three.EquipData->GemItemIDList, (std::vector<std::string>{"g1", "", "g1"})) << "slot 2, not the blue hole";

  struct Case {
    const char* name;
    ItemData piece;
    const ItemData* gem;
    const char* error;
  };
  ItemData plain = hero_testing::OwnedItem("x", "g1");
  // Each case stops at a different point of the check. In "slots that do not match the holes", two
  // slots stand against the three holes of E3; both are empty, so it is the size check and not a
  // full piece that refuses.
  const Case cases[] = {
      {"a colour no hole has", Piece("three", {"g1", "", ""}), &gem3, "Error_GemData"},
      {"its colour's holes are full", Piece("two", {"g1", ""}), &gem1, "HoleNotEnough"},
      {"no empty hole at all", Piece("three", {"g1", "g3", "g1"}), &gem3, "HoleNotEnough"},
      {"slots that do not match the holes", Piece("three", {"", ""}), &gem1, "HoleNotEnough"},
      {"not a gem", Piece("three", {"", "", ""}), &rune, "Error_GemData"},
      {"not a piece", plain, &gem1, "Error_GemData"},
  };
  for (const Case& c : cases) {
    ItemData piece = c.piece;
    // The slots are copied as strings because copies of an item share one equipment part:
    // comparing with c.piece would compare the list with itself.
    const std::vector<std::string> before =
        piece.EquipData ? piece.EquipData->GemItemIDList : std::vector<std::string>{};
    EXPECT_EQ(GemManager::MosaicReview(piece, *c.gem), c.error) << c.name;
    if (piece.EquipData) {
      EXPECT_EQ(piece.EquipData->GemItemIDList, before) << c.name << ": nothing written";
    }
  }
}

TEST_F(GemManagerTest, ASocketTakesOneGemAndStoresTheServersPiece) {
  ItemData& piece = Account().Items.emplace_back(Piece("three", {"", "", ""}));
  Own("gems", "g1", 2);
  // The stored slots come from this reply; the request itself writes nothing into the piece.
  Reply("GemHandler.Mosaic", R"({"_id": "piece", "_StaticID": "three",
                                 "EquipData": {"ItemID": "three", "EquipID": "E3", "GemItemIDList": ["g1", "", ""]}})");
  const ItemData* stored = nullptr;
  Manager().Mosaic(piece.UID(), "gems", [&](const ItemData* item) { stored = item; });
  EXPECT_EQ(http->Routes("GemHandler.Mosaic").at(0).body.at("GemUID"), "gems");
  EXPECT_EQ(http->Routes("GemHandler.Mosaic").at(0).body.at("EquipUID"), "piece");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->EquipData->GemItemIDList[0], "g1");
  EXPECT_EQ(CountOf("gems"), 1);
}

TEST_F(GemManagerTest, ARemovalReturnsItsGemsAndCostsMoneyOnlyWhenPaid) {
  for (const bool paid : {true, false}) {
    SCOPED_TRACE(paid ? "paid" : "free");
    // Both rounds start from the same single piece and 1000 money. The item list is edited
    // directly here, so InitItemsMap is called after the edit.
    Account().Items.clear();
    Account().Items.emplace_back(Piece("three", {"g1", "", ""}));
    Items().InitItemsMap();
    Info().Money = 1000;
    Reply("GemHandler.Remove", R"({"NewEquip": {"_id": "piece", "_StaticID": "three",
                                                "EquipData": {"ItemID": "three", "GemItemIDList": ["", "", ""]}},
                                   "ReturnGem": [{"_id": "back", "_StaticID": "g1", "Count": 1}]})");
    // A new capture for each round keeps the paid round's report out of the free one.
    engine::testing::LogCapture log;
    const GemRemoveResult* result = nullptr;
    Manager().Remove("piece", "g1", paid, [&](const GemRemoveResult* r) { result = r; });
    ASSERT_NE(result, nullptr);
    // The flag is sent as a number, 1 or 0, not as a JSON boolean.
    EXPECT_EQ(http->Routes("GemHandler.Remove").back().body.at("UseGold").to_number<int>(), paid ? 1 : 0);
    EXPECT_EQ(Items().GetItemByUID("piece")->EquipData->GemItemIDList[0], "");
    EXPECT_EQ(CountOf("back"), 1);
    // The reply names no balance: the 100 comes from the RemoveCost of row G1.
    EXPECT_EQ(Info().Money, paid ? 900 : 1000);
    EXPECT_EQ(QuestReports(log), paid ? Reports{"CostMoney 100 0"} : Reports{});
  }
}

TEST_F(GemManagerTest, AMergeCostsTheGemsSetsTheMoneyAndReportsThreeTimes) {
  // The table is filled anew with two items that share gem row G1, so one merge can draw on two
  // stacks: 3 of 4 from s1 and 2 of 2 from s2 leave 1 and 0.
  Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT,Value\ns1,1,999,G1\ns2,1,999,G1\ng2,1,999,G2\n");
  Own("s1", "s1", 4);
  Own("s2", "s2", 2);
  // The new gem has an empty unique id and is still accepted, because Upgrade only asks for its
  // item id. That is also why it is looked up by item id below.
  Reply("GemHandler.Upgrade", R"({"NewGemItem": {"_id": "", "_StaticID": "g2", "Count": 1}, "EventID": "GME0",
                                  "NowMoney": 900, "ReturnGems": []})");
  engine::testing::LogCapture log;
  GemUpgradeRequest request;
  request.GemUIDs = {{"s1", 3}, {"s2", 2}};
  const GemUpgradeResult* result = nullptr;
  Manager().Upgrade(request, [&](const GemUpgradeResult* r) { result = r; });
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(http->Routes("GemHandler.Upgrade").at(0).body.at("GemUIDs"), Json(R"({"s1": 3, "s2": 2})"));
  EXPECT_EQ(CountOf("s1"), 1);
  EXPECT_EQ(CountOf("s2"), 0);
  ASSERT_NE(Items().GetItemByID("g2"), nullptr) << "the one merged gem";
  EXPECT_EQ(Items().GetItemByID("g2")->Count, 1);
  EXPECT_EQ(Info().Money, 900);
  EXPECT_EQ(QuestReports(log), (Reports{"ItemExchange 0 1", "ItemExchange 1 1", "GemUpgradeTimes 1 0"}));
}

TEST_F(GemManagerTest, AFailedRequestOfAnyGemRouteChangesNothing) {
  Account().Items.emplace_back(Piece("three", {"g1", "", ""}));
  Own("gems", "g1", 5);
  engine::testing::LogCapture log;
  int nulls = 0;
  for (const char* route : {"GemHandler.Mosaic", "GemHandler.Remove", "GemHandler.Upgrade"}) Refuse(route);
  Manager().Mosaic("piece", "gems", [&](const ItemData* item) { nulls += item == nullptr; });
  Manager().Remove("piece", "g1", true, [&](const GemRemoveResult* r) { nulls += r == nullptr; });
  GemUpgradeRequest request;
  request.GemUIDs = {{"gems", 5}};
  Manager().Upgrade(request, [&](const GemUpgradeResult* r) { nulls += r == nullptr; });
  // Answers without the piece or the new gem are no better.
  http->errors.clear();
  // Each of these replies lacks the one thing its route needs, yet the last two carry something
  // that could be applied by mistake: three gems with the id x, and a balance of 0.
  Reply("GemHandler.Mosaic", "{}");
  Reply("GemHandler.Remove", R"({"ReturnGem": [{"_id": "x", "_StaticID": "g1", "Count": 3}]})");
  Reply("GemHandler.Upgrade", R"({"NowMoney": 0})");
  Manager().Mosaic("piece", "gems", [&](const ItemData* item) { nulls += item == nullptr; });
  Manager().Remove("piece", "g1", true, [&](const GemRemoveResult* r) { nulls += r == nullptr; });
  Manager().Upgrade(request, [&](const GemUpgradeResult* r) { nulls += r == nullptr; });
  // Three refusals and three incomplete replies give one null callback each.
  EXPECT_EQ(nulls, 6);
  EXPECT_EQ(CountOf("gems"), 5);
  EXPECT_EQ(Items().GetItemByUID("piece")->EquipData->GemItemIDList[0], "g1");
  EXPECT_EQ(Items().GetItemByUID("x"), nullptr);
  EXPECT_EQ(Info().Money, 1000);
  EXPECT_TRUE(QuestReports(log).empty());
}

}  // namespace
