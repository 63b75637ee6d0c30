/*
 * Presses the A and B buttons of a WarriorsStyleControl and checks which skill the bound hero then
 * runs or holds as its next one. A test makes a hero, binds it with set_CharacterControl, which
 * settles the policy, then presses buttons and steps frames; the outcome is read back from the
 * hero's CharacterSkillControl. Some tests also call OnUseSkill themselves, so the policy hears of
 * a cast at a known moment. The collect tests depend on exact frame lengths, because the attack
 * speed scales the time collected and that time decides the step.
 */
#include "battle/characters/WarriorsStyleControl.h"

#include "battle/characters/CollectSkillStylePolicy.h"
#include "battle/characters/testing/CombatantFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A collect hero (H_COLLECT) and the teaching hero without one; the collect
// skill holds its casting loop for 10 s, long enough to reach every step.
constexpr std::string_view kCharacters =
    "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,CollectSkill,CollectTimes,CollectEfffects\n"
    "39003,N_HERO,P_Hero,3,A_HERO,,,\n"
    "H_COLLECT,N_HERO,P_Hero,3,A_FAST,S_COLLECT,0.7-1.4-2.1,FX_A-\n";
// Twice the base attack speed: a frame of 0.175 s collects 0.35 s (a
// longer frame would pass the engine's largest frame time).
constexpr std::string_view kAttributes =
    "ID,MAX_HP,HP_RECOVER,SPEED,Walk_Speed,ATK_SPEED,Friction\n"
    "A_HERO,2000,,6,2,,0.5\n"
    "A_FAST,2000,,6,2,1,0.5\n";
// N_TWO alone has a COMBO_STEP, 2, so after it B looks for hot key 2. The B_ rows have PROPERTY 5
// against 1 for the ordinary chain rows, and N_RESTART has 2 to tell restarting from buffering.
constexpr std::string_view kSkills =
    "ID,PROPERTY,ANIMATON_START,ANIMATON_CASTING,ANIMATON_FIRE,CAST_TIME,USING_TIME,COMBO_STEP\n"
    "S_COLLECT,5,Swordsman_Skill03_Start,Swordsman_Skill03_Loop,Swordsman_Skill03,10,0.8,\n"
    "N_ONE,1,,,GolemKing_Attack01,,0.5,\n"
    "N_TWO,1,,,GolemKing_Attack01,,0.5,2\n"
    "N_THREE,1,,,GolemKing_Attack01,,0.5,\n"
    "N_RESTART,2,,,GolemKing_Attack01,,0.5,\n"
    "B_ZERO,5,,,GolemKing_Attack01,,0.5,\n"
    "B_ONE,5,,,GolemKing_Attack01,,0.5,\n"
    "B_TWO,5,,,GolemKing_Attack01,,0.5,\n";

class ButtonStyles : public combatant_testing::CombatantTest {
 protected:
  // The base set-up must come first: it resets the tables and loads its own rows into these same
  // three.
  void SetUp() override {
    CombatantTest::SetUp();
    LoadTable<AttributeStaticData>(kAttributes);
    LoadTable<CharacterStaticData>(kCharacters);
    LoadTable<SkillStaticData>(kSkills);
    battle = MakeBattle();
    buttons = engine::GameObject::Create("Buttons")->AddComponent<WarriorsStyleControl>();
  }

  // Makes the hero and names it the battle's main player, but does not bind it to the buttons. A
  // second call moves the main player to the new hero. Tests that need fewer hot keys replace the
  // list afterwards.
  CharacterControl* Hero(std::string_view inRow) {
    CharacterControl* hero = SetUpCombatant(std::string(inRow), inRow);
    battle->MainPlayerControl = hero;
    hero->CharacterData->SkillHotKeyList() = {"B_ZERO", "B_ONE", "B_TWO"};
    Frames(2);
    return hero;
  }
  static std::string Running(CharacterControl* hero) {
    const SkillStaticData* now = hero->CharacterSkillControl->NowSkillStaticData;
    return now ? now->ID : std::string();
  }
  // A press can leave the running skill as it was and change only this one, so the tests check the
  // two apart.
  static std::string Buffered(CharacterControl* hero) {
    const SkillStaticData* next = hero->CharacterSkillControl->NextSkillStaticData;
    return next ? next->ID : std::string();
  }
  void Idle(CharacterControl* hero) {
    hero->CharacterSkillControl->StopUsingSkill();
    Frames(1);
  }
  // Null when the bound hero plays another policy, which is how the tests tell that it does not
  // collect.
  CollectSkillStylePolicy* Collect() { return dynamic_cast<CollectSkillStylePolicy*>(buttons->Policy.get()); }

