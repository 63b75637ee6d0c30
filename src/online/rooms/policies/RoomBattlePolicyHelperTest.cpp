/*
 * Checks the shared policy steps against a room with two players, using a score board that writes
 * down the calls it gets. A small policy owns the helper, so making the policy runs the helper's
 * first steps. The tests then call the helper directly and compare the recorded calls, the
 * messages sent, the open boxes or the timer with what they expect.
 */
#include "online/rooms/policies/RoomBattlePolicyHelper.h"

#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/StageTimeControl.h"
#include "engine/runtime/Time.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/TextSource.h"
#include "online/rooms/testing/RoomBattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using room_testing::RecordingPolicy;
using room_testing::RoomBattleTest;
using ::testing::ElementsAre;
namespace json = boost::json;

// The score table and board, as the steps they are asked for.
class RecordingScores : public IRoomScoreBoard {
 public:
  // Joins the ids in the order the map yields them, with a comma only between two, so the steps
  // also show the order of the rows.
  void Init(const GNET::NetPlayerInfoMapType& inPlayers) override {
    std::string rows;
    for (const auto& [id, player] : inPlayers) rows += (rows.empty() ? "" : ",") + id;
    steps.push_back("init:" + rows);
  }
  void OnPlayerConnect(const std::string& inScoreID) override { steps.push_back("connect:" + inScoreID); }
  void RemovePlayer(const std::string& inScoreID) override { steps.push_back("remove:" + inScoreID); }
  void DisplayScore() override { steps.push_back("display"); }
  std::vector<std::string> steps;
};

// A policy of a room kind: its helper does the shared steps.
class HelpedPolicy : public RecordingPolicy {
 public:
  // The helper is built while this policy is still under construction; by then the base part is
  // complete, and the helper only keeps the reference and binds it.
  HelpedPolicy(::RoomControl& inRoom, RecordingScores& ioScores) : helper(inRoom, *this, &ioScores, "GReady") {}
  RoomBattlePolicyHelper helper;
};

class RoomBattlePolicyHelperTest : public RoomBattleTest {
 protected:
  // The manager is moved from a lobby to a room here. The ids go in out of text order, so
  // "init:U9,12" shows insertion order and not a sorted one.
  void SetUp() override {
    RoomBattleTest::SetUp();
    lobby->RoomInfo = GNET::RoomInfo{"11", "1201"};
    manager->LobbyControl.reset();
    manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
    for (const char* id : {"U9", "12"}) {
      GNET::NetPlayerInfo player;
      player.AID = id;
      Room().NetPlayerInfoMap->Set(id, player);
    }
  }
  // The helper's constructor leaves a pointer without ownership in the room. Replacing it with the
  // shared one keeps the policy alive through the room, even when a test lets its own share go.
  std::shared_ptr<HelpedPolicy> Make() {
    auto made = std::make_shared<HelpedPolicy>(Room(), scores);
    Room().BattlePolicy = made;
    return made;
  }

  RecordingScores scores;
};

TEST_F(RoomBattlePolicyHelperTest, ThePolicyIsBoundFillsTheBoardAndSaysItsLevelIsLoaded) {
  HelpedPolicy made(Room(), scores);
  EXPECT_EQ(Room().BattlePolicy.get(), &made);
  // A shared pointer made from an empty one has no owner to count.
  EXPECT_EQ(Room().BattlePolicy.use_count(), 0) << "the synchroniser does not own it yet";
  EXPECT_THAT(scores.steps, ElementsAre("init:U9,12", "display"));
  EXPECT_THAT(SentWith("GReady"), ElementsAre(json::object{{"GReady", 1}}));
  // The policy is a local object, so the room's pointer is dropped before it would dangle.
  Room().BattlePolicy.reset();
}

TEST_F(RoomBattlePolicyHelperTest, CharactersThatComeAndGoChangeTheirRows) {
  std::shared_ptr<HelpedPolicy> made = Make();
  // Construction has already recorded its "init" and "display"; they are removed so that only the
  // steps under test remain.
  scores.steps.clear();
  auto* hero = engine::GameObject::Create("Net")->AddComponent<GNetCharacter>();
  hero->Info.ScoreID = "12";
  made->helper.OnNewNetCharacter(*hero, [this] { scores.steps.push_back("own"); });
  EXPECT_THAT(scores.steps, ElementsAre("connect:12", "own", "display"));

  auto* monster = engine::GameObject::Create("Monster")->AddComponent<GNetCharacter>();
  monster->Info.IsMonster = true;
  struct Case {
    const char* what;
    GNetCharacter* character;
    bool ended;
    bool removed;
  };
  // The same hero appears twice, so the ended flag alone decides between keeping and removing its
  // row.
  for (const Case& c : {Case{"a monster", monster, false, false}, Case{"after the battle's end", hero, true, false},
                        Case{"a player during the battle", hero, false, true}}) {
    SCOPED_TRACE(c.what);
    scores.steps.clear();
    battle->IsEndGame = c.ended;
    made->helper.OnDestroyNetCharacter(*c.character);
    if (c.removed)
      EXPECT_THAT(scores.steps, ElementsAre("remove:12", "display"));
    else
      EXPECT_TRUE(scores.steps.empty());
  }
  // The flag goes back to false so that the ended battle cannot be the reason for the empty steps;
  // only the missing root can.
  battle->IsEndGame = false;
  engine::Destroy(battle->gameObject());
  Frames(1);
  scores.steps.clear();
  made->helper.OnDestroyNetCharacter(*hero);
  EXPECT_TRUE(scores.steps.empty()) << "without a battle root";
}

