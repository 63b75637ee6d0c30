/*
 * Drives the helpers through whole battles on a small made-up account, stage table and HP-bar
 * canvas. SetUp builds the game data, the battle root and a main player; a test then calls Enter
 * to choose the stage and the helper list, and Start to run the level's start and wait until
 * IsInit holds. What follows compares positions, AI components and the AI1 and AI2 records. Enter
 * has to precede Start, since the component reads the level info when it starts.
 */
#include "battle/scene/HelpersControl.h"

#include "app/GameControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace combatant_testing;

class AlwaysShownBars : public BattleHPBarCanvas {
 public:
  BloodControl* CreateBloodUI(CharacterControl* inCharacter, float inShowHeight) override {
    BloodControl* bar = hpbar_testing::MakeBloodBar(inCharacter, inShowHeight);
    // Bars begin hidden and with a preset name, so the tests can tell that CreateHelper itself
    // clears the name and shows the bar.
    bar->Name->text = "preset";
    bar->gameObject()->SetActive(false);
    return bar;
  }
};

// A battle of stage S1 (helpers from the start), S2 (helpers at the final
// wave) or S0 (none), with a main player facing +x at (10, 1, 0) and the
// account "Ann" owning the heroes r1 (39003), r2 (H_NOTURN), r3 (H_BIG) and
// r4 (H_NOMODEL, whose model is missing).
class HelperTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    // The hooks are static and may hold lambdas that captured another test's locals by reference,
    // so none may carry over.
    HelpersControl::Services = {};
    LevelDesignControl::Services = {};
    LoadTable<CharacterStaticData>(std::string(kCharacterTable) + "H_NOMODEL,N_HERO,P_Nobody,3,A_HERO,,,,\n");
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,IsAllCharacter\nS0,0\nS1,1\nS2,2\n", true));
    WriteContent("Player/P_Hero.prefab", std::string(kHeroPrefab));
    game = GameControl::Instance();
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    account = std::make_shared<AccountData>();
    account->Info->Name = "Ann";
    for (const auto& [id, row] : {std::pair{"r1", "39003"}, {"r2", "H_NOTURN"}, {"r3", "H_BIG"}, {"r4", "H_NOMODEL"}})
      account->AddRole(Role(id, row, 3, 12));
    game->AccountManager->AccountData = account;

    battle = MakeBattle();
    auto* hud = battle->gameObject()->AddComponent<BattleHUDControl>();
    hud->BattleHPBarCanvas = engine::GameObject::Create("Bars")->AddComponent<AlwaysShownBars>();
    battle->BattleHUDControl = hud;
    main = SetUpCombatant("MainPlayer", "39003");
    main->transform()->SetPosition({10, 1, 0});
    // A quarter turn about the up axis takes the facing from +z to +x, on which Beside relies for
    // its sides.
    main->Rotation(engine::Quaternion::AngleAxis(90, engine::Vector3::up()), true);
    battle->MainPlayerControl = main;
  }
  void TearDown() override {
    HelpersControl::Services = {};
    LevelDesignControl::Services = {};
    CombatantTest::TearDown();
  }

  static RoleData Role(const std::string& id, const std::string& row, int cls = 1, int level = 1) {
    RoleData role;
    role._id = id;
    role.StaticID = row;
    role.Class = cls;
    role.Level = level;
    return role;
  }
  // The lookup is dereferenced unchecked, so the row has to be one of the four that SetUp adds to
  // the account.
  const RoleData& Owned(const std::string& row) const { return *account->GetRoleDataByID(row); }

  void Enter(const std::string& stage, std::vector<RoleDataAndPetData> helpers) {
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(stage);
    game->StageControl->CurrentLevelInfo->Helpers = std::move(helpers);
  }
  // The level's start, and the frames until every helper answered.
  HelpersControl* Start() {
    HelpersControl::InitAtLevelStart();
    HelpersControl* helpers = battle->HelpersControl.get();
    EXPECT_NE(helpers, nullptr);
    if (!helpers) return nullptr;
    // InitAtLevelStart has added the component, but its Start has not run yet, so IsInit is false
    // although nothing is pending.
    EXPECT_FALSE(helpers->IsInit()) << "not before it has started";
    EXPECT_TRUE(Until([&] { return helpers->IsInit(); }, 60));
    return helpers;
  }
  static std::vector<CharacterControl*> Made(const HelpersControl* helpers) {
    std::vector<CharacterControl*> list;
    for (const auto& h : helpers->Helpers) list.push_back(h.get());
    return list;
  }
  // Where a helper stands when placed `side` units to the right of the main
  // player (who faces +x, so his right is -z).
  engine::Vector3 Beside(float side) const { return main->transform()->position() + engine::Vector3{0, 0, -side}; }
  static void ExpectAt(const CharacterControl* c, engine::Vector3 where) {
    EXPECT_LT(engine::Vector3::Distance(c->transform()->position(), where), 1e-3f)
        << c->gameObject()->name() << " at " << c->transform()->position().x << "," << c->transform()->position().z;
  }
  static void Kill(CharacterControl* c) {
    c->CharacterData->DirectSetHP(0);
    c->StartDeadProcess();
  }

  GameControl* game = nullptr;
  std::shared_ptr<AccountData> account;
  BattleStageControl* battle = nullptr;
  CharacterControl* main = nullptr;
};

