/*
 * Small CSV texts are loaded into the static item table, and the rows are read back through its
 * lookups, lists and predicates. The tables are static and a new fill replaces the rows of the
 * last one, so rows are looked up by id again after a fill instead of being kept. Some tests fill
 * a second table too, such as gems, looks or class-up rows, because the item's answer is then
 * joined from both. Expected lists are in CSV row order, so moving a row in a text can change a
 * result.
 */
#include "items/model/ItemStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

using item_testing::Fill;
using item_testing::IDs;

namespace {

using Tags = std::set<std::string, std::less<>>;

class ItemStaticDataTest : public item_testing::ItemModelTest {
 protected:
  // A missing row is reported with its id, then a static empty row is returned so that the
  // remaining checks still run without dereferencing null. ASSERT_NE would not compile here, since
  // it returns without a value.
  static const ItemStaticData& Row(std::string_view id) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    EXPECT_NE(row, nullptr) << id;
    static const ItemStaticData kNone;
    return row ? *row : kNone;
  }
};

TEST_F(ItemStaticDataTest, TheLoaderBuildsEachRowsTags) {
  Fill<ItemStaticData>(
      "ID,TYPE,Color,EQUIP_ROLE,EQUIP_PART,DropTag\n"
      "boss,2,4,5,6,boss-rare\n"
      "plain,16,,,,\n"
      "odd,10,7,6,,a--b\n"
      "card,17,2,3,,\n"
      "pet,4,,4,11,\n");
  struct Case {
    const char* id;
    Tags tags;
  };
  // DropTag is split at each hyphen and empty pieces stay: an empty cell gives "", and a--b gives
  // a, "" and b. Added to these are the colour name (an empty Color reads as White, 7 adds no
  // name), a hero type letter (4 H, 5 L, 6 M), T with the TYPE, and EP with the part, 0 when
  // empty. The card has EQUIP_ROLE 3 yet gets no letter, while a type 2 row with role 3 gets A in
  // the next test.
  const Case cases[] = {
      {"boss", {"boss", "rare", "Gold", "L", "T2", "EP6"}},
      {"plain", {"", "White", "T16", "EP0"}},
      {"odd", {"a", "", "b", "M", "T10", "EP0"}},
      {"card", {"", "Blue", "T17", "EP0"}},
      {"pet", {"", "White", "H", "T4", "EP11"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.id).DropTags, c.tags) << c.id;
}

TEST_F(ItemStaticDataTest, RowsWithoutAnIdAreDroppedAndARepeatedIdKeepsItsFirstPlace) {
  Fill<ItemStaticData>(
      "ID,TYPE,NAME,EQUIP_ROLE,ICON,STACK_LIMIT\n"
      "a,1,first,,,\n"
      ",1,nameless,,,\n"
      "b,1,bee,0,Icon/b,1\n"
      "a,2,second,3,,\n");
  std::vector<std::string> order;
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) order.push_back(id);
  // The second a overwrites the first in its place, so a still comes before b, and the nameless
  // row leaves no entry at all.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Row("a").NAME, "second");
  EXPECT_EQ(Row("a").TYPE, 2);
  EXPECT_EQ(Row("a").EQUIP_ROLE, "3");
  // The whole set is compared, so a T1 left over from the replaced row would fail here.
  EXPECT_EQ(Row("a").DropTags, (Tags{"", "White", "A", "T2", "EP0"})) << "the replacing row's own tags";
  EXPECT_FALSE(Row("b").EQUIP_ROLE.has_value()) << "a cell 0 leaves none, like an empty one";
  EXPECT_FALSE(Row("a").ICON.has_value());
  EXPECT_EQ(Row("b").IconFullName(), "Icon/b");
  EXPECT_EQ(ItemStaticData::GetStaticData(""), nullptr);
  EXPECT_EQ(ItemStaticData::GetStaticData("c"), nullptr);

  EXPECT_EQ(Row("a").StackLimit(), std::numeric_limits<int32_t>::max()) << "0 reads as no limit";
  EXPECT_EQ(Row("b").StackLimit(), 1);
  // The text has no BreakNeed column, so 1 is what a row holds by default.
  EXPECT_EQ(Row("b").BreakNeed, 1);
}

