/*
 * Drives auto fight frame by frame through a small battle and checks what it tells the button
 * sets, where the hero heads and which target the camera holds. Recording policies write each call
 * into one shared log, and a scripted ray hook stores its arguments and gives a fixed answer.
 * Tests place enemies or transfer points, switch auto fight on with On, advance with Frames or
 * Until, then compare the log. Static hooks and scripted random draws outlive a single test, so
 * TearDown resets them.
 */
#include "battle/hud/AutoFightControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/BattleRandom.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"
#include "foundation/ui/NewButtonControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes down what auto fight tells a button set.
class RecordingPolicy : public IWarriorsStylePolicy {
 public:
  RecordingPolicy(::WarriorsStyleControl* inOwner, std::vector<std::string>* inLog) : m_Owner(inOwner), m_Log(inLog) {}
  ::WarriorsStyleControl* WarriorsStyleControl() const override { return m_Owner; }
  void Update() override {}
  // Both sets write into the same log, so the king set's presses carry a prefix to tell them
  // apart.
  void OnAButtonDown() override { m_Log->push_back(m_Owner->IsKingMode ? "king A" : "A"); }
  void OnBButtonDown() override { m_Log->push_back(m_Owner->IsKingMode ? "king B" : "B"); }
  void OnBButtonUp() override {}
  void OnUseSkill(const UseSkillInfo&) override {}
  void OnClose() override {}
  void OnAIAttackUpdate() override { m_Log->push_back("attack"); }
  void OnAIStartMove() override { m_Log->push_back("start move"); }

 private:
  ::WarriorsStyleControl* m_Owner;
  std::vector<std::string>* m_Log;
};

// A started battle with its main hero at the origin facing +z, a camera, a
// level, the player input and a HUD holding both button sets (the king set
// off); auto fight is added on the root, disabled until a test enables it.
// The ray hits nothing unless a test says otherwise.
class AutoFight : public combatant_testing::CombatantTest {
 protected:
  // The order matters: the battle exists before parts are hung on it, and the HUD before the
  // button sets that are parented to it.
  void SetUp() override {
    CombatantTest::SetUp();
    AutoFightControl::ResetForTests();
    // Keeps the arguments of each ray, so tests can check both how often it was cast and with what
    // origin, length and mask.
    AutoFightControl::Services.RayTest = [this](engine::Vector3 o, engine::Vector3 d, float l, int mask) {
      rays.push_back({o, d, l, mask});
      return rayHits;
    };
    battle = MakeBattle();
    battle->IsGameStart = true;
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    auto* ground = floor->AddComponent<engine::BoxCollider>();
    ground->center = {0, -0.5f, 0};
    // One unit high and centred at -0.5, the box has its top at y = 0, the height at which heroes
    // and enemies are placed.
    ground->size = {200, 1, 200};
    hero = SetUpCombatant("Main", "39003");
    // Radius 0.5 at scale 2 gives a body reach of 1, so a test would notice if the scale were left
    // out of the sum.
    hero->MotionController()->radius = 0.5f;
    hero->transform()->SetLocalScale({2, 2, 2});
    hero->InitScale = hero->TargetScale = {2, 2, 2};
    hero->AIAttackLenght = 2;
    battle->MainPlayerControl = hero;
    battle->GameCameraControl = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    battle->UserControl = battle->gameObject()->AddComponent<UserControl>();
    battle->UserControl->CharacterControl = hero;

    hud = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
    battle->BattleHUDControl = hud;
    hud->WarriorsButtonStyle = MakeButtonSet("Normal", false);
    hud->KingWarriorsButtonStyle = MakeButtonSet("King", true);
    hud->KingWarriorsButtonStyle->gameObject()->SetActive(false);

    autoFight = battle->gameObject()->AddComponent<AutoFightControl>();
    // The component is created enabled, so it is switched off here before any frame runs.
    autoFight->set_enabled(false);
    battle->AutoFightControl = autoFight;
    Frames(1);
    // Whatever the set-up frame wrote is dropped, so each test starts from an empty log.
    log.clear();
  }

