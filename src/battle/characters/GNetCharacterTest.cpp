/*
 * Drives room messages through the battle fixture and checks what becomes of the characters they
 * describe. A test starts a battle, feeds JSON packages with FromServer and lets frames pass,
 * because room objects and their fighters appear over later frames. It then reads the
 * GNetCharacter found by object id, the fighter bound to it, and the fixture's policy, which keeps
 * lists of the calls it received. The cases follow a record from arrival through binding, updates,
 * handover and removal, for other players, monsters and the client's own hero.
 */
#include "battle/characters/GNetCharacter.h"

#include "battle/characters/CharacterControl.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/FashionStaticData.h"
#include "online/rooms/testing/RoomBattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using room_testing::RoomBattleTest;
using ::testing::Contains;
using ::testing::ElementsAre;
namespace json = boost::json;

using GNetCharacterTest = RoomBattleTest;

// Builds a record message for an object that already exists: "CI" 0 with the serialised record
// under "R1". SpawnOf is used instead where the object must first be created.
json::object RecordPackage(const std::string& inID, const GNET::NetCharacterInfo& inInfo) {
  return {{"CI", 0}, {"ID", inID}, {"R1", JsonSerializer::s_JsonSerializer.SerializeToJson(inInfo)}};
}

// Counts by object name, since a copy is named by its object id. A result of 1 after repeated
// records therefore shows that no duplicate was built.
int CharactersNamed(const std::string& inName) {
  int count = 0;
  for (CharacterControl* character : engine::GameObject::FindObjectsOfType<CharacterControl>(true))
    if (character->gameObject()->name() == inName) ++count;
  return count;
}

TEST_F(GNetCharacterTest, ARemotePlayersCopyIsBuiltFromItsRecordOnALaterFrame) {
  StartBattle();
  policy->camp = CampEnum::ENEMY_CAMP;
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900)));
  // A move and a status before the copy stands wait for it.
  FromServer({{"CI", 1}, {"ID", "12_1"}, {"P", json::array{"3.0", "-4.0"}}, {"D", -1}});
  FromServer({{"CI", 3}, {"ID", "12_1"}, {"Buff", json::object{{"StatusStaticID", "33"}, {"EndTime", 5}}}});
  // One frame is enough for the room object to exist, but the fighter is made later, so its
  // binding is awaited with Until below.
  Frames(1);
  GNetCharacter* net = NetOf("12_1");
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->NetCharacterType(), ENetCharacterType::RemotePlayer);
  EXPECT_TRUE(net->IsRemote());
  ASSERT_TRUE(Until([&] { return static_cast<bool>(net->CharacterControl); }));
  CharacterControl* copy = net->CharacterControl.get();
  EXPECT_EQ(copy->gameObject()->name(), "12_1") << "named by its object id";
  EXPECT_EQ(copy->GNetCharacter.get(), net);
  EXPECT_EQ(net->transform()->parent(), copy->transform());
  EXPECT_EQ(copy->Camp, CampEnum::ENEMY_CAMP) << "the policy's camp for other players";
  EXPECT_EQ(copy->CharacterData->NowHP(), 900) << "the record's HP, not a new character's full HP";
  EXPECT_EQ(copy->CharacterName(), "Bo");
  EXPECT_TRUE(copy->IsNetNoBeHit()) << "the policy shields other players";
  ASSERT_TRUE(copy->BloodUI);
  EXPECT_EQ(copy->BloodUI->Name->text, "Bo");
  EXPECT_TRUE(copy->BloodUI->IsAlwaysShow);
  EXPECT_TRUE(copy->BloodUI->gameObject()->activeSelf());
  EXPECT_THAT(policy->joined, ElementsAre("12_1"));
  // The two strings in "P" are x and z on the ground plane: "3.0" and "-4.0" give x = 3 and z =
  // -4.
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 3.0f) << "placed where the owner's update puts it";
  EXPECT_FLOAT_EQ(copy->transform()->position().z, -4.0f);
  EXPECT_TRUE(copy->CharacterStatusControl->ContainStatusID("33")) << "the waiting status applies at binding";

  // A second record changes what is shown of the copy, and its record.
  GNET::NetCharacterInfo again = HeroRecord("12", "Bo the Second", 400);
  again.ChangeCharacterVisible = false;
  // Taken before the second record so that a rebuilt blood bar would show as a difference.
  const int barsBefore = bars->made;
  FromServer(RecordPackage("12_1", again));
  Frames(5);
  EXPECT_EQ(CharactersNamed("12_1"), 1) << "no second copy";
  EXPECT_EQ(bars->made, barsBefore);
  EXPECT_EQ(net->CharacterControl.get(), copy);
  EXPECT_FALSE(copy->Visible());
  EXPECT_EQ(net->Info.Name, "Bo the Second");
  // Of the messages sent so far only the second record reaches the policy as a character command;
  // the spawn, the move and the status leave no entry.
  EXPECT_THAT(policy->characterCommands, ElementsAre("12_1"));

  FromServer({{"DestoryID", "12_1"}});
  // The Ref turns false once its object is destroyed, so the test can ask about the copy after the
  // raw pointer has stopped being usable.
  engine::Ref<CharacterControl> gone(copy);
  Frames(3);
  EXPECT_FALSE(gone) << "the copy goes with its object";
  EXPECT_THAT(policy->left, ElementsAre("12_1"));
}

