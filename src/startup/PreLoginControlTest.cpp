/*
 * Drives the whole pre-login step against simulated permissions and message boxes. A test sets the
 * API level and the answers the system will give, starts the step on a host component, and plays
 * frames until the callback sets done or the time runs out. The base fixture gathers the boxes
 * that were shown in asked, which is compared with the expected sequence along with the prompt and
 * settings counters. The parameterized suite covers the end result for each starting state; the
 * single tests cover timing, refusals and restarts.
 */
#include "startup/PreLoginControl.h"

#include "engine/runtime/Time.h"
#include "startup/testing/StartupScreensTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::PermissionAnswer;
using engine::Permissions;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kStorage = "android.permission.READ_EXTERNAL_STORAGE";
constexpr const char* kPhone = "android.permission.READ_PHONE_STATE";

class PreLoginControlTest : public startup_testing::StartupScreensTest {
 protected:
  void Start() {
    Host* host = NewHost();
    host->StartCoroutine(PreLoginControl::ProcessPreLogin(host, [this] { done = true; }));
  }
  bool Finish(float seconds = 60) {
    return PlayUntil([this] { return done; }, seconds);
  }
  bool done = false;
};

// Where a permission stands when the step begins.
enum class Before { NeverAsked, Granted, Refused, RefusedForGood };

// A refusal can only be reached by asking, so the refused states make a real request with a
// denying answer. That request may raise the prompt counter, which is why the test measures from a
// baseline.
void Prepare(const char* name, Before before) {
  if (before == Before::Granted) Permissions::SetGranted(name, true);
  if (before == Before::Refused || before == Before::RefusedForGood) {
    Permissions::SetAnswer(name, before == Before::Refused ? PermissionAnswer::Deny : PermissionAnswer::DenyAlways);
    Permissions::Request(name);
  }
}

// One scenario: the state before the step, the system's answers in the order they are used up, and
// what the player should have seen by the end.
struct PermissionCase {
  const char* name;
  int apiLevel;
  // An earlier run answered both first explanations.
  bool explainedBefore;
  Before storageBefore, phoneBefore;
  std::vector<PermissionAnswer> storageAnswers, phoneAnswers;
  // Boxes in the order they asked; "[...]" is the box with the settings button.
  std::vector<std::string> boxes;
  int storagePrompts, phonePrompts, settingsOpened;

  friend void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }
};

class PreLoginPermissions : public PreLoginControlTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PreLoginPermissions, EndsWithBothGrantedAfterTheBoxesOfItsCase) {
  const PermissionCase& c = GetParam();
  Permissions::SetApiLevel(c.apiLevel);
  // The visit to the settings page grants the permission, otherwise a case that is refused for
  // good would loop until the time limit.
  Permissions::SetSettingsGrants(true);
  if (c.explainedBefore) {
    engine::PlayerPrefs::SetInt(PreLoginControl::PermissionKey, 1);
    engine::PlayerPrefs::SetInt(PreLoginControl::Permission2Key, 1);
  }
  Prepare(kStorage, c.storageBefore);
  Prepare(kPhone, c.phoneBefore);
  const int storagePromptsBefore = Permissions::promptCount(kStorage);
  const int phonePromptsBefore = Permissions::promptCount(kPhone);
  // Set after Prepare, whose own requests would otherwise use up the first answers of the case.
  Permissions::SetAnswers(kStorage, c.storageAnswers);
  Permissions::SetAnswers(kPhone, c.phoneAnswers);

  Start();
  ASSERT_TRUE(Finish());
  EXPECT_THAT(asked, ElementsAreArray(c.boxes));
  EXPECT_EQ(Permissions::promptCount(kStorage) - storagePromptsBefore, c.storagePrompts);
  EXPECT_EQ(Permissions::promptCount(kPhone) - phonePromptsBefore, c.phonePrompts);
  EXPECT_EQ(Permissions::settingsOpenCount(), c.settingsOpened);
  // Below 23 the step returns without asking, so nothing is said about grants there.
  if (c.apiLevel >= 23) {
    EXPECT_TRUE(Permissions::IsGranted(kStorage));
    EXPECT_TRUE(Permissions::IsGranted(kPhone));
  }
  // Above 23 the first explanation of each permission is recorded once answered.
  const int explained = c.apiLevel > 23 || c.explainedBefore ? 1 : 0;
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PreLoginControl::PermissionKey, 0), explained);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PreLoginControl::Permission2Key, 0), explained);
  // The texts came first: every box reads localized.
  EXPECT_TRUE(LocalizationText::IsContainLanguage(Languages::ENG));
}