  BattleStageControl* battle = nullptr;
  WarriorsStyleControl* buttons = nullptr;
};

TEST_F(ButtonStyles, AStepsThroughTheChainAndWrapsAfterTheLastStep) {
  CharacterControl* hero = Hero("39003");
  hero->CharacterData->NormalSkillList() = {"N_ONE", "N_TWO", "N_THREE"};
  buttons->set_CharacterControl(hero);
  buttons->OnAButtonDown();
  EXPECT_EQ(Running(hero), "N_ONE") << "idle: step 0";
  const std::vector<std::pair<std::string, std::string>> steps{
      {"N_ONE", "N_TWO"}, {"N_TWO", "N_THREE"}, {"N_THREE", "N_ONE"}};
  for (const auto& [current, next] : steps) {
    Idle(hero);
    // A step left over from the previous round would otherwise be mistaken for the result of this
    // press.
    hero->CharacterSkillControl->NextSkillStaticData = nullptr;
    ASSERT_TRUE(buttons->UseSkill(current, false));
    // Three frames are 0.05 s, well inside the 0.5 s USING_TIME, so the skill is still running
    // when A is pressed.
    Frames(3);
    buttons->OnAButtonDown();
    EXPECT_EQ(Buffered(hero), next) << "during " << current;
  }
}

TEST_F(ButtonStyles, PropertyTwoRestartsTheChainWhereOneOnlyBuffers) {
  CharacterControl* hero = Hero("39003");
  buttons->set_CharacterControl(hero);
  hero->CharacterData->NormalSkillList() = {"N_ONE", "N_TWO"};
  buttons->OnAButtonDown();
  Frames(3);
  ASSERT_EQ(Running(hero), "N_ONE");
  buttons->OnAButtonDown();
  EXPECT_EQ(Running(hero), "N_ONE");
  EXPECT_EQ(Buffered(hero), "N_TWO") << "priority 1 buffers";

  // The chain's priority is read once per hero: a second hero.
  CharacterControl* other = Hero("39003");
  buttons->set_CharacterControl(other);
  other->CharacterData->NormalSkillList() = {"N_RESTART", "N_TWO"};
  buttons->OnAButtonDown();
  Frames(3);
  ASSERT_EQ(Running(other), "N_RESTART");
  buttons->OnAButtonDown();
  EXPECT_TRUE(Buffered(other).empty()) << "priority 2 casts rather than buffers";
}

TEST_F(ButtonStyles, BFollowsTheRememberedComboStepAndIsLostDuringAnotherButtonSkill) {
  CharacterControl* hero = Hero("39003");
  buttons->set_CharacterControl(hero);
  hero->CharacterData->NormalSkillList() = {"N_TWO"};
  // The reference cast throws if the hero was given another policy, so the test stops here instead
  // of reading through a null pointer.
  auto& policy = dynamic_cast<NormalStylePolicy&>(*buttons->Policy);
  // Only reported, not cast: the policy remembers N_TWO while the hero stays idle and free to cast
  // the B skill.
  buttons->OnUseSkill(UseSkillInfo("N_TWO", {}));
  ASSERT_EQ(policy.CacheNormalAttackSkill, SkillStaticData::GetStaticData("N_TWO"));
  buttons->OnBButtonDown();
  EXPECT_EQ(Running(hero), "B_TWO") << "combo step 2 picks hot key 2";
  Frames(3);
  buttons->OnBButtonDown();
  EXPECT_TRUE(Buffered(hero).empty()) << "during a button skill the press is lost";

  Idle(hero);
  hero->CharacterData->SkillHotKeyList() = {"B_ZERO", "B_ONE"};
  buttons->OnBButtonDown();
  EXPECT_EQ(Running(hero), "B_ZERO") << "a combo step past the list takes button 0";

  Idle(hero);
  buttons->OnUseSkill(UseSkillInfo("N_TWO", {}));
  Frames(1, 2.1f);
  buttons->OnBButtonDown();
  EXPECT_EQ(Running(hero), "B_ZERO") << "forgotten after CacheSkillCTime";
}

