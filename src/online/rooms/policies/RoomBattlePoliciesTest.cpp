/*
 * Runs the game's three room policies, co-op, King and one against one, against a simulated room,
 * and checks what each sends, shows and scores. A test lists the players, starts a room on a scene
 * whose type picks the policy, and binds battle characters to network objects. It then feeds the
 * policy through server messages or direct calls and runs frames until toasts, panels and delayed
 * results appear. The fixtures for King and the duel add their own players, spawn points and
 * characters on top of the shared one. The order matters: players and level come before the start,
 * and a character's network data before its binding, because the policies read them at those
 * moments.
 */
#include "online/rooms/policies/PVEBattlePolicy.h"
#include "online/rooms/policies/PVP1V1BattlePolicy.h"
#include "online/rooms/policies/PVPBattlePolicy.h"

#include "battle/characters/CharacterStatusControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/hud/results/EndGameScreens.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/StageTimeControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "online/rooms/AutoMatchControl.h"
#include "online/rooms/testing/RoomBattleFixture.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/pvp/PVPResultScreens.h"
#include "online/screens/pvp/PVPScreens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace json = boost::json;

// The room battle of RoomBattleTest with the game's three policies, this
// client's account "77" (its net id too), a level design with the spawn
// points a test gives, and the co-op scene "1201", the King scene "2001"
// and the one-against-one scene "2101".
class RoomPolicyTest : public room_testing::RoomBattleTest {
 protected:
  void SetUp() override {
    RoomBattleTest::SetUp();
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,LevelName,LevelDesign,SceneType,MinLevel,Energy,Activity,IsAllCharacter\n"
        "1201,S_1201,battle_forest,LD_1201,5,1,0,R1,1\n"
        "2001,S_2001,battle_arena,LD_King,6,1,0,,1\n"
        "2101,S_2101,battle_duel,LD_Duel,15,1,0,,1\n"
        "1301,S_1301,battle_forest,LD_1301,11,1,0,G1,1\n",
        true));
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,CanPVE\nR1,NetPVE,1\nG1,Gboss,1\n", true));
    // 996 and 997 are the two buffs the King tests hand out. They are separate rows, so a test can
    // tell whether the old king's buff went and the new king's came.
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,STACK_TYPE,PERIOD\n33,33,10\n996,990,600\n997,990,600\n", true));
    // The shipped screens: the board, the end-of-stage panels, the toasts.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    EndGameScreens::RegisterTypes();
    // Each factory gets the room it serves. They must be set before Start, whose cast expects the
    // policy made for the scene to be one of these types.
    RoomControl::Policies.PVEBattlePolicy = [](::RoomControl& inRoom) { return std::make_shared<PVEBattlePolicy>(inRoom); };
    RoomControl::Policies.PVPBattlePolicy = [](::RoomControl& inRoom) { return std::make_shared<PVPBattlePolicy>(inRoom); };
    RoomControl::Policies.PVP1V1BattlePolicy = [](::RoomControl& inRoom) {
      return std::make_shared<PVP1V1BattlePolicy>(inRoom);
    };
    // Set before any room starts, since the policies tell the local player by this id.
    Account().Info->_id = "77";
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    PVPScreens::RegisterTypes();
  }
  void TearDown() override {
    // The index is static and the co-op loading test leaves 1 in it, so it is cleared here to keep
    // the next test from inheriting it.
    AutoMatchControl::LastNetPlayerIndex = 0;
    RoomBattleTest::TearDown();
  }

  // The window registered under its name, or null (it answers at once).
  template <class T>
  static T* Find() {
    // The callback writes to this local through a reference, which works only because a loaded
    // panel answers inside the call. The ContainPanel check comes first so that an absent window
    // gives null instead of being loaded by the question.
    T* found = nullptr;
    CanvasControl* canvas = CanvasControl::Instance();
    if (canvas && canvas->ContainPanel(T::Name))
      canvas->GetPanelAsync<T>(std::string(T::Name), [&](T* panel) { found = panel; });
    return found;
  }
  // A null panel counts as not shown, so the result of Find can be passed straight in. A panel
  // that is active itself but sits under an inactive parent is not shown either.
  static bool Shown(const engine::Component* inPanel) { return inPanel && inPanel->gameObject()->activeInHierarchy(); }

  // The names are made from the ids, "A" becoming "PA", which is the text the King result rows are
  // compared with. Call it before Start, as the tests here do, so that the policy's score records
  // cover these players.
  void Players(std::initializer_list<const char*> inIDs) {
    for (const char* id : inIDs) {
      GNET::NetPlayerInfo player;
      player.AID = id;
      player.Name = std::string("P") + id;
      lobby->NetPlayerInfoMap->Set(id, player);
    }
  }
  // Makes a new room on the scene and returns the policy it chose. The scene goes into the lobby
  // first because the room is built from the lobby, and OnLevelInit is the step after which the
  // policy exists. The cast proves that the scene type led to the expected policy. The reference
  // is borrowed: the room's BattlePolicy pointer owns the object, so a test that outlives the room
  // has to keep that pointer itself.
  template <typename Policy>
  Policy& Start(const std::string& inScene) {
    lobby->RoomInfo = GNET::RoomInfo{"11", inScene};
    manager->LobbyControl.reset();
    manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
    Room().OnLevelInit();
    auto* made = dynamic_cast<Policy*>(Room().BattlePolicy.get());
    EXPECT_NE(made, nullptr);
    return *made;
  }
  // The order of the points counts, because a player's place in the room is an index into this
  // list.
  void SpawnPoints(std::initializer_list<engine::Vector3> inPoints) {
    for (const engine::Vector3& point : inPoints) {
      engine::GameObject* spawn = engine::GameObject::Create("Spawn");
      spawn->transform()->SetPosition(point);
      level->RandomPlayerBornPositions.emplace_back(spawn);
    }
  }
  // A networked character of this room for the battle character: owned
  // here, or a copy of another client's.
  GNetCharacter* Networked(CharacterControl* inCharacter, const std::string& inScoreID, bool isRemote = false,
                           bool isAI = false) {
    // The score id, the AI flag and the ownership are filled in before InitCharacterControl,
    // because binding is when the policy takes the character in: it may place it, score it or give
    // it a camp from these values. Set later, they would miss that step.
    GNET::NetworkControl* object = Room().Spawn(manager->GameObjectPrefabs.front().get());
    auto* net = object->GetComponent<GNetCharacter>();
    net->Info.ScoreID = inScoreID;
    net->Info.Name = inCharacter->gameObject()->name();
    net->Info.IsAI = isAI;
    net->Info.ChangeCharacterVisible = true;
    if (isRemote) object->IsServer = false;
    net->InitCharacterControl(inCharacter);
    return net;
  }
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (FloatingUpMessage* toast : engine::GameObject::FindObjectsOfType<FloatingUpMessage>(true))
      texts.push_back(toast->Message ? toast->Message->text : std::string());
    // A toast without a text object adds an empty string, so it still counts when a test expects
    // an exact number of toasts.
    return texts;
  }
  // Tests that clear toasts midway run frames before they read the list again, which gives the
  // destruction time to take effect.
  static void ClearToasts() {
    for (FloatingUpMessage* toast : engine::GameObject::FindObjectsOfType<FloatingUpMessage>(true))
      engine::Destroy(toast->gameObject());
  }
  // The cast drops any part of a frame, so the two extra frames make sure the whole time has
  // passed and what was due at its end has run.
  void Seconds(float inSeconds) { Frames(static_cast<int>(inSeconds / lobby_testing::kFrame) + 2); }

  LevelDesignControl* level = nullptr;
};

