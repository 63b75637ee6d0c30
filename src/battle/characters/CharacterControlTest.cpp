/*
 * Tests how a combatant is set up, registered, given a pet and healed while standing by. Recording
 * companions write each request into one shared list, which the fixture empties before a test, so
 * the order of Init can be compared as plain text. Tests that need a battle create its root before
 * the combatants, because registration, start statuses and pets depend on it. Pets arrive some
 * frames after Init, so those tests wait for them. The stand-by tests advance time in quarter
 * seconds, which makes the healing steps countable.
 */
#include "battle/characters/AvatarPartControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/stage/StageControl.h"
#include "engine/testing/LogCapture.h"
#include "items/model/ItemData.h"
#include "pets/model/PetData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using combatant_testing::CombatantTest;
using ::testing::ElementsAre;

// What the companions were asked, in order, by every recording companion.
std::vector<std::string>& Calls() {
  // Lives as long as the process, so entries would leak from one test into the next if SetUp did
  // not clear them.
  static std::vector<std::string> calls;
  return calls;
}

// Notes the call and then runs the real Init, as the status and damage recorders do; the
// animation, avatar and flash recorders only note it and leave the real work out.
class RecordingSkills : public CharacterSkillControl {
 public:
  void Init() override {
    Calls().push_back("skill.Init");
    CharacterSkillControl::Init();
  }
};

class RecordingStatus : public CharacterStatusControl {
 public:
  void Init() override {
    Calls().push_back("status.Init");
    CharacterStatusControl::Init();
  }
  bool AddStatusNoNetSync(std::shared_ptr<StatusData> inStatus) override {
    // Noted before the base class decides, so the list holds requests, including those that end
    // with no status held. The ID must also be read before inStatus is moved away.
    Calls().push_back("status.Add " + inStatus->StatusStaticID);
    return CharacterStatusControl::AddStatusNoNetSync(std::move(inStatus));
  }
};

class RecordingAnimation : public CharacterAnimatorControl {
 public:
  void InitAnimationEvent() override { Calls().push_back("animator.InitAnimationEvent"); }
};

class RecordingDamage : public CharacterDamageControl {
 public:
  void Init() override {
    Calls().push_back("damage.Init");
    CharacterDamageControl::Init();
  }
};

class RecordingAvatar : public AvatarPartControl {
 public:
  void ResetPart(const CharacterData*) override { Calls().push_back("avatar.ResetPart"); }
};

class RecordingFlash : public FlashControl {
 public:
  void ResetFlashControl() override { Calls().push_back("flash.ResetFlashControl"); }
  void ResetRenderer() override {
    // By the time the look is brought back the combatant is registered and
    // has its damage part and its turn rate.
    const auto* character = GetComponent<CharacterControl>();
    const BattleStageControl* battle = BattleStageControl::Instance();
    // Writes the state into the entry itself, so a wrong order inside Init shows up as a different
    // string. With no battle root, registered reads false.
    Calls().push_back(fmt::format("flash.ResetRenderer registered={} damage={} rotation={}",
                                  battle && battle->CharacterMap.contains(character->gameObject()->name()),
                                  static_cast<bool>(character->CharacterDamageControl), character->RotationSpeed));
  }
};

class CharacterControlTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    Calls().clear();
  }

  // The damage part is already on the object before Init, so Init has to take it over; the
  // second-Init test counts that there is still just one.
  CharacterControl* Recorded(const std::string& name) {
    CharacterControl* character = MakeCombatant<RecordingSkills, RecordingStatus, RecordingAnimation>(name);
    character->gameObject()->AddComponent<RecordingDamage>();
    character->gameObject()->AddComponent<RecordingAvatar>()->PartList = {"P_Hero_Body"};
    character->gameObject()->AddComponent<RecordingFlash>();
    return character;
  }

  // Changes the data it is given and returns the same pointer; it does not make a copy.
  static std::shared_ptr<CharacterData> WithPet(std::shared_ptr<CharacterData> data, std::string petID,
                                                int32_t petClass) {
    ItemData pet;
    pet._id = "pet-1";
    pet.PetData = std::make_shared<PetData>();
    pet.PetData->PetID = std::move(petID);
    pet.PetData->Class = petClass;
    data->EquipingPet = pet;
    return data;
  }

  // The template holds nothing but its name, which is how a test can tell from the created object
  // which model was chosen.
  void WritePet(const std::string& model) {
    WriteContent("Pet/" + model + ".prefab", "{ \"name\": \"" + model + "\" }");
  }

  static std::vector<std::string> AddedStatuses() {
    std::vector<std::string> added;
    // A prefix test followed by cutting its 11 characters: "status.Add ST_BORN" becomes "ST_BORN",
    // and other calls are skipped.
    for (const std::string& call : Calls())
      if (call.rfind("status.Add ", 0) == 0) added.push_back(call.substr(11));
    return added;
  }
};

