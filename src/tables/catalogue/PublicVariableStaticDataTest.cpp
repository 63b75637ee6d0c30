/*
 * Checks the constants table from its descriptor list through loading and typed reads to the gold
 * price and the link to the hero formulas. The cases feed small CSV texts to the real loader and
 * read back through the public accessors. Table and installed reader are static state, so the
 * fixture cleans them around the tests.
 */
#include "tables/catalogue/PublicVariableStaticData.h"

#include "hero/model/AttributeConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Starts from an empty table and undoes both the rows and the installed reader afterwards, so that
// no test depends on what ran before it.
class PublicVariableStaticDataTest : public ::testing::Test {
 protected:
  void SetUp() override { PublicVariableStaticData::s_StaticDataMap.clear(); }
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    AttributeConstants::Reset();
  }
  // Prepends the header line, so callers pass data rows only. Loading is forced by default because
  // an unforced load would keep rows from an earlier call in the same test. A failed ASSERT_TRUE
  // leaves this helper only; the calling test goes on.
  static void Load(const std::string& rows, bool force = true) {
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\n" + rows, force));
  }
  using Form = PublicVariableStaticData::Form;
};

// Pins the size of the list and its split by form: 122 + 45 + 5 + 4 + 2 = 178. Adding, removing or
// retyping a constant means updating these numbers.
TEST_F(PublicVariableStaticDataTest, TheListNamesEveryConstantOnceInItsForm) {
  const auto& list = PublicVariableStaticData::kDescriptors;
  std::set<std::string_view> keys;
  std::map<Form, int> forms;
  for (const auto& d : list) {
    EXPECT_TRUE(keys.insert(d.Key).second) << "repeated key " << d.Key;
    ++forms[d.Form];
    // An accessor may differ from its key only for the two known aliases, which catches a typo in
    // either column.
    if (d.Accessor != d.Key) {
      EXPECT_TRUE(d.Key == "RuneID" || d.Key == "LuckyCat") << d.Accessor;
    }
  }
  EXPECT_EQ(list.size(), 178u);
  EXPECT_EQ(forms[Form::Float], 122);
  EXPECT_EQ(forms[Form::Int], 45);
  EXPECT_EQ(forms[Form::Text], 5);
  EXPECT_EQ(forms[Form::FloatText], 4);
  EXPECT_EQ(forms[Form::IntText], 2);
}

TEST_F(PublicVariableStaticDataTest, AnEmptyTableGivesEachFormItsMissingValue) {
  const std::map<Form, std::string> missing = {
      {Form::Float, "0"}, {Form::Int, "0"}, {Form::Text, ""}, {Form::FloatText, "0"}, {Form::IntText, "0"}};
  // Walks the whole descriptor list, so a newly added constant is covered without a new line here.
  for (const auto& d : PublicVariableStaticData::kDescriptors)
    EXPECT_EQ(PublicVariableStaticData::ReadAsText(d), missing.at(d.Form)) << d.Key;
  EXPECT_EQ(PublicVariableStaticData::RuneItemID(), "0");
  EXPECT_EQ(PublicVariableStaticData::LittleMaryKeyItemID(), "0");
  EXPECT_EQ(PublicVariableStaticData::AddBagSizeGold(), "");
  EXPECT_EQ(PublicVariableStaticData::BagMaxSize(), 0);
  EXPECT_EQ(PublicVariableStaticData::GetStaticData("Nothing").VARIABLE, "");
  EXPECT_TRUE(PublicVariableStaticData::s_StaticDataMap.empty()) << "a miss stores nothing";
}