// ---- co-op

TEST_F(RoomPolicyTest, CoopSaysItsLevelIsLoadedAndRemembersItsPlaceAmongTheIdsSortedAsText) {
  Players({"3", "20", "100"});
  Account().Info->_id = "20";
  Start<PVEBattlePolicy>("1201");
  // No frame has run since Start, so the message goes out while the level is being set up, and
  // exactly once.
  EXPECT_THAT(SentWith("LLoaded"), ElementsAre(json::object{{"LLoaded", 1}}));
  EXPECT_EQ(AutoMatchControl::LastNetPlayerIndex, 1) << "\"100\" < \"20\" < \"3\"";
}

TEST_F(RoomPolicyTest, CoopScoresArePlayersHPInTenThousandths) {
  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,MAX_HP,SPEED,Walk_Speed\nA_HERO,1000,6,2\nA_NONE,0,6,2\n", true));
  ASSERT_TRUE(CharacterStaticData::InitStaticData(
      "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,IsPlayer\n7,N_7,P_Hero,3,A_HERO,1\nZ,N_Z,P_Hero,3,A_NONE,1\n", true));
  Players({"77", "12"});
  PVEBattlePolicy& policy = Start<PVEBattlePolicy>("1201");
  struct Case {
    const char* hero;
    int64_t hp;
    int32_t score;
  };
  // The score is HP over maximum HP times 10000, so 750 of 1000 gives 7500. HP below zero counts
  // as zero, and hero "Z", whose maximum is 0, scores 0 rather than dividing by it.
  for (const Case& c : {Case{"7", 750, 7500}, Case{"7", 1000, 10000}, Case{"7", -50, 0}, Case{"Z", 0, 0}}) {
    SCOPED_TRACE(std::string(c.hero) + " at " + std::to_string(c.hp));
    CharacterControl* hero = Fighter("H", c.hero);
    GNetCharacter* net = Networked(hero, "12", true);
    hero->CharacterData->DirectSetHP(c.hp);
    policy.SetHPValue(*net);
    EXPECT_EQ(policy.KingFightScoreData.Find("12")->ScoreData.Score, c.score);
  }
  // The last case left the score at 0, yet the player is still connected: having no HP is a
  // different state from having left.
  EXPECT_EQ(policy.KingFightScoreData.Find("12")->State, GNET::BattlePolicy::KingScoreRecord::EState::Connected);
}

