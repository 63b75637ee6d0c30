#pragma once

#include "app/testing/AppTestFixture.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/BaseBitData.h"
#include "hero/model/HeadFrameStaticData.h"
#include "items/model/ItemStaticData.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/TeachingStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace quest_testing {

// An account root signed in as "acc-1" (level 6), not through a login, whose
// requests the recording client answers at once: a scripted error, else a
// scripted reply, else {}. The game clock stands at 2024-03-10 12:00. The
// tables hold the rows each test loads, a level row for level 6, the stack
// item "3001" and three portrait frames earned at 0, 2 and 3 achievements.
class QuestTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    using namespace std::chrono;
    engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + hours(4)));
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n3001,16,999\n", true));
    ASSERT_TRUE(LevelEventStaticData::InitStaticData("Level\n6\n", true));
    ASSERT_TRUE(HeadFrameStaticData::InitStaticData("ID,IconName,AchievementCount\n1,F1,0\n2,F2,2\n3,F3,3\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "acc-1";
    root->AccountData->Info->Level = 6;
    root->HttpManager->CommandParameter = {{"AID", "acc-1"}, {"DBID", "1"}};
  }

  void TearDown() override {
    root.reset();
    QuestStaticData::ClearStaticData();
    TeachingStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    LevelEventStaticData::ClearStaticData();
    HeadFrameStaticData::ClearStaticData();
    engine::WallClock::UseSystemClock();
    AppTest::TearDown();
  }

  ::AccountData& account() { return *root->AccountData; }

  void Answer(const std::string& inRoute, std::string_view inJson) {
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  void Refuse(const std::string& inRoute, const std::string& inID) { http->errors[inRoute] = inID; }
  // The request bodies of the route, in order.
  std::vector<boost::json::object> Bodies(const std::string& inRoute) const {
    std::vector<boost::json::object> bodies;
    for (const auto& sent : http->Routes(inRoute)) bodies.push_back(sent.body);
    return bodies;
  }
  static boost::json::object Json(std::string_view inText) { return boost::json::parse(inText).as_object(); }

  // The Base64 bit text with exactly these bits.
  static std::string Bits(std::initializer_list<int> inBits) {
    BaseBitData bits;
    for (int bit : inBits) bits.SetIndex(bit);
    return bits.GetBitString();
  }

  std::unique_ptr<AccountManager> root;
};

}  // namespace quest_testing