  // The ray hook captures this fixture and is held in a static, so it must be cleared before the
  // fixture goes away.
  void TearDown() override {
    AutoFightControl::ResetForTests();
    BattleRandom::Reset();
    CombatantTest::TearDown();
  }

  // Parented to the HUD, a set becomes inactive in the hierarchy whenever the HUD is hidden. The
  // set owns its policy, while the policy only points back at the set and at the fixture's log.
  WarriorsStyleControl* MakeButtonSet(const std::string& name, bool king) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(hud->transform(), false);
    auto* set = go->AddComponent<WarriorsStyleControl>();
    set->IsKingMode = king;
    set->AButton = engine::GameObject::Create(name + "A")->AddComponent<NewButtonControl>();
    set->Policy = std::make_unique<RecordingPolicy>(set, &log);
    return set;
  }

  // An enemy the picker may choose, at z along the hero's facing.
  CharacterControl* Enemy(const std::string& name, float z) {
    CharacterControl* enemy = SetUpCombatant(name, "M_SLIME", CampEnum::ENEMY_CAMP);
    // At the default scale of 1 this gives a body reach of 0.5, the target's share of the 3.5 used
    // below.
    enemy->MotionController()->radius = 0.5f;
    enemy->transform()->SetPosition({0, 0, z});
    battle->AddCharacter(enemy);
    return enemy;
  }

  // Points are appended in call order, which is also the order in which CheckDoor looks through
  // them.
  TransferPointControl* Point(const std::string& name, engine::Vector3 at, bool open) {
    auto* point = engine::GameObject::Create(name)->AddComponent<TransferPointControl>();
    point->transform()->SetPosition(at);
    point->gameObject()->SetActive(open);
    battle->LevelDesignControl->TransferPointControls.push_back(point);
    return point;
  }

  // The log is emptied after the switch, so it holds only what the following frames write.
  void On() {
    autoFight->set_enabled(true);
    log.clear();
  }

  struct Ray {
    engine::Vector3 origin, direction;
    float length;
    int mask;
  };

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
  BattleHUDControl* hud = nullptr;
  AutoFightControl* autoFight = nullptr;
  std::vector<std::string> log;
  std::vector<Ray> rays;
  bool rayHits = false;
};