TEST_F(RoomPolicyTest, CoopOnlyTheClientWhosePlayerDiedSaysSo) {
  Players({"77", "12"});
  PVEBattlePolicy& policy = Start<PVEBattlePolicy>("1201");
  CharacterControl* own = Fighter("Own", "7");
  battle->MainPlayerControl = own;
  GNetCharacter* mine = Networked(own, "77");
  GNetCharacter* theirs = Networked(Fighter("Theirs", "8"), "12", true);
  // The call returns true for the copy as well, so the return value does not tell whose player
  // died. Only the message to the room does.
  EXPECT_TRUE(policy.CheckReviveProcess(*theirs));
  EXPECT_THAT(SentWith("Dead"), IsEmpty());
  EXPECT_TRUE(policy.CheckReviveProcess(*mine));
  const std::vector<json::object> dead = SentWith("Dead");
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(dead[0].at("Dead"), "77");
  EXPECT_EQ(dead[0].at("ID"), json::value(mine->NetObjectID()));
}

TEST_F(RoomPolicyTest, CoopNewMasterRunsTheActiveMonstersHere) {
  Players({"77"});
  PVEBattlePolicy& policy = Start<PVEBattlePolicy>("1201");
  Room().IsRoomMaster = true;
  CharacterControl* awake = Monster("Awake");
  CharacterControl* asleep = Monster("Asleep");
  Room().OnMonsterBorn(awake);
  Room().OnMonsterBorn(asleep);
  // Giving up the master role first switches the monsters' AI off, so that the later call has
  // something to switch on. The second monster is made inactive in between and therefore keeps the
  // state set here.
  policy.OnSetRoomMaster(false);
  EXPECT_FALSE(awake->FSMAIControl->enabled());
  asleep->gameObject()->SetActive(false);
  policy.OnSetRoomMaster(true);
  EXPECT_TRUE(awake->FSMAIControl->enabled());
  EXPECT_FALSE(asleep->FSMAIControl->enabled()) << "an inactive monster is left alone";
}

