#pragma once

#include "app/testing/AppTestFixture.h"
#include "engine/runtime/WallClock.h"
#include "items/ItemManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace events_testing {

// An account root signed in as "acc-1" on server "7", not through a login,
// whose requests the recording client answers at once: a scripted error id,
// else a scripted reply, else {} (an empty answer). The game clock (UTC+8)
// stands at 2024-03-10 12:00 until a test moves it.
class EventsTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetGameClock(12, 0);
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    AccountInfo& info = *root->AccountData->Info;
    info._id = "acc-1";
    info.DBID = "7";
    info.Name = "Ann";
    root->HttpManager->CommandParameter = {{"AID", "acc-1"}, {"DBID", "7"}};
  }

  void TearDown() override {
    root.reset();
    engine::WallClock::UseSystemClock();
    AppTest::TearDown();
  }

  // The game clock at that time of 2024-03-10 plus inDays days.
  static void SetGameClock(int inHour, int inMinute, int inSecond = 0, int inDays = 0) {
    using namespace std::chrono;
    engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + days(inDays) + hours(inHour - 8) +
                                             minutes(inMinute) + seconds(inSecond)));
  }

  void Answer(const std::string& inRoute, std::string_view inJson) {
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  void Refuse(const std::string& inRoute) { http->errors[inRoute] = "Error NoData"; }
  std::size_t Sent(std::string_view inRoute) const { return http->Routes(inRoute).size(); }
  boost::json::object LastBody(std::string_view inRoute) const {
    const auto sent = http->Routes(inRoute);
    return sent.empty() ? boost::json::object{} : sent.back().body;
  }

  std::unique_ptr<AccountManager> root;
};

}  // namespace events_testing
