/*
 * Follows a hit from a missile's contact, or from a direct OnMissileHit or ProcessDamage call, to
 * lost health, statuses, launches, kill counts and passive bonus skills. Recording subclasses
 * replace parts of the chain or listen in on it, so a test can count how far a hit got. Expected
 * damage comes from running the same formula with the same scripted random draws, which makes the
 * order of the draws matter. Many tests park the missile 40 units up and call OnMissileHit
 * themselves, so physics adds no second hit. Tables are loaded before the characters that read
 * them are created.
 */
#include "battle/characters/CharacterDamageControl.h"

#include "app/GameServices.h"
#include "battle/characters/AnimationEventUtility.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/FightCalculator.h"
#include "battle/model/FightCalculatorExtraInfo.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/CameraAnimatorControl.h"
#include "battle/stage/StageControl.h"
#include "engine/testing/LogCapture.h"
#include "foundation/effects/EffectServices.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts what the hit chain hands to the shells of knockback, effects and
// statistics.
class RecordingDamage : public CharacterDamageControl {
 public:
  // Counts calls to ProcessBattleCalculate. Misses are included, since an invincible enemy still
  // scores one, but a hit whose formula fails is not.
  int missileHits = 0;
  int flashes = 0;
  int knockbacks = 0;
  void ProcessBattleCalculate(DamageInfo&) override { ++missileHits; }
  void DamageFlash(const DamageInfo&) override { ++flashes; }
  // None of the overrides calls the base class, so recorded characters are not moved by knockback.
  // The motion itself is tested with the plain component.
  void ProcessHitForce(const std::shared_ptr<DamageInfo>&) override { ++knockbacks; }
};

// Remembers every status given, in order: (id, on whom, from whom).
class RecordingStatus : public CharacterStatusControl {
 public:
  struct Given {
    std::string id;
    std::string on;
    std::string source;
  };
  // Shared by all characters, which keeps the order of statuses across different owners. The
  // fixture empties it before each test; otherwise counts would carry over.
  static inline std::vector<Given> given;
  bool AddStatusNoNetSync(std::shared_ptr<StatusData> inStatus) override {
    // Recorded before the base class decides, so the list holds what was asked for, including a
    // status the base may refuse. The reads must also come before the move below, which gives the
    // pointer away.
    given.push_back({inStatus->StatusStaticID, gameObject()->name(),
                     inStatus->SourceCharacter ? inStatus->SourceCharacter->gameObject()->name() : ""});
    return CharacterStatusControl::AddStatusNoNetSync(std::move(inStatus));
  }
};

class CharacterDamageControlTest : public missile_testing::MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    RecordingStatus::given.clear();
  }

  CharacterControl* Recorded(const std::string& name, std::string_view row, CampEnum camp, engine::Vector3 at) {
    CharacterControl* character = MakeCombatant<CharacterSkillControl, RecordingStatus>(name);
    // Added before Init, so the recorder is in place when the character is set up. Damage() relies
    // on it: the cast yields null for a character not made by this helper, and the result is
    // dereferenced at once.
    character->gameObject()->AddComponent<RecordingDamage>();
    character->Init(Data(row), camp, true);
    character->transform()->SetPosition(at);
    battle->AddCharacter(character);
    return character;
  }
  static RecordingDamage& Damage(CharacterControl* c) { return *dynamic_cast<RecordingDamage*>(c->CharacterDamageControl.get()); }
  static int64_t HP(CharacterControl* c) { return c->CharacterData->NowHP(); }

  // The formula's damage of the trigger from attacker on target, with the
  // critical roll missed.
  static int64_t FormulaDamage(CharacterControl* target, CharacterControl* attacker, std::string_view skill) {
    DamageInfo info;
    FightCalculatorExtraInfo extra;
    // The formula reports through this pointer, so the damage is read from info afterwards and not
    // from a return value.
    extra.DamageInfo = &info;
    // Replaces the scripted draws. Tests therefore call FormulaDamage first and script the draws
    // of the real hit after it.
    BattleRandom::ScriptDraws({0.999});
    FightCalculator::CalculatMissileDamageInfo(target->CharacterData.get(), attacker->CharacterData.get(),
                                               SkillTriggerStaticData::GetStaticData(skill, 1), &extra);
    return info.Damage;
  }
};

