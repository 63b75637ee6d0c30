/*
 * Drives a room synchroniser through a whole battle and checks what it makes, sends and passes on.
 * StartBattle builds a new room and calls OnLevelInit, which runs the installed policy maker, so a
 * test with its own maker installs it first. Input arrives either through FromServer, followed by
 * Frames to let it be handled, or straight through OnDataReceive. Results are read from
 * NetworkControlMap, from the packages the client sent, and from the recording policy the fixture
 * keeps. This client has net id "77", so its own objects are "77_1", "77_2" and so on, while
 * "12_1" belongs to another player.
 */
#include "online/rooms/sync/RoomControl.h"

#include "battle/scene/HelpersControl.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/TextSource.h"
#include "online/rooms/policies/RoomBattlePolicyHelper.h"
#include "online/rooms/testing/RoomBattleFixture.h"
#include "online/screens/pvp/KingBattlePanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using room_testing::RecordingPolicy;
using room_testing::RoomBattleTest;
using ::testing::ElementsAre;
namespace json = boost::json;

using RoomControlTest = RoomBattleTest;

// Asked for at run time because the key map is read in the fixture's SetUp; a constant filled in
// earlier would miss it.
std::string ShortDataKey() { return JsonSerializer::GetKey("Data"); }

// Follows one start of the game from the two heroes to the packages: ids are handed out main hero
// first, then stand-by, and each later check depends on that order.
TEST_F(RoomControlTest, OwnHeroesBecomeNetworkedUnderOwnIdsAndAnnounceThemselves) {
  // The spawn record must carry this account name, whereas the fighter's object is named after
  // BattleStageControl::MainPlayerName; the two differ so that a mix-up shows.
  Account().Info->Name = "Mira";
  ::RoomControl& room = StartBattle();
  ASSERT_TRUE(policy);
  EXPECT_EQ(room.BattlePolicy.get(), policy.get());
  CharacterControl* hero = Fighter(std::string(BattleStageControl::MainPlayerName), "7");
  CharacterControl* standBy = Fighter("StandBy", "8");
  // Hidden before it becomes networked, because its spawn record takes the visibility of that
  // moment and is read back below as ChangeCharacterVisible false.
  standBy->set_Visible(false);
  battle->MainPlayerControl = hero;
  battle->HelperControl = standBy;

  room.StartProcessNetMainPlayer();
  ASSERT_NE(NetOf("77_1"), nullptr);
  ASSERT_NE(NetOf("77_2"), nullptr);
  EXPECT_EQ(hero->GNetCharacter.get(), NetOf("77_1"));
  EXPECT_EQ(standBy->GNetCharacter.get(), NetOf("77_2"));
  EXPECT_EQ(NetOf("77_1")->transform()->parent(), hero->transform()) << "the object lives with its character";
  EXPECT_EQ(NetOf("77_1")->NetCharacterType(), ENetCharacterType::LocalPlayer);
  EXPECT_THAT(policy->joined, ElementsAre("77_1", "77_2"));
  EXPECT_EQ(room.GetNewID(), "77_3") << "the counter goes on";

  const std::vector<json::object> spawns = SentWith("SpawnID");
  ASSERT_EQ(spawns.size(), 2u);
  const json::object& first = spawns[0];
  EXPECT_EQ(first.at("SpawnID"), json::value("77_1"));
  EXPECT_EQ(first.at("Index"), json::value(0));
  EXPECT_EQ(first.at("NID"), json::value("77"));
  // States are matched to components by position. Position 0 is the GNetCharacter, whose record
  // sits under "R1"; SpawnOf in the fixture builds remote spawns in the same shape.
  const json::array& states = first.at("Serial").as_array();
  ASSERT_EQ(states.size(), 4u) << "one state per networked component";
  const json::object& record = states[0].as_object().at("R1").as_object();
  EXPECT_FALSE(record.contains("Data"));
  // Without a different short key, the check above and the one below would ask for the absence and
  // the presence of the same key.
  ASSERT_NE(ShortDataKey(), "Data");
  EXPECT_TRUE(record.contains(ShortDataKey())) << "the battle data under its short key";
  JsonResult<GNET::NetCharacterInfo> read = JsonSerializer::s_JsonSerializer.Deserialize<GNET::NetCharacterInfo>(record);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ScoreID, "U9");
  EXPECT_EQ(read->Name, "Mira");
  EXPECT_EQ(read->CharID, "7");
  EXPECT_TRUE(read->ChangeCharacterVisible);
  JsonResult<GNET::NetCharacterInfo> second = JsonSerializer::s_JsonSerializer.Deserialize<GNET::NetCharacterInfo>(
      spawns[1].at("Serial").as_array()[0].as_object().at("R1"));
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->ChangeCharacterVisible) << "a stand-by hero is hidden";

  const std::vector<json::object> sent = Sent();
  ASSERT_FALSE(sent.empty());
  // Compares the whole object and its place in the queue: the client's "NewID" must be the last
  // message, so anything sent after it fails here.
  EXPECT_EQ(sent.back(), (json::object{{"NewID", "77"}})) << "after the heroes";
  EXPECT_TRUE(hero->CharacterStatusControl->ContainStatusID("33"));
  // SentFor keeps only packages whose "ID" is this object's, so what the stand-by hero sent does
  // not disturb the count.
  const std::vector<json::object> statuses = SentFor("77_1", "Buff");
  ASSERT_EQ(statuses.size(), 1u);
  JsonResult<StatusData> start = JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(statuses[0].at("Buff"));
  ASSERT_TRUE(start);
  EXPECT_EQ(start->StatusStaticID, "33");
  const std::vector<json::object> moves = SentFor("77_1", "P");
  ASSERT_EQ(moves.size(), 2u) << "the skill part's first state, then a forced move";
  EXPECT_FALSE(moves[0].contains("IP"));
  EXPECT_EQ(moves[1].at("IP"), json::value(true));

  ASSERT_TRUE(battle->ChangeCharacterCallback);
  // The package goes out under the second character's id and names the first one at the front of
  // "CRole": the call with hero and standBy gives a "77_2" package holding "77_1".
  battle->ChangeCharacterCallback(hero, standBy);
  const std::vector<json::object> roles = SentFor("77_2", "CRole");
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0].at("CRole").as_array()[0], json::value("77_1"));
}

