/*
 * Checks the quest rules that work a value out from the account. SetUp sets the wall clock, loads
 * small static tables and fills one account; Evaluate then loads a single quest row of the wanted
 * type and key and asks QuestRules for its value. The tables and the clock are shared by the whole
 * process, so TearDown clears the tables and puts the system clock back. The expected numbers
 * follow from the exact mix of items, heroes, stages and friends built in SetUp, so a new entry
 * there can shift several cases at once.
 */
#include "engine/runtime/WallClock.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "quests/model/QuestData.h"
#include "quests/model/QuestRules.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"
#include "social/model/GameFriendData.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// One account that every rule has something to count in: pets with and
// without pet data, two rune sets of one colour (one covering slots 1 to 4,
// one slots 1, 2, 3 and 3), exclusive equipment on its own hero and on
// another, a weapon, a piece without equipment data, a fashion item, an
// item whose row is missing, two heroes with skills, stages of several
// types, a guild, a check-in and friends gifted on different days.
class QuestRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono;
    // 10 March 2024 is day 70 of a leap year, and 365 days earlier is 11 March 2023, also day 70.
    // The friend gifted then differs from one gifted today in the year alone, so a comparison of
    // day numbers would count one friend too many.
    engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + hours(4)));
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,EQUIP_PART,Color\n"
        "P1,4,0,2\n"
        "R1,10,1,3\nR2,10,2,3\nR3,10,3,3\nR4,10,4,3\nR0,10,0,3\n"
        "E1,2,3,3\nE2,2,4,1\nW1,2,6,4\n"
        "F1,13,0,0\n",
        true));
    ASSERT_TRUE(RuneBasicStaticData::InitStaticData("ID,SetID\nRB1,S1\nRB2,S2\n", true));
    ASSERT_TRUE(EquipClassStaticData::InitStaticData("ID,ExclusiveRole\nE1,H1\n", true));
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,SceneType\n101,1\n102,1\n201,2\n301,3\n701,7\n1101,101\n", true));
    ASSERT_TRUE(LevelEventStaticData::InitStaticData("Level\n12\n", true));

    AccountInfo& info = *account.Info;
    info.Guild = "g1";
    // Below the 500 and 900 of the two heroes, so the MaxFightValue case has something to raise.
    info.FightValue = 100;
    // Equal to the one row of the level table; the Level rule finds no row for any other number.
    info.Level = 12;
    Pet(4, 2, 3);
    account.Items.push_back(Item("P1"));
    // This P1 has a level but no PetData. PetMaxLevel expects its 7, while GetPet expects 2 and so
    // leaves it out.
    account.Items.back().Level = 7;
    Pet(2, 4, 6);
    Rune("R1", "RB1", 2).EquipRoleID = "H1";
    Rune("R2", "RB1", 3);
    Rune("R3", "RB1", 5);
    Rune("R4", "RB1", 8);
    // Slot 0 is outside the four slots of a set, yet the rune still counts as purple: five runes
    // of RB1 and four of RB2 make 9.
    Rune("R0", "RB1", 1);
    // Four runes of one set, but slot 3 comes twice and slot 4 is absent. Counting runes instead
    // of distinct slots would give RuneSetColorCount 2, where 1 is expected.
    for (const char* id : {"R1", "R2", "R3", "R3"}) Rune(id, "RB2", 1);
    Equip("E1", 10).EquipRoleID = "H1";
    ItemData& onAnother = Equip("E1", 10);
    onAnother.EquipRoleID = "H2";
    // Equipment of colour 3 that also holds RuneData: a purple count that went by RuneData and
    // colour alone would reach 10, not 9.
    onAnother.RuneData = std::make_shared<RuneData>();
    Equip("W1", 15);
    // E2 is of part 4 but has no EquipData, which is why EquipLevel_Part with key 4 expects 0.
    account.Items.push_back(Item("E2"));
    account.Items.push_back(Item("F1"));
    // X9 has no row in the item table. It carries pet data, rune data and a hero, so a rule that
    // skipped the row lookup would count it; GetPet would then give 3.
    ItemData unknown = Item("X9");
    unknown.PetData = std::make_shared<PetData>();
    unknown.RuneData = std::make_shared<RuneData>();
    unknown.EquipRoleID = "H1";
    account.Items.push_back(unknown);

    Role("H1", 30, 3, 500);
    Role("H2", 10, 1, 900);
    account.Skills.SkillMap.Set("H1", {SkillData{"a", 3}, SkillData{"b", 5}});
    account.Skills.SkillMap.Set("H2", {SkillData{"c", 2}});
    // Stages 101 and 102 give 2 + 3 = 5 easy stars, 201 gives 1 and 301 gives 0, so StageStar_All
    // is 6. The stars of 701 and 1101, whose scene types are 7 and 101, would make it 10 and stay
    // out. The first element is spelled as std::pair so that the element type of the braced list
    // can be deduced.
    for (auto [id, stars] : {std::pair{"101", "110"}, {"102", "111"}, {"201", "100"}, {"301", "000"}, {"701", "100"},
                             {"1101", "111"}}) {
      SceneData scene;
      scene.SceneID = id;
      scene.StarString = stars;
      account.Scenes.push_back(scene);
    }
    account.GuildCheckinData = Guild::GuildCheckinData{.Checkined = true};
    const DateTime now = TimeHelper::NowTime();
    Friend(now);
    Friend(now + DateTime::Ticks(-DateTime::kTicksPerDay));
    // The same day of the year, a year back.
    Friend(now + DateTime::Ticks(-365 * DateTime::kTicksPerDay));
  }

  // Runs even when an ASSERT in SetUp fails, so half-loaded tables do not reach the next test. The
  // quest table is cleared here too, although Evaluate loads it and not SetUp.
  void TearDown() override {
    QuestStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    RuneBasicStaticData::ClearStaticData();
    EquipClassStaticData::ClearStaticData();
    SceneStaticData::ClearStaticData();
    LevelEventStaticData::ClearStaticData();
    engine::WallClock::UseSystemClock();
  }

  static ItemData Item(const std::string& inID) {
    ItemData item;
    item._StaticID = inID;
    return item;
  }
  void Pet(int inLevel, int inClass, int inFeel) {
    ItemData item = Item("P1");
    item.Level = inLevel;
    item.PetData = std::make_shared<PetData>();
    item.PetData->Class = inClass;
    item.PetData->FeelLevel = inFeel;
    account.Items.push_back(item);
  }
  // Returns the stored element, so a caller can still set the hero on it. Use the reference before
  // the next item is added, since growing the list may move the elements.
  ItemData& Rune(const std::string& inID, const std::string& inRune, int inLevel) {
    ItemData item = Item(inID);
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = inRune;
    item.RuneData->Level = inLevel;
    account.Items.push_back(item);
    return account.Items.back();
  }
  ItemData& Equip(const std::string& inID, int inLevel) {
    ItemData item = Item(inID);
    item.EquipData = std::make_shared<EquipData>();
    item.EquipData->ItemID = inID;
    item.EquipData->Level = inLevel;
    account.Items.push_back(item);
    return account.Items.back();
  }
  void Role(const std::string& inID, int inLevel, int inClass, float inFightValue) {
    RoleData role;
    role.StaticID = inID;
    role.Level = inLevel;
    role.Class = inClass;
    role.FV = inFightValue;
    account.RoleMap.Set(inID, role);
  }
  void Friend(DateTime inLastGift) {
    FriendData entry;
    entry.FriendInfo = FriendInfo{};
    entry.FriendInfo->LastGift = inLastGift;
    account.Friends.push_back(entry);
  }

  // The value the rule gives a quest of the type and key that holds 42.
  int Evaluate(QuestType inType, int inKey) {
    // Row 1 is written anew on each call, so the type and key of an earlier case do not carry
    // over.
    const std::string table = "ID,Type,Value\n1," + std::to_string(static_cast<int>(inType)) + "," +
                              std::to_string(inKey) + "\n";
    EXPECT_TRUE(QuestStaticData::InitStaticData(table, true));
    QuestData quest;
    quest.StaticID = 1;
    // No rule is expected to work out 42 for this account, so a result of 42 means that the value
    // was left as it was.
    quest.Value = 42;
    const int returned = QuestRules::ProcessNonSaveQuestData(quest, account, nullptr, "");
    EXPECT_EQ(returned, quest.Value) << "the value is stored and returned";
    return returned;
  }

  AccountData account;
};