TEST_F(CharacterDamageControlTest, ContactsAreRecordedByTheirFilters) {
  struct Case {
    const char* what;
    CampEnum targetCamp;
    bool sameCampTemplate;
    bool invincible;
    bool targetIsMainPlayer;
    bool inChain;
    bool hit;
  };
  const Case cases[] = {
      {"an enemy", CampEnum::ENEMY_CAMP, false, false, false, false, true},
      {"an ally", CampEnum::PLAYER_CAMP, false, false, false, false, false},
      {"an ally of a same-camp missile", CampEnum::PLAYER_CAMP, true, false, false, false, true},
      {"an enemy of a same-camp missile", CampEnum::ENEMY_CAMP, true, false, false, false, false},
      {"an invincible enemy", CampEnum::ENEMY_CAMP, false, true, false, false, true},
      {"the invincible main player", CampEnum::ENEMY_CAMP, false, true, true, false, false},
      {"a character the chain struck", CampEnum::ENEMY_CAMP, false, false, false, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own place, 10 units from the last, so the characters left from earlier
    // cases stay out of the missile's reach. As n is raised here, the first pair stands at x = 0
    // but is named Owner1 and Target1.
    const float x = 10.0f * static_cast<float>(n++);
    CharacterControl* owner = Recorded("Owner" + std::to_string(n), "39003", CampEnum::PLAYER_CAMP, {x, 0, -5});
    CharacterControl* target = Recorded("Target" + std::to_string(n), "M_SLIME", c.targetCamp, {x, 0, 5});
    target->FallAcceleration = engine::Vector3::zero();
    if (c.invincible) target->CharacterAnimatorControl()->InvincibilityTime = engine::Time::time() + 100;
    battle->MainPlayerControl = c.targetIsMainPlayer ? target : nullptr;
    MissileControl* missile = Launch("M_Still", {x, 0.5f, 5}, owner, "S_HEAL");
    missile->OnlyHitTheSameCamp = c.sameCampTemplate;
    // Set before any frame runs, so the target is already known as struck when the contact comes.
    if (c.inChain) missile->ChainPlayers.insert(target);
    // Leaves time for the contact to be found and then handled; launching alone strikes nobody.
    Frames(3);
    EXPECT_EQ(Damage(target).missileHits, c.hit ? 1 : 0);
    // The owner is never struck by its own missile.
    EXPECT_EQ(Damage(owner).missileHits, 0);
    missile->Finish(nullptr, false);
  }
}

TEST_F(CharacterDamageControlTest, ANonContinuousMissileStrikesOnlyTheLastContactThenEnds) {
  CharacterControl* owner = Recorded("Owner", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* a = Recorded("A", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 5});
  CharacterControl* b = Recorded("B", "M_SLIME", CampEnum::ENEMY_CAMP, {0.2f, 0, 5});
  MissileControl* missile = Launch("M_Still", {0.1f, 0.5f, 5}, owner, "S_HEAL");
  Frames(3);
  // Both targets touch the missile, yet the sum is 1. The sum is tested because which of the two
  // counts as the last contact depends on the order in which contacts arrive.
  EXPECT_EQ(Damage(a).missileHits + Damage(b).missileHits, 1);
  EXPECT_FALSE(missile->gameObject()->activeSelf());
}

TEST_F(CharacterDamageControlTest, AContinuousAreaStrikesAStayingTargetAtItsFrequency) {
  CharacterControl* owner = Recorded("Owner", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* target = Recorded("Target", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 5});
  // There is no floor, so a falling target would leave the area before the later strikes. The
  // large health keeps it alive through all of them, since a dead character ignores further hits.
  target->FallAcceleration = engine::Vector3::zero();
  target->CharacterData->DirectSetHP(1000000);
  Launch("M_Area", {0, 0.5f, 5}, owner, "S_AREA");
  Frames(96);  // 1.6 s at FREQUENCY 2: at 0, 0.5, 1 and 1.5 s
  EXPECT_EQ(Damage(target).missileHits, 4);
}

TEST_F(CharacterDamageControlTest, ContactsCountOnlyBetweenTheDamageDelayAndTheDamageOffTime) {
  CharacterControl* owner = Recorded("Owner", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* target = Recorded("Target", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 5});
  target->FallAcceleration = engine::Vector3::zero();
  target->CharacterData->DirectSetHP(1000000);
  // The skill is the same as in the frequency test, with a strike every 0.5 s; only the missile
  // differs, with its delay and its damage-off time.
  Launch("M_Delay", {0, 0.5f, 5}, owner, "S_AREA");
  Frames(27);  // 0.45 s
  EXPECT_EQ(Damage(target).missileHits, 0);
  // Brings the total to 127 frames, about 2.1 s, long after the damage-off time, so a late strike
  // would have shown up.
  Frames(100);
  // Once at 0.5 s; the next one, 0.5 s later, comes after 0.9 s.
  EXPECT_EQ(Damage(target).missileHits, 1);
}

TEST_F(CharacterDamageControlTest, AMissStillFlashesAndAZeroDamageRowStillRollsItsStatuses) {
  CharacterControl* owner = Recorded("Owner", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* target = Recorded("Target", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 5});
  const int64_t full = HP(target);
  // Invincibility is a point in time: later than now means invincible, and -1 has always passed.
  target->CharacterAnimatorControl()->InvincibilityTime = engine::Time::time() + 100;
  MissileControl* missile = Launch("M_Still", {0, 40, 0}, owner, "S_ZERO");
  std::shared_ptr<DamageInfo> miss = target->CharacterDamageControl->OnMissileHit(missile, nullptr);
  ASSERT_NE(miss, nullptr);
  EXPECT_TRUE(miss->IsMiss);
  EXPECT_EQ(Damage(target).flashes, 1);
  EXPECT_EQ(HP(target), full);

  target->CharacterAnimatorControl()->InvincibilityTime = -1;
  std::shared_ptr<DamageInfo> zero = target->CharacterDamageControl->OnMissileHit(missile, nullptr);
  ASSERT_NE(zero, nullptr);
  EXPECT_FALSE(zero->IsMiss);
  EXPECT_EQ(zero->Damage, 0);
  EXPECT_EQ(zero->SAddTStatusIDList, std::vector<std::string>{"ST_POISON"});
  // Exactly one status after two hits: the miss gave none, and the hit with zero damage gave its
  // own. Zero damage must therefore not be treated as a miss or skipped early.
  ASSERT_EQ(RecordingStatus::given.size(), 1u);
  EXPECT_EQ(RecordingStatus::given[0].on, "Target");
  EXPECT_EQ(RecordingStatus::given[0].source, "Owner");
  EXPECT_EQ(HP(target), full);
}

TEST_F(CharacterDamageControlTest, AMonsterMissileDealsAHundredthToTheMonsterItTargets) {
  CharacterControl* attacker = Recorded("Attacker", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, -5});
  // The camp NONE differs from the attacker's, and both targets share a table row. The one
  // difference that matters is that the missile was launched at Aimed.
  CharacterControl* aimed = Recorded("Aimed", "M_SLIME", CampEnum::NONE, {10, 0, 5});
  CharacterControl* other = Recorded("Other", "M_SLIME", CampEnum::NONE, {20, 0, 5});
  MissileControl* missile = Launch("M_Still", {0, 40, 0}, attacker, "S_BIG", 1, aimed);
  BattleRandom::ScriptDraws({0.999, 0.999});
  const int64_t full = other->CharacterDamageControl->OnMissileHit(missile, nullptr)->Damage;
  // Scripted again with the same values, because the first hit used up its draws. Different rolls
  // would make the two damages impossible to compare.
  BattleRandom::ScriptDraws({0.999, 0.999});
  const int64_t cut = aimed->CharacterDamageControl->OnMissileHit(missile, nullptr)->Damage;
  // Above 100 the integer division leaves at least 1, so the comparison cannot pass just because
  // both sides are zero. A damage of 250, for instance, would be cut to 2.
  ASSERT_GT(full, 100);
  EXPECT_EQ(cut, full / 100);
}