TEST_F(CharacterControlTest, InitWiresTheCompanionsInItsOrder) {
  MakeBattle();
  CharacterControl* hero = Recorded("Hero");
  hero->BornStatusID = "ST_BORN";
  auto data = Data("39003");
  data->StatusOnStart = {"ST_START"};

  hero->Init(data, CampEnum::PLAYER_CAMP, true);

  // ElementsAre compares the whole list, so an extra, missing or swapped call fails. The look
  // comes back first, the skills are ready before the statuses, and the born status is given
  // before the start ones.
  EXPECT_THAT(Calls(), ElementsAre("flash.ResetRenderer registered=true damage=true rotation=10", "avatar.ResetPart",
                                   "flash.ResetFlashControl", "skill.Init", "status.Init", "damage.Init",
                                   "animator.InitAnimationEvent", "status.Add ST_BORN", "status.Add ST_START"));
  EXPECT_EQ(hero->CharacterStatusControl->CharacterControl.get(), hero);
  EXPECT_EQ(hero->CharacterData->NowHP(), 2000);
  EXPECT_FLOAT_EQ(hero->CharacterSpeed, 6.0f);
  EXPECT_EQ(hero->gameObject()->layer(), 11);
}

TEST_F(CharacterControlTest, ASecondInitKeepsTheNameAndDamagePartAndReplacesThePetAndStandingStatuses) {
  CombatantServices::Current().PetShowModelNames = [](std::string_view) {
    return PetModelNames{"Cat", "Cat_Awake"};
  };
  WritePet("Cat");
  BattleStageControl* battle = MakeBattle();
  CharacterControl* hero = Recorded("Hero");
  auto data = WithPet(Data("39003"), "P1", 1);
  data->StatusOnStart = {"ST_START"};
  hero->Init(data, CampEnum::PLAYER_CAMP, true);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(hero->PetControlObject); }));
  // A Ref turns empty once its object is destroyed, so it can later prove that the first pet is
  // gone.
  engine::Ref<PetFollowControl> first = hero->PetControlObject;
  EXPECT_EQ(first->MasterObject.get(), hero->gameObject());

  hero->Init(data, CampEnum::PLAYER_CAMP, true);
  // Both halves are needed: the reference may still hold the first pet for a while, or be empty
  // until the second one arrives.
  ASSERT_TRUE(Until([&] { return hero->PetControlObject && hero->PetControlObject != first; }));
  // Gives the first pet's destruction a frame to finish before pets are counted.
  Frames(1);

  EXPECT_EQ(hero->gameObject()->name(), "Hero");
  EXPECT_THAT(battle->CharacterMap, ::testing::SizeIs(1));
  EXPECT_EQ(battle->CharacterMap.at("Hero").get(), hero);
  EXPECT_EQ(hero->gameObject()->GetComponents<CharacterDamageControl>().size(), 1u);
  EXPECT_FALSE(first) << "the first pet goes";
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<PetFollowControl>().size(), 1u);
  // One request for each Init.
  EXPECT_THAT(AddedStatuses(), ElementsAre("ST_START", "ST_START"));
}

TEST_F(CharacterControlTest, WithoutABattleRootOnlyTheBornStatusIsGivenAndNoPetComes) {
  CombatantServices::Current().PetShowModelNames = [](std::string_view) {
    return PetModelNames{"Cat", "Cat_Awake"};
  };
  WritePet("Cat");
  CharacterControl* hero = Recorded("Hero");
  hero->BornStatusID = "ST_BORN";
  auto data = WithPet(Data("39003"), "P1", 1);
  data->StatusOnStart = {"ST_START"};

  hero->Init(data, CampEnum::PLAYER_CAMP, true);
  // Time for a pet to turn up, so that its absence means something.
  Frames(5);

  // These are requests: the born status is asked for even here, yet StatusMap stays empty below.
  EXPECT_THAT(AddedStatuses(), ElementsAre("ST_BORN"));
  EXPECT_FALSE(hero->PetControlObject);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<PetFollowControl>().empty());
  EXPECT_TRUE(hero->CharacterData->StatusMap.empty()) << "outside a battle no status is held";
}