TEST_F(RoomBattlePolicyHelperTest, ALostConnectionBeforeTheEndAsksAndReturnsToTheLobby) {
  // Other keys come back as themselves, so the two expected texts appear only if the box looked up
  // exactly these keys.
  TextSource::Install([](std::string_view inKey) {
    if (inKey == "UI_MsgBox_Confirm") return std::string("Notice");
    if (inKey == "UI_PVP_Disconnect") return std::string("The room is gone");
    return std::string(inKey);
  });
  std::shared_ptr<HelpedPolicy> made = Make();
  // The game-over case goes first, while no box is open, so an empty list proves that none was
  // made.
  made->_IsGameOver = true;
  made->helper.OnConnectionClosed();
  Frames(2);
  EXPECT_TRUE(OpenBoxes().empty()) << "after the result nothing shows";

  made->_IsGameOver = false;
  made->helper.OnConnectionClosed();
  Frames(2);
  ASSERT_EQ(OpenBoxes().size(), 1u);
  MessageBoxControl* box = OpenBoxes().back();
  EXPECT_EQ(box->TitleText->text, "Notice");
  EXPECT_EQ(box->ContentText->text, "The room is gone");
  EXPECT_FALSE(box->CancelButton && box->CancelButton->activeSelf()) << "no cancel";
  // This drops the test's share only; the room still holds the policy.
  made.reset();
  Confirm();
  // The return to the lobby takes time, so the active scene is polled for.
  ASSERT_TRUE(Until([] { return engine::SceneManager::GetActiveScene().name() == "lobby"; }, 400));
}

TEST_F(RoomBattlePolicyHelperTest, TheRoomsElapsedTimeSetsTheBattleClock) {
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
  battle->LevelDesignControl = level;
  EXPECT_TRUE(RoomBattlePolicyHelper::ApplyStageTime({{"STime", 10}})) << "no timer: nothing to set";
  level->StageTimeControl = level->gameObject()->AddComponent<StageTimeControl>();
  struct Case {
    json::value time;
    bool read;
    float elapsed;
  };
  // The cases share one timer and run in order: the three readable times end at 2.25, and each
  // refused value after them must leave that 2.25 standing. "12s" fails for its unread "s", -4 for
  // its sign, and the array for being neither number nor text.
  for (const Case& c : {Case{30, true, 30}, Case{"12.5", true, 12.5f}, Case{2.25, true, 2.25f},
                        Case{"soon", false, 2.25f}, Case{"12s", false, 2.25f}, Case{-4, false, 2.25f},
                        Case{json::array{1}, false, 2.25f}}) {
    SCOPED_TRACE(json::serialize(c.time));
    EXPECT_EQ(RoomBattlePolicyHelper::ApplyStageTime({{"STime", c.time}}), c.read);
    EXPECT_NEAR(level->StageTimeControl->GetFinishTime(), c.elapsed, 1e-3f);
  }
  // Without the time key the message is not one for the clock.
  EXPECT_FALSE(RoomBattlePolicyHelper::ApplyStageTime({{"GStart", 1}}));
}

TEST_F(RoomBattlePolicyHelperTest, OwnMessagesAreAddressedWithTheMainCharacter) {
  std::shared_ptr<HelpedPolicy> made = Make();
  made->helper.SendOwn({{"Dead", 1}});
  EXPECT_TRUE(SentWith("Dead").empty()) << "no networked main character yet";
  CharacterControl* hero = Fighter(std::string(BattleStageControl::MainPlayerName), "7");
  battle->MainPlayerControl = hero;
  // Before this call the hero has no networked character to stamp a message with. Afterwards the
  // message carries component 0 and the announced id "77_1".
  Room().StartProcessNetMainPlayer();
  made->helper.SendOwn({{"Dead", 1}});
  EXPECT_THAT(SentWith("Dead"), ElementsAre(json::object{{"Dead", 1}, {"CI", 0}, {"ID", "77_1"}}));
}

}  // namespace