TEST_F(PublicVariableStaticDataTest, EachFormReadsItsColumn) {
  // Rows with two cells leave SValue out, while the text constants fill VALUE with a placeholder
  // number and carry their content in the third cell.
  Load("BagMaxSize,2.9\nAddBagSize,-2.9\nStrToDMG,1.25\nRuneID,250\nPetGiftDrop,123456789\n"
       "PetExpItem,0.5\nFirstAddGoldDropID,-7.8\nAddBagSizeGold,0,100-200-400\nSkillUnlockStage,1,0\n"
       "LuckyCat,3\nMonthCardDays,30000000000\n");
  EXPECT_EQ(PublicVariableStaticData::BagMaxSize(), 2);
  EXPECT_EQ(PublicVariableStaticData::AddBagSize(), -2) << "truncated toward zero";
  EXPECT_FLOAT_EQ(PublicVariableStaticData::StrToDMG(), 1.25f);
  EXPECT_EQ(PublicVariableStaticData::RuneItemID(), "250") << "reads the key RuneID";
  // Seven significant digits of 123456789 round to 1.234568, and the general format then switches
  // to an exponent.
  EXPECT_EQ(PublicVariableStaticData::PetGiftDrop(), "1.234568E+08") << "more than 7 digits";
  EXPECT_EQ(PublicVariableStaticData::PetExpItem(), "0.5");
  // Goes through the integer read first, so -7.8 loses its fraction toward zero before it becomes
  // text.
  EXPECT_EQ(PublicVariableStaticData::FirstAddGoldDropID(), "-7");
  EXPECT_EQ(PublicVariableStaticData::AddBagSizeGold(), "100-200-400");
  EXPECT_EQ(PublicVariableStaticData::SkillUnlockStage(), "") << "an SValue of 0 reads as empty";
  EXPECT_FLOAT_EQ(PublicVariableStaticData::LuckyCatShowMsg(), 3.0f) << "reads the key LuckyCat";
  EXPECT_EQ(PublicVariableStaticData::MonthCardDays(), INT32_MAX) << "saturates";
}

TEST_F(PublicVariableStaticDataTest, LoadingKeepsTheLastRowOfAKeyAndForcedReloadsReplaceTheTable) {
  // Covers a repeated key and an empty key in one load: four rows go in and two remain.
  Load("AddBagSize,5\n,9\nAddBagSize,10\nBagMaxSize,40\n");
  EXPECT_EQ(PublicVariableStaticData::AddBagSize(), 10);
  EXPECT_EQ(PublicVariableStaticData::s_StaticDataMap.size(), 2u) << "the row without a key is dropped";

  Load("BagMaxSize,80\n", false);
  EXPECT_EQ(PublicVariableStaticData::BagMaxSize(), 40) << "unforced: kept";
  Load("BagMaxSize,80\n");
  EXPECT_EQ(PublicVariableStaticData::BagMaxSize(), 80);
  EXPECT_EQ(PublicVariableStaticData::AddBagSize(), 0) << "gone with the forced reload";
  // Calls the loader directly, because Load always supplies a header and asserts success.
  EXPECT_FALSE(PublicVariableStaticData::InitStaticData("", true));
}

TEST_F(PublicVariableStaticDataTest, QuickChargeCostRoundsUpAndNeverDividesByZero) {
  Load("QuickCharge,10\n");
  struct Case {
    int32_t lessMoney;
    int32_t gold;
  };
  // The -25 case shows that the sign is dropped and the remainder rounds up, while 20 divides
  // evenly and adds nothing. For INT32_MIN the magnitude 2147483648 over 10 is 214748364 remainder
  // 8, hence 214748365.
  for (const Case& c : {Case{-25, 3}, Case{20, 2}, Case{0, 0}, Case{1, 1}, Case{INT32_MIN, 214748365}})
    EXPECT_EQ(PublicVariableStaticData::GetQuickChargeGoldCost(c.lessMoney), c.gold) << c.lessMoney;

  // A price of zero or below counts as 1, so the cost equals the magnitude until it hits the
  // int32_t ceiling.
  for (const char* rows : {"QuickCharge,0\n", "QuickCharge,-4\n"}) {
    Load(rows);
    EXPECT_EQ(PublicVariableStaticData::GetQuickChargeGoldCost(-25), 25) << rows;
    EXPECT_EQ(PublicVariableStaticData::GetQuickChargeGoldCost(INT32_MIN), INT32_MAX) << rows;
  }
}

TEST_F(PublicVariableStaticDataTest, TheHeroFormulasReadTheTableOnceInstalled) {
  Load("StrToDMG,2.5\nCRTChange,100\n");
  // Has to be read before Install: it shows that loaded rows alone do not reach the formulas.
  EXPECT_FLOAT_EQ(AttributeConstants::StrToDMG(), 0.0f);
  PublicVariableStaticData::Install();
  EXPECT_FLOAT_EQ(AttributeConstants::StrToDMG(), 2.5f);
  EXPECT_FLOAT_EQ(AttributeConstants::CRTChange(), 100.0f);
  // No row was loaded for this constant, so the installed reader passes on the default 0.
  EXPECT_FLOAT_EQ(AttributeConstants::ValueHP(), 0.0f);
}

}  // namespace
