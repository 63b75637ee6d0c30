// The three parts of a networked character on both sides of a room: what
// this client's heroes send, and what the copies of another client's heroes
// and monsters do with what arrives.

#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/PetFollowControl.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "items/model/ItemData.h"
#include "online/rooms/sync/GNetMoveCharacter.h"
#include "online/rooms/sync/GNetSkillCharacter.h"
#include "online/rooms/sync/GNetStatusCharacter.h"
#include "online/rooms/testing/RoomBattleFixture.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using room_testing::RoomBattleTest;
using ::testing::ElementsAre;
namespace json = boost::json;

// These are positions in a networked object's component list, and the same numbers travel as "CI".
// Position 0 is not used by these tests' packages.
constexpr int kMove = 1;
constexpr int kSkill = 2;
constexpr int kStatus = 3;

class CharacterSyncTest : public RoomBattleTest {
 protected:
  // The rows set the limits the status tests rely on: "33" holds one stack for 10 seconds,
  // ST_STACK up to three for 10, and ST_OPEN has no duration. The second column is the stack type,
  // under which a character holds the status.
  void SetUp() override {
    RoomBattleTest::SetUp();
    ASSERT_TRUE(SkillStaticData::InitStaticData("ID,PROPERTY,CD_TIME\nS_CAST,5,\n", true));
    ASSERT_TRUE(StatusStaticData::InitStaticData(
        "ID,STACK_TYPE,STACK_COUNT,PERIOD\n33,33,1,10\nST_STACK,5,3,10\nST_OPEN,6,1,\n", true));
    StartBattle();
    // Player "12" is in the room; "13" is not.
    GNET::NetPlayerInfo bo;
    // Only the map's key, "12", is compared with a package's sender; the name is there for the
    // spawn records.
    bo.Name = "Bo";
    Room().NetPlayerInfoMap->insert_or_assign("12", bo);
  }
  // The tables are static, so rows left in them would be seen by the next test.
  void TearDown() override {
    SkillStaticData::ClearStaticData();
    RoomBattleTest::TearDown();
    SkillTriggerStaticData::ClearStaticData();
  }

  // This client's main hero, announced as "77_1".
  CharacterControl* OwnHero() {
    // The hero is made the battle's main player before the room is told to announce it, since the
    // room takes the main player from there.
    CharacterControl* hero = Fighter(std::string(BattleStageControl::MainPlayerName), "7");
    battle->MainPlayerControl = hero;
    Room().StartProcessNetMainPlayer();
    return hero;
  }
  // The bound copy of an object of player "12".
  CharacterControl* CopyOf(const std::string& inID, const GNET::NetCharacterInfo& inRecord) {
    // Sends the spawn and waits until the copy has its character, or returns null when that never
    // happens. The condition assigns the pointer as it tests it, so the last value found is the
    // one used below. A monster's copy needs its local monster to stand first.
    FromServer(SpawnOf("12", inID, inRecord));
    GNetCharacter* net = nullptr;
    if (!Until([&] { return (net = NetOf(inID)) && net->CharacterControl; })) return nullptr;
    return net->CharacterControl.get();
  }
  // The copy starts with 900 HP, the value the HP tests count from.
  CharacterControl* PlayerCopy(const std::string& inID = "12_1") {
    return CopyOf(inID, HeroRecord("12", "Bo", 900));
  }
  // A package stamped by player "12" (or, with inFrom empty, the room
  // server's own), handed to the object's component as the synchroniser
  // routes it.
  void Package(const std::string& inID, int inComponent, json::object inKeys, const std::string& inFrom = "12") {
    // The address and the sender overwrite any such keys already in the package, so a test cannot
    // set them through its own keys.
    inKeys["CI"] = inComponent;
    inKeys["ID"] = inID;
    if (!inFrom.empty()) inKeys["From"] = inFrom;
    GNET::NetworkControl* object = Object(inID);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(object, nullptr) << inID;
    object->NetComponents.at(static_cast<std::size_t>(inComponent))->OnCommand(inKeys);
  }
  // The direction is fixed along z; the tests vary only the skill and the position.
  static json::object SkillUse(const std::string& inSkill, engine::Vector3 inPosition) {
    return {{"Sk", json::object{{"SkillID", inSkill},
                                {"Position", json::array{inPosition.x, inPosition.y, inPosition.z}},
                                {"Direction", json::array{0, 0, 1}}}}};
  }
  // On the wire "EndTime" holds the seconds left and not a moment in time.
  static json::object Status(const std::string& inID, int inStacks, double inSecondsLeft) {
    return {{"StatusStaticID", inID}, {"StackCount", inStacks}, {"EndTime", inSecondsLeft}};
  }
  // Looks up by stack type and not by status id, so ST_STACK is found under "5". The pointer
  // belongs to the map's entry, which a later package may replace, so it is fetched anew after
  // each one.
  static const StatusData* Held(CharacterControl* inCharacter, std::string_view inStackType) {
    const std::shared_ptr<StatusData>* held = inCharacter->CharacterData->StatusMap.Find(inStackType);
    return held ? held->get() : nullptr;
  }
};

