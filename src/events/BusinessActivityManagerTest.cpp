/*
 * Drives the cached query, the claim helper and the business activity manager against canned
 * server replies and checks what is kept, what is sent and what the callbacks get. Each test sets
 * a route's outcome first, with Answer for a reply or Refuse for an error, then calls the code,
 * then counts requests with Sent or reads the last one with LastBody. Answers are checked straight
 * after each call, so the tests rely on callbacks having run by then. A route with neither outcome
 * set gives an empty reply, which the tests expect to count as a failure.
 */
#include "events/BusinessActivityManager.h"

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/testing/EventsFixture.h"
#include "startup/model/VersionControlManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using events_testing::EventsTest;

// A record kept per table run, as the top-up events keep theirs.
struct RunRecord : BaseBusinessActivityRecord {
  int Value = 0;
};
// Boost.Describe needs the base and the member named here; a field left out of the list is
// invisible to code that walks the described members.
BOOST_DESCRIBE_STRUCT(RunRecord, (BaseBusinessActivityRecord), (Value))

class BusinessActivity : public EventsTest {
 protected:
  BusinessActivityManager& events() { return *root->BusinessActivityManager; }
};

// Takes one query through four states: first fetch, cached answer, forced refusal and forced empty
// reply. Only the first may change the cache.
TEST_F(BusinessActivity, ATableIsCachedUntilForcedAndAFailedReplyKeepsTheCache) {
  business_activity::CachedQuery<RewardItems> table;
  // Handed to Query as the last argument, to run on a fetched table. The reply lists a with 3
  // before b with 1, so b in front shows that the sort took place.
  const auto byCount = [](RewardItems& t) {
    std::sort(t.AllRewardItems.begin(), t.AllRewardItems.end(),
              [](const RewardItem& a, const RewardItem& b) { return a.Count < b.Count; });
  };
  Answer("EventHandler.QueryTable", R"({"_id":"run-1","AllRewardItems":[{"ID":"a","Count":3},{"ID":"b","Count":1}]})");
  std::vector<std::shared_ptr<RewardItems>> answers;
  // Appends every answer, null ones too, so the index in answers is the number of the call.
  const auto keep = [&](std::shared_ptr<RewardItems> t) { answers.push_back(t); };

  table.Query(root.get(), "Test", "EventHandler.QueryTable", {}, false, keep, byCount);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_NE(answers[0], nullptr);
  EXPECT_EQ(answers[0]->AllRewardItems.front().ID, "b") << "rows sorted by the event's key";

  table.Query(root.get(), "Test", "EventHandler.QueryTable", {}, false, keep, byCount);
  EXPECT_EQ(Sent("EventHandler.QueryTable"), 1u) << "the cached table answers, nothing is sent";
  ASSERT_EQ(answers.size(), 2u) << "and the callback ran before the call returned";
  EXPECT_EQ(answers[1], answers[0]);

  Refuse("EventHandler.QueryTable");
  table.Query(root.get(), "Test", "EventHandler.QueryTable", {}, true, keep, byCount);
  EXPECT_EQ(Sent("EventHandler.QueryTable"), 2u) << "forced";
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2], nullptr) << "an error answers null";
  // An unforced call shows what the refusal left behind: had it emptied the cache, this call would
  // have been sent and refused as well.
  table.Query(root.get(), "Test", "EventHandler.QueryTable", {}, false, keep, byCount);
  EXPECT_EQ(answers[3], answers[0]) << "the older table stayed cached";

  // Both the error and the stored reply have to go, or the route would not fall back to an empty
  // reply.
  http->errors.clear();
  http->replies.erase("EventHandler.QueryTable");
  table.Query(root.get(), "Test", "EventHandler.QueryTable", {}, true, keep, byCount);
  EXPECT_EQ(answers.back(), nullptr) << "an empty reply counts as an error";
  EXPECT_EQ(table.Cache, answers[0]);
}