// Both messages arrive before a frame has run, so the second record meets an object whose fighter
// is still to be made. The ten extra frames give a late duplicate time to show up.
TEST_F(GNetCharacterTest, AnotherRecordWhileTheCopyIsMadeBuildsNoSecondCopy) {
  StartBattle();
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900)));
  FromServer(RecordPackage("12_1", HeroRecord("12", "Bo", 800)));
  ASSERT_TRUE(Until([&] { return NetOf("12_1") && NetOf("12_1")->CharacterControl; }));
  Frames(10);
  EXPECT_EQ(CharactersNamed("12_1"), 1);
}

// The record's HP is settled at binding: none is killed through the damage
// path (the policy hears of the damage and the death), and more than the
// character's maximum is cut to it.
TEST_F(GNetCharacterTest, TheRecordsHPIsTheCopysWithinItsBounds) {
  StartBattle();
  struct Case {
    int64_t recorded;
    int64_t held;
    bool dead;
  };
  // Every case gets its own object id, 12_1 to 12_4, because the policy's lists keep growing
  // through the loop and are counted by id.
  int n = 0;
  for (const Case& c : {Case{900, 900, false}, Case{0, 0, true}, Case{5000, 2000, false}, Case{-40, 0, true}}) {
    SCOPED_TRACE(c.recorded);
    const std::string id = "12_" + std::to_string(++n);
    FromServer(SpawnOf("12", id, HeroRecord("12", "Bo", c.recorded)));
    ASSERT_TRUE(Until([&] { return NetOf(id) && NetOf(id)->CharacterControl; }));
    CharacterControl* copy = NetOf(id)->CharacterControl.get();
    EXPECT_EQ(copy->CharacterData->NowHP(), c.held);
    EXPECT_EQ(copy->IsDead(), c.dead);
    // A dead copy must appear exactly once in both lists and a living one in neither. Cutting 5000
    // to 2000 is thus not reported as damage.
    EXPECT_EQ(std::count(policy->dead.begin(), policy->dead.end(), id), c.dead ? 1 : 0);
    EXPECT_EQ(std::count(policy->damaged.begin(), policy->damaged.end(), id), c.dead ? 1 : 0);
  }
}

// Sends three malformed records: a text level inside otherwise valid data, a plain string in place
// of the record, and a number under "BBuff". Two of them also carry a new name, so the unchanged
// name proves that nothing was taken over before the bad part was found.
TEST_F(GNetCharacterTest, ABadRecordIsDroppedWhole) {
  engine::testing::LogCapture log;
  StartBattle();
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 900)));
  ASSERT_TRUE(Until([&] { return NetOf("12_1") && NetOf("12_1")->CharacterControl; }));
  json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(HeroRecord("12", "Mallory", 900));
  // GetKey gives the key under which the serializer writes the field, so the test damages the
  // entry the reader will really look up.
  record[JsonSerializer::GetKey("Data")].as_object()["LV"] = "high";
  FromServer({{"CI", 0}, {"ID", "12_1"}, {"R1", record}});
  FromServer({{"CI", 0}, {"ID", "12_1"}, {"R1", "Mallory"}});
  FromServer({{"CI", 0}, {"ID", "12_1"}, {"R1", json::object{{"Name", "Mallory"}, {"BBuff", 5}}}});
  Frames(2);
  EXPECT_EQ(NetOf("12_1")->Info.Name, "Bo");
  EXPECT_EQ(log.Count("dropped"), 3);
}

