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

// The dev server program on a free port; its output goes to a file the
// test reads.
class DevServerProcess {
 public:
  DevServerProcess() {
    output_ = std::filesystem::temp_directory_path() / ("test-client-road-" + std::to_string(::getpid()) + ".log");
    pid_ = ::fork();
    if (pid_ == 0) {
      FILE* out = std::freopen(output_.c_str(), "w", stdout);
      if (!out) ::_exit(127);
      ::dup2(::fileno(stdout), STDERR_FILENO);
      ::execl(DEVSERVER_PATH, DEVSERVER_PATH, "--port", "0", "--gm-name", kGmName, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~DevServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(10ms);
      if (::waitpid(pid_, &status, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
      }
    }
    std::error_code ec;
    std::filesystem::remove(output_, ec);
  }
  // The port of the "listening on 127.0.0.1:PORT" line, once printed.
  int Port(std::chrono::milliseconds inLimit = 10s) const {
    const std::regex line("^listening on 127\\.0\\.0\\.1:([0-9]+)$");
    const auto end = std::chrono::steady_clock::now() + inLimit;
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(output_);
      for (std::string text; std::getline(in, text);) {
        std::smatch found;
        if (std::regex_match(text, found, line)) return std::stoi(found[1]);
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  std::filesystem::path output_;
};

class TestClientRoad : public engine::testing::EngineTest {};

TEST_F(TestClientRoad, ANewGmAccountGetsMoneyAndDiamondsThatAFreshSessionShows) {
  DevServerProcess server;
  const int port = server.Port();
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
