/*
 * Checks the saved tutorial bits and the requests that go with them, using a real manager on the
 * fixture's account root and a fake HTTP layer. The fake answers within the call, so results are
 * read straight after each request without waiting. Tests set Progress directly or through saves,
 * choose the reply with Answer or Refuse, and compare both the local bits and the bodies sent.
 */
#include "quests/TeachingManager.h"

#include "quests/testing/QuestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class TeachingManagerTest : public quest_testing::QuestTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it provides the root that the pointer is taken from.
    QuestTest::SetUp();
    teaching = root->TeachingManager.get();
  }

  void SetProgress(std::initializer_list<int> inBits) { account().TeachingData.Progress = Bits(inBits); }
  // Reads the ids from the posted bodies in sending order, so resends and duplicates stay visible.
  std::vector<int> Saved() const {
    std::vector<int> ids;
    for (const auto& body : Bodies("TeachingHandler.SaveTeaching"))
      ids.push_back(static_cast<int>(body.at("TeachID").as_int64()));
    return ids;
  }

  // Borrowed from the root, which owns it.
  TeachingManager* teaching = nullptr;
};

TEST_F(TeachingManagerTest, TheRunOfFinishedTutorialsFromOne) {
  struct Case {
    std::vector<int> bits;
    int progress;
  };
  std::vector<int> all;
  for (int i = 1; i <= 99; ++i) all.push_back(i);
  // The gap at 4 ends the first run at 3, {0, 1} gives 1 because bit 0 does not count, and all 99
  // give 0 since the scan finds no gap.
  const Case cases[] = {{{1, 2, 3, 5}, 3}, {{2}, 0}, {{}, 0}, {{0, 1}, 1}, {all, 0}};
  for (const Case& c : cases) {
    BaseBitData bits;
    for (int bit : c.bits) bits.SetIndex(bit);
    account().TeachingData.Progress = bits.GetBitString();
    EXPECT_EQ(teaching->NowProgressID(), c.progress) << c.bits.size() << " bits";
  }
  // Text that cannot be decoded reads as no finished tutorials, not as an error.
  account().TeachingData.Progress = "not base64!";
  EXPECT_EQ(teaching->NowProgressID(), 0);
  EXPECT_FALSE(teaching->IsComplated(1));
}

TEST_F(TeachingManagerTest, AllTutorialsEndAtTheTablesFinalID) {
  ASSERT_TRUE(TeachingStaticData::InitStaticData("ID\n3\n12\n", true));
  std::vector<int> bits;
  // The table lists just 3 and 12, but the run is counted over every number from 1, so the ids
  // between them must be set too.
  for (int i = 1; i <= 11; ++i) bits.push_back(i);
  BaseBitData set;
  for (int bit : bits) set.SetIndex(bit);
  account().TeachingData.Progress = set.GetBitString();
  EXPECT_FALSE(teaching->IsAllTeachingEnd());
  set.SetIndex(12);
  account().TeachingData.Progress = set.GetBitString();
  EXPECT_TRUE(teaching->IsAllTeachingEnd());
  set.SetIndex(13);
  account().TeachingData.Progress = set.GetBitString();
  EXPECT_FALSE(teaching->IsAllTeachingEnd());
}

TEST_F(TeachingManagerTest, SavingSetsTheBitBeforeTheReply) {
  bool setWhenAnswered = false;
  int calls = 0;
  // Runs as a request goes out and asks for the bit at that moment.
  http->onRequest = [&](const std::string&, const boost::json::object&) { setWhenAnswered = teaching->IsComplated(4); };
  teaching->SaveTeaching(4, [&] { ++calls; });
  teaching->SaveTeaching(4, [&] { ++calls; });
  EXPECT_TRUE(setWhenAnswered);
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(Saved(), ElementsAre(4, 4)) << "two posts";
  EXPECT_EQ(account().TeachingData.Progress, Bits({4})) << "one bit";
  // Send itself writes the account id and TeachID; DBID is added further down the request path.
  EXPECT_EQ(Bodies("TeachingHandler.SaveTeaching")[0], Json(R"({"AID":"acc-1","TeachID":4,"DBID":"1"})"));
}

TEST_F(TeachingManagerTest, AFailedSaveIsSentAgainBeforeTheNextSave) {
  Refuse("TeachingHandler.SaveTeaching", "E0001");
  int calls = 0;
  teaching->SaveTeaching(2, [&] { ++calls; });
  EXPECT_EQ(calls, 1) << "the callback runs on a failure too";
  EXPECT_TRUE(teaching->IsComplated(2)) << "the local bit stays";
  EXPECT_THAT(teaching->UnsavedIDs(), ElementsAre(2));

  // The server accepts again from here on. Saving 3 first repeats 2, which gives the order 2, 2, 3
  // and empties the waiting list.
  http->errors.clear();
  teaching->SaveTeaching(3, [&] { ++calls; });
  EXPECT_THAT(Saved(), ElementsAre(2, 2, 3));
  EXPECT_TRUE(teaching->UnsavedIDs().empty());
  // An empty callback is allowed.
  teaching->SaveTeaching(5, {});
  EXPECT_THAT(Saved(), ElementsAre(2, 2, 3, 5)) << "nothing left to resend";
  EXPECT_EQ(account().TeachingData.Progress, Bits({2, 3, 5}));
}

TEST_F(TeachingManagerTest, TheGmRequestsRewriteTheBitsOnlyWhenTaken) {
  SetProgress({1, 2, 7, 20});
  int calls = 0;
  // No answer has been set up yet, so the reply is an empty body: the callback runs but the bits
  // stay.
  teaching->GmSetTeaching(3, [&] { ++calls; });
  EXPECT_EQ(account().TeachingData.Progress, Bits({1, 2, 7, 20})) << "an empty answer is no answer";
  Answer("TeachingHandler.GmSetTeaching", R"({"TeachID":3})");
  Answer("TeachingHandler.GmSetOneTeaching", R"({"TeachID":2})");
  teaching->GmSetTeaching(3, [&] { ++calls; });
  // Compared with literal text, so the stored encoding is checked as well as the set of bits. The
  // old 7 and 20 are gone.
  EXPECT_EQ(account().TeachingData.Progress, "Dw==") << "exactly bits 0 to 3";
  teaching->GmSetOneTeaching(2, [&] { ++calls; });
  // Clearing one tutorial leaves the others alone: 0 to 3 without 2.
  EXPECT_EQ(account().TeachingData.Progress, Bits({0, 1, 3}));
  EXPECT_EQ(Bodies("TeachingHandler.GmSetOneTeaching")[0], Json(R"({"AID":"acc-1","TeachID":2,"DBID":"1"})"));

  Refuse("TeachingHandler.GmSetTeaching", "Version Disable");
  Refuse("TeachingHandler.GmSetOneTeaching", "Version Disable");
  teaching->GmSetTeaching(9, [&] { ++calls; });
  teaching->GmSetOneTeaching(0, [&] { ++calls; });
  EXPECT_EQ(account().TeachingData.Progress, Bits({0, 1, 3}));
  // Three calls before the refusals and two refused ones: the callback runs whatever the outcome.
  EXPECT_EQ(calls, 5);
}

TEST_F(TeachingManagerTest, WithoutAnAccountNothingIsFinishedOrSent) {
  root->AccountData.reset();
  int calls = 0;
  EXPECT_FALSE(teaching->IsComplated(1));
  teaching->SaveTeaching(1, [&] { ++calls; });
  // With no account there is no request to wait for, so the callback has already run when
  // SaveTeaching returns.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(http->sent.empty());
}

}  // namespace
