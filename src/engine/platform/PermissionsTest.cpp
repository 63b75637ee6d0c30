#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Permissions.h"

namespace engine {
namespace {

constexpr const char* kPhone = "android.permission.READ_PHONE_STATE";

// Resetting on both sides means a test neither inherits state nor leaves a script or grants file
// path behind for other code in the process.
class PermissionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Permissions::Reset(); }
  void TearDown() override { Permissions::Reset(); }
};

// What the permission looks like after each scripted prompt.
struct PromptCase {
  const char* name;
  std::vector<PermissionAnswer> answers;
  // Number of Request calls to make, which may exceed both the script's length and the prompts
  // expected.
  int requests;
  bool granted;
  bool askAgain;
  int prompts;
};

// Inherits the fixture's resets, so each case starts with its permission never asked for.
class PermissionPrompts : public PermissionsTest, public ::testing::WithParamInterface<PromptCase> {};

// The two counters are checked separately because a request without a prompt raises only
// requestCount: {Grant, Deny} with three requests gives 3 requests but 1 prompt, and Deny is never
// taken.
TEST_P(PermissionPrompts, EachRequestTakesTheNextScriptedAnswer) {
  const PromptCase& c = GetParam();
  Permissions::SetAnswers(kPhone, c.answers);
  for (int i = 0; i < c.requests; ++i) Permissions::Request(kPhone);
  EXPECT_EQ(Permissions::IsGranted(kPhone), c.granted);
  EXPECT_EQ(Permissions::ShouldAskAgain(kPhone), c.askAgain);
  EXPECT_EQ(Permissions::promptCount(kPhone), c.prompts);
  EXPECT_EQ(Permissions::requestCount(kPhone), c.requests);
}

