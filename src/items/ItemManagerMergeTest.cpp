/*
 * Checks how a grant of items is merged into the account copy: which entries become counters,
 * skins or logins, and which join the inventory. Each test builds a grant by hand, merges it and
 * compares the caller's vector, the item list and the captured log with what was there before. The
 * fixture supplies a logged-in account with the items u1 to u5, so its own login is the first one
 * in the login counts.
 */
#include "items/ItemManager.h"

#include "hero/model/RoleData.h"
#include "items/testing/ItemManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::testing::LogCapture;
using item_testing::ItemManagerTest;

namespace {

// Sets only the two ids and the count; everything else keeps its default, so a mark or nested data
// seen later was put there by the test or the merge.
ItemData Grant(const std::string& uid, const std::string& id, int32_t count = 1) {
  ItemData item;
  item._id = uid;
  item._StaticID = id;
  item.Count = count;
  return item;
}

std::vector<bool> Marks(const std::vector<ItemData>& items) {
  std::vector<bool> marks;
  for (const ItemData& item : items) marks.push_back(item.IsNew);
  return marks;
}

// The caller's items as the server sent them, marks aside.
std::vector<boost::json::object> Unmarked(std::vector<ItemData> items) {
  // The vector came in by value, so clearing the marks here leaves those of the caller alone.
  std::vector<boost::json::object> written;
  for (ItemData& item : items) {
    item.IsNew = false;
    written.push_back(JsonSerializer::s_JsonSerializer.SerializeToJson(item));
  }
  return written;
}

// Merge takes an lvalue because the merge writes IsNew into the caller's own items.
class ItemMergeTest : public ItemManagerTest {
 protected:
  void Merge(std::vector<ItemData>& items, std::string_view store = "") {
    Items().ProcessCreateItemResult(items, store);
  }
};

// The two entries of id 1 are folded first: 100 + 50 = 150, added in one step to the 1000 already
// there.
TEST_F(ItemMergeTest, CurrenciesAndPointsGoToTheirCountersFoldedOnce) {
  root->AccountData->Guild.emplace();
  root->AccountData->Guild->Point = 10;
  root->AccountData->StarInfo.DKP = 3;
  std::vector<ItemData> grant = {Grant("", "1", 100), Grant("", "50", 7), Grant("", "1", 50), Grant("", "11", 4),
                                 Grant("", "21", 5),   Grant("", "201", 6)};
  const int energy = Info().Energy;
  LogCapture log;
  Merge(grant);
  EXPECT_EQ(Info().Money, 1150);
  EXPECT_EQ(log.Count("[QuestManager] progress GetMoney 150 0"), 1) << "one AddMoney with the sum";
  EXPECT_EQ(log.Count("[QuestManager] progress GetMoney"), 1);
  EXPECT_EQ(Info().Gold(), 7);
  EXPECT_EQ(Info().Energy, energy + 4);
  EXPECT_EQ(root->AccountData->Guild->Point, 15);
  EXPECT_EQ(root->AccountData->StarInfo.DKP, 9);
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u1", "u2", "u3", "u4", "u5"})) << "no item joins";
  EXPECT_EQ(Count("AccountHandler.Login"), 1);

  // With the guild gone the same id has no counter to go to and takes the ordinary item path.
  root->AccountData->Guild.reset();
  std::vector<ItemData> points = {Grant("g", "21", 5)};
  Merge(points);
  EXPECT_EQ(Items().GetItemCount("21"), 5) << "without a guild the points are an item like any other";
}

TEST_F(ItemMergeTest, PiecesAreAddedNewAndUnitsJoinTheirStack) {
  // The address is kept to show that units change the stack in place rather than replace it.
  const ItemData* ore = Find("u1");
  std::vector<ItemData> grant = {Grant("u7", "sword"), Grant("u8", "sword"), Grant("u1", "ore", 3),
                                 Grant("u1", "ore", 4), Grant("b1", "box", 2)};
  // EquipData sits behind a shared pointer, so a plain copy of the item would share it; this one
  // lets the test tell a deep copy from that.
  grant[0].EquipData = std::make_shared<EquipData>();
  grant[0].EquipData->EquipID = "E1";
  const std::vector<boost::json::object> sent = Unmarked(grant);
  Merge(grant);

  // The mark is for separate pieces only: the box is new to the inventory too, but it stacks and
  // stays unmarked.
  EXPECT_EQ(Marks(grant), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Unmarked(grant), sent) << "the caller's items change only in their marks";
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u1", "u2", "u3", "u4", "u5", "u7", "u8", "b1"}));
  EXPECT_TRUE(Find("u7")->IsNew);
  EXPECT_TRUE(Find("u8")->IsNew);
  EXPECT_NE(Find("u7")->EquipData, grant[0].EquipData) << "the inventory holds its own copy";
  EXPECT_EQ(Find("u7")->EquipData->EquipID, "E1");
  EXPECT_EQ(Find("u1"), ore);
  EXPECT_EQ(ore->Count, 12) << "5 + 3 + 4";
  EXPECT_EQ(Find("b1")->Count, 2);
  // Four unfitted entries were there before (u1, u2, u3 and u5; the rune u4 is fitted), and u7, u8
  // and b1 make seven.
  EXPECT_EQ(Info().BagItemCount, 7) << "the new unfitted pieces and stacks that take a slot";
  ExpectIndexed();
}

TEST_F(ItemMergeTest, PetsAndHeroCardsLogInAgainOnceAndTheGrantIsMarkedAfterwards) {
  // A value that no owned pet accounts for, so the 0 read below can only come from a
  // recomputation.
  Info().PetAddMaxEnergy = 5;
  boost::json::object account = Account();
  boost::json::array& items = account["Items"].as_array();
  for (const char* line : {R"({"_id":"p1","_StaticID":"pet","PetData":{"PetID":"P1"}})",
                           R"({"_id":"p2","_StaticID":"pet2","PetData":{"PetID":"P2"}})",
                           R"({"_id":"u7","_StaticID":"sword"})", R"({"_id":"u8","_StaticID":"rune"})",
                           R"({"_id":"b1","_StaticID":"box","Count":2})"})
    items.push_back(boost::json::parse(line));
  // The server's account must hold the granted items before the merge, since the login it starts
  // replaces the local copy with this one.
  SetAccount(account);

  std::vector<ItemData> grant = {Grant("p1", "pet"), Grant("c1", "card"), Grant("p2", "pet2"), Grant("u7", "sword"),
                                 Grant("u8", "rune"), Grant("b1", "box", 2)};
  grant[0].PetData = std::make_shared<PetData>();
  grant[0].PetData->PetID = "P1";
  Merge(grant);
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u1", "u2", "u3", "u4", "u5", "p1", "p2", "u7", "u8", "b1"}))
      << "the pets join at once; the hero card does not";
  EXPECT_EQ(Items().GetPetByID("P1"), Find("p1"));
  EXPECT_EQ(Info().PetAddMaxEnergy, 0) << "recomputed over the owned pets";

  WaitForRequests("AccountHandler.Login", 2);
  EXPECT_EQ(Count("AccountHandler.Login"), 2) << "one login for two pets and a card";
  ASSERT_NE(Find("u7"), nullptr) << "the fresh copy";
  // The fresh copy is read from JSON that carries no marks, so IsNew here shows that the marks
  // were set after the new login, by unique id.
  EXPECT_TRUE(Find("u7")->IsNew);
  EXPECT_TRUE(Find("u8")->IsNew);
  EXPECT_FALSE(Find("p1")->IsNew);
  EXPECT_FALSE(Find("b1")->IsNew);
  EXPECT_FALSE(Find("u2")->IsNew);
  ExpectIndexed();
}

TEST_F(ItemMergeTest, SkinsUnlockOnTheirOwnedHeroOnly) {
  std::vector<ItemData> grant = {Grant("k1", "skin"), Grant("k2", "skin8")};
  Merge(grant);
  const RoleData* hero = root->AccountData->GetRoleDataByID("7");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->SkinIDs, (std::set<std::string>{"S1", "S9"}));
  // The grant is merged a second time to show that repeating it adds nothing.
  Merge(grant);
  EXPECT_EQ(hero->SkinIDs, (std::set<std::string>{"S1", "S9"})) << "a skin the hero has changes nothing";
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u1", "u2", "u3", "u4", "u5"}));
  EXPECT_EQ(Count("AccountHandler.Login"), 1);
}

