/*
 * Runs the companions of battle characters across a host and two clients that share one process
 * and one scene. A test picks with Watch the peer whose copies run frames, joins the peers,
 * usually issues a Cmd call on one copy, and checks another peer's copy some frames later. CopyOf
 * finds the copies and gives null until both peers have a client. Local heroes are put into the
 * battle before joining, so that the joining peer's own companion finds them when it starts.
 */
#include "online/rooms/legacy/testing/LegacyNetFixture.h"

#include "app/GameServices.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/ai/WaveOffFSMAction.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/core/JsonSerializer.h"
#include "online/rooms/legacy/NetSkillUseInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using legacy_testing::LegacyNetTest;

class NetCharacters : public LegacyNetTest {
 protected:
  // Waits until the companion has its hero (and the second, when asked).
  bool HeroesArrive(NetCharacter* inCompanion, bool withSecond) {
    return Until([&] { return inCompanion->CharacterControl && (!withSecond || inCompanion->SecondCharacterControl); });
  }
  static std::string DamageText(int64_t inDamage) {
    DamageInfo damage;
    damage.Damage = inDamage;
    return boost::json::serialize(JsonSerializer::s_JsonSerializer.SerializeToJson(damage));
  }
  // B's own hero (its local player's) and A's hero made on B.
  void PlayersOnB() {
    Watch(b);
    battle->MainPlayerControl = SetUpCombatant("MainPlayer", "39003");
    JoinAll();
    CopyOf(a, a)->CmdSetCharacterData(Text("39003"), "");
    // A failed ASSERT returns from this helper only; the test that called it runs on.
    ASSERT_TRUE(HeroesArrive(CopyOf(b, a), false));
    ASSERT_EQ(CopyOf(b, b)->CharacterControl.get(), battle->MainPlayerControl.get());
  }
};

// B joins after the records are on the host, so it must learn both heroes from the synchronised
// state and not from the call that set them. The log capture opens just before B starts, which
// ties the size line to B's join.
TEST_F(NetCharacters, ARecordInTheInitialStateSetsTheRemotePlayerUpWhenItsObjectStarts) {
  Watch(b);
  ASSERT_TRUE(host->StartHost());
  ASSERT_TRUE(a->StartClient());
  Frames(8);
  CopyOf(a, a)->CmdSetCharacterData(Text("39003"), Text("H_BIG"));
  Frames(4);
  NetCharacter* onHost = CopyOf(host, a);
  ASSERT_TRUE(onHost->CharacterData());
  EXPECT_EQ(onHost->CharacterData()->StaticID, "39003");
  ASSERT_TRUE(onHost->SecondCharacterData());
  EXPECT_EQ(onHost->SecondCharacterData()->StaticID, "H_BIG");

  engine::testing::LogCapture log;
  ASSERT_TRUE(b->StartClient());
  Frames(8);
  NetCharacter* onB = CopyOf(b, a);
  ASSERT_NE(onB, nullptr);
  ASSERT_TRUE(HeroesArrive(onB, true));
  const std::string name = IdText(onB);
  EXPECT_EQ(onB->CharacterControl->gameObject()->name(), name);
  EXPECT_EQ(onB->CharacterControl->CharacterData->StaticID, "39003");
  EXPECT_EQ(onB->CharacterControl->NetCharacter.get(), onB);
  EXPECT_TRUE(onB->CharacterControl->Visible());
  EXPECT_EQ(onB->SecondCharacterControl->gameObject()->name(), name + "_2");
  EXPECT_EQ(onB->SecondCharacterControl->NetCharacter.get(), onB);
  EXPECT_FALSE(onB->SecondCharacterControl->Visible()) << "the second hero waits hidden";
  EXPECT_EQ(onB->transform()->parent(), onB->CharacterControl->transform());
  EXPECT_TRUE(log.Contains("Size:" + std::to_string(Text("39003").size()) + " " + Text("39003")));
}

// Here B is present before A has a record. The unreadable record goes first to show that it leaves
// no trace: the good one after it must still set the hero up.
TEST_F(NetCharacters, ALaterRecordSetsTheRemotePlayerUpOnceAndAnEmptySecondTextMakesNoSecondHero) {
  Watch(b);
  JoinAll();
  NetCharacter* onB = CopyOf(b, a);
  ASSERT_NE(onB, nullptr);
  EXPECT_FALSE(onB->CharacterData());

  engine::testing::LogCapture log;
  CopyOf(a, a)->CmdSetCharacterData(R"({"StaticID": [)", "");
  Frames(8);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "does not read"), 3) << "the host's command, its copy's remote call and B's drop it";
  EXPECT_FALSE(onB->CharacterData());
  EXPECT_FALSE(onB->CharacterControl);

  CopyOf(a, a)->CmdSetCharacterData(Text("39003"), "");
  ASSERT_TRUE(HeroesArrive(onB, false));
  // The hero is there already; the extra frames give an unwanted second hero or a repeated set-up
  // time to appear before the checks for absence.
  Frames(30);
  EXPECT_FALSE(onB->SecondCharacterData());
  EXPECT_FALSE(onB->SecondCharacterControl);
  const std::string name = IdText(onB);
  EXPECT_TRUE(battle->CharacterMap.contains(name));
  EXPECT_FALSE(battle->CharacterMap.contains(name + "_2"));
  EXPECT_FALSE(battle->CharacterMap.contains(name + "1")) << "one hero, not one per start";
}

