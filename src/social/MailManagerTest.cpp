/*
 * Drives the mail manager against scripted answers and refusals, then checks the bodies sent and
 * the mails left in the box. The manager's callbacks have run by the time each call returns, so
 * nothing here waits. Most tests start from the same three queried mails and compare the box as
 * short strings that show order and taken state together. The static tables are filled before each
 * test and cleared after it, because they outlive the fixture object.
 */
#include "social/MailManager.h"

#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "social/model/MailStaticData.h"
#include "social/testing/SocialFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Mail types "plain" and "gift", and "once" whose mails leave the box when
// taken.
class MailManagerTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    // The gift row leaves AutoDelete empty where plain has 0. Both have to count as not
    // self-deleting: the taking tests expect m-plain and m-gift to stay in the box.
    ASSERT_TRUE(MailStaticData::InitStaticData(
        "ID,From,Title,Content,AutoDelete\nplain,F,T,C,0\ngift,F,T,C,\nonce,F,T,C,1\n", true));
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n3001,16,999\n", true));
  }
  void TearDown() override {
    MailStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    SocialTest::TearDown();
  }
  MailManager& mail() { return *root->MailManager; }

  // "m-plain" (10:00), "m-once" (11:00, 3001 x2) and "m-gift" (09:00).
  void Query() {
    // The rows arrive as 10:00, 11:00, 9:00, so neither the answer's order nor its reverse gives
    // the newest-first order the tests expect.
    Answer("MailHandler.QueryAllMail", R"({"Mails":[
        {"_id":"m-plain","StaticID":"plain","CreateTime":"2024/3/10 10:0:0"},
        {"_id":"m-once","StaticID":"once","CreateTime":"2024/3/10 11:0:0","Items":{"3001":2}},
        {"_id":"m-gift","StaticID":"gift","CreateTime":"2024/3/10 9:0:0","Items":{"3001":1}}]})");
    bool called = false;
    mail().QueryAllMail([&] { called = true; });
    ASSERT_TRUE(called);
  }
  // Lists the ids in box order with a "+" after a taken mail, so one comparison covers order,
  // membership and the taken mark.
  std::vector<std::string> IDs() const {
    std::vector<std::string> ids;
    for (const MailData& m : root->MailManager->Mails) ids.push_back(m._id + (m.Received ? "+" : ""));
    return ids;
  }
};

TEST_F(MailManagerTest, AQueryReplacesTheBoxNewestFirstAndAFailureKeepsIt) {
  Query();
  EXPECT_EQ(LastBody("MailHandler.QueryAllMail"), Json(R"({"AID":"acc-1","DBID":"1"})"));
  EXPECT_THAT(IDs(), ElementsAre("m-once", "m-plain", "m-gift"));
  Refuse("MailHandler.QueryAllMail", "E0001", "no network");
  bool called = false;
  mail().QueryAllMail([&] { called = true; });
  EXPECT_TRUE(called) << "the screens redraw the old list";
  EXPECT_EQ(mail().Mails.size(), 3u);

  client->refusals.clear();
  // An answer without a Mails key is a success with no mail and empties the box, unlike the
  // refusal above, which left all three. The call also has to accept a null callback.
  Answer("MailHandler.QueryAllMail", "{}");
  mail().QueryAllMail(nullptr);
  EXPECT_THAT(mail().Mails, IsEmpty());
}

