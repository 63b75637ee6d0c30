/*
 * Checks the sign-in step and the achievement rules against a scripted games service. Each test
 * scripts the service's behaviour, runs CoInit as a coroutine or signs in directly, then reads the
 * flags, the stored preferences and the service's call counts. The fixture starts with the build
 * allowed to sign in, so a test of the opposite has to switch that off itself.
 */
#include "sdk/SocialControl.h"

#include "app/GameControl.h"
#include "engine/platform/Application.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "net/ConnectionUI.h"
#include "sdk/model/AchievementStaticData.h"
#include "startup/model/LoginInfo.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SocialControlTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // CheckCanSocialLogin needs this; without it each sign-in step would end as skipped.
    MiscSetting::Instance().CanGoogleLogin = true;
    Canvases();
    game = Game();
    social = game->SocialControl;
  }
  void TearDown() override {
    Game::AchievementStaticData::ClearStaticData();
    LoginTest::TearDown();
  }

  // The weak handle expires once the coroutine has finished, which is how the tests tell a step
  // that ended from one still polling.
  std::weak_ptr<engine::TaskState> Step() { return game->StartCoroutine(SocialControl::CoInit(*game)); }
  // Signed in to the games service as the player.
  void SignedIn(const std::string& inID) {
    engine::GamesService::ScriptSignIn(inID, "Gee");
    // Goes past CoInit, so no overlay or polling is involved; the scripted answer is given one
    // frame to arrive.
    social->Authenticate();
    Frames(1);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(social->isAuthenticated);
  }

  GameControl* game = nullptr;
  std::shared_ptr<SocialControl> social;
};

TEST_F(SocialControlTest, ABuildWithoutTheServiceSkipsTheStepAtOnce) {
  MiscSetting::Instance().CanGoogleLogin = false;
  auto step = Step();
  EXPECT_TRUE(step.expired());
  EXPECT_FALSE(ConnectionUI::IsShow());
  // The service must not be contacted at all, not merely ignored.
  EXPECT_EQ(engine::GamesService::authenticateCount(), 0);
  LoginInfo info;
  SocialControl::OnSetLoginInfo(info);
  EXPECT_FALSE(info.GoogleID);
}

TEST_F(SocialControlTest, ASavedAccountEndsTheStepInItsFirstFrameWhileTheSignInGoesOn) {
  engine::GamesService::ScriptSignIn("g-player", "Gee");
  GameControl::SetSavedDBID("1");
  GameControl::SetSavedID("a1");
  auto step = Step();
  // No frame has been run since the start, so the step ended at its first check, before any wait.
  EXPECT_TRUE(step.expired());
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(engine::GamesService::authenticateCount(), 1);
  Frames(1);
  EXPECT_TRUE(social->isAuthenticated) << "the answer still arrives";
}

TEST_F(SocialControlTest, ASignInThatNeverAnswersEndsTheStepAfterFifteenPolls) {
  engine::GamesService::ScriptNoAnswer();
  auto step = Step();
  EXPECT_TRUE(ConnectionUI::IsShow());
  // At 30 frames a second this is 435 frames, or 14.5 seconds: past the poll at 14 seconds and
  // short of the one at 15 that gives up.
  Frames(30 * 14 + 15);
  EXPECT_FALSE(step.expired()) << "still polling after 14 s";
  ASSERT_TRUE(Until([&] { return step.expired(); }, 2));
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(SocialControlTest, ARefusalIsRememberedAndTheNextStartSkipsTheStep) {
  // No sign-in is scripted here, and the service answers that with a refusal.
  auto step = Step();
  ASSERT_TRUE(Until([&] { return step.expired(); }, 2));
  EXPECT_FALSE(social->isAuthenticated);
  EXPECT_TRUE(social->isAfterAuthenticate);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SocialControl::GoogleAuthCancelKey), 1);

  // The preference written by the first step stops this one before it reaches the service, so the
  // count below stays at one.
  step = Step();
  EXPECT_TRUE(step.expired());
  EXPECT_EQ(engine::GamesService::authenticateCount(), 1);
}

