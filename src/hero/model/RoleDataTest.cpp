/*
 * Checks the attribute sum, fight value, level cap, remembered rows and JSON form of RoleData
 * against small tables filled in by the fixture. SetUp loads the tables, the helpers build heroes
 * and worn items, and each test changes the hero or the account copy before reading the result.
 * Most sources write to a field of their own, so a wrong number points at the source that caused
 * it. Expected values follow from the rows in SetUp, so editing a row there can shift several
 * tests.
 */
#include "hero/model/RoleData.h"

#include "foundation/core/JsonSerializer.h"
#include "guild/model/GuildActivityQuestSkillData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hero_testing::Fill;
using hero_testing::HeroModelTest;

// Heroes 7 and 8 (element 11 and 12) on one base vector, a class with five
// levels, equipment of two sets, an exclusive piece of hero 7, skins and
// attribute rows that each mark one source in a field of its own.
class RoleSum : public HeroModelTest {
 protected:
  void SetUp() override {
    HeroModelTest::SetUp();
    Fill<AttributeStaticData>(
        "ID,ATTACK,DEFENSE,MAX_HP,HP_RECOVER,CRT_Value,CRT_DMG_Value,CRT_Resist_Value,WEIGHT,IRT_VALUE\n"
        "BASE,100,50,1000,,,,,,\n"
        "SET_A2,,,,,2,,,,\n"
        "SET_A4,,,,,,4,,,\n"
        "SET_A6,,,,,,,6,,\n"
        "SET_B2,,,,2,,,,,\n"
        "EXCL,10,,,,,,,,\n"
        "SUB,,1,,,,,,,\n"
        "FATE,,,,,,,,,9\n");
    // GUILD_ATK is large on purpose of contrast: were the other element's skill added by mistake,
    // ATTACK would jump by 1000 per level.
    Fill<AttributeGroupStaticData>(
        "GroupID,AttributeName,AddupValue,AddupValue2\n"
        "SKIN_HP,MAX_HP,300,\n"
        "SKIN_WEIGHT,WEIGHT,5,\n"
        "STAR_ATK,ATTACK,8,\n"
        "GUILD_HP,MAX_HP,10,\n"
        "GUILD_DEF,DEFENSE,1,\n"
        "GUILD_ATK,ATTACK,1000,\n");
    // Both heroes share TYPE 3 but differ in Element, so star-chart bonuses suit both while
    // element-bound guild skills do not. Only hero 7 has a collect skill.
    Fill<CharacterStaticData>(
        "ID,TYPE,Element,ATTRIBUTE_ID,InitialClass,CollectSkill\n"
        "7,3,11,BASE,1,C1\n"
        "8,3,12,BASE,1,\n");
    // Both classes of hero 7 use group G, so its level ceiling stays 5 when the class changes.
    Fill<CharacterClassRefrenceStaticData>(
        "ID,Class,LevelGroup\n"
        "7,1,G\n"
        "7,2,G\n"
        "8,1,G\n");
    // Exp is compared with the hero's cumulative experience: 100 lifts it from level 1 to 2, and
    // 700 is enough to go from 4 to 5.
    Fill<CharacterLevelRefrenceStaticData>(
        "Group,Level,Exp\n"
        "G,1,100\n"
        "G,2,250\n"
        "G,3,450\n"
        "G,4,700\n"
        "G,5,1000\n");
    Fill<CharacterFateStaticData>("ID,RoleID,PartnerID,Attribute\n1,7,8,FATE\n");
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT\neq,2,1\nexcl,2,1\npet,4,1\nrune,10,1\nskin,13,1\n");
    // E_X names no set, so the exclusive-piece test sees no set bonus.
    Fill<EquipStaticData>("ID,SetID\nE_A,A\nE_B,B\nE_X,\n");
    Fill<EquipsetStaticData>("SetID,SetAttrID_2,SetAttrID_4,SetAttrID_6\nA,SET_A2,SET_A4,SET_A6\nB,SET_B2,,\n");
    Fill<EquipClassStaticData>("ID,ExclusiveRole,ExclusiveAttr,ExclusiveRate\nexcl,7,EXCL,0.5\n");
    Fill<EquipSubAttrGroupStaticData>("ID,GroupID,AttributeID\nS1,G1,SUB\n");
    // 502 and 601 share one attribute group, so WEIGHT stays 0 only if both the unowned skin and
    // the other hero's skin are left out.
    Fill<FashionStaticData>(
        "ID,Role,AttributeGroup\n"
        "501,7,SKIN_HP\n"
        "502,7,SKIN_WEIGHT\n"
        "601,8,SKIN_WEIGHT\n");
    // The RoleID column holds the heroes' TYPE, 3, rather than a hero's StaticID.
    Fill<StarStaticData>("StarID,RoleID,Page,AttributeID\n1,3,1,STAR_ATK\n2,3,1,STAR_ATK\n");
    Fill<GuildActivityQuestSkillStaticData>(
        "ID,Element,AttributeGroupID\n"
        "fire,11,GUILD_HP\n"
        "all,,GUILD_DEF\n"
        "water,12,GUILD_ATK\n");
    Fill<SkillUpgradeStaticData>("Genre,SkillLevel,SkillValue\nK1,1,10\nK1,2,25\nK2,1,7\n");
    // One account level caps below the class ceiling of 5 and the other above it, so each side of
    // the minimum gets tested.
    Fill<LevelEventStaticData>("Level,RoleLvRestric\n1,3\n2,10\n");
  }

