/*
 * Drives missiles through the launches a skill makes and checks placement, flight and ending. Most
 * tests set up fighters with the fixture, launch from a template or through a skill trigger row,
 * advance the game by frames, and then read the missile or count the live ones of a template. A
 * trigger may need some frames before its missile exists, so positive checks wait with Until,
 * while checks that nothing was launched let a few frames pass first. The last test instead loads
 * the shipped trigger table and the missile templates it names.
 */
#include "battle/characters/MissileControl.h"

#include "battle/characters/CharacterSkillDuplicateControl.h"
#include "battle/characters/testing/MissileFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/VectorExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace {

using missile_testing::MissileTest;

// Every live missile of the template, with its yaw in degrees in (-180, 180].
std::vector<float> Yaws(std::string_view templateName) {
  std::vector<float> yaws;
  for (MissileControl* m : engine::GameObject::FindObjectsOfType<MissileControl>(false)) {
    // The template reference is tested before it is followed, so a missile without one is skipped.
    // The name compared is the template's, not the instance's.
    if (!m->m_Prefab || m->m_Prefab->gameObject()->name() != templateName) continue;
    float yaw = m->transform()->rotation().eulerAngles().y;
    // Brings a left turn back to a negative angle: a yaw of 340 becomes -20, while 20 stays as it
    // is. Rounding to whole degrees then lets callers compare the list exactly.
    if (yaw > 180.0f) yaw -= 360.0f;
    yaws.push_back(std::round(yaw));
  }
  // Missiles are found in no promised order, so callers get the yaws ascending and need not know
  // which one was launched first.
  std::sort(yaws.begin(), yaws.end());
  return yaws;
}

TEST_F(MissileTest, PoolReusesAnEndedInstanceAndReplacesADestroyedOne) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  MissileControl* first = Launch("M_Still", {0, 0, 5}, hero, "S_HIT");
  ASSERT_NE(first, nullptr);
  first->Finish(nullptr, true);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // Launched at x = 1 instead of 0, so the position check below shows that a reused instance takes
  // the new placement rather than keeping its old one.
  MissileControl* again = Launch("M_Still", {1, 0, 5}, hero, "S_HIT");
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(again->transform()->position().x, 1);

  again->Finish(nullptr, true);
  // The instance went idle just before, so the template's idle list still refers to it when it is
  // destroyed. The frame that follows lets the destruction happen, and the next launch has to pass
  // over the dead entry and make a new instance.
  engine::Destroy(again->gameObject());
  Frames(1);
  MissileControl* fresh = Launch("M_Still", {0, 0, 5}, hero, "S_HIT");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject()->activeSelf());
  EXPECT_EQ(fresh->m_Prefab.get(), Template("M_Still"));
}

TEST_F(MissileTest, FirstActivationGivesAStillTemplateTheSmallestSpeed) {
  MissileControl* missile = Launch("M_Still", {0, 0, 0}, nullptr, "S_HIT");
  Frames(1);
  EXPECT_FLOAT_EQ(missile->Speed, MissileControl::MiniSpeed);
}

TEST_F(MissileTest, ArcLandsOnTheAnchorsHeightWhenItsLifeEnds) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  hero->CharacterController->set_enabled(false);
  MissileControl* missile = Launch("M_Arc", {0, 5, 3}, hero, "S_SHOT");
  Frames(1);
  // Read after the frame instead of being taken as 0: the assertion allows 0.05 of drift, but the
  // heights below are held to 0.001, so the expected values must include the real anchor.
  const float anchor = hero->transform()->position().y;
  ASSERT_NEAR(anchor, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(missile->InitY, 5);
  // (-h - 2 * 2) * 2 / 4 with h = 5 above the anchor
  EXPECT_NEAR(missile->UpAcceleration, (-(5 - anchor) - 4) / 2, 1e-4);
  // The flight reads the life left as the time flown: 2 s flown is the
  // end of the arc, 1 s its rising half.
  const float step = engine::Time::fixedDeltaTime();
  missile->NowLiveTime = 1;
  Frames(1, step);
  // One second flown from height 5, with upward speed 2 and acceleration (anchor - 9) / 2. Half
  // the acceleration is -2.25 + 0.25 * anchor, so with the anchor at 0 the height is 5 + 2 - 2.25
  // = 4.75.
  EXPECT_NEAR(missile->transform()->position().y, 5 + 2 - 2.25f + 0.25f * anchor, 1e-3);
  missile->NowLiveTime = 0;
  Frames(1, step);
  // With no life left two seconds have been flown: 5 + 2 * 2 + (anchor - 9) leaves exactly the
  // anchor.
  EXPECT_NEAR(missile->transform()->position().y, anchor, 1e-3);
}

