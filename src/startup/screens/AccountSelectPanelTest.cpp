/*
 * Drives AccountSelectPanel through its button handlers. The fixture sets preset access codes,
 * Open shows the panel with a callback that records its answers, and the tests then check the
 * answer, the panel's visibility and the log. The Facebook test fails once and then succeeds on
 * the same panel.
 */
#include "startup/screens/AccountSelectPanel.h"

#include "engine/testing/LogCapture.h"
#include "sdk/FBHelper.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using engine::testing::LogCapture;

namespace {

constexpr const char* kPresetAID = "5f1e2d3c4b5a69788796a5b4";

class AccountSelect : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
    // The spellings QA7K2 and qa7k2 are separate entries that differ only in case, so both open
    // the account, while the mixed Qa7K2 matches neither.
    MiscSetting::Instance().PresetAccounts = {{"QA7K2", kPresetAID}, {"qa7k2", kPresetAID}, {"", "0000"}};
  }

  AccountSelectPanel* Open() {
    AccountSelectPanel::ShowPanel([this](const std::string& inAID) { answers.push_back(inAID); });
    // The panel may appear only some time after ShowPanel, so this waits for it. Null means it did
    // not appear in time, and the tests assert on that before using it.
    return Until([] { return Shown<AccountSelectPanel>() != nullptr; }) ? Shown<AccountSelectPanel>() : nullptr;
  }

  // Collects every call of the callback, so ElementsAre with one value also proves that the panel
  // answered exactly once.
  std::vector<std::string> answers;
};

struct Code {
  const char* typed;
  const char* answer;
};
void PrintTo(const Code& c, std::ostream* os) { *os << "'" << c.typed << "'"; }

class AccessCode : public AccountSelect, public ::testing::WithParamInterface<Code> {};

// A code opens its account only as the build spells it; anything else is a
// new game, and neither the codes nor the account ids reach the log.
TEST_P(AccessCode, OpensThePresetAccountOnlyForAnExactCode) {
  LogCapture log;
  AccountSelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->AccountInput->SetText(GetParam().typed);
  panel->OnAccountLogin();

  EXPECT_THAT(answers, ::testing::ElementsAre(GetParam().answer));
  EXPECT_EQ(Shown<AccountSelectPanel>(), nullptr) << "hidden after answering";
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(kPresetAID), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("QA7K2"), std::string::npos) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AccessCode,
                         ::testing::Values(Code{"QA7K2", kPresetAID}, Code{"qa7k2", kPresetAID}, Code{"Qa7K2", ""},
                                           Code{"", ""}, Code{" QA7K2", ""}));

TEST_F(AccountSelect, AFacebookLogInThatFailsLeavesThePanelOpen) {
  Game();
  AccountSelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnFB();
  ASSERT_TRUE(Until([] { return OpenBox() != nullptr; }));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(Shown<AccountSelectPanel>(), panel);
  EXPECT_EQ(BoxText(OpenBox()), "UI_Friend_FBFail");

  // The first OnFB ran without a scripted user and failed. The user has to be set before the
  // second OnFB, which the same panel must still accept.
  login_testing::ScriptFacebookUser("fb-9", "Fay");
  OpenBox()->OnOKButtonClick();
  panel->OnFB();
  Until([&] { return !answers.empty(); });
  EXPECT_THAT(answers, ::testing::ElementsAre("")) << "the login then carries the Facebook user";
  EXPECT_EQ(FBHelper::FBIDFromFBLogin(), "fb-9");
  EXPECT_EQ(Shown<AccountSelectPanel>(), nullptr);
}

}  // namespace