TEST_F(QuestRulesTest, EveryRuleCountsTheAccount) {
  struct Case {
    QuestType type;
    int key;
    int expected;
  };
  // EquipLevel_Total is 10 + 10 + 15 = 35, while EquipLevel_Part 3 takes the highest of the two E1
  // levels: 10, not 20. RuneLevelCount 3 counts the runes at levels 3, 5 and 8.
  // ExclusiveEquipCount 3 counts the E1 on H1, its own hero, but not the one on H2. The last three
  // types expect the starting 42.
  const Case cases[] = {
      {QuestType::GetPet, 0, 2},
      {QuestType::StageProgress, 101, 1},
      {QuestType::StageProgress, 301, 0},
      {QuestType::StageProgress, 999, 0},
      {QuestType::MaxFightValue, 0, 900},
      {QuestType::StageStar_Easy, 0, 5},
      {QuestType::StageStar_Normal, 0, 1},
      {QuestType::StageStar_Hard, 0, 0},
      {QuestType::StageStar_All, 0, 6},
      {QuestType::PetMaxLevel, 0, 7},
      {QuestType::PetFeelLevel, 0, 6},
      {QuestType::PetDrama, 0, 1},
      {QuestType::SkillCount_Total, 0, 3},
      {QuestType::EquipLevel_Total, 0, 35},
      {QuestType::SkillLevel_Total, 0, 10},
      {QuestType::EquipLevel_Max, 0, 15},
      {QuestType::EquipLevel_Part, 3, 10},
      {QuestType::EquipLevel_Part, 4, 0},
      {QuestType::SkillLevel_Max, 0, 5},
      {QuestType::EquipQualityCount, 0, 2},
      {QuestType::WeaponQualityCount, 0, 1},
      {QuestType::FashionEquipCount, 0, 1},
      {QuestType::SendEnergy, 0, 1},
      {QuestType::GuildSignIn, 0, 1},
      {QuestType::RunePurpleCount, 0, 9},
      {QuestType::RuneMaxLevel, 0, 8},
      {QuestType::RuneLevelCount, 3, 3},
      {QuestType::RuneEquipCount, 0, 2},
      {QuestType::GuildActive, 0, 1},
      {QuestType::Level, 0, 12},
      {QuestType::EquipLevel_Color, 3, 10},
      {QuestType::EquipLevel_Color, 4, 15},
      {QuestType::EquipColorCount, 3, 2},
      {QuestType::RuneColorLevel, 3, 8},
      {QuestType::PetTotalLevel, 0, 9},
      {QuestType::RuneSetColorCount, 3, 1},
      {QuestType::RuneSetColorCount, 4, 0},
      {QuestType::PetColorCount, 3, 1},
      {QuestType::HeroLevelCount, 20, 1},
      {QuestType::PetLevelCount, 5, 1},
      {QuestType::HeroStarCount, 1, 2},
      {QuestType::HeroStarCount, 2, 1},
      {QuestType::ExclusiveEquipCount, 3, 1},
      {QuestType::ExclusiveEquipCount, 4, 0},
      {QuestType::EquipSet, 0, 42},
      {QuestType::EquipSetColorCount, 0, 42},
      {QuestType::GetMoney, 0, 42},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Evaluate(c.type, c.key), c.expected) << QuestTypeName(c.type) << " key " << c.key;
  // Checked after the loop because the MaxFightValue case is what writes to the account.
  EXPECT_EQ(account.Info->FightValue, 900) << "the header is raised to the best hero";
}