TEST_F(RoomPolicyTest, CoopDefeatShowsTheDefeatPanelAndNoVictory) {
  Players({"77"});
  Start<PVEBattlePolicy>("1201");
  FromServer({{"GameOver", json::object{{"Win", false}}}, {"STime", 12}});
  Frames(1);
  ASSERT_TRUE(Room().BattlePolicy->_IsGameOver);
  EXPECT_TRUE(battle->IsEndGame);
  // The battle counts as ended at once, as checked above, while the panels wait for the result
  // delay. The extra second covers the time they take to open.
  Seconds(PVEBattlePolicy::kResultDelaySeconds + 1);
  EXPECT_TRUE(EndGameFailUIControl::IsShow());
  EXPECT_TRUE(CanvasControl::Instance()->ContainPanel(EndGameRewardUIControl::Name)) << "the reward panel is loaded";
  EXPECT_FALSE(EndGameRewardUIControl::IsShowing()) << "loaded and hidden";
}

TEST_F(RoomPolicyTest, CoopSessionErrorShowsOnlyTheSessionBox) {
  Players({"77"});
  Start<PVEBattlePolicy>("1201");
  // The message carries a win as well as the error, to show that the error takes precedence:
  // neither the reward panel nor the defeat panel may come up.
  FromServer({{"GameOver", json::object{{"Error", "SessionError"}, {"Win", true}}}});
  Seconds(PVEBattlePolicy::kResultDelaySeconds + 1);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<MessageBoxControl>(false).size(), 1u);
  EXPECT_FALSE(CanvasControl::Instance()->ContainPanel(EndGameRewardUIControl::Name));
  EXPECT_FALSE(EndGameFailUIControl::IsShow());
}

TEST_F(RoomPolicyTest, AGuildBossResultGoesToItsScreenAndPaysOnlyAResultTheRoomSent) {
  struct Case {
    const char* what;
    json::object result;
    bool paid;
  };
  const json::object stage{{"Scenes", json::array{json::object{{"SceneID", "1301"}, {"StarString", "111"}}}}};
  // The unpaid case has to come first. Scene data for "1301" stays in the account once it is
  // stored, so after the paid case the check for none would fail.
  const Case cases[] = {{"without a stage result", {{"Win", true}}, false},
                        {"with one", {{"Win", true}, {"Result", stage}}, true}};
  Players({"77"});
  StageControl::Current()->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("1301");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bool> shown;
    // The hook stands in for the guild boss screen and records the result. It never calls the
    // function it is given, so the "GOver" checked below is sent without waiting for that screen.
    PVEBattlePolicy::Neighbours.GuildBossLevelOver = [&shown](const PVEResult& inResult, std::function<void()>) {
      shown.push_back(inResult.Win);
    };
    Start<PVEBattlePolicy>("1301");
    // Start makes a new room and policy, but the battle object is shared by both rounds and still
    // carries the end of the first one.
    battle->IsEndGame = false;
    FromServer({{"GameOver", c.result}});
    Seconds(PVEBattlePolicy::kResultDelaySeconds + 1);
    EXPECT_THAT(shown, ElementsAre(true));
    EXPECT_EQ(Account().GetSceneData("1301") != nullptr, c.paid);
    EXPECT_THAT(SentWith("GOver"), Contains(json::object{{"GOver", 1}})) << "the room hears this client is done";
  }
  // The hooks are static and the last one refers to a list local to the loop, so it must not stay
  // behind for another test to call.
  PVEBattlePolicy::Neighbours = {};
}