  // Builds a worn piece of equipment. The exclusive row is keyed by the item ID, while the set is
  // found through the row of equipID, so a test can vary the two separately.
  static ItemData Equip(const std::string& uid, const std::string& equipID, const std::string& hero,
                        const std::string& itemID = "eq") {
    ItemData item = hero_testing::OwnedItem(uid, itemID, 1, hero);
    item.EquipData = std::make_shared<EquipData>();
    item.EquipData->ItemID = itemID;
    item.EquipData->EquipID = equipID;
    return item;
  }

  // Dereferences the lookup unchecked, so the ID must be one that SetUp has filled in.
  static RoleData Hero(const std::string& id) { return RoleData(*CharacterStaticData::GetStaticData(id)); }

  // The returned reference points into the hero's own Attr. The next call for the same hero
  // overwrites it, so expectations on an earlier result have to come before that call.
  static const AttributeStaticData& Sum(RoleData& hero, const AccountData& account) {
    hero.ResetAttribute(account);
    return hero.Attr.AttributeStaticData();
  }

  // GoogleTest builds a new fixture object for each test, so the account starts out empty every
  // time.
  AccountData account;
};

TEST_F(RoleSum, SetsGiveTheirRowsAtTwoFourAndSixPieces) {
  RoleData hero = Hero("7");
  for (int i = 0; i < 5; ++i) account.Items.push_back(Equip("a" + std::to_string(i), "E_A", "7"));
  account.Items.push_back(Equip("b0", "E_B", "7"));
  // Worn by hero 8, this would be hero 7's sixth piece of set A if the wearer were ignored.
  account.Items.push_back(Equip("other", "E_A", "8"));
  const AttributeStaticData& five = Sum(hero, account);
  EXPECT_EQ(five.CRT_Value, 2) << "two pieces";
  EXPECT_EQ(five.CRT_DMG_Value, 4) << "four pieces";
  EXPECT_EQ(five.CRT_Resist_Value, 0) << "the hero's sixth piece of the set is worn by another hero";
  EXPECT_EQ(five.HP_RECOVER, 0) << "a single piece of a set gives nothing";

  account.Items.push_back(Equip("a5", "E_A", "7"));
  const AttributeStaticData& six = Sum(hero, account);
  EXPECT_EQ(six.CRT_Value, 2);
  EXPECT_EQ(six.CRT_DMG_Value, 4);
  EXPECT_EQ(six.CRT_Resist_Value, 6);

  // The static method does not look at who wears an item, so hero 8's piece counts here: seven
  // pieces of A give three rows, and the single piece of B gives none.
  std::vector<const ItemData*> seven;
  for (const ItemData& item : account.Items) seven.push_back(&item);
  EXPECT_EQ(RoleData::EquipSetAttritbuteStaticList(seven).size(), 3u) << "pieces past six add nothing more";
}