TEST_F(ButtonStyles, OnlyTheOrdinarySetOfACollectHeroCollectsAndRebindingKeepsThePolicy) {
  CharacterControl* collector = Hero("H_COLLECT");
  buttons->IsKingMode = true;
  buttons->set_CharacterControl(collector);
  EXPECT_EQ(Collect(), nullptr) << "the king set always plays the normal chain";

  buttons->IsKingMode = false;
  // Binding another hero in between is needed: the collector is still bound, and binding it again
  // would change nothing and keep the policy chosen under IsKingMode.
  buttons->set_CharacterControl(Hero("39003"));
  EXPECT_EQ(Collect(), nullptr);
  buttons->set_CharacterControl(collector);
  ASSERT_NE(Collect(), nullptr);
  EXPECT_EQ(CollectSkillStylePolicy::SkillTimes, (std::vector<float>{0.7f, 1.4f, 2.1f}))
      << "the hero row replaces the shared times";
  // A marker value: a policy that was rebuilt or reset on rebinding would lose it, even if a new
  // one happened to land at the same address.
  Collect()->_CollectionTime = 1.25f;
  const IWarriorsStylePolicy* running = buttons->Policy.get();
  buttons->set_CharacterControl(collector);
  EXPECT_EQ(buttons->Policy.get(), running);
  EXPECT_FLOAT_EQ(Collect()->_CollectionTime, 1.25f);
}

TEST_F(ButtonStyles, ACollectStepIsReachedByAFrameLandingExactlyOnItsTime) {
  CharacterControl* collector = Hero("H_COLLECT");
  buttons->set_CharacterControl(collector);
  CollectSkillStylePolicy& policy = *Collect();
  buttons->OnBButtonDown();
  ASSERT_EQ(Running(collector), "S_COLLECT");
  buttons->OnUseSkill(UseSkillInfo("S_COLLECT", {}));
  ASSERT_TRUE(policy.IsCollectStarted());

  // The ATK_SPEED column adds to a base of 1, so A_FAST's 1 gives 2 and a 0.175 s frame collects
  // 0.35 s.
  ASSERT_FLOAT_EQ(collector->CharacterData->Attr.ATK_SPEED(), 2.0f);
  Frames(1, 0.175f);
  EXPECT_EQ(policy._NowSkillStep, 0);
  Frames(1, 0.175f);
  EXPECT_EQ(policy._NowSkillStep, 1) << "0.35 + 0.35 lands on 0.7";
  EXPECT_FLOAT_EQ(policy.WaitTime(), 0.8f);

  // Only 0.35 s of real time has passed, so the 10 s casting loop is still on and the release has
  // to replace a running skill of the same PROPERTY, 5.
  policy.OnBButtonUp();
  EXPECT_EQ(Running(collector), "B_ONE") << "released at step 1 casts button 1, past the usual checks";
  EXPECT_FALSE(policy.IsCollectStarted());
}

TEST_F(ButtonStyles, AStepPastTheButtonsTakesTheLastAndTheLastTimeReleasesByItself) {
  CharacterControl* collector = Hero("H_COLLECT");
  collector->CharacterData->SkillHotKeyList() = {"B_ZERO", "B_ONE"};
  buttons->set_CharacterControl(collector);
  CollectSkillStylePolicy& policy = *Collect();
  buttons->OnBButtonDown();
  buttons->OnUseSkill(UseSkillInfo("S_COLLECT", {}));
  // Four frames collect 4 x 0.35 = 1.4 s, the second time, hence step 2; with two hot keys the
  // highest index is 1.
  Frames(4, 0.175f);
  ASSERT_EQ(policy._NowSkillStep, 2);
  EXPECT_EQ(policy.NowSkillIndex(), 1) << "past the list: the last button";
  // Two more frames bring the total to 2.1 s, the last time in the row, and B is never released by
  // the test.
  Frames(2, 0.175f);
  EXPECT_FALSE(policy.IsCollectStarted()) << "the last time releases B";
  EXPECT_EQ(Running(collector), "B_ONE");
}

}  // namespace