TEST_F(RoomPolicyTest, CoopResultAfterTheRoomObjectIsGoneDoesNothing) {
  Players({"77"});
  Start<PVEBattlePolicy>("1201");
  // This shared pointer keeps the policy alive when its room is destroyed. The result is then
  // handed to it directly, as there is no room left to pass messages on.
  std::shared_ptr<RoomBattlePolicy> policy = Room().BattlePolicy;
  engine::Destroy(roomObject);
  Frames(1);
  ASSERT_EQ(RoomNetworkManager::Instance(), nullptr);
  policy->OnCommand(json::object{{"GameOver", json::object{{"Win", true}}}});
  EXPECT_FALSE(policy->_IsGameOver);
  EXPECT_FALSE(battle->IsEndGame);
}

// ---- King

class KingPolicyTest : public RoomPolicyTest {
 protected:
  void SetUp() override {
    RoomPolicyTest::SetUp();
    // Sorted as text, the ids give "77" place 0, "A" place 1 and "B" place 2. With two spawn
    // points, "B" is the one without a point of its own.
    Players({"77", "A", "B"});
    SpawnPoints({{-6, 0, 0}, {6, 0, 0}});
    level->LimitTime = 300;
    policy = &Start<PVPBattlePolicy>("2001");
    own = Fighter("Own", "7");
    battle->MainPlayerControl = own;
    mine = Networked(own, "77");
    other = Fighter("Other", "8");
    theirs = Networked(other, "A", true);
    // Removes whatever the setup put up, so that the tests counting toasts see their own.
    ClearToasts();
  }
  PVPBattlePolicy* policy = nullptr;
  CharacterControl* own = nullptr;
  CharacterControl* other = nullptr;
  GNetCharacter* mine = nullptr;
  GNetCharacter* theirs = nullptr;
};

TEST_F(KingPolicyTest, TheLocalKingStandsAloneAgainstEveryoneWithoutABossBar) {
  EXPECT_THAT(SentWith("GReady"), ElementsAre(json::object{{"GReady", 1}}));
  policy->RPCSetKing(*mine, {{"King", "996"}});
  EXPECT_TRUE(policy->IsMainPlayerKing());
  EXPECT_EQ(own->Camp, CampEnum::PLAYER_CAMP);
  EXPECT_EQ(other->Camp, CampEnum::ENEMY_CAMP);
  EXPECT_EQ(battle->BattleHUDControl->Boss(), nullptr);
  EXPECT_TRUE(own->CharacterStatusControl->ContainStatusID("996"));
  ASSERT_TRUE(level->StageTimeControl) << "the first king starts the clock";

  // "OKing" carries the old king's network object id, not its score id. The camps come out as
  // before although the crown moved: the local main player's side is PLAYER_CAMP whoever is king,
  // so a remote king becomes the enemy. What changes is the boss bar, which shows a king the local
  // player has to fight.
  policy->RPCSetKing(*theirs, {{"King", "997"}, {"OKing", mine->NetObjectID()}});
  EXPECT_EQ(policy->KingFightScoreData.NowKingScoreID, "A");
  EXPECT_EQ(own->Camp, CampEnum::PLAYER_CAMP);
  EXPECT_EQ(other->Camp, CampEnum::ENEMY_CAMP);
  EXPECT_EQ(battle->BattleHUDControl->Boss(), other);
  EXPECT_FALSE(own->CharacterStatusControl->ContainStatusID("996")) << "the old king loses its own buff";
  EXPECT_TRUE(other->CharacterStatusControl->ContainStatusID("997"));
}