TEST_F(MailManagerTest, ADeleteSendsTheMailWhoAndTheAccountInThatOrder) {
  Query();
  std::vector<bool> answers;
  // Index 1 is m-plain, second after the newest-first sort.
  mail().DelMail(mail().Mails[1], MailManager::Delete::Player, [&](bool ok) { answers.push_back(ok); });
  const boost::json::object body = LastBody("MailHandler.DelMail");
  // JSON objects compare equal whatever their key order, so the order is checked by walking the
  // object, which gives its keys as inserted.
  std::vector<std::string> keys;
  for (const auto& entry : body) keys.emplace_back(entry.key());
  // The iterator range below needs at least three keys.
  ASSERT_GE(keys.size(), 3u);
  EXPECT_THAT(std::vector<std::string>(keys.begin(), keys.begin() + 3), ElementsAre("_id", "_Deleter", "AID"));
  EXPECT_EQ(body.at("_id"), "m-plain");
  EXPECT_EQ(body.at("_Deleter"), 1) << "a number, not a name";
  EXPECT_THAT(IDs(), ElementsAre("m-once", "m-gift"));

  Refuse("MailHandler.DelMail", "Error!  No Mail !!!", "");
  mail().DelMail(mail().Mails[0], MailManager::Delete::Player, [&](bool ok) { answers.push_back(ok); });
  EXPECT_THAT(IDs(), ElementsAre("m-once", "m-gift"));
  EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(MailManagerTest, TakingEveryAttachmentMarksEveryMailAndDropsTheSelfDeletingOnes) {
  Query();
  // The answer names items but no mails, so the manager has to mark the mails by itself. The count
  // of 3 is m-once's two plus m-gift's one.
  Answer("MailHandler.ReceiveAllMail", R"({"Items":[{"_id":"i-1","_StaticID":"3001","Count":3}]})");
  std::vector<std::string> granted;
  mail().ReceiveAllMail([&](const std::vector<ItemData>* items) {
    ASSERT_NE(items, nullptr);
    for (const ItemData& item : *items) granted.push_back(item.StaticID());
  });
  EXPECT_THAT(IDs(), ElementsAre("m-plain+", "m-gift+"));
  EXPECT_THAT(granted, ElementsAre("3001"));
  EXPECT_EQ(root->ItemManager->GetItemCount("3001"), 3);
}

TEST_F(MailManagerTest, ReceivingOneMailMarksItAndAFailureChangesNothing) {
  Query();
  Refuse("MailHandler.ReceiveMail", "E0001", "Error! Already Get !!!");
  // Tells three outcomes apart: unset when the callback did not run, null for a failure, a list
  // for a success.
  std::optional<const std::vector<ItemData>*> answer;
  mail().ReceveMail(mail().Mails[2], [&](const std::vector<ItemData>* items) { answer = items; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, nullptr);
  EXPECT_THAT(IDs(), ElementsAre("m-once", "m-plain", "m-gift"));

  client->refusals.clear();
  mail().ReceveMail(mail().Mails[2], nullptr);
  EXPECT_EQ(LastBody("MailHandler.ReceiveMail"), Json(R"({"AID":"acc-1","_id":"m-gift","DBID":"1"})"));
  EXPECT_THAT(IDs(), ElementsAre("m-once", "m-plain", "m-gift+"));
  // A copy, because taking this mail removes it from the box and the last call needs it again.
  const MailData once = mail().Mails[0];
  int empty = -1;
  mail().ReceveMail(once, [&](const std::vector<ItemData>* items) { empty = items ? int(items->size()) : -1; });
  EXPECT_EQ(empty, 0) << "nothing granted is an empty list, not a failure";
  EXPECT_THAT(IDs(), ElementsAre("m-plain", "m-gift+")) << "a self-deleting type leaves once taken";

  // 7 stands for a list that is not null, which the 0 left by the previous call cannot be mistaken
  // for.
  mail().ReceveMail(once, [&](const std::vector<ItemData>* items) { empty = items ? 7 : -1; });
  EXPECT_EQ(empty, 7) << "a mail no longer held: the rest of the answer still applies";
}

TEST_F(MailManagerTest, TestMailsAreLocalAndTheServersTestMailIsAsked) {
  mail().CreateTestMail();
  EXPECT_THAT(Routes(), IsEmpty());
  ASSERT_EQ(mail().Mails.size(), 3u);
  EXPECT_EQ(mail().Mails[0].StaticID, "1");
  EXPECT_EQ(mail().Mails[0].Items, (std::map<std::string, int>{{"32", 100}, {"33", 100}, {"34", 100}}));
  EXPECT_THAT(mail().Mails[1].Contents, ElementsAre("Test 1", "Test 2"));
  EXPECT_EQ(mail().Mails[2].Items, (std::map<std::string, int>{{"33", 100}}));
  mail().GMTestMail();
  EXPECT_EQ(LastBody("MailHandler.SendTestMail"), Json(R"({"AID":"acc-1","DBID":"1"})"));
}

}  // namespace