// Hero reach 0.5 x 2, target reach 0.5 x 1, plus AIAttackLenght 2: 3.5.
TEST_F(AutoFight, AttacksInReachWalksBeyondItUnlessAnEnemyStandsInTheRay) {
  struct Case {
    float distance;
    bool rayHits;
    std::vector<std::string> told;
    bool walks;
  };
  // Both sides of the limit of 3.5: 3.4 attacks without a ray, while 3.6 walks or attacks
  // depending on the ray's answer.
  const std::vector<Case> cases = {
      {3.4f, false, {"attack"}, false},
      {3.6f, false, {"start move"}, true},
      {3.6f, true, {"attack"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", ray " << c.rayHits);
    // Enemies and focus left from the previous case are removed first, otherwise the picker could
    // settle on one of them.
    for (auto& [name, entry] : battle->CharacterMap)
      if (entry && entry.get() != hero) engine::Destroy(entry->gameObject());
    battle->GameCameraControl->set_FocusTarget(nullptr);
    Frames(1);
    CharacterControl* target = Enemy("Slime", c.distance);
    // The walking case leaves the hero moving and displaced, which would change both the distance
    // and the reach of the next case.
    hero->Move(engine::Vector3::zero());
    hero->transform()->SetPosition(engine::Vector3::zero());
    rayHits = c.rayHits;
    rays.clear();
    On();
    Frames(1);
    autoFight->set_enabled(false);

    EXPECT_EQ(battle->GameCameraControl->FocusTarget(), target) << "the picker chose the target";
    EXPECT_EQ(log, c.told);
    EXPECT_EQ(hero->m_MoveDirection != engine::Vector3::zero(), c.walks);
    // In reach the ray is not cast at all; beyond it there is exactly one, as long as the standing
    // reach.
    if (c.distance > 3.5f) {
      ASSERT_EQ(rays.size(), 1u);
      EXPECT_FLOAT_EQ(rays[0].origin.y, 0.5f);
      EXPECT_FLOAT_EQ(rays[0].direction.z, 1.0f);
      EXPECT_FLOAT_EQ(rays[0].length, 3.5f);
      EXPECT_EQ(rays[0].mask, (1 << 9) | (1 << 15) | (1 << 16));
    }
  }
}

// The focus starts on the enemy at 2. Each death must be noticed within one frame: first the enemy
// at 6 takes over, then nobody does and the hero is told to stand still.
TEST_F(AutoFight, ADeadTargetGivesWayToTheNearestLiveEnemyAndLastlyToNone) {
  CharacterControl* first = Enemy("Slime", 2);
  CharacterControl* second = Enemy("Wolf", 6);
  battle->GameCameraControl->set_FocusTarget(first);
  On();
  Frames(1);
  EXPECT_EQ(battle->GameCameraControl->FocusTarget(), first);

  first->CharacterData->DirectSetHP(0);
  ASSERT_TRUE(first->IsDead());
  Frames(1);
  EXPECT_EQ(battle->GameCameraControl->FocusTarget(), second) << "the dead target is let go";

  second->CharacterData->DirectSetHP(0);
  Frames(1);
  EXPECT_EQ(battle->GameCameraControl->FocusTarget(), nullptr) << "no enemy left: no target";
  EXPECT_EQ(hero->m_MoveDirection, engine::Vector3::zero());
}

// The physics' own ray, from 0.5 above the feet, against a box 3 ahead
// while the target stands at 10.
TEST_F(AutoFight, TheRayMeetsOnlyTheEnemyLayers) {
  // Drops the scripted hook set up by the fixture, so RayTest falls through to the real physics.
  AutoFightControl::ResetForTests();
  CharacterControl* target = Enemy("Far", 10);
  engine::GameObject* blocker = engine::GameObject::Create("Blocker");
  // The box is centred at the ray's own height and lies within the standing reach of 3.5, while
  // the target at 10 does not. An attack can therefore only come from the ray meeting the box.
  blocker->transform()->SetPosition({0, 0.5f, 3});
  blocker->AddComponent<engine::BoxCollider>();
  struct Case {
    int layer;
    const char* told;
  };
  // 9, 15 and 16 are the three enemy layers in the mask; 11 and 0 are outside it, so the ray
  // passes through the box and the hero walks.
  for (const Case c : {Case{9, "attack"}, Case{15, "attack"}, Case{16, "attack"}, Case{11, "start move"},
                       Case{0, "start move"}}) {
    SCOPED_TRACE(c.layer);
    blocker->set_layer(c.layer);
    hero->Move(engine::Vector3::zero());
    hero->transform()->SetPosition(engine::Vector3::zero());
    // The ray follows the hero's facing, so any turn made while walking in an earlier case has to
    // be undone.
    hero->transform()->SetRotation(engine::Quaternion::identity());
    battle->GameCameraControl->set_FocusTarget(target);
    On();
    Frames(1);
    autoFight->set_enabled(false);
    EXPECT_EQ(log, std::vector<std::string>{c.told});
  }
}

// At distance 5 the target is outside the standing reach of 3.5 but inside the walking reach of
// 3.5 x 2 = 7. The hero must first start to walk and then attack while still on the way.
TEST_F(AutoFight, WalkingWidensTheReachByTheMoveRate) {
  hero->AIAttackMoveRate = 2;
  Enemy("Slime", 5);
  // Set up before the switch, so that the line written by OnEnable is captured too.
  engine::testing::LogCapture trace;
  On();
  Frames(1);
  EXPECT_EQ(trace.Count("[AutoFightControl] auto fight on"), 1);
  EXPECT_EQ(trace.Count("[AutoFightControl] target: Slime"), 1);
  EXPECT_EQ(log, std::vector<std::string>{"start move"}) << "standing still the reach is 3.5";
  ASSERT_TRUE(Until([&] { return !log.empty() && log.back() == "attack"; }, 30));
  // The enemy stands at 5, so the attack must come with the hero between z = -2 and z = 1.5.
  EXPECT_GT(hero->transform()->position().z, 5 - 7.0f) << "walking, the reach is 7";
  EXPECT_LT(hero->transform()->position().z, 5 - 3.5f) << "it attacked before the standing reach";
}

TEST_F(AutoFight, ThePlayerAndTheBattleStatePauseIt) {
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const std::vector<Case> cases = {
      {"steering", [&] { battle->UserControl->NowMoveVector = {0, 1}; }},
      {"hidden HUD", [&] { hud->gameObject()->SetActive(false); }},
      {"not started", [&] { battle->IsGameStart = false; }},
      {"ended", [&] { battle->IsEndGame = true; }},
      {"hero dead", [&] { hero->CharacterData->DirectSetHP(0); }},
  };
  Enemy("Slime", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Switching on comes before the case is applied, because OnEnable clears the movement vector
    // and would wipe out the steering case.
    On();
    c.set();
    Frames(3);
    // The message is evaluated only when the check fails, and then the log has a first entry to
    // show.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(battle->GameCameraControl->FocusTarget(), nullptr) << "no target was asked for";
    // Back as it was: control returns the next frame.
    battle->UserControl->NowMoveVector = {0, 0};
    hud->gameObject()->SetActive(true);
    battle->IsGameStart = true;
    battle->IsEndGame = false;
    hero->CharacterData->DirectSetHP(2000);
    Frames(1);
    // The enemy at 10 is out of reach and the ray misses, so the first free frame gives exactly
    // one walking call.
    EXPECT_EQ(log, std::vector<std::string>{"start move"});
    // The resumed frame chose a target; it is let go so that the next case can again expect none.
    battle->GameCameraControl->set_FocusTarget(nullptr);
  }
}

TEST_F(AutoFight, AHeldAButtonStopsTheHeroAndAttacksByItself) {
  Enemy("Slime", 10);
  // Gives the hero a direction to lose, so the zero checked below must come from auto fight
  // stopping it.
  hero->Move({0, 0, 1});
  hud->WarriorsButtonStyle->AButton->IsPress = true;
  On();
  Frames(1);
  EXPECT_EQ(hero->m_MoveDirection, engine::Vector3::zero());
  // Only walking calls are counted, so entries made by the held button itself would not fail the
  // test.
  EXPECT_EQ(std::count(log.begin(), log.end(), "start move"), 0);
  EXPECT_EQ(battle->GameCameraControl->FocusTarget(), nullptr);
}

TEST_F(AutoFight, SwitchingOnClearsAStaleMovementVector) {
  battle->UserControl->NowMoveVector = {1, 0};
  autoFight->set_enabled(true);
  EXPECT_EQ(battle->UserControl->NowMoveVector, (engine::Vector2{0, 0}));
}

TEST_F(AutoFight, KingModeChargesPressesBOrPressesAAndWaitsForARunningSkill) {
  hud->KingWarriorsButtonStyle->gameObject()->SetActive(true);
  // Gives the charge button a skill to cast when 3 is drawn.
  hero->CharacterData->ChargeSkillID = "S_HIT";
  Enemy("Slime", 1);
  // The battle's draws, r in [0, 1): a quarter each.
  BattleRandom::ScriptDraws({0.1, 0.3, 0.6});
  On();
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"king A", "king A", "king B"}));

  log.clear();
  // 0.9 gives 3, the charge; 0.1 is left for the first decision after the skill ends.
  BattleRandom::ScriptDraws({0.9, 0.1});
  Frames(1);
  ASSERT_NE(hero->CharacterSkillControl->NowSkillStaticData, nullptr) << "3 casts the charge skill";
  EXPECT_EQ(hero->CharacterSkillControl->NowSkillStaticData->ID, "S_HIT");
  EXPECT_TRUE(log.empty());
  Frames(5);
  EXPECT_TRUE(log.empty()) << "nothing while the charge runs";
  // The second draw is still waiting, which shows that no choice was made and then thrown away
  // while the skill ran.
  EXPECT_EQ(BattleRandom::PendingScriptedDraws(), 1u);
  ASSERT_TRUE(Until([&] { return !log.empty(); }, 120));
  EXPECT_EQ(log, std::vector<std::string>{"king A"});
}