TEST_F(KingPolicyTest, ACopyMadeAfterTheCrownTakesItsSideOfIt) {
  // The crown may come before the copies of the other clients' heroes are
  // made, which are made on the players' side.
  policy->RPCSetKing(*mine, {{"King", "996"}});
  CharacterControl* late = Fighter("Late", "9");
  Networked(late, "B", true);
  EXPECT_EQ(late->Camp, CampEnum::ENEMY_CAMP) << "against the local king";

  // A king crowned before its copy is bound wears the crown once it is.
  GNET::NetworkControl* object = Room().Spawn(manager->GameObjectPrefabs.front().get());
  object->IsServer = false;
  auto* unbound = object->GetComponent<GNetCharacter>();
  unbound->Info.ScoreID = "B";
  // The crown arrives while the object has no battle character, so there is nothing yet to give a
  // buff, a camp or a boss bar.
  policy->RPCSetKing(*unbound, {{"King", "997"}, {"OKing", mine->NetObjectID()}});
  EXPECT_EQ(own->Camp, CampEnum::PLAYER_CAMP);
  // The character shares the score id "B" with the new king, so the king has to be recognised by
  // its network object and not by its player.
  EXPECT_EQ(late->Camp, CampEnum::PLAYER_CAMP) << "B's other hero is no king";
  CharacterControl* crowned = Fighter("Crowned", "9");
  // Binding completes the pending crown: the buff, the enemy camp and the boss bar all appear
  // here, without a second message from the room.
  unbound->InitCharacterControl(crowned);
  EXPECT_EQ(crowned->Camp, CampEnum::ENEMY_CAMP);
  EXPECT_TRUE(crowned->CharacterStatusControl->ContainStatusID("997"));
  EXPECT_EQ(battle->BattleHUDControl->Boss(), crowned);
  EXPECT_EQ(own->Camp, CampEnum::PLAYER_CAMP);
  EXPECT_EQ(other->Camp, CampEnum::PLAYER_CAMP);
}

TEST_F(KingPolicyTest, OnlyTheFirstKingBringsTheStartTextLaterOnesTheChange) {
  policy->RPCSetKing(*theirs, {{"King", "996"}});
  Frames(2);
  EXPECT_THAT(Toasts(), ElementsAre(HasSubstr("UI_PVP_OtherStart")));
  ClearToasts();
  Frames(1);
  // The crown passes from the remote player to the local one. A king is already known by now, so
  // the change text comes instead of a start text, and a single toast is allowed.
  policy->RPCSetKing(*mine, {{"King", "996"}, {"OKing", theirs->NetObjectID()}});
  Frames(2);
  EXPECT_THAT(Toasts(), ElementsAre(HasSubstr("UI_PVP_KingChange")));
}

TEST_F(KingPolicyTest, APlaceBeyondTheSpawnPointsUsesTheFirst) {
  CharacterControl* third = Fighter("Third", "9");
  GNetCharacter* last = Networked(third, "B", true);
  // "A" has index 1 and gets the point at 6. "B" has index 2, which is past the end of the two
  // points, so it falls back to index 0 at -6.
  PVPBattlePolicy::SetRandomPosition(*theirs);
  PVPBattlePolicy::SetRandomPosition(*last);
  EXPECT_EQ(other->transform()->position(), (engine::Vector3{6, 0, 0})) << "\"A\" is second";
  EXPECT_EQ(third->transform()->position(), (engine::Vector3{-6, 0, 0})) << "\"B\" is third of two points";
}

TEST_F(KingPolicyTest, NoDeathTextForTheKingOrTheLocalPlayer) {
  CharacterControl* third = Fighter("Third", "9");
  GNetCharacter* bystander = Networked(third, "B", true);
  policy->RPCSetKing(*theirs, {{"King", "996"}});
  Frames(2);
  ClearToasts();
  Frames(1);
  DamageInfo damage;
  // All three are at zero HP before the first check, and that check finds no toast even with the
  // bystander dead. The text therefore comes from OnDamaged and not from the change of HP.
  for (CharacterControl* victim : {own, other, third}) victim->CharacterData->DirectSetHP(0);
  policy->OnDamaged(*mine, damage);
  policy->OnDamaged(*theirs, damage);
  Frames(2);
  EXPECT_THAT(Toasts(), IsEmpty());
  policy->OnDamaged(*bystander, damage);
  Frames(2);
  EXPECT_THAT(Toasts(), ElementsAre(HasSubstr("UI_PVP_KingOtherDeath")));
}