TEST_F(RoleSum, AnExclusivePieceAddsItsRowOnlyToItsHero) {
  ItemData piece = Equip("x", "E_X", "7", "excl");
  // SUB carries 1 DEFENSE, so a value of 3 raises the base 50 to 53.
  piece.EquipData->SubAttrMap.Set("S1", 3.0f);
  account.Items = {piece};
  RoleData owner = Hero("7");
  const AttributeStaticData& mine = Sum(owner, account);
  EXPECT_EQ(mine.DEFENSE, 53) << "its own sub attribute";
  EXPECT_EQ(mine.ATTACK, 105) << "the exclusive row at its rate";

  // The same piece moves to the other hero: its sub attribute still counts, but the 5 ATTACK from
  // the exclusive row is gone.
  account.Items.front().EquipRoleID = "8";
  RoleData other = Hero("8");
  const AttributeStaticData& theirs = Sum(other, account);
  EXPECT_EQ(theirs.DEFENSE, 53);
  EXPECT_EQ(theirs.ATTACK, 100);
}

TEST_F(RoleSum, OwnedSkinsCountWornOrNotAndAFittedPetAddsNothing) {
  RoleData hero = Hero("7");
  hero.SkinIDs = {"501", "601", "999"};
  // Wears a skin missing from SkinIDs, to show that the sum goes by ownership and ignores SkinID.
  hero.SkinID = "502";
  ItemData pet = hero_testing::OwnedItem("p", "pet", 1, "7");
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "12";
  account.Items = {pet};
  const AttributeStaticData& sum = Sum(hero, account);
  EXPECT_EQ(sum.MAX_HP, 1300) << "the owned skin 501";
  EXPECT_EQ(sum.WEIGHT, 0) << "502 is worn but not owned; 601 is another hero's; 999 has no row";
  EXPECT_EQ(sum.ATTACK, 100);
  EXPECT_EQ(sum.DEFENSE, 50);
}

TEST_F(RoleSum, FatesStarChartAndGuildSkillsOfTheHerosElementJoin) {
  RoleData hero = Hero("7");
  hero.FateIDs = {1, 99};
  BaseBitData bits;
  // Opens nodes 1 and 2, each worth 8 ATTACK, so the base 100 becomes 116.
  bits.SetIndex(1);
  bits.SetIndex(2);
  account.StarInfo.RoleStarMap["3"] = bits.GetBitString();
  account.StarInfo.RoleStarMap[""] = bits.GetBitString();
  const AttributeStaticData& noGuild = Sum(hero, account);
  EXPECT_EQ(noGuild.IRT_VALUE, 9) << "fate 1; fate 99 has no row";
  EXPECT_EQ(noGuild.ATTACK, 116) << "two open nodes under the heroes' TYPE, added as they are";
  EXPECT_EQ(noGuild.MAX_HP, 1000) << "no guild, no guild skills";

  account.GuildActivityQuestSkillData.emplace();
  // Values scale with the skill level: fire adds 2 x 10 HP and all adds 3 x 1 DEFENSE. The id gone
  // has no row and adds nothing.
  account.GuildActivityQuestSkillData->SkillLv = {{"fire", 2}, {"all", 3}, {"water", 1}, {"gone", 4}};
  const AttributeStaticData& withGuild = Sum(hero, account);
  EXPECT_EQ(withGuild.MAX_HP, 1020) << "the fire skill at level 2";
  EXPECT_EQ(withGuild.DEFENSE, 53) << "the skill for every element at level 3";
  EXPECT_EQ(withGuild.ATTACK, 116) << "the water skill is not for a fire hero";
}