// The record keeps the first battle data it is given, with the table id of
// the pet that data fights with.
TEST_F(GNetCharacterTest, TheRecordKeepsItsFirstDataAndNamesItsPet) {
  ::RoomControl& room = StartBattle();
  GNET::NetworkControl* object = room.Spawn(manager->GameObjectPrefabs[0].get());
  ASSERT_NE(object, nullptr);
  GNetCharacter* net = object->GetComponent<GNetCharacter>();
  auto withPet = std::make_shared<CharacterData>();
  withPet->Init("7");
  withPet->EquipingPet.emplace();
  withPet->EquipingPet->_StaticID = "P_40";
  net->SetCharacterData(withPet);
  EXPECT_EQ(net->CharacterData(), withPet);
  EXPECT_EQ(net->Info.PetID, "P_40");
  auto later = std::make_shared<CharacterData>();
  later->Init("8");
  net->SetCharacterData(later);
  EXPECT_EQ(net->CharacterData(), withPet) << "kept while the record has data";

  // A second object starts with an empty record of its own, so it accepts the same data that the
  // first one refused.
  GNetCharacter* plain = room.Spawn(manager->GameObjectPrefabs[0].get())->GetComponent<GNetCharacter>();
  plain->SetCharacterData(later);
  EXPECT_EQ(plain->CharacterData(), later);
  EXPECT_EQ(plain->Info.PetID, "") << "no pet";
}

// The record's skin picks the copy's model from this client's own skin
// table; a row whose model would step out of the content folder is left out.
TEST_F(GNetCharacterTest, TheRecordsSkinGivesTheCopyItsModel) {
  engine::testing::LogCapture log;
  ASSERT_TRUE(FashionStaticData::InitStaticData("ID,Role,Model\n601,9,P_Knight\n602,9,../../P_Out\n", true));
  StartBattle();
  struct Case {
    const char* skin;
    const char* model;
  };
  int n = 0;
  // Skin 601 resolves to the table's model, while 602 and the empty id both leave the default
  // P_Hero. Only 602 is logged, since an empty id names no row to complain about.
  for (const Case& c : {Case{"601", "Player/P_Knight"}, Case{"602", "Player/P_Hero"}, Case{"", "Player/P_Hero"}}) {
    SCOPED_TRACE(c.skin);
    const std::string id = "12_" + std::to_string(++n);
    GNET::NetCharacterInfo record = HeroRecord("12", "Bo", 900);
    record.SkinID = c.skin;
    FromServer(SpawnOf("12", id, record));
    // The model name is settled with the record's data, so one frame will do and the fighter need
    // not be bound yet.
    Frames(1);
    ASSERT_NE(NetOf(id), nullptr);
    ASSERT_TRUE(NetOf(id)->Info.Data);
    EXPECT_EQ(NetOf(id)->Info.Data->ModelName(), c.model);
  }
  EXPECT_EQ(log.Count("skin 602 names no usable model"), 1);
  // The skin table is static and would otherwise stay loaded for the tests that run after this
  // one.
  FashionStaticData::ClearStaticData();
}

// A monster record builds no fighter. It binds to the local monster of the same name once that one
// is active, then follows who runs the AI: off while another client owns it, on while this client
// is room master.
TEST_F(GNetCharacterTest, ARemoteMonsterWaitsForItsActiveLocalMonsterAndIsHandedOver) {
  StartBattle();
  FromServer(SpawnOf("12", "12_5", MonsterRecord("Slime1", 700)));
  Frames(3);
  GNetCharacter* net = NetOf("12_5");
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->NetCharacterType(), ENetCharacterType::RemoteMonster);
  EXPECT_FALSE(net->NetControl()->IsDestroyByServer) << "it stays when its owner leaves";
  EXPECT_FALSE(net->CharacterControl) << "the wave has not made it yet";

  CharacterControl* monster = Monster("Slime1");
  monster->gameObject()->SetActive(false);
  Frames(3);
  EXPECT_FALSE(net->CharacterControl) << "not while it is inactive";
  monster->gameObject()->SetActive(true);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(net->CharacterControl); }));
  EXPECT_EQ(net->CharacterControl.get(), monster);
  EXPECT_EQ(monster->GNetCharacter.get(), net);
  EXPECT_FALSE(monster->FSMAIControl->enabled()) << "the owner runs its AI";
  EXPECT_EQ(monster->CharacterData->NowHP(), 700);
  EXPECT_EQ(CharactersNamed("Slime1"), 1) << "the local monster is the copy";

  // This client becomes the room master.
  const std::size_t movesBefore = SentFor("12_5", "P").size();
  net->SetToBeServerMonster(true);
  EXPECT_EQ(net->NetCharacterType(), ENetCharacterType::ServerMonster);
  EXPECT_TRUE(monster->FSMAIControl->enabled());
  const std::vector<json::object> moves = SentFor("12_5", "P");
  ASSERT_EQ(moves.size(), movesBefore + 1);
  EXPECT_EQ(moves.back().at("IP"), json::value(true)) << "its position at once";
  net->SetToBeServerMonster(false);
  EXPECT_FALSE(monster->FSMAIControl->enabled());

  // Unlike a remote player's copy, the monster belongs to the local wave, so removing the room
  // object only unbinds it and gives its AI back.
  FromServer({{"DestoryID", "12_5"}});
  Frames(3);
  EXPECT_EQ(NetOf("12_5"), nullptr);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(CharactersNamed("Slime1"), 1) << "the monster stays";
  EXPECT_FALSE(monster->GNetCharacter);
  EXPECT_TRUE(monster->FSMAIControl->enabled()) << "on its own AI";
}