TEST_F(ItemStaticDataTest, TheEnergyRowIsKnownOnlyWhileLoaded) {
  Fill<ItemStaticData>("ID,TYPE\n1,0\n11,0\n");
  ASSERT_NE(ItemStaticData::EnergyItemStaticData, nullptr);
  EXPECT_EQ(ItemStaticData::EnergyItemStaticData->ID, "11");
  EXPECT_TRUE(ItemStaticData::EnergyItemStaticData->IsEnergyItem());
  // A load without id 11 has to reset the pointer, which would otherwise still refer to a row of
  // the earlier load.
  Fill<ItemStaticData>("ID,TYPE\n1,0\n");
  EXPECT_EQ(ItemStaticData::EnergyItemStaticData, nullptr);
  // Empty text makes the load report failure, and the rows of the previous fill are gone as well.
  EXPECT_FALSE(ItemStaticData::InitStaticData("", true));
  EXPECT_TRUE(ItemStaticData::StaticDataMap().empty());
}

TEST_F(ItemStaticDataTest, VersionAndTagChecks) {
  Fill<ItemStaticData>(
      "ID,TYPE,Color,VersionControl\n"
      "gold,2,4,\n"
      "blue,2,2,x7\n"
      "rune,10,0,7\n");
  // VersionControl 7 names the bit that must be set, so the rune row passes with bit 7 on and
  // fails without it. An empty bit string counts as no bit set.
  BaseBitData on;
  on.SetIndex(7);
  const BaseBitData off;
  EXPECT_TRUE(Row("gold").CheckVersion(off)) << "empty: always on";
  EXPECT_TRUE(Row("blue").CheckVersion(off)) << "not a number: always on";
  EXPECT_FALSE(Row("rune").CheckVersion(off));
  EXPECT_TRUE(Row("rune").CheckVersion(on));
  EXPECT_TRUE(Row("rune").CheckVersion(on.GetBitString()));
  EXPECT_FALSE(Row("rune").CheckVersion(""));

  // The outer list holds alternatives, each inner list the tags that must all be present. The gold
  // row passes by the first, the rune row by T10 alone; the blue row has T2 but not Gold, so
  // neither fits.
  const std::vector<std::vector<std::string>> expression = {{"T2", "Gold"}, {"T10"}};
  EXPECT_TRUE(Row("gold").CheckTags(expression));
  EXPECT_TRUE(Row("rune").CheckTags(expression));
  EXPECT_FALSE(Row("blue").CheckTags(expression));
  EXPECT_FALSE(Row("gold").CheckTags(std::vector<std::vector<std::string>>{})) << "no alternative passes";
  EXPECT_TRUE(Row("blue").CheckTags(std::vector<std::string>{})) << "an empty list of tags passes";
}

