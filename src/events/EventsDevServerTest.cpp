// The login's event requests and the sign-in and first-failure flows against
// the dev server's event routes.

#include "routes/GameRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/ShippedContent.h"
#include "events/BusinessActivityManager.h"
#include "events/LittleMaryManager.h"
#include "events/LuckyCatManager.h"
#include "events/OnlineRewardManager.h"
#include "events/SignInManager.h"
#include "foundation/core/TimeHelper.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Logs a new account in against the dev server's routes before each test and leaves its managers
// under root. Answers come through callbacks, so a test notes the answer in a local variable and
// pumps until it is there. AppServices, the sign-in selection and the item data are global, which
// is why both SetUp and TearDown put them back.
class EventsDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    // The selection is static and not part of root, so one left by an earlier test would carry
    // over into this login.
    SignInManager::SetNowSelect(SignInManager::SevenDaySignIn::NewAccount);
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
    // The routes have to be registered before Login, whose requests they answer.
    devserver::RegisterGameRoutes(server_, devserver::GameRoutesOptions{});
    root = std::make_unique<AccountManager>();
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    // Waiting here keeps calls in scope while the login callback writes to it. A fatal failure in
    // SetUp makes the test framework skip the test body.
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
  }
  void TearDown() override {
    // The managers go first, while the request layer and the item data they work with still exist.
    root.reset();
    RequestLayerTest::TearDown();
    ItemStaticData::ClearStaticData();
    AppServices::Reset();
    SignInManager::SetNowSelect(SignInManager::SevenDaySignIn::NewAccount);
  }

  // The claim's items, or none.
  std::optional<std::size_t> Await(const std::function<void(SignInManager::ItemsCallback)>& inClaim) {
    // The outer optional says whether the callback has run, the inner one whether it brought
    // items. Two items give 2, a refusal gives an engaged outer optional with nothing inside.
    std::optional<std::optional<std::size_t>> got;
    inClaim([&](const std::vector<ItemData>* items) {
      // Both branches have the inner optional's type, so null items still engage got. Assigning a
      // bare std::nullopt would empty got, and the pump would go on waiting.
      got = items ? std::optional<std::size_t>(items->size()) : std::nullopt;
    });
    EXPECT_TRUE(Pump([&] { return got.has_value(); }));
    // A wait that ran out also returns no items, but the expectation above has already failed the
    // test by then.
    return got.value_or(std::nullopt);
  }

  std::unique_ptr<AccountManager> root;
};

TEST_F(EventsDevServerTest, TheLoginReportsTheReturningPlayerAndTheSevenDaysPayOncePerDay) {
  SignInManager& signIns = *root->SignInManager;
  // No sign-in query has been made by the test yet, so data that turns up here can only stem from
  // the login.
  ASSERT_TRUE(Pump([&] { return signIns.SignInData != nullptr; })) << "the login's returning-player report";
  EXPECT_EQ(signIns.SignInDataType, SignInManager::SevenDaySignIn::Return);
  EXPECT_FALSE(signIns.SignInData->SignInRecord.IsReturn) << "a new account is no returning player";

  bool queried = false;
  // Asking for the other sign-in type switches SignInDataType from Return to NewAccount, and the
  // checks below read SignInData as the new account's.
  signIns.QuerySignInData(SignInManager::SevenDaySignIn::NewAccount, [&] { queried = true; });
  ASSERT_TRUE(Pump([&] { return queried; }));
  ASSERT_EQ(signIns.SignInDataType, SignInManager::SevenDaySignIn::NewAccount);
  EXPECT_EQ(signIns.SignInData->SignInTable.Rewards.size(), 8u) << "seven days and the bonus";
  EXPECT_FALSE(signIns.IsAllComplate());

  // Read before the claim so that the check is on the difference: a balance of 500 would have to
  // become 1500.
  const int moneyBefore = root->AccountData->Info->Money;
  EXPECT_EQ(Await([&](auto done) { signIns.ReciveReward(SignInManager::SevenDaySignIn::NewAccount, done); }), 1u);
  EXPECT_EQ(root->AccountData->Info->Money, moneyBefore + 1000) << "the first day's coins";
  // No query follows the claim, so the count of 1 shows that the held record was brought up to
  // date by the claim itself.
  EXPECT_EQ(signIns.SignInData->SignInRecord.RewardTimes, 1);
  EXPECT_EQ(Await([&](auto done) { signIns.ReciveReward(SignInManager::SevenDaySignIn::NewAccount, done); }),
            std::nullopt)
      << "one claim per game day";
  EXPECT_EQ(Await([&](auto done) { signIns.FillSignInReward(done); }), std::nullopt) << "no day was missed";
}