TEST_F(NetCharacters, AHeroChangeOnTheChangersOwnClientOnlySwapsTheReferencesAndSetsTheHP) {
  Watch(a);
  CharacterControl* main = SetUpCombatant("MainPlayer", "39003");
  CharacterControl* helper = SetUpCombatant("Helper", "H_NOTURN");
  battle->MainPlayerControl = main;
  battle->HelperControl = helper;
  JoinAll();
  NetCharacter* own = CopyOf(a, a);
  ASSERT_TRUE(Until([&] { return CopyOf(host, a)->SecondCharacterData() != nullptr; }));
  EXPECT_EQ(NetCharacter::MainCharacter.get(), own);
  EXPECT_EQ(own->CharacterControl.get(), main);
  EXPECT_EQ(own->SecondCharacterControl.get(), helper);
  EXPECT_EQ(helper->NetCharacter.get(), own);
  EXPECT_EQ(own->Name, IdText(own));
  EXPECT_EQ(CopyOf(host, a)->SecondCharacterData()->StaticID, "H_NOTURN");

  // This asks for the hero already in play, so the 5 is not taken over and the HP stays at 2000.
  own->CmdChangeRole(true, 5);
  Frames(4);
  EXPECT_EQ(own->CharacterControl.get(), main) << "the hero already played";
  EXPECT_EQ(main->CharacterData->NowHP(), 2000);

  // The local game has swapped already.
  battle->MainPlayerControl = helper;
  // The heroes are set apart after the exchange so that an unwanted move would show. The command
  // with false and 777 may then only turn the companion's two references round and give helper 777
  // HP.
  battle->HelperControl = main;
  main->transform()->SetPosition({4, 0, 6});
  helper->transform()->SetPosition({-3, 0, 0});
  own->CmdChangeRole(false, 777);
  Frames(4);
  EXPECT_EQ(own->CharacterControl.get(), helper);
  EXPECT_EQ(own->SecondCharacterControl.get(), main);
  EXPECT_EQ(helper->CharacterData->NowHP(), 777);
  EXPECT_EQ(own->transform()->parent(), main->transform()) << "nothing else moves";
  EXPECT_NEAR(helper->transform()->position().x, -3, 0.01);
}

// On a peer that merely shows A's player, the command has to do the whole swap: the second hero
// appears at the first one's place (4, 0, 6) with 321 HP, the first is hidden, and the companion
// moves under the second.
TEST_F(NetCharacters, AHeroChangeElsewhereShowsTheOtherHeroInThePlaceOfTheFirst) {
  Watch(b);
  JoinAll();
  CopyOf(a, a)->CmdSetCharacterData(Text("39003"), Text("H_NOTURN"));
  NetCharacter* onB = CopyOf(b, a);
  ASSERT_TRUE(HeroesArrive(onB, true));
  CharacterControl* first = onB->CharacterControl.get();
  CharacterControl* second = onB->SecondCharacterControl.get();
  first->transform()->SetPosition({4, 0, 6});

  CopyOf(a, a)->CmdChangeRole(false, 321);
  Frames(4);
  EXPECT_EQ(onB->CharacterControl.get(), second);
  EXPECT_EQ(second->CharacterData->NowHP(), 321);
  EXPECT_TRUE(second->Visible());
  EXPECT_FALSE(first->Visible());
  EXPECT_NEAR(second->transform()->position().x, 4, 0.01);
  EXPECT_NEAR(second->transform()->position().z, 6, 0.01);
  EXPECT_EQ(onB->transform()->parent(), second->transform());
}

