/*
 * Checks both equipment upgrades and the material lookup on a small set of item and class rows.
 * The tests place items in the inventory, set a reply or refusal for a route, and call the
 * manager; the fake HTTP layer has answered by the time the call returns, so the checks follow
 * without waiting. Its request hook is used to change the caller's map or the table between
 * sending and answering. Quest progress is read back from the captured log, so the capture has to
 * exist before the call.
 */
#include "items/EquipManager.h"

#include "items/testing/EquipRequestsFixture.h"
#include "net/WWWError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Reports = std::vector<std::string>;

// Piece p (class row p -> p2 needing two copies of the equipment E and five
// stones S), whetstones A and B, and the stones.
class EquipManagerTest : public item_testing::EquipRequestsTest {
 protected:
  void SetUp() override {
    EquipRequestsTest::SetUp();
    // The manager treats equipment and stacked materials differently: E has the same type as the
    // piece p and is given up copy by copy, while S is a stack whose units are counted.
    Fill<ItemStaticData>(
        "ID,TYPE,STACK_LIMIT,Value,Exp_Lv1\n"
        "p,2,1,Ep,\np2,2,1,Ep2,\nE,2,1,Ee,\nA,19,999,,50\nB,19,999,,200\nS,16,999,,\nM,16,999,,\n");
    Fill<EquipClassStaticData>(
        "ID,NextItemID,ClassGroup,CostMoney,material_1,cost_1,material_2,cost_2\n"
        "p,p2,G,300,E,2,S,5\np2,,G,0,,,,\n");
  }

  EquipManager& Manager() { return *root->EquipManager; }
};

TEST_F(EquipManagerTest, ALevelUpSendsItsMaterialsAndCostsWhatItSentOnceAnswered) {
  OwnPiece("u-p", "p", "7");
  Own("a", "A", 5);
  Own("b", "B", 2);
  Reply("EquipHandler.AddExp",
        R"({"NewItemData": {"_id": "u-p", "_StaticID": "p", "EquipRoleID": "7",
                            "EquipData": {"ItemID": "p", "Level": 3, "Exp": 20}},
            "NowMoney": 500})");
  InsertionOrderedMap<int32_t> materials{{"a", 3}, {"b", 1}};
  // The caller's map changes while the request is out; the reply costs what
  // was sent.
  http->onRequest = [&](const std::string&, const boost::json::object&) { materials.clear(); };
  engine::testing::LogCapture log;
  int calls = 0;
  // Read inside the callback and left empty if no piece with equipment data arrives, so a missing
  // piece fails the comparison below instead of passing as level 0.
  std::optional<int32_t> level;
  Manager().AddExp(*Items().GetItemByUID("u-p"), materials, [&](const WWWError* error, const ItemData* piece) {
    ++calls;
    EXPECT_EQ(error, nullptr);
    if (piece && piece->EquipData) level = piece->EquipData->Level;
  });

  ASSERT_EQ(http->Routes("EquipHandler.AddExp").size(), 1u);
  const boost::json::object body = http->Routes("EquipHandler.AddExp")[0].body;
  EXPECT_EQ(body.at("ItemUID"), "u-p");
  EXPECT_EQ(body.at("SupportItemUIDs"), Json(R"({"a": 3, "b": 1})"));
  EXPECT_EQ(body.at("AID"), "a1");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(Info().Money, 500);
  // 5 - 3 leaves 2 of a, and 2 - 1 leaves 1 of b. Had the handler read the caller's emptied map,
  // both stacks would still be full.
  EXPECT_EQ(CountOf("a"), 2);
  EXPECT_EQ(CountOf("b"), 1);
  EXPECT_EQ(Items().GetItemByUID("u-p")->EquipData->Level, 3) << "the piece is the server's";
  // The first report counts the units fed, 3 + 1 = 4; the second counts the level-up itself as
  // one, however many units went in.
  EXPECT_EQ(QuestReports(log), (Reports{"EquipAddExpItemCount 4 0", "EquipAddExpCount 1 0"}));
}

// The class-up row asks for two copies of E and five stones. The pieces
// given up are those of the map; the stones come as the row counts them, even
// when the map lists their stack too (as GetEquipUpgradMaterialItems does).
TEST_F(EquipManagerTest, AClassUpGivesUpTheMapsPiecesAndTheRowsOtherMaterials) {
  // The second map also lists the stones. Both rounds must end alike, since stones are charged by
  // the row and not by the map.
  const std::vector<InsertionOrderedMap<int32_t>> maps{{{"e1", 1}, {"e2", 1}}, {{"e1", 1}, {"e2", 1}, {"s", 5}}};
  for (const InsertionOrderedMap<int32_t>& map : maps) {
    SCOPED_TRACE(map.size());
    Account().Items.clear();
    Items().InitItemsMap();
    http->sent.clear();
    ItemData& piece = OwnPiece("u-p", "p", "7");
    OwnPiece("e1", "E");
    OwnPiece("e2", "E");
    OwnPiece("e3", "E");
    Own("s", "S", 8);
    Reply("EquipHandler.ClassUp",
          R"({"NewItemData": {"_id": "u-p", "_StaticID": "p2", "EquipData": {"ItemID": "p2"}}, "NowMoney": 700})");
    // A table reload while the request is out does not change what it costs.
    http->onRequest = [](const std::string&, const boost::json::object&) {
      // The new row asks for one S and no E. If the handler read the table on arrival, e1 and e2
      // would stay and 7 stones would be left instead of 3.
      Fill<EquipClassStaticData>("ID,NextItemID,ClassGroup,material_1,cost_1\np,p2,G,S,1\n");
    };
    engine::testing::LogCapture log;
    const ItemData* upgraded = nullptr;
    Manager().ClassUp(piece, map, [&](const ItemData* item) { upgraded = item; });

    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->StaticID(), "p2");
    EXPECT_EQ(Items().GetItemByUID("e1"), nullptr);
    EXPECT_EQ(Items().GetItemByUID("e2"), nullptr);
    EXPECT_NE(Items().GetItemByUID("e3"), nullptr) << "a copy the map did not name stays";
    // 8 - 5 = 3 in both rounds: the map's own entry for s is not charged on top of the row's five.
    EXPECT_EQ(CountOf("s"), 3);
    EXPECT_EQ(Info().Money, 700);
    EXPECT_EQ(QuestReports(log), (Reports{"EquipAddClass 1 0"}));
    // Puts the full class row back, because the hook replaced the table and the next round copies
    // its row before sending.
    Fill<EquipClassStaticData>(
        "ID,NextItemID,ClassGroup,CostMoney,material_1,cost_1,material_2,cost_2\n"
        "p,p2,G,300,E,2,S,5\np2,,G,0,,,,\n");
  }
}

