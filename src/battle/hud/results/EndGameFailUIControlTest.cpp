/*
 * Checks the defeat screen together with the revive prompt and the first-failure offer, on the
 * fixture's battle, account and server. SetUp loads a small stage table; the tests enter a stage
 * where they need one, open a screen through Defeat or Prompt and read buttons, clock, gold and
 * requests. The hooks and the re-opener list are static, so they are cleared before and after each
 * test, and TearDown resumes the game because a test may end with the clock stopped.
 */
#include "battle/hud/results/EndGameFailUIControl.h"

#include "battle/hud/ReviveUIControl.h"
#include "battle/hud/results/FirstFailGameControl.h"
#include "battle/hud/results/testing/EndGameFixture.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "events/BusinessActivityManager.h"
#include "foundation/core/TextSource.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "startup/model/VersionControlManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EndGameFail : public endgame_testing::EndGameTest {
 protected:
  void SetUp() override {
    EndGameTest::SetUp();
    // R allows two revives at 10 each, FREE has no price and no restart, ACT is R inside an
    // activity, and TOWER is R with another scene type.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,SceneType,CanReStart,ReviveCost,ReviveCount,Activity\n"
        "R,Revive,1,1,10,2,\n"
        "FREE,Free,1,0,0,2,\n"
        "ACT,Activity,1,1,10,2,A1\n"
        "TOWER,Tower,10,1,10,2,\n",
        true));
    EndGameFailUIControl::Services = {};
    LobbyToolBar::SaveLoadActions().clear();
  }
  void TearDown() override {
    GameControl::ResumeGame();
    EndGameFailUIControl::Services = {};
    LobbyToolBar::SaveLoadActions().clear();
    EndGameTest::TearDown();
  }

  EndGameFailUIControl* Defeat() {
    EndGameFailUIControl::ShowPanel();
    Until([&] { return Registered<EndGameFailUIControl>() != nullptr; }, 60);
    // One more frame after registration lets the screen's own start-up run before a test looks at
    // it. The result is null when the panel never came, so callers assert on it.
    Frames(1);
    return Registered<EndGameFailUIControl>();
  }
  ReviveUIControl* Prompt() {
    ReviveUIControl::ShowPanel();
    Until([&] { return Registered<ReviveUIControl>() != nullptr; }, 60);
    return Registered<ReviveUIControl>();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
};