// B takes a hit over only when neither side is its own player. Its own hit on A's hero and the
// host's hit on B's hero both leave 2000 HP; the host's hit on A's hero counts.
TEST_F(NetCharacters, DamageFromThisClientsOwnMainCharacterIsNotAppliedAgain) {
  PlayersOnB();
  NetCharacter* aOnB = CopyOf(b, a);
  CharacterControl* aHero = aOnB->CharacterControl.get();
  CharacterControl* bHero = battle->MainPlayerControl.get();
  struct Case {
    const char* what;
    NetCharacter* source;
    NetCharacter* target;
    CharacterControl* hurt;
    int64_t hpAfter;
  };
  // The rows work on the same heroes, so HP carries over from row to row: A's hero is still at
  // 2000 after the first, and 1900 after the third is exactly one hit of 100.
  for (const Case& c : {Case{"B's own main character on A", CopyOf(b, b), CopyOf(b, a), aHero, 2000},
                        Case{"the host on B's own player", CopyOf(host, host), CopyOf(b, b), bHero, 2000},
                        Case{"the host on A", CopyOf(host, host), CopyOf(b, a), aHero, 1900}}) {
    c.source->CmdDamage(c.target->netId(), DamageText(100));
    Frames(10);
    EXPECT_EQ(c.hurt->CharacterData->NowHP(), c.hpAfter) << c.what;
  }

  engine::testing::LogCapture log;
  // Neither call may change any HP: the first has text where a number belongs, the second names an
  // id that no object is expected to have. A's hero keeps the 1900 left by the table.
  CopyOf(host, host)->CmdDamage(aOnB->netId(), "{\"Damage\": \"lots\"}");
  CopyOf(host, host)->CmdDamage(12345, DamageText(100));
  Frames(10);
  EXPECT_EQ(aHero->CharacterData->NowHP(), 1900);
  EXPECT_TRUE(log.Contains("a damage record from the network does not read"));
}

// Id 0 means no target and 9999 names nothing on B, yet both still start the skill, with a null
// target. The id of B's own companion resolves to B's hero.
TEST_F(NetCharacters, ASkillWithoutAKnownTargetStartsWithoutOne) {
  PlayersOnB();
  NetCharacter* aOnB = CopyOf(b, a);
  CharacterControl* aHero = aOnB->CharacterControl.get();
  CharacterControl* bHero = battle->MainPlayerControl.get();
  struct Case {
    engine::NetworkInstanceId target;
    CharacterControl* expected;
  };
  for (const Case& c : {Case{0, nullptr}, Case{9999, nullptr}, Case{CopyOf(b, b)->netId(), bHero}}) {
    NetSkillUseInfo info;
    info.SkillID = "S_HIT";
    info.Direction = {1, 0, 0};
    info.Position = {3, 0, 4};
    info.NetworkID = c.target;
    CopyOf(a, a)->CmdUseSkill(info);
    Frames(4);
    ASSERT_TRUE(aHero->CharacterSkillControl->NowUseSkillInfo) << c.target;
    EXPECT_EQ(aHero->CharacterSkillControl->NowUseSkillInfo->TargetCharacterControl.get(), c.expected) << c.target;
    EXPECT_EQ(aHero->CharacterSkillControl->NowUseSkillInfo->SkillID, "S_HIT");
    EXPECT_NEAR(aHero->transform()->position().x, 3, 0.01);
    // Back at the origin, so that x = 3 in the next round can only come from that round's record.
    aHero->transform()->SetPosition({0, 0, 0});
  }

  // The record of a cast of B's own hero at A's.
  bHero->transform()->SetPosition({7, 0, 1});
  const NetSkillUseInfo cast =
      NetSkillUseInfo::CreateInfo(*CopyOf(b, b), UseSkillInfo("S_HIT", {0, 0, 1}, engine::Ref<engine::Component>(aHero)));
  EXPECT_EQ(cast.NetworkID, aOnB->netId());
  EXPECT_EQ(cast.SkillID, "S_HIT");
  EXPECT_NEAR(cast.Position.x, 7, 0.01);
  EXPECT_EQ(NetSkillUseInfo::CreateInfo(*CopyOf(b, b), UseSkillInfo("S_HIT", {0, 0, 1})).NetworkID, 0u);
}

// Host and client share the scene, so A's companions link to the very monsters the host spawned
// and switch their AI off. When the host stops, only the monster with HP left gets its AI back.
TEST_F(NetCharacters, AMonsterCompanionThatGoesWhileItsMonsterLivesHandsTheAIToTheClient) {
  Watch(a);
  CharacterControl* alive = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* dead = SetUpCombatant("Wolf", "M_SLIME", CampEnum::ENEMY_CAMP);
  for (CharacterControl* monster : {alive, dead}) monster->FSMAIControl = monster->gameObject()->AddComponent<FSMAIControl>();
  ASSERT_TRUE(host->StartHost());
  ASSERT_TRUE(a->StartClient());
  Frames(8);
  host->SpawnMonster(alive);
  host->SpawnMonster(dead);
  // The link can lead to the host's own companion first; waiting for one that is no server makes
  // sure that A's has taken its place.
  ASSERT_TRUE(Until([&] { return alive->NetCharacter && alive->NetCharacter->isClient() && !alive->NetCharacter->isServer(); }))
      << "A's copy takes the monster over for showing";
  ASSERT_TRUE(Until([&] { return dead->NetCharacter && !dead->NetCharacter->isServer(); }));
  for (CharacterControl* monster : {alive, dead}) {
    EXPECT_FALSE(monster->FSMAIControl->enabled()) << "the client shows the host's monster without running it";
    EXPECT_EQ(monster->NetCharacter->NetCharacterType(), ENetCharacterType::RemoteMonster);
  }
  EXPECT_EQ(alive->NetCharacter->Name, "Slime");

  // This must happen while the companion still exists, because the HP at the moment it goes
  // decides whether the AI starts again.
  dead->CharacterData->DirectSetHP(0);
  host->StopHost();
  Frames(4);
  EXPECT_TRUE(alive->FSMAIControl->enabled());
  EXPECT_GT(alive->FSMAIControl->StartTime, 0) << "and started";
  EXPECT_FALSE(dead->FSMAIControl->enabled());
}