// Movement.

TEST_F(CharacterSyncTest, AHeroSendsWhenItLeavesThePredictionAtMostOncePerSpacing) {
  CharacterControl* hero = OwnHero();
  // Twelve frames are enough for the announcement and for its spacing to run out, so the next
  // change can go in the following frame.
  Frames(12);
  const std::size_t announced = SentFor("77_1", "P").size();
  EXPECT_EQ(announced, 2u) << "nothing while it stands as announced";

  // Standing, facing east: the move direction is none, the facing is sent.
  hero->Rotation(engine::Quaternion::Euler(0, 90, 0), true);
  Frames(1);
  std::vector<json::object> moves = SentFor("77_1", "P");
  ASSERT_EQ(moves.size(), announced + 1);
  EXPECT_EQ(moves.back().at("D"), json::value(-1));
  EXPECT_EQ(moves.back().at("R"), json::value(90));
  EXPECT_EQ(moves.back().at("M"), json::value(0));
  EXPECT_FALSE(moves.back().contains("IP"));

  // A teleport goes at once, inside the spacing, and is forced.
  hero->DirectChangePosition({5.25f, 0, -3});
  // No frame has passed since the teleport, so the update was sent inside the call. Positions
  // travel as x and z in text with one decimal: 5.25 becomes "5.2" and -3 becomes "-3.0".
  moves = SentFor("77_1", "P");
  ASSERT_EQ(moves.size(), announced + 2);
  EXPECT_EQ(moves.back().at("P"), (json::array{"5.2", "-3.0"}));
  EXPECT_EQ(moves.back().at("IP"), json::value(true));

  // A turn right after it waits out the spacing.
  const float turned = engine::Time::time();
  hero->Rotation(engine::Quaternion::Euler(0, 180, 0), true);
  ASSERT_TRUE(Until([&] { return SentFor("77_1", "P").size() == announced + 3; }));
  // The time was taken in the frame of the teleport, so the difference spans the whole spacing.
  // The small allowance covers float rounding.
  EXPECT_GE(engine::Time::time() - turned, GNetMoveCharacter::CacheTime - 1e-4f);
  EXPECT_EQ(SentFor("77_1", "P").back().at("R"), json::value(180));
}

TEST_F(CharacterSyncTest, AWalkingHeroSendsItsDirectionOnceWhileItKeepsStraight) {
  CharacterControl* hero = OwnHero();
  // Facing east before walking keeps the facing equal to the walking direction, so the walk's
  // update needs no "R". The frames after it let the turn's own update go out before the count is
  // taken.
  hero->Rotation(engine::Quaternion::Euler(0, 90, 0), true);
  Frames(12);
  const std::size_t before = SentFor("77_1", "P").size();
  // Forty-five frames are one and a half seconds of walking, many times what a steady sender would
  // need for a second update. Only the first step differs from what the receivers predict.
  for (int frame = 0; frame < 45; ++frame) {
    hero->Move({1, 0, 0});
    Frames(1);
  }
  const std::vector<json::object> moves = SentFor("77_1", "P");
  ASSERT_EQ(moves.size(), before + 1) << "one update, then the prediction holds";
  EXPECT_EQ(moves.back().at("D"), json::value(90));
  EXPECT_FALSE(moves.back().contains("R")) << "it faces where it walks";
  EXPECT_GT(hero->transform()->position().x, 1.0f) << "it did walk";
}

