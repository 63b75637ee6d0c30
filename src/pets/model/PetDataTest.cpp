// The pet record: its held rows, love-level cap, affection gain, battle
// vector and affection tier.

#include "pets/model/PetData.h"

#include "foundation/core/JsonSerializer.h"
#include "pets/model/testing/PetTablesFixture.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using item_testing::Fill;

// Pet 12 has class rows 0 and 1 but level rows only for love levels 1 and 2, so at love level 3 it
// has a class row and no level row. The love-level table runs to 5, the MaxLv of class 1.
class PetDataTest : public pet_testing::PetModelTest {
 protected:
  void SetUp() override {
    PetModelTest::SetUp();
    // InitialClass 1 differs from the member default 0, so a test can tell whether the constructor
    // read the row.
    Fill<PetStaticData>("ID,InitialClass\n12,1\n");
    Fill<PetClassRefrenceStaticData>("ID,Class,MaxLv,UnAwakeAttribute,UnAwakeAttrRate\n12,0,3,A10,\n12,1,5,A10,2\n");
    Fill<PetLevelRefrenceStaticData>("ID,Level,FightAttributeRate\n12,1,0.5\n12,2,1\n");
    Fill<PetLoveLevelStaticData>("LoveLevel,LoveValue\n1,100\n2,200\n3,400\n4,800\n5,1600\n");
    Fill<AttributeStaticData>("ID,ATTACK\nA10,10\n");
  }

  // Sets the fields one by one instead of using the id constructor, so no key is held when a test
  // makes its first read.
  static PetData Pet(int32_t petClass, int32_t feelLevel, float feeling) {
    PetData pet;
    pet.PetID = "12";
    pet.Class = petClass;
    pet.FeelLevel = feelLevel;
    pet.Feeling = feeling;
    return pet;
  }
};

TEST_F(PetDataTest, ANotOwnedPetStartsAtItsFirstClassAndAServersPetAtLoveLevelOne) {
  const PetData notOwned("12");
  EXPECT_EQ(notOwned.Class, 1);
  EXPECT_EQ(notOwned.FeelLevel, 1);
  // No row for this id: Class keeps its member default.
  EXPECT_EQ(PetData("none").Class, 0);

  // FeelLevel is left out of the text, so the member default of 1 has to survive the read.
  JsonResult<PetData> read =
      JsonSerializer::s_JsonSerializer.DeserializeFromString<PetData>(R"({"PetID":"12","Class":1,"Feeling":5})");
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_EQ(read->FeelLevel, 1);
  // This read fills the held class key before the record is written, so the count of five below is
  // taken with a key present.
  ASSERT_NE(read->PetClassRefrenceStaticData(), nullptr);
  const boost::json::object written = JsonSerializer::s_JsonSerializer.SerializeToJson(*read);
  EXPECT_EQ(written.size(), 5u) << "the held rows are not part of the JSON form";
}

TEST_F(PetDataTest, RowsAreKeyedAtTheFirstReadThatFindsOne) {
  PetData pet = Pet(1, 1, 0);
  const PetLevelRefrenceStaticData* first = pet.PetLevelRefrenceStaticData();
  ASSERT_NE(first, nullptr);
  // Level 2 has a row of its own, so a lookup by the current level would return Level 2 below.
  pet.FeelLevel = 2;
  EXPECT_EQ(pet.PetLevelRefrenceStaticData()->Level, 1) << "a later FeelLevel keeps the row read before";
  // The class row has not been read yet, so this change still counts, unlike the one to FeelLevel.
  pet.Class = 0;
  ASSERT_NE(pet.PetClassRefrenceStaticData(), nullptr);
  EXPECT_EQ(pet.PetClassRefrenceStaticData()->Class, 0) << "not read before: the current class";

  PetData missing = Pet(7, 1, 0);
  EXPECT_EQ(missing.PetClassRefrenceStaticData(), nullptr);
  // The miss on class 7 left the key empty, which is why the new class is picked up.
  missing.Class = 1;
  ASSERT_NE(missing.PetClassRefrenceStaticData(), nullptr) << "a miss takes the key afresh";
  EXPECT_EQ(missing.PetClassRefrenceStaticData()->MaxLv, 5);

  // A forced reload frees the rows; the record finds the new ones by its key.
  Fill<PetClassRefrenceStaticData>("ID,Class,MaxLv\n12,1,9\n");
  // The held key is pet 12 with class 1, and the refilled table has a row under it, now with MaxLv
  // 9 instead of 5.
  ASSERT_NE(missing.PetClassRefrenceStaticData(), nullptr);
  EXPECT_EQ(missing.PetClassRefrenceStaticData()->MaxLv, 9);
}

