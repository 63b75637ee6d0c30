#pragma once

#include "app/testing/AppTestFixture.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "social/ChatManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace social_testing {

// The recording client of the app tests, which can also refuse a route
// with the server's error text split as the request layer splits it (the
// friend routes name a refusal in the Message).
class SocialHttpClient : public app_testing::RecordingHttpClient {
 public:
  void request(const std::string& inRoute, const boost::json::object& inMsg,
               const RequestCallback& inCallBack) override {
    if (auto refusal = refusals.find(inRoute); refusal != refusals.end()) {
      sent.push_back({inRoute, inMsg});
      if (onRequest) onRequest(inRoute, inMsg);
      inCallBack(&refusal->second, nullptr);
      return;
    }
    RecordingHttpClient::request(inRoute, inMsg, inCallBack);
  }

  std::map<std::string, WWWError, std::less<>> refusals;
};

// An account root signed in as "acc-1" on server "1" ("Ann", friend code
// "C-1", guild "g-1"), not through a login, whose requests the recording client answers
// at once: a scripted refusal, else a scripted reply, else {}. The game
// clock stands at 2024-03-10 12:00. Texts read as their keys; the chat's
// ban list starts empty.
class SocialTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    using namespace std::chrono;
    engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + hours(4)));
    client = std::make_shared<SocialHttpClient>();
    http = client;
    AccountManager::DefaultHttpClient = client;
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    AccountInfo& info = *root->AccountData->Info;
    info._id = "acc-1";
    info.Name = "Ann";
    info.HeadPic = "5";
    info.HeadFrame = "2";
    info.Guild = "g-1";
    root->CUID = "C-1";
    // What a login leaves the request layer adding to every request.
    root->HttpManager->CommandParameter = {{"AID", "acc-1"}, {"DBID", "1"}};
    ChatManager::Blacklist.clear();
    log = std::make_unique<engine::testing::LogCapture>();
  }

  void TearDown() override {
    log.reset();
    root.reset();
    ChatManager::Blacklist.clear();
    LocalizationText::ResetAll();
    LocalizationText::CurrentLanguage = Languages::CHS;
    engine::WallClock::UseSystemClock();
    AppTest::TearDown();
  }

  void Answer(const std::string& inRoute, std::string_view inJson) {
    client->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  // The server refuses the route with "inID_inMessage".
  void Refuse(const std::string& inRoute, std::string inID, std::string inMessage) {
    client->refusals[inRoute] = WWWError(std::move(inID), std::move(inMessage));
  }
  std::vector<std::string> Routes() const {
    std::vector<std::string> routes;
    for (const auto& request : client->sent) routes.push_back(request.route);
    return routes;
  }
  // The body of the last request of the route; {} when none was sent.
  boost::json::object LastBody(const std::string& inRoute) const {
    const auto sent = client->Routes(inRoute);
    return sent.empty() ? boost::json::object{} : sent.back().body;
  }
  static boost::json::object Json(std::string_view inText) { return boost::json::parse(inText).as_object(); }

  // A list entry of a player as the server sends it.
  static std::string Entry(const std::string& inAID, const std::string& inName, const std::string& inLastLogin) {
    return R"({"Info":{"AID":")" + inAID + R"(","Name":")" + inName + R"(","LastLogin":")" + inLastLogin + R"("}})";
  }

  std::shared_ptr<SocialHttpClient> client;
  std::unique_ptr<AccountManager> root;
  std::unique_ptr<engine::testing::LogCapture> log;
};

}  // namespace social_testing