TEST_F(MissileTest, AMissileStandsStillWhileItsOwnerIsInHitStop) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  MissileControl* missile = Launch("M_Straight", {0, 1, 0}, hero, "S_SHOT");
  Frames(1);
  // A point in game time, not a duration. Ten seconds ahead outlasts the ten frames below, and the
  // 0 set later lies in the past, which ends the pause at once.
  hero->CharacterAnimatorControl()->AnimationPauseTime = engine::Time::time() + 10;
  const engine::Vector3 held = missile->transform()->position();
  Frames(10);
  EXPECT_FLOAT_EQ(missile->transform()->position().z, held.z);
  hero->CharacterAnimatorControl()->AnimationPauseTime = 0;
  Frames(5);
  EXPECT_GT(missile->transform()->position().z, held.z);
}

TEST_F(MissileTest, ARidingMissileKeepsToItsOwnerAndACarryingOneTakesItAlong) {
  LoadTable<SkillStaticData>(std::string(combatant_testing::kSkillTable) + "S_RIDE,5,,,,,,,,,,,,\n");
  // Both rows launch the same template, so the difference in behaviour comes from BIND_TYPE: with
  // 1 the missile follows its owner, with 2 the owner is moved along with the missile.
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
      "SKILL_ID,INDEX,MISSILE_NAME,BIND_TYPE,DMG_CONSTANT\nS_RIDE,1,M_Straight,1,1\nS_RIDE,2,M_Straight,2,1\n", true));
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  MissileControl* ride = Launch("M_Straight", {0, 0, 0}, hero, "S_RIDE", 1);
  Frames(2);
  hero->transform()->SetPosition({4, 0, 0});
  Frames(2);
  EXPECT_NEAR(ride->transform()->position().x, 4, 1e-3);
  // The template flies forward along z when unbound, as the carrying case shows. Staying at 0
  // means that a riding missile does not add its own flight to the owner's position.
  EXPECT_NEAR(ride->transform()->position().z, 0, 1e-3);
  // Ended as not normal, which fires no finish trigger, and before the second launch, so that the
  // hero is bound to one missile at a time.
  ride->Finish(nullptr, false);

  MissileControl* carry = Launch("M_Straight", hero->transform()->position(), hero, "S_RIDE", 2);
  Frames(30);
  EXPECT_GT(hero->transform()->position().z, 1.0f);
  EXPECT_NEAR(carry->transform()->position().z, hero->transform()->position().z, 1e-3);
  EXPECT_GT(hero->CharacterAnimatorControl()->BindMissileTime, engine::Time::time());
}

TEST_F(MissileTest, TheFanTurnsSideMissilesByOddMultiplesOfTheAngle) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  CharacterSkillControl* skills = hero->CharacterSkillControl.get();
  // The trigger call below passes just an index, so the skill whose row is meant has to be set as
  // the current one first.
  skills->NowSkillStaticData = SkillStaticData::GetStaticData("S_FAN");
  skills->OnSkillTrigger(1);
  ASSERT_TRUE(Until([] { return LiveCount("M_Still") == 3; }));
  EXPECT_EQ(Yaws("M_Still"), (std::vector<float>{-20, 0, 20}));
}