TEST_F(ItemStaticDataTest, ListsByHeroTypePartAndColour) {
  Fill<ItemStaticData>(
      "ID,TYPE,Color,EQUIP_ROLE,EQUIP_PART,ExchangeRate,IsCountBag,NAME\n"
      "w1,2,1,3,6,,1,Wa\n"
      "c1,2,4,3,3,,1,Ca\n"
      "w2,2,4,3,6,,1,Wb\n"
      "w3,2,4,3,6,0.5,1,Wc\n"
      "v1,2,4,4,6,,1,Va\n"
      "v2,2,1,4,6,,1,Vb\n"
      "v3,2,4,4,6,,1,Vc\n"
      "x1,2,4,5,6,,1,Xa\n"
      "p1,4,4,3,11,,0,Pa\n"
      "p2,4,4,4,11,,0,Pb\n"
      "s1,8,4,,,,0,Sa\n"
      "r1,10,4,3,,,1,Ra\n"
      "any,2,4,,6,,1,Any\n");
  Fill<EquipClassStaticData>("ID,NextItemID,ExclusiveRole\nw2,w3,77\nw3,,\n");
  EXPECT_EQ(IDs(ItemStaticData::GetAllEquipItemByType("3", ItemStaticData::EquipPart::Weapon)),
            (std::vector<std::string>{"w1", "w2", "w3"}));
  // Both v1 and v3 are weapons of type 4 in colour 4; the earlier row wins.
  EXPECT_EQ(ItemStaticData::GetEquipItemByType("4", ItemStaticData::EquipPart::Weapon, 4)->ID, "v1");
  EXPECT_EQ(ItemStaticData::GetEquipItemByType("6", ItemStaticData::EquipPart::Weapon, 4), nullptr);
  // The pet p1 is listed along with the equipment, but the rune r1 is not, although its role and
  // colour match too. The row without a role is left out as well.
  EXPECT_EQ(IDs(ItemStaticData::GetEquipItem_RoleType_Color("3", 4)),
            (std::vector<std::string>{"c1", "w2", "w3", "p1"}));
  // An empty hero type switches that filter off, so rows without a role appear; the rune stays
  // excluded.
  EXPECT_EQ(IDs(ItemStaticData::GetEquipItem_RoleType_Color("", 4)),
            (std::vector<std::string>{"c1", "w2", "w3", "v1", "v3", "x1", "p1", "p2", "s1", "any"}));
  EXPECT_EQ(IDs(ItemStaticData::GetAllPetStaticData("")), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(IDs(ItemStaticData::GetAllPetStaticData("4")), (std::vector<std::string>{"p2"}));
  const std::vector<std::string> ignore{"p1"};
  // With p1 ignored nothing is left for type 3, as p2 belongs to type 4. A null ignore list skips
  // no pet.
  EXPECT_EQ(ItemStaticData::GetPetByCharacterType("3", &ignore), nullptr);
  EXPECT_EQ(ItemStaticData::GetPetByCharacterType("3", nullptr)->ID, "p1");
  EXPECT_EQ(IDs(ItemStaticData::GettAllRuneItem()), (std::vector<std::string>{"r1"}));
  EXPECT_EQ(IDs(ItemStaticData::GetAllSkillItem()), (std::vector<std::string>{"s1"}));
  EXPECT_EQ(IDs(ItemStaticData::GetExclusiveEquipByRole("77")), (std::vector<std::string>{"w2"}));
  EXPECT_EQ(Row("w2").EquipRole(), "77");
  // The empty text and the missing value are different answers: w3 has a class-up row with an
  // empty ExclusiveRole, w1 has no such row.
  EXPECT_EQ(Row("w3").EquipRole(), "") << "a class-up row without a hero";
  EXPECT_FALSE(Row("w1").EquipRole().has_value()) << "no class-up row";
  EXPECT_EQ(ItemStaticData::NoBagCountIDList(), (std::vector<std::string>{"p1", "p2", "s1"}));
  // Passing true keeps only the row with an ExchangeRate, w3 at 0.5; false lists all 13 rows.
  EXPECT_EQ(ItemStaticData::GetAllItemName(true), (std::vector<std::string>{"w3: Wc"}));
  EXPECT_EQ(ItemStaticData::GetAllItemName(false).size(), 13u);
}

TEST_F(ItemStaticDataTest, ChangeToRoleItemTakesTheSamePlaceInTheOtherHeroTypesList) {
  Fill<ItemStaticData>(
      "ID,TYPE,EQUIP_ROLE,EQUIP_PART\n"
      "a1,2,3,6\n"
      "b1,2,4,6\n"
      "a2,2,3,6\n"
      "a3,2,3,6\n"
      "b2,2,4,6\n"
      "c1,2,5,6\n"
      "b3,2,4,6\n"
      "pa1,4,3,11\n"
      "pa2,4,3,11\n"
      "pb1,4,4,11\n"
      "free,2,,6\n"
      "stone,16,3,\n");
  struct Case {
    const char* from;
    const char* type;
    const char* to;
  };
  // The place is counted within the list of one hero type and part, not in the table. Weapons of
  // type 3 are a1, a2, a3 and of type 4 b1, b2, b3, so a3 at index 2 becomes b3. When the other
  // list is too short, the item itself comes back: pa2 is at index 1, but type 4 has a single pet.
  const Case cases[] = {
      {"a3", "4", "b3"},      {"a1", "4", "b1"},      {"a3", "5", "a3"} /* type 5 has one weapon */,
      {"a2", "3", "a2"},      {"pa1", "4", "pb1"},    {"pa2", "4", "pa2"},
      {"free", "4", "free"},  {"stone", "4", "stone"} /* neither equipment nor pet */,
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.from).ChangeToRoleItem(c.type)->ID, c.to) << c.from << " -> " << c.type;
}