// The open point lies at -8 and the enemy at +10, so the sign of the hero's z direction tells
// which of the two it is heading for. The closed point is listed first to show that inactive
// entries are skipped.
TEST_F(AutoFight, WalksToAnOpenTransferPointIgnoringNewEnemiesUntilItCloses) {
  TransferPointControl* closed = Point("Closed", {5, 0, 0}, false);
  TransferPointControl* open = Point("Open", {0, 0, -8}, true);
  On();
  Frames(1);
  EXPECT_EQ(autoFight->TransferPointControl.get(), open);
  // The first frame only finds the point; walking towards it begins with this one.
  Frames(1);
  EXPECT_LT(hero->m_MoveDirection.z, -0.99f) << "towards the open point";

  CharacterControl* enemy = Enemy("Slime", 10);
  log.clear();
  Frames(3);
  EXPECT_EQ(battle->GameCameraControl->FocusTarget(), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "attack"), 0);
  EXPECT_LT(hero->m_MoveDirection.z, -0.99f);

  // Another point opens in the same frame, but an enemy is alive, so FightStep takes a target and
  // CheckDoor returns without searching.
  open->gameObject()->SetActive(false);
  closed->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(autoFight->TransferPointControl.get(), nullptr);
  EXPECT_EQ(battle->GameCameraControl->FocusTarget(), enemy) << "the fight takes over again";
  EXPECT_GT(hero->m_MoveDirection.z, 0.99f);
}