TEST_F(RoleSum, AHeroWithoutACharacterRowSumsOnlyWhatIsNotKeyedOnTheRow) {
  RoleData lost;
  lost.StaticID = "404";
  lost.FateIDs = {1};
  // Two pieces of set A would show up as CRT_Value 2 if items were matched by StaticID; without a
  // character row they are not looked at.
  account.Items = {Equip("a", "E_A", "404"), Equip("b", "E_A", "404")};
  account.Skills.SkillMap.Set("404", {{"K1", 1}});
  const AttributeStaticData& sum = Sum(lost, account);
  EXPECT_EQ(hero_testing::NonDefaultFields(sum), "IRT_VALUE=9");
  EXPECT_EQ(lost.SkillFightValue, 0);
  EXPECT_EQ(lost.Name(), "");
  EXPECT_TRUE(lost.IsMaxLevel(nullptr));
  EXPECT_TRUE(lost.IsMaxClass());
}

TEST_F(RoleSum, FightValueIsTheIntegerSumPlusTheSkillsAndIsStoredWithoutAnAccount) {
  SetConstants({{"ValueATK", 1.0f}, {"ValueDEF", 0.8f}, {"ValueHP", 0.1f}});
  RoleData hero = Hero("7");
  // K1 at level 2 is worth 25 and K2 at level 1 is worth 7, which makes 32.
  account.Skills.SkillMap.Set("7", {{"K1", 2}, {"K2", 1}, {"K9", 1}});
  const float first = hero.FightValue(&account, true);
  EXPECT_EQ(hero.SkillFightValue, 32) << "K1 at level 2 and K2 at level 1; K9 has no row";
  EXPECT_EQ(first, static_cast<float>(hero.Attr.FightValue() + 32));
  EXPECT_GT(hero.Attr.FightValue(), 0);

  // Without an account the last sum stands, and FV is overwritten all the same.
  account.Skills.SkillMap.clear();
  // A marker value, so the check on FV shows that it was written again and not merely left over.
  hero.FV = 1.0f;
  EXPECT_EQ(hero.FightValue(nullptr, true), first);
  EXPECT_EQ(hero.FV, first);
  EXPECT_EQ(hero.FightValue(&account, false), first) << "not asked to recompute";
  EXPECT_LT(hero.FightValue(&account, true), first) << "the skills are gone";
}

TEST_F(RoleSum, TheAverageOfTheBestFourTruncatesEachFightValue) {
  auto average = [](std::vector<float> values) {
    // Sized once up front, so the pointers collected below stay valid.
    std::vector<RoleData> heroes(values.size());
    std::vector<const RoleData*> list;
    for (std::size_t i = 0; i < values.size(); ++i) {
      heroes[i].FV = values[i];
      list.push_back(&heroes[i]);
    }
    return RoleData::Get4AvgFightValue(list);
  };
  // The 10 falls outside the best four and 100.9 counts as 100: (300 + 200 + 100 + 50) / 4.
  EXPECT_EQ(average({100.9f, 50.0f, 300.0f, 200.0f, 10.0f}), 162.5f);
  EXPECT_EQ(average({7.5f}), 7.0f);
  EXPECT_EQ(average({}), 0.0f);
  // Rounding down would turn -3.9 into -4 and give 0.5, so this tells truncation from flooring.
  EXPECT_EQ(average({-3.9f, 5.0f}), 1.0f) << "toward zero: -3 and 5";
}