// Here the room object is destroyed locally, not by a message, so the client itself has to send
// "DestoryID". The battle's ChangeCharacterCallback is set while the object stands and must be
// empty once it has gone.
TEST_F(GNetCharacterTest, AnOwnHerosObjectGoingLeavesTheHeroAndTellsTheRoom) {
  ::RoomControl& room = StartBattle();
  CharacterControl* hero = Fighter(std::string(BattleStageControl::MainPlayerName), "7");
  battle->MainPlayerControl = hero;
  room.StartProcessNetMainPlayer();
  GNetCharacter* net = NetOf("77_1");
  ASSERT_NE(net, nullptr);
  ASSERT_TRUE(battle->ChangeCharacterCallback);
  engine::Destroy(net->gameObject());
  Frames(2);
  EXPECT_FALSE(battle->ChangeCharacterCallback);
  EXPECT_TRUE(hero->gameObject()->activeSelf());
  EXPECT_EQ(CharactersNamed(std::string(BattleStageControl::MainPlayerName)), 1);
  EXPECT_EQ(SentWith("DestoryID").back(), (json::object{{"DestoryID", "77_1"}}));
  EXPECT_THAT(policy->left, ElementsAre("77_1"));
}

// Walks one copy through death and revival. HP 0 in the record makes it dead at binding, which
// gives the revive checks something to work on.
TEST_F(GNetCharacterTest, RevivalsAndCommandsGoToThePolicy) {
  StartBattle();
  FromServer(SpawnOf("12", "12_1", HeroRecord("12", "Bo", 0)));
  ASSERT_TRUE(Until([&] { return NetOf("12_1") && NetOf("12_1")->CharacterControl; }));
  GNetCharacter* net = NetOf("12_1");
  CharacterControl* copy = net->CharacterControl.get();
  ASSERT_TRUE(copy->IsDead());

  policy->takesRevive = true;
  EXPECT_TRUE(copy->CheckReviveProcess()) << "the room runs the revival";
  EXPECT_THAT(policy->reviveChecks, ElementsAre("12_1"));
  // This message shares "CI" 0 with records but has no "R1", so it must reach the policy as a
  // revive and leave the stored record alone.
  FromServer({{"CI", 0}, {"ID", "12_1"}, {"Revive", 1}});
  Frames(1);
  EXPECT_THAT(policy->revived, ElementsAre("12_1"));
  EXPECT_EQ(net->Info.Name, "Bo") << "a revive is no record";

  // A positive HP for a dead copy counts as a revival too, hence the second entry in the policy's
  // list.
  FromServer({{"CI", 2}, {"ID", "12_1"}, {"HP", 600}});
  Frames(1);
  EXPECT_FALSE(copy->IsDead()) << "the room's HP brings it back";
  EXPECT_EQ(copy->CharacterData->NowHP(), 600);
  EXPECT_THAT(policy->revived, ElementsAre("12_1", "12_1"));
  FromServer({{"CI", 2}, {"ID", "12_1"}, {"HP", 0}, {"Dead", 1}});
  Frames(1);
  EXPECT_TRUE(copy->IsDead());
  EXPECT_THAT(policy->dead, Contains("12_1"));

  // The copy was killed again just above, so this call starts from a dead fighter. It refills to
  // MAX_HP and does not return to the 600 the room last sent.
  net->Revive();
  EXPECT_EQ(copy->CharacterData->NowHP(), copy->CharacterData->Attr.MAX_HP()) << "its own data, HP refilled";
  EXPECT_TRUE(copy->BloodUI->gameObject()->activeSelf());
}

}  // namespace
