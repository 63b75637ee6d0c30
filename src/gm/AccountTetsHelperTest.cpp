/*
 * Checks the test client's one-time set-up, its choice of HTTP client and the requests it sends,
 * with no game server. The fixture swaps the process-wide steps for counters, and a recording
 * client stands in through the factory, answering by route name and keeping each request's body.
 * Both hooks are static, so TearDown puts them back for the next test.
 */
#include "gm/AccountTetsHelper.h"

#include "app/testing/AppTestFixture.h"
#include "engine/testing/EngineFixture.h"
#include "net/HttpManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

class AccountTetsHelperTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The four entries follow the member order of InitSteps: table test, table load, key test, key
    // load.
    AccountTetsHelper::Steps() = {[this] { return tablesStarted > 0; },
                                  [this] {
                                    // Long enough for a second client to reach the lock.
                                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                    // Counted after the sleep, so for those 50 ms a second client
                                    // not held back by the lock would still read 0 and load the
                                    // tables again.
                                    ++tablesStarted;
                                  },
                                  [this] { return keysRead > 0; }, [this] { ++keysRead; }};
  }
  void TearDown() override {
    // The steps capture this fixture and the factories capture locals of a test, so neither may
    // outlive the test.
    AccountTetsHelper::HttpClientFactory = nullptr;
    AccountTetsHelper::ResetStepsForTests();
    EngineTest::TearDown();
  }
  // Atomic because the steps run on the threads that build the clients.
  std::atomic<int> tablesStarted = 0;
  std::atomic<int> keysRead = 0;
};

TEST_F(AccountTetsHelperTest, TwoClientsBuiltAtOnceSetUpTheTablesAndKeysOnce) {
  std::unique_ptr<AccountTetsHelper> a, b;
  std::thread first([&] { a = std::make_unique<AccountTetsHelper>("127.0.0.1:9"); });
  std::thread second([&] { b = std::make_unique<AccountTetsHelper>("127.0.0.1:9"); });
  // Both threads must be finished before the counters and the two pointers they fill are read.
  first.join();
  second.join();
  EXPECT_EQ(tablesStarted, 1);
  EXPECT_EQ(keysRead, 1);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->Client(), b->Client()) << "each client has its own connection";
}

TEST_F(AccountTetsHelperTest, TheFactorysClientIsUsedAndANullAnswerFallsBack) {
  auto recording = std::make_shared<app_testing::RecordingHttpClient>();
  AccountTetsHelper::HttpClientFactory = [&](const std::string& url) -> std::shared_ptr<HttpClient> {
    // Any other address gets null, which sends the constructor to its fallback; the second client
    // below takes that path.
    return url == "scripted" ? recording : nullptr;
  };
  AccountTetsHelper scripted("scripted");
  EXPECT_EQ(scripted.Client(), recording);
  EXPECT_EQ(scripted.AccountManager->HttpManager->HttpClient, recording);
  AccountTetsHelper plain("127.0.0.1:9");
  ASSERT_NE(plain.Client(), nullptr);
  EXPECT_NE(plain.Client(), recording);
  EXPECT_EQ(plain.AccountManager->HttpManager->HttpClient, plain.Client());
}

TEST_F(AccountTetsHelperTest, AgingTheAccountReportsTheAnswerAndSignsInAgainEitherWay) {
  auto recording = std::make_shared<app_testing::RecordingHttpClient>();
  // The scripted login gives the account the id a1, which the ageing request and the second login
  // must then carry.
  recording->replies["AccountHandler.Login"] =
      boost::json::parse(R"({"Info": {"_id": "a1", "DBID": "2", "Name": "T"}})").as_object();
  AccountTetsHelper::HttpClientFactory = [&](const std::string&) { return recording; };
  AccountTetsHelper client("scripted");
  client.CreateNewAccount("2");
  ASSERT_NE(client.AccountData(), nullptr);
  EXPECT_EQ(recording->Routes("AccountHandler.Login").back().body.at("AID"), "") << "a blank login makes the account";

  std::optional<bool> aged;
  // The optional starts empty, so a value right after the call shows that the callback ran before
  // the method returned.
  client.GMSetAccountCreateTime(48, [&](bool ok) { aged = ok; });
  ASSERT_TRUE(aged.has_value());
  EXPECT_TRUE(*aged);
  const boost::json::object sent = recording->Routes("GMHandler.GMSetAccountCreateTime").back().body;
  EXPECT_EQ(sent.at("AddHour"), 48);
  EXPECT_EQ(sent.at("AID"), "a1");
  // One login made the account and the second followed the ageing; the refusal below brings the
  // third.
  ASSERT_EQ(recording->Routes("AccountHandler.Login").size(), 2u);
  EXPECT_EQ(recording->Routes("AccountHandler.Login").back().body.at("AID"), "a1");
  EXPECT_TRUE(recording->Routes("AccountHandler.Login").back().body.contains("NSession")) << "as a new session";

  recording->errors["GMHandler.GMSetAccountCreateTime"] = "Version Disable";
  // Emptied so that the answer from the first call cannot pass for the second.
  aged.reset();
  client.GMSetAccountCreateTime(1, [&](bool ok) { aged = ok; });
  ASSERT_TRUE(aged.has_value());
  EXPECT_FALSE(*aged);
  EXPECT_EQ(recording->Routes("AccountHandler.Login").size(), 3u) << "signed in again after a refusal too";
}

TEST_F(AccountTetsHelperTest, LevellingEveryEquipmentOfAnAccountWithoutAnySendsNothing) {
  auto recording = std::make_shared<app_testing::RecordingHttpClient>();
  AccountTetsHelper::HttpClientFactory = [&](const std::string&) { return recording; };
  AccountTetsHelper client("scripted");
  // An account with no items gets past the check for missing data, so it is the empty inventory
  // that leaves nothing to send.
  client.AccountManager->AccountData = std::make_shared<AccountData>();
  client.SetAllEquipItemToLevel(10);
  client.SetAllEquipItemToMaxLevel();
  EXPECT_TRUE(recording->Routes("GMHandler.GMSetItemLv").empty());
}

}  // namespace