TEST_F(RoleSum, TheLevelCapIsTheSmallerOfTheClassCeilingAndTheAccountLevel) {
  RoleData hero = Hero("7");
  EXPECT_EQ(hero.MaxLevel(LevelEventStaticData::GetStaticData(1)), 3) << "RoleLvRestric 3 below the ceiling 5";
  EXPECT_EQ(hero.MaxLevel(LevelEventStaticData::GetStaticData(2)), 5) << "the class ceiling below 10";
  EXPECT_EQ(hero.MaxLevel(nullptr), 5);

  // 700 would be enough for level 5; the account's limit of 3 is what stops the climb.
  hero.AddExp(700, LevelEventStaticData::GetStaticData(1));
  EXPECT_EQ(hero.Level, 3) << "several levels in one call, never past the cap";
  EXPECT_EQ(hero.Exp, 700);
  EXPECT_TRUE(hero.IsMaxLevel(LevelEventStaticData::GetStaticData(1)));
  // The higher account limit lets the hero rise again from 3, this time up to the class ceiling.
  hero.AddExp(5000, LevelEventStaticData::GetStaticData(2));
  EXPECT_EQ(hero.Level, 5);
  EXPECT_EQ(hero.Exp, 5700) << "experience keeps accumulating at the cap";

  RoleData fresh = Hero("7");
  fresh.AddExp(99, nullptr);
  EXPECT_EQ(fresh.Level, 1) << "below the first level's experience";
}

TEST_F(RoleSum, AClassChangedInPlaceKeepsTheOldRowUntilForgotten) {
  RoleData hero = Hero("7");
  // This first lookup is what stores the key for class 1; without it the change below would take
  // effect at once.
  ASSERT_NE(hero.CharacterClassRefrenceStaticData(), nullptr);
  EXPECT_FALSE(hero.IsMaxClass());
  hero.Class = 2;
  EXPECT_EQ(hero.CharacterClassRefrenceStaticData()->Class, 1);
  hero.ResetStaticData();
  EXPECT_EQ(hero.CharacterClassRefrenceStaticData()->Class, 2);
  EXPECT_TRUE(hero.IsMaxClass());

  // Class 9 has no row. If ResetAttribute kept the old key, the class 2 row would still be
  // returned here.
  hero.Class = 9;
  hero.ResetAttribute(account);
  EXPECT_EQ(hero.CharacterClassRefrenceStaticData(), nullptr) << "the sum forgets the rows too";
  EXPECT_TRUE(hero.IsMaxClass());
}

TEST_F(RoleSum, ARecordMadeFromARowTakesItsClassAndKeepsTheOtherDefaults) {
  const RoleData hero = Hero("7");
  EXPECT_EQ(hero.StaticID, "7");
  EXPECT_EQ(hero.Class, 1);
  EXPECT_EQ(hero.Level, 1);
  EXPECT_EQ(hero.FV, 10.0f);
  EXPECT_TRUE(hero.IsNeedTeach());
  EXPECT_FALSE(Hero("8").IsNeedTeach()) << "no collect skill";

  // Teached is sent as the number 1. It reads as true and, by the last comparison, is written back
  // as 1. The skin IDs are listed in sorted order because the set writes them that way.
  const std::string json = R"({"_id":"r1","StaticID":"7","Class":2,"Level":4,"Exp":300,"FV":512.5,)"
                           R"("SkinID":"501","SkinIDs":["501","502"],"FateIDs":[1,3],"Teached":1})";
  JsonResult<RoleData> parsed = JsonSerializer::s_JsonSerializer.DeserializeFromString<RoleData>(json);
  ASSERT_TRUE(parsed) << parsed.error().ToString();
  EXPECT_EQ(parsed->SkinIDs, (std::set<std::string>{"501", "502"}));
  EXPECT_EQ(parsed->FateIDs, (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(parsed->Teached);
  const boost::json::object written = JsonSerializer::s_JsonSerializer.SerializeToJson(*parsed);
  EXPECT_FALSE(written.contains("Attr"));
  EXPECT_FALSE(written.contains("SkillFightValue"));
  EXPECT_EQ(written, boost::json::parse(json).as_object()) << "the stored fields and nothing else";
}

}  // namespace