TEST_F(HelperTest, AListOfThreeMakesTwoHelpersBesideTheMainPlayerWithBarsAIAndRecords) {
  ItemData pet;
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "PET7";
  pet.PetData->Class = 2;
  pet.PetData->FeelLevel = 5;
  // The third entry lies beyond HelperCount and is expected to leave neither a character nor a
  // record.
  Enter("S1", {{Owned("39003"), pet}, {Owned("H_NOTURN"), std::nullopt}, {Owned("H_BIG"), std::nullopt}});
  HelpersControl* helpers = Start();
  HelpersControl::Init();
  EXPECT_EQ(battle->gameObject()->GetComponents<HelpersControl>().size(), 1u) << "one component per battle";

  const std::vector<CharacterControl*> made = Made(helpers);
  ASSERT_EQ(made.size(), 2u);
  // With the main player at (10, 1, 0) facing +x, the first helper is expected at (10, 2, -1.5)
  // and the second at (10, 2, 1.5); a new character stands one unit higher than the main player.
  const engine::Vector3 up{0, 1, 0};
  ExpectAt(made[0], Beside(1.5f) + up);   // made at the main player's place, then aside
  ExpectAt(made[1], Beside(-1.5f) + up);
  EXPECT_EQ(made[0]->CharacterData->StaticID, "39003");
  ASSERT_TRUE(made[0]->CharacterData->EquipingPet);
  EXPECT_EQ(made[0]->CharacterData->EquipingPet->PetID(), "PET7");
  EXPECT_EQ(helpers->CharacterData.get(), made[1]->CharacterData.get()) << "the data of the last made";
  for (CharacterControl* helper : made) {
    EXPECT_EQ(helper->Camp, CampEnum::PLAYER_CAMP);
    EXPECT_TRUE(helper->gameObject()->activeSelf());
    ASSERT_NE(helper->BloodUI.get(), nullptr);
    EXPECT_EQ(helper->BloodUI->Name->text, "");
    EXPECT_FALSE(helper->BloodUI->Name->gameObject()->activeSelf()) << "the name label hidden";
    EXPECT_TRUE(helper->BloodUI->IsAlwaysShow);
    EXPECT_TRUE(helper->BloodUI->gameObject()->activeSelf());
    ASSERT_NE(helper->FSMAIControl.get(), nullptr);
    EXPECT_TRUE(helper->FSMAIControl->enabled());
    EXPECT_EQ(helper->FSMAIControl->OperateCharacter.get(), helper);
  }
  const std::vector<CharacterControl*> side = battle->GetPlayerCharacterControls();
  EXPECT_EQ(side, (std::vector<CharacterControl*>{main, made[0], made[1]}));

  ASSERT_TRUE(battle->StageMissionControl->AI1 && battle->StageMissionControl->AI2);
  const EasyCharacterInfo& first = *battle->StageMissionControl->AI1;
  EXPECT_EQ(first.ID, "39003");
  EXPECT_EQ(first.Name, "Ann");
  EXPECT_EQ(first.Class, 3);
  EXPECT_EQ(first.Lv, 12);
  EXPECT_EQ(first.PetID, "PET7");
  EXPECT_EQ(first.PetClass, 2);
  EXPECT_EQ(first.PetLv, 5);
  EXPECT_EQ(battle->StageMissionControl->AI2->ID, "H_NOTURN");
  EXPECT_EQ(battle->StageMissionControl->AI2->PetID, "");
}