// Checks the gate that holds a record query back while the table it belongs to is not there.
TEST_F(BusinessActivity, ARecordKeptPerRunWaitsForItsTable) {
  business_activity::CachedQuery<RewardItems> table;
  business_activity::CachedQuery<RunRecord> record;
  Answer("EventHandler.QueryRecord", R"({"TableID":"run-1","Value":5})");
  // Captures the table by reference and is asked at query time, so the same lambda says no now and
  // yes once Cache is filled below.
  const auto run = [&] { return table.Cache != nullptr; };
  // Built anew for each query, because TableID exists only after the table does.
  const auto body = [&] {
    boost::json::object b;
    if (table.Cache) b["TableID"] = table.Cache->_id;
    return b;
  };
  int calls = 0;
  std::shared_ptr<RunRecord> got;
  const auto keep = [&](std::shared_ptr<RunRecord> r) {
    ++calls;
    got = r;
  };

  // The force flag is true here and still nothing goes out, so the gate comes before forcing. The
  // empty braces fill the argument that carried byCount in the test above.
  record.Query(root.get(), "Test", "EventHandler.QueryRecord", body(), true, keep, {}, run);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(Sent("EventHandler.QueryRecord"), 0u) << "no table run yet: null at once, nothing sent";

  // Sets the cache directly instead of querying, which is enough to open the gate.
  table.Cache = std::make_shared<RewardItems>();
  table.Cache->_id = "run-1";
  // The unforced call sends because no record is cached yet, the forced one sends despite the
  // record just stored. With the gated call before them that makes three callbacks but two
  // requests.
  record.Query(root.get(), "Test", "EventHandler.QueryRecord", body(), false, keep, {}, run);
  record.Query(root.get(), "Test", "EventHandler.QueryRecord", body(), true, keep, {}, run);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Sent("EventHandler.QueryRecord"), 2u) << "a forced query always sends";
  EXPECT_EQ(LastBody("EventHandler.QueryRecord").at("TableID"), "run-1");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Value, 5);
}

// Runs the same claim three times, against a refusal, an empty reply and a grant, and counts how
// often the mark callback fires.
TEST_F(BusinessActivity, AClaimMarksAndPaysOnlyWhenTheServerGrants) {
  int marks = 0;
  std::vector<bool> answered;
  const auto claim = [&] {
    // The first callback is the caller's own change of state, the second reports the items, or
    // null on a failure. Keeping them apart lets the test see that a failure still answers but
    // never marks.
    business_activity::Claim(*root, "Test", "EventHandler.Receive", {{"IndexID", 2}}, [&] { ++marks; },
                             [&](const std::vector<ItemData>* items) { answered.push_back(items != nullptr); });
  };
  Refuse("EventHandler.Receive");
  claim();
  http->errors.clear();
  claim();  // {}: an empty reply
  EXPECT_EQ(marks, 0) << "nothing changes on a failure";
  Answer("EventHandler.Receive", R"({"Items":[{"_id":"u1","_StaticID":"1","Count":50}]})");
  claim();
  EXPECT_EQ(marks, 1);
  EXPECT_THAT(answered, ::testing::ElementsAre(false, false, true));
}

// Follows the first-failure flag and its reward list from the login queries on, through an error
// for each, and then looks at a new account root.
TEST_F(BusinessActivity, TheLoginsFirstFailureRecordAndListAreCachedForTheDefeat) {
  // Rewarded 1 turns into a true flag; the reset in the next test sends 0 and expects false.
  Answer("FirstFailGameHandler.QueryFirstFailGameRecord", R"({"Rewarded":1})");
  events().QueryFirstFailGameRecord();
  EXPECT_TRUE(events().FirstFailGameRecord);
  EXPECT_EQ(LastBody("FirstFailGameHandler.QueryFirstFailGameRecord").at("DBID"), "7");
  Refuse("FirstFailGameHandler.QueryFirstFailGameRecord");
  events().QueryFirstFailGameRecord();
  EXPECT_TRUE(events().FirstFailGameRecord) << "an error keeps the flag";

  EXPECT_EQ(events().CachedFirstFailGameRewardTable(), nullptr);
  // A null callback is allowed, since this query may be made just to fill the cache. No reply is
  // set for the route yet, so it comes back empty.
  events().QueryFirstFailGameRewardTable(nullptr);
  EXPECT_EQ(events().CachedFirstFailGameRewardTable(), nullptr) << "an empty answer stores nothing";
  Answer("BusinessActivityHandler.QueryFirstFailGameRewardTable", R"({"AllRewardItems":[{"ID":"3001","Count":2}]})");
  int calls = 0;
  events().QueryFirstFailGameRewardTable([&](const RewardItems* list) {
    ++calls;
    EXPECT_NE(list, nullptr);
  });
  // Answered from the list the call before stored: both callbacks run, yet only that one fetch is
  // added to the request count.
  events().QueryFirstFailGameRewardTable([&](const RewardItems* list) {
    ++calls;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->AllRewardItems.size(), 1u);
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Sent("BusinessActivityHandler.QueryFirstFailGameRewardTable"), 2u) << "the empty try, then one fetch";
  ASSERT_NE(events().CachedFirstFailGameRewardTable(), nullptr);

  // A new login builds a new root: its manager starts not rewarded.
  AccountManager next;
  EXPECT_FALSE(next.BusinessActivityManager->FirstFailGameRecord);
}