TEST_F(PetDataTest, TheCapIsTheClassRowsUnlessTheAccountLevelHoldsItLower) {
  Fill<LevelEventStaticData>("Level,PetLvRestrict\n1,4\n2,9\n");
  const LevelEventStaticData* low = LevelEventStaticData::GetStaticData(1);
  const LevelEventStaticData* high = LevelEventStaticData::GetStaticData(2);
  // Love level 4 sits between the two caps: it reaches min(5, 4) = 4 but stays below min(5, 9) =
  // 5.
  const PetData pet = Pet(1, 4, 0);
  EXPECT_EQ(pet.MaxLevel(low), 4);
  EXPECT_TRUE(pet.IsMaxLevel(low));
  EXPECT_EQ(pet.MaxLevel(high), 5);
  EXPECT_FALSE(pet.IsMaxLevel(high));
  EXPECT_EQ(pet.MaxLevel(nullptr), 5) << "without an account level row: the class row's";

  // Class 7 has no row, so the cap is 0 whatever the account level allows.
  const PetData noClass = Pet(7, 1, 0);
  EXPECT_EQ(noClass.MaxLevel(high), 0);
  EXPECT_TRUE(noClass.IsMaxLevel(high));
  EXPECT_EQ(noClass.AttributeStaticData().ATTACK, 0);
  EXPECT_EQ(Pet(1, 3, 0).AttributeStaticData().ATTACK, 0) << "no level row";
  EXPECT_EQ(Pet(1, 1, 0).AttributeStaticData().ATTACK, 10) << "10 at class rate 2, level rate 0.5";
}

TEST_F(PetDataTest, AffectionRaisesTheLoveLevelThroughEveryThresholdUpToTheCap) {
  Fill<LevelEventStaticData>("Level,PetLvRestrict\n1,4\n");
  const LevelEventStaticData* account = LevelEventStaticData::GetStaticData(1);

  PetData pet = Pet(1, 1, 50);
  // 50 + 200 = 250 passes 100 and 200 and stops below 400, which gives two level-ups in one call.
  pet.AddFeeling(200, account);
  EXPECT_EQ(pet.FeelLevel, 3) << "past 100 and 200";
  EXPECT_EQ(pet.Feeling, 250.0f);

  // 2250 is past the thresholds 800 and 1600 as well, so only the cap of min(5, 4) = 4 ends the
  // climb here.
  pet.AddFeeling(2000, account);
  EXPECT_EQ(pet.FeelLevel, 4) << "the account level holds it at 4";
  EXPECT_EQ(pet.Feeling, 2250.0f) << "the whole amount stays";

  // AddFeeling returns before the addition when the pet is at the cap, so Feeling does not move
  // either.
  pet.AddFeeling(10, account);
  EXPECT_EQ(pet.Feeling, 2250.0f) << "at the cap the amount is lost";
  EXPECT_EQ(pet.FeelLevel, 4);
  EXPECT_EQ(pet.NextLevelStaticData()->LoveLevel, 5);
  EXPECT_EQ(pet.FeelLevelStaticData()->LoveValue, 800);
}

TEST_F(PetDataTest, TheAffectionTierIgnoresTheMiddleConstant) {
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
      "VARIABLE,VALUE,SValue\nPetFeelingProduct0,0.25,\nPetFeelingProduct1,0.5,\nPetFeelingProduct2,0.75,\n"
      "PetFeelingProduct3,1.0,\nPetFeelingProduct4,1.5,\n",
      true));
  // The cases sit on the bounds: 25 is still tier 0 because that bound is strict, while 50, 100
  // and 150 already belong to the higher tier. 75 is Product2 times 100 and changes nothing.
  const std::vector<std::pair<float, int32_t>> cases = {{0, 0},   {25, 0},  {25.5f, 1}, {50, 2},
                                                        {75, 2},  {99, 2},  {100, 3},   {150, 4}};
  for (const auto& [feeling, tier] : cases) {
    EXPECT_EQ(Pet(0, 1, feeling).FeelProductIndex(), tier) << feeling;
  }
  EXPECT_EQ(Pet(0, 1, 150).FeelProduct(), 1.5f);
  // 60 lies between 50 and 100, so it is tier 2, whose value is Product2 although Product1 bounds
  // the tier.
  EXPECT_EQ(Pet(0, 1, 60).FeelProduct(), 0.75f) << "tier 2's constant";
}

}  // namespace
