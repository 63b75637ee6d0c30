#include "battle/ai/AngerChangeAction.h"
#include "battle/ai/PetSkillFSMAction.h"
#include "battle/ai/PlayerUseSkillAction.h"
#include "battle/ai/PowerUpAction.h"
#include "battle/ai/PowerUpSkillFSMAction.h"
#include "battle/ai/UseDashSkill.h"

#include "app/MiscSetting.h"
#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/characters/CharacterMaterialsControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/PetFollowControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/SkillStaticData.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/SkillTableSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ai_testing;

// Answers the pet skill from its third attempt on.
class ProbePet : public PetFollowControl {
 public:
  int Attempts = 0;
  bool OnPetSkill() override { return ++Attempts >= 3; }
};

class CountingMaterials : public CharacterMaterialsControl {
 public:
  int Changes = 0;
  void ChangeMaterials() override { ++Changes; }
};

// Records the second button of the HUD's button set.
class ProbeButtons : public IWarriorsStylePolicy {
 public:
  explicit ProbeButtons(::WarriorsStyleControl* inStyle, int* inBPresses) : style_(inStyle), bPresses_(inBPresses) {}
  ::WarriorsStyleControl* WarriorsStyleControl() const override { return style_; }
  void Update() override {}
  void OnAButtonDown() override {}
  void OnBButtonDown() override { ++*bPresses_; }
  void OnBButtonUp() override {}
  void OnUseSkill(const UseSkillInfo&) override {}
  void OnClose() override {}
  void OnAIAttackUpdate() override {}
  void OnAIStartMove() override {}

 private:
  ::WarriorsStyleControl* style_;
  int* bPresses_;
};

class SkillActionsTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    battle = MakeBattle();
    hero = Monster("Hero", {0, 0, 5}, CampEnum::PLAYER_CAMP);
  }

  // Runs the action on the character, then the probe "next", which never
  // ends.
  FSMAIControl* Run(CharacterControl* inCharacter, const std::string& inType, const std::string& inFields = "") {
    auto graph = Graph("Skill" + std::to_string(++runs), R"({"DefaultState": "A", "AutoTarget": false, "States": [{"Name": "A", "Actions": [
        {"type": ")" + inType + R"(", "fields": {)" + inFields + R"(}},
        {"type": "ProbeAction", "fields": {"Key": "next"}}]}]})");
    EXPECT_TRUE(graph);
    FSMAIControl* ai = inCharacter->GetComponent<FSMAIControl>();
    if (!ai) ai = Runner(inCharacter, graph);
    ai->AIContainer = graph;
    EXPECT_TRUE(ai->StartAI());
    return ai;
  }
  static std::string Casting(CharacterControl* inCharacter) {
    const SkillStaticData* skill = inCharacter->CharacterSkillControl->NowSkillStaticData;
    return skill ? skill->ID : "";
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
  int runs = 0;
};

TEST_F(SkillActionsTest, TheDashIsCastOnceAndNeverByTheMainPlayerTheDeadOrWithoutADashSkill) {
  struct Case {
    const char* row;
    bool main;
    bool dead;
    const char* cast;
  };
  // 39003 names S_DASH; H_NOTURN names none.
  const Case cases[] = {{"39003", false, false, "S_DASH"},
                        {"39003", true, false, ""},
                        {"39003", false, true, ""},
                        {"H_NOTURN", false, false, ""}};
  // The game installs the skill lookup of the tables.
  SkillTableSource::Install([](std::string_view id) { return SkillStaticData::GetStaticData(id); });
  int n = 0;
  for (const Case& c : cases) {
    g_Events.clear();
    CharacterControl* monster = Monster("Dasher" + std::to_string(++n), {}, CampEnum::ENEMY_CAMP);
    monster->Init(Data(c.row), CampEnum::ENEMY_CAMP, true);
    battle->MainPlayerControl = c.main ? monster : nullptr;
    if (c.dead) monster->CharacterData->DirectSetHP(0);
    Run(monster, "UseDashSkill");
    std::string cast;
    for (int frame = 0; frame < 10 && cast.empty(); ++frame) {
      Frames(1);
      cast = Casting(monster);
    }
    EXPECT_EQ(cast, c.cast) << c.row << c.main << c.dead;
    Frames(10);
    EXPECT_TRUE(Ended()) << c.row << c.main << c.dead;
  }
  SkillTableSource::Reset();
}

