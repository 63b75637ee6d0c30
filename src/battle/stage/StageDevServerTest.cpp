// The stage requests against the dev server's stage routes, on the sample
// stage and item tables.

#include "battle/stage/StageManager.h"

#include "routes/GameRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/ShippedContent.h"
#include "items/ItemManager.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>


namespace {

// name is the file name inside the StaticData folder of the shipped content.
std::string ContentTable(const char* name) {
  return engine::testing::ShippedText(std::string("StaticData/") + name);
}

// A signed-in client talking to the dev server's routes. Tests act through root and compare its
// account with what the server answered; a second login shows what the server stored.
class StageDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    // The item and stage tables are static and outlive a test, so they are emptied before loading
    // and again in TearDown.
    item_testing::ResetItemTables();
    SceneStaticData::ClearStaticData();
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can count on loaded
    // tables and a signed-in root.
    ASSERT_TRUE(ItemStaticData::InitStaticData(ContentTable("ITEM.txt"), true));
    ASSERT_TRUE(SceneStaticData::InitStaticData(ContentTable("SCENE.txt"), true));
    // The server reads the stage rules and the switches from the same
    // tables as the client.
    devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder());
    // A virtual call, which works because SetUp runs on the finished object. From a constructor
    // the derived fixture's override would not be reached.
    options.firstClear = FirstClearRewards();
    // The server shares this list with the fixture, so an ID a test adds later counts for the next
    // request without registering the routes again.
    options.gmAccounts = gm_;
    devserver::RegisterGameRoutes(server_, std::move(options));
    root = std::make_unique<AccountManager>();
    int calls = 0;
    // Requests answer through callbacks, so the counter marks the arrival and Pump runs until it
    // moves. The helpers below wait in the same way.
    root->Login(LoginInfo{}, [&](const WWWError*, const AccountInfoList*) { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_NE(root->AccountData, nullptr);
  }
  void TearDown() override {
    // The client goes before the request layer it sends through, and the tables go after both.
    root.reset();
    RequestLayerTest::TearDown();
    item_testing::ResetItemTables();
    SceneStaticData::ClearStaticData();
    AppServices::Reset();
  }

  // Ends the stage and waits for the answer; the error text or "".
  std::string End(const std::string& id, const std::string& stars) {
    int calls = 0;
    std::string error;
    root->StageManager->EndGame(id, stars, [&](const WWWError* e, const SceneResultData*) {
      ++calls;
      if (e) error = e->Message;
    });
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. If
    // no answer comes, the returned text is empty as on success, but the test has already failed
    // here.
    EXPECT_TRUE(Pump([&] { return calls > 0; })) << id;
    return error;
  }
  // The stages' own first-clear rewards the server is given; none: the plain chest.
  virtual devserver::FirstClearRewards FirstClearRewards() const { return {}; }
  // Reads the client's own copy. Null means the stage has not been opened for this account as far
  // as the answers so far have told.
  const SceneData* Record(const std::string& id) { return root->AccountData->GetSceneData(id); }
  // A second sign-in of the same account: what it carries is what the server kept.
  std::unique_ptr<AccountManager> LoginAgain() {
    auto again = std::make_unique<AccountManager>();
    int calls = 0;
    LoginInfo info;
    // The ID ties this login to the first account; SetUp signs in with a default LoginInfo. The
    // new manager has its own data, so nothing is carried over from root.
    info.AID = root->AccountData->ID();
    again->Login(info, [&](const WWWError*, const AccountInfoList*) { ++calls; });
    EXPECT_TRUE(Pump([&] { return calls > 0; }));
    return again;
  }
  // Zero for an item the account does not hold, so tests can compare before and after without
  // knowing what it starts with.
  int Count(const char* itemID) {
    const ItemData* item = root->ItemManager->GetItemByID(itemID);
    return item ? item->Count : 0;
  }

  std::unique_ptr<AccountManager> root;
  // Empty at the start, so the account signs in as an ordinary one.
  std::shared_ptr<devserver::GmAccounts> gm_ = std::make_shared<devserver::GmAccounts>();
};