TEST_F(RoomControlTest, ASpawnOnlyTakesTheTemplatesOfTheRoomConnectionObject) {
  ::RoomControl& room = StartBattle();
  // Has the right component but is not listed in GameObjectPrefabs, so it is refused just as null
  // is.
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<GNET::NetworkControl>();
  EXPECT_EQ(room.Spawn(stray), nullptr);
  EXPECT_EQ(room.Spawn(nullptr), nullptr);
  EXPECT_TRUE(room.NetworkControlMap.empty());
  // A refused spawn must not use up an id; that is why the first accepted one below is still
  // "77_1".
  EXPECT_EQ(room.NetGenID, 0);
  GNET::NetworkControl* made = room.Spawn(manager->GameObjectPrefabs[0].get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->NetObjectID, "77_1");
  EXPECT_TRUE(made->IsServer);
  EXPECT_EQ(made->NetComponents.size(), 4u);
}

TEST_F(RoomControlTest, NothingCountsBeforeTheLevelIsSetUpAndMasterReachesOnlyTheRoomMaster) {
  // Built by hand instead of with StartBattle, which would call OnLevelInit at once and leave no
  // time before the level.
  lobby->RoomInfo = GNET::RoomInfo{"11", "1201"};
  manager->LobbyControl.reset();
  manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
  ::RoomControl& room = *manager->RoomControl;
  FromServer({{"Master", "77"}});
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900)));
  Frames(2);
  EXPECT_FALSE(room.IsRoomMaster) << "a master before the level is dropped";
  EXPECT_TRUE(room.NetworkControlMap.empty());

  room.OnLevelInit();
  ASSERT_TRUE(policy);
  FromServer({{"Master", "12"}});
  Frames(1);
  EXPECT_FALSE(room.IsRoomMaster);
  // A single entry also shows that the "Master" message from before the level was not kept and
  // replayed, since that one would have added a true.
  EXPECT_THAT(policy->masters, ElementsAre(false)) << "another master is told too";
  // Carries "STime" next to "Master" on purpose: the policy hears of the new master, yet the
  // message does not reach its commands. The next message, with "STime" alone, does.
  FromServer({{"Master", "77"}, {"STime", 30}});
  Frames(1);
  EXPECT_TRUE(room.IsRoomMaster);
  EXPECT_THAT(policy->masters, ElementsAre(false, true));
  EXPECT_TRUE(policy->commands.empty()) << "a message with \"Master\" is the room master's only";
  FromServer({{"STime", 31}});
  Frames(1);
  ASSERT_EQ(policy->commands.size(), 1u);
}

