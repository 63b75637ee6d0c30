/*
 * Checks skins and hero voices against small tables typed into the fixtures, so each expected
 * value goes back to a row in SetUp. The skin tests cover default IDs, the listing by feature
 * switch and the sums of attribute groups. The voice tests cover the key made of hero and trigger,
 * then the random choice among a row's sounds.
 */
#include "hero/model/FashionStaticData.h"
#include "hero/model/RoleSoundStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "startup/testing/AccountTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using hero_testing::Fill;
using hero_testing::HeroModelTest;

class Skins : public HeroModelTest {
 protected:
  void SetUp() override {
    HeroModelTest::SetUp();
    Fill<AttributeGroupStaticData>("GroupID,AttributeName,AddupValue,AddupValue2\nG1,ATTACK,5,\nG2,DEFENSE,3,\n");
    // The rows set up the edge cases: 501 has a doubled "-" and a switch bit, one row has no ID,
    // and 503 comes twice.
    Fill<FashionStaticData>(
        "ID,Role,Image,AttributeGroup,Source,Version\n"
        "1,7,Own_7,,0,\n"
        "501,7,Gold_7,G1--G2,1,12\n"
        ",7,Nameless,G1,,\n"
        "502,8,Winter_8,G2,2,\n"
        "503,7,Summer_7,,,\n"
        "503,7,Summer_7b,,,\n");
  }

  static std::vector<std::string> ListedFor(const std::string& hero, const std::string& bits) {
    std::vector<std::string> ids;
    for (const FashionStaticData* skin : FashionStaticData::GetStaticDataListByRole(hero, bits))
      ids.push_back(skin->ID);
    return ids;
  }
};

TEST_F(Skins, DefaultIDsAreEmptyOrUpToFiveHundred) {
  struct Case {
    const char* id;
    bool isDefault;
  };
  // The bound is inclusive, and text that is no number, such as "x", is not a default ID.
  for (const Case& c : {Case{"1", true}, Case{"500", true}, Case{"", true}, Case{"501", false}, Case{"x", false}}) {
    FashionStaticData skin;
    skin.ID = c.id;
    EXPECT_EQ(skin.IsDefaultID(), c.isDefault) << c.id;
  }
}

TEST_F(Skins, ARowWithAVersionIsListedOnlyWhileItsBitIsSet) {
  EXPECT_EQ(ListedFor("7", account_testing::Switches({})), (std::vector<std::string>{"1", "503"}));
  EXPECT_EQ(ListedFor("7", account_testing::Switches({12})), (std::vector<std::string>{"1", "501", "503"}));
  EXPECT_EQ(ListedFor("7", ""), (std::vector<std::string>{"1", "503"}));
  EXPECT_TRUE(ListedFor("", account_testing::Switches({12})).empty());
  EXPECT_EQ(FashionStaticData::GetStaticData("503").Image, "Summer_7b") << "a later row replaces the earlier";
}

TEST_F(Skins, AMissingSkinIsAnEmptyRowAndGroupsSkipEmptyParts) {
  const FashionStaticData& none = FashionStaticData::GetStaticData("404");
  EXPECT_EQ(none.Role, "");
  EXPECT_EQ(hero_testing::NonDefaultFields(none.AttributeData().AttributeStaticData()), "");

  const FashionStaticData& gold = FashionStaticData::GetStaticData("501");
  EXPECT_EQ(gold.AttributeGroupList(), (std::vector<std::string>{"G1", "G2"}));
  EXPECT_EQ(hero_testing::NonDefaultFields(gold.AttributeData().AttributeStaticData()), "ATTACK=5 DEFENSE=3");
  EXPECT_EQ(gold.SkinImageFullName(), "Icon/character/Gold_7");
  // Of six rows one has no ID and two share 503, which leaves 1, 501, 502 and 503.
  EXPECT_EQ(FashionStaticData::s_StaticDataMap.size(), 4u) << "the row without an ID is skipped";
}

class Voices : public HeroModelTest {
 protected:
  void SetUp() override {
    HeroModelTest::SetUp();
    Fill<CharacterStaticData>("ID,MODEL_NAME\n7,P_Knight\n");
    Fill<RoleSoundStaticData>(
        "RoleID,TriggerID,Sounds\n"
        "7,Attack,grunt_a--grunt_b\n"
        ",Hurt,ouch\n"
        "7,Skill,old\n"
        "7,Skill,new\n");
  }
};

TEST_F(Voices, RowsAreKeyedByHeroAndTriggerWithZeroForAnEmptyHero) {
  ASSERT_NE(RoleSoundStaticData::GetStaticData("0", "Hurt"), nullptr);
  EXPECT_EQ(RoleSoundStaticData::GetStaticData("0", "Hurt")->ID(), "0_Hurt");
  EXPECT_EQ(RoleSoundStaticData::GetStaticData("7", "Skill")->Sounds, "new");
  EXPECT_EQ(RoleSoundStaticData::GetStaticData("7", "Jump"), nullptr);
}

TEST_F(Voices, AnEmptyPartIsADrawWithNoVoice) {
  // The fixed seed makes the draws the same on each run, so the counts below do not vary.
  MathHelper::Seed(20);
  const CharacterStaticData& knight = *CharacterStaticData::GetStaticData("7");
  const RoleSoundStaticData& attack = *RoleSoundStaticData::GetStaticData("7", "Attack");
  std::map<std::string, int> draws;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) ++draws[attack.GetRandomSound(knight)];
  // The doubled "-" gives three parts, so the empty one is an outcome of its own beside the two
  // sounds.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_TRUE(draws.contains("Sound/player/P_Knight/grunt_a_AudioSource"));
  EXPECT_TRUE(draws.contains("Sound/player/P_Knight/grunt_b_AudioSource"));
  // An even choice gives 3000 / 3 = 1000 each, with 3000 / 15 = 200 of slack, so 800 to 1200
  // passes.
  for (const auto& [path, count] : draws) EXPECT_NEAR(count, kDraws / 3, kDraws / 15) << path;
}

}  // namespace