// A taken name gets the first free number behind it: Slime, Slime1, Slime2. Once the first is
// destroyed its plain name is free again, and the fourth takes it although Slime1 and Slime2 still
// live.
TEST_F(CharacterControlTest, CombatantsOfOneNameRegisterWithNumbersAndLeaveTheMapWhenDestroyed) {
  BattleStageControl* battle = MakeBattle();
  CharacterControl* first = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* second = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* third = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);

  EXPECT_EQ(first->gameObject()->name(), "Slime");
  EXPECT_EQ(second->gameObject()->name(), "Slime1");
  EXPECT_EQ(third->gameObject()->name(), "Slime2");
  EXPECT_EQ(battle->CharacterMap.at("Slime1").get(), second);

  engine::Destroy(first->gameObject());
  // The map entry is checked a frame after Destroy, when the object is really gone.
  Frames(1);
  EXPECT_FALSE(battle->CharacterMap.contains("Slime"));
  CharacterControl* fourth = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  EXPECT_EQ(fourth->gameObject()->name(), "Slime");
}

// Each row picks a model by pet class, show row, template and stage. Class 2 still gives Cat and
// class 3 gives Cat_Awake; a model that cannot be used falls back to E000_000, and the teaching
// stage overrides the class with E000_001.
TEST_F(CharacterControlTest, ThePetModelFollowsTheClassTheStageAndTheFallback) {
  struct Case {
    const char* what;
    int32_t petClass;
    bool hasShowRow;
    std::string model;
    bool teaching;
    std::string expected;
  };
  const Case cases[] = {
      {"a class below the awakening", 2, true, "Cat", false, "Cat"},
      {"the awakening class", 3, true, "Cat", false, "Cat_Awake"},
      {"no show row", 3, false, "Cat", false, "E000_000"},
      {"a model without a template", 1, true, "Missing", false, "E000_000"},
      {"a name leaving the content root", 1, true, "../../Pet/Cat", false, "E000_000"},
      {"the teaching stage's hero", 3, true, "Cat", true, "E000_001"},
  };
  // "Missing" is deliberately not among them, so its case has no template to load.
  for (const char* model : {"Cat", "Cat_Awake", "E000_000", "E000_001"}) WritePet(model);
  LoadTable<SceneStaticData>("ID,SceneType\nS1_0,8\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case is captured by value, since the service may outlive this round of the loop. Models
    // other than Cat return one name twice, so the class makes no difference for them.
    CombatantServices::Current().PetShowModelNames = [c](std::string_view) -> std::optional<PetModelNames> {
      if (!c.hasShowRow) return std::nullopt;
      return PetModelNames{c.model, c.model == "Cat" ? "Cat_Awake" : c.model};
    };
    // The stage is not taken down at the end of the round, so the teaching case has to stay last;
    // a case after it would run on the teaching stage too.
    if (c.teaching) {
      GameControl* game = GameControl::Instance();
      auto* stage = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
      stage->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("S1_0");
      game->StageControl = stage;
    }
    engine::GameObject* battle = MakeBattle()->gameObject();
    CharacterControl* hero = MakeCombatant("Hero");
    hero->Init(WithPet(Data("39003"), "P1", c.petClass), CampEnum::PLAYER_CAMP, true);
    ASSERT_TRUE(Until([&] { return static_cast<bool>(hero->PetControlObject); }));
    EXPECT_EQ(hero->PetControlObject->gameObject()->name(), c.expected);
    // Hero and battle root go before the next round, which makes both afresh and again names its
    // combatant "Hero".
    engine::Destroy(hero->gameObject());
    engine::Destroy(battle);
    Frames(1);
  }
}