TEST_F(RoomControlTest, RemoteSpawnsAreMadeOnceAndDestroysGoToThePolicyToo) {
  ::RoomControl& room = StartBattle();
  json::object spawn = SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900));
  json::array& states = spawn.at("Serial").as_array();
  // SpawnOf gives four states, at 0 to 3. Position 1 becomes a number here, and the two added
  // below land at 4 and 5, where the template has no component. The object must still be made and
  // position 0 still applied.
  states[1] = 5;  // not a state
  states.emplace_back(json::object{{"Extra", 1}});
  states.emplace_back(json::object{{"Extra", 2}});
  FromServer(spawn);
  Frames(1);
  GNET::NetworkControl* copy = Object("12_1");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsServer);
  EXPECT_EQ(copy->NetID, "12");
  EXPECT_EQ(NetOf("12_1")->Info.Name, "Bo") << "the character's state was applied";
  EXPECT_EQ(NetOf("12_1")->NetCharacterType(), ENetCharacterType::RemotePlayer);

  FromServer(spawn);
  Frames(1);
  EXPECT_EQ(room.NetworkControlMap.size(), 1u);
  // The pointer is compared as well as the map's size, because replacing the copy with a new
  // object under the same id would also leave one entry.
  EXPECT_EQ(Object("12_1"), copy) << "a repeated announcement makes nothing new";

  FromServer({{"DestoryID", "12_1"}});
  Frames(1);
  EXPECT_EQ(Object("12_1"), nullptr);
  ASSERT_FALSE(policy->commands.empty());
  EXPECT_TRUE(policy->commands.back().contains("DestoryID")) << "the policy sees the destroy as well";
}

TEST_F(RoomControlTest, RelaysStampedWithASenderCountOnlyForThatSender) {
  engine::testing::LogCapture log;
  ::RoomControl& room = StartBattle();
  json::object forged = SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900));
  // The record claims net id "12" while the server's stamp says "13"; the two must agree for the
  // spawn to count.
  forged["From"] = "13";
  FromServer(forged);
  Frames(1);
  EXPECT_TRUE(room.NetworkControlMap.empty()) << "a spawn under another client's net id";

  json::object spawn = SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900));
  spawn["From"] = "12";
  FromServer(spawn);
  Frames(1);
  ASSERT_NE(Object("12_1"), nullptr);
  // Taken after the accepted spawn, so the later comparison measures just the two messages stamped
  // "13".
  const std::size_t heard = policy->commands.size();

  FromServer({{"DestoryID", "12_1"}, {"From", "13"}});
  // "CI" is the index of the component the package is for; 0 is the GNetCharacter, which takes its
  // record from "R1".
  json::object rename{{"CI", 0}, {"ID", "12_1"}, {"From", "13"}};
  rename["R1"] = JsonSerializer::s_JsonSerializer.SerializeToJson(HeroRecord("12", "Mallory", 900));
  FromServer(rename);
  Frames(1);
  EXPECT_NE(Object("12_1"), nullptr) << "only its owner destroys an object";
  EXPECT_EQ(NetOf("12_1")->Info.Name, "Bo") << "only its owner changes a character's record";
  EXPECT_EQ(policy->commands.size(), heard) << "dropped messages go nowhere";
  EXPECT_TRUE(log.Count("13 sent the destroy of 12's object 12_1") > 0);

  // Nothing but the stamp changes, so the stamp alone decides between the dropped rename and the
  // accepted one.
  rename["From"] = "12";
  FromServer(rename);
  Frames(1);
  EXPECT_EQ(NetOf("12_1")->Info.Name, "Mallory");
  // One entry, not two: the rename stamped "13" never came this far.
  EXPECT_THAT(policy->characterCommands, ElementsAre("12_1")) << "the policy sees the character's command";
}

