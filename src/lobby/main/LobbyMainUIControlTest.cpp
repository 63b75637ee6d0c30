/*
 * Runs the lobby's main screen frame by frame in a test lobby and checks what it leaves behind:
 * logged steps, object visibility, preferences and requests sent. The start-up tests put doubles
 * in place of managers before building the lobby, run frames until the start-up stops at a held
 * callback, then answer by hand and run more frames. The reminder tests write flags straight onto
 * the screen and wait for the once-per-second step to copy them to objects. Frame counts therefore
 * matter: a check made too early sees the state before the step.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"
#include "events/SubscriptionManager.h"
#include "foundation/core/BaseBitData.h"
#include "lobby/testing/LobbyFixture.h"
#include "net/ConnectionUI.h"
#include "sdk/FBManager.h"
#include "social/FriendManager.h"
#include "store/CustomStoreManager.h"
#include "store/StoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreADUIControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Managers whose answers the test gives by hand.
struct HeldStore : StoreManager {
  using StoreManager::StoreManager;
  // Keeping the callback holds the start-up at its store products step until the test calls it. A
  // second query would replace the first callback.
  void QueryStoreProducts(std::function<void(bool)> inCallback) override { answer = std::move(inCallback); }
  std::function<void(bool)> answer;
};
struct HeldCustomStore : CustomStoreManager {
  using CustomStoreManager::CustomStoreManager;
  // Records whether the caller forced a fresh query and leaves the caller waiting. It does not
  // fill the manager's own data, so a test that needs offers must set that too.
  void QueryShowData(bool inForce, std::function<void(std::shared_ptr<const ::NetCustomStore>)> inCallback) override {
    forced = inForce;
    answer = std::move(inCallback);
  }
  bool forced = false;
  std::function<void(std::shared_ptr<const ::NetCustomStore>)> answer;
};
struct SilentFriends : FriendManager {
  using FriendManager::FriendManager;
  // The callback is dropped and can never be called, so a start-up that waited for friends would
  // never log "done".
  void QueryGameFriends(std::function<void(bool)>) override { ++asked; }
  int asked = 0;
};
// Both queries raise the same counter, so one invite query plus one share query gives 2. The
// callbacks are kept apart so that a test can answer one while the other is still out.
struct SilentSocial : FBManager {
  using FBManager::FBManager;
  void QueryFBInviteData(InviteDataCallback inCallback) override {
    ++asked;
    invite = std::move(inCallback);
  }
  void QueryFBShareData(ShareDataCallback inCallback) override {
    ++asked;
    share = std::move(inCallback);
  }
  int asked = 0;
  InviteDataCallback invite;
  ShareDataCallback share;
};

class StartLobbyTest : public lobby_testing::LobbyTest {
 protected:
  // Sets the state of a first entry after login with the game already loaded. The start-up clears
  // IsEnterLobbyByLogin at its end, so a later check for false means something because it was true
  // here.
  GameControl* Ready() {
    GameControl* game = Game();
    game->GameReady = true;
    game->IsEnterLobbyByLogin = true;
    return game;
  }

  // Returns the start-up's own log lines in order with the prefix cut off. Comparing the whole
  // list catches a missing, repeated or swapped step. Searching backwards from position 0 can
  // match only at the start of a line, so this is a starts-with test.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    constexpr std::string_view prefix = "[LobbyMainUIControl] StartLobby: ";
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) steps.push_back(line.text.substr(prefix.size()));
    return steps;
  }
  bool Done() const { return log.Count("StartLobby: done") > 0; }

  engine::testing::LogCapture log;
};

TEST_F(StartLobbyTest, RunsItsStepsInOrderAndEndsTheFirstEntryAfterLogin) {
  GameControl* game = Ready();
  // Set before the lobby is built, so the list is in place when the start-up reaches its
  // tutorials. The id comes back in the log as "StartTeach 11".
  TeachingStaticData::ContinueOnLobbyList() = {11};
  BuildLobby();
  Frames(90);
  EXPECT_THAT(Steps(), ElementsAre("loading screen", "account ready", "store products", "loading screen fades",
                                   "reopening panels", "friends, gift codes, custom store, social", "done"));
  EXPECT_EQ(game->CurrentGameState(), GameControl::GameState::LobbyState);
  EXPECT_FALSE(game->IsEnterLobbyByLogin);
  EXPECT_FALSE(NewLoadingPanel::IsShow()) << "the failed store-products answer still fades the loading screen";
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(log.Count("StartTeach 11"), 1) << "nothing reopened over the main screen: the tutorials are offered";
  EXPECT_EQ(log.Count("RefreshTriggerList '' '' ''"), 1);
  EXPECT_EQ(LobbyMainUIControl::Instance(), home);
  EXPECT_TRUE(home->IsStartLobbyDone());
}

TEST_F(StartLobbyTest, WaitsForTheGameAndTheStoreProductsWhateverTheirAnswer) {
  GameControl* game = Game();
  auto store = std::make_unique<HeldStore>(game->AccountManager.get());
  // The raw pointer stays usable after the move because the account manager then owns the same
  // object.
  HeldStore* held = store.get();
  game->AccountManager->StoreManager = std::move(store);
  BuildLobby();
  Frames(10);
  EXPECT_THAT(Steps(), ElementsAre("loading screen")) << "not before GameReady";
  EXPECT_TRUE(NewLoadingPanel::IsShow());

  game->GameReady = true;
  Frames(10);
  EXPECT_THAT(Steps(), ElementsAre("loading screen", "account ready", "store products"));
  // Stops the test here if the query was never made, since calling an empty std::function throws.
  ASSERT_TRUE(held->answer);
  held->answer(false);
  Frames(90);
  EXPECT_TRUE(Done());
  EXPECT_FALSE(NewLoadingPanel::IsShow());
}

TEST_F(StartLobbyTest, TheCustomStoreAndSocialAnswersAreAwaitedTheFriendAndGiftCodeQueriesAreNot) {
  GameControl* game = Ready();
  ::AccountManager* root = game->AccountManager.get();
  auto custom = std::make_unique<HeldCustomStore>(root);
  auto friends = std::make_unique<SilentFriends>(root);
  auto social = std::make_unique<SilentSocial>(root);
  HeldCustomStore* heldCustom = custom.get();
  SilentFriends* silentFriends = friends.get();
  SilentSocial* silentSocial = social.get();
  root->CustomStoreManager = std::move(custom);
  root->FriendManager = std::move(friends);
  root->FBManager = std::move(social);
  BuildLobby();
  Frames(90);
  ASSERT_TRUE(heldCustom->answer);
  EXPECT_TRUE(heldCustom->forced);
  EXPECT_EQ(silentFriends->asked, 2) << "the start-up's and the reminder refresh's";
  EXPECT_EQ(silentSocial->asked, 2);
  EXPECT_EQ(log.Count("QuerySerialNumberShowData"), 1);
  EXPECT_FALSE(Done());
  EXPECT_FALSE(home->IsStartLobbyDone());
  // The login flag must outlast the waiting: it falls when the start-up ends, not when the lobby
  // appears.
  EXPECT_TRUE(game->IsEnterLobbyByLogin);

  heldCustom->answer(nullptr);
  Frames(2);
  EXPECT_FALSE(Done()) << "the social records are still out";
  // The callbacks get a pointer to this error, so it has to live through both calls.
  const WWWError refused("E1", "refused");
  silentSocial->invite(&refused, nullptr);
  Frames(2);
  EXPECT_FALSE(Done());
  silentSocial->share(&refused, nullptr);
  Frames(2);
  EXPECT_TRUE(Done()) << "failed answers end the start-up too";
  EXPECT_FALSE(game->IsEnterLobbyByLogin);
}

// Offers kept at the last login ("CustomStoreAD_" + id at 1) and the lobby
// start that takes them: "5" was kept, "6" was not, and "7" has a kept
// entry but no login trigger.
class LoginOffersTest : public StartLobbyTest {
 protected:
  // The prefab pointer is static and outlives the fixture object, so it is reset here, as are the
  // preference keys the tests use.
  void TearDown() override {
    CustomStoreADUIControl::_CustomStoreADUIControlPrefab = nullptr;
    for (const char* id : {"5", "6", "7"}) engine::PlayerPrefs::DeleteKey(std::string("CustomStoreAD_") + id);
    StartLobbyTest::TearDown();
  }

  // The lobby start with the store's answer given; with covered a panel
  // reopens over the main screen.
  void StartWithOffers(bool covered) {
    GameControl* game = Ready();
    BaseBitData bits;
    // Thirty-two zeroed bytes make 256 bits, so index 137 lies inside the buffer.
    bits.Bytes.assign(32, 0);
    bits.SetIndex(137);
    game->AccountData()->VersionControlInfo = bits.GetBitString();
    ::AccountManager* root = game->AccountManager.get();
    auto custom = std::make_unique<HeldCustomStore>(root);
    held = custom.get();
    root->CustomStoreManager = std::move(custom);
    // The held query stores nothing, so the offers are put on the manager here and the same object
    // is later passed to the callback.
    held->NetCustomStore = std::make_shared<NetCustomStore>();
    held->NetCustomStore->CustomStoreData = std::make_shared<CustomStoreData>();
    for (const char* id : {"5", "6", "7"}) {
      CustomStoreProduct offer;
      offer._id = id;
      offer.AD_Trigger =
          std::string_view(id) == "7" ? CustomStoreManager::Trigger::None : CustomStoreManager::Trigger::Login;
      held->NetCustomStore->CustomStoreData->StoreList.push_back(offer);
    }
    engine::PlayerPrefs::SetInt("CustomStoreAD_5", 1);
    engine::PlayerPrefs::SetInt("CustomStoreAD_7", 1);
    // The panel does not exist until the lobby is built, so the action captures this variable by
    // reference. It is filled in before the first frame runs, and the action then reads the real
    // panel.
    engine::GameObject* stageList = nullptr;
    if (covered)
      LobbyToolBar::SaveLoadActions().push_back([&stageList](std::function<void()> done) {
        LobbyToolBar::Instance()->ShowPanel(stageList, true);
        done();
      });
    BuildLobby();
    stageList = Panel("StageList");
    // The template hangs under the same canvas that Shown searches. It is given no offers, so it
    // adds no ids to the result.
    engine::GameObject* popupTemplate = Child(dialogCanvas->gameObject(), "OfferTemplate", false);
    popupTemplate->AddComponent<CustomStoreADUIControl>();
    CustomStoreADUIControl::_CustomStoreADUIControlPrefab = popupTemplate;
    Frames(90);
    ASSERT_TRUE(held->answer);
    held->answer(held->NetCustomStore);
    Frames(2);
  }
  // Joins the offers of the pop-ups found into one list, so it tells which offers are up but not
  // how many windows carry them.
  std::vector<std::string> Shown() const {
    std::vector<std::string> ids;
    for (CustomStoreADUIControl* popup : dialogCanvas->gameObject()->GetComponentsInChildren<CustomStoreADUIControl>())
      for (const CustomStoreProduct& offer : popup->ProductList()) ids.push_back(offer.StoreID());
    return ids;
  }

  HeldCustomStore* held = nullptr;
};

TEST_F(LoginOffersTest, TheOffersKeptForThisLoginPopUpOnce) {
  StartWithOffers(false);
  EXPECT_THAT(Shown(), ElementsAre("5"));
  EXPECT_FALSE(held->TriggerProductMap.contains(CustomStoreManager::Trigger::Lobby));
  // The default of 0 makes a deleted entry and one set to 0 read alike, so either way of taking
  // the offer passes.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CustomStoreAD_5", 0), 0) << "taken once";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CustomStoreAD_7", 0), 1) << "not an offer of the login";
}

TEST_F(LoginOffersTest, BehindAReopenedPanelTheyWaitForTheNextHome) {
  StartWithOffers(true);
  EXPECT_THAT(Shown(), IsEmpty());
  // Checked first because at() throws on a missing key.
  ASSERT_TRUE(held->TriggerProductMap.contains(CustomStoreManager::Trigger::Lobby));
  EXPECT_THAT(held->TriggerProductMap.at(CustomStoreManager::Trigger::Lobby), ElementsAre("5"));
  // The entry is used up although nothing has popped up yet; from here the offer waits in the
  // trigger map.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CustomStoreAD_5", 0), 0);
}

TEST_F(StartLobbyTest, APanelReopenedOverTheMainScreenSuppressesTheLobbyTutorials) {
  Ready();
  TeachingStaticData::ContinueOnLobbyList() = {11};
  engine::GameObject* stageList = nullptr;
  LobbyToolBar::SaveLoadActions().push_back([&](std::function<void()> done) {
    LobbyToolBar::Instance()->ShowPanel(stageList, true);
    done();
  });
  BuildLobby();
  stageList = Panel("StageList");
  Frames(90);
  // The start-up reaches its end even though the main screen's object is inactive, because the
  // task runs on the application object.
  EXPECT_TRUE(Done());
  EXPECT_EQ(log.Count("StartTeach"), 0);
  ASSERT_EQ(bar->HistoryPanels.size(), 1u);
  EXPECT_EQ(bar->HistoryPanels.front().get(), stageList);
  EXPECT_FALSE(home->gameObject()->activeSelf());
}

class LobbyRemindersTest : public lobby_testing::LobbyTest {};

TEST_F(LobbyRemindersTest, NothingIsAppliedBeforeTheGameIsReady) {
  GameControl* game = Game();
  // With nothing marked as seen, a next id of 5 means new items once the game is ready. Storing 5
  // as the seen id brings the two level and ends the news.
  game->AccountManager->AccountData->ItemNextUID = 5;
  BuildLobby();
  home->IsShowStoreRemind = true;
  Frames(60);
  EXPECT_FALSE(home->IsNewItem()) << "new items are not news before the game is ready";
  // Nearly all flags are false, so a step that ran would have hidden their objects. Finding every
  // one still active shows that the step was held back.
  for (const auto& [flag, object] : LobbyMainUIControl::FlagTable())
    EXPECT_TRUE((home->*object)->activeSelf()) << "untouched before GameReady";

  game->GameReady = true;
  EXPECT_TRUE(home->IsNewItem());
  engine::PlayerPrefs::SetInt("UISeeItemUID", 5);
  EXPECT_FALSE(home->IsNewItem()) << "seen up to the next id";
  // The reminder refresh recomputes the store's flag as the game gets ready.
  Frames(5);
  home->IsShowStoreRemind = true;
  Frames(30);
  EXPECT_TRUE(home->Remind_Store->activeSelf());
  EXPECT_FALSE(home->Remind_Carnival->activeSelf());
  EXPECT_FALSE(home->Remind_BusinessActivity->activeSelf()) << "no dot flag set";
}

TEST_F(LobbyRemindersTest, TheEventWindowDotShowsWhenAnyOfItsFlagsIsSet) {
  Game()->GameReady = true;
  BuildLobby();
  // Sets one flag at a time, so a flag the dot ignores cannot hide behind another that is lit.
  // Each wait of 31 frames must reach the next once-per-second step.
  for (bool LobbyMainUIControl::*flag : LobbyMainUIControl::BusinessActivityFlags()) {
    home->*flag = true;
    Frames(31);
    EXPECT_TRUE(home->Remind_BusinessActivity->activeSelf());
    home->*flag = false;
    Frames(31);
    EXPECT_FALSE(home->Remind_BusinessActivity->activeSelf());
  }
  // Pins the table's size, since the loop above would also pass on an empty or shortened table.
  EXPECT_EQ(LobbyMainUIControl::BusinessActivityFlags().size(), 15u);
}

TEST_F(LobbyRemindersTest, EachFlagDrivesItsOwnObject) {
  Game()->GameReady = true;
  BuildLobby();
  struct Row {
    bool LobbyMainUIControl::*flag;
    engine::Ref<engine::GameObject> LobbyMainUIControl::*object;
  };
  const std::vector<Row> rows = {
      {&LobbyMainUIControl::IsShowCarnivalNewAccount_Button, &LobbyMainUIControl::CarnivalButton},
      {&LobbyMainUIControl::IsShowSignReward_Remind, &LobbyMainUIControl::Remind_SenveDay},
      {&LobbyMainUIControl::IsShowFirstAddGold_Button, &LobbyMainUIControl::Button_FirstAddGoldReward},
      {&LobbyMainUIControl::IsShowLittleMary_Remind, &LobbyMainUIControl::LittleMaryRemind},
  };
  // The first reminder refresh answers within these frames and sets every
  // flag from the (switched-off) events; the next one waits 40 s.
  Frames(60);
  for (const Row& row : rows) {
    home->*row.flag = true;
    Frames(31);
    int shown = 0;
    // Each active object adds 1, so a total of 1 means that no other object in the table is lit.
    // From the second row on, it also shows that the previous row's object went dark after its
    // flag was cleared.
    for (const auto& [flag, object] : LobbyMainUIControl::FlagTable()) shown += (home->*object)->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE((home->*row.object)->activeSelf());
    home->*row.flag = false;
  }
}

}  // namespace

TEST_F(LobbyRemindersTest, TheSubscriptionIsAskedOnlyWhileBothItsSwitchesAreOnAndARefusalIsLogged) {
  GameControl* game = Game();
  BuildLobby();
  constexpr std::string_view route = "SubscriptionHandler.QuerySubscription";
  // Neither switch, each one alone, then both: a check that looked at just one of them would send
  // a request in the second or third case.
  const struct {
    std::vector<int> on;
    std::size_t asked;
  } cases[] = {{{}, 0}, {{1003}, 0}, {{1004}, 0}, {{1003, 1004}, 1}};
  for (const auto& c : cases) {
    // Built afresh for each case so that bits from the one before do not carry over.
    BaseBitData bits;
    for (int bit : c.on) bits.SetIndex(bit);
    game->AccountData()->VersionControlInfo = bits.GetBitString();
    // Emptied so that the count covers this call alone.
    http->sent.clear();
    home->Refresh_Subscription();
    EXPECT_EQ(http->Routes(route).size(), c.asked) << c.on.size() << " switches on";
  }
  EXPECT_TRUE(game->AccountManager->SubscriptionManager->SubscriptionData.has_value());
  // The last case left both switches on, so the next call does send its query and meets this
  // error.
  http->errors[std::string(route)] = "Error NoData";
  engine::testing::LogCapture log;
  home->Refresh_Subscription();
  EXPECT_EQ(log.Count("Refresh_Subscription: Error NoData"), 1);
  EXPECT_TRUE(game->AccountManager->SubscriptionManager->SubscriptionData.has_value()) << "the record stays";
}
