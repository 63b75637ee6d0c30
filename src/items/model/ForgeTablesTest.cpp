/*
 * Loads small hand-written tables and checks how recipes are filtered by kind and switches and
 * then sorted, and how merge events are told empty and found by pet. Switches builds the bit
 * string that the recipe lookups take as their second argument.
 */
#include "foundation/core/BaseBitData.h"
#include "items/model/GemMergeEventStaticData.h"
#include "items/model/ItemExchangeStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using item_testing::IDs;
using Type = ItemExchangeStaticData::eType;

class ForgeTablesTest : public item_testing::ItemModelTest {};

std::string Switches(std::initializer_list<int> bits) {
  BaseBitData data;
  for (int bit : bits) data.SetIndex(bit);
  return data.GetBitString();
}

TEST_F(ForgeTablesTest, RecipesOfAKindAreOfferedBestFirstUnderTheirSwitches) {
  // Kind 1 has a, b, c, e and f; b stands twice but is listed once. Sort values 9, 5 and 1 give b,
  // a, c, and with bit 168 set e comes in with its 7 between b and a. The x of f is no bit number,
  // and f stays off in both lists.
  Fill<ItemExchangeStaticData>(
      "ID,Type,SortValue,Version\n"
      "a,1,5,\nb,1,9,\n,1,99,\nc,1,1,\nd,2,50,\ne,1,7,168\nf,1,8,x\nb,1,9,\n");
  EXPECT_EQ(IDs(ItemExchangeStaticData::GetStaticDataList(Type::EquipMaterial, "")),
            (std::vector<std::string>{"b", "a", "c"}))
      << "the row without an ID is skipped, the switched rows are off";
  EXPECT_EQ(IDs(ItemExchangeStaticData::GetStaticDataList(Type::EquipMaterial, Switches({168}))),
            (std::vector<std::string>{"b", "e", "a", "c"}));
  EXPECT_EQ(IDs(ItemExchangeStaticData::GetStaticDataList(Type::SkillMaterial, "")), (std::vector<std::string>{"d"}));
  EXPECT_TRUE(ItemExchangeStaticData::GetStaticDataList(Type::Role, Switches({168})).empty());

  EXPECT_TRUE(ItemExchangeStaticData::InitStaticData("ID\nz\n", false)) << "a second load keeps the first";
  EXPECT_NE(ItemExchangeStaticData::GetStaticData("a"), nullptr);
}

TEST_F(ForgeTablesTest, AMergeEventIsEmptyOnlyWhenItBringsNothing) {
  Fill<GemMergeEventStaticData>(
      "EventID,PetID,Exp,ReturnGemCount,Discount\nnone,,0,0,0\nexp,P,1,0,0\ngems,P,0,2,0\nsale,Q,0,0,0.5\n");
  for (const auto& [id, empty] :
       std::vector<std::pair<std::string, bool>>{{"none", true}, {"exp", false}, {"gems", false}, {"sale", false}})
    EXPECT_EQ(GemMergeEventStaticData::GetStaticData(id)->IsEmptyEvent(), empty) << id;
  // Only exp and gems name P, and they must come back in table order.
  std::vector<std::string> byPet;
  for (const GemMergeEventStaticData* row : GemMergeEventStaticData::GetStaticDataListByPetID("P"))
    byPet.push_back(row->EventID);
  EXPECT_EQ(byPet, (std::vector<std::string>{"exp", "gems"}));
  EXPECT_TRUE(GemMergeEventStaticData::GetStaticDataListByPetID("R").empty());
}

}  // namespace
