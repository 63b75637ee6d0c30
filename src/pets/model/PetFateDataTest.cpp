#include "pets/model/PetFateData.h"

#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "pets/model/PetFateStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PetFates : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\npet,4\nsword,2\n", true));
    ASSERT_TRUE(PetFateStaticData::InitStaticData(
        "FateID,PetID,PartnerID,Class,Awakening\n"
        "CLASS2,cat,dog,2,0\n"
        "AWAKE,cat,dog,0,1\n"
        "PAIR,cat,dog-owl,0,0\n"
        "ALONE,owl,-,0,0\n",
        true));
  }
  void TearDown() override {
    ItemStaticData::ClearStaticData();
    PetFateStaticData::ClearStaticData();
  }

  static ItemData Pet(const std::string& petID, int32_t petClass, bool awakened, const std::string& tableID = "pet") {
    ItemData item;
    item.ChangeStaticID(tableID);
    item.PetData = std::make_shared<PetData>();
    item.PetData->PetID = petID;
    item.PetData->Class = petClass;
    item.PetData->Awakened = awakened;
    return item;
  }

  static InsertionOrderedMap<std::vector<std::string>> Fates(const std::vector<ItemData>& items) {
    std::vector<const ItemData*> list;
    for (const ItemData& item : items) list.push_back(&item);
    return PetFateData::RefreshPetFate(list).PetFateMap;
  }
};

TEST_F(PetFates, AFateNeedsEveryPartnerOwnedWithItsClassAndAwakening) {
  using Map = InsertionOrderedMap<std::vector<std::string>>;
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 2, false)}), (Map{{"cat", {"CLASS2"}}}));
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 0, true)}), (Map{{"cat", {"AWAKE"}}}));
  EXPECT_EQ(Fates({Pet("owl", 0, false), Pet("cat", 0, false), Pet("dog", 3, true)}),
            (Map{{"owl", {"ALONE"}}, {"cat", {"CLASS2", "AWAKE", "PAIR"}}}))
      << "owners in the order met, fates in table order; an empty partner entry names nobody";
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 0, false), Pet("dog", 3, true)}), Map{})
      << "the first item of a pet is the owned one";
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 3, true, "sword")}), Map{}) << "not a pet item";
}

}  // namespace