TEST_F(StageDevServerTest, ANewAccountHasTheOpeningStagesAndItsSwitchesAndAClearOpensTheNextStage) {
  // A record of "000" means open but not yet cleared; a missing record means closed.
  for (const char* opening : {"1", "101"}) {
    ASSERT_NE(Record(opening), nullptr) << opening;
    EXPECT_EQ(Record(opening)->StarString, "000");
  }
  EXPECT_EQ(Record("102"), nullptr);
  // The switches the shipped rows ask for, the GM ones excepted.
  const VersionControlManager& switches = *root->VersionControlManager;
  for (std::string_view on : {VersionControlManager::RuneSystem, VersionControlManager::Fashion, std::string_view("40")})
    EXPECT_TRUE(switches.IsVersionActive(on)) << on;
  for (std::string_view off : {VersionControlManager::GMVerID, VersionControlManager::GMPassStageVerID})
    EXPECT_FALSE(switches.IsVersionActive(off)) << off;
  // The lookup is given the account's switches, so the row is found only if they allow it.
  ASSERT_NE(SceneStaticData::GetStaticData("202", root->VersionControlManager.get()), nullptr)
      << "a stage behind an event switch is listed";

  EXPECT_EQ(End("101", "000"), "");
  EXPECT_EQ(Record("102"), nullptr) << "a report without a star opens nothing";
  EXPECT_EQ(End("101", "100"), "");
  ASSERT_NE(Record("102"), nullptr) << "the answer carries the opened stage";
  EXPECT_EQ(Record("102")->StarString, "000");
  EXPECT_EQ(Record("103"), nullptr);

  // Like End, but for a story stage, which is ended without a star string. Returns the error text,
  // or "" on success.
  auto endStory = [&] {
    int calls = 0;
    std::string error;
    root->StageManager->EndStory("103", false, [&](const WWWError* e, const SceneResultData*) {
      ++calls;
      if (e) error = e->Message;
    });
    EXPECT_TRUE(Pump([&] { return calls > 0; }));
    return error;
  };
  EXPECT_EQ(endStory(), StageManager::ErrorStageNoOpen) << "no clear has opened the story yet";
  // The refused story must leave the next stage closed as well.
  EXPECT_EQ(Record("104"), nullptr);
  // Both stages are cleared before the story is expected to be open.
  EXPECT_EQ(End("1", "100"), "");
  EXPECT_EQ(End("102", "100"), "");
  ASSERT_NE(Record("103"), nullptr);
  EXPECT_EQ(endStory(), "");
  EXPECT_NE(Record("104"), nullptr) << "a story's end opens what follows it";
  auto again = LoginAgain();
  ASSERT_NE(again->AccountData, nullptr);
  EXPECT_NE(again->AccountData->GetSceneData("102"), nullptr) << "the server keeps what it opened";
}

// This test uses GM routes: its account is made a GM half way.
TEST_F(StageDevServerTest, AGmRouteIsRefusedForAnOrdinaryAccountAndAnsweredForAGm) {
  auto openAll = [&](AccountManager& account) {
    int calls = 0;
    // Starts empty to keep two cases apart: a success gives "", while a request that was never
    // answered gives "no answer" and cannot pass for one.
    std::optional<std::string> error;
    account.StageManager->GmOpenAllScene([&](const WWWError* e) {
      ++calls;
      // Takes the error's ID, where End takes its message, because the refusal is compared by ID
      // below.
      error = e ? e->ID : std::string();
    });
    EXPECT_TRUE(Pump([&] { return calls > 0; }));
    return error.value_or("no answer");
  };
  const std::string refused = openAll(*root);
  EXPECT_EQ(refused, devserver::GmAccounts::kRefusedID);
  EXPECT_EQ(refused, VersionControlManager::ErrorVersion) << "the GM switch's own error";
  // A refused request must not open anything.
  EXPECT_EQ(Record("104"), nullptr);

  // Takes effect on the running server through the shared list. root keeps the switches of its
  // first login, so the GM switches are looked for in a second one.
  gm_->AddID(root->AccountData->ID());
  EXPECT_EQ(openAll(*root), "");
  ASSERT_NE(Record("104"), nullptr);
  EXPECT_EQ(Record("104")->StarString, "111");
  auto again = LoginAgain();
  ASSERT_NE(again->AccountData, nullptr);
  EXPECT_TRUE(again->VersionControlManager->IsVersionActive(VersionControlManager::GMVerID))
      << "a GM's login carries the GM switches";
  EXPECT_TRUE(again->VersionControlManager->IsVersionActive(VersionControlManager::GMPassStageVerID));
}