TEST_F(MissileTest, TriggersLaunchNothingWhileTheBattleIsNotRunningOrForANonBoss) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  battle->IsGameStart = false;
  hero->CharacterSkillControl->OnSkillTrigger(*SkillTriggerStaticData::GetStaticData("S_HIT", 1));
  // A copy, so that setting the boss flag does not change the table row other code reads.
  SkillTriggerStaticData bossOnly = *SkillTriggerStaticData::GetStaticData("S_HIT", 1);
  bossOnly.IsOnlyBoss = true;
  // The battle runs again before the second trigger, which leaves the boss flag as the reason for
  // that one to launch nothing. The single count at the end covers both attempts.
  battle->IsGameStart = true;
  hero->CharacterSkillControl->OnSkillTrigger(bossOnly);
  Frames(5);
  EXPECT_EQ(LiveCount("M_Still"), 0);
}

TEST_F(MissileTest, AMissingTemplateIsLoggedAndLaunchesNothing) {
  engine::testing::LogCapture log;
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  SkillTriggerStaticData row = *SkillTriggerStaticData::GetStaticData("S_HIT", 1);
  row.MISSILE_NAME = "M_Nowhere";
  hero->CharacterSkillControl->OnSkillTrigger(row);
  Frames(5);
  EXPECT_EQ(log.Count("Missile not found! M_Nowhere"), 1);

  // A name reaching out of the missile folder finds nothing outside the
  // content root.
  WriteContent("../outside.prefab", missile_testing::MissileTemplate("outside", R"("Speed": 0)"));
  // Counted from the Missile folder, two steps up lead to the file just written one level above
  // the content root. A template does exist there, so finding nothing is not simply due to a
  // missing file.
  row.MISSILE_NAME = "../../outside";
  hero->CharacterSkillControl->OnSkillTrigger(row);
  Frames(5);
  EXPECT_EQ(log.Count("Missile not found! ../../outside"), 1);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<MissileControl>(false).size(), 0u);
}

TEST_F(MissileTest, AChainWithEveryTargetStruckFiresNothing) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  CharacterControl* a = Fighter("A", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 5});
  CharacterControl* b = Fighter("B", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 9});
  // Far from everyone, so that it strikes nobody itself.
  MissileControl* link = Launch("M_Chain", {0, 0, 5.5f}, hero, "S_CHAIN", 1);
  link->transform()->SetPosition({0, 40, 5.5f});
  // Struck a; b is the nearest one left, so the next link heads for it.
  hero->CharacterSkillControl->OnSkillTrigger(link, 2, a);
  ASSERT_TRUE(Until([] { return LiveCount("M_Chain") == 2; }));
  MissileControl* next = nullptr;
  for (MissileControl* m : engine::GameObject::FindObjectsOfType<MissileControl>(false))
    if (m != link) next = m;
  ASSERT_NE(next, nullptr);
  // The struck enemy is handed on to the next link, which is how a chain knows whom to leave out
  // when it picks its target.
  EXPECT_TRUE(next->ChainPlayers.contains(a));
  EXPECT_EQ(next->m_TargetCharacter.get(), b);

  // Now every enemy is in the chain: nothing more.
  next->ChainPlayers.insert(b);
  // With a carried over and b added by hand, the chain holds both enemies without waiting for a
  // real hit. The count stays at two: the first link and the second.
  hero->CharacterSkillControl->OnSkillTrigger(next, 2, b);
  Frames(5);
  EXPECT_EQ(LiveCount("M_Chain"), 2);
}

