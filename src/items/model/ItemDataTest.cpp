/*
 * Checks the item model by loading small CSV tables and comparing its answers with figures that
 * can be worked out by hand from those rows. Most tests build items through Item(), attach
 * equipment, rune or pet parts directly, and let the getters find their rows by id. Tables,
 * scripted random numbers and the version hook are state outside the items, so the order of
 * filling, reading and resetting within a test matters. Several tests read a value before changing
 * a table or id, to show which results are kept and which are looked up again.
 */
#include "items/model/ItemData.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/JsonSerializer.h"
#include "guild/model/GuildData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "startup/model/VersionControlManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using item_testing::Fill;

namespace {

// Gives the tests a prepared table environment and two helpers: one builds an item from its ids
// and count, the other lists the keys of a JSON object.
class ItemDataTest : public item_testing::ItemModelTest {
 protected:
  void SetUp() override {
    // The override replaces the base set-up, so it has to be called explicitly, and it runs before
    // the serializer's keys are reset.
    ItemModelTest::SetUp();
    JsonSerializer::ResetKeysForTests();
  }

  // Sets the fields directly instead of passing a row, so no row is kept yet and the first getter
  // searches the table. Level stays at 1 unless a test changes it.
  static ItemData Item(const std::string& uid, const std::string& id, int32_t count = 1) {
    ItemData item;
    item._id = uid;
    item._StaticID = id;
    item.Count = count;
    return item;
  }

