/*
 * Checks the result panel against small stage, character and attribute tables, with widgets built
 * by hand. Most tests call SetData directly and read the texts, bars and colour back. The last one
 * goes through ShowPanel to cover the item list, the server request, the shared query wait and the
 * confirm callback. The expected shares follow from a guild boss with 10,000,000 HP and a world
 * boss with the default pool.
 */
#include "guild/screens/GuildBossResultPanel.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/TimeHelper.h"
#include "guild/screens/GuildBossPanel.h"
#include "guild/screens/GuildScreens.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "store/testing/StoreFixture.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using GuildBossData = Guild::GuildBoss::GuildBossData;
using BossType = GuildBossResultPanel::BossType;

// The store fixture's signed-in account "acc-1" with a guild boss stage
// "G1" whose boss has 10,000,000 HP.
class GuildBossResult : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GuildScreens::RegisterTypes();
    // The boss's HP is reached through three tables: stage G1 names B1, B1 names A1, and A1 holds
    // 10,000,000. W1 names no boss, so its test gets the default pool.
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType,BossID\nG1,13,B1\nW1,14,\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,ATTRIBUTE_ID\nB1,A1\n", true));
    ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,MAX_HP\nA1,10000000\n", true));
  }
  // The tables and the wall clock outlive a test, so they are reset here before the base fixture
  // is torn down.
  void TearDown() override {
    AttributeStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    engine::WallClock::UseSystemClock();
    StoreTest::TearDown();
  }
  engine::Text* Text(engine::GameObject* inParent, const std::string& inName) {
    return Child(inParent, inName)->AddComponent<engine::Text>();
  }
  engine::Image* Bar(engine::GameObject* inParent, const std::string& inName) {
    return Child(inParent, inName)->AddComponent<engine::Image>();
  }
  // MonsterIcon is left unset, so Display skips loading a picture.
  GuildBossResultPanel* Panel() {
    engine::GameObject* go = Child(mainCanvas->gameObject(), "Result", false);
    auto* panel = go->AddComponent<GuildBossResultPanel>();
    panel->BossName = Text(go, "BossName");
    panel->DamageText = Text(go, "Damage");
    panel->DamageValueBar = Bar(go, "DamageBar");
    panel->MaxDamageText = Text(go, "MaxDamage");
    panel->MaxDamageValueBar = Bar(go, "MaxDamageBar");
    panel->LastHP = Text(go, "LastHP");
    panel->LastHPValueBar = Bar(go, "LastHPBar");
    panel->Reward = Child(go, "Reward")->AddComponent<ItemListUIControl>();
    return panel;
  }
  // The boss with 4,000,000 HP left before the battle and, when given, the
  // player's best on record.
  static GuildBossData Match(int64_t inDamageSoFar, int64_t inBest = -1) {
    GuildBossData match;
    match.Info.Scene = "G1";
    match.Info.Damage = inDamageSoFar;
    // The default of -1 leaves the match without damage records. Otherwise another member with a
    // higher best comes first, so a lookup that took the first or the largest record would fail
    // the test.
    if (inBest >= 0) {
      Guild::GuildBoss::PlayerGuildBossDamage other;
      other.AID = "other";
      other.MaxDamage = 9000000;
      Guild::GuildBoss::PlayerGuildBossDamage own;
      own.AID = "acc-1";
      own.MaxDamage = inBest;
      match.Damages = {other, own};
    }
    return match;
  }
  // Takes a time on the game's clock and subtracts the zone offset, because the wall clock is set
  // in system time.
  void SetGameTime(DateTime inTime) {
    engine::WallClock::Set((inTime - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  }
};

bool IsNewRecordColor(const engine::Text& inText) {
  const engine::Color red = GuildBossResultPanel::NewRecordColor;
  return inText.color.r == red.r && inText.color.g == red.g && inText.color.b == red.b;
}

// The shares are 123,456, 100,000 and 3,876,544 of 10,000,000. The last is 10,000,000 less the
// earlier 6,000,000 and this battle's 123,456.
TEST_F(GuildBossResult, AGuildBossShowsTheBattleTheBestAndTheRemainingShare) {
  GuildBossResultPanel* panel = Panel();
  panel->SetData(Match(6000000, 100000), 123456, BossType::GuildBoss);
  EXPECT_EQ(panel->DamageText->text, "1.235%");
  EXPECT_TRUE(IsNewRecordColor(*panel->DamageText)) << "this battle beats the best";
  EXPECT_EQ(panel->MaxDamageText->text, "1.000%");
  EXPECT_EQ(panel->LastHP->text, "38.765%");
  EXPECT_FLOAT_EQ(panel->DamageValueBar->fillAmount, 123456.0f / 10000000.0f);
  EXPECT_FLOAT_EQ(panel->MaxDamageValueBar->fillAmount, 0.01f);
  EXPECT_FLOAT_EQ(panel->LastHPValueBar->fillAmount, 3876544.0f / 10000000.0f);
  EXPECT_EQ(panel->MaxDamage, 100000);
  EXPECT_EQ(panel->eBossType, BossType::GuildBoss);
}

TEST_F(GuildBossResult, WithoutABestTheBestReadsADashAndABetterBestKeepsTheColour) {
  GuildBossResultPanel* panel = Panel();
  // A value that Display would not write by itself, which shows that the bar was left alone and
  // not set to 0.
  panel->MaxDamageValueBar->fillAmount = 0.5f;
  panel->SetData(Match(0), 200000, BossType::GuildBoss);
  EXPECT_EQ(panel->MaxDamageText->text, "-");
  EXPECT_FLOAT_EQ(panel->MaxDamageValueBar->fillAmount, 0.5f) << "left as it was";
  EXPECT_TRUE(IsNewRecordColor(*panel->DamageText)) << "0 is below any damage";

  // Needs a second panel: the first already has the record colour, and Display does not set it
  // back when 200,000 falls short of 300,000.
  GuildBossResultPanel* beaten = Panel();
  beaten->SetData(Match(0, 300000), 200000, BossType::GuildBoss);
  EXPECT_FALSE(IsNewRecordColor(*beaten->DamageText));
}

TEST_F(GuildBossResult, ABossBroughtDownShowsNothingLeft) {
  // One battle takes exactly the 4,000,000 HP left and the other 1,000,000 more, so the second
  // would give a negative share if it were not held at 0.
  for (int64_t damage : {int64_t{4000000}, int64_t{5000000}}) {
    GuildBossResultPanel* panel = Panel();
    panel->SetData(Match(6000000, 1), damage, BossType::GuildBoss);
    EXPECT_EQ(panel->LastHP->text, "0.000%") << damage;
    EXPECT_FLOAT_EQ(panel->LastHPValueBar->fillAmount, 0.0f) << damage;
  }
}

TEST_F(GuildBossResult, AWorldBossKeepsDamagePast32BitsAndShowsTheDayLeft) {
  // At 18:30 five whole hours of the day remain, and 5 of 24 is 20.833%. By HP, the 100,000,000
  // damage on record would leave 96.667%, so the two readings cannot be confused.
  SetGameTime(DateTime(2024, 3, 5, 18, 30, 0));
  ::WorldBossData boss;
  boss.Info.Scene = "W1";
  boss.Info.Damage = 100000000;
  PlayerWorldBossDamage own;
  own.AID = "acc-1";
  own.MaxDamage = 300000000;
  boss.Damages = {own};
  GuildBossResultPanel* panel = Panel();
  // 2,400,000,000 lies above the 32-bit limit of 2,147,483,647, so a narrowed value would not come
  // out as 80% of the pool.
  panel->SetData(boss, 2400000000, BossType::WorldBoss);
  EXPECT_EQ(panel->DamageText->text, "80.000%") << "of the default pool of 3,000,000,000";
  EXPECT_EQ(panel->MaxDamageText->text, "10.000%");
  EXPECT_EQ(panel->LastHP->text, "20.833%") << "5 whole hours of the day left, whatever the HP";
  EXPECT_EQ(panel->eBossType, BossType::WorldBoss);
}

TEST_F(GuildBossResult, TheGuildBossResultShowsTheItemsAsksForTheMatchAndClosesOnEachConfirm) {
  GuildBossResultPanel* panel = Panel();
  // Puts the prepared panel on the canvas under the name that ShowPanel asks for.
  mainCanvas->AddPanel(std::string(GuildBossResultPanel::UIName), panel);
  PVEResult result;
  result.BossDamage = 5000;
  result.Result.emplace().ItemList.resize(2);
  int closed = 0;
  // The wait is static and may still hold a value from another test, so it is cleared to make the
  // later check depend on this call.
  GuildBossPanel::NextQueryTime = 0.0f;
  GuildBossResultPanel::ShowPanel(Match(0), result, BossType::GuildBoss, [&] { ++closed; });
  // The panel is opened asynchronously, so a frame has to pass before its contents are checked.
  Frames(1);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->Damage, 5000);
  EXPECT_EQ(panel->Reward->Items().size(), 2u);
  EXPECT_EQ(Sent("GuildBossHandler.QueryGuildBossDatas"), 1u);
  // The allowance of one second covers the clock moving on between the call and this check.
  EXPECT_GE(GuildBossPanel::NextQueryTime, engine::Time::time() + GuildBossPanel::QueryInterval - 1.0f)
      << "the guild boss view waits 30 s";
  // Confirm keeps its callback after a press, so two presses must count two.
  panel->OnConfirm();
  panel->OnConfirm();
  EXPECT_EQ(closed, 2);
}

}  // namespace