TEST_F(NetCharacters, ATurnUnderOneDegreeWithTheDirectionHeldSendsNothing) {
  Watch(a);
  CharacterControl* main = SetUpCombatant("MainPlayer", "39003");
  battle->MainPlayerControl = main;
  JoinAll();
  NetMoveCharacter* onHost = CopyOf(host, a)->GetComponent<NetMoveCharacter>();
  ASSERT_TRUE(Until([&] { return CopyOf(host, a)->CharacterData() != nullptr; }));
  struct Step {
    float yaw;
    engine::Vector3 direction;
    bool sent;
  };
  // Differences count from the last state sent. Yaw 30.5 is 0.5 from 30 and stays unsent; 31.2 is
  // 1.2 from 30 and goes out, though it is only 0.7 from the step before. An x of 0.005 is under
  // the 0.01 threshold and 0.02 is over it. A change of y alone sends nothing, but its 0.5 travels
  // along once z reaches 0.03.
  for (const Step& s : {Step{30, {0, 0, 0}, true}, Step{30.5f, {0, 0, 0}, false}, Step{31.2f, {0, 0, 0}, true},
                        Step{31.2f, {0.005f, 0, 0}, false}, Step{31.2f, {0.02f, 0, 0}, true},
                        Step{31.2f, {0.02f, 0.5f, 0}, false}, Step{31.2f, {0.02f, 0.5f, 0.03f}, true}}) {
    const float yawBefore = onHost->Rotation.eulerAngles().y;
    const engine::Vector3 directionBefore = onHost->MoveDirection;
    main->Rotation(engine::Quaternion::Euler(0, s.yaw, 0), true);
    main->m_MoveDirection = s.direction;
    Frames(4);
    const float wantYaw = s.sent ? s.yaw : yawBefore;
    const engine::Vector3 wantDirection = s.sent ? s.direction : directionBefore;
    EXPECT_NEAR(onHost->Rotation.eulerAngles().y, wantYaw, 0.01) << s.yaw << " " << s.direction.y;
    EXPECT_NEAR(onHost->MoveDirection.x, wantDirection.x, 1e-4) << s.yaw << " " << s.direction.y;
    EXPECT_NEAR(onHost->MoveDirection.y, wantDirection.y, 1e-4) << s.yaw << " " << s.direction.y;
    EXPECT_NEAR(onHost->MoveDirection.z, wantDirection.z, 1e-4) << s.yaw << " " << s.direction.y;
  }
}

TEST_F(NetCharacters, TheGamesInstallSendsTheWaveOffThroughTheLocalPlayersCompanion) {
  // The destructor clears the hooks even when a failed ASSERT leaves the test early, so none stays
  // installed for later tests.
  struct Reset {
    ~Reset() { HookRegistry::ResetAll(); }
  } reset;
  HookRegistry::ResetAll();
  GameServices::Install();
  ASSERT_TRUE(WaveOffFSMAction::Services.MainCharacter);
  ASSERT_TRUE(WaveOffFSMAction::Services.CallCmdEnableWave);
  EXPECT_EQ(WaveOffFSMAction::Services.MainCharacter(), nullptr) << "the path is not in use";

  Watch(a);
  battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
  auto* wave = engine::GameObject::Create("W")->AddComponent<WaveControl>();
  wave->LevelDesign = battle->LevelDesignControl;
  battle->WaveMap()["W"] = wave;
  // The wave starts switched on, and under the same key W that the command carries, so that the
  // switch-off can be seen.
  wave->WaveEnable = true;
  battle->MainPlayerControl = SetUpCombatant("MainPlayer", "39003");
  JoinAll();
  NetCharacter* own = WaveOffFSMAction::Services.MainCharacter();
  ASSERT_EQ(own, CopyOf(a, a));
  WaveOffFSMAction::Services.CallCmdEnableWave(*own, false, "W", "");
  Frames(4);
  EXPECT_FALSE(wave->WaveEnable) << "the host's remote call stops the wave on the client";
}

}  // namespace