class StandByRecovery : public CharacterControlTest {
 protected:
  // Both heroes start at 1000 of 2000 HP, leaving room for healing to show. The battle root exists
  // before them so that they register with it.
  void SetUp() override {
    CharacterControlTest::SetUp();
    battle = MakeBattle();
    battle->MainPlayerControl = main = SetUpCombatant("Main", "39003");
    battle->HelperControl = standBy = SetUpCombatant("StandBy", "39003");
    battle->IsGameStart = true;
    main->CharacterData->DirectSetHP(1000);
    standBy->CharacterData->DirectSetHP(1000);
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* main = nullptr;
  CharacterControl* standBy = nullptr;
};

TEST_F(StandByRecovery, TheStandByHeroHealsItsShareOfMaxHPEachSecondAndTheMainPlayerNothing) {
  // Three quarter seconds make 0.75 s, so nothing is due. The fourth completes a second and heals
  // 1% of 2000, which is 20; eight more frames are two seconds and add 40, giving 1060.
  Frames(3, 0.25f);
  EXPECT_EQ(standBy->CharacterData->NowHP(), 1000) << "nothing before a whole second";
  Frames(1, 0.25f);
  EXPECT_EQ(standBy->CharacterData->NowHP(), 1020);
  Frames(8, 0.25f);
  EXPECT_EQ(standBy->CharacterData->NowHP(), 1060);
  EXPECT_EQ(main->CharacterData->NowHP(), 1000) << "HP_RECOVER 0 heals the main player nothing";
}

TEST_F(StandByRecovery, NothingHealsBeforeTheStartAfterTheEndOrOnTheDead) {
  struct Case {
    const char* what;
    bool started;
    bool ended;
    int64_t hp;
  };
  for (const Case& c : {Case{"before the start", false, false, 1000}, Case{"after the end", true, true, 1000},
                        Case{"dead", true, false, 0}}) {
    SCOPED_TRACE(c.what);
    battle->IsGameStart = c.started;
    battle->IsEndGame = c.ended;
    standBy->CharacterData->DirectSetHP(c.hp);
    // Three seconds, enough for three heals of 20 if the guard under test were absent.
    Frames(12, 0.25f);
    EXPECT_EQ(standBy->CharacterData->NowHP(), c.hp);
  }
}

TEST_F(StandByRecovery, AHugeMaxHPHealsItsShareRoundedTo64Bits) {
  // The new combatant takes the helper's place; the one from SetUp is no longer the stand-by hero.
  battle->HelperControl = standBy = SetUpCombatant("Big", "H_BIG");
  standBy->CharacterData->DirectSetHP(1);
  engine::testing::LogCapture log;
  Frames(4, 0.25f);
  // The expected value is worked out in float as well, because floats near ten billion lie 1024
  // apart and the share need not be exactly 1% of the maximum. About 10^10 is also more than 32
  // bits can hold.
  const float share = static_cast<float>(int64_t{1000000000000}) * 0.01f;
  EXPECT_EQ(standBy->CharacterData->NowHP(), 1 + static_cast<int64_t>(std::nearbyint(share)));
  EXPECT_GT(standBy->CharacterData->NowHP(), int64_t{1} << 32);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(StandByRecovery, TheStandByHeroShownByOthersIsHiddenTheNextFrame) {
  Frames(1);
  EXPECT_FALSE(standBy->IsVisible);
  // Showing switches the renderers on at once; the next frame must take that back for the stand-by
  // hero and leave the main player alone.
  standBy->set_Visible(true);
  auto* body = standBy->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  EXPECT_TRUE(body->enabled());
  Frames(1);
  EXPECT_FALSE(standBy->IsVisible);
  EXPECT_FALSE(body->enabled());
  EXPECT_TRUE(main->IsVisible);
}

TEST_F(CharacterControlTest, ACombatantWithoutBattleNumbersIsAliveAndItsFrameDoesNothing) {
  MakeBattle();
  // Init is never called, so there is no CharacterData. The frame must cope with that: a move
  // direction is set, yet the position stays at zero and the combatant counts as alive.
  CharacterControl* character = MakeCombatant("Empty");
  Frames(1);
  character->m_MoveDirection = engine::Vector3::forward();
  Frames(5);
  EXPECT_FALSE(character->IsDead());
  EXPECT_EQ(character->transform()->position(), engine::Vector3::zero());
  EXPECT_TRUE(character->CanBeAttackTarget(CampEnum::ENEMY_CAMP));
  EXPECT_FALSE(character->CanBeAttackTarget(CampEnum::PLAYER_CAMP)) << "not by its own camp";
}

}  // namespace