TEST_F(ItemStaticDataTest, SortIndexAndPredicatesFollowTheType) {
  Fill<ItemStaticData>(
      "ID,TYPE,Color,EQUIP_PART,Exp_Lv1,Value\n"
      "1,0,,,,\n"
      "50,0,,,,\n"
      "dust,0,,,,\n"
      "card,17,,,,\n"
      "pet,4,,11,,p9\n"
      "gem,1,,,,g1\n"
      "ticket,22,,,,\n"
      "weird,30,,,,\n"
      "box,9,,,,d7\n"
      "gear,2,4,,,\n"
      "worn,2,4,5,,\n"
      "ore,16,,,5,\n"
      "flat,16,,,,\n"
      "review,14,,,,\n");
  Fill<GemStaticData>("GemID,Color\ng1,3\n");
  EXPECT_EQ(Row("card").SortIndex(), 0);
  EXPECT_EQ(Row("pet").SortIndex(), 1);
  // Types without a sort place of their own share 999, whether they are known, like the gem, or
  // not, like 30.
  for (const char* last : {"gem", "ticket", "weird"}) EXPECT_EQ(Row(last).SortIndex(), 999) << last;
  EXPECT_TRUE(Row("1").IsMoneyOrGold());
  EXPECT_TRUE(ItemStaticData::IsDKPItem("50"));
  // The two checks split the type 0 rows differently: IsDKPItem goes by the id 50, while
  // IsValueDKP accepts dust and refuses 50.
  EXPECT_FALSE(ItemStaticData::IsDKPItem("dust"));
  EXPECT_TRUE(Row("dust").IsValueDKP());
  EXPECT_FALSE(Row("50").IsValueDKP());
  // The Value column means something else for each type: a drop id for the box, a pet id for the
  // pet, a gem id for the gem. The gem's g1 must therefore not come back as a drop id.
  EXPECT_EQ(Row("box").DropID(), "d7");
  EXPECT_EQ(Row("gem").DropID(), "");
  EXPECT_EQ(Row("pet").PetID(), "p9");
  ASSERT_NE(Row("gem").GemStaticData(), nullptr);
  EXPECT_EQ(Row("gem").GemStaticData()->Color, 3);
  EXPECT_EQ(Row("pet").GemStaticData(), nullptr);
  EXPECT_FALSE(Row("gear").IsCanGet()) << "equipment without a part";
  EXPECT_TRUE(Row("worn").IsCanGet());
  EXPECT_FALSE(Row("box").IsCanGet());
  EXPECT_FALSE(Row("review").IsCanGet());
  EXPECT_TRUE(Row("ore").IsCanGet());
  EXPECT_TRUE(Row("gear").IsGoldEquip());
  EXPECT_TRUE(Row("worn").IsShoesEquip());
  EXPECT_TRUE(Row("ore").IsEquipExpItem());
  EXPECT_FALSE(Row("flat").IsEquipExpItem()) << "no experience to give";
  EXPECT_EQ(Row("card").TypeName(), "UI_ItemTypeName_17") << "a key without a text reads as itself";
}