TEST_F(CharacterSyncTest, AfterASkillUseTheNextUnforcedUpdateWaits) {
  CharacterControl* hero = OwnHero();
  // By now the spacing of earlier updates has run out, so nothing but the skill use can hold back
  // the turn below.
  Frames(12);
  const std::size_t before = SentFor("77_1", "P").size();
  hero->GNetCharacter->NetSkillCharacter->OnUseSkill(UseSkillInfo("S_CAST", {0, 0, 1}));
  const float cast = engine::Time::time();
  const std::vector<json::object> uses = SentFor("77_1", "Sk");
  ASSERT_EQ(uses.size(), 1u);
  JsonResult<GNET::GNetSkillUseInfo> use =
      JsonSerializer::s_JsonSerializer.Deserialize<GNET::GNetSkillUseInfo>(uses[0].at("Sk"));
  ASSERT_TRUE(use);
  EXPECT_EQ(use->SkillID, "S_CAST");
  // A skill use carries no statuses; they have their own messages.
  EXPECT_FALSE(uses[0].at("Sk").as_object().contains("Buffs"));

  hero->Rotation(engine::Quaternion::Euler(0, 45, 0), true);
  ASSERT_TRUE(Until([&] { return SentFor("77_1", "P").size() == before + 1; }));
  // The turn came in the same frame as the skill use and still went out no sooner than one spacing
  // later.
  EXPECT_GE(engine::Time::time() - cast, GNetMoveCharacter::CacheTime - 1e-4f);
}

TEST_F(CharacterSyncTest, APlayerCopyFarBehindIsPulledAndAMonsterCopyIsOnlySteered) {
  CharacterControl* player = PlayerCopy();
  // The local monster is created first, because the arriving copy takes it over instead of making
  // another, as the equality below shows.
  CharacterControl* local = Monster("Slime1");
  CharacterControl* monster = CopyOf("12_5", MonsterRecord("Slime1", 700));
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(monster, local);
  player->transform()->SetPosition({0, 0, 0});
  monster->transform()->SetPosition({0, 0, 0});
  // Both copies get the same target 20 units away, so the difference in their movement comes from
  // their kind alone.
  for (const char* id : {"12_1", "12_5"}) Package(id, kMove, {{"P", json::array{"20.0", "0.0"}}, {"D", -1}, {"R", 450}});
  Frames(1);
  const float steer = player->NowSpeed() * lobby_testing::kFrame;
  // A frame is a thirtieth of a second, so a blend of 10 per second covers about 20 * 10 / 30 =
  // 6.7 units in one frame. The factor 0.9 leaves room below that, and walking alone would not get
  // near it.
  EXPECT_GT(player->transform()->position().x, 20.0f * 10.0f * lobby_testing::kFrame * 0.9f) << "pulled by the blend";
  EXPECT_LE(monster->transform()->position().x, steer * 1.05f) << "no more than one frame of walking";
  EXPECT_NEAR(NetOf("12_1")->NetMoveCharacter->Rotation.eulerAngles().y, 90.0f, 0.01f) << "450 is 90";
}