TEST_F(StageDevServerTest, ClearsKeepTheBetterStarsCountTodayAndPayTheFirstClearOnce) {
  // Starting values, so that the checks below measure only what the clears pay.
  const int money = root->AccountData->Info->Money;
  const int chests = Count("8001");
  EXPECT_EQ(End("101", "100"), "");
  ASSERT_NE(Record("101"), nullptr);
  EXPECT_EQ(Record("101")->StarString, "100");
  EXPECT_EQ(Record("101")->ToDayTimes, 1);
  EXPECT_EQ(Count("8001"), chests) << "one star earns no three-star chest";
  EXPECT_EQ(root->AccountData->Info->Money, money + 300) << "the first-pass drop's coins";

  // One star again, but a different one: "010" does not beat "100", so the stored string stays.
  // The pass still counts for today.
  EXPECT_EQ(End("101", "010"), "");
  EXPECT_EQ(Record("101")->StarString, "100") << "equal stars keep the stored string";
  EXPECT_EQ(Record("101")->ToDayTimes, 2);
  EXPECT_EQ(root->AccountData->Info->Money, money + 300) << "one star earns no two-star coins";
  // Going from one star to three pays both steps in between at once: the 100 coins for two stars
  // and the chest for three. With the 300 of the first pass that makes 400.
  EXPECT_EQ(End("101", "111"), "");
  EXPECT_EQ(Record("101")->StarString, "111");
  EXPECT_EQ(Count("8001"), chests + 1) << "the three-star chest";
  EXPECT_EQ(root->AccountData->Info->Money, money + 400) << "the two-star coins, no second first pass";

  // A stage that is not in the table ends in an error and leaves no record behind.
  EXPECT_EQ(End("nope", "111"), StageManager::ErrorStaticData);
  EXPECT_EQ(Record("nope"), nullptr);
}

TEST_F(StageDevServerTest, AnotherLoginCarriesTheRecordsAndItems) {
  ASSERT_EQ(End("101", "110"), "");
  // Counted after the clear, so the number includes whatever it paid and can be compared directly
  // with the second login.
  const int tomes = Count("3001");
  auto again = LoginAgain();
  ASSERT_NE(again->AccountData, nullptr);
  const SceneData* record = again->AccountData->GetSceneData("101");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->StarString, "110");
  const ItemData* tome = again->ItemManager->GetItemByID("3001");
  ASSERT_NE(tome, nullptr);
  EXPECT_EQ(tome->Count, tomes);
}


TEST_F(StageDevServerTest, AChapterStarStepIsPaidOnceAndTheClaimOutlivesTheLogin) {
  // Claims one step of chapter 1 and returns whether it was granted.
  auto claim = [&](int step) {
    int calls = 0;
    bool ok = false;
    root->StageManager->ClassStarReward("1", SceneStaticData::eType::Normal, step,
                                        [&](bool inOk, const std::vector<ItemData>*) {
                                          ++calls;
                                          ok = inOk;
                                        });
    EXPECT_TRUE(Pump([&] { return calls > 0; }));
    return ok;
  };
  EXPECT_FALSE(claim(1)) << "no star in the chapter yet";
  ASSERT_EQ(End("101", "111"), "");
  // Taken after the clear, so that the difference below is the claim's payment alone.
  const int tomes = Count("3001");
  EXPECT_TRUE(claim(1));
  EXPECT_EQ(Count("3001"), tomes + 2) << "the step's drop in the chapter's ladder";
  EXPECT_FALSE(claim(1)) << "a step taken is not paid again";
  EXPECT_EQ(Count("3001"), tomes + 2);

  auto again = LoginAgain();
  ASSERT_NE(again->AccountData, nullptr);
  const SceneClassStarData* record = again->AccountData->GetClassStarRecord("1", 1);
  ASSERT_NE(record, nullptr);
  // The record lists the steps already paid. Step 1 appears once, although it was claimed three
  // times and granted once.
  EXPECT_EQ(record->GetRewards, std::vector<int>{1});
}

}  // namespace

