/*
 * Checks the fittings, the set counts and the class-up test against an http double that records
 * each request. Replies arrive inside the call, so the tests read the callback's result and the
 * items' heroes right after it. The record in http->sent grows until a test clears it, which is
 * why later steps clear it before they compare Fittings(). A refusal is set up per item through
 * RefuseFittingsOf and stays in force until it is called again.
 */
#include "items/EquipmentManager.h"

#include "items/testing/EquipRequestsFixture.h"
#include "pets/model/N_EquipPetData.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using item_testing::Fill;
using Sent = std::vector<std::pair<std::string, std::string>>;

// Heroes 7 and 8 owned; fashion suits and weapons, pets, a piece of
// equipment and pieces of set S and of no set.
class EquipmentManagerTest : public item_testing::EquipRequestsTest {
 protected:
  void SetUp() override {
    EquipRequestsTest::SetUp();
    Account().RoleMap.Set("8", Hero("8"));
    // Both suits share type 13 and part 10 and so displace each other; fwpn has the same type but
    // part 9. The Value column links a piece to its equipment row, so s1, s2 and s3 reach set S
    // through ES, and n1 reaches the empty set through EN.
    Fill<ItemStaticData>(
        "ID,TYPE,EQUIP_PART,STACK_LIMIT,Value\n"
        "suitA,13,10,1,\nsuitB,13,10,1,\nfwpn,13,9,1,\nbow,2,6,1,Ebow\n"
        "pet1,4,11,1,P1\npet2,4,11,1,P2\npet3,4,11,1,P3\n"
        "s1,2,3,1,ES\ns2,2,4,1,ES\ns3,2,5,1,ES\nn1,2,6,1,EN\n");
    Fill<EquipStaticData>("ID,SetID\nES,S\nEN,\nEbow,\n");
  }

  Game::EquipmentManager& Manager() { return *root->SetManager; }

  // The item and hero of every fitting request, in order.
  Sent Fittings() const {
    Sent fittings;
    for (const auto& sent : http->Routes("ItemHandler.SetItemEquipRole"))
      fittings.emplace_back(sent.body.at("ItemUID").as_string(), sent.body.at("RoleGenre").as_string());
    return fittings;
  }
  // The server refuses the fittings of these items.
  void RefuseFittingsOf(std::set<std::string> inUIDs) {
    // Errors are stored per route, not per item, so an accepted item has to erase the entry;
    // otherwise the refusal of one item would carry over to the next request. The set is captured
    // by value because the hook outlives this call.
    http->onRequest = [this, inUIDs](const std::string& route, const boost::json::object& body) {
      if (route != "ItemHandler.SetItemEquipRole") return;
      if (inUIDs.contains(std::string(body.at("ItemUID").as_string())))
        http->errors[route] = "Error NoItem";
      else
        http->errors.erase(route);
    };
  }
  // The item must be owned, as the lookup's result is dereferenced unchecked.
  std::string HeroOf(std::string_view uid) { return Items().GetItemByUID(uid)->EquipRoleID; }
};

TEST_F(EquipmentManagerTest, ANewSuitTakesTheOldOneOffFirstAndAFailedRequestPutsItBack) {
  Own("A", "suitA", 1, "7");
  Own("B", "suitB");
  std::optional<bool> done;
  Manager().ChangeEquip("7", *Items().GetItemByUID("B"), [&](bool ok) { done = ok; });
  EXPECT_EQ(Fittings(), (Sent{{"A", ""}, {"B", "7"}}));
  EXPECT_EQ(HeroOf("A"), "");
  EXPECT_EQ(HeroOf("B"), "7");
  EXPECT_EQ(done, true);

  // Puts B back in the bag, so that the hero to restore after the refusal is none. A went to the
  // bag in the first fitting, which is why A2 is added as the suit to displace.
  Manager().ChangeEquip("", *Items().GetItemByUID("B"));
  Own("A2", "suitA", 1, "7");
  http->sent.clear();
  RefuseFittingsOf({"B"});
  done.reset();
  Manager().ChangeEquip("7", *Items().GetItemByUID("B"), [&](bool ok) { done = ok; });
  EXPECT_EQ(Fittings(), (Sent{{"A2", ""}, {"B", "7"}}));
  EXPECT_EQ(HeroOf("B"), "") << "the refused suit is back in the bag";
  EXPECT_EQ(HeroOf("A2"), "") << "the other request took";
  // One refusal among the two answers makes the whole result false.
  EXPECT_EQ(done, false);
}