TEST_F(ItemMergeTest, UnknownIdsAreSkippedAndAHeldIdIsReplacedNotDoubled) {
  // Three cases in one grant: an id without a row, a piece whose unique id is already held, and
  // ore under a unique id of its own.
  std::vector<ItemData> grant = {Grant("g1", "ghost", 3), Grant("u2", "sword"), Grant("n1", "ore", 2)};
  grant[1].EquipData = std::make_shared<EquipData>();
  grant[1].EquipData->Level = 8;
  LogCapture log;
  Merge(grant, "s1");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "unknown table id 'ghost'"), 1);
  // u2 moves to the end because the held piece is removed and the granted one appended.
  EXPECT_EQ(UIDs(), (std::vector<std::string>{"u1", "u3", "u4", "u5", "u2"}));
  EXPECT_EQ(Find("u2")->EquipData->Level, 8);
  // 5 held + 2 granted; the stack keeps its own unique id.
  EXPECT_EQ(Find("u1")->Count, 7);
  EXPECT_EQ(Items().GetItemByUID("n1"), nullptr) << "a grant onto a held stack is indexed under the stack";
  EXPECT_EQ(log.Count("[CustomStoreManager] RefreshTriggerList 's1' '' ''"), 1);
  ExpectIndexed();

  // The overload for a whole result is merged here without a store id, so the trigger is logged
  // with three empty arguments.
  CreateItemResult result;
  result.Items = {Grant("", "box", 1)};
  Items().ProcessCreateItemResult(result);
  EXPECT_EQ(log.Count("[CustomStoreManager] RefreshTriggerList '' '' ''"), 1);
  EXPECT_EQ(Items().GetItemCount("box"), 1);
}

}  // namespace