TEST_F(HelperTest, IsInitCountsOnlyTheHelpersThatCanBeMade) {
  struct Case {
    std::string stage;
    std::vector<std::string> rows;  // "" for an entry without a role
    size_t made;
    bool ai1, ai2;
  };
  // In the first case index 0 has no role and is skipped, so one helper is made and only AI2 is
  // written. In the second both leading entries get records, but H_NOMODEL has no model to load,
  // so one helper is made, and H_BIG is past the limit. The last two request nothing: one has an
  // empty list, the other a stage that wants no helpers.
  for (const Case& c : {Case{"S1", {"", "H_NOTURN"}, 1, false, true},
                        Case{"S1", {"H_NOMODEL", "39003", "H_BIG"}, 1, true, true},
                        Case{"S1", {}, 0, false, false},
                        Case{"S0", {"39003"}, 0, false, false}}) {
    SCOPED_TRACE(c.stage + " " + std::to_string(c.rows.size()));
    // Init returns early while this field is set, so it is emptied for the next case to get a
    // component of its own.
    battle->HelpersControl = nullptr;
    battle->StageMissionControl = std::make_shared<StageMissionControl>();
    std::vector<RoleDataAndPetData> entries;
    for (const std::string& row : c.rows) entries.push_back({row.empty() ? RoleData() : Owned(row), std::nullopt});
    Enter(c.stage, entries);
    // Destruction takes effect at the end of the frame, hence the frame that passes before the
    // next Start.
    for (HelpersControl* old : battle->gameObject()->GetComponents<HelpersControl>()) engine::Destroy(old);
    Frames(1);
    HelpersControl* helpers = Start();
    ASSERT_NE(helpers, nullptr);
    EXPECT_EQ(helpers->Helpers.size(), c.made);
    EXPECT_EQ(battle->StageMissionControl->AI1.has_value(), c.ai1);
    EXPECT_EQ(battle->StageMissionControl->AI2.has_value(), c.ai2);
  }
}

TEST_F(HelperTest, OnAFinalWaveStageTheHelpersWaitHiddenForTheFinalWave) {
  Enter("S2", {{Owned("39003"), std::nullopt}, {Owned("H_NOTURN"), std::nullopt}});
  HelpersControl* helpers = Start();
  const std::vector<CharacterControl*> made = Made(helpers);
  ASSERT_EQ(made.size(), 2u);
  for (CharacterControl* helper : made) EXPECT_FALSE(helper->gameObject()->activeSelf());

  main->transform()->SetPosition({20, 1, 5});
  helpers->OnTransferPoint();
  for (CharacterControl* helper : made) EXPECT_FALSE(helper->gameObject()->activeSelf()) << "not at a transfer point";

  // Kept only to compare addresses. The old runner still exists when the check is made, as it goes
  // at the end of the frame, so the new one cannot have taken over its address.
  const FSMAIControl* before = made[0]->FSMAIControl.get();
  helpers->InitAtFinalWave();
  // Around the main player at (20, 1, 5) the left place is (20, 1, 6) and the right one (20, 1,
  // 4).
  ExpectAt(made[0], Beside(-1));
  ExpectAt(made[1], Beside(1));
  for (CharacterControl* helper : made) {
    EXPECT_TRUE(helper->gameObject()->activeSelf());
    EXPECT_LT(engine::Quaternion::Angle(helper->transform()->rotation(), main->transform()->rotation()), 0.01f);
    EXPECT_LT(engine::Quaternion::Angle(helper->m_Rotation, main->transform()->rotation()), 0.01f);
  }
  EXPECT_NE(made[0]->FSMAIControl.get(), before) << "a fresh runner";
  Frames(1);
  EXPECT_EQ(made[0]->gameObject()->GetComponents<FSMAIControl>().size(), 1u) << "the old runner is gone";
}

TEST_F(HelperTest, ATransferPointBringsTheLivingHelpersTheFirstLivingOnTheLeft) {
  Enter("S1", {{Owned("39003"), std::nullopt}, {Owned("H_NOTURN"), std::nullopt}});
  HelpersControl* helpers = Start();
  const std::vector<CharacterControl*> made = Made(helpers);
  ASSERT_EQ(made.size(), 2u);
  main->transform()->SetPosition({30, 1, 0});
  // On S1 this call does nothing: the helpers stay near x = 10 while the main player is at x = 30,
  // far more than the 5 units asked for.
  helpers->InitAtFinalWave();
  EXPECT_GT(engine::Vector3::Distance(made[0]->transform()->position(), Beside(-1)), 5) << "only on final-wave stages";

  helpers->OnTransferPoint();
  ExpectAt(made[0], Beside(-1));
  ExpectAt(made[1], Beside(1));

  // With the first helper dead, the second is the first living one and so moves to the left. The
  // dead one stays at x = 30, about 10 units from the main player at x = 40.
  Kill(made[0]);
  main->transform()->SetPosition({40, 1, 0});
  helpers->OnTransferPoint();
  ExpectAt(made[1], Beside(-1));
  EXPECT_GT(engine::Vector3::Distance(made[0]->transform()->position(), Beside(-1)), 5) << "the dead stay";
}