using A = PermissionAnswer;
// In RefusedOnceThenGranted, storage is explained and denied, the refusal box and a second
// explanation lead to the grant, and the phone state then needs one explanation: four boxes and 2
// + 1 prompts. In RefusedForGoodGoesToSettings the system will not ask again after the first
// denial, so an explanation and the settings box follow without another prompt.
INSTANTIATE_TEST_SUITE_P(
    ApiLevels, PreLoginPermissions,
    ::testing::Values(
        PermissionCase{"Api22AsksNothing", 22, false, Before::NeverAsked, Before::NeverAsked, {}, {}, {}, 0, 0, 0},
        PermissionCase{"Api23RequestsWithoutBoxes", 23, false, Before::NeverAsked, Before::NeverAsked,
                       {A::Deny, A::Grant}, {A::Grant}, {}, 2, 1, 0},
        PermissionCase{"FirstRunGrantedAtOnce", 30, false, Before::NeverAsked, Before::NeverAsked, {A::Grant},
                       {A::Grant}, {"explain", "explain"}, 1, 1, 0},
        PermissionCase{"LaterRunAlreadyGranted", 30, true, Before::Granted, Before::Granted, {}, {}, {}, 0, 0, 0},
        // The phone state granted at its turn ends the step.
        PermissionCase{"OnlyStorageMissing", 24, true, Before::Refused, Before::Granted, {A::Grant}, {},
                       {"explain"}, 1, 0, 0},
        PermissionCase{"RefusedOnceThenGranted", 30, false, Before::NeverAsked, Before::NeverAsked,
                       {A::Deny, A::Grant}, {A::Grant}, {"explain", "refused", "explain", "explain"}, 2, 1, 0},
        PermissionCase{"RefusedForGoodGoesToSettings", 30, false, Before::NeverAsked, Before::NeverAsked,
                       {A::DenyAlways}, {A::Grant}, {"explain", "explain", "[settings]", "explain"}, 1, 1, 1},
        // Explained on an earlier run and refused for good since: no prompt
        // can come, so straight to the settings page.
        PermissionCase{"LaterRunRefusedForGood", 30, true, Before::RefusedForGood, Before::Granted, {}, {},
                       {"explain", "[settings]"}, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreLoginControlTest, Api23AsksBeforeTheTextsAndEveryThreeSeconds) {
  Permissions::SetApiLevel(23);
  Permissions::SetAnswers(kStorage, {A::Deny, A::Deny, A::Grant});
  std::vector<float> promptTimes;
  // Starts as true so that the check below fails if no prompt is ever seen.
  bool textsBeforeFirstPrompt = true;
  Start();
  ASSERT_TRUE(PlayUntil(
      [&] {
        // Runs as part of the stop condition, so the count is compared again and again while the
        // step plays, and a rise is stamped with the current game time.
        if (static_cast<int>(promptTimes.size()) < Permissions::promptCount(kStorage)) {
          promptTimes.push_back(engine::Time::time());
          if (promptTimes.size() == 1) textsBeforeFirstPrompt = LocalizationText::IsContainLanguage(Languages::ENG);
        }
        return done;
      },
      30));
  EXPECT_FALSE(textsBeforeFirstPrompt);
  EXPECT_THAT(asked, IsEmpty());
  ASSERT_EQ(promptTimes.size(), 3u);
  EXPECT_NEAR(promptTimes[0], 1.5f, 0.1f);
  // After a denied prompt, 1.5 s pass before the grant is checked and another 1.5 s before the
  // next request, giving prompts at about 1.5, 4.5 and 7.5 s.
  EXPECT_NEAR(promptTimes[1] - promptTimes[0], 3.0f, 0.1f);
  EXPECT_NEAR(promptTimes[2] - promptTimes[1], 3.0f, 0.1f);
}

TEST_F(PreLoginControlTest, ARefusalThatStaysKeepsTheStepWaiting) {
  Permissions::SetAnswer(kStorage, A::DenyAlways);
  Start();
  // The player leaves the settings box with No, again and again.
  EXPECT_FALSE(PlayUntil([this] { return done; }, 20, false));
  // Storage comes first in the list and is still unsettled, so the phone state's turn has not
  // come.
  EXPECT_EQ(Permissions::promptCount(kPhone), 0);
  // A round takes about 3 s when both of its boxes are answered before the first poll, so 20 s
  // leave ample room for three.
  EXPECT_GE(std::count(asked.begin(), asked.end(), "[settings]"), 3);
  EXPECT_EQ(Permissions::settingsOpenCount(), 0);
}

TEST_F(PreLoginControlTest, NothingIsRequestedBeforeTheExplanationIsAnswered) {
  Start();
  Frames(150);
  // Playing frames alone changes nothing: the request sits in the box's callback, and the waiting
  // task only polls the flag.
  EXPECT_EQ(Permissions::requestCount(kStorage), 0);
  EXPECT_EQ(OpenBoxes().size(), 1u);
  EXPECT_FALSE(done);

  AnswerBoxes();
  // The callback itself makes the request and writes the preference, so neither has to wait for
  // the next poll.
  EXPECT_EQ(Permissions::promptCount(kStorage), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PreLoginControl::PermissionKey, 0), 1);
  EXPECT_TRUE(Finish());
}

// A first start killed once its permissions were granted: the next start
// on what the data folder held at the kill (the "asked before" marks among
// it) finds them granted and goes on to the login without a box.
TEST_F(PreLoginControlTest, AStartAfterAKilledFirstStartKeepsItsGrants) {
  const std::filesystem::path first = root_ / "data" / "first";
  engine::PlayerPrefs::Open(first);
  engine::PlayerPrefs::SetInt("Language", static_cast<int>(Languages::ENG));
  Permissions::KeepGrantsIn(first / "grants.txt");
  Start();
  ASSERT_TRUE(Finish());
  ASSERT_THAT(asked, ElementsAreArray({"explain", "explain"}));
  Frames(1);

  // The kill: only what reached the disk is left.
  const std::filesystem::path later = root_ / "data" / "later";
  // Copied while the first store is still open, so values that had not been written out do not
  // reach the second start.
  std::filesystem::copy(first, later, std::filesystem::copy_options::recursive);
  // Clears the grants held in memory, leaving the copied file as their only source for the second
  // start.
  Permissions::Reset();
  engine::PlayerPrefs::Open(later);
  ASSERT_EQ(engine::PlayerPrefs::GetInt(PreLoginControl::PermissionKey, 0), 1) << "asked before";
  Permissions::KeepGrantsIn(later / "grants.txt");
  // Both still hold the first start's results; a done left true would end the next Finish before
  // the step had run.
  asked.clear();
  done = false;
  Start();
  ASSERT_TRUE(Finish(10));
  EXPECT_THAT(asked, IsEmpty());
  EXPECT_EQ(Permissions::promptCount(kStorage) + Permissions::promptCount(kPhone), 0);
  EXPECT_EQ(Permissions::settingsOpenCount(), 0);
  // Ends the use of the copied folder, so the store does not stay open on it after the test.
  engine::PlayerPrefs::Close();
}

TEST_F(PreLoginControlTest, IsAndroid6OnlyAtLevel23) {
  // The levels on either side show that the check is an equality and not a minimum.
  for (int level : {22, 23, 24}) {
    Permissions::SetApiLevel(level);
    EXPECT_EQ(PreLoginControl::IsAndroid6(), level == 23) << level;
  }
}

}  // namespace
