/*
 * Tests the skill service against a signed-in account whose tables, inventory and server answers
 * are all set up in memory. Each test first queues a route's answer, then calls the service and
 * waits for its callback, and last reads the account, the inventory, the captured log or the sent
 * body. The checks and the material index need no request and are called directly. The service
 * shares the account objects with the tests, so a test can change a stack or a level in place and
 * the next call sees it.
 */
#include "hero/SkillManager.h"

#include "engine/core/GameObject.h"
#include "hero/model/SkillDataList.h"
#include "hero/testing/HeroServicesFixture.h"
#include "items/ItemManager.h"
#include "net/ConnectionUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::testing::LogCapture;
using hero_testing::Fill;

// The place of the first captured line holding the text.
std::optional<std::size_t> LineOf(const LogCapture& log, std::string_view text) {
  // One snapshot is searched, so the places of two texts found in an unchanged log can be compared
  // to tell which was written first.
  const std::vector<LogCapture::Line> lines = log.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.find(text) != std::string::npos) return i;
  return std::nullopt;
}

// Hero 7 at level 4 with 1000 coins, three skill books and a gem; chain K
// costs 500 coins and 2 books for level 2 (its dust at count 0, of which the
// account has none, and its ghost item without a row do not count) and
// needs hero level 5, 2000 coins and a gem for level 3.
class SkillManagerTest : public hero_testing::HeroServicesTest {
 protected:
  void SetUp() override {
    HeroServicesTest::SetUp();
    hero_testing::SetSkillRows({{"K", ""}, {"J", ""}});
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT\nbook,1,99\ngem,1,99\ndust,1,99\n");
    // A row holds the price of reaching its level, so an upgrade from level 1 reads row 2. Q has
    // upgrade rows but is left out of the skill rows above, which is what tells the two checks
    // apart later on.
    Fill<SkillUpgradeStaticData>(
        "Genre,SkillLevel,RoleLevel,CostMoney,mat1,cost1,mat2,cost2,mat3,cost3,SkillValue\n"
        "K,1,,,,,,,,,10\n"
        "K,2,3,500,book,2,dust,0,ghost,1,20\n"
        "K,3,5,2000,gem,1,,,,,30\n"
        "Q,1,,,,,,,,,1\n"
        "Q,2,,,,,,,,,1\n");
    Fill<CharacterStaticData>("ID,TYPE\n7,3\n");
    // The second hero ID, x7, is deliberately not an integer: it drives the branch that leaves out
    // the per-hero quest step.
    SignIn({{"RoleMap", {{"7", {{"StaticID", "7"}, {"Level", 4}}}}},
            {"Skills", boost::json::parse(R"({"SkillMap":{"7":[{"Genre":"K","Level":1},{"Genre":"J","Level":1}],
                                                          "x7":[{"Genre":"K","Level":1}]}})")},
            {"Items", boost::json::parse(R"([{"_id":"b1","_StaticID":"book","Count":3},
                                              {"_id":"g1","_StaticID":"gem","Count":1}])")}});
  }

  SkillManager& skills() { return *root->SkillManager; }
  RoleData& hero() { return *root->AccountData->GetRoleDataByID("7"); }
  SkillData& skill(const char* hero, const char* genre) { return *root->AccountData->Skills.GetSkillData(hero, genre); }

  // Turns the callback into a return value. Success answers with an empty text, so an answer that
  // never came needs a text of its own, "unanswered". The callback writes to a local, which is why
  // the wait must come before the return.
  std::string Upgrade(const std::string& role, const SkillData& skill) {
    std::optional<std::string> answer;
    skills().SkillUpgrade(role, skill, [&](const std::string& key) { answer = key; });
    WaitUntil([&] { return answer.has_value(); });
    return answer.value_or("unanswered");
  }
};

TEST_F(SkillManagerTest, BothRoutesSendTheirBodies) {
  AnswerJson("SkillHandler.QuerySkillList", {});
  AnswerError("SkillHandler.SkillUpgrade", "MoneyError");
  bool listed = false;
  skills().QuerySkillList([&] { listed = true; });
  WaitUntil([&] { return listed; });
  EXPECT_EQ(Sent("SkillHandler.QuerySkillList"), boost::json::parse(R"({"AID":"a1","DBID":"3"})").as_object());
  // The error answer keeps the account unchanged while the body is still recorded. The skill's
  // level is not part of that body, only the hero and the genre.
  Upgrade("7", SkillData{"K", 1});
  EXPECT_EQ(Sent("SkillHandler.SkillUpgrade"),
            boost::json::parse(R"({"AID":"a1","CharGenre":"7","Genre":"K","DBID":"3"})").as_object());
}

TEST_F(SkillManagerTest, TheChecksStopAtTheFirstFailureInTheirOrder) {
  struct Case {
    const char* name;
    int heroLevel;
    int skillLevel;
    int books;
    const char* key;
    bool canUpgrade;
  };
  // Each row passes the checks before the one it names. At level 2 the next row asks for hero
  // level 5 and 2000 coins: hero level 4 with 1000 coins fails both and must answer the level key,
  // while hero level 5 leaves only the money short. Two books exactly meet the price of two.
  const Case cases[] = {
      {"last level", 9, 3, 3, "UI_Skill_ErrMsg_SkillMaxLevelError", false},
      {"hero level before money", 4, 2, 3, "UI_Skill_ErrMsg_RoleLevelError", false},
      {"money", 5, 2, 3, "UI_Skill_ErrMsg_MoneyError", false},
      {"books", 4, 1, 1, "UI_Skill_ErrMsg_MaterialError", false},
      {"all there: the dust at count 0 is not asked for", 4, 1, 2, "", true},
      {"level 0: only the screens' test refuses it", 4, 0, 3, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero().Level = c.heroLevel;
    // This is the inventory's own stack, so setting its count changes what CheckSkillUpgradeCost
    // finds as well as what the map below hands to CanUpgradeSkill.
    ItemData* books = root->ItemManager->GetItemByID("book");
    books->Count = c.books;
    const SkillData tried{"K", c.skillLevel};
    EXPECT_EQ(skills().CheckSkillUpgradeCost(hero(), tried), c.key);
    SkillManager::MaterialMap stacks{{"book", books}};
    EXPECT_EQ(SkillManager::CanUpgradeSkill(hero(), &tried, root->AccountData->Info->Money, stacks), c.canUpgrade);
  }
  // Hero level 9 and 99999 coins rule out the other refusals. Q's level 2 row costs nothing, so
  // the account check passes, and only the screens' test looks for the skill row.
  hero().Level = 9;
  const SkillData noSkillRow{"Q", 1};
  EXPECT_EQ(skills().CheckSkillUpgradeCost(hero(), noSkillRow), "");
  EXPECT_FALSE(SkillManager::CanUpgradeSkill(hero(), &noSkillRow, 99999, {})) << "no skill-table row";
  EXPECT_FALSE(SkillManager::CanUpgradeSkill(hero(), nullptr, 99999, {}));
}

TEST_F(SkillManagerTest, ASuccessfulUpgradeReportsSpendsAndRaisesTheLevel) {
  // The reply is empty, so the new amounts come from the local table: 1000 - 500 coins and 3 - 2
  // books.
  AnswerJson("SkillHandler.SkillUpgrade", {});
  LogCapture log;
  EXPECT_EQ(Upgrade("7", skill("7", "K")), "");
  const auto first = LineOf(log, "[QuestManager] progress SkillUpgradeCount 1 0");
  const auto second = LineOf(log, "[QuestManager] progress SkillUpgradeCount_Role 7 1");
  // Both places must exist before they are dereferenced in the comparison.
  ASSERT_TRUE(first && second);
  EXPECT_LT(*first, *second);
  EXPECT_EQ(root->AccountData->Info->Money, 500);
  EXPECT_EQ(root->ItemManager->GetItemByID("book")->Count, 1);
  EXPECT_EQ(skill("7", "K").Level, 2);
  EXPECT_EQ(skill("x7", "K").Level, 1) << "only the hero's own entry";

  // The books run out in place: the stack stays, at 0, until the server's
  // next copy.
  root->ItemManager->GetItemByID("book")->Count = 2;
  // Without this the first upgrade's per-hero line would still be in the log and the check for its
  // absence would fail.
  log.Clear();
  // The skill passed here is a separate object, yet x7's stored entry rises: the service finds the
  // entry by hero and genre.
  EXPECT_EQ(Upgrade("x7", SkillData{"K", 1}), "");
  EXPECT_TRUE(log.Contains("progress SkillUpgradeCount 1 0"));
  EXPECT_FALSE(log.Contains("SkillUpgradeCount_Role")) << "the hero id is no integer";
  ASSERT_NE(root->ItemManager->GetItemByID("book"), nullptr);
  EXPECT_EQ(root->ItemManager->GetItemByID("book")->Count, 0);
  EXPECT_EQ(skill("x7", "K").Level, 2);
}

TEST_F(SkillManagerTest, AFailedUpgradeAnswersTheErrorsKeyAndSpendsNothing) {
  // The refusal comes from the server; the service sends the request although the account could
  // pay.
  AnswerError("SkillHandler.SkillUpgrade", "MoneyError");
  EXPECT_EQ(Upgrade("7", skill("7", "K")), "UI_Skill_ErrMsg_MoneyError");
  EXPECT_EQ(root->AccountData->Info->Money, 1000);
  EXPECT_EQ(root->ItemManager->GetItemByID("book")->Count, 3);
  EXPECT_EQ(skill("7", "K").Level, 1);
}

TEST_F(SkillManagerTest, TheSkillListReplacesTheAccountsUnderItsOverlay) {
  // The overlay needs a canvas to hang on and a prefab to be built from, so both are there before
  // the request.
  host_->canvas = engine::GameObject::Create("TopCanvas")->transform();
  WriteContent("UI/ConnectionUI.prefab", R"({"name": "ConnectionUI"})");
  AnswerJson("SkillHandler.QuerySkillList",
             boost::json::parse(R"({"SkillMap":{"7":[{"Genre":"J","Level":4}]}})").as_object());
  bool listed = false;
  skills().QuerySkillList([&] { listed = true; });
  // Checked before any waiting: the overlay must be up as soon as the request is made, not when
  // the reply arrives.
  ASSERT_NE(ConnectionUI::Instance(), nullptr);
  EXPECT_EQ(ConnectionUI::Instance()->FlagList, (std::vector<std::string>{"QuerySkillList"}));
  WaitUntil([&] { return listed; });
  EXPECT_TRUE(ConnectionUI::Instance()->FlagList.empty());
  // The hero had two skills and the reply names one, so a size of 1 shows a replacement and not a
  // merge.
  EXPECT_EQ(root->AccountData->Skills.GetUsedSkills("7").size(), 1u);
  EXPECT_EQ(skill("7", "J").Level, 4);

  AnswerError("SkillHandler.QuerySkillList", "Down");
  // A flag left true would end the next wait at once, before the failure had arrived. The callback
  // runs after a failure too.
  listed = false;
  skills().QuerySkillList([&] { listed = true; });
  WaitUntil([&] { return listed; });
  EXPECT_EQ(skill("7", "J").Level, 4) << "a failure leaves the list";
}

TEST_F(SkillManagerTest, TheMaterialIndexFollowsTheInventory) {
  skills().InitMaterialItem();
  // The dust is listed although its count is 0 and the account owns none; the ghost is not, having
  // no item row.
  EXPECT_EQ(skills().MaterialItemIDs, (std::set<std::string, std::less<>>{"book", "dust", "gem"}));
  ASSERT_EQ(skills().MaterialItemMap().count("book"), 1u);
  EXPECT_EQ(skills().MaterialItemMap().at("book")->Count, 3);

  // CostItem with the full count removes the stack, unlike an upgrade's spending, which leaves it
  // at 0. The index is not told, so MaterialItemMap itself has to drop the entry.
  root->ItemManager->CostItem("b1", 3);
  EXPECT_EQ(skills().MaterialItemMap().count("book"), 0u) << "a stack gone from the inventory is gone from the index";
  ItemData stranger = hero_testing::OwnedItem("s1", "stone");
  skills().UpdateMaterialItem(stranger);
  EXPECT_EQ(skills().MaterialItemMap().count("stone"), 0u) << "not a material";
  ItemData gem = *root->ItemManager->GetItemByUID("g1");
  skills().UpdateMaterialItem(gem);
  EXPECT_EQ(skills().MaterialItemMap().at("gem")->UID(), "g1");
}

}  // namespace
