/*
 * Checks fate activation, partner terms and bonus sums against small tables. The activation tests
 * pass pet items through RefreshPetFate, while the bonus test fills PetFateMap by hand and needs
 * no items. The tables are static and outlive a test, so TearDown clears them, and a test that
 * needs other fates forces its own load over that of SetUp.
 */
#include "pets/model/PetFateData.h"

#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "pets/AccountBuffManager.h"
#include "pets/model/PetFateStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PetFates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The "sword" row lets a test put pet data on an item that is not of the pet type.
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\npet,4\nsword,2\n", true));
    // CLASS2 and AWAKE each ask for one term only, so either can fail alone. PAIR needs two
    // partners, and the "-" of ALONE splits into empty pieces.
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
    PetFateSkillStaticData::ClearStaticData();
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

  // The pointers refer to the elements of items, which outlives the call; the returned map holds
  // only strings.
  static InsertionOrderedMap<std::vector<std::string>> Fates(const std::vector<ItemData>& items) {
    std::vector<const ItemData*> list;
    for (const ItemData& item : items) list.push_back(&item);
    return PetFateData::RefreshPetFate(list).PetFateMap;
  }
};

TEST_F(PetFates, AFateNeedsEveryPartnerOwnedWithItsClassAndAwakening) {
  using Map = InsertionOrderedMap<std::vector<std::string>>;
  // A dog of class 2 that is not awakened meets CLASS2 (2 is enough for 2), fails AWAKE, and PAIR
  // lacks its owl.
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 2, false)}), (Map{{"cat", {"CLASS2"}}}));
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 0, true)}), (Map{{"cat", {"AWAKE"}}}));
  // The dog meets both terms and the owl completes PAIR; class 0 is enough for it there.
  EXPECT_EQ(Fates({Pet("owl", 0, false), Pet("cat", 0, false), Pet("dog", 3, true)}),
            (Map{{"owl", {"ALONE"}}, {"cat", {"CLASS2", "AWAKE", "PAIR"}}}))
      << "owners in the order met, fates in table order; an empty partner entry names nobody";
  // The second dog would meet both terms, but the first one, at class 0 and not awakened, is the
  // one compared.
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 0, false), Pet("dog", 3, true)}), Map{})
      << "the first item of a pet is the owned one";
  EXPECT_EQ(Fates({Pet("cat", 0, false), Pet("dog", 3, true, "sword")}), Map{}) << "not a pet item";
}

TEST_F(PetFates, ATrailingDashNeedsOnlyTheNamedPartnerAtItsClassAndAwakening) {
  // "12-" splits into "12" and an empty piece, so pet 12 is the only partner to check.
  ASSERT_TRUE(PetFateStaticData::InitStaticData(
      "FateID,PetID,PartnerID,Class,Awakening\nBOND,13,12-,2,1\n", true));
  using Map = InsertionOrderedMap<std::vector<std::string>>;
  EXPECT_EQ(Fates({Pet("13", 0, false), Pet("12", 2, false)}), Map{}) << "not awakened";
  EXPECT_EQ(Fates({Pet("13", 0, false), Pet("12", 2, true)}), (Map{{"13", {"BOND"}}}));
  EXPECT_EQ(Fates({Pet("13", 0, false), Pet("12", 1, true)}), Map{}) << "a class below";
  // Only owned pets are walked as owners, so a fitting partner alone activates nothing.
  EXPECT_EQ(Fates({Pet("12", 2, true)}), Map{}) << "the owner is not owned";
}

TEST_F(PetFates, BonusRowsSumEveryColumnAndJoinTheExtraDrops) {
  ASSERT_TRUE(PetFateStaticData::InitStaticData(
      "FateID,PetID,PartnerID,FateSkill,SkillStatus\n"
      "F1,cat,,SK_A,ST_1\n"
      "F2,cat,,SK_B,\n"
      "F3,dog,,SK_NONE,ST_3\n",
      true));
  ASSERT_TRUE(PetFateSkillStaticData::InitStaticData(
      "ID,EnergyMax,UpgradeRuneMoney,DispatchExtraDrop,DispatchRate_Thunder,DispatchRate_Physical,ResetTouch\n"
      "SK_A,5,0.1,A,0.25,0.1,1\n"
      "SK_B,7,0.2,B,0.5,0.2,\n",
      true));
  // With no fates nothing is added, so the joined text stays empty and has no "-".
  const PetFateData none;
  EXPECT_EQ(none.GetAllAbiltiy().DispatchExtraDrop, "");
  EXPECT_EQ(none.GetAllAbiltiy().EnergyMax, 0);
  EXPECT_EQ(AccountBuffManager::UpgradeRuneMoneyReduce(none), 0.0f);

  PetFateData fates;
  fates.PetFateMap.Set("cat", {"F1", "F2"});
  fates.PetFateMap.Set("dog", {"F3"});
  const PetFateSkillStaticData all = fates.GetAllAbiltiy();
  EXPECT_EQ(all.ID, "");
  // Defaults plus SK_A give "-A", and adding SK_B gives "-A-B". F3 is skipped before any addition,
  // so no trailing "-" appears.
  EXPECT_EQ(all.DispatchExtraDrop, "-A-B") << "F3's bonus row is absent: it adds nothing";
  // 0.1 and 0.2 have no exact float form, hence the tolerance; 0.25 + 0.5 below is exact and can
  // be compared directly.
  EXPECT_NEAR(all.DispatchRate_Physical, 0.3f, 1e-6f);
  const PetFateSkillStaticData* a = PetFateSkillStaticData::GetPetFateSkillData("SK_A");
  EXPECT_EQ(SumPetFateSkill(a, nullptr).DispatchExtraDrop, "A-") << "a missing operand is a row of defaults";
  EXPECT_EQ(SumPetFateSkill(nullptr, a).EnergyMax, 5);
  // 5 from SK_A plus 7 from SK_B.
  EXPECT_EQ(fates.GetFateAbility("cat").EnergyMax, 12);
  EXPECT_EQ(fates.GetFateAbility("dog").EnergyMax, 0);
  // PetSkillStatus reads the fate row alone, so F3 gives its status although its bonus row is
  // absent.
  EXPECT_EQ(fates.PetSkillStatus("dog"), (std::vector<std::string>{"ST_3"})) << "still active";
  // F2 is active too, but its SkillStatus is blank and yields no entry.
  EXPECT_EQ(fates.PetSkillStatus("cat"), (std::vector<std::string>{"ST_1"}));

  EXPECT_EQ(AccountBuffManager::PetAddMaxHP(fates), 12);
  EXPECT_NEAR(AccountBuffManager::UpgradeRuneMoneyReduce(fates), 0.3f, 1e-6f);
  EXPECT_EQ(AccountBuffManager::DispatchRate_Tunder(fates), 0.75f) << "the thunder column";
  EXPECT_EQ(AccountBuffManager::DispatchExtraDrop(fates), "-A-B");
  EXPECT_EQ(AccountBuffManager::PetTouchHeadResetTimes(fates), 1) << "PetResetTimes absent: 0";
}

}  // namespace