TEST_F(RoomControlTest, ARoomHoldsABoundedNumberOfObjects) {
  ::RoomControl& room = StartBattle();
  // Each id is new, so the three spawns too many are stopped by the limit and not by the rule that
  // a known id makes nothing.
  for (std::size_t i = 0; i < ::RoomControl::kMaxNetObjects + 3; ++i) {
    json::object spawn{{"SpawnID", "12_" + std::to_string(i + 1)}, {"Index", 0}, {"NID", "12"}};
    room.OnDataReceive(nullptr, spawn);
  }
  EXPECT_EQ(room.NetworkControlMap.size(), ::RoomControl::kMaxNetObjects);
}

TEST_F(RoomControlTest, PackagesGoToTheirComponentAndBadOnesAreLeftOut) {
  engine::testing::LogCapture log;
  ::RoomControl& room = StartBattle();
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900)));
  Frames(1);
  // Four ways to be wrong: a component index that is text, index 9 where the template has 0 to 3,
  // an object nobody announced, and a spawn whose template index is text. None may throw, and the
  // last must not add "12_2" to the map.
  for (const json::object& bad : {json::object{{"CI", "zero"}, {"ID", "12_1"}}, json::object{{"CI", 9}, {"ID", "12_1"}},
                                  json::object{{"CI", 0}, {"ID", "nobody"}}, json::object{{"SpawnID", "12_2"},
                                                                                           {"Index", "first"},
                                                                                           {"NID", "12"}}})
    room.OnDataReceive(nullptr, bad);
  EXPECT_EQ(room.NetworkControlMap.size(), 1u);
  EXPECT_TRUE(log.Count("object 12_1 has no component 9") > 0);
  EXPECT_TRUE(policy->characterCommands.empty());
  const std::size_t heard = policy->commands.size();
  // Component 2 exists, so this package is delivered and then handed on, adding exactly one
  // command.
  room.OnDataReceive(nullptr, {{"CI", 2}, {"ID", "12_1"}, {"HP", 0}});
  EXPECT_EQ(policy->commands.size(), heard + 1) << "a package reaches the policy after its component";
}

// The King kind is tested first, then co-op, then one against one; a kind
// whose maker is not installed has no policy.
TEST_F(RoomControlTest, TheRoomsSceneChoosesThePolicy) {
  // K and C share the activity R1, which the fixture lists as NetPVE, and differ in SceneType; D
  // has its type but no activity, and N has neither a room type nor an activity.
  ASSERT_TRUE(SceneStaticData::InitStaticData(
      "ID,Name,SceneType,Activity\nK,S,6,R1\nC,S,5,R1\nD,S,15,\nN,S,1,\n", true));
  std::vector<std::string> made;
  auto maker = [&made](std::string inKind) {
    // The kind is captured by copy because the returned maker outlives this call; the list is
    // captured by reference so that each maker writes to the same one.
    return [&made, inKind](::RoomControl&) -> std::shared_ptr<RoomBattlePolicy> {
      made.push_back(inKind);
      return std::make_shared<RecordingPolicy>();
    };
  };
  struct Case {
    const char* scene;
    bool kingInstalled;
    const char* chosen;
  };
  // The second case matters most: K without a King maker ends with no policy, although its
  // activity would suit co-op and that maker is installed. "missing" has no row in the scene table
  // at all.
  for (const Case& c : {Case{"K", true, "King"}, Case{"K", false, ""}, Case{"C", true, "co-op"},
                        Case{"D", true, "one-against-one"}, Case{"N", true, ""}, Case{"missing", true, ""}}) {
    SCOPED_TRACE(c.scene);
    made.clear();
    ::RoomControl::Policies = {};
    if (c.kingInstalled) ::RoomControl::Policies.PVPBattlePolicy = maker("King");
    ::RoomControl::Policies.PVEBattlePolicy = maker("co-op");
    ::RoomControl::Policies.PVP1V1BattlePolicy = maker("one-against-one");
    GNET::LobbyControl gathering(nullptr, nullptr);
    gathering.RoomInfo = GNET::RoomInfo{"11", c.scene};
    ::RoomControl room(gathering);
    room.OnLevelInit();
    if (*c.chosen) {
      EXPECT_THAT(made, ElementsAre(c.chosen));
      EXPECT_NE(room.BattlePolicy, nullptr);
    } else {
      EXPECT_TRUE(made.empty());
      EXPECT_EQ(room.BattlePolicy, nullptr);
    }
  }
}

