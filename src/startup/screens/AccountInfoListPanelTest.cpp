/*
 * Checks the account chooser from the outside: which row starts on, how a toggle moves the choice,
 * and what the callback receives. Open shows the panel with made-up accounts and waits for it,
 * Names and On read the visible rows back in list order, and each answer is appended to a vector,
 * so a test can tell one answer from none or two. The saved id steers the preselection and has to
 * be set before Open.
 */
#include "startup/screens/AccountInfoListPanel.h"

#include "engine/ui/Selectable.h"
#include "startup/screens/AccountInfoUIControl.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

class AccountList : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
    Game();
  }

  static AccountInfo Account(const std::string& id, const std::string& name, int level = 3) {
    AccountInfo account;
    account._id = id;
    account.Name = name;
    account.Level = level;
    return account;
  }

  // Null when the panel does not appear in time, so callers assert on the result before using it.
  // Each answer is copied, which keeps it readable after the panel has closed.
  AccountInfoListPanel* Open(std::vector<AccountInfo> accounts) {
    AccountInfoList list;
    list.Accounts = std::move(accounts);
    AccountInfoListPanel::ShowPanel(list, [this](const AccountInfo& inAccount) { answers.push_back(inAccount); });
    return Until([] { return Shown<AccountInfoListPanel>() != nullptr; }) ? Shown<AccountInfoListPanel>() : nullptr;
  }

  static std::vector<std::string> Names(const AccountInfoListPanel& panel) {
    std::vector<std::string> names;
    for (AccountInfoUIControl* row : panel.ShownRows()) names.push_back(row->Name->text);
    return names;
  }
  static std::vector<bool> On(const AccountInfoListPanel& panel) {
    std::vector<bool> on;
    for (AccountInfoUIControl* row : panel.ShownRows()) on.push_back(Toggle(*row)->isOn());
    return on;
  }
  static engine::Toggle* Toggle(AccountInfoUIControl& row) { return row.gameObject()->GetComponent<engine::Toggle>(); }

  std::vector<AccountInfo> answers;
};

TEST_F(AccountList, WithNoSavedIdTheFirstAccountIsPreselectedAndConfirmed) {
  AccountInfoListPanel* panel = Open({Account("a1", "Ann", 12), Account("a2", "Bob"), Account("a3", "Cy")});
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(Names(*panel), ElementsAre("Ann", "Bob", "Cy"));
  EXPECT_THAT(On(*panel), ElementsAre(true, false, false));
  EXPECT_EQ(panel->ShownRows()[0]->Level->text, "12");

  // No frame runs between the confirm and the checks: both the answer and the hiding must have
  // happened when OnConfirm returns.
  panel->OnConfirm();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]._id, "a1");
  EXPECT_EQ(Shown<AccountInfoListPanel>(), nullptr);
}

// Two entries with the saved id: the first of them is the choice, and only
// its row is on.
TEST_F(AccountList, TheFirstAccountWithTheSavedIdIsPreselected) {
  GameControl::SetSavedID("a2");
  AccountInfoListPanel* panel = Open({Account("a1", "Ann"), Account("a2", "Bob"), Account("a2", "Bob too")});
  ASSERT_NE(panel, nullptr);
  // Both a2 rows carry the saved id, so comparing ids would give false, true, true; comparing
  // positions leaves only index 1 on.
  EXPECT_THAT(On(*panel), ElementsAre(false, true, false));
  EXPECT_EQ(panel->SelectAccount->Name, "Bob");
}

TEST_F(AccountList, ARowSwitchedOnIsTheChoiceAndSwitchedOffChangesNothing) {
  AccountInfoListPanel* panel = Open({Account("a1", "Ann"), Account("a2", "Bob"), Account("a3", "Cy")});
  ASSERT_NE(panel, nullptr);
  AccountInfoUIControl* cy = panel->ShownRows()[2];
  // SetIsOn notifies the listeners, unlike the silent setter used when filling rows, so this takes
  // the same path as a player's tap and ends in OnSelect.
  Toggle(*cy)->SetIsOn(true);
  EXPECT_EQ(panel->SelectAccount->_id, "a3");
  EXPECT_THAT(On(*panel), ElementsAre(false, false, true)) << "one choice at a time";
  // OnSelect returns early for a toggle that is off, so a3 stays the choice and can still be
  // confirmed.
  Toggle(*cy)->SetIsOn(false);
  EXPECT_EQ(panel->SelectAccount->_id, "a3");

  panel->OnConfirm();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]._id, "a3");
}

// An empty list would leave the login waiting on a choice that cannot be
// made: it answers at once as no account.
TEST_F(AccountList, AnEmptyListAnswersAtOnceWithoutAnAccount) {
  AccountInfoListPanel::ShowPanel(AccountInfoList{},
                                  [this](const AccountInfo& inAccount) { answers.push_back(inAccount); });
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]._id, "");
  // A few frames give a panel that was wrongly requested the time to appear before its absence is
  // checked.
  Frames(5);
  EXPECT_EQ(Shown<AccountInfoListPanel>(), nullptr);
}

}  // namespace
