/*
 * Checks how NetAISetting chooses a graph and replaces a runner, using real content files written
 * by each test. The fixture writes four small graphs and two statuses; a test then writes its
 * settings, makes heroes, and compares the graph a hero ends up with against the one loaded by
 * name. The settings have to be written before the first call to Instance, which reads the asset
 * once and keeps it.
 */
#include "online/rooms/NetAISetting.h"

#include "battle/ai/AIStateContainer.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/model/StatusStaticData.h"
#include "online/rooms/testing/RoomBattleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using room_testing::RoomBattleTest;

// Heroes "7" and "8" of the room's battle, three graphs to choose from, and
// the settings asset written by each test (or none).
class NetAISettingTest : public RoomBattleTest {
 protected:
  void SetUp() override {
    RoomBattleTest::SetUp();
    // The settings and the graph cache are process-wide, so they are emptied here and in TearDown;
    // otherwise one test would see the entries of another.
    NetAISetting::ResetForTests();
    AIStateContainer::ClearCache();
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,STACK_TYPE,PERIOD\nST_KING,1,60\nST_RAGE,2,60\n", true));
    // The graphs have the same content and differ only by file name, so a test can tell them apart
    // only by which object was loaded.
    for (const char* name : {"Own", "ByHero", "ByKing", "ByRage"})
      WriteContent(std::string("AI/") + name + ".json",
                   std::string(R"({"DefaultState": "S", "States": [{"Name": "S"}]})"));
  }
  void TearDown() override {
    NetAISetting::ResetForTests();
    AIStateContainer::ClearCache();
    RoomBattleTest::TearDown();
  }
  void Settings(const std::string& inEntries) {
    WriteContent("NetAISetting.asset", R"({"NetRoleAISettings": [)" + inEntries + "]}");
  }
  CharacterControl* Hero(const std::string& inName, std::string_view inID) {
    CharacterControl* hero = Fighter(inName, inID);
    // Gives every hero a graph of its own, the fallback SetNewAI uses when no entry fits.
    hero->AIStateContainer = "AI/Own";
    return hero;
  }
  static void Carry(CharacterControl* inHero, const std::string& inStatus) {
    // A fatal assertion in a helper returns from the helper only; the calling test is marked
    // failed but runs on.
    ASSERT_TRUE(inHero->CharacterStatusControl->AddStatusNoNetSync(
        std::make_shared<StatusData>(engine::Ref<engine::Component>(), inStatus, "")));
  }
  // The expectations compare shared pointers, so they rely on Load giving the same object for the
  // same name while the cache is kept.
  static std::shared_ptr<AIStateContainer> Graph(const char* inName) {
    return AIStateContainer::Load(std::string("AI/") + inName);
  }
};

TEST_F(NetAISettingTest, AStatusEntryWinsOverAHeroEntryAndTheHigherFightValueOverTheLower) {
  // The lowest FightValue among the status entries is listed before the highest, so the list order
  // alone cannot give the expected result.
  Settings(R"({"CharacterID": "7", "FightValue": 100, "AISetting": "AI/ByHero"},
              {"BuffID": "ST_RAGE", "FightValue": 5, "AISetting": "AI/ByRage"},
              {"BuffID": "ST_KING", "FightValue": 50, "AISetting": "AI/ByKing"})");
  CharacterControl* plain = Hero("Plain", "7");
  CharacterControl* raging = Hero("Raging", "7");
  Carry(raging, "ST_RAGE");
  // Hero 8 has no entry by id, so this one is decided by statuses alone: 50 for ST_KING against 5
  // for ST_RAGE.
  CharacterControl* both = Hero("Both", "8");
  Carry(both, "ST_RAGE");
  Carry(both, "ST_KING");
  CharacterControl* other = Hero("Other", "8");

  const NetAISetting& settings = NetAISetting::Instance();
  EXPECT_EQ(settings.GetAIStateContainer(*plain), Graph("ByHero"));
  // The ST_RAGE entry has 5 and the hero entry 100, yet the status wins because its pass comes
  // first.
  EXPECT_EQ(settings.GetAIStateContainer(*raging), Graph("ByRage")) << "whatever the priorities";
  EXPECT_EQ(settings.GetAIStateContainer(*both), Graph("ByKing"));
  EXPECT_EQ(settings.GetAIStateContainer(*other), nullptr);
}

TEST_F(NetAISettingTest, ANewRunnerReplacesTheOldOneAndStartsOnlyOnAnActiveCharacter) {
  Settings(R"({"CharacterID": "7", "FightValue": 1, "AISetting": "AI/ByHero"})");
  CharacterControl* active = Hero("Active", "7");
  FSMAIControl* old = active->gameObject()->AddComponent<FSMAIControl>();
  active->FSMAIControl = old;
  FSMAIControl* made = NetAISetting::Instance().SetNewAI(*active);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, old);
  // The old runner can still be read here because its destruction waits for the end of the frame.
  EXPECT_FALSE(old->enabled()) << "the old runner stops at once";
  EXPECT_EQ(active->FSMAIControl.get(), made);
  EXPECT_EQ(made->AIContainer, Graph("ByHero"));
  EXPECT_NE(made->NowState, nullptr) << "started";

  CharacterControl* inactive = Hero("Inactive", "7");
  // Switched off before the call, since SetNewAI looks at the active state once, when it makes the
  // runner.
  inactive->gameObject()->SetActive(false);
  FSMAIControl* waiting = NetAISetting::Instance().SetNewAI(*inactive);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->AIContainer, Graph("ByHero"));
  EXPECT_EQ(waiting->NowState, nullptr) << "unstarted";
}

TEST_F(NetAISettingTest, WithoutTheAssetACharacterKeepsItsOwnGraphInANewRunner) {
  CharacterControl* hero = Hero("Hero", "7");
  // The hero carries a status that other tests have an entry for, which shows that nothing is
  // chosen when the settings are empty.
  Carry(hero, "ST_KING");
  EXPECT_TRUE(NetAISetting::Instance().NetRoleAISettings.empty());
  FSMAIControl* made = NetAISetting::Instance().SetNewAI(*hero);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->AIContainer, Graph("Own"));
}

TEST_F(NetAISettingTest, OnlyAnAIRunRoomPlayerIsGivenANewRunnerByTheRoomsCall) {
  Settings(R"({"CharacterID": "7", "FightValue": 1, "AISetting": "AI/ByHero"})");
  StartBattle();
  CharacterControl* main = Hero(std::string(BattleStageControl::MainPlayerName), "7");
  battle->MainPlayerControl = main;
  Room().StartProcessNetMainPlayer();
  CharacterControl* ai = Hero("AIPlayer", "7");
  GNET::NetworkControl* object = Room().InitPlayerCharacter(ai);
  ASSERT_NE(object, nullptr);
  // Both heroes are marked as AI, so the only thing that sets them apart is that one is the
  // battle's main player.
  ai->GNetCharacter->Info.IsAI = true;
  main->GNetCharacter->Info.IsAI = true;

  NetAISetting::Instance().SetNewAIToAICharacter(*main);
  EXPECT_FALSE(main->FSMAIControl) << "the player's own hero";
  NetAISetting::Instance().SetNewAIToAICharacter(*ai);
  ASSERT_TRUE(ai->FSMAIControl);
  EXPECT_EQ(ai->FSMAIControl->AIContainer, Graph("ByHero"));
}

}  // namespace