TEST_F(EventsDevServerTest, TheFirstFailureRewardIsListedAndPaidOnce) {
  BusinessActivityManager& events = *root->BusinessActivityManager;
  events.QueryFirstFailGameRecord();
  // The pointer is read after the callback has returned, so the test relies on the list outliving
  // that call.
  const RewardItems* list = nullptr;
  // A flag apart from the pointer lets a null list end the wait too; the assertion on list then
  // reports it.
  bool listed = false;
  events.QueryFirstFailGameRewardTable([&](const RewardItems* inList) {
    list = inList;
    listed = true;
  });
  ASSERT_TRUE(Pump([&] { return listed; }));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->AllRewardItems.size(), 2u);
  EXPECT_FALSE(events.FirstFailGameRecord);

  // The two items granted match the two rows listed above, and the held flag turns from false to
  // true without another query.
  EXPECT_EQ(Await([&](auto done) { events.FirstFailGameReward(done); }), 2u);
  EXPECT_TRUE(events.FirstFailGameRecord);
  EXPECT_EQ(Await([&](auto done) { events.FirstFailGameReward(done); }), std::nullopt) << "received already";
}

}  // namespace

// Takes three daily features in turn under one login, each block waiting for its own answers
// before the next begins.
TEST_F(EventsDevServerTest, TheDailyDrawsPlayAndQueryAgainstTheServersRecords) {
  EXPECT_TRUE(root->VersionControlManager->IsVersionActive("122"));
  EXPECT_TRUE(root->VersionControlManager->IsVersionActive("182"));
  EXPECT_TRUE(root->VersionControlManager->IsVersionActive("140"));

  LittleMaryManager& slot = *root->LittleMaryManager;
  bool asked = false;
  slot.QueryTable([&](std::shared_ptr<LittleMaryTable>) {
    // Nested so that the record is asked for only once the table query has answered.
    slot.QueryRecord([&](std::shared_ptr<LittleMaryRecord>) { asked = true; });
  });
  ASSERT_TRUE(Pump([&] { return asked; }));
  ASSERT_NE(slot.LittleMaryRecord, nullptr);
  EXPECT_EQ(slot.LittleMaryRecord->PoolItemDatas.size(), 16u);
  EXPECT_TRUE(slot.LittleMaryTable->CheckTime());
  std::optional<std::vector<int>> cells;
  // Null cells become an empty vector, so a refused play ends the wait and fails on the size
  // instead of running out the pump.
  slot.LittleMary(1, [&](const std::vector<int>* inCells) { cells = inCells ? *inCells : std::vector<int>{}; });
  ASSERT_TRUE(Pump([&] { return cells.has_value(); }));
  EXPECT_EQ(cells->size(), 1u) << "the day's first play is free";
  EXPECT_EQ(slot.LittleMaryRecord->TodayPlayTimes, 1);
  EXPECT_GT(root->ItemManager->GetItemCount("42"), 0) << "every play scores";

  LuckyCatManager& cat = *root->LuckyCatManager;
  std::shared_ptr<LuckyCatTable> catTable;
  cat.QueryTable([&](std::shared_ptr<LuckyCatTable> t) { catTable = t; });
  // A null table looks the same as no answer here, so a failed query shows up as a pump that gives
  // up.
  ASSERT_TRUE(Pump([&] { return catTable != nullptr; }));
  EXPECT_FALSE(catTable->Datas.empty());

  OnlineRewardManager& online = *root->OnlineRewardManager;
  std::shared_ptr<OnlineRewardRecord> record;
  online.QueryTable(OnlineRewardManager::eLoginRewardType::OnlineReward, [&](std::shared_ptr<OnlineRewardTable> t) {
    // A fatal assertion inside a lambda leaves only the lambda; record then stays null and the
    // pump below fails the test.
    ASSERT_NE(t, nullptr);
    // The record is asked for by the table's _id, so this query cannot be sent before the table is
    // known.
    online.QueryRecord(OnlineRewardManager::eLoginRewardType::OnlineReward, t->_id,
                       [&](std::shared_ptr<OnlineRewardRecord> r) { record = r; });
  });
  ASSERT_TRUE(Pump([&] { return record != nullptr; }));
  EXPECT_EQ(record->RewardTimes, 0);
  EXPECT_GT(record->StepEndTime, TimeHelper::NowTime()) << "the first step unlocks a minute on";
}
