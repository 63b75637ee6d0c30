// Quests and tutorial progress against the dev server's routes, on the
// sample content.

#include "routes/GameRoutes.h"
#include "routes/QuestRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/core/BaseBitData.h"
#include "hero/model/HeadFrameStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "net/testing/RequestLayerFixture.h"
#include "quests/QuestManager.h"
#include "quests/TeachingManager.h"
#include "quests/model/QuestStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The account roots here are real ones, and a request finishes only while Pump runs. The helpers
// therefore send, then pump until a callback has set a flag that the lambda holds by reference, so
// they must not return earlier.
class QuestDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    // The quest, item and head frame tables are static and shared by the whole process. They are
    // loaded before any account exists, because the managers look rows up by id as soon as an
    // answer arrives.
    ASSERT_TRUE(QuestStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Quest.txt"), true));
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
    ASSERT_TRUE(HeadFrameStaticData::InitStaticData(engine::testing::ShippedText("StaticData/HeadFrame.txt"), true));
    devserver::GameRoutesOptions options;
    options.quests = devserver::ReadQuestContent(engine::testing::ShippedContentFolder());
    options.gmAccounts = std::make_shared<devserver::GmAccounts>();
    // The GM list goes by name: only an account that Player names Gil gets past the GM check in
    // the tutorial test.
    options.gmAccounts->AddName("Gil");
    devserver::RegisterGameRoutes(server_, std::move(options));
  }
  void TearDown() override {
    // The roots go first, while the request layer and the static rows they use still exist. The
    // tables are cleared after that.
    players.clear();
    RequestLayerTest::TearDown();
    QuestStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    HeadFrameStaticData::ClearStaticData();
    AppServices::Reset();
  }

  // A new account of the server, named, or signed in again by its id.
  AccountManager& Player(const std::string& inName, const std::string& inAID = "") {
    auto root = std::make_unique<AccountManager>();
    int calls = 0;
    LoginInfo login;
    login.AID = inAID;
    root->Login(login, [&](const WWWError* error, const AccountInfoList*) {
      // One counter serves both steps: it stands at 1 after the login and at 2 after the naming,
      // which is why the second wait asks for more than 1.
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    EXPECT_TRUE(Pump([&] { return calls > 0; }));
    // With an id the account already exists on the server, so the name argument is ignored.
    if (inAID.empty()) {
      root->SetName(inName, [&](const WWWError* error, const std::string*) {
        ++calls;
        EXPECT_EQ(error, nullptr);
      });
      EXPECT_TRUE(Pump([&] { return calls > 1; }));
    }
    // The vector holds pointers, so the returned reference stays valid when a later player makes
    // the vector grow.
    players.push_back(std::move(root));
    return *players.back();
  }

  // A fatal assertion leaves only this helper, not the test that called it.
  void Query(AccountManager& inRoot) {
    bool done = false;
    inRoot.QuestManager->QueryAllQuest([&] { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
  }
  // The granted items, or none.
  std::optional<std::vector<ItemData>> Claim(AccountManager& inRoot, int inID) {
    // The id is all that ComplateQuest reads from the quest, so a claim can be tried for a quest
    // that is not held or does not exist.
    QuestData quest;
    quest.StaticID = inID;
    bool done = false;
    std::optional<std::vector<ItemData>> granted;
    inRoot.QuestManager->ComplateQuest(quest, [&](const std::vector<ItemData>* inItems) {
      done = true;
      // The items live only for the callback, hence the copy. An unset result means refusal, which
      // differs from a claim that granted an empty list.
      if (inItems) granted = *inItems;
    });
    EXPECT_TRUE(Pump([&] { return done; }));
    return granted;
  }
  // The pointer leads into Quests and dies with the next query, which replaces that list. Look the
  // quest up again after each Query.
  static const QuestData* Held(AccountManager& inRoot, int inID) {
    for (const QuestData& quest : inRoot.QuestManager->Quests)
      if (quest.StaticID == inID) return &quest;
    return nullptr;
  }
  static bool Bit(const std::string& inText, int inBit) {
    BaseBitData bits;
    bits.SetBitString(inText);
    return bits.IsContainIndex(inBit);
  }
  // Adapts any call that takes a plain completion callback: inSend receives the callback and must
  // pass it on, or the pump fails.
  void Wait(const std::function<void(std::function<void()>)>& inSend) {
    bool done = false;
    inSend([&done] { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
  }

  std::vector<std::unique_ptr<AccountManager>> players;
};

TEST_F(QuestDevServerTest, AClaimPaysOnceAndCountsTheDailyQuests) {
  AccountManager& ann = Player("Ann");
  Query(ann);
  ASSERT_NE(Held(ann, 1006), nullptr);
  EXPECT_TRUE(Held(ann, 1006)->IsCanReceieve()) << "the automatic daily quest";
  EXPECT_NE(Held(ann, 2003), nullptr) << "the client's own level quest";
  EXPECT_EQ(Held(ann, 2004), nullptr) << "its next step waits for it";
  // Info is live data that the claim changes, so the amount is copied out first.
  const int moneyBefore = ann.AccountData->Info->Money;

  std::optional<std::vector<ItemData>> granted = Claim(ann, 1006);
  ASSERT_TRUE(granted);
  ASSERT_EQ(granted->size(), 1u);
  EXPECT_EQ(ann.AccountData->Info->Money, moneyBefore + 200);
  EXPECT_TRUE(Bit(ann.AccountData->QuestProgress.Progress, 1006));
  EXPECT_EQ(Held(ann, 1005)->Value, 1) << "counted here at once";

  // The capture starts after the paid claim and so sees just the four refusals: 1006 is already
  // rewarded, 1001 is not complete, and 4242 and 2004 are both unknown to the server as quests of
  // this account, which gives 1 + 1 + 2.
  engine::testing::LogCapture log;
  EXPECT_FALSE(Claim(ann, 1006));
  EXPECT_FALSE(Claim(ann, 1001));
  EXPECT_FALSE(Claim(ann, 4242));
  EXPECT_FALSE(Claim(ann, 2004)) << "its pre-task is not finished";
  const std::string failed = "[QuestManager] QuestHandler.ComplateQuest failed: ";
  EXPECT_EQ(log.Count(failed + "Error Rewarded"), 1);
  EXPECT_EQ(log.Count(failed + "Error Not Complate"), 1);
  EXPECT_EQ(log.Count(failed + "Error No Quest"), 2);

  // The new list drops every local mark and count, so the values below are the server's own. Quest
  // 1005 still at 1 shows that the local count and the server's do not add up to 2.
  Query(ann);
  ASSERT_NE(Held(ann, 1006), nullptr);
  EXPECT_TRUE(Held(ann, 1006)->Rewarded);
  EXPECT_EQ(Held(ann, 1005)->Value, 1) << "and by the server";
}

TEST_F(QuestDevServerTest, CoinsGainedCountTowardTheQuestsThatAskForThem) {
  AccountManager& ann = Player("Ann");
  Query(ann);
  ASSERT_NE(Held(ann, 26001), nullptr) << "the new players' carnival's coin quest";
  EXPECT_EQ(Held(ann, 26001)->Value, 0);
  ASSERT_TRUE(Claim(ann, 1006));
  EXPECT_FALSE(Claim(ann, 1006)) << "a refused claim gains nothing";
  // The local report covers the daily count only, so the coin quests have to be read from a fresh
  // list. Had the refused claim paid too, 26001 would stand at 400.
  Query(ann);
  EXPECT_EQ(Held(ann, 26001)->Value, 200) << "the daily quest's 200 coins, counted once";
  EXPECT_EQ(Held(ann, 26101)->Value, 200) << "every open row of the kind counts them";
  EXPECT_EQ(Held(ann, 26002)->Value, 0) << "a diamond quest counts no coins";
}

TEST_F(QuestDevServerTest, TutorialProgressIsKeptAndTheGmRoutesAnswerGmAccountsOnly) {
  AccountManager& ann = Player("Ann");
  Wait([&](std::function<void()> done) { ann.TeachingManager->SaveTeaching(2, done); });
  Wait([&](std::function<void()> done) { ann.TeachingManager->GmSetTeaching(5, done); });
  EXPECT_EQ(ann.TeachingManager->NowProgressID(), 0) << "refused: not a GM account";

  // Copied before the far ids are sent, to compare with what a later sign-in receives.
  const std::string kept = ann.AccountData->TeachingData.Progress;
  for (const int farID : {65536, 100000}) {
    Wait([&](std::function<void()> done) { ann.TeachingManager->SaveTeaching(farID, done); });
  }

  // A second root for the same account starts without the first one's local state, so what it
  // shows comes from the server.
  AccountManager& again = Player("", ann.AccountData->ID());
  EXPECT_TRUE(again.TeachingManager->IsComplated(2)) << "the server kept the save";
  EXPECT_EQ(again.AccountData->TeachingData.Progress, kept) << "ids past any tutorial's are refused";

  AccountManager& gil = Player("Gil");
  Wait([&](std::function<void()> done) { gil.TeachingManager->GmSetTeaching(3, done); });
  EXPECT_EQ(gil.AccountData->TeachingData.Progress, "Dw==");
  // Changes a single step: step 1 ends up unfinished while step 3, set by the call before, stays
  // finished.
  Wait([&](std::function<void()> done) { gil.TeachingManager->GmSetOneTeaching(1, done); });
  EXPECT_FALSE(gil.TeachingManager->IsComplated(1));
  EXPECT_TRUE(gil.TeachingManager->IsComplated(3));
}

}  // namespace