TEST_F(KingPolicyTest, SnapshotsFillTheBoardAndTheEndOpensTheResult) {
  // The key appears twice on purpose: the outer one names the command, the inner one is part of
  // the snapshot and holds the records by score id.
  FromServer({{"ScoreMap", json::object{{"ScoreMap", json::object{{"A", json::object{{"Score", 40}}},
                                                                   {"77", json::object{{"Score", 10}}}}}}},
              {"STime", "30.5"}});
  Frames(2);
  EXPECT_EQ(policy->KingFightScoreData.Find("A")->ScoreData.Score, 40);
  FromServer({{"GameOver", 1}});
  Frames(1);
  EXPECT_TRUE(policy->_IsGameOver);
  Frames(2);
  KingResultPanel* result = Find<KingResultPanel>();
  ASSERT_TRUE(Shown(result));
  EXPECT_EQ(result->Policy(), policy);
  // Reads the rows afresh on each call, so the same check works before and after the panel
  // refreshes.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& row : result->KingPlayerInfoUIList) out.push_back(row->Rank->text + " " + row->Name->text);
    return out;
  };
  // The rows run from the highest score down: "A" has 40 and "77" has 10. "B" was in no snapshot
  // and is still listed, last. The local player's name is wrapped in a colour tag.
  EXPECT_THAT(names(), ElementsAre("1 PA", "2 <color=#F9B4AC>P77</color>", "3 PB"));
  // This snapshot names only "77". "A" keeps its 40 and drops to second behind 50, so a snapshot
  // updates the players it names and leaves the others as they were.
  FromServer({{"ScoreMap", json::object{{"ScoreMap", json::object{{"77", json::object{{"Score", 50}}}}}}}});
  Frames(2);
  EXPECT_THAT(names(), ElementsAre("1 <color=#F9B4AC>P77</color>", "2 PA", "3 PB")) << "a late snapshot refreshes the open result";
  // A number in place of the record object must be ignored, leaving the 50 from the snapshot
  // before.
  FromServer({{"ScoreMap", 3}});
  Frames(1);
  EXPECT_EQ(policy->KingFightScoreData.Find("77")->ScoreData.Score, 50);
  result->OnExit();
  EXPECT_THAT(SentWith("GOver"), ElementsAre(json::object{{"GOver", 1}})) << "leaving the result tells the room";
}

// ---- one against one

class DuelPolicyTest : public RoomPolicyTest {
 protected:
  void SetUp() override {
    RoomPolicyTest::SetUp();
    Players({"77", "99"});
    SpawnPoints({{10, 0, 10}});
    engine::GameObject* helpersObject = engine::GameObject::Create("Helpers");
    // Switched off before the component is added, so the helpers never become active in the scene.
    // These tests need just the list it holds.
    helpersObject->SetActive(false);
    helpers = helpersObject->AddComponent<HelpersControl>();
    battle->HelpersControl = helpers;
    policy = &Start<PVP1V1BattlePolicy>("2101");
  }
  PVP1V1BattlePolicy* policy = nullptr;
  HelpersControl* helpers = nullptr;
};