TEST_F(CharacterSyncTest, MovesThatCannotBeAStagePositionOrComeFromAnotherThanTheOwnerAreDropped) {
  PlayerCopy();
  GNetMoveCharacter& part = *NetOf("12_1")->NetMoveCharacter;
  // A valid move sets known values first: x 2.5 and walking forward. Every refused package below
  // must leave both as they are.
  Package("12_1", kMove, {{"P", json::array{"2.5", "-1.0"}}, {"D", 0}, {"M", 1}});
  ASSERT_FLOAT_EQ(part.RemoteSmoothMoveHelper.BeginPosition.x, 2.5f);
  ASSERT_EQ(part.WalkType, EWalkType::WalkType_Forward);
  struct Case {
    const char* what;
    json::object keys;
    std::string from;
  };
  // Each case breaks one rule while the rest of the package stays valid. "nan" does parse as a
  // number and "1e9" is finite, so each needs a test of its own. The package of "13" is well
  // formed and fails only for its sender.
  const std::vector<Case> cases = {
      {"not a number", {{"P", json::array{"east", "1.0"}}, {"D", 0}}, "12"},
      {"not finite", {{"P", json::array{"nan", "1.0"}}, {"D", 0}}, "12"},
      {"beyond any stage", {{"P", json::array{"1e9", "1.0"}}, {"D", 0}}, "12"},
      {"three coordinates", {{"P", json::array{"1.0", "1.0", "1.0"}}, {"D", 0}}, "12"},
      {"a direction that is no number", {{"P", json::array{"1.0", "1.0"}}, {"D", "north"}}, "12"},
      {"another player's", {{"P", json::array{"1.0", "1.0"}}, {"D", 0}, {"M", 2}}, "13"},
      {"a walk type there is none of", {{"M", 9}}, "12"},
  };
  for (const Case& c : cases) {
    Package("12_1", kMove, c.keys, c.from);
    EXPECT_FLOAT_EQ(part.RemoteSmoothMoveHelper.BeginPosition.x, 2.5f) << c.what;
    EXPECT_EQ(part.WalkType, EWalkType::WalkType_Forward) << c.what;
  }
}

// Skill uses.

TEST_F(CharacterSyncTest, ACopyCastsWhereTheOwnerStoodAndAnOwnedCharacterIgnoresReplays) {
  // An empty sender stands for the room server, which passes a hero's own skill use back to it.
  // Neither the skill nor the position 9, 9 may be taken over.
  CharacterControl* hero = OwnHero();
  Package("77_1", kSkill, SkillUse("S_CAST", {9, 0, 9}), "");
  EXPECT_EQ(hero->CharacterSkillControl->NowSkillStaticData, nullptr) << "the owner has played it already";
  EXPECT_FLOAT_EQ(hero->transform()->position().x, 0.0f);

  CharacterControl* copy = PlayerCopy();
  struct Case {
    float distance;
    float expectedX;
  };
  // A copy 2 units off is moved to where the owner cast; one only 1 unit off casts from where it
  // is, so its x stays 0.
  for (const Case c : {Case{2.0f, 2.0f}, Case{1.0f, 0.0f}}) {
    // Stops the skill of the previous case, so that a current skill afterwards can only come from
    // this package.
    copy->CharacterSkillControl->StopUsingSkill();
    copy->transform()->SetPosition({0, 0, 0});
    Package("12_1", kSkill, SkillUse("S_CAST", {c.distance, 0, 0}));
    ASSERT_NE(copy->CharacterSkillControl->NowSkillStaticData, nullptr) << c.distance;
    EXPECT_EQ(copy->CharacterSkillControl->NowSkillStaticData->ID, "S_CAST");
    EXPECT_FLOAT_EQ(copy->transform()->position().x, c.expectedX) << c.distance;
  }
}

TEST_F(CharacterSyncTest, ASkillUseOfNoKnownSkillOffTheStageOrFromAnotherPlayerIsDropped) {
  CharacterControl* copy = PlayerCopy();
  // Three packages, each with one fault: a skill without a row, a position no stage has, and a
  // sender who is not in the room. They share one check, as none of them may start a skill.
  Package("12_1", kSkill, SkillUse("S_NONE", {0, 0, 0}));
  Package("12_1", kSkill, SkillUse("S_CAST", {std::numeric_limits<float>::max(), 0, 0}));
  Package("12_1", kSkill, SkillUse("S_CAST", {0, 0, 0}), "13");
  EXPECT_EQ(copy->CharacterSkillControl->NowSkillStaticData, nullptr);
  json::object withStatuses = SkillUse("S_CAST", {0, 0, 0});
  // The list is added to an otherwise valid use, which shows that the skill is played and the list
  // passed over.
  withStatuses["Sk"].as_object()["Buffs"] = json::array{"33"};
  Package("12_1", kSkill, withStatuses);
  EXPECT_NE(copy->CharacterSkillControl->NowSkillStaticData, nullptr);
  EXPECT_FALSE(copy->CharacterStatusControl->ContainStatusID("33")) << "statuses come only as statuses";
}