TEST_F(SocialControlTest, OnlyAPlayerIDLongerThanTwoCharactersGoesIntoTheLogin) {
  struct Case {
    const char* id;
    bool sent;
  };
  for (const Case& c : {Case{"ab", false}, Case{"abc", true}}) {
    SCOPED_TRACE(c.id);
    // Clears the user of the previous case, whom Authenticate would otherwise find still signed in
    // and take over.
    engine::GamesService::Reset();
    SignedIn(c.id);
    LoginInfo info;
    SocialControl::OnSetLoginInfo(info);
    EXPECT_EQ(info.GoogleID.has_value(), c.sent);
  }
  // The user "abc" from the last case is still signed in and long enough to be sent, so the editor
  // check alone keeps the id out.
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  LoginInfo info;
  SocialControl::OnSetLoginInfo(info);
  EXPECT_FALSE(info.GoogleID) << "the editor never signs in";
}

TEST_F(SocialControlTest, KillsCountOnlyWhileSignedInAndReachTheirThresholds) {
  // One short of the first threshold, so a single counted kill has to reach it and an uncounted
  // one is plainly visible.
  engine::PlayerPrefs::SetInt(SocialControl::MonsterKillKey, 99);
  EXPECT_THAT(social->MonsterKillAchievement(false), IsEmpty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SocialControl::MonsterKillKey), 99) << "not signed in";

  SignedIn("g-player");
  EXPECT_THAT(social->MonsterKillAchievement(false), ElementsAre("Monster100"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SocialControl::MonsterKillKey), 100);
  // Monster kills stand at 100 by now; setting bosses to 9 makes the next kill the tenth boss, and
  // the monster count must not move with it.
  engine::PlayerPrefs::SetInt(SocialControl::BossKillKey, 9);
  EXPECT_THAT(social->MonsterKillAchievement(true), ElementsAre("Boss10"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SocialControl::MonsterKillKey), 100) << "a boss counts only as a boss";
  // 20 sits exactly on a threshold, which shows that the limit itself counts as reached, while
  // Lv30 stays out.
  EXPECT_THAT(social->LevelAchievement(20), ElementsAre("Lv5", "Lv10", "Lv15", "Lv20"));
  EXPECT_THAT(social->SceneFinishAchievement("27"), ElementsAre("Ch3"));
  EXPECT_THAT(social->SceneFinishAchievement("28"), IsEmpty());
}

TEST_F(SocialControlTest, AchievementIDsComeFromTheAndroidRowsOfTheBuildsPackage) {
  // Each row tests one rule: a repeated name, a row for the other platform, an unknown platform
  // and a foreign package. The matching rows carry the package the settings hold, since the lookup
  // starts from it.
  ASSERT_TRUE(Game::AchievementStaticData::InitStaticData("Platform,BundleID,Name,AchievementID\n"
                                                          "GPGS,com.example.actionrpg,Lv5,old\n"
                                                          "GPGS,com.example.actionrpg,Lv5,id-lv5\n"
                                                          "GC,com.example.actionrpg,Lv10,ios-lv10\n"
                                                          "XX,com.example.actionrpg,Lv15,other\n"
                                                          "GPGS,com.other,Lv20,foreign\n",
                                                          true));
  EXPECT_EQ(social->GetAchievementID("Lv5"), "id-lv5") << "a later row replaces the earlier one";
  EXPECT_EQ(social->GetAchievementID("Lv10"), "") << "iOS rows are not looked up";
  EXPECT_EQ(social->GetAchievementID("Lv15"), "");
  EXPECT_EQ(social->GetAchievementID("Lv20"), "") << "another package's row";
  // The iOS row was read and kept in its own map, so the empty answer above comes from the lookup
  // and not from a dropped row.
  EXPECT_EQ(Game::AchievementStaticData::IOSStaticDataMap.at("com.example.actionrpg").at("Lv10").AchievementID,
            "ios-lv10");
}

TEST_F(SocialControlTest, TheAchievementsScreenOpensOnlyWhileSignedIn) {
  // Called before any sign-in, so it must leave the count at zero.
  social->ShowAchievementsUI();
  EXPECT_EQ(engine::GamesService::achievementsUIShown(), 0);
  SignedIn("g-player");
  social->ShowAchievementsUI();
  EXPECT_EQ(engine::GamesService::achievementsUIShown(), 1);
}

}  // namespace