TEST_F(ItemStaticDataTest, ItemScoreFactorsByPart) {
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
      "VARIABLE,VALUE,SValue\nProductOfArmour,1.5,\nProductOfWeapon,3,\nProductOfRing,0.25,\n", true));
  Fill<ItemStaticData>("ID,TYPE,EQUIP_PART\narmour,2,3\nweapon,2,6\nring,2,8\npet,4,11\n");
  // Each part picks its own variable: 3 reads ProductOfArmour, 6 ProductOfWeapon and 8
  // ProductOfRing. A pet and an unknown id both score 0.
  EXPECT_FLOAT_EQ(ItemStaticData::GetScoreOfItemPart("armour"), 1.5f);
  EXPECT_FLOAT_EQ(ItemStaticData::GetScoreOfItemPart("weapon"), 3.0f);
  EXPECT_FLOAT_EQ(ItemStaticData::GetScoreOfItemPart("ring"), 0.25f);
  EXPECT_FLOAT_EQ(ItemStaticData::GetScoreOfItemPart("pet"), 0.0f);
  EXPECT_FLOAT_EQ(ItemStaticData::GetScoreOfItemPart("nothing"), 0.0f);
}

TEST_F(ItemStaticDataTest, LooksGiveTheirPartNamesToEquipmentAndSkins) {
  Fill<EquipShowStaticData>("ID,EQUIP_NAME,Live2DPartNames\ns1,head-arm,\ns2,leg,L2D_leg\nbare,,\n");
  Fill<ItemStaticData>("ID,TYPE,EquipShow\ngear,2,s1-gone-bare-s2\nskin,13,s2\npet,4,s1\n");
  // The ids are returned as written, even gone, which has no look row. The name list then skips
  // gone and adds nothing for bare, leaving head and arm from s1 and leg from s2.
  EXPECT_EQ(Row("gear").EquipShows(), (std::vector<std::string>{"s1", "gone", "bare", "s2"}));
  EXPECT_EQ(Row("gear").EquipNameList(), (std::vector<std::string>{"head", "arm", "leg"}));
  EXPECT_EQ(Row("skin").EquipNameList(), (std::vector<std::string>{"leg"}));
  // The pet's cell names a real look, so the missing value comes from its type and not from a
  // failed lookup.
  EXPECT_FALSE(Row("pet").EquipNameList().has_value());
  EXPECT_EQ(Row("gear").Live2DPartNames(), "L2D_leg");
  EXPECT_EQ(Row("skin").Live2DPartNames(), "") << "only equipment";
}

TEST_F(ItemStaticDataTest, TheReferenceTableAnswersNoneUntilLoaded) {
  EXPECT_EQ(ItemReferenceStaticData::GetStaticData("x", 1), nullptr);
  EXPECT_EQ(ItemReferenceStaticData::GetAttributeData("x", 1), nullptr);
  Fill<AttributeStaticData>("ID,ATTACK\nATK1,5\n");
  Fill<ItemReferenceStaticData>("ItemID,Level,AttributeID\nx,1,ATK1\nx,2,\nx,3,\n");
  const ItemReferenceStaticData* first = ItemReferenceStaticData::GetStaticData("x", 1);
  ASSERT_NE(first, nullptr);
  // Addresses are compared: the result has to be the attribute table's own row, not an equal copy.
  EXPECT_EQ(first->AttributeStaticData(), &AttributeStaticData::GetStaticData("ATK1"));
  EXPECT_EQ(ItemReferenceStaticData::GetAttributeData("x", 2), nullptr) << "a row without an attribute row";
  EXPECT_FALSE(first->IsMaxLevel());
  EXPECT_TRUE(ItemReferenceStaticData::GetStaticData("x", 3)->IsMaxLevel());
  // The results fit an argument counted in levels above the row's own: from level 1, two more
  // reach level 3, which has a row, while three would need level 4, which has none.
  EXPECT_TRUE(first->IsMaxLevel(3));
  EXPECT_FALSE(first->IsMaxLevel(2));
}

}  // namespace