TEST_F(CharacterSyncTest, ThePetNormalAttackIdReplaysAsAnAttackOfThePetAndNotAsASkillOfTheHero) {
  // P_ATK has a skill row like any other, so the hero could cast it. That makes the check that the
  // hero casts nothing a real one.
  ASSERT_TRUE(SkillStaticData::InitStaticData("ID,PROPERTY\nS_CAST,5\nP_ATK,5\n", true));
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX,MISSILE_NAME\nP_ATK,0,M\n", true));
  ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData("ID,Level,SkillStatus,NormalSkillID\nP1,1,,P_ATK\n", true));
  CharacterControl* target = OwnHero();
  CharacterControl* copy = PlayerCopy();
  ItemData item;
  item.PetData = std::make_shared<PetData>();
  item.PetData->PetID = "P1";
  // With the pet's id this picks the level row P1, 1, whose normal attack is P_ATK.
  item.PetData->Class = 1;
  copy->CharacterData->EquipingPet = item;
  auto* pet = engine::GameObject::Create("Pet")->AddComponent<PetFollowControl>();
  pet->SetMaster(copy->gameObject());
  copy->PetControlObject = pet;
  // Guards the set-up: unless the pet's attack id resolves, the replay would test nothing about
  // pets.
  ASSERT_EQ(copy->CharacterData->PetNormalAttackSkillID(), "P_ATK");

  json::object use = SkillUse("P_ATK", {0, 0, 0});
  // The target is named by its network id, here this client's own hero.
  use["Sk"].as_object()["NetworkID"] = "77_1";
  Package("12_1", kSkill, use);
  EXPECT_EQ(copy->CharacterSkillControl->NowSkillStaticData, nullptr) << "never a skill of the hero";
  EXPECT_EQ(pet->_FocusTarget.get(), target->gameObject()) << "the pet turns on the target";
  SkillTriggerStaticData::ClearStaticData();
  PetLevelRefrenceStaticData::ClearStaticData();
}

// HP from the room server.

TEST_F(CharacterSyncTest, TheRoomServersHPKillsRevivesAndSetsWholeSixtyFourBitValues) {
  CharacterControl* copy = PlayerCopy();
  struct Case {
    const char* what;
    bool deadBefore;
    json::value hp;
    int64_t hpAfter;
    bool damagedAndDead;
    bool revived;
  };
  // The result depends on the HP before and after: 900 to 0 is a death, 0 to 300 a revival, and 0
  // to 0 reports nothing. The last value exceeds 2147483647 and would not survive in a signed
  // 32-bit number.
  const std::vector<Case> cases = {
      {"0 kills a living one", false, 0, 0, true, false},
      {"300 revives a dead one", true, 300, 300, false, true},
      {"0 leaves a dead one", true, 0, 0, false, false},
      {"beyond 32 bits is whole", false, int64_t{3000000000}, 3000000000, false, false},
  };
  for (const Case& c : cases) {
    // Sets the starting HP without a package and clears the records, so each case is judged by
    // itself.
    copy->CharacterData->DirectSetHP(c.deadBefore ? 0 : 900);
    policy->damaged.clear();
    policy->dead.clear();
    policy->revived.clear();
    Package("12_1", kSkill, {{"HP", c.hp}}, "");
    EXPECT_EQ(copy->CharacterData->NowHP(), c.hpAfter) << c.what;
    EXPECT_EQ(!policy->damaged.empty() && !policy->dead.empty(), c.damagedAndDead) << c.what;
    EXPECT_EQ(!policy->revived.empty(), c.revived) << c.what;
  }
  // Even the owner of the copy is refused here, so the HP stays at the last case's value.
  Package("12_1", kSkill, {{"HP", 1}}, "12");
  EXPECT_EQ(copy->CharacterData->NowHP(), 3000000000) << "a player cannot set HP";
}