// Runs each route once with a refusal and once with a reply that lacks the piece. Both must leave
// the account as it was and still call back exactly once.
TEST_F(EquipManagerTest, AFailedOrEmptyAnswerChangesNoMoneyItemOrQuest) {
  struct Case {
    const char* route;
    bool refused;
  };
  for (const Case& c : {Case{"EquipHandler.AddExp", true}, Case{"EquipHandler.AddExp", false},
                        Case{"EquipHandler.ClassUp", true}, Case{"EquipHandler.ClassUp", false}}) {
    SCOPED_TRACE(std::string(c.route) + (c.refused ? " refused" : " answered without the piece"));
    Account().Items.clear();
    http->replies.clear();
    http->errors.clear();
    ItemData& piece = OwnPiece("u-p", "p", "7");
    OwnPiece("e1", "E");
    OwnPiece("e2", "E");
    Own("s", "S", 8);
    if (c.refused)
      Refuse(c.route, "Error MoneyNotEnough");
    else
      Reply(c.route, R"({"NowMoney": 0})");
    engine::testing::LogCapture log;
    int calls = 0;
    // Names everything a successful upgrade would take, so anything taken by mistake shows in the
    // counts below.
    const InsertionOrderedMap<int32_t> map{{"e1", 1}, {"e2", 1}, {"s", 5}};
    if (std::string_view(c.route) == "EquipHandler.AddExp") {
      Manager().AddExp(piece, map, [&](const WWWError* error, const ItemData* item) {
        ++calls;
        EXPECT_EQ(item, nullptr);
        // Only a refusal carries an error. For the reply without a piece the error is null, and
        // the missing piece is the one sign of failure.
        EXPECT_EQ(error ? error->ID : "", c.refused ? "Error MoneyNotEnough" : "") << "the error is passed on";
      });
    } else {
      Manager().ClassUp(piece, map, [&](const ItemData* item) {
        ++calls;
        EXPECT_EQ(item, nullptr);
      });
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Info().Money, 1000);
    EXPECT_EQ(CountOf("e1") + CountOf("e2"), 2);
    EXPECT_EQ(CountOf("s"), 8);
    EXPECT_EQ(Items().GetItemByUID("u-p")->StaticID(), "p");
    EXPECT_TRUE(QuestReports(log).empty());
  }
}

// Each material of the row meets a different branch: p is equipment, S is stacked, M is not owned,
// and X has no item row. The last two must drop out without ending the search.
TEST_F(EquipManagerTest, TheClassUpMaterialsOfferOnlyFreePiecesAndTheFirstStack) {
  Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT,Value\np,2,1,Ep\np2,2,1,Ep2\nS,16,999,\nM,16,999,\n");
  // Three more copies of the piece itself, five stones, one M and a
  // material without an item row.
  Fill<EquipClassStaticData>(
      "ID,NextItemID,ClassGroup,material_1,cost_1,material_2,cost_2,material_3,cost_3,material_4,cost_4\n"
      "p,p2,G,p,3,S,5,M,1,X,1\np2,,G,,,,,,,,\n");
  ItemData& piece = OwnPiece("self", "p", "7");
  OwnPiece("worn", "p", "8");
  OwnPiece("locked", "p").IsLock = true;
  OwnPiece("c1", "p");
  OwnPiece("c2", "p");
  Own("s1", "S", 2);
  Own("s2", "S", 9);
  // Three copies are asked, but self is the piece itself, worn is on hero 8 and locked is locked,
  // which leaves c1 and c2. The stones come from s1 with the row's count of 5, though s1 holds 2
  // and s2 holds 9.
  EXPECT_EQ(Manager().GetEquipUpgradMaterialItems(piece),
            (InsertionOrderedMap<int32_t>{{"c1", 1}, {"c2", 1}, {"s1", 5}}))
      << "fewer copies than asked; M is not owned";

  ItemData bare = hero_testing::OwnedItem("x", "S");
  EXPECT_TRUE(Manager().GetEquipUpgradMaterialItems(bare).empty()) << "no equipment data";
}

}  // namespace