class PlayerUseSkillTest : public SkillActionsTest {
 protected:
  void SetUp() override {
    SkillActionsTest::SetUp();
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
    auto* style = engine::GameObject::Create("Buttons")->AddComponent<WarriorsStyleControl>();
    style->Policy = std::make_unique<ProbeButtons>(style, &bPresses);
    hud->WarriorsButtonStyle = style;
    battle->BattleHUDControl = hud;
    battle->MainPlayerControl = hero;
  }
  int bPresses = 0;
};

TEST_F(PlayerUseSkillTest, TapsAttackFiveTimesATenthApartOrPressesTheSecondButtonOnce) {
  // Five rolls above 0, then one that would press the second button.
  AIRandom::ScriptDraws({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.25f});
  Run(hero, "PlayerUseSkillAction", R"("UseSkillRate": 0)");
  const float seconds = SecondsUntilEnd(3);
  // The runner takes a few ticks to reach the action.
  EXPECT_GT(seconds, 0.5f) << "five taps, each followed by 0.1 s";
  EXPECT_LT(seconds, 0.7f);
  EXPECT_EQ(bPresses, 0) << "at most five taps, then the end";
  EXPECT_EQ(AIRandom::Range(0, 1), 0.0f) << "one roll per tap";

  // A roll of exactly 0 is not above a rate of 0.
  g_Events.clear();
  AIRandom::ScriptDraws({0.0f});
  Run(hero, "PlayerUseSkillAction", R"("UseSkillRate": 0)");
  EXPECT_LT(SecondsUntilEnd(1), 0.25f);
  EXPECT_EQ(bPresses, 1);

  // A rate of 1 presses the second button in the first cycle.
  g_Events.clear();
  AIRandom::ScriptDraws({1.0f});
  Run(hero, "PlayerUseSkillAction", R"("UseSkillRate": 1)");
  EXPECT_LT(SecondsUntilEnd(1), 0.25f);
  EXPECT_EQ(bPresses, 2);
}

TEST_F(PlayerUseSkillTest, AnyoneButTheMainPlayerPressesNothing) {
  CharacterControl* monster = Monster("Wolf");
  AIRandom::ScriptDraws({0.0f});
  Run(monster, "PlayerUseSkillAction", R"("UseSkillRate": 1)");
  EXPECT_LT(SecondsUntilEnd(1), 0.25f);
  EXPECT_EQ(bPresses, 0);
}

TEST_F(PlayerUseSkillTest, SwitchingAutoPlayOnEntersTheAutoPlayGraphsDefaultState) {
  Graph("AutoPlay", R"({"DefaultState": "Fight", "AutoTarget": false, "States": [{"Name": "Fight",
      "Actions": [{"type": "ProbeAction", "fields": {"Key": "auto"}}]}]})");
  const std::string kept = MiscSetting::Instance().AutoPlayAI;
  MiscSetting::Instance().AutoPlayAI = "AI/AutoPlay";
  battle->BattleHUDControl->AutoPlay(true);
  Frames(10);
  FSMAIControl* ai = hero->GetComponent<FSMAIControl>();
  ASSERT_TRUE(ai);
  ASSERT_TRUE(ai->NowState);
  EXPECT_EQ(ai->NowState->Name, "Fight");
  EXPECT_EQ(CountEvents("start:auto"), 1);

  battle->BattleHUDControl->AutoPlay(false);
  EXPECT_FALSE(ai->enabled());
  battle->BattleHUDControl->AutoPlay(true);
  Frames(10);
  EXPECT_TRUE(ai->enabled());
  EXPECT_EQ(ai->NowState->Name, "Fight") << "the same graph keeps its state";
  MiscSetting::Instance().AutoPlayAI = kept;
}