// A policy as the room kinds make theirs: bound first, then it starts the
// game from its constructor.
class StartingPolicy : public RecordingPolicy {
 public:
  // The helper is a member, so it is built and has bound the policy before this body runs. The
  // room can therefore find the policy while no shared pointer to it exists yet.
  explicit StartingPolicy(::RoomControl& inRoom) : helper(inRoom, *this, nullptr, "LLoaded") {
    boundWhileMade = inRoom.BattlePolicy.get() == this;
    // Calls back into OnNewNetCharacter during construction. The override below is reached because
    // this is the constructor of the class that defines it; from a base constructor the call would
    // stop at the base version.
    inRoom.StartProcessNetMainPlayer();
  }
  void OnNewNetCharacter(GNetCharacter& inCharacter) override {
    helper.OnNewNetCharacter(inCharacter, [&] { RecordingPolicy::OnNewNetCharacter(inCharacter); });
  }
  RoomBattlePolicyHelper helper;
  bool boundWhileMade = false;
};

TEST_F(RoomControlTest, APolicyIsTheRoomsWhileItsConstructionStartsTheGame) {
  // Set before StartBattle, because the game starts inside the policy's constructor, which
  // OnLevelInit runs.
  battle->MainPlayerControl = Fighter(std::string(BattleStageControl::MainPlayerName), "7");
  StartingPolicy* made = nullptr;
  ::RoomControl::Policies.PVEBattlePolicy = [&made](::RoomControl& inRoom) {
    auto starting = std::make_shared<StartingPolicy>(inRoom);
    // A plain pointer, so that the test holds no share and the use count of 1 below speaks for the
    // room alone.
    made = starting.get();
    return starting;
  };
  ::RoomControl& room = StartBattle();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->boundWhileMade);
  EXPECT_THAT(made->joined, ElementsAre("77_1")) << "the hero's binding found the policy";
  EXPECT_EQ(room.BattlePolicy.get(), made);
  EXPECT_EQ(room.BattlePolicy.use_count(), 1) << "owned by the synchroniser alone";
  EXPECT_EQ(SentWith("LLoaded").size(), 1u);
}

TEST_F(RoomControlTest, APolicyThatFailsLeavesTheRoomWithoutOne) {
  ::RoomControl::Policies.PVEBattlePolicy = [](::RoomControl& inRoom) -> std::shared_ptr<RoomBattlePolicy> {
    // Both locals are gone once the exception leaves the maker, the binding first and then the
    // policy, so the room must not keep pointing at this one.
    RecordingPolicy half;
    RoomBattlePolicyHelper bind(inRoom, half, nullptr, "LLoaded");
    throw std::runtime_error("no board");
  };
  ::RoomControl& room = StartBattle();
  EXPECT_EQ(room.BattlePolicy, nullptr);
  // Has no check after it: the message just has to pass through a room without a policy.
  FromServer({{"STime", 3}});
  Frames(1);
}