TEST_F(CharacterSyncTest, ADamageOfAnyPlayerIsAppliedAndSettledFromTheRelayedHP) {
  CharacterControl* copy = PlayerCopy();
  DamageInfo damage;
  damage.Damage = 100;
  // The two numbers disagree on purpose of the check: 900 - 100 would be 800, but the copy must
  // end at the 650 that came with the damage.
  damage.PreHP = 650;
  const json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(damage);
  // The first sender is unknown to the room and changes nothing; the same record from "12" is then
  // applied.
  Package("12_1", kSkill, {{"Da", record}}, "13");
  EXPECT_EQ(copy->CharacterData->NowHP(), 900) << "not a player of the room";
  Package("12_1", kSkill, {{"Da", record}}, "12");
  EXPECT_EQ(copy->CharacterData->NowHP(), 650);
  EXPECT_THAT(policy->damaged, ElementsAre("12_1"));
}

TEST_F(CharacterSyncTest, ADirectDamageOnAHeroIsSentUnlessAStatusDealtItAndThePolicyHearsBoth) {
  CharacterControl* hero = OwnHero();
  auto hit = std::make_shared<DamageInfo>();
  hit->Damage = 120;
  hero->CharacterDamageControl->DirectDamage(hit, false);
  const std::vector<json::object> sent = SentFor("77_1", "Da");
  ASSERT_EQ(sent.size(), 1u);
  JsonResult<DamageInfo> read = JsonSerializer::s_JsonSerializer.Deserialize<DamageInfo>(sent[0].at("Da"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Damage, 120);
  // The hero's client leaves this value at 0 when sending; the receivers get it filled in by the
  // server.
  EXPECT_EQ(read->PreHP, 0) << "the room server settles it";

  auto tick = std::make_shared<DamageInfo>();
  tick->Damage = 30;
  // The source status is what marks this damage as a status tick; otherwise it takes the same path
  // as the hit above.
  tick->SetSourceStatus(std::make_shared<StatusData>(engine::Ref<engine::Component>(), "33", ""));
  hero->CharacterDamageControl->DirectDamage(tick, false);
  EXPECT_EQ(SentFor("77_1", "Da").size(), 1u) << "each client applies its own status damage";
  // The policy hears of both damages although only the first was sent.
  EXPECT_THAT(policy->damaged, ElementsAre("77_1", "77_1"));
}

TEST_F(CharacterSyncTest, AMissileHitOnTheOwnHeroIsSentAndThePolicyHearsItOnceItIsApplied) {
  ASSERT_TRUE(
      SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX,MISSILE_NAME,DMG_CONSTANT\nS_CAST,1,M_Touch,100\n", true));
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(missile_testing::kPublicRows, true));
  CharacterControl* hero = OwnHero();
  // Read before the hit, because the expected HP at the end is derived from it.
  const int64_t full = hero->CharacterData->NowHP();
  CharacterControl* golem = Monster("Golem");
  auto* missile = engine::GameObject::Create("M_Touch")->AddComponent<MissileControl>();
  missile->Init(golem, hero, SkillTriggerStaticData::GetStaticData("S_CAST", 1));
  // The hit is handed over directly, so the test does not depend on flight or collision.
  ASSERT_NE(hero->CharacterDamageControl->OnMissileHit(missile, nullptr), nullptr);
  missile->gameObject()->SetActive(false);
  const std::vector<json::object> sent = SentFor("77_1", "Da");
  ASSERT_EQ(sent.size(), 1u);
  JsonResult<DamageInfo> read = JsonSerializer::s_JsonSerializer.Deserialize<DamageInfo>(sent[0].at("Da"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->PreHP, 0) << "the room server settles it";
  // With a damage of 0 the last check would hold even if the policy were told before the HP fell.
  ASSERT_GT(read->Damage, 0);
  EXPECT_THAT(policy->damaged, ElementsAre("77_1"));
  EXPECT_THAT(policy->damagedHP, ElementsAre(full - read->Damage)) << "the score reads the HP the hit left";
}

TEST_F(CharacterSyncTest, AHeroSwitchHidesThePreviousHeroAndPutsTheNewOneInItsPlace) {
  CharacterControl* first = PlayerCopy("12_1");
  CharacterControl* second = PlayerCopy("12_2");
  auto* camera = battle->gameObject()->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  camera->set_FocusTarget(first);
  // A position away from the origin shows that the new hero takes over the old one's place.
  first->transform()->SetPosition({4, 0, 6});
  // The package goes to the hero coming in, and its first value names the one going out.
  Package("12_2", kSkill, {{"CRole", json::array{"12_1", 800}}});
  EXPECT_FALSE(first->Visible());
  EXPECT_TRUE(second->Visible());
  EXPECT_FLOAT_EQ(second->transform()->position().x, 4.0f);
  EXPECT_FLOAT_EQ(second->transform()->position().z, 6.0f);
  // The camera was on the old hero and has to move along with the switch.
  EXPECT_EQ(camera->FocusTarget(), second);
  EXPECT_THAT(policy->visibleChanges, ElementsAre("12_2"));
}

TEST_F(CharacterSyncTest, AWaveSwitchStartsAStoppedWaveAndRevivesARunningOneAtItsReference) {
  CharacterControl* copy = PlayerCopy();
  battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
  auto* wave = engine::GameObject::Create("W")->AddComponent<WaveControl>();
  wave->LevelDesign = battle->LevelDesignControl;
  // The wave is entered under its name, since packages refer to waves by name.
  battle->WaveMap()["W"] = wave;
  {
    engine::testing::LogCapture log;
    // The three values are on or off, the wave's name, and the id of a reference character, which
    // may be empty.
    Package("12_1", kSkill, {{"Wa", json::array{true, "W", ""}}});
    EXPECT_EQ(log.Count("StartWave[W]"), 1) << "a stopped wave starts";
  }
  {
    // Marked as running by hand, so the same order now meets a running wave and takes the other
    // path.
    wave->WaveEnable = true;
    engine::testing::LogCapture log;
    Package("12_1", kSkill, {{"Wa", json::array{true, "W", "12_1"}}});
    EXPECT_EQ(log.Count("StartWave["), 0) << "a running one is not restarted";
    EXPECT_EQ(wave->BornPositionReference.get(), copy->gameObject()) << "its monsters come back at the reference";
  }
  // The unknown wave and the order of "13" must both pass without effect. The owner's order
  // further down then shows that switching off does work.
  Package("12_1", kSkill, {{"Wa", json::array{true, "NOWAVE", ""}}, {"From", "12"}});
  Package("12_1", kSkill, {{"Wa", json::array{false, "W", ""}}}, "13");
  EXPECT_TRUE(wave->WaveEnable) << "only the owner switches";
  Package("12_1", kSkill, {{"Wa", json::array{false, "W", ""}}});
  EXPECT_FALSE(wave->WaveEnable);
}

// Statuses.

TEST_F(CharacterSyncTest, AReceivedStatusEndsItsTimeLeftAfterItIsAppliedAndCachedOnesAtBinding) {
  CharacterControl* copy = PlayerCopy();
  Frames(5);
  Package("12_1", kStatus, {{"Buff", Status("33", 1, 4)}});
  ASSERT_NE(Held(copy, "33"), nullptr);
  // The 4 seconds are added to the time of arrival; the copy holds a moment, while the package
  // held a duration.
  EXPECT_NEAR(Held(copy, "33")->EndTime, engine::Time::time() + 4, 1e-4);

  // A status of a copy not bound yet waits, and counts from the binding:
  // a monster's copy binds once the local monster stands.
  FromServer(SpawnOf("12", "12_2", MonsterRecord("Slime9", 700)));
  Frames(1);
  ASSERT_NE(NetOf("12_2"), nullptr);
  ASSERT_FALSE(NetOf("12_2")->CharacterControl);
  Package("12_2", kStatus, {{"Buff", Status("33", 1, 4)}});
  // Without a character to apply it to, the status is kept in the networked part.
  ASSERT_EQ(NetOf("12_2")->StatusCharacter()->CacheStatuses.size(), 1u);
  // Ten frames, a third of a second, pass while the status waits. Its end is still 4 seconds after
  // the binding, so the waiting is not taken off.
  Frames(10);
  Monster("Slime9");
  ASSERT_TRUE(Until([&] { return static_cast<bool>(NetOf("12_2")->CharacterControl); }));
  CharacterControl* late = NetOf("12_2")->CharacterControl.get();
  ASSERT_NE(Held(late, "33"), nullptr);
  EXPECT_NEAR(Held(late, "33")->EndTime, engine::Time::time() + 4, 1e-4);
  EXPECT_EQ(Held(late, "33")->StackCount, 1);
  EXPECT_TRUE(NetOf("12_2")->StatusCharacter()->CacheStatuses.empty()) << "applied once";
}

TEST_F(CharacterSyncTest, AStackCountNotAboveTheCopysReplacesItsEntryWithoutAdding) {
  CharacterControl* copy = PlayerCopy();
  Package("12_1", kStatus, {{"Buff", Status("ST_STACK", 2, 5)}});
  ASSERT_NE(Held(copy, "5"), nullptr);
  // The count is read back and then sent again, so the second package is exactly equal to what the
  // copy has, whatever the first one led to.
  const int32_t stacks = Held(copy, "5")->StackCount;
  EXPECT_GE(stacks, 2);
  Package("12_1", kStatus, {{"Buff", Status("ST_STACK", stacks, 8)}});
  EXPECT_EQ(Held(copy, "5")->StackCount, stacks) << "nothing added";
  // The end moves from 5 to 8 seconds ahead although the count stays the same.
  EXPECT_NEAR(Held(copy, "5")->EndTime, engine::Time::time() + 8, 1e-4) << "the entry is the received one";
}

TEST_F(CharacterSyncTest, AReceivedStatusIsHeldToItsRowAndToThePlayersOfTheRoom) {
  CharacterControl* copy = PlayerCopy();
  // One package names a status without a row, the other comes from outside the room, so the map
  // has to stay empty.
  Package("12_1", kStatus, {{"Buff", Status("ST_NONE", 1, 5)}});
  Package("12_1", kStatus, {{"Buff", Status("33", 1, 5)}}, "13");
  EXPECT_TRUE(copy->CharacterData->StatusMap.empty());

  // Both values are far above the row's limits: 99 stacks are held to 3, and 5000 seconds to 10.
  Package("12_1", kStatus, {{"Buff", Status("ST_STACK", 99, 5000)}});
  ASSERT_NE(Held(copy, "5"), nullptr);
  EXPECT_LE(Held(copy, "5")->StackCount, 3) << "the row's most";
  EXPECT_NEAR(Held(copy, "5")->EndTime, engine::Time::time() + 10, 1e-4) << "the row's duration at most";
  Package("12_1", kStatus, {{"Buff", Status("ST_OPEN", 1, 5000)}});
  ASSERT_NE(Held(copy, "6"), nullptr);
  // Single-precision values near 5000 lie about 0.0005 apart, so this check allows more than the
  // others.
  EXPECT_NEAR(Held(copy, "6")->EndTime, engine::Time::time() + 5000, 1e-2) << "a row without a duration";
}

TEST_F(CharacterSyncTest, AHerosStatusesGoOutAsAddedAndInItsSpawnWithTheirTimeLeft) {
  // No status is added by the test itself; the one "33" found below comes with the announced hero.
  OwnHero();
  const std::vector<json::object> added = SentFor("77_1", "Buff");
  ASSERT_EQ(added.size(), 1u);
  JsonResult<StatusData> start = JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(added[0].at("Buff"));
  ASSERT_TRUE(start);
  EXPECT_EQ(start->StatusStaticID, "33");
  EXPECT_NEAR(start->EndTime, 10.0f, 1e-3f) << "seconds left, not the end time";

  // Thirty frames are one second, so the 10 seconds first sent have become 9 when the spawn record
  // is written.
  Frames(30);
  // The spawn record lists the statuses under "Buffs", while a single added one travels under
  // "Buff".
  const json::object spawn = NetOf("77_1")->StatusCharacter()->OnSerialize();
  ASSERT_EQ(spawn.at("Buffs").as_array().size(), 1u);
  JsonResult<StatusData> listed =
      JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(spawn.at("Buffs").as_array()[0]);
  ASSERT_TRUE(listed);
  EXPECT_NEAR(listed->EndTime, 9.0f, 1e-3f);
  EXPECT_EQ(spawn.at("ID"), json::value("77_1"));
}

}  // namespace
