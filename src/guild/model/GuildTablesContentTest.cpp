// The shipped guild tables load, and their rows point at what exists: the
// check-in rewards hang on the level rows in ascending counts, the activity
// skills have their bonuses and level costs, and the activity quests their
// quest rows.

#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "guild/model/GuildCheckinRewardStaticData.h"
#include "guild/model/GuildSkillIconStaticData.h"
#include "guild/model/GuildStaticData.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "quests/model/QuestStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::testing::ShippedText;

// Loads the guild tables from the shipped text files and checks the links between them, so a bad
// edit of the content fails here. The tables live in static maps shared by the whole process, so
// each test loads what it needs, referenced tables first, and TearDown empties them again for the
// next test. The loads pass force, because a table that is already filled would otherwise be kept.
class GuildTablesContent : public ::testing::Test {
 protected:
  void TearDown() override {
    Guild::GuildStaticData::ClearStaticData();
    Guild::GuildSkillIconStaticData::ClearStaticData();
    GuildActivityQuestSkillStaticData::ClearStaticData();
    GuildActivityQuestSkillLevelStaticData::ClearStaticData();
    GuildActivityQuestStaticData::ClearStaticData();
    GuildActivityQuestRewardStaticData::ClearStaticData();
    AttributeGroupStaticData::ClearStaticData();
    QuestStaticData::ClearStaticData();
  }
};

TEST_F(GuildTablesContent, EveryGuildLevelHasAscendingCheckinRewards) {
  // The level rows must exist before the rewards are read, since the reward parser appends to
  // them.
  ASSERT_TRUE(Guild::GuildStaticData::InitStaticData(ShippedText("StaticData/Guild.txt"), true));
  ASSERT_TRUE(Guild::GuildCheckinRewardStaticData::InitStaticData(ShippedText("StaticData/GuildCheckinReward.txt"), true));
  {
    // The log is captured so that a failed load prints the parser's own messages with the
    // assertion.
    engine::testing::LogCapture log;
    const bool loaded = Guild::GuildSkillIconStaticData::InitStaticData(ShippedText("StaticData/GuildSkillIcon.txt"), true);
    ASSERT_TRUE(loaded) << log.Text();
  }
  for (const auto& [level, row] : Guild::GuildStaticData::s_StaticDataMap) {
    ASSERT_FALSE(row.CheckinRewards.empty()) << "level " << level;
    // Starts at 1 to compare each row with the one before it. The order must be strict: GetReward
    // searches from the end and takes the first Count reached, so an unsorted row could hide a
    // better one.
    for (std::size_t i = 1; i < row.CheckinRewards.size(); ++i)
      EXPECT_LT(row.CheckinRewards[i - 1].Count, row.CheckinRewards[i].Count) << "level " << level;
  }
  // 0 to 4 are the values of GuildStaticData::SkillType; a new skill type needs a higher bound
  // here.
  for (int skill = 0; skill < 5; ++skill)
    EXPECT_NE(Guild::GuildSkillIconStaticData::GetStaticData(skill), nullptr) << skill;

  // Loading the rewards twice must not append a second set: level 1 would then hold 6 rows instead
  // of 3.
  ASSERT_TRUE(Guild::GuildCheckinRewardStaticData::InitStaticData(ShippedText("StaticData/GuildCheckinReward.txt"), true));
  EXPECT_EQ(Guild::GuildStaticData::GetLevel(1)->CheckinRewards.size(), 3u) << "a second load replaces the rows";
}

TEST_F(GuildTablesContent, ActivitySkillsAndQuestsPointAtTheirRows) {
  // Loaded first because the skills' bonuses are checked through the attribute groups.
  ASSERT_TRUE(AttributeGroupStaticData::InitStaticData(ShippedText("StaticData/AttributeGroup.txt"), true));
  ASSERT_TRUE(GuildActivityQuestSkillStaticData::InitStaticData(ShippedText("StaticData/GuildActivityQuestSkill.txt"), true));
  ASSERT_TRUE(GuildActivityQuestSkillLevelStaticData::InitStaticData(
      ShippedText("StaticData/GuildActivityQuestSkillLevel.txt"), true));
  for (const auto& [id, skill] : GuildActivityQuestSkillStaticData::s_StaticDataMap) {
    const AttributeStaticData bonus = skill.AttributeStaticData();
    // The sum lets a skill raise attack only or health only, but not neither.
    EXPECT_GT(bonus.ATK_RATE + bonus.HP_RATE, 0.0f) << id;
    // Each level a skill can reach needs a price, MaxLv included.
    for (int32_t level = 1; level <= skill.MaxLv; ++level)
      EXPECT_GT(GuildActivityQuestSkillLevelStaticData::CostOf(level), 0) << id << " level " << level;
  }

  ASSERT_TRUE(QuestStaticData::InitStaticData(ShippedText("StaticData/Quest.txt"), true));
  ASSERT_TRUE(GuildActivityQuestStaticData::InitStaticData(ShippedText("StaticData/GuildActivityQuest.txt"), true));
  ASSERT_TRUE(GuildActivityQuestRewardStaticData::InitStaticData(
      ShippedText("StaticData/GuildActivityQuestReward.txt"), true));
  // The accessor returns a reference, so a missing quest can't show as null; comparing the IDs
  // reveals it.
  for (const auto& [id, quest] : GuildActivityQuestStaticData::s_StaticDataMap)
    EXPECT_EQ(quest.QuestStaticData().ID, quest.QuestID) << "quest " << id;
  EXPECT_NE(GuildActivityQuestStaticData::GetNewQuest(""), nullptr);
  using Type = GuildActivityQuestRewardStaticData::eGuildActivityQuestType;
  // Samples the top rank, a high one and a far lower one; each must pay something in both
  // rankings.
  for (int32_t rank : {1, 3, 30}) {
    EXPECT_FALSE(GuildActivityQuestRewardStaticData::GetStaticData(Type::Member, rank).RewardMap().empty()) << rank;
    EXPECT_FALSE(GuildActivityQuestRewardStaticData::GetStaticData(Type::Guild, rank).RewardMap().empty()) << rank;
  }
}

}  // namespace