TEST_F(HelperTest, InAnOnlineRoomTheHelpersAIStartsSwitchedOff) {
  LevelDesignControl::Services.HasOpenRoom = [] { return true; };
  Enter("S1", {{Owned("39003"), std::nullopt}});
  HelpersControl* helpers = Start();
  ASSERT_EQ(helpers->Helpers.size(), 1u);
  // The AI component exists in a room too; it is made first and switched off afterwards, so the
  // test looks at both facts.
  ASSERT_NE(helpers->Helpers[0]->FSMAIControl.get(), nullptr);
  EXPECT_FALSE(helpers->Helpers[0]->FSMAIControl->enabled());
}

TEST_F(HelperTest, CutScenesVictoryAndThePaidReviveTreatTheLivingAndTheDead) {
  Enter("S1", {{Owned("39003"), std::nullopt}, {Owned("H_NOTURN"), std::nullopt}});
  HelpersControl* helpers = Start();
  const std::vector<CharacterControl*> made = Made(helpers);
  ASSERT_EQ(made.size(), 2u);
  // A graph set at run time shows that SetNewAI hands the old runner's graph to the new one; both
  // helpers share it, so one pointer serves for the living and the dead.
  auto graph = std::make_shared<AIStateContainer>();
  for (CharacterControl* helper : made) helper->FSMAIControl->AIContainer = graph;
  CharacterControl* dead = made[0];
  CharacterControl* alive = made[1];
  // Killed before StopAllAI, so its runner stays enabled and is not replaced until the revive.
  Kill(dead);

  helpers->StopAllAI();
  EXPECT_FALSE(alive->FSMAIControl->enabled());
  EXPECT_TRUE(dead->FSMAIControl->enabled()) << "the dead are left alone";
  const FSMAIControl* stopped = alive->FSMAIControl.get();
  helpers->RestartAllAI();
  EXPECT_NE(alive->FSMAIControl.get(), stopped);
  EXPECT_TRUE(alive->FSMAIControl->enabled());
  EXPECT_EQ(alive->FSMAIControl->AIContainer, graph) << "the character's own graph";

  const FSMAIControl* deadRunner = dead->FSMAIControl.get();
  // Goes through the battle's own revive instead of calling Revive on the helpers, so the link
  // between the two is tested as well.
  battle->StartRevive();
  Frames(1);
  EXPECT_FALSE(dead->IsDead());
  EXPECT_EQ(dead->CharacterData->NowHP(), dead->CharacterData->Attr.MAX_HP());
  EXPECT_NE(dead->FSMAIControl.get(), deadRunner) << "a new runner";
  EXPECT_EQ(dead->FSMAIControl->AIContainer, graph);

  // The revive brought this helper back, so it has to die again for the victory check.
  Kill(dead);
  helpers->OnLevelOver();
  EXPECT_FALSE(alive->gameObject()->activeSelf());
  EXPECT_TRUE(dead->gameObject()->activeSelf()) << "victory hides the living only";
}

TEST_F(HelperTest, ALentHeroIsBuiltInItsLendersAccount) {
  AccountData lender;
  lender.Info->Name = "Bob";
  // Ann owns a hero of the same row, r3, so getting Bob's account here proves that roles are
  // matched by _id and not by StaticID.
  RoleData lent = Role("f9", "H_BIG", 4, 30);
  lender.AddRole(lent);
  std::vector<std::string> asked;
  HelpersControl::Services.FindLenderAccount = [&](const RoleData& role) -> const AccountData* {
    asked.push_back(role._id);
    return role._id == "f9" ? &lender : nullptr;
  };
  // This _id is neither among Ann's roles nor known to the hook, so the search falls back to Ann's
  // account.
  RoleData stranger = Role("x1", "H_NOTURN");
  Enter("S1", {{lent, std::nullopt}, {stranger, std::nullopt}});
  HelpersControl* helpers = Start();
  ASSERT_EQ(helpers->Helpers.size(), 2u);
  EXPECT_EQ(battle->StageMissionControl->AI1->Name, "Bob");
  EXPECT_EQ(battle->StageMissionControl->AI1->Lv, 30);
  EXPECT_EQ(battle->StageMissionControl->AI2->Name, "Ann") << "no lender found: the account's own";
  // r1 is found among Ann's own roles, so this lookup adds nothing to asked, which holds just the
  // two ids in list order.
  EXPECT_EQ(helpers->GetCurrentAccountByRole(Owned("39003")), account.get());
  EXPECT_EQ(asked, (std::vector<std::string>{"f9", "x1"})) << "own heroes ask nobody";
}

}  // namespace
