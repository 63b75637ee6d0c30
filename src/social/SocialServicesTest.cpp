// What the stage entry, the stage results and the battle ask of the friends,
// as the game installs it, on the signed-in account's managers.

#include "app/GameControl.h"
#include "app/GameServices.h"
#include "app/testing/AppTestFixture.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "battle/stage/StageEntryServices.h"
#include "battle/stage/StageManager.h"
#include "social/FriendFightHelpManager.h"
#include "social/FriendManager.h"
#include "startup/AccountManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SocialServicesTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Emptied before Install, so a hook that a test finds set was filled by this Install and not
    // by an earlier test.
    ResetHooks();
    GameServices::Install();
    // A borrowed pointer: GameControl keeps the ownership.
    root = GameControl::Instance()->AccountManager.get();
    root->AccountData = std::make_shared<AccountData>();
  }
  void TearDown() override {
    // Cleared while the base fixture still stands; these hooks are static and would last beyond
    // this test.
    ResetHooks();
    AppTest::TearDown();
  }
  static void ResetHooks() {
    StageEntryServices::Reset();
    StageManager::Neighbours = {};
    HelpersControl::Services = {};
    LevelDesignPolicy::Services = {};
  }
  ::AccountManager* root = nullptr;
};

TEST_F(SocialServicesTest, TheFriendHooksAnswerFromTheSignedInAccountsManagers) {
  const auto& isFriend = StageEntryServices::Current().FriendManager.IsGameFriend;
  ASSERT_TRUE(isFriend);
  ASSERT_TRUE(LevelDesignPolicy::Services.FriendNames);
  EXPECT_FALSE(isFriend("f-1")) << "no friends asked for yet";
  EXPECT_THAT(LevelDesignPolicy::Services.FriendNames(), IsEmpty());

  // The answer is stored under its route before the query runs. The checks right after rely on it
  // being handled before QueryGameFriends returns.
  http->replies["FriendHandler.QueryGameFriends"] =
      boost::json::parse(R"({"Friends":[{"Info":{"AID":"f-1","Name":"Bo"}}]})").as_object();
  root->FriendManager->QueryGameFriends(nullptr);
  // The same hook now answers differently for f-1, so it looks at the manager's friends on each
  // call and not at a copy taken by Install.
  EXPECT_TRUE(isFriend("f-1"));
  EXPECT_FALSE(isFriend("f-2"));
  EXPECT_THAT(LevelDesignPolicy::Services.FriendNames(), ElementsAre("Bo"));

  ASSERT_TRUE(HelpersControl::Services.FindLenderAccount);
  http->replies["FriendFightHelpHandler.QueryFriendHelper"] = boost::json::parse(
      R"({"List":[{"FightAccountData":{"Info":{"_id":"f-1"},"RoleMap":{"3":{"_id":"h-1","StaticID":"3"}}}}]})")
                                                                  .as_object();
  root->FriendFightHelpManager->QueryFriendHelper(nullptr);
  // Only the hero's _id is filled in: h-1 is enough to find f-1, the account that lent it.
  RoleData lent;
  lent._id = "h-1";
  const AccountData* lender = HelpersControl::Services.FindLenderAccount(lent);
  ASSERT_NE(lender, nullptr);
  EXPECT_EQ(lender->ID(), "f-1");

  ASSERT_TRUE(StageManager::Neighbours.SetFriendFightHelpData);
  FriendFightHelpData used;
  used.UsedAIDs = {"f-1"};
  // Here data goes the other way: the stage side hands over a record, and the manager must hold it
  // afterwards.
  StageManager::Neighbours.SetFriendFightHelpData(used);
  ASSERT_TRUE(root->FriendFightHelpManager->FriendFightHelpData());
  EXPECT_THAT(root->FriendFightHelpManager->FriendFightHelpData()->UsedAIDs, ElementsAre("f-1"));
}

}  // namespace