TEST_F(CharacterDamageControlTest, ARoomMonsterTakesTheFormulasDamageAndOnAnAIBattleStageNone) {
  CharacterControl* hero = Recorded("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* boss = Recorded("Boss", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 5});
  // Having this component is what makes the boss a room monster here.
  boss->GNetCharacter = boss->gameObject()->AddComponent<GNetCharacter>();
  const int64_t full = HP(boss);
  MissileControl* missile = Launch("M_Still", {0, 40, 0}, hero, "S_HEAL");
  const int64_t formula = FormulaDamage(boss, hero, "S_HEAL");
  ASSERT_GT(formula, 0);
  // Health must exceed one hit, or the loss would stop at zero and no longer equal the formula's
  // damage.
  ASSERT_GT(full, formula);

  BattleRandom::ScriptDraws({0.999, 0.999});
  std::shared_ptr<DamageInfo> hit = boss->CharacterDamageControl->OnMissileHit(missile, nullptr);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Damage, formula);
  EXPECT_TRUE(hit->ShowHitValue);
  EXPECT_EQ(HP(boss), full - formula) << "the striking client applies its hit at once";

  // A static hook, so it applies to all missiles, including the one launched before. The second
  // hit still returns a record, but with zero damage and no number to show.
  MissileControl::IsAIPVPStage = [] { return true; };
  BattleRandom::ScriptDraws({0.999, 0.999});
  hit = boss->CharacterDamageControl->OnMissileHit(missile, nullptr);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Damage, 0);
  EXPECT_FALSE(hit->ShowHitValue);
  EXPECT_EQ(HP(boss), full - formula);
}