// Tells a missing record from an empty answer: without a check-in or a level row the value stays
// at 42, whereas an empty guild name gives a real 0.
TEST_F(QuestRulesTest, MissingRecordsLeaveTheValue) {
  account.GuildCheckinData.reset();
  account.Info->Level = 13;
  EXPECT_EQ(Evaluate(QuestType::GuildSignIn, 0), 42);
  EXPECT_EQ(Evaluate(QuestType::Level, 0), 42) << "no level row";
  account.Info->Guild.clear();
  EXPECT_EQ(Evaluate(QuestType::GuildActive, 0), 0);

  // Evaluate has loaded row 1 alone, so 77 finds no row and the 5 comes back untouched.
  QuestData orphan;
  orphan.StaticID = 77;
  orphan.Value = 5;
  EXPECT_EQ(QuestRules::ProcessNonSaveQuestData(orphan, account, nullptr, ""), 5) << "a quest without a row";
}

TEST_F(QuestRulesTest, FriendsGiftedTodayCountWholeDates) {
  NetGameFriendData gameFriends;
  GameFriendData today;
  today.LastGift = TimeHelper::NowTime();
  GameFriendData lastYear;
  lastYear.LastGift = TimeHelper::NowTime() + DateTime::Ticks(-365 * DateTime::kTicksPerDay);
  gameFriends.Friends = {today, lastYear, GameFriendData{}};
  // One friend of the account and one game friend were gifted today, which makes 2. Without the
  // game friends 1 is left, and without an account 0.
  EXPECT_EQ(QuestRules::SendEnergyCount(&account, &gameFriends), 2);
  EXPECT_EQ(QuestRules::SendEnergyCount(&account, nullptr), 1);
  EXPECT_EQ(QuestRules::SendEnergyCount(nullptr, nullptr), 0);
}

}  // namespace