using A = PermissionAnswer;
// The lambda turns each case's name into the test name, so names must be unique and use only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PermissionPrompts,
    ::testing::Values(PromptCase{"NeverAsked", {}, 0, false, false, 0},
                      PromptCase{"GrantedAtOnce", {A::Grant}, 1, true, false, 1},
                      // No prompt once granted.
                      PromptCase{"GrantedStaysWithoutPrompt", {A::Grant, A::Deny}, 3, true, false, 1},
                      PromptCase{"RefusedMayBeAskedAgain", {A::Deny}, 1, false, true, 1},
                      PromptCase{"LastAnswerRepeats", {A::Deny}, 3, false, true, 3},
                      PromptCase{"RefusedThenGranted", {A::Deny, A::Deny, A::Grant}, 3, true, false, 3},
                      // The system no longer prompts: later requests change nothing.
                      PromptCase{"RefusedForGood", {A::DenyAlways, A::Grant}, 3, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermissionsTest, UnscriptedPromptsAnswerTheDefault) {
  Permissions::Request(kPhone);
  EXPECT_TRUE(Permissions::IsGranted(kPhone));

  // Changing the default affects later prompts only; the grant made above stays.
  Permissions::SetAnswerForAll(PermissionAnswer::Deny);
  Permissions::Request("android.permission.CAMERA");
  EXPECT_TRUE(Permissions::ShouldAskAgain("android.permission.CAMERA"));
}

// The script is set under the short name, the request uses the full one, and the results are read
// back under the short one, so both directions of the mapping are covered.
TEST_F(PermissionsTest, ShortAndFullNamesAreOnePermission) {
  Permissions::SetAnswer("READ_PHONE_STATE", PermissionAnswer::Deny);
  Permissions::Request(kPhone);
  EXPECT_TRUE(Permissions::ShouldAskAgain("READ_PHONE_STATE"));
  EXPECT_EQ(Permissions::promptCount("READ_PHONE_STATE"), 1);
}

TEST_F(PermissionsTest, SettingsPageTurnsRefusedPermissionsOnOnlyWhenScripted) {
  Permissions::SetAnswer(kPhone, PermissionAnswer::DenyAlways);
  Permissions::Request(kPhone);
  // Settings grants are still off here, so this opening is counted but changes nothing; it is the
  // first of the two expected at the end.
  Permissions::OpenAppSettings();
  EXPECT_FALSE(Permissions::IsGranted(kPhone));

  Permissions::SetSettingsGrants(true);
  Permissions::OpenAppSettings();
  EXPECT_TRUE(Permissions::IsGranted(kPhone));
  // A permission never asked for is not the player's to switch on there.
  EXPECT_FALSE(Permissions::IsGranted("android.permission.CAMERA"));
  EXPECT_EQ(Permissions::settingsOpenCount(), 2);
}

// Each grant is on disk when the call that made it returns, so a process
// killed right after still finds it on its next start; a refusal is not
// kept (the system asks again), and a grant taken back leaves the file.
TEST_F(PermissionsTest, GrantsAreKeptInTheirFileAsTheyAreGiven) {
  std::random_device rd;
  // A random suffix keeps concurrent or repeated runs from sharing a grants file.
  const auto folder = std::filesystem::temp_directory_path() / ("grants-" + std::to_string(rd()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "grants.txt";
  // Opens the file afresh on each call, so it sees what is on disk at that moment rather than any
  // state in memory.
  auto kept = [&] {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  Permissions::KeepGrantsIn(file);
  Permissions::SetAnswer("READ_EXTERNAL_STORAGE", PermissionAnswer::DenyAlways);
  // Refused for good, so this name must be missing from the file until the settings page grants
  // it.
  Permissions::Request("READ_EXTERNAL_STORAGE");
  Permissions::Request(kPhone);
  EXPECT_EQ(kept(), "READ_PHONE_STATE\n");
  Permissions::SetSettingsGrants(true);
  Permissions::OpenAppSettings();
  // Lines come out in name order, not grant order: READ_EXTERNAL_STORAGE was granted last but is
  // listed first.
  EXPECT_EQ(kept(), "READ_EXTERNAL_STORAGE\nREAD_PHONE_STATE\n");

  // The process is gone; the device kept the file.
  Permissions::Reset();
  // Reset forgot both the grants and the path, so whatever is granted after this call was read
  // from the file.
  Permissions::KeepGrantsIn(file);
  EXPECT_TRUE(Permissions::IsGranted(kPhone));
  EXPECT_TRUE(Permissions::IsGranted("READ_EXTERNAL_STORAGE"));
  // A grant loaded from the file ends the request before a prompt is counted, and Reset had
  // already cleared the earlier count.
  Permissions::Request(kPhone);
  EXPECT_EQ(Permissions::promptCount(kPhone), 0);
  Permissions::SetGranted(kPhone, false);
  EXPECT_EQ(kept(), "READ_EXTERNAL_STORAGE\n");
  std::filesystem::remove_all(folder);
}

TEST_F(PermissionsTest, ParsesTheCommandLineAnswers) {
  struct Row {
    const char* text;
    bool ok;
    PermissionAnswer answer;
  };
  for (const Row& row :
       {Row{"grant", true, A::Grant}, Row{"Deny", true, A::Deny}, Row{"DENYALWAYS", true, A::DenyAlways},
        Row{"deny-always", true, A::DenyAlways}, Row{"never", true, A::DenyAlways}, Row{"", false, A::Grant},
        Row{"granted", false, A::Grant}}) {
    // Starts as Grant, so the rejected rows, which also expect Grant, check that a failed parse
    // leaves the value alone.
    PermissionAnswer out = PermissionAnswer::Grant;
    EXPECT_EQ(ParsePermissionAnswer(row.text, out), row.ok) << row.text;
    EXPECT_EQ(out, row.answer) << row.text;
  }
}

// The fixture's Reset has just run, so the first check reads the initial value and the second the
// override.
TEST_F(PermissionsTest, ApiLevelDefaultsToARecentAndroid) {
  EXPECT_EQ(Permissions::ApiLevel(), 30);
  Permissions::SetApiLevel(23);
  EXPECT_EQ(Permissions::ApiLevel(), 23);
}

}  // namespace
}  // namespace engine