TEST_F(CharacterDamageControlTest, AHugeHitOnTheMainPlayerAddsTheDamageReductionOnce) {
  LoadTable<StatusStaticData>("ID,STACK_TYPE,PERIOD,LIMIT_TYPE\n68,68,10,\n");
  CharacterControl* attacker = Recorded("Attacker", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, -5});
  CharacterControl* hero = Recorded("Hero", "H_BIG", CampEnum::PLAYER_CAMP, {10, 0, 5});
  battle->MainPlayerControl = hero;
  MissileControl* missile = Launch("M_Still", {0, 40, 0}, attacker, "S_HEAL");
  const int64_t damage = FormulaDamage(hero, attacker, "S_HEAL");
  ASSERT_GT(damage, 0);
  // Sets the limit right at this hit's share of the maximum health, so the hit tests the boundary,
  // where reaching the limit is enough.
  const float rate = static_cast<float>(damage) / static_cast<float>(hero->CharacterData->Attr.MAX_HP());
  std::string constants(missile_testing::kPublicRows);
  constants += "ReduceStartRate," + std::to_string(rate) + ",,\n";
  // Reloads the whole table with the extra row at its end, which is why the fixture's usual rows
  // are copied first.
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(constants, true));
  // The text form may round the rate up by a hair; the hit is then just
  // below the limit, so the limit is set from the value read back.
  const float limit = static_cast<float>(hero->CharacterData->Attr.MAX_HP()) *
                      PublicVariableStaticData::ReadFloat("ReduceStartRate");
  BattleRandom::ScriptDraws({0.999, 0.999});
  hero->CharacterDamageControl->OnMissileHit(missile, nullptr);
  // Status 68 is the damage reduction. The recorder sees every request, even a refused one, so the
  // count tells whether a hit asked for it.
  const int reductions = static_cast<int>(std::count_if(RecordingStatus::given.begin(), RecordingStatus::given.end(),
                                                        [](const auto& g) { return g.id == "68"; }));
  EXPECT_EQ(reductions, static_cast<float>(damage) >= limit ? 1 : 0);
  BattleRandom::ScriptDraws({0.999, 0.999});
  hero->CharacterDamageControl->OnMissileHit(missile, nullptr);
  // A second equal hit leaves the count as it was, so the reduction is not even requested while
  // the first one is running.
  EXPECT_EQ(std::count_if(RecordingStatus::given.begin(), RecordingStatus::given.end(),
                          [](const auto& g) { return g.id == "68"; }),
            reductions);
}

