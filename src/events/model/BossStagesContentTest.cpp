// The shipped world boss stage has its reward bands and the abyss's first
// layer has its stages, both under their activity rows; the guild boss has a
// room stage of its own with its boss.

#include "engine/testing/ShippedContent.h"
#include "events/model/AbyssPlayerData.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/GuildBossRewardStaticData.h"
#include "guild/model/GuildBossData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "online/model/RoomInfo.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BossStagesContent, TheWorldBossStageHasBandsAndTheFirstAbyssLayerHasStages) {
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  ASSERT_TRUE(GuildBossRewardStaticData::InitStaticData(engine::testing::ShippedText("StaticData/GuildBossReward.txt"),
                                                        true));
  // The names are searched as a newline, the key and "@", so a key matches only as a whole at the
  // start of a line: "Boss1" is not found in "Boss10@".
  const std::string english = engine::testing::ShippedText("StaticData/Text/ENG.txt");
  int bands = 0;
  for (const GuildBossRewardStaticData& row : GuildBossRewardStaticData::s_StaticDataList) {
    const SceneStaticData* stage = SceneStaticData::GetStaticData(row.Scene);
    ASSERT_NE(stage, nullptr) << row.Scene;
    EXPECT_TRUE(stage->IsWorldBoss());
    ASSERT_NE(stage->ActivityStaticData(), nullptr);
    EXPECT_EQ(stage->ActivityStaticData()->Type, ActivityStaticData::WorldBossType);
    EXPECT_NE(english.find("\n" + row.RankDisplay + "@"), std::string::npos) << row.RankDisplay;
    // Both ends of a band belong to it, so the bounds are tested as inclusive.
    EXPECT_TRUE(row.CheckInRank(row.MinRank) && row.CheckInRank(row.Rank));
    ++bands;
  }
  // Without this count an empty reward table would pass, since the loop would check nothing.
  EXPECT_GT(bands, 1);

  // A default player has no progress, so the layer it is offered is the first one.
  const AbyssPlayerData player;
  const std::vector<SceneStaticData*> layer = player.LayerScenes();
  // Stops the test on a short list, which also keeps the front() below valid.
  ASSERT_GE(layer.size(), 2u);
  for (const SceneStaticData* stage : layer) {
    ASSERT_NE(stage->ActivityStaticData(), nullptr) << stage->ID;
    EXPECT_EQ(stage->ActivityStaticData()->Type, ActivityStaticData::AbyssType) << stage->ID;
    EXPECT_NE(english.find("\n" + stage->Name + "@"), std::string::npos) << stage->Name;
  }
  EXPECT_EQ(player.NextScene(), layer.front());
  // The tables are static and outlive the test, so they are emptied for the tests that follow. The
  // stage pointers above came from them and aren't used past this point.
  GuildBossRewardStaticData::ClearStaticData();
  SceneStaticData::ResetForTests();
  ActivityStaticData::ResetForTests();
}

TEST(BossStagesContent, TheGuildBossActivityHasARoomStageWithItsOwnBoss) {
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  ASSERT_TRUE(AttributeStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Attribute.txt"), true));
  ASSERT_TRUE(CharacterStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Character.txt"), true));
  std::vector<const SceneStaticData*> stages;
  // Activity 601 may list other kinds of stage too; just the guild boss ones are kept, and exactly
  // one has to remain.
  for (const SceneStaticData* stage : SceneStaticData::GetStaticDataByActivity("601", ""))
    if (stage->IsGuildBoss()) stages.push_back(stage);
  ASSERT_EQ(stages.size(), 1u);
  // A reference to the loaded scene row, so the scene table has to stay loaded until the last
  // check.
  const SceneStaticData& stage = *stages.front();
  EXPECT_TRUE(stage.IsPVE()) << "played in a co-op room";
  EXPECT_FALSE(stage.IsWorldBoss());
  // The test sets nothing but SceneID, so the room has to tell its kind from the stage with that
  // ID.
  GNET::RoomInfo room;
  room.SceneID = stage.ID;
  EXPECT_TRUE(room.IsGuildBoss());
  EXPECT_FALSE(room.IsWorldBoss()) << "the world boss's result is not the guild boss's";
  const std::string english = engine::testing::ShippedText("StaticData/Text/ENG.txt");
  EXPECT_NE(english.find("\n" + stage.Name + "@"), std::string::npos) << stage.Name;
  // The boss the level spawns is the stage's boss, whose HP is the match's.
  const std::string design = engine::testing::ShippedText("LevelDesign/" + stage.LevelDesign + ".prefab");
  // The level is searched as plain text, so the field name and the single space after the colon
  // have to match the file exactly.
  EXPECT_NE(design.find("\"CharacterStaticID\": " + stage.BossID), std::string::npos) << stage.LevelDesign;
  ASSERT_NE(CharacterStaticData::GetStaticData(stage.BossID), nullptr);
  // The expected HP is a figure of the shipped data, so rebalancing this boss means changing the
  // number here too.
  EXPECT_EQ(Guild::GuildBoss::GuildBossInfo(stage).BossMaxHP(), 9000);
  AttributeStaticData::ClearStaticData();
  SceneStaticData::ResetForTests();
  ActivityStaticData::ResetForTests();
}

}  // namespace