TEST_F(SkillActionsTest, ThePowerUpSkillIsRetriedOnFrameTimeUntilTheBudgetOrTheTargetIsGone) {
  CharacterControl* monster = Monster("Wolf");
  FSMAIControl* ai = Run(monster, "PowerUpSkillFSMAction");
  Frames(10);
  EXPECT_EQ(Casting(monster), "S_POWER");
  EXPECT_TRUE(Ended());

  // In cooldown now: refused. 0.1 s of frame time is about seven retries.
  g_Events.clear();
  monster->CharacterSkillControl->Init();
  monster->CharacterSkillControl->SetSkillCDTime(CooldownTimeType::Skill, "S_POWER");
  Run(monster, "PowerUpSkillFSMAction", R"("TimeOut": 0.1)");
  ai->set_Target(hero);
  const float seconds = SecondsUntilEnd(3);
  EXPECT_GT(seconds, 0.6f);
  EXPECT_LT(seconds, 1.0f);
  EXPECT_EQ(Casting(monster), "");

  g_Events.clear();
  ai->set_Target(nullptr);
  Run(monster, "PowerUpSkillFSMAction");
  const float alone = SecondsUntilEnd(3);
  EXPECT_GT(alone, 0);
  EXPECT_LT(alone, 0.3f) << "no target: the first refusal ends it";
}

TEST_F(SkillActionsTest, ThePetSkillWaitsForThePetAndWithoutAPetTheErrorIsLogged) {
  engine::testing::LogCapture log;
  CharacterControl* monster = Monster("Wolf");
  Run(monster, "PetSkillFSMAction");
  Frames(10);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(log.Contains("has no following pet"));

  g_Events.clear();
  auto* pet = engine::GameObject::Create("Pet")->AddComponent<ProbePet>();
  monster->PetControlObject = pet;
  FSMAIControl* ai = Run(monster, "PetSkillFSMAction");
  ai->set_Target(hero);
  const float seconds = SecondsUntilEnd(3);
  EXPECT_EQ(pet->Attempts, 3);
  EXPECT_GT(seconds, 0.2f) << "two refusals, 0.1 s apart";
  EXPECT_LT(seconds, 0.5f);
}

TEST_F(SkillActionsTest, PowerUpFeedsTheTargetsGaugeByItsOwnRulesAndNeedsATarget) {
  engine::testing::LogCapture log;
  CharacterControl* monster = Monster("Wolf");
  Run(monster, "PowerUpAction", R"("AddPowerUpValue": 40)");
  Frames(10);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(log.Contains("PowerUpAction has no target"));

  for (const int value : {40, -1000}) {
    g_Events.clear();
    auto twin = Data("39003");
    twin->AddPowerSkillValue(hero->CharacterData->NowPowerSkillValue());
    twin->AddPowerSkillValue(static_cast<float>(value));
    FSMAIControl* ai = Run(monster, "PowerUpAction", R"("AddPowerUpValue": )" + std::to_string(value));
    ai->set_Target(hero);
    Frames(10);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(hero->CharacterData->NowPowerSkillValue(), twin->NowPowerSkillValue()) << value;
    EXPECT_GE(hero->CharacterData->NowPowerSkillValue(), 0) << value;
  }
}

TEST_F(SkillActionsTest, AngerChangeSwitchesEveryMaterialSetOnce) {
  CharacterControl* monster = Monster("Wolf");
  auto* materials = monster->gameObject()->AddComponent<CountingMaterials>();
  Run(monster, "AngerChangeAction");
  Frames(10);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(materials->Changes, 1);
}

}  // namespace
