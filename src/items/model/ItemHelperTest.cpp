/*
 * Checks the item queries against a small item table and an account filled by hand. Each test adds
 * items in a chosen order, runs a query through the account's helper and compares the result as
 * plain text. The order of the Add calls matters, because it decides the order of the lists and
 * which item keeps a contested slot.
 */
#include "items/model/ItemHelper.h"

#include "items/model/ItemData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "startup/model/AccountData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using item_testing::Fill;
using ::testing::ElementsAre;
using Type = ItemStaticData::ItemType;

// An expected slot entry; the uid "-" stands for an empty slot, matching what Slots writes.
std::pair<int, std::string> P(int part, const char* uid) { return {part, uid}; }

// Equipment of several parts and runes, for heroes 7 and 8 and the bag.
class ItemHelperTest : public item_testing::ItemModelTest {
 protected:
  void SetUp() override {
    ItemModelTest::SetUp();
    // The rows cover the cases the tests need: sword and axe compete for part 6, cloak has part 9,
    // for which the equipment map has no slot, and rune has part 2, which is a slot for runes but
    // not for equipment.
    Fill<ItemStaticData>(
        "ID,TYPE,STACK_LIMIT,EQUIP_PART\n"
        "sword,2,1,6\n"
        "axe,2,1,6\n"
        "mail,2,1,3\n"
        "cloak,2,1,9\n"
        "rune,10,1,2\n"
        "ore,16,0,0\n");
  }

  // Leaving out the hero keeps EquipRoleID empty, which puts the item in the bag. The id need not
  // have a row, as "ghost" shows.
  ItemData& Add(std::string uid, std::string id, std::string hero = {}) {
    ItemData& item = account.Items.emplace_back();
    item._id = std::move(uid);
    item._StaticID = std::move(id);
    item.EquipRoleID = std::move(hero);
    return item;
  }

  static std::vector<std::string> UIDs(const ItemHelper::ItemList& items) {
    std::vector<std::string> uids;
    for (const ItemData* item : items) uids.push_back(item->UID());
    return uids;
  }
  // Keeps the map's own order, so ElementsAre checks the slot order as well as the contents.
  static std::vector<std::pair<int, std::string>> Slots(const ItemHelper::EquipPartMap& map) {
    std::vector<std::pair<int, std::string>> slots;
    for (const auto& [part, item] : map.Slots) slots.emplace_back(part, item ? item->UID() : "-");
    return slots;
  }

  AccountData account;
};

TEST_F(ItemHelperTest, EverySlotOfAKindIsMadeEmptyInItsOrder) {
  EXPECT_THAT(Slots(ItemHelper::CreateAllEquipPartMap(Type::Equip)),
              ElementsAre(P(6, "-"), P(3, "-"), P(4, "-"), P(5, "-"),
                          P(7, "-"), P(8, "-")));
  EXPECT_THAT(Slots(ItemHelper::CreateAllEquipPartMap(Type::Rune)),
              ElementsAre(P(1, "-"), P(2, "-"), P(3, "-"), P(4, "-"),
                          P(5, "-"), P(6, "-")));
}

TEST_F(ItemHelperTest, AHeroWithOnlyAWeaponHasSixSlotsWithTheWeaponInSlotSix) {
  Add("u1", "sword", "7");
  Add("u2", "mail", "8");
  Add("u3", "mail");
  Add("u4", "cloak", "7");  // a part the map has no slot for
  // Only u1 shows up: u2 is fitted to hero 8, u3 is in the bag and u4 has no slot to go to.
  EXPECT_THAT(Slots(account.ItemHelper().GetRoleEquipPartMap("7", Type::Equip)),
              ElementsAre(P(6, "u1"), P(3, "-"), P(4, "-"), P(5, "-"),
                          P(7, "-"), P(8, "-")));
}

TEST_F(ItemHelperTest, TheLaterItemOfOneSlotStays) {
  Add("u1", "sword", "7");
  Add("u2", "axe", "7");
  Add("u3", "rune", "7");
  const ItemHelper helper = account.ItemHelper();
  EXPECT_THAT(Slots(helper.GetRoleEquipPartMap("7", Type::Equip)),
              ElementsAre(P(6, "u2"), P(3, "-"), P(4, "-"), P(5, "-"),
                          P(7, "-"), P(8, "-")));
  // The same hero's rune lands in slot 2 of the rune map and stays out of the equipment map above,
  // since the kind is checked before the slot is looked up.
  EXPECT_THAT(Slots(helper.GetRoleEquipPartMap("7", Type::Rune)),
              ElementsAre(P(1, "-"), P(2, "u3"), P(3, "-"), P(4, "-"),
                          P(5, "-"), P(6, "-")));
}

TEST_F(ItemHelperTest, QueriesByKindAndByHeroListInOrderAndTheEmptyHeroMeansTheBag) {
  Add("u1", "sword", "7");
  Add("u2", "ore");
  Add("u3", "mail");
  Add("u4", "ghost");  // no row: never listed
  Add("u5", "axe", "8");
  const ItemHelper helper = account.ItemHelper();
  EXPECT_THAT(UIDs(helper.GetItemsByType(Type::Equip)), ElementsAre("u1", "u3", "u5"));
  EXPECT_THAT(UIDs(helper.GetEquipItemsByRole("", Type::Equip)), ElementsAre("u3"));
  EXPECT_THAT(UIDs(helper.GetEquipItemsByRole("8", Type::Equip)), ElementsAre("u5"));
  EXPECT_THAT(UIDs(helper.GetEquipItemsByRole("", Type::Normal)), ElementsAre("u2"));
}

TEST_F(ItemHelperTest, ACopiedAccountQueriesItsOwnItems) {
  Add("u1", "sword", "7");
  AccountData copy = account;
  const ItemHelper::ItemList found = copy.ItemHelper().GetItemsByType(Type::Equip);
  ASSERT_EQ(found.size(), 1u);
  // Compares addresses, not uids: a helper still bound to the first account would return an item
  // with the same uid and pass a weaker check.
  EXPECT_EQ(found[0], &copy.Items.front());
}

}  // namespace
