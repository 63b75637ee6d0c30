// The headless test client against the dev server program: a blank login
// makes a new account, the account takes the name the server treats as a GM
// (its --gm-name rule), GM money and diamonds are added, and a fresh session
// of the same account shows them.

#include "engine/testing/EngineFixture.h"
#include "gm/AccountTetsHelper.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/LoginInfo.h"

#include <gtest/gtest.h>

#include "DevServerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr const char* kGmName = "GmTester";

class TestClientRoad : public engine::testing::EngineTest {};

TEST_F(TestClientRoad, ANewGmAccountGetsMoneyAndDiamondsThatAFreshSessionShows) {
  DevServerProcess server("test-client-road", {"--port", "0", "--gm-name", kGmName});
  const int port = server.PortOf("");
  ASSERT_GT(port, 0) << "the dev server did not start";
  AccountTetsHelper client("127.0.0.1:" + std::to_string(port));

  LoginInfo blank;
  blank.AID.clear();
  bool answered = false;
  client.CreateNewAccount(blank, [&](const AccountInfoList*) { answered = true; });
  ASSERT_TRUE(answered);
  ASSERT_NE(client.AccountData(), nullptr) << "no account made";
  const std::string id = client.AccountData()->Info->ID();
  ASSERT_FALSE(id.empty());

  bool named = false;
  client.AccountManager->SetName(kGmName, [&](const WWWError* error, const std::string*) {
    EXPECT_EQ(error, nullptr) << error->ToString();
    named = true;
  });
  ASSERT_TRUE(named);

  const int money = client.AccountData()->Info->Money;
  const int gold = client.AccountData()->Info->Gold();
  client.GMAddMoney(1234);
  client.GMAddGold(56);
  client.RequeryAccount();
  ASSERT_NE(client.AccountData(), nullptr) << "the fresh session has no account";
  EXPECT_EQ(client.AccountData()->Info->ID(), id) << "the same account";
  EXPECT_EQ(client.AccountData()->Info->Money, money + 1234);
  EXPECT_EQ(client.AccountData()->Info->Gold(), gold + 56);
}

}  // namespace