TEST_F(CharacterDamageControlTest, AppliedHitsStealLifeAndAddTheFourListsInOrder) {
  LoadTable<StatusStaticData>("ID,STACK_TYPE,PERIOD,LIMIT_TYPE\nTT,1,10,\nTS,2,10,\nSS,3,10,\nST,4,10,\n");
  CharacterControl* attacker = Recorded("Attacker", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* target = Recorded("Target", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 5});
  // Starts the attacker low, so that the 30 stolen points fit and show in full as 130.
  attacker->CharacterData->DirectSetHP(100);
  const int64_t full = HP(target);
  auto hit = std::make_shared<DamageInfo>();
  hit->Damage = 50;
  hit->VampireValue = 30;
  hit->SetSourceCharacter(engine::Ref<engine::Component>(attacker));
  hit->TAddTStatusIDList = {"TT"};
  hit->TAddSStatusIDList = {"TS"};
  // NO_ROW is not in the status table. It must be passed over without stopping the rest: ST, from
  // the next list, still arrives.
  hit->SAddSStatusIDList = {"SS", "NO_ROW"};
  hit->SAddTStatusIDList = {"ST"};
  target->CharacterDamageControl->ProcessDamage(hit, true);
  EXPECT_EQ(HP(target), full - 50);
  EXPECT_EQ(HP(attacker), 130);
  ASSERT_EQ(RecordingStatus::given.size(), 4u);
  // Each entry is id, receiver, source. The first letter of a list's name tells who gives the
  // status and the letter after Add who receives it, so TAddS goes from the target to the
  // attacker. The target's lists are handled before the attacker's.
  const std::vector<std::vector<std::string>> expected = {
      {"TT", "Target", "Target"}, {"TS", "Attacker", "Target"}, {"SS", "Attacker", "Attacker"}, {"ST", "Target", "Attacker"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(RecordingStatus::given[i].id, expected[i][0]);
    EXPECT_EQ(RecordingStatus::given[i].on, expected[i][1]);
    EXPECT_EQ(RecordingStatus::given[i].source, expected[i][2]);
  }
  // The attacker is remembered as having taken part, which happens with any applied hit and not
  // just the killing one.
  EXPECT_EQ(target->CharacterDamageControl->JoinKillCharacters.size(), 1u);
}

TEST_F(CharacterDamageControlTest, AKillIsCountedOnceAndADeadCharacterIgnoresFurtherHits) {
  CharacterControl* hero = Recorded("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* target = Recorded("Target", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 5});
  battle->MainPlayerControl = hero;
  target->CharacterData->DirectSetHP(10);
  // The first hit takes 50 from a health of 10 and stops at 0. The second meets a dead character
  // and must change nothing, or the attack and the kill would be counted twice.
  for (int i = 0; i < 2; ++i) {
    auto hit = std::make_shared<DamageInfo>();
    hit->Damage = 50;
    hit->SetSourceCharacter(engine::Ref<engine::Component>(hero));
    target->CharacterDamageControl->ProcessDamage(hit, true);
  }
  EXPECT_EQ(HP(target), 0);
  EXPECT_EQ(battle->StageMissionControl->AttackTimes, 1);
  EXPECT_EQ(battle->StageMissionControl->KillEnemyMap.size(), 1u);
  EXPECT_EQ(battle->StageMissionControl->KillEnemyMap.begin()->second, 1);
}

TEST_F(CharacterDamageControlTest, AHitBeyond32BitsCountsAsTheLargestForTheStatistics) {
  CharacterControl* hero = Recorded("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* target = Recorded("Target", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 5});
  battle->MainPlayerControl = hero;
  // Enough health to survive the hit, so the damage is not limited by what is left.
  target->CharacterData->DirectSetHP(10'000'000'000LL);
  auto hit = std::make_shared<DamageInfo>();
  hit->Damage = 3'000'000'000LL;
  hit->SetSourceCharacter(engine::Ref<engine::Component>(hero));
  target->CharacterDamageControl->ProcessDamage(hit, true);
  ASSERT_EQ(battle->StageMissionControl->AttackTimes, 1);
  // Damage is 64 bits wide but the statistics hold 32. A plain cast would turn 3,000,000,000 into
  // -1,294,967,296, so the value is capped at 2,147,483,647 for both the total and the maximum.
  EXPECT_EQ(battle->StageMissionControl->Hurt, 2147483647);
  EXPECT_EQ(battle->StageMissionControl->MaxHurt, 2147483647);
}

TEST_F(CharacterDamageControlTest, AfterTheFinalWaveTheMainPlayersHealthStays) {
  LoadTable<StatusStaticData>("ID,STACK_TYPE,PERIOD,LIMIT_TYPE\nST,4,10,\n");
  CharacterControl* hero = Recorded("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* monster = Recorded("Monster", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 5});
  battle->MainPlayerControl = hero;
  // This flag protects the main player's health only. The same hit still gives its status and its
  // knockback, as the last two checks show.
  battle->IsDamage = false;
  hero->CharacterAnimatorControl()->InvincibilityTime = -1;
  const int64_t full = HP(hero);
  auto hit = std::make_shared<DamageInfo>();
  hit->Damage = 50;
  hit->SetSourceCharacter(engine::Ref<engine::Component>(monster));
  hit->SAddTStatusIDList = {"ST"};
  hero->CharacterDamageControl->ProcessDamage(hit, true);
  EXPECT_EQ(HP(hero), full);
  EXPECT_EQ(RecordingStatus::given.size(), 1u);
  EXPECT_EQ(Damage(hero).knockbacks, 1);
}

TEST_F(CharacterDamageControlTest, ALaunchAboveTheWeightLaunchesAndAHealNeverKnocksBack) {
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
      "SKILL_ID,INDEX,MISSILE_NAME,FLY_VALUE\nS_HIT,1,M_Still,0\nS_HIT,2,M_Still,3\n", true));
  CharacterControl* hero = Recorded("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* monster = Recorded("Monster", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 5});
  const float weight = static_cast<float>(monster->CharacterData->Attr.WEIGHT());
  ASSERT_EQ(weight, 0.0f);
  // Calls ProcessDamage without a missile. The record carries just the skill id and trigger index,
  // from which the launch value is looked up, so both must match a row of the table above.
  auto hit = [&](int32_t index, bool heal) {
    auto info = std::make_shared<DamageInfo>();
    info->Damage = 5;
    info->IsBUFF = heal;
    info->SourceSkillID = "S_HIT";
    info->TriggerIndex = index;
    info->SetSourceCharacter(engine::Ref<engine::Component>(hero));
    monster->CharacterDamageControl->ProcessDamage(info, false);
    // The record names no missile: its template is looked up first.
    Frames(3);
    // Clears any invincibility the last hit may have brought, so that the next one is not stopped
    // by it.
    monster->CharacterAnimatorControl()->InvincibilityTime = -1;
  };
  monster->CharacterAnimatorControl()->InvincibilityTime = -1;
  engine::Animator& animator = AnimatorOf(monster);
  const float before = animator.GetFloat("HitFlyPower");
  // The launch must be strictly greater than the weight; equal values leave the animator's power
  // alone.
  hit(1, false);  // launch 0 equal to weight 0: no launch
  EXPECT_FLOAT_EQ(animator.GetFloat("HitFlyPower"), before);
  hit(2, false);
  EXPECT_FLOAT_EQ(animator.GetFloat("HitFlyPower"), 4.0f);
  const int knockbacks = Damage(monster).knockbacks;
  // Uses the trigger that has just launched the monster, so the heal flag alone accounts for the
  // missing knockback.
  hit(2, true);
  EXPECT_EQ(Damage(monster).knockbacks, knockbacks);
}

TEST_F(CharacterDamageControlTest, ACastMissileFliesAndTakesTheFormulasDamage) {
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
      "SKILL_ID,INDEX,MISSILE_NAME,DMG_CONSTANT\nS_HIT,1,M_Straight,100\n", true));
  // The fire clip's stored events, as the shipped set times them, fire the
  // trigger.
  LoadTable<SkillStaticData>(
      "ID,PROPERTY,ANIMATON_FIRE,AnimationKey_Fire,CD_TIME,USING_TIME\n"
      "S_HIT,1,GolemKing_Attack01,GolemKing/Attack01,2,0.5\n");
  LoadTable<CharacterStaticData>(
      "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,Skills\n"
      "39003,N_HERO,P_Hero,3,A_HERO,S_HIT\n"
      "M_SLIME,N_SLIME,M_Slime,2,A_HERO,\n");
  // The clip's events must be in place before the skill is used, because they fire the trigger
  // that launches the missile.
  WriteContent("AnimationKeys/GolemKing/Attack01.asset", ShippedText("AnimationKeys/GolemKing/Attack01.asset"));
  CharacterControl* hero = Recorded("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  hero->gameObject()->AddComponent<AnimationEventUtility>();
  CharacterControl* monster = Recorded("Monster", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 4});
  battle->MainPlayerControl = hero;
  // No floor here: nobody falls.
  hero->FallAcceleration = engine::Vector3::zero();
  monster->FallAcceleration = engine::Vector3::zero();
  Frames(2);
  // Computed before the cast, since it scripts its own draw.
  const int64_t expected = FormulaDamage(monster, hero, "S_HIT");
  ASSERT_GT(expected, 0);
  const int64_t full = HP(monster);
  ASSERT_TRUE(hero->CharacterSkillControl->UseSkill(UseSkillInfo("S_HIT", engine::Vector3::forward())));
  // Scripted after the skill has started, so nothing drawn at its start uses up the values meant
  // for the hit.
  BattleRandom::ScriptDraws({0.999, 0.999});
  ASSERT_TRUE(Until([&] { return HP(monster) < full; }, 120));
  // Until stops at the first frame with less health, so the difference is the damage of that one
  // strike.
  EXPECT_EQ(full - HP(monster), expected);

  // A kill: health at 0 and the kill counted.
  monster->CharacterData->DirectSetHP(1);
  Frames(60);
  // Fires trigger 1 directly, with no second UseSkill, so neither the clip nor the skill's
  // cooldown plays a part in the kill.
  hero->CharacterSkillControl->OnSkillTrigger(*SkillTriggerStaticData::GetStaticData("S_HIT", 1));
  ASSERT_TRUE(Until([&] { return HP(monster) <= 0; }, 120));
  EXPECT_EQ(HP(monster), 0);
  EXPECT_EQ(battle->StageMissionControl->KillEnemyMap.size(), 1u);
}

TEST_F(CharacterDamageControlTest, AHitWhoseFormulaFailsIsDroppedWhole) {
  // The row would cause damage, a certain status and a launch of 5 against weight 0. If the failed
  // hit were applied even in part, one of the checks below would notice.
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
      "SKILL_ID,INDEX,MISSILE_NAME,DMG_CONSTANT,PROBABILITY,STATUS_IDs,FLY_VALUE\nS_HIT,1,M_Still,100,1,ST_POISON,5\n",
      true));
  std::string constants(missile_testing::kPublicRows);
  constexpr std::string_view kReduce = "ConstantReduce,0.1,,\n";
  // Needs the exact text of the row to be in the fixture's constants. If it is not found, erase
  // throws std::out_of_range and the test stops here instead of running with the constant present.
  constants.erase(constants.find(kReduce), kReduce.size());
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(constants, true));
  CharacterControl* hero = Recorded("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  CharacterControl* monster = Recorded("Monster", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 5});
  monster->CharacterAnimatorControl()->InvincibilityTime = -1;
  const int64_t full = HP(monster);
  const float lift = AnimatorOf(monster).GetFloat("HitFlyPower");
  MissileControl* missile = Launch("M_Still", {0, 40, 0}, hero, "S_HIT");
  // Starts after the setup, so only messages from the hit are counted.
  engine::testing::LogCapture log;
  EXPECT_EQ(monster->CharacterDamageControl->OnMissileHit(missile, nullptr), nullptr);
  Frames(3);
  EXPECT_EQ(HP(monster), full);
  EXPECT_EQ(Damage(monster).flashes, 0);
  EXPECT_EQ(Damage(monster).knockbacks, 0);
  EXPECT_EQ(Damage(monster).missileHits, 0) << "no statistics either";
  EXPECT_TRUE(RecordingStatus::given.empty());
  EXPECT_EQ(AnimatorOf(monster).GetFloat("HitFlyPower"), lift) << "nor a launch";
  // Exactly one message: the failure is reported, but not repeated by later stages or in the three
  // frames that follow.
  EXPECT_EQ(log.Count("no row \"ConstantReduce\" in PUBLIC_VARIABLE"), 1);
}