// Covers the other two ways the flag changes, a granted claim and a reset.
TEST_F(BusinessActivity, TheFirstFailureClaimSetsTheFlagOnlyWhenGranted) {
  std::vector<std::size_t> got;
  const auto claim = [&] {
    // 99 stands for a null answer, so that a failure cannot be mistaken for a grant of zero items.
    // The refusal then the one-item grant give 99, 1.
    events().FirstFailGameReward([&](const std::vector<ItemData>* items) { got.push_back(items ? items->size() : 99); });
  };
  // The spelling is part of the route name; the reply and the refusal must be set under exactly
  // the name the manager sends.
  Refuse("FirstFailGameHandler.ReceieveFirstFailGameReward");
  claim();
  EXPECT_FALSE(events().FirstFailGameRecord) << "a refused claim leaves it to be offered again";
  http->errors.clear();
  Answer("FirstFailGameHandler.ReceieveFirstFailGameReward", R"({"Items":[{"_id":"u1","_StaticID":"1","Count":5000}]})");
  claim();
  EXPECT_TRUE(events().FirstFailGameRecord);
  EXPECT_THAT(got, ::testing::ElementsAre(99u, 1u));
  EXPECT_EQ(LastBody("FirstFailGameHandler.ReceieveFirstFailGameReward").at("AID"), "acc-1");

  // The flag is true from the claim above, so a false afterwards can only come from this reply.
  Answer("FirstFailGameHandler.RestartFirstFailGameRecord", R"({"Rewarded":0})");
  events().RestartFirstFailGameRecord();
  EXPECT_FALSE(events().FirstFailGameRecord) << "the GM reset offers it again";
}

// Three asks for one feature id should cost two requests: the refused one stores nothing, the
// second stores the list, the third reads it.
TEST_F(BusinessActivity, RewardListsAreStoredByFeatureIdOnlyOnSuccess) {
  std::vector<bool> got;
  const auto ask = [&] { events().QueryRewardTable("128", [&](const RewardItems* list) { got.push_back(list != nullptr); }); };
  Refuse("BusinessActivityHandler.QueryRewardTable");
  ask();
  http->errors.clear();
  Answer("BusinessActivityHandler.QueryRewardTable", R"({"AllRewardItems":[{"ID":"50","Count":100}]})");
  ask();
  ask();
  EXPECT_THAT(got, ::testing::ElementsAre(false, true, true));
  EXPECT_EQ(Sent("BusinessActivityHandler.QueryRewardTable"), 2u) << "asked again after the error, then stored";
  // The id goes out as Version and is also the key the list is stored under.
  EXPECT_EQ(LastBody("BusinessActivityHandler.QueryRewardTable").at("Version"), "128");
  EXPECT_TRUE(events().ActivityRweardTables.contains("128"));
}

// The first ask finds no reply set and must not be remembered as an answer; the second fetches,
// and the third gets the very same object without a request.
TEST_F(BusinessActivity, TabPicturesAreKeptAfterTheFirstSuccess) {
  std::vector<std::shared_ptr<BusinessActivityImageDatas>> got;
  const auto ask = [&] { events().QueryActivityImageData([&](auto images) { got.push_back(images); }); };
  ask();
  Answer("BusinessActivityImageHandler.QueryDatas", R"({"Datas":[{"Version":"128","ListImageBase64":"AA=="}]})");
  ask();
  ask();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], nullptr);
  ASSERT_NE(got[1], nullptr);
  EXPECT_EQ(got[2], got[1]);
  EXPECT_EQ(Sent("BusinessActivityImageHandler.QueryDatas"), 2u);
  ASSERT_NE(got[1]->Find("128"), nullptr);
  // An id that the reply did not carry gives null, not an empty entry.
  EXPECT_EQ(got[1]->Find("263"), nullptr);
}

}  // namespace