// Two AI accounts with three heroes each, one of which the account lacks:
// the completion runs once, when the sixth hero is made or has failed. An
// account the room does not list is dropped first.
TEST_F(RoomControlTest, TheAIPlayersCompletionRunsOnceEveryHeroIsMadeOrFailed) {
  ::RoomControl& room = StartBattle();
  // The camp the test policy answers for other players; the AI heroes are expected to take it
  // over.
  policy->camp = CampEnum::ENEMY_CAMP;
  auto aiAccount = [](const std::string& inID, const std::string& inName, std::vector<std::string> inHeroes) {
    AccountData account;
    account.Info->_id = inID;
    account.Info->Name = inName;
    for (const std::string& hero : inHeroes) {
      RoleData role;
      // Gives "A1-7" and "A2-7", so two accounts with the same hero still hold different roles.
      role._id = inID + "-" + hero;
      role.StaticID = hero;
      account.AddRole(role);
    }
    return account;
  };
  room.AIAccountDataMap->Set("A1", aiAccount("A1", "Rowan", {"7", "8", "9"}));
  room.AIAccountDataMap->Set("A2", aiAccount("A2", "Maren", {"7", "8"}));
  room.AIAccountDataMap->Set("A3", aiAccount("A3", "Tobin", {"7"}));
  for (const char* id : {"A1", "A2"}) {
    GNET::NetPlayerInfo record;
    record.AID = id;
    record.IsAI = true;
    // Both records ask for three heroes but A2's account holds only two, so six requests give five
    // characters and one failure.
    record.RoleIDs = {"7", "8", "9"};
    room.NetPlayerInfoMap->Set(id, record);
  }
  int completions = 0;
  std::size_t madeByThen = 0;
  room.PrcoessAIPlayers([&] {
    ++completions;
    // Noted inside the callback, because a count taken later could not tell whether the completion
    // ran too early.
    madeByThen = room.AIPlayers.size();
  });
  EXPECT_FALSE(room.AIAccountDataMap->Contains("A3"));
  EXPECT_EQ(completions, 0) << "the heroes are still loading";
  ASSERT_TRUE(Until([&] { return completions > 0; }));
  // Extra frames after the first completion, so that a second one would have time to show.
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(madeByThen, 5u) << "not before the last hero";
  ASSERT_EQ(room.AIPlayers.size(), 5u) << "A2 has no hero 9";
  std::vector<std::string> scores;
  for (const engine::Ref<GNetCharacter>& ai : room.AIPlayers) {
    ASSERT_TRUE(ai);
    scores.push_back(ai->Info.ScoreID);
    EXPECT_TRUE(ai->Info.IsAI);
    CharacterControl* character = ai->CharacterControl.get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->Camp, CampEnum::ENEMY_CAMP) << "the policy's camp for other players";
    ASSERT_TRUE(character->BloodUI);
    EXPECT_TRUE(character->BloodUI->IsAlwaysShow);
    EXPECT_EQ(character->BloodUI->Name->text, ai->Info.Name);
  }
  EXPECT_THAT(scores, ElementsAre("A1", "A1", "A1", "A2", "A2"));
  EXPECT_EQ(SentWith("SpawnID").size(), 5u);
}

TEST_F(RoomControlTest, TheAIPlayersCompletionDoesNotOutliveItsRoom) {
  ::RoomControl& room = StartBattle();
  AccountData account;
  account.Info->_id = "A1";
  account.Info->Name = "Rowan";
  RoleData role;
  role._id = "A1-7";
  role.StaticID = "7";
  account.AddRole(role);
  room.AIAccountDataMap->Set("A1", account);
  GNET::NetPlayerInfo record;
  record.AID = "A1";
  record.IsAI = true;
  record.RoleIDs = {"7"};
  room.NetPlayerInfoMap->Set("A1", record);
  int completions = 0;
  room.PrcoessAIPlayers([&completions] { ++completions; });
  // Happens while the hero is still loading. The manager holds the room, so the test does not use
  // `room` from here on.
  engine::Destroy(manager->gameObject());
  auto arrived = [] {
    for (CharacterControl* character : engine::GameObject::FindObjectsOfType<CharacterControl>(true))
      if (character->gameObject()->name() == "Rowan") return true;
    return false;
  };
  // Makes sure the hero was still on its way when the room went; otherwise the final check would
  // prove nothing.
  ASSERT_FALSE(arrived());
  ASSERT_TRUE(Until(arrived));
  Frames(2);
  EXPECT_EQ(completions, 0) << "the room went before its AI hero arrived";
}