// Every pass of the passive bonus skills, through the roll the game installs:
// the dealer owns a "0" row (its missile hits) and a "5" row (a skill
// starts), the taker an "8" row (it is launched) and a "9" row (a tick
// leaves it at 30 % or less). Each row grants a buff to its owner and cools
// down for 5 s.
class BonusSkillPasses : public CharacterDamageControlTest {
 protected:
  void SetUp() override {
    CharacterDamageControlTest::SetUp();
    // Installs the game's real hooks over the fixture's simpler ones, so it has to come after the
    // base SetUp.
    GameServices::InstallBattle();
    LoadTable<AttributeStaticData>(
        "ID,MAX_HP,SPEED,Walk_Speed,Friction,BONUS_SKILL\n"
        "A_DEALER,2000,6,2,0.5,B_HIT-B_SKILL\n"
        "A_TAKER,2000,6,2,0.5,B_FLY-B_LOW\n");
    LoadTable<CharacterStaticData>(
        "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID\nH_DEALER,N_HERO,P_Hero,3,A_DEALER\nM_TAKER,N_SLIME,M_Slime,2,A_TAKER\n");
    // A probability of 1 makes each roll succeed, so the tests need no scripted draws. The
    // CONDITION column decides which event a row answers to.
    ASSERT_TRUE(BonusSkillStaticData::InitStaticData(
        "ID,CONDITION,PROBABILITY,STATUS,TriggerCDTime\n"
        "B_HIT,0,1,ST_ON_HIT,5\nB_SKILL,5,1,ST_ON_SKILL,5\nB_FLY,8,1,ST_ON_FLY,5\nB_LOW,9,1,ST_ON_LOW,5\n",
        true));
    // Each buff has its own stack type, so one cannot replace another. ST_DOT is the odd one out:
    // it ticks every 0.5 s for damage and supplies the low-health event.
    LoadTable<StatusStaticData>(
        "ID,STACK_TYPE,PERIOD,TRIGGER_TIME,DMG_CONSTANT,IsBuff\n"
        "ST_ON_HIT,31,10,,,1\nST_ON_SKILL,32,10,,,1\nST_ON_FLY,33,10,,,1\nST_ON_LOW,34,10,,,1\n"
        "ST_DOT,40,10,0.5,100,\n");
    ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
        "SKILL_ID,INDEX,MISSILE_NAME,DMG_CONSTANT,FLY_VALUE\nS_HIT,1,M_Still,100,\nS_HIT,2,M_Still,100,3\n", true));
    dealer = Recorded("Dealer", "H_DEALER", CampEnum::PLAYER_CAMP, {0, 0, -5});
    taker = Recorded("Taker", "M_TAKER", CampEnum::ENEMY_CAMP, {10, 0, 5});
    taker->CharacterAnimatorControl()->InvincibilityTime = -1;
  }
  // What the install filled beyond the combatant's own hooks.
  void TearDown() override {
    // These hooks are static and outlive the fixture. Left set, they would run in later tests with
    // this test's battle already gone, so they are cleared before the base TearDown.
    CharacterStatusControl::Damage = {};
    EffectServices::Reset();
    BattleSceneServices::Reset();
    CameraAnimatorControl::Services = {};
    StageControl::Neighbours = {};
    CharacterDamageControlTest::TearDown();
  }

  static std::vector<std::string> Given(std::string_view id) {
    std::vector<std::string> where;
    for (const RecordingStatus::Given& g : RecordingStatus::given)
      if (g.id == id) where.push_back(g.on + " from " + g.source);
    return where;
  }
  static float Cooldown(CharacterControl* owner, const std::string& row) {
    return owner->CharacterSkillControl->GetCooldownTime(CooldownTimeType::BonusSkill, row);
  }

  CharacterControl* dealer = nullptr;
  CharacterControl* taker = nullptr;
};