// The server on the sample content's own first-clear rewards.
class StageFirstClearDevServerTest : public StageDevServerTest {
 protected:
  // Called from the base SetUp, so each test of this fixture starts with a server that already
  // pays these rewards instead of the plain chest.
  devserver::FirstClearRewards FirstClearRewards() const override {
    return devserver::ReadFirstClearRewards(engine::testing::ShippedContentFolder());
  }
};

TEST_F(StageFirstClearDevServerTest, TheContentNamesTheFirstClearItemsOfTheTutorialStage) {
  const devserver::FirstClearRewards rewards = FirstClearRewards();
  // An ASSERT, because at() below would throw if the stage were missing.
  ASSERT_EQ(rewards.count("1"), 1u);
  std::vector<std::pair<std::string, std::int64_t>> items;
  for (const devserver::StageReward& reward : rewards.at("1")) items.emplace_back(reward.itemID, reward.count);
  // Vectors compare in order, so this fixes the sequence of the rewards as well as their counts.
  // The 500 and the three of item 3001 show up again in the next test, as coins and items gained.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::int64_t>>{{"1", 500}, {"3001", 3}, {"12", 150}}));
  EXPECT_EQ(rewards.count("103"), 0u) << "a stage without a first-clear drop";
  // An empty path or a missing folder gives no rewards instead of an error.
  EXPECT_TRUE(devserver::ReadFirstClearRewards("").empty());
  EXPECT_TRUE(devserver::ReadFirstClearRewards(engine::testing::ShippedContentFolder() / "nowhere").empty());
}

TEST_F(StageFirstClearDevServerTest, TheFirstClearGrantsTheStagesItemsAndCoinsOnceAndTheNextLoginCarriesThem) {
  const int money = root->AccountData->Info->Money;
  const int tomes = Count("3001");
  const int chests = Count("8001");
  // A report without a star clears nothing and pays nothing.
  EXPECT_EQ(End("1", "000"), "");
  EXPECT_EQ(Count("3001"), tomes);
  EXPECT_EQ(End("1", "111"), "");
  EXPECT_EQ(Record("1")->StarString, "111");
  EXPECT_EQ(Count("3001"), tomes + 3) << "the first-pass drop's three";
  EXPECT_EQ(root->AccountData->Info->Money, money + 500);
  // Stage 101 paid a chest for three stars in the test above with the plain rewards. Here the
  // stage's own drops take its place, so the count must not move.
  EXPECT_EQ(Count("8001"), chests) << "the stage's drops, no plain chest";
  EXPECT_EQ(root->AccountData->Info->Level, 2) << "its experience makes level 2";

  // The same result again: a repeated full clear must not pay the first-clear items twice.
  EXPECT_EQ(End("1", "111"), "");
  EXPECT_EQ(Count("3001"), tomes + 3) << "no second first-clear reward";

  auto again = LoginAgain();
  ASSERT_NE(again->AccountData, nullptr);
  const SceneData* record = again->AccountData->GetSceneData("1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->StarString, "111");
  const ItemData* tome = again->ItemManager->GetItemByID("3001");
  ASSERT_NE(tome, nullptr);
  // Measured from the count before the first clear, so a grant stored twice on the server would
  // show as six more.
  EXPECT_EQ(tome->Count, tomes + 3);
  EXPECT_EQ(again->AccountData->Info->Money, money + 500);
  EXPECT_EQ(again->AccountData->Info->Level, 2);
}