TEST_F(EquipmentManagerTest, NothingIsSentForEquipmentAWornItemOrAnItemNotOwned) {
  Own("bw", "bow");
  Own("A", "suitA", 1, "7");
  // Never added to the account's list, so the lookup by its unique id finds nothing.
  ItemData stranger = hero_testing::OwnedItem("gone", "suitB");
  int done = 0;
  // The bow fails on its equipment type, A is already worn by 7 and the stranger is not owned. A
  // true answer adds 1 and a false one 100, so 3 means three successes.
  for (const ItemData* item :
       {static_cast<const ItemData*>(Items().GetItemByUID("bw")),
        static_cast<const ItemData*>(Items().GetItemByUID("A")), static_cast<const ItemData*>(&stranger)})
    Manager().ChangeEquip("7", *item, [&](bool ok) { done += ok ? 1 : 100; });
  EXPECT_TRUE(Fittings().empty());
  EXPECT_EQ(HeroOf("bw"), "") << "equipment is bound by the server";
  EXPECT_EQ(done, 3) << "each answers at once, as done";

  Own("W", "fwpn", 1, "7");
  Manager().UnEquip("W");
  // An unknown id ends in UnEquip itself, before any request.
  Manager().UnEquip("nobody");
  EXPECT_EQ(Fittings(), (Sent{{"W", ""}}));
  EXPECT_EQ(HeroOf("A"), "7") << "a piece of another part stays on";
}