TEST_F(AutoFight, SearchesForATransferPointAtMostOnceASecond) {
  On();
  // This frame makes the first search while the level has no points, which puts the next search
  // one second later.
  Frames(1);
  const float searched = engine::Time::time();
  TransferPointControl* point = Point("Door", {0, 0, 5}, true);
  Frames(1);
  EXPECT_EQ(autoFight->TransferPointControl.get(), nullptr);
  ASSERT_TRUE(Until([&] { return autoFight->TransferPointControl.get() == point; }, 120));
  // The small allowance below covers float rounding; the two frames above cover the search landing
  // on a frame boundary.
  EXPECT_GE(engine::Time::time(), searched + 1.0f - 0.001f);
  EXPECT_LT(engine::Time::time(), searched + 1.0f + 2 * kFrame);
}

TEST_F(AutoFight, TheSwitchIsStoredPerAccount) {
  auto account = std::make_shared<AccountData>();
  account->Info->_id = "acc-7";
  GameControl::Instance()->AccountManager->AccountData = account;
  EXPECT_EQ(AutoFightControl::PrefsKey(), "acc-7InitAutoFight");
  EXPECT_FALSE(AutoFightControl::InitAutoFight()) << "nothing stored";
  AutoFightControl::InitAutoFight(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("acc-7InitAutoFight", -1), 1);
  EXPECT_TRUE(AutoFightControl::InitAutoFight());
  AutoFightControl::InitAutoFight(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("acc-7InitAutoFight", -1), 0);
  // The reader compares with exactly 1, so another non-zero number still reads as off.
  engine::PlayerPrefs::SetInt("acc-7InitAutoFight", 2);
  EXPECT_FALSE(AutoFightControl::InitAutoFight()) << "only 1 is on";

  // The id changes on the same account object, which shows that the key is built anew at each
  // call.
  account->Info->_id = "acc-8";
  EXPECT_FALSE(AutoFightControl::InitAutoFight()) << "another account has its own";
}

}  // namespace