TEST_F(RoomControlTest, WithoutAIAccountsTheCompletionRunsAtOnce) {
  ::RoomControl& room = StartBattle();
  int completions = 0;
  room.PrcoessAIPlayers([&completions] { ++completions; });
  EXPECT_EQ(completions, 1);
  AccountData lone;
  lone.Info->_id = "A9";
  room.AIAccountDataMap->Set("A9", lone);
  room.PrcoessAIPlayers([&completions] { ++completions; });
  // The unlisted account is dropped, which leaves no hero to wait for, so the completion again
  // runs inside the call without a frame passing.
  EXPECT_EQ(completions, 2) << "an account without a player record";
}

TEST_F(RoomControlTest, OnlyTheMasterMakesTheBornMonstersNetworked) {
  ::RoomControl& room = StartBattle();
  ASSERT_TRUE(battle->MonsterBornCallback);
  CharacterControl* first = Monster("Slime1");
  battle->MonsterBornCallback(first);
  // The first monster is born while this client is not the master, so it gets no network object
  // and "77_1" stays free for the second.
  EXPECT_TRUE(room.NetworkControlMap.empty());
  room.SetRoomMaster(true);
  CharacterControl* second = Monster("Slime2");
  battle->MonsterBornCallback(second);
  ASSERT_NE(NetOf("77_1"), nullptr);
  EXPECT_EQ(NetOf("77_1")->NetCharacterType(), ENetCharacterType::ServerMonster);
  EXPECT_EQ(NetOf("77_1")->Info.Name, "Slime2");
  EXPECT_TRUE(NetOf("77_1")->Info.IsEnemy);
  battle->MonsterBornCallback(second);
  EXPECT_EQ(room.NetworkControlMap.size(), 1u) << "a monster with a networked character";
  // The list grows with each birth reported, networked or not: Slime1, Slime2 and Slime2 again
  // make three.
  EXPECT_EQ(room.MonsterList.size(), 3u);

  room.OnDestroy();
  // The battle stage is a separate object that outlives the room's teardown here, so the callback
  // has to be taken off it.
  EXPECT_FALSE(battle->MonsterBornCallback);
  EXPECT_TRUE(room.MonsterList.empty());
  EXPECT_TRUE(room.NetworkControlMap.empty());
}

TEST_F(RoomControlTest, ALeavingPlayersObjectsGoAndTheRoomIsToldAsOfThoseWhoNeverLoaded) {
  TextSource::Install([](std::string_view inKey) {
    // Gives the two messages a recognisable text with a {0} slot; other keys come back as
    // themselves.
    if (inKey == "UI_Room_NotLoaded") return std::string("on without {0}");
    return inKey == "UI_Room_Leave" ? std::string("{0} left the room") : std::string(inKey);
  });
  ::RoomControl& room = StartBattle();
  GNET::NetPlayerInfo bo;
  bo.AID = "12";
  // The departure message takes its name from this player record, found by net id.
  bo.Name = "Bo";
  room.NetPlayerInfoMap->Set("12", bo);
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900)));
  FromServer(SpawnOf("12", "12_2", MonsterRecord("Slime", 900)));
  Frames(1);
  ASSERT_EQ(room.NetworkControlMap.size(), 2u);
  FromServer({{"DisNetID", "12"}});
  Frames(3);
  EXPECT_EQ(Object("12_1"), nullptr);
  EXPECT_NE(Object("12_2"), nullptr) << "a remote monster stays to be handed over";
  EXPECT_THAT(Toasts(), ::testing::Contains("Bo left the room"));
  // No player record exists for "99", so no message may show the bare id in place of a name.
  GNetCharacter::ShowDeadMessage("UI_Room_Leave", "99", 0);
  Frames(3);
  EXPECT_THAT(Toasts(), ::testing::Not(::testing::Contains("99 left the room")));
  // Players whose battles never loaded are named by the room server.
  FromServer({{"NotLoaded", boost::json::array{"Cy", "Di"}}});
  Frames(3);
  EXPECT_THAT(Toasts(), ::testing::Contains("on without Cy, Di"));
}