TEST_F(BonusSkillPasses, EachPassGrantsAndCoolsTheRowDown) {
  // The dealer's missile hits.
  MissileControl* missile = Launch("M_Still", {0, 40, 0}, dealer, "S_HIT");
  ASSERT_NE(taker->CharacterDamageControl->OnMissileHit(missile, nullptr), nullptr);
  EXPECT_THAT(Given("ST_ON_HIT"), ::testing::ElementsAre("Dealer from Dealer"));
  // No frame has run since the hit, so the cooldown is still the full 5 s.
  EXPECT_FLOAT_EQ(Cooldown(dealer, "B_HIT"), 5.0f);
  EXPECT_THAT(Given("ST_ON_FLY"), ::testing::IsEmpty()) << "trigger 1 launches nobody";

  // A skill starts.
  ASSERT_TRUE(dealer->CharacterSkillControl->UseSkill(UseSkillInfo("S_HIT", engine::Vector3::forward())));
  EXPECT_THAT(Given("ST_ON_SKILL"), ::testing::ElementsAre("Dealer from Dealer"));
  EXPECT_FLOAT_EQ(Cooldown(dealer, "B_SKILL"), 5.0f);

  // The taker is launched: trigger 2 flies 3 against its weight 0.
  MissileControl* launcher = Launch("M_Still", {0, 40, 0}, dealer, "S_HIT", 2);
  ASSERT_NE(taker->CharacterDamageControl->OnMissileHit(launcher, nullptr), nullptr);
  EXPECT_THAT(Given("ST_ON_FLY"), ::testing::ElementsAre("Taker from Taker"));
  EXPECT_FLOAT_EQ(Cooldown(taker, "B_FLY"), 5.0f);
  EXPECT_THAT(Given("ST_ON_LOW"), ::testing::IsEmpty()) << "hits that leave it above half give no 30 % code";

  // A tick of 100 leaves the taker at 400 of 2000.
  taker->CharacterData->DirectSetHP(500);
  taker->CharacterStatusControl->AddStatusNoNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(dealer), "ST_DOT", ""));
  // The first tick is due after 0.5 s, well within the 120 frames, or 2 s, allowed.
  ASSERT_TRUE(Until([&] { return !Given("ST_ON_LOW").empty(); }, 120));
  EXPECT_THAT(Given("ST_ON_LOW"), ::testing::ElementsAre("Taker from Taker"));
  // Not compared with exactly 5, because frames run while waiting and the cooldown may already
  // have lost some time.
  EXPECT_GT(Cooldown(taker, "B_LOW"), 4.0f);
}

}  // namespace