TEST_F(MissileTest, ANewerCastOfADuplicateTypeEndsTheOlderCastsMissilesWithoutTheirFinishTrigger) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  CharacterSkillControl* skills = hero->CharacterSkillControl.get();
  auto fire = [skills](int32_t index) { skills->OnSkillTrigger(*SkillTriggerStaticData::GetStaticData("S_DUP", index)); };
  skills->NowUseSkillInfo = std::make_shared<UseSkillInfo>("S_DUP", engine::Vector3::zero());
  // Ticks tells casts apart. Both triggers below run under 1, so the second missile leaves the
  // first alive; the later request with 2 counts as a newer cast and ends both.
  skills->NowUseSkillInfo->Ticks = 1;
  fire(1);
  fire(2);
  ASSERT_TRUE(Until([] { return LiveCount("M_Dup") == 1 && LiveCount("M_Finish") == 1; }));
  // One cast's missiles survive each other.
  EXPECT_EQ(skills->CharacterSkillDuplicateControl()->LastMissileMap["slash"].size(), 2u);

  skills->NowUseSkillInfo = std::make_shared<UseSkillInfo>("S_DUP", engine::Vector3::zero());
  skills->NowUseSkillInfo->Ticks = 2;
  fire(1);
  Frames(2);
  // The one left belongs to the new cast, which fired row 1 alone. Had the old missile survived,
  // there would be two.
  EXPECT_EQ(LiveCount("M_Dup"), 1);
  EXPECT_EQ(LiveCount("M_Finish"), 0);
  // The ended M_Finish fired no trigger 2 (M_Still).
  EXPECT_EQ(LiveCount("M_Still"), 0);
}

TEST_F(MissileTest, ALaunchWithNoRecordedRequestHasNoTargetAndACastOfItsOwn) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  CharacterSkillControl* skills = hero->CharacterSkillControl.get();
  ASSERT_EQ(skills->NowUseSkillInfo, nullptr);
  MissileControl* missile = skills->CreateMissile(*SkillTriggerStaticData::GetStaticData("S_DUP", 1),
                                                  Template("M_Dup"), engine::Quaternion::identity(), nullptr);
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->m_TargetCharacter.get(), nullptr);
  // Even without a request, the launch is recorded under its duplicate type with a positive cast
  // number, so a later cast has something to be compared with.
  EXPECT_GT(skills->CharacterSkillDuplicateControl()->LastMissileTicks["slash"], 0);
}

// A missile made at the target's place starts at the launch point, without
// the caster's radius lift, when the cast has no target; only a missile made
// at the caster is lifted.
TEST_F(MissileTest, AMissileAtTheTargetsPlaceIsNeverLiftedByTheCastersRadius) {
  WriteContent("Missile/M_AtTarget.prefab", missile_testing::MissileTemplate(
                                                "M_AtTarget", R"("Speed": 0, "LiveTime": 30, "IsAtTargetPosition": true)"));
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  CharacterControl* enemy = Fighter("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP, {3, 0, 4});
  // Without fall acceleration the fighters are not pulled down, so the positions the launches are
  // compared with hold still.
  hero->FallAcceleration = enemy->FallAcceleration = engine::Vector3::zero();
  const float radius = hero->Radius();
  // With a radius of 0 the lifted and unlifted cases would expect the same height and prove
  // nothing.
  ASSERT_GT(radius, 0.0f);
  CharacterSkillControl* skills = hero->CharacterSkillControl.get();
  // The expected position is that of the fighter in from, raised by lift. The two fighters stand
  // apart, at (0, 0, 0) and (3, 0, 4), so a missile made at the wrong one fails too.
  struct Case {
    const char* what;
    const char* missile;
    CharacterControl* target;
    CharacterControl* from;
    float lift;
  };
  const Case cases[] = {
      {"at the target's place, no target", "M_AtTarget", nullptr, hero, 0},
      {"at the target's place", "M_AtTarget", enemy, enemy, 0},
      {"at the caster", "M_Still", enemy, hero, radius},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissileControl* prefab = Template(c.missile);
    ASSERT_NE(prefab, nullptr);
    // Each case gets a new request, because the launch takes its target from there; in the first
    // case that target is null.
    skills->NowUseSkillInfo = std::make_shared<UseSkillInfo>("S_HIT", engine::Vector3::forward(),
                                                             engine::Ref<engine::Component>(c.target));
    MissileControl* missile = skills->CreateMissile(*SkillTriggerStaticData::GetStaticData("S_HIT", 1), prefab,
                                                    engine::Quaternion::identity(), nullptr);
    ASSERT_NE(missile, nullptr);
    engine::testing::ExpectNear(missile->transform()->position(),
                                c.from->transform()->position() + engine::Vector3::up() * c.lift);
    missile->Finish(nullptr, false);
  }
}

TEST_F(MissileTest, FinishAndPeriodTriggersFireFromTheMissile) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  Launch("M_Finish", {0, 0, 5}, hero, "S_FINISH");
  ASSERT_TRUE(Until([] { return LiveCount("M_Still") == 1; }, 60));
  EXPECT_EQ(LiveCount("M_Finish"), 0);

  Launch("M_Period", {0, 0, 5}, hero, "S_PERIOD");
  Frames(40);  // 0.67 s: two periods of 0.25 s
  // One from the finish trigger above, which must still be alive, plus two from the periods at
  // 0.25 s and 0.5 s. The next period would fall at 0.75 s, after the 40 frames.
  EXPECT_EQ(LiveCount("M_Still"), 3);
}