  // boost::json::object iterates in insertion order, so the returned list shows the order in which
  // the fields were written.
  static std::vector<std::string> Keys(const boost::json::object& o) {
    std::vector<std::string> keys;
    for (const auto& entry : o) keys.emplace_back(entry.key());
    return keys;
  }
};

TEST_F(ItemDataTest, ANewItemHasItsDefaults) {
  const ItemData item;
  EXPECT_EQ(item.Level, 1);
  EXPECT_EQ(item.Count, 1);
  EXPECT_EQ(item.UID(), "");
  EXPECT_EQ(item.StaticID(), "");
  EXPECT_EQ(item.EquipRoleID, "");
  EXPECT_FALSE(item.IsLock);
  EXPECT_FALSE(item.IsNew);
  EXPECT_EQ(item.PetID(), "");
  // Compares addresses, not contents: both calls must return the same object.
  EXPECT_EQ(&item.AttributeData(), &item.AttributeData()) << "one accumulator, kept";
  EXPECT_EQ(item.ItemStaticData(), nullptr);
}

TEST_F(ItemDataTest, TheWireFormKeepsFieldOrderBoolsAsNumbersAndLeavesOutAbsentParts) {
  ItemData item = Item("u1", "sword", 1);
  item.IsLock = true;
  item.IsNew = true;
  item.EquipRoleID = "7";
  item.EquipData = std::make_shared<EquipData>();
  item.EquipData->ItemID = "sword";
  const boost::json::object written = JsonSerializer::s_JsonSerializer.SerializeToJson(item);
  // The null PetData and RuneData are missing from the list altogether rather than written as
  // null, and the remaining keys keep the order in which the struct describes them.
  EXPECT_EQ(Keys(written), (std::vector<std::string>{"_id", "Level", "Count", "IsLock", "_StaticID", "EquipData",
                                                     "EquipRoleID", "IsNew"}));
  EXPECT_EQ(written.at("IsLock"), 1);
  EXPECT_EQ(written.at("IsNew"), 1);
  EXPECT_EQ(JsonSerializer::s_JsonSerializer.SerializeToJson(Item("u2", "ore")).at("IsLock"), 0);

  // The input omits Level, Count and the other parts on purpose, and gives IsNew as a number that
  // must be read back as a bool.
  JsonResult<ItemData> read = JsonSerializer::s_JsonSerializer.Deserialize<ItemData>(
      boost::json::parse(R"({"_id":"p1","_StaticID":"pet","PetData":{"PetID":"9","Class":2},"IsNew":1})"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Level, 1) << "absent keys keep the defaults";
  EXPECT_EQ(read->Count, 1);
  EXPECT_TRUE(read->IsNew);
  ASSERT_NE(read->PetData, nullptr);
  EXPECT_EQ(read->PetID(), "9");
  EXPECT_EQ(read->EquipData, nullptr);
}

TEST_F(ItemDataTest, CloneSharesThePartsAndADeepCopyMakesItsOwn) {
  ItemData item = Item("u1", "sword");
  item.IsNew = true;
  item.EquipData = std::make_shared<EquipData>();
  item.RuneData = std::make_shared<RuneData>();
  const ItemData clone = item.Clone();
  // Comparing shared pointers compares the objects they point to, so equality here means one
  // common part, not two equal ones.
  EXPECT_EQ(clone.EquipData, item.EquipData);
  EXPECT_EQ(clone.RuneData, item.RuneData);
  EXPECT_EQ(&clone.AttributeData(), &item.AttributeData());

  const std::optional<ItemData> deep = EngineHelper::DeepClone(&item);
  ASSERT_TRUE(deep);
  EXPECT_TRUE(deep->IsNew);
  ASSERT_NE(deep->EquipData, nullptr);
  EXPECT_NE(deep->EquipData, item.EquipData);
  EXPECT_NE(&deep->AttributeData(), &item.AttributeData());
  // Changing the original after copying proves the separation: with a shared part the deep copy
  // would also report level 9.
  item.EquipData->Level = 9;
  EXPECT_EQ(deep->EquipData->Level, 1);
}

TEST_F(ItemDataTest, TheKeptRowFollowsTheTableIdAndTheTablesReloads) {
  Fill<ItemStaticData>("ID,TYPE,NAME\nore,16,Ore\ngem,1,Gem\n");
  ItemData item = Item("u1", "ore", 3);
  ASSERT_NE(item.ItemStaticData(), nullptr);
  EXPECT_EQ(item.NameXCount(), "Ore x 3");
  // Reading the name earlier made the item keep the "ore" row, so this shows that a new id
  // discards it.
  item.ChangeStaticID("gem");
  EXPECT_EQ(item.Name(), "Gem");
  // The item holds the old "gem" row at this point. The id is unchanged, so only the table
  // generation can tell it that its row is out of date.
  Fill<ItemStaticData>("ID,TYPE,NAME\ngem,1,Jewel\n");
  EXPECT_EQ(item.Name(), "Jewel") << "a reload frees the kept row; the item looks it up again";
  // Emptying the table must count as a change as well, or the item would go on returning a row
  // that is gone.
  ItemStaticData::ClearStaticData();
  EXPECT_EQ(item.ItemStaticData(), nullptr);

  // These rows carry the ids that the money and gold items use; without them the names would be
  // empty and IsMoneyOrGold() false.
  Fill<ItemStaticData>("ID,TYPE,NAME\n1,0,Coins\n50,0,Gems\n");
  const ItemData money = ItemData::CreateMoneyItem(250);
  EXPECT_EQ(money.StaticID(), "1");
  EXPECT_EQ(money.Count, 250);
  EXPECT_TRUE(money.IsMoneyOrGold());
  EXPECT_EQ(ItemData::CreateGoldItem(3).Name(), "Gems");
}

TEST_F(ItemDataTest, SalePriceAndFedExperienceFollowTheLevelRows) {
  // The prices of 101 are odd on purpose, so that the rates leave fractions and truncation can be
  // told from rounding.
  Fill<ItemStaticData>(
      "ID,TYPE,SOLD_MONEY,Exp_Lv1,Exp_Rate\n"
      "sword,2,101,100,0.3\n"
      "rune,10,101,10,0.5\n"
      "ore,16,40,25,\n");
  Fill<EquipStaticData>("ID,LevelGroup\nE1,G1\n");
  Fill<EquipLevelGroupStaticData>("GroupID,Level,CostExp,SellRate\nG1,1,500,1\nG1,2,401,0.75\nG1,3,0,0.5\n");
  Fill<RuneBasicStaticData>("ID,LevelGroup\nR1,RG\n");
  Fill<RuneLevelGroupStaticData>("GroupID,Level,CostExp,SellRate\nRG,1,30,0.5\nRG,2,0,0.999\n");

  ItemData sword = Item("s", "sword");
  sword.EquipData = std::make_shared<EquipData>();
  sword.EquipData->EquipID = "E1";
  sword.EquipData->Level = 3;
  sword.EquipData->Exp = 100;
  // Sums the costs of the levels already passed and the progress in the current one: 500 + 401 +
  // 100 = 1001.
  EXPECT_EQ(sword.EquipData->TotalExp(), 1001);
  EXPECT_EQ(sword.SoldSingleMoeny(), 50) << "0.5 x 101, truncated";
  // 0.3 x 1001 is 300.3, of which 300 is added to the base of 100.
  EXPECT_EQ(sword.SupportExp(), 400) << "100 + 0.3 x 1001, truncated";

  ItemData rune = Item("r", "rune");
  rune.RuneData = std::make_shared<RuneData>();
  rune.RuneData->RuneID = "R1";
  rune.RuneData->Level = 2;
  rune.RuneData->Exp = 4;
  EXPECT_EQ(rune.SoldSingleMoeny(), 100) << "0.999 x 101 = 100.899, truncated";
  // The total is 30 for the first level plus 4 in the second, so half of 34, which is 17, is added
  // to 10.
  EXPECT_EQ(rune.SupportExp(), 27) << "10 + 0.5 x 34";

  const ItemData ore = Item("o", "ore", 5);
  // The price is for one unit, so the count of 5 does not multiply it. The blank Exp_Rate does not
  // matter either, because an item without a part gives Exp_Lv1 directly.
  EXPECT_EQ(ore.SoldSingleMoeny(), 40);
  EXPECT_EQ(ore.SupportExp(), 25);
}

TEST_F(ItemDataTest, StarsComeFromThePetRowsForPetsAndFromTheItemRowOtherwise) {
  // The pet's item row has stars 1 and limit 2, different from the pet tables' 4 and 6, so a value
  // taken from the wrong table would show.
  Fill<ItemStaticData>("ID,TYPE,StarCount,StarLimit,EQUIP_ROLE,Value\npet,4,1,2,,P1\nsword,2,3,5,3,\nfree,2,3,5,,\n");
  Fill<PetStaticData>("ID,StarLimit\nP1,6\n");
  Fill<PetClassRefrenceStaticData>("ID,Class,NowStars\nP1,1,2\nP1,2,4\n");
  ItemData pet = Item("p", "pet");
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "P1";
  pet.PetData->Class = 2;
  EXPECT_EQ(pet.NowStar(), 4);
  EXPECT_EQ(pet.MaxStar(), 6);
  // Attaches a new part instead of changing Class on the old one, so the check does not depend on
  // what the earlier part may have kept.
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "P1";
  pet.PetData->Class = 9;
  EXPECT_EQ(pet.NowStar(), 0) << "no class row";
  const ItemData sword = Item("s", "sword");
  EXPECT_EQ(sword.NowStar(), 3);
  EXPECT_EQ(sword.MaxStar(), 5);
  EXPECT_TRUE(sword.CanEquip(nullptr));
  // This row differs from the sword's only in its empty EQUIP_ROLE, which isolates that condition.
  EXPECT_FALSE(Item("f", "free").CanEquip(nullptr)) << "equipment of no hero type";
  EXPECT_FALSE(pet.CanEquip(nullptr));
}

TEST_F(ItemDataTest, EquipmentAttributesGoIntoTheKeptAccumulator) {
  Fill<ItemStaticData>("ID,TYPE\nsword,2\nrune,10\n");
  Fill<AttributeStaticData>("ID,ATTACK\nATK,1\n");
  Fill<EquipSubAttrGroupStaticData>("ID,GroupID,AttributeID\nS1,G,ATK\n");
  ItemData sword = Item("s", "sword");
  sword.EquipData = std::make_shared<EquipData>();
  // The sub attribute row points to an attribute row with ATTACK 1, so a value of 30 gives 1 x 30
  // = 30.
  sword.EquipData->SubAttrMap.Set("S1", 30.0f);
  ::AttributeData& sum = sword.AttributeData();
  EXPECT_EQ(sum.AttributeStaticData().ATTACK, 30);
  // Without the clearing step the second call would report 60.
  EXPECT_EQ(sword.AttributeData().AttributeStaticData().ATTACK, 30) << "refilled, not added to";
  ItemData rune = Item("r", "rune");
  // The rune borrows the sword's equipment part, so the two items differ in their table row and
  // not in their equipment; the 0 comes from the row's type.
  rune.EquipData = sword.EquipData;
  EXPECT_EQ(rune.AttributeData().AttributeStaticData().ATTACK, 0) << "only equipment rows count";
}

TEST_F(ItemDataTest, ClassUpMovesEveryIdAndAddsTheNewGemHoles) {
  Fill<ItemStaticData>("ID,TYPE,Value\nsword1,2,E1\nsword2,2,E2\nsword3,2,E3\n");
  // The hole counts go 1, 3, 0, so the two class-ups cover both a gain and a loss of holes.
  Fill<EquipStaticData>("ID,GemHole,SubAttrGroup,SubAttrCount\nE1,1,,\nE2,1-2-3,SG,2\nE3,,SG,1\n");
  Fill<EquipClassStaticData>("ID,NextItemID\nsword1,sword2\nsword2,sword3\n");
  Fill<EquipSubAttrGroupStaticData>(
      "ID,GroupID,AttributeID,ValueMin,ValueMax,Weight,Absolute\nA,SG,x,4,5,,1\nB,SG,x,1,2,1,\n");
  // The guaranteed row's value, then the weighted draw and its value.
  MathHelper::ScriptRandomFloat({4.0f, 0.5f, 1.5f});
  ItemData item = Item("u1", "sword1");
  item.EquipData = std::make_shared<EquipData>();
  item.EquipData->ItemID = "sword1";
  item.EquipData->EquipID = "E1";
  item.EquipData->Level = 5;
  item.EquipData->GemItemIDList = {"ruby"};
  item.EquipData->SubAttrMap.Set("OLD", 1.0f);
  // Makes the item keep the "sword1" row before the class-up; otherwise the later check could not
  // tell a discarded row from one never looked up.
  ASSERT_EQ(item.ItemStaticData()->ID, "sword1");

  item.EquipClassUp();
  EXPECT_EQ(item.StaticID(), "sword2");
  EXPECT_EQ(item.ItemStaticData()->ID, "sword2") << "the kept row is forgotten";
  EXPECT_EQ(item.EquipData->ItemID, "sword2");
  EXPECT_EQ(item.EquipData->EquipID, "E2");
  // The new row has 3 holes against 1, so two empty slots follow the ruby, which keeps its place.
  EXPECT_EQ(item.EquipData->GemItemIDList, (std::vector<std::string>{"ruby", "", ""}));
  // "OLD" is gone, and the values 4.0 and 1.5 are the first and third scripted numbers; the second
  // one picked the row "B".
  EXPECT_EQ(item.EquipData->SubAttrMap, (InsertionOrderedMap<float>{{"A", 4.0f}, {"B", 1.5f}}))
      << "a fresh roll of the new row's pool and count";
  // Nothing left over means that the roll drew exactly the three scripted numbers.
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);
  EXPECT_EQ(item.EquipData->Level, 5);

  item.EquipClassUp();
  EXPECT_EQ(item.StaticID(), "sword3");
  // The new row has no holes, so the loop from 3 to 0 adds nothing and the list keeps its length.
  EXPECT_EQ(item.EquipData->GemItemIDList.size(), 3u) << "fewer holes remove nothing";
  item.EquipClassUp();
  EXPECT_EQ(item.StaticID(), "sword3") << "the last class has no class-up row: nothing changes";
  // "sword1" does have a class-up row, so it is the missing equipment part that stops this call.
  ItemData plain = Item("u2", "sword1");
  plain.EquipClassUp();
  EXPECT_EQ(plain.StaticID(), "sword1");
}

TEST_F(ItemDataTest, LevelsWithoutReferenceRowsAreAlwaysAtTheirTop) {
  Fill<ItemStaticData>("ID,TYPE,Color\nore,16,2\nsword,2,0\n");
  // The 9 is the count, not the level: even a large stack with plenty of money cannot be upgraded
  // without a reference row.
  const ItemData ore = Item("o", "ore", 9);
  EXPECT_EQ(ore.ItemReferenceStaticData(), nullptr);
  EXPECT_TRUE(ore.IsMaxLevel("", nullptr));
  EXPECT_EQ(ore.GetMaxLevel(""), 0);
  EXPECT_FALSE(ore.CanUpgrade(nullptr, 999999, "", nullptr, true));

  Fill<LevelEventStaticData>("Level,EuipLvRestrict\n10,2\n");
  Fill<EquipStaticData>("ID,LevelGroup\nE1,G1\n");
  // Three levels leave the sword at level 2 one step below the table's top, so only the account
  // level can stop it.
  Fill<EquipLevelGroupStaticData>("GroupID,Level\nG1,1\nG1,2\nG1,3\n");
  ItemData sword = Item("s", "sword");
  sword.EquipData = std::make_shared<EquipData>();
  sword.EquipData->EquipID = "E1";
  sword.EquipData->Level = 2;
  EXPECT_FALSE(sword.IsMaxLevel("", nullptr));
  // The row for account level 10 restricts equipment to level 2, which the sword has reached; the
  // null passed before applied no such limit.
  EXPECT_TRUE(sword.IsMaxLevel("", LevelEventStaticData::GetStaticData(10))) << "the account level's cap";
}

TEST_F(ItemDataTest, UpgradesWithReferenceRowsNeedMaterialsMoneyAndRoomUnderTheCap) {
  Fill<ItemStaticData>("ID,TYPE,Color\nore,16,2\n");
  // Level 1 asks for 300 money and 4 units. Level 2 is the last row, so its blank costs are not
  // needed.
  Fill<ItemReferenceStaticData>("ItemID,Level,EvolutionCostMoney,MaterialCost\nore,1,300,4\nore,2,,\n");
  // A cap of 5 lies above the top reference row, so at first the table and not the version decides
  // the maximum.
  Fill<VersionItemLvStaticData>("ID,BlueLv\n0,5\n");
  // The cap depends on the item's colour, which VersionControlManager gets through this hook. An
  // id without a row yields no colour.
  VersionControlManager::ItemColor = [](std::string_view id) -> std::optional<int32_t> {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    return row ? std::optional<int32_t>(row->Color) : std::nullopt;
  };
  ItemData ore = Item("o", "ore", 4);
  ASSERT_NE(ore.ItemReferenceStaticData(), nullptr);
  EXPECT_FALSE(ore.IsMaxLevel("", nullptr));
  EXPECT_EQ(ore.GetMaxLevel(""), 2) << "the top reference row";
  const Guild::GuildData guild;
  struct Case {
    int32_t count;
    int32_t money;
    bool checkMoney;
    const Guild::GuildData* guild;
    bool can;
  };
  // Starts from amounts that match exactly, then goes one short on money, drops the money check,
  // goes one short on units, and last adds a guild object with default contents.
  const Case cases[] = {
      {4, 300, true, nullptr, true}, {4, 299, true, nullptr, false}, {4, 0, false, nullptr, true},
      {3, 999, true, nullptr, false}, {4, 300, true, &guild, true},
  };
  for (const Case& c : cases) {
    // One item can serve all cases because the kept reference row depends on the id and level, not
    // on the count.
    ore.Count = c.count;
    EXPECT_EQ(ore.CanUpgrade(nullptr, c.money, "", c.guild, c.checkMoney), c.can) << c.count << "/" << c.money;
  }

  ItemData top = Item("t", "ore", 9);
  // Set before the first lookup, since the reference row is kept from then on and would otherwise
  // stay that of level 1.
  top.Level = 2;
  EXPECT_TRUE(top.IsMaxLevel("", nullptr));
  EXPECT_FALSE(top.CanUpgrade(nullptr, 999, "", nullptr, true));
  // Now the cap falls below the table's top: level 1 has a following row, yet the item counts as
  // being at its maximum.
  Fill<VersionItemLvStaticData>("ID,BlueLv\n0,1\n");
  const ItemData capped = Item("c", "ore", 9);
  EXPECT_TRUE(capped.IsMaxLevel("", nullptr)) << "level 1 is the colour's cap";
  EXPECT_EQ(capped.GetMaxLevel(""), 1);
  // The hook and the version table outlive the test, so both are reset to keep them from affecting
  // later tests.
  VersionControlManager::ItemColor = nullptr;
  VersionItemLvStaticData::ClearStaticData();
}

}  // namespace
