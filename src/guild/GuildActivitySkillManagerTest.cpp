/*
 * Checks that raising a skill charges the local points and that the skill query is served from the
 * account record. Each test prepares a reply or an error for a route, calls the manager and then
 * looks at the callback, the account record, the point count and the recorded requests. The tables
 * are static, so the fixture loads them before each test and clears them afterwards.
 */
#include "guild/GuildActivitySkillManager.h"

#include "app/testing/AppTestFixture.h"
#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "startup/AccountManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Skill "A" with levels costing 10, 20 and 40; the account holds 100
// contribution points.
class GuildActivitySkillRequests : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n20,0,99999\n", true));
    ASSERT_TRUE(GuildActivityQuestSkillStaticData::InitStaticData("ID,Element,MaxLv\nA,0,3\n", true));
    ASSERT_TRUE(GuildActivityQuestSkillLevelStaticData::InitStaticData("Level,Cost\n1,10\n2,20\n3,40\n", true));
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<::AccountData>();
    root->AccountData->Info->_id = "S";
    // The stack has two ids: "20" is the table id it is looked up by, "p1" the id of this one
    // stack, by which the cost is taken.
    ItemData points;
    points._id = "p1";
    points._StaticID = "20";
    points.Count = 100;
    root->ItemManager->UpdateClientItem(points);
  }
  void TearDown() override {
    root.reset();
    GuildActivityQuestSkillLevelStaticData::ClearStaticData();
    GuildActivityQuestSkillStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    AppTest::TearDown();
  }
  GuildActivitySkillManager& skills() { return *root->GuildActivitySkillManager; }
  // Gives 0 when no stack is held, so a test can compare numbers without a null check.
  int32_t Points() const {
    const ItemData* held = root->ItemManager->GetItemByID("20");
    return held ? held->Count : 0;
  }

  std::unique_ptr<AccountManager> root;
};

// The reply reports level 2, so the cost of that level is due: 100 - 20 = 80. Charging the level
// left behind would give 90.
TEST_F(GuildActivitySkillRequests, ARaiseTakesTheNewLevelsCostFromThePoints) {
  http->replies["GuildActivitySkillHandler.AddSkill"] = boost::json::parse(R"({"SkillLv":{"A":2}})").as_object();
  const GuildActivityQuestSkillData* answered = nullptr;
  skills().AddSkill("A", [&](const GuildActivityQuestSkillData* data) { answered = data; });
  EXPECT_EQ(http->Routes("GuildActivitySkillHandler.AddSkill").back().body.at("Skill"), "A");
  ASSERT_NE(answered, nullptr);
  ASSERT_TRUE(root->AccountData->GuildActivityQuestSkillData);
  EXPECT_EQ(*root->AccountData->GuildActivityQuestSkillData->SkillLv.Find("A"), 2);
  EXPECT_EQ(Points(), 80) << "level 2 costs 20";

  // The earlier reply for this route is still set; the error takes precedence over it. Points and
  // level must stay at 80 and 2, which shows that the cost is taken only after a success.
  http->errors["GuildActivitySkillHandler.AddSkill"] = "Error_PointNotEnough";
  bool failed = false;
  skills().AddSkill("A", [&](const GuildActivityQuestSkillData* data) { failed = data == nullptr; });
  EXPECT_TRUE(failed);
  EXPECT_EQ(Points(), 80);
  EXPECT_EQ(*root->AccountData->GuildActivityQuestSkillData->SkillLv.Find("A"), 2);
}

TEST_F(GuildActivitySkillRequests, TheQueryAnswersFromTheAccountUnlessForced) {
  http->replies["GuildActivitySkillHandler.QueryData"] = boost::json::parse(R"({"SkillLv":{"A":1}})").as_object();
  // Unforced, but no record is held yet, so the request goes out. The null callback is allowed,
  // and the reply is stored all the same.
  skills().QueryData(false, nullptr);
  ASSERT_EQ(http->Routes("GuildActivitySkillHandler.QueryData").size(), 1u) << "none held: asked";
  // Now a record is held, so the number of requests stays at 1.
  skills().QueryData(false, nullptr);
  EXPECT_EQ(http->Routes("GuildActivitySkillHandler.QueryData").size(), 1u);

  http->errors["GuildActivitySkillHandler.QueryData"] = "x";
  bool failed = false;
  // Forcing skips the held record. When the request fails the callback gets null, not the older
  // record, although that one stays in the account.
  skills().QueryData(true, [&](const GuildActivityQuestSkillData* data) { failed = data == nullptr; });
  EXPECT_TRUE(failed);
  EXPECT_EQ(*root->AccountData->GuildActivityQuestSkillData->SkillLv.Find("A"), 1) << "a failure keeps the record";
}

}  // namespace