TEST_F(DuelPolicyTest, TheOwnLineUpStandsOnAndBesideTheSpawnPoint) {
  CharacterControl* hero = Fighter("Hero", "7");
  CharacterControl* first = Fighter("First", "8");
  CharacterControl* second = Fighter("Second", "9");
  battle->MainPlayerControl = hero;
  // The order in this list decides the side: the first helper stands 2 to the right of the point
  // on x, at 12, and the second 2 to the left, at 8. The hero takes the point itself.
  helpers->Helpers = {first, second};
  for (CharacterControl* character : {hero, first, second}) Networked(character, "77");
  EXPECT_EQ(hero->transform()->position(), (engine::Vector3{10, 0, 10}));
  EXPECT_EQ(first->transform()->position(), (engine::Vector3{12, 0, 10}));
  EXPECT_EQ(second->transform()->position(), (engine::Vector3{8, 0, 10}));
  EXPECT_EQ(policy->AllMyCharacters.size(), 3u);
}

TEST_F(DuelPolicyTest, EachSideScoresItsRemainingHP) {
  CharacterControl* hero = Fighter("Hero", "7");
  battle->MainPlayerControl = hero;
  GNetCharacter* mine = Networked(hero, "77");
  // Binding the hero is enough to score its side: full HP gives 10000 before any damage is
  // reported.
  EXPECT_EQ(policy->KingFightScoreData.Find("77")->ScoreData.Score, 10000);
  CharacterControl* foe = Fighter("Foe", "8");
  CharacterControl* foe2 = Fighter("Foe2", "9");
  GNetCharacter* theirs = Networked(foe, "99", true);
  Networked(foe2, "99", true);
  EXPECT_EQ(foe->Camp, CampEnum::ENEMY_CAMP);
  foe->CharacterData->DirectSetHP(0);
  DamageInfo damage;
  policy->OnDamaged(*theirs, damage);
  // The score covers the whole side. One fighter at zero and one at full HP make 5000, so the side
  // is not out when its first fighter falls.
  EXPECT_EQ(policy->KingFightScoreData.Find("99")->ScoreData.Score, 5000);
  EXPECT_EQ(policy->KingFightScoreData.Find("77")->ScoreData.Score, 10000);

  FromServer({{"IsWin", true}, {"NowScore", 120}, {"AddScore", 20}});
  Frames(1);
  // The hero is brought down to 1 HP after the result came in. Were the score still live, it would
  // fall far below 10000.
  hero->CharacterData->DirectSetHP(1);
  policy->OnDamaged(*mine, damage);
  EXPECT_EQ(policy->KingFightScoreData.Find("77")->ScoreData.Score, 10000) << "no score changes after the result";
  Seconds(PVP1V1BattlePolicy::kResultDelaySeconds + 1);
  const PVP1V1ResultPanel* result = Find<PVP1V1ResultPanel>();
  ASSERT_TRUE(Shown(result));
  EXPECT_TRUE(result->PVP1V1Result.IsWin);
  EXPECT_EQ(result->PVP1V1Result.NowScore, 120);
}

TEST_F(DuelPolicyTest, AClockAndTheStartInOneMessageStartTheFight) {
  // Both keys come in one message, so the policy has to handle the clock and still go on to the
  // start.
  FromServer({{"STime", 3}, {"PVPStart", 1}});
  const PVP1V1StartPanel* intro = nullptr;
  ASSERT_TRUE(Until([&] { return Shown(intro = Find<PVP1V1StartPanel>()); }, 10));
  ASSERT_TRUE(intro->AniControl);
  Frames(2);
  EXPECT_EQ(intro->AniControl->GetCurrentAnimatorStateInfo(0).shortName, "Close")
      << "the intro closes as the fight starts";
  // The fight begins after the closing time of the intro, and the panel is hidden later still,
  // after a second wait. Each wait gets half a second of margin.
  Seconds(PVP1V1BattlePolicy::kIntroCloseSeconds + 0.5f);
  EXPECT_TRUE(battle->IsGameStart) << "the waves started";
  Seconds(PVP1V1BattlePolicy::kIntroHideSeconds + 0.5f);
  EXPECT_FALSE(PVP1V1StartPanel::IsShow());
}

}  // namespace
