#include "startup/AccountManager.h"

#include "foundation/app/testing/AppTestFixture.h"

#include <gtest/gtest.h>

using app_testing::AppTest;

namespace {

class AccountManagerTest : public AppTest {};

TEST_F(AccountManagerTest, LoginStepsTravelByName) {
  const std::pair<AccountManager::LoginStep, const char*> steps[] = {
      {AccountManager::LoginStep::OpenApp, "OpenApp"},
      {AccountManager::LoginStep::PlayCG, "PlayCG"},
      {AccountManager::LoginStep::HotPatch, "HotPatch"},
      {AccountManager::LoginStep::Logined, "Logined"}};
  for (const auto& [step, name] : steps) {
    EXPECT_EQ(AccountManager::LoginStepName(step), name);
    EXPECT_EQ(AccountManager::GetGetStepIndex(name), static_cast<int>(step));
  }
  EXPECT_EQ(AccountManager::GetGetStepIndex("openapp"), -1);
  EXPECT_EQ(AccountManager::GetGetStepIndex(""), -1);

  AccountManager root;
  bool answered = false;
  root.LoginProcessRecord(AccountManager::LoginStep::Logined, [&] { answered = true; });
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(http->sent[0].route, "AccountHandler.LoginLog");
  EXPECT_EQ(boost::json::serialize(http->sent[0].body), R"({"DeviceID":"headless-desktop","LoginStep":"Logined"})");
  EXPECT_TRUE(answered);
}

TEST_F(AccountManagerTest, NoPlayTimeReportWithoutTheApplicationObject) {
  AccountManager root;
  root.GameTime = 12.7f;
  root.SendDataAnalysis();
  EXPECT_TRUE(http->sent.empty());
  EXPECT_EQ(root.ElapsedTime, 0);
}

}  // namespace