// A lost room connection lets the policy end the battle its own way, then
// the room connection object goes and takes the other players' copies with
// it; an error on the connection is only logged.
TEST_F(RoomControlTest, ALostConnectionGoesToThePolicyThenTheRoomGoes) {
  engine::testing::LogCapture log;
  ::RoomControl& room = StartBattle();
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900)));
  Frames(1);
  // A Ref, not a plain pointer, because it can still be tested after its object is destroyed.
  engine::Ref<GNET::NetworkControl> copy(Object("12_1"));
  ASSERT_TRUE(copy);
  room.OnConnectionError(nullptr, "the room server reset the line");
  EXPECT_EQ(log.Count("the room server reset the line"), 1);
  EXPECT_EQ(policy->closes, 0);
  EXPECT_EQ(::RoomControl::Instance(), &room);

  room.OnConnectionClosed(nullptr);
  // Checked before a frame passes: the policy is told within the call, while the room's own
  // objects go during the frames that follow.
  EXPECT_EQ(policy->closes, 1);
  Frames(2);
  EXPECT_EQ(RoomNetworkManager::Instance(), nullptr);
  EXPECT_EQ(::RoomControl::Instance(), nullptr);
  EXPECT_FALSE(copy) << "a copy the room destroys goes with it";
}

TEST_F(RoomControlTest, AQuickMessageReachesTheScoreBoardsMessagePart) {
  ::RoomControl& room = StartBattle();
  // A claimed id other than the room server's stamp does not move the bubble.
  FromServer({{"BMsg", 1}, {"MsgID", "12"}, {"From", "13"}});
  FromServer({{"BMsg", 0}, {"MsgID", "14"}});
  Frames(3);
  KingBattlePanel* board = nullptr;
  // The panel is handed over through a callback, so frames pass before `board` is read.
  KingBattlePanel::GetKingBattlePanel([&board](KingBattlePanel* inPanel) { board = inPanel; });
  Frames(3);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->NetBattleMessagePanel);
  const auto& messages = board->NetBattleMessagePanel->NetIDMessageDataMap;
  EXPECT_FALSE(messages.contains("12"));
  ASSERT_TRUE(messages.contains("13"));
  EXPECT_EQ(messages.at("13").MessageIndex, 1);
  ASSERT_TRUE(messages.contains("14")) << "without a stamp the message's own id";
  EXPECT_EQ(messages.at("14").MessageIndex, 0);

  room.SendBattleMessage(5);
  room.OnGameOver();
  // An outgoing message carries this client's own net id as "MsgID", the field that readers fall
  // back on when there is no stamp.
  EXPECT_EQ(SentWith("BMsg").back(), (json::object{{"BMsg", 5}, {"MsgID", "77"}}));
  EXPECT_EQ(SentWith("GOver").back(), (json::object{{"GOver", 1}}));
}

TEST_F(RoomControlTest, TheCharacterLookupSaysWhatIsMissing) {
  engine::testing::LogCapture log;
  ::RoomControl& room = StartBattle();
  EXPECT_EQ(::RoomControl::GetCharacterByObjectID(""), nullptr);
  // An empty id is answered with null and without a log line. This must be checked before the next
  // lookup, which does log.
  EXPECT_FALSE(log.Count("not found") > 0);
  EXPECT_EQ(::RoomControl::GetCharacterByObjectID("12_9"), nullptr);
  EXPECT_TRUE(log.Count("Character not found12_9") > 0);
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<GNET::NetworkControl>();
  // Put into the map by hand, since Spawn accepts only the room's templates and those have a
  // GNetCharacter.
  room.NetworkControlMap["12_8"] = bare;
  EXPECT_EQ(::RoomControl::GetCharacterByObjectID("12_8"), nullptr);
  EXPECT_TRUE(log.Count("NetCharacter not found") > 0);
  GNET::NetworkControl* own = room.Spawn(manager->GameObjectPrefabs[0].get());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(::RoomControl::GetCharacterByObjectID(own->NetObjectID), own->GetComponent<GNetCharacter>());
  // The map now holds two objects, but the one without a GNetCharacter is not counted.
  EXPECT_EQ(room.GetAllCharacters().size(), 1u);
}

}  // namespace
