#pragma once

#include "app/AppServices.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hero_testing {

// An account root whose requests go to the in-process game server through
// the real request layer, with the hero tables emptied before and after.
class HeroServicesTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    ResetHeroTables();
    root = std::make_unique<AccountManager>();
  }
  void TearDown() override {
    root.reset();
    RequestLayerTest::TearDown();
    ResetHeroTables();
    AppServices::Reset();
  }


  std::vector<std::string> Routes() {
    std::vector<std::string> routes;
    for (const auto& request : server_.Requests()) routes.push_back(request.route);
    return routes;
  }

  // Runs frames until `done` holds; a failed wait fails the test.
  void WaitUntil(const std::function<bool()>& done) { ASSERT_TRUE(Pump(done)) << "no answer"; }

  // Signs the root in as account "a1" on server "3" with the given extra
  // members of the login answer (heroes, items, skills, chart).
  void SignIn(boost::json::object extra = {}) {
    boost::json::object account{
        {"Info", {{"_id", "a1"}, {"DBID", "3"}, {"Name", "Ann"}, {"Level", 4}, {"Money", 1000}}}};
    for (auto& [key, value] : extra) account[key] = value;
    AnswerJson("AccountHandler.Login", account);
    bool done = false;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      EXPECT_EQ(error, nullptr) << error->ToString();
      done = true;
    });
    WaitUntil([&] { return done; });
    ASSERT_NE(root->AccountData, nullptr);
  }

  std::unique_ptr<AccountManager> root;
};

}  // namespace hero_testing