TEST_F(MissileTest, AMissileEndsWithItsOwnersSkill) {
  CharacterControl* hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
  Frames(2);
  ASSERT_TRUE(hero->CharacterSkillControl->UseSkill(UseSkillInfo("S_HIT", engine::Vector3::zero())));
  MissileControl* missile = Launch("M_SkillEnd", {0, 40, 5}, hero, "S_HIT");
  Frames(3);
  // Checked while the skill is still running, so that the end seen below can be put down to the
  // skill and not to the launch.
  EXPECT_TRUE(missile->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return hero->CharacterSkillControl->NowSkillStaticData == nullptr; }));
  // The missile notices the end of the skill in its own update, which may come one frame later.
  // Reading it afterwards works because an ended missile is hidden and kept in the idle list, not
  // destroyed.
  Frames(1);
  EXPECT_FALSE(missile->gameObject()->activeSelf());
}

}  // namespace

namespace {

using missile_testing::MissileTest;

// Every missile the shipped trigger table names has a shipped template that
// loads with its missile component.
TEST_F(MissileTest, EveryShippedTriggerNamesALoadableTemplate) {
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(ShippedText("StaticData/SKILL_TRIGGER.txt"), true));
  // Several rows may name the same missile; the set makes each template load once.
  std::set<std::string> names;
  for (const auto& [skill, rows] : SkillTriggerStaticData::StaticDataMap())
    for (const auto& [index, row] : rows)
      if (!row.MISSILE_NAME.empty()) names.insert(row.MISSILE_NAME);
  // Guards against a table that loads empty or nearly so, with which the loop below would pass
  // without checking much.
  ASSERT_GT(names.size(), 20u);
  // The hit effects the missiles name, with their sounds.
  for (const char* folder : {"Effect", "Sound"})
    for (const auto& entry : std::filesystem::directory_iterator(engine::testing::ShippedContentFolder() / folder))
      WriteContent(std::string(folder) + "/" + entry.path().filename().string(),
                   engine::testing::ReadFileText(entry.path()));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string text = ShippedText("Missile/" + name + ".prefab");
    ASSERT_FALSE(text.empty());
    // The shipped text has to be in the test's content folder before Template can load it by name,
    // and the effects and sounds it refers to were copied there first.
    WriteContent("Missile/" + name + ".prefab", text);
    MissileControl* missile = Template(name);
    ASSERT_NE(missile, nullptr);
    // A missile records its targets through its trigger volume, so a template without a collider
    // would load but never hit anyone that way.
    EXPECT_NE(missile->GetComponent<engine::Collider>(), nullptr);
  }
}

}  // namespace