TEST_F(EndGameFail, TheReviveButtonNeedsAPriceAndRevivesLeftAndTheClockStopsAfterAMoment) {
  struct Case {
    const char* stage;
    int used;
    bool revive;
    bool restart;
  };
  // R offers both buttons at 0 of 2 used and loses the revive at 2. FREE has two revives left, yet
  // its price of 0 hides the button.
  for (const Case& c : {Case{"R", 0, true, true}, Case{"R", 2, false, true}, Case{"FREE", 0, false, false}}) {
    GameControl::ResumeGame();
    Enter(c.stage);
    battle->StageMissionControl->Revive = c.used;
    EndGameFailUIControl* panel = Defeat();
    ASSERT_NE(panel, nullptr);
    // Switching off and on runs OnEnable again, so the buttons and the pause timer start afresh
    // for this case even if the panel was already open from the one before.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(panel->ReviveButton), c.revive) << c.stage << " " << c.used;
    EXPECT_EQ(Shown(panel->ReStartButton), c.restart) << c.stage;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Just past the 1.5 s of kPauseDelay; the check before it shows that the clock still ran until
    // then.
    RunSeconds(1.6f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "paused under the screen";
  }
}

TEST_F(EndGameFail, BothButtonsHandTheLobbyTheStageEvenInAnActivity) {
  struct Case {
    const char* stage;
    const char* key;
  };
  // ACT belongs to an activity and still gets a key, while the tower is no normal battle and gets
  // none.
  for (const Case& c : {Case{"ACT", "NextStage-ACT"}, Case{"R", "NextStage-R"}, Case{"TOWER", ""}}) {
    Enter(c.stage);
    EXPECT_EQ(EndGameFailUIControl::FunctionKey(), c.key) << c.stage;
  }
  Enter("ACT");
  EndGameFailUIControl* panel = Defeat();
  ASSERT_NE(panel, nullptr);
  // Capture starts before the click, since the scene change is recognised by its log line.
  engine::testing::LogCapture log;
  panel->OnClickLobby();
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:, Name:lobby"));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EndGameFail, ASuggestionReplacesTheLobbysReOpeners) {
  std::vector<std::string> opened;
  EndGameFailUIControl::Services.RoleSelectShowPanel = [&](std::function<void()> done) {
    opened.push_back("heroes");
    done();
  };
  EndGameFailUIControl::Services.NewStoreShowPanel = [&](std::function<void()> done) {
    opened.push_back("store");
    done();
  };
  EndGameFailUIControl::Services.ActivityShowPanel = [&](bool online, std::function<void()> done) {
    opened.push_back(online ? "online activities" : "activities");
    done();
  };
  EndGameFailUIControl::Services.DayActivityShowPanel = [&](const std::string& id, std::function<void()> done) {
    opened.push_back("stages of " + id);
    done();
  };
  struct Case {
    const char* help;
    std::vector<std::string> coop;
    std::vector<std::string> opens;
  };
  // "StoreRuneHelp" pins the order of the tests for Store and Rune, two co-op ids pin that the
  // first is taken, and "Other" must leave the list empty.
  for (const Case& c : {Case{"EquipHelp", {}, {"heroes"}}, Case{"StoreRuneHelp", {}, {"store"}},
                        Case{"RuneHelp", {"C7", "C8"}, {"online activities", "stages of C7"}},
                        Case{"RuneHelp", {}, {"online activities"}}, Case{"Other", {}, {}}}) {
    // A leftover that never calls its callback: if SetFailbackUI kept it, the count of finished
    // re-openers would fall short of the list size.
    LobbyToolBar::SaveLoadActions().push_back([](std::function<void()>) {});
    EndGameFailUIControl::Services.MutiPVEActivitys = [coop = c.coop] { return coop; };
    EndGameFailUIControl::SetFailbackUI(c.help);
    opened.clear();
    int finished = 0;
    for (const auto& reopen : LobbyToolBar::SaveLoadActions()) reopen([&finished] { ++finished; });
    EXPECT_EQ(opened, c.opens) << c.help;
    // For "RuneHelp" without co-op ids two re-openers finish although only one opened a screen.
    EXPECT_EQ(finished, static_cast<int>(LobbyToolBar::SaveLoadActions().size()))
        << c.help << ": every re-opener finishes, also without a co-op activity";
  }
}

TEST_F(EndGameFail, ThePromptOfAStageWithoutRevivesHidesItself) {
  Enter("FREE");
  ReviveUIControl* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(prompt->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EndGameFail, TooFewDiamondsSayWhyAndThenTheDefeatFollows) {
  Enter("R");
  // One short of the price of 10.
  account->Info->SetGold(9);
  ReviveUIControl* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->gameObject()->activeSelf());
  EXPECT_EQ(prompt->NowGold->text, "9");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  prompt->OnRevive();
  EXPECT_THAT(BoxTexts(), ::testing::ElementsAre(TextSource::Get("UI_MsgBox_GoldNotEnough")));
  // The shortage is found on the client, so no request may reach the server.
  EXPECT_TRUE(server->Requests("StageHandler.Revive").empty());
  // The prompt stays up behind the box; dismissing the box is what closes it.
  MessageBoxControl::DestroyAllBox();
  EXPECT_FALSE(prompt->gameObject()->activeSelf()) << "given up";
}

TEST_F(EndGameFail, ARefusedReviveKeepsThePromptAndAnAcceptedOneRevivesAndClosesTheDefeat) {
  Enter("R");
  account->Info->SetGold(50);
  EndGameFailUIControl* defeat = Defeat();
  ASSERT_NE(defeat, nullptr);
  // With the server refusing, the prompt, the stopped clock and the 50 gold must all stay as they
  // are.
  server->Error("StageHandler.Revive", "E1");
  ReviveUIControl* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  prompt->OnRevive();
  Frames(2);
  EXPECT_TRUE(prompt->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(account->Info->Gold(), 50);

  // The same prompt tries again, which shows that a refusal does not block it. The accepted revive
  // takes 10 from 50 and counts as one used.
  server->Json("StageHandler.Revive", {});
  prompt->OnRevive();
  Frames(2);
  EXPECT_FALSE(prompt->gameObject()->activeSelf());
  EXPECT_FALSE(defeat->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(account->Info->Gold(), 40);
  EXPECT_EQ(battle->StageMissionControl->Revive, 1);
}

TEST_F(EndGameFail, TheFirstFailureOfferShowsOnlyWhileUntakenAndWithRewards) {
  BusinessActivityManager& events = *game->AccountManager->BusinessActivityManager;
  struct Case {
    bool taken;
    std::vector<RewardItem> rewards;
    bool listed;
    bool due;
  };
  RewardItem gem;
  gem.ID = "3001";
  gem.Count = 2;
  // Only the first case is due; each of the others breaks one condition: already taken, no
  // rewards, not listed.
  for (const Case& c : {Case{false, {gem}, true, true}, Case{true, {gem}, true, false}, Case{false, {}, true, false},
                        Case{false, {gem}, false, false}}) {
    events.FirstFailGameRecord = c.taken;
    events.ActivityRweardTables.clear();
    if (c.listed) events.ActivityRweardTables[std::string(VersionControlManager::FirstFailGame)].AllRewardItems = c.rewards;
    EXPECT_EQ(FirstFailGameControl::IsDue(), c.due) << c.taken << c.rewards.size() << c.listed;
  }

  // The last case left the offer unlisted, so it is set up again before the defeat that should
  // show it.
  events.ActivityRweardTables[std::string(VersionControlManager::FirstFailGame)].AllRewardItems = {gem};
  events.FirstFailGameRecord = false;
  Enter("R");
  ASSERT_NE(Defeat(), nullptr);
  // The offer opens on the dialog canvas by itself, as part of showing the defeat.
  ASSERT_TRUE(Until([&] { return dialogCanvas->gameObject()->GetComponentInChildren<FirstFailGameControl>() != nullptr; }, 60));
  FirstFailGameControl* offer = dialogCanvas->gameObject()->GetComponentInChildren<FirstFailGameControl>();
  Frames(1);
  EXPECT_EQ(offer->ItemScrollRect->totalCount, 1);
  offer->OnOK();
  Frames(1);
  EXPECT_EQ(dialogCanvas->gameObject()->GetComponentInChildren<FirstFailGameControl>(), nullptr)
      << "closed after the claim, answered or not";
  EXPECT_FALSE(events.FirstFailGameRecord) << "the claim was refused";
  EXPECT_TRUE(FirstFailGameControl::IsDue()) << "so the next defeat offers it again";
}

}  // namespace