TEST_F(EquipmentManagerTest, PetsArePairedAndTheCallbackWaitsForEveryAnswer) {
  Own("p1", "pet1", 1, "7");
  Own("p2", "pet2");
  Own("p3", "pet3", 1, "8");
  N_EquipPetData pairing;
  // Hero 7 swaps p1 for p2, which takes two requests, and hero 8 lets p3 go, which takes one.
  pairing.EquipMap = {{"7", "p2"}, {"8", ""}};
  int calls = 0;
  size_t answeredAfter = 0;
  std::optional<bool> result;
  Manager().EquipPet(pairing, [&](bool ok) {
    ++calls;
    // Records how many requests had gone out when the callback ran. Without the share that the
    // caller holds, the count would reach zero after p1's answer and this would be 1.
    answeredAfter = http->sent.size();
    result = ok;
  });
  EXPECT_EQ(Fittings(), (Sent{{"p1", ""}, {"p2", "7"}, {"p3", ""}}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answeredAfter, 3u) << "once the last request has answered";
  EXPECT_EQ(result, true);
  EXPECT_EQ(HeroOf("p1"), "");
  EXPECT_EQ(HeroOf("p2"), "7");
  EXPECT_EQ(HeroOf("p3"), "") << "taken off once the server agreed";

  http->sent.clear();
  RefuseFittingsOf({"p3"});
  Own("p4", "pet3", 1, "8");
  // Hero 9's pet does not exist and is skipped without spoiling the result. The refusal of p3
  // plays no part, since hero 8 now wears p4.
  pairing.EquipMap = {{"8", ""}, {"9", "missing"}};
  result.reset();
  Manager().EquipPet(pairing, [&](bool ok) { result = ok; });
  EXPECT_EQ(Fittings(), (Sent{{"p4", ""}}));
  EXPECT_EQ(result, true) << "p4 was let go";
  http->sent.clear();
  // Hero 8 has no pet after p4 left, so p5 is the one the same pairing takes off.
  Own("p5", "pet1", 1, "8");
  RefuseFittingsOf({"p5"});
  Manager().EquipPet(pairing, [&](bool ok) { result = ok; });
  EXPECT_EQ(result, false);
  EXPECT_EQ(HeroOf("p5"), "8") << "no local change before the reply";

  http->sent.clear();
  // Neither pair sends anything, so the one callback comes from Launched.
  pairing.EquipMap = {{"7", "p2"}, {"9", ""}};
  calls = 0;
  Manager().EquipPet(pairing, [&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_TRUE(Fittings().empty()) << "the pet is on already and hero 9 has none";
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result, true);
}

TEST_F(EquipmentManagerTest, SetCountsFollowTheWornPiecesInTheirOrder) {
  OwnPiece("a", "s1", "7");
  OwnPiece("b", "s2", "7");
  OwnPiece("c", "s3", "7");
  OwnPiece("n", "n1", "7");
  // Neither this piece, worn by hero 8, nor the unworn one below may enter hero 7's counts.
  OwnPiece("other", "s1", "8");
  OwnPiece("bag", "s2");
  EXPECT_EQ(Manager().GetEquipSetCount("7", Account().Items), (InsertionOrderedMap<int32_t>{{"S", 3}, {"", 1}}));
  EXPECT_TRUE(Manager().GetEquipSetCount("9", Account().Items).empty()) << "a hero the account does not own";
}

// Piece p classes up into p2 with two copies of E, five stones S and 300
// coins.
class EquipCanUpgradeTest : public EquipmentManagerTest {
 protected:
  void SetUp() override {
    EquipmentManagerTest::SetUp();
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT,Value\np,2,1,Ep\np2,2,1,Ep2\nE,2,1,Ee\nS,16,999,\nq,2,1,Eq\n");
    // Piece p2 has no next item and is the top of the chain; q gets no row here at all.
    Fill<EquipClassStaticData>(
        "ID,NextItemID,ClassGroup,CostMoney,material_1,cost_1,material_2,cost_2\n"
        "p,p2,G,300,E,2,S,5\np2,,G,0,,,,\n");
  }
};

TEST_F(EquipCanUpgradeTest, APieceCanClassUpOnlyWithEveryMaterialAndTheMoney) {
  ItemData& piece = OwnPiece("u", "p", "7");
  OwnPiece("e1", "E");
  // With e2 on hero 8 only e1 is free, one short of the two that p needs. The reference stays good
  // while more items are added because the account keeps them in a std::list.
  ItemData& second = OwnPiece("e2", "E", "8");
  Own("s", "S", 5);
  EXPECT_FALSE(Manager().EquipCanUpgrade(&piece)) << "the only other copy is worn";
  second.EquipRoleID.clear();
  EXPECT_TRUE(Manager().EquipCanUpgrade(&piece));

  // One coin below the price of 300.
  Info().Money = 299;
  EXPECT_FALSE(Manager().EquipCanUpgrade(&piece)) << "money";
  // Money is restored, so the stones alone cause the next refusal: 5 less 1 leaves 4.
  Info().Money = 300;
  Items().CostItem("s", 1);
  EXPECT_FALSE(Manager().EquipCanUpgrade(&piece)) << "stones";
  // Spends the last four, which covers the branch where FirstStack finds nothing.
  Items().CostItem("s", 4);
  EXPECT_FALSE(Manager().EquipCanUpgrade(&piece)) << "no stack at all";

  // The row of p2 asks for no money and no materials, so only the top-of-chain test can refuse it.
  ItemData& top = OwnPiece("t", "p2");
  ItemData& rowless = OwnPiece("r", "q");
  EXPECT_FALSE(Manager().EquipCanUpgrade(&top)) << "the top of the chain";
  EXPECT_FALSE(Manager().EquipCanUpgrade(&rowless)) << "no class-up row";
  EXPECT_FALSE(Manager().EquipCanUpgrade(nullptr));
}

}  // namespace
