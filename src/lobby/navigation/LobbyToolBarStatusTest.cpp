/*
 * Drives the lobby tool bar inside a fake lobby and compares its labels, timed duties and store,
 * activity and mail buttons with the account it draws from. The bar's play clock, game clock and
 * random source are replaced by lambdas that read fixture fields, so a test moves time by
 * assigning `play` or `clock` instead of waiting. Duties that talk to the server are judged by the
 * requests recorded per route in `http`. Tables, texts and clocks are static state: SetUp fills
 * them before the bar is built and TearDown puts them back.
 */
#include "lobby/navigation/LobbyToolBar.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/LuckyCatManager.h"
#include "events/MonthCardManager.h"
#include "events/PetSendEnergyManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/PetSendEnergyTable.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/screens/GuildShopPanel.h"
#include "hero/screens/PlayerCardPanel.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "lobby/testing/LobbyFixture.h"
#include "social/MailManager.h"
#include "social/screens/MailPanel.h"
#include "startup/model/LevelEventStaticData.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/CustomStoreADUIControl.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Trigger = CustomStoreManager::Trigger;

// 2026-05-04 14:59:30 on the game clock (UTC+8).
DateTime GameTime(int day, int hour, int minute = 0, int second = 0) { return DateTime(2026, 5, day, hour, minute, second); }

class LobbyToolBarStatusTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    log = std::make_unique<engine::testing::LogCapture>();
    // The experience shown for a level comes from the next level's row: at level 2 the bar reads
    // row 3 and asks for 280. Level 3 is the last row and so has no next one.
    ASSERT_TRUE(LevelEventStaticData::InitStaticData("Level,NeedExp,EnergyLimit\n1,0,60\n2,120,60\n3,280,60\n", true));
    TextSource::Install([](std::string_view key) -> std::string {
      // `std::less<>` lets `find` take the string_view directly, without building a string for
      // each lookup.
      static const std::map<std::string, std::string, std::less<>> texts = {
          {"UI_ItemUpgradeMax", "Max level"}, {"UI_Teaching_LockMsg", "Clear {0} first"}};
      auto it = texts.find(key);
      return it != texts.end() ? it->second : std::string(key);
    });
    // Must come before BuildLobby, because the bar draws its first re-login countdown from Random
    // while the lobby is being built. The lambdas capture the fixture, so they may not outlive it.
    LobbyToolBar::Clocks& clocks = LobbyToolBar::DutyClocks();
    clocks.PlayTime = [this] { return play; };
    clocks.GameTime = [this] { return clock; };
    clocks.Random = [this](int lo, int hi) {
      // Records the range asked for and answers with `nextRandom` whatever that range is; tests
      // read `randomAsked` to see which draw took place.
      randomAsked.push_back({lo, hi});
      return nextRandom;
    };
    game = Game();
    game->GameReady = true;
    info().Level = 2;
    info().Exp = 60;
    info().Money = 1234;
    info()._id = "acc-1";
    // The last login falls in the same hour as the game clock, so no re-login is due until a test
    // moves one of them.
    game->LastLoginTime = clock;
    BuildLobby();
    engine::GameObject* barObject = bar->gameObject();
    // Goes through the label members by pointer-to-member and gives each a Text of its own. The
    // children share the name "Label", so they can be told apart only through the bar's fields.
    for (auto field : {&LobbyToolBar::Name, &LobbyToolBar::LevelExp, &LobbyToolBar::Level, &LobbyToolBar::Exp,
                       &LobbyToolBar::Energy, &LobbyToolBar::MaxEnergy, &LobbyToolBar::EnergyTime, &LobbyToolBar::Money,
                       &LobbyToolBar::Gold})
      bar->*field = Child(barObject, "Label")->AddComponent<engine::Text>();
    bar->ExpBar = Child(barObject, "ExpBar")->AddComponent<engine::Image>();
  }

  void TearDown() override {
    // Drops the lambdas that hold `this` before the fixture goes away.
    LobbyToolBar::DutyClocks() = {};
    TextSource::Reset();
    LevelEventStaticData::ClearStaticData();
    SceneStaticData::ClearStaticData();
    // The energy test pins the wall clock; undoing it here keeps a frozen time from leaking into
    // the next test.
    engine::WallClock::UseSystemClock();
    LobbyTest::TearDown();
  }

  AccountInfo& info() { return *game->AccountData()->Info; }
  ::AccountManager& root() { return *game->AccountManager; }

  // One re-login check a second of play clock later.
  void Check() {
    // The step is a full second because ProcessReLogin ignores calls that come sooner. Small whole
    // numbers are exact in a float, so 10 + 1 cannot fall just short of the limit.
    play += 1.0f;
    bar->ProcessReLogin();
  }
  // Counts the logins since the start of the test, so expectations are running totals, not the
  // number since the last check.
  size_t Logins() const { return http->Routes("AccountHandler.Login").size(); }

  template <typename T>
  T* Registered(CanvasControl* canvas, const std::string& name) {
    // Registers the panel under T::Name, the same key the bar's buttons pass to the canvas, so a
    // button finds this object. It is left inactive so that a test can see whether the button
    // showed it.
    T* panel = Child(canvas->gameObject(), name)->template AddComponent<T>();
    canvas->AddPanel(std::string(T::Name), panel);
    panel->gameObject()->SetActive(false);
    return panel;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    // A box without a text component adds an empty string, so it still counts as a box in the
    // result.
    for (MessageBoxControl* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      out.push_back(box->ContentText ? box->ContentText->text : std::string());
    return out;
  }

  std::unique_ptr<engine::testing::LogCapture> log;
  GameControl* game = nullptr;
  float play = 10.0f;
  // Thirty seconds before the hour changes.
  DateTime clock = GameTime(4, 14, 59, 30);
  int nextRandom = 2;
  std::vector<std::pair<int, int>> randomAsked;
};

TEST_F(LobbyToolBarStatusTest, TheBarDrawsTheAccountEachFrameAndReportsItOnce) {
  info().SetGold(77);
  // Two frames, so that a status line written per frame would be counted twice below.
  Frames(2);
  EXPECT_EQ(bar->Name->text, "Mira") << "no panel title: the account's name";
  EXPECT_EQ(bar->LevelExp->text, "LV.2 EXP.60");
  EXPECT_EQ(bar->Level->text, "2");
  EXPECT_EQ(bar->Exp->text, "60/280") << "the next level's row";
  EXPECT_FLOAT_EQ(bar->ExpBar->fillAmount, 60.0f / 280.0f);
  EXPECT_EQ(bar->Money->text, "1234");
  EXPECT_EQ(bar->Gold->text, "77");
  EXPECT_EQ(bar->MaxEnergy->text, "/60");
  EXPECT_EQ(log->Count("[LobbyToolBar] status: LV.2 EXP.60, energy 60/60"), 1) << "once per bar, not per frame";

  info().Exp = 90;
  Frames(1);
  EXPECT_EQ(bar->LevelExp->text, "LV.2 EXP.90") << "redrawn from the account copy";
}

// Each case sets the time of the last energy point so that `secondsToNext` remain of a 300 s
// period. For 247.9 s left the point came 52.1 s ago, and the timer shows whole seconds cut off,
// not rounded: 247 s is 4 * 60 + 7, "04:07". At or above the cap of 60 the timer reads "MAX", and
// an energy above 999 is drawn as "999+".
TEST_F(LobbyToolBarStatusTest, TheEnergyAndItsTimerFollowTheCap) {
  // Freezes the time between computing LastEnergyTime and drawing the timer. With a running clock
  // the 300 s case could already read "04:59".
  engine::WallClock::Set(engine::WallClock::UtcNow());
  struct Case {
    int energy;
    double secondsToNext;
    const char* energyText;
    const char* timerText;
  };
  for (const Case& c : {Case{999, 0, "999", "MAX"}, Case{1000, 0, "999+", "MAX"}, Case{17, 247.9, "17", "04:07"},
                        Case{60, 0, "60", "MAX"}, Case{59, 300, "59", "05:00"}}) {
    SCOPED_TRACE(c.energy);
    info().Energy = c.energy;
    // Multiplies by 1000 before the cast to int, so the tenths of a second survive.
    const auto sincePeriodStart = std::chrono::milliseconds(static_cast<int>((300 - c.secondsToNext) * 1000));
    info().LastEnergyTime = TimeHelper::NowTime() - sincePeriodStart;
    bar->RefreshStatus();
    EXPECT_EQ(bar->Energy->text, c.energyText);
    EXPECT_EQ(bar->EnergyTime->text, c.timerText);
  }
}

TEST_F(LobbyToolBarStatusTest, AtTheHighestLevelOrAFreeLevelTheBarIsFull) {
  // There is no row for level 4, so the text comes from UI_ItemUpgradeMax and the 10 points of
  // experience are not drawn.
  info().Level = 3;
  info().Exp = 10;
  bar->RefreshStatus();
  EXPECT_EQ(bar->Exp->text, "Max level");
  EXPECT_EQ(bar->ExpBar->fillAmount, 1.0f);

  // A row that asks for no experience gives a full bar, not a division by 0.
  ASSERT_TRUE(LevelEventStaticData::InitStaticData("Level,NeedExp,EnergyLimit\n1,0,60\n2,0,60\n", true));
  // Level 1 reads row 2, whose NeedExp is now 0.
  info().Level = 1;
  info().Exp = 0;
  bar->RefreshStatus();
  EXPECT_EQ(bar->Exp->text, "0/0");
  EXPECT_EQ(bar->ExpBar->fillAmount, 1.0f);
}

// Follows the hourly re-login from 14:59:30 to 16:00:01. A due login waits for a countdown that
// falls by one per check: starting from 2, the first check at 15:00 sends nothing and the second
// sends the request. After it, further checks within the same hour must stay silent.
TEST_F(LobbyToolBarStatusTest, OneSilentReLoginPerHourChangeAfterTheCountdown) {
  // Hides the fixture's capture of the same name, so the counts below start here, after the bar
  // has been built.
  engine::testing::LogCapture log;
  ASSERT_EQ(bar->_NextLoginCountDown, 2) << "the countdown starts from the random source";
  EXPECT_THAT(randomAsked, ElementsAre(std::pair{0, 2}));
  // The clock reads 14:59:30, over 49 minutes later, yet no login is due: the change of hour
  // counts, not the time elapsed.
  game->LastLoginTime = GameTime(4, 14, 10);

  Check();
  EXPECT_EQ(Logins(), 0u) << "the same hour";
  clock = GameTime(4, 15, 0, 0);
  Check();
  EXPECT_EQ(Logins(), 0u) << "the first check after the change counts down";
  // Called directly, without moving the play clock, so this call falls within the second of the
  // check before it.
  bar->ProcessReLogin();
  EXPECT_EQ(Logins(), 0u) << "at most one check per second of play clock";
  Check();
  ASSERT_EQ(Logins(), 1u) << "the second check after the change";
  EXPECT_EQ(game->LastLoginTime.Hour(), 15);
  EXPECT_THAT(randomAsked.back(), (std::pair{0, 4})) << "later re-logins wait up to 3 s more";
  const boost::json::object body = http->Routes("AccountHandler.Login")[0].body;
  EXPECT_EQ(body.at("AID").as_string(), "acc-1") << "the record every re-login of a known account sends";
  EXPECT_FALSE(body.contains("Token"));
  EXPECT_EQ(log.Count("Relogin"), 1);
  // Goes through all captured lines, not just the re-login one, since the account id must not
  // appear in the log at all.
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.text.find("acc-1"), std::string::npos) << "the account id is logged: " << line.text;

  for (int minute : {10, 30, 59}) {
    clock = GameTime(4, 15, minute);
    Check();
  }
  EXPECT_EQ(Logins(), 1u) << "nothing more before 16:00";
  // The {0, 4} draw was already answered with 2, so two checks are made at 16:00, as at 15:00.
  nextRandom = 0;
  clock = GameTime(4, 16, 0, 1);
  Check();
  Check();
  EXPECT_EQ(Logins(), 2u);
}

// Two re-logins, one within a day and one across midnight. Both cross an hour, so both send a
// login, but just the second may empty the caches, because the events behind them start a new day.
TEST_F(LobbyToolBarStatusTest, AReLoginOverMidnightEmptiesTheRewardEventCaches) {
  // A countdown of 0 makes the next due check log in at once, so one Check is enough.
  bar->_NextLoginCountDown = 0;
  game->LastLoginTime = GameTime(4, 12, 30);
  clock = GameTime(4, 13, 0, 2);
  // A reference to the manager's own pointer, not a copy, so it turns null here when the bar
  // empties the cache.
  auto& topUpTable = root().AddGoldRewardManager_A->TableCache.Cache;
  topUpTable = std::make_shared<AccumulateAddGoldTable_A>();
  Check();
  ASSERT_EQ(Logins(), 1u);
  EXPECT_NE(topUpTable, nullptr) << "13:00 is no new day";

  // Set again because the re-login above has drawn a new countdown.
  bar->_NextLoginCountDown = 0;
  // From 23:40 to 00:00:01 is barely 20 minutes, but the date changes from the 4th to the 5th.
  game->LastLoginTime = GameTime(4, 23, 40);
  clock = GameTime(5, 0, 0, 1);
  root().MonthCardManager->MonthCardData = std::make_shared<MonthCardData>();
  root().LuckyCatManager->TableCache.Cache = std::make_shared<LuckyCatTable>();
  root().PetSendEnergyManager->PetSendEnergyTable = std::make_shared<PetSendEnergyTable>();
  root().PetSendEnergyManager->PetSendEnergyRecord = std::make_shared<PetSendEnergyRecord>();
  Check();
  ASSERT_EQ(Logins(), 2u);
  EXPECT_EQ(topUpTable, nullptr);
  EXPECT_EQ(root().MonthCardManager->MonthCardData.get(), nullptr);
  EXPECT_EQ(root().LuckyCatManager->LuckyCatTable(), nullptr);
  EXPECT_EQ(root().PetSendEnergyManager->PetSendEnergyTable, nullptr);
  EXPECT_EQ(root().PetSendEnergyManager->PetSendEnergyRecord, nullptr);
}

// Gives each of the three triggers one offer and follows where it goes. A RightNow offer pops up
// at once, a Login offer is noted in PlayerPrefs, and a Lobby offer stays in the map until OnHome
// shows it.
TEST_F(LobbyToolBarStatusTest, TriggeredOffersPopAtOnceOrWaitForLoginOrHome) {
  BaseBitData bits;
  // 32 bytes hold bits 0 to 255, so index 137 lies within the array.
  bits.Bytes.assign(32, 0);
  bits.SetIndex(137);
  root().AccountData->VersionControlInfo = bits.GetBitString();
  // The pop-up template as its first load leaves it cached.
  engine::GameObject* popupTemplate = Child(dialogCanvas->gameObject(), "OfferTemplate", false);
  popupTemplate->AddComponent<CustomStoreADUIControl>();
  CustomStoreADUIControl::_CustomStoreADUIControlPrefab = popupTemplate;
  ::CustomStoreManager& store = *root().CustomStoreManager;
  store.NetCustomStore = std::make_shared<NetCustomStore>();
  store.NetCustomStore->CustomStoreData = std::make_shared<CustomStoreData>();
  // The trigger map holds just ids; the offers themselves are found in StoreList, so each id used
  // below needs an entry here.
  for (const char* id : {"7", "5", "9"}) {
    CustomStoreProduct offer;
    offer._id = id;
    store.NetCustomStore->CustomStoreData->StoreList.push_back(offer);
  }
  store.TriggerProductMap = {{Trigger::RightNow, {"7"}}, {Trigger::Login, {"5"}}, {Trigger::Lobby, {"9"}}};
  // Collects the store ids from the pop-ups under the dialog canvas, so a second pop-up adds to
  // the list instead of replacing the first id.
  const auto shown = [&] {
    std::vector<std::string> ids;
    for (CustomStoreADUIControl* popup : dialogCanvas->gameObject()->GetComponentsInChildren<CustomStoreADUIControl>())
      for (const CustomStoreProduct& offer : popup->ProductList()) ids.push_back(offer.StoreID());
    return ids;
  };

  // This duty is limited by the game clock, unlike the re-login, which goes by the play clock.
  // Moving `play` would not make it run.
  clock = clock + std::chrono::seconds(1);
  bar->ProcessCustomStoreAD();
  EXPECT_THAT(shown(), ElementsAre("7"));
  EXPECT_EQ(http->Routes("NewStoreHandler.ShowProductAD").size(), 1u) << "the pop-up reports the offer once";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CustomStoreAD_5", 0), 1) << "for the next entry from the login";
  ASSERT_EQ(store.TriggerProductMap.size(), 1u);
  EXPECT_TRUE(store.TriggerProductMap.contains(Trigger::Lobby)) << "a Lobby offer stays in the map until Home";

  // Queues the offer again without moving the clock, so the next call must leave it alone.
  store.TriggerProductMap[Trigger::RightNow] = {"7"};
  bar->ProcessCustomStoreAD();
  EXPECT_THAT(shown(), ElementsAre("7")) << "checked at most once a second of game clock";
  // Takes the queued offer out again; otherwise the map could not be judged empty after OnHome.
  store.TriggerProductMap.erase(Trigger::RightNow);

  bar->OnHome();
  EXPECT_THAT(shown(), ElementsAre("7", "9"));
  EXPECT_EQ(http->Routes("NewStoreHandler.ShowProductAD").size(), 2u);
  EXPECT_TRUE(store.TriggerProductMap.empty());
}

// Presses the button twice: without a record of stage 1 it shows the lock message and opens
// nothing, and with a starred record it opens the hub. The message puts the stage's name into the
// text, "Clear {0} first" becoming "Clear Stage_1 first".
TEST_F(LobbyToolBarStatusTest, TheMoneyButtonWaitsForAStarOnStageOne) {
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,Name\n1,Stage_1\n", true));
  auto* hub = Registered<StoreUIControl>(mainCanvas, "Store");
  bar->OnBuyMoney();
  EXPECT_THAT(BoxTexts(), ElementsAre("Clear Stage_1 first"));
  EXPECT_FALSE(hub->gameObject()->activeSelf()) << "no store";
  EXPECT_THAT(bar->HistoryPanels, IsEmpty());
  MessageBoxControl::DestroyAllBox();
  // Gives the destroyed box a frame to leave the canvas, so that the second BoxTexts sees just
  // what the second press produced.
  Frames(1);

  SceneData record;
  record.SceneID = "1";
  // Has to give a Star() above 0, which is what OnCheckStoreOpen asks for.
  record.StarString = "100";
  game->AccountData()->Scenes.push_back(record);
  bar->OnBuyMoney();
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(hub->gameObject()->activeSelf());
  EXPECT_TRUE(hub->IsDynamicStore);
  EXPECT_EQ(hub->NowStoreType, StoreUIControl::StoreType::ShopPanel);
  ASSERT_EQ(bar->HistoryPanels.size(), 1u);
  EXPECT_EQ(bar->HistoryPanels[0].get(), hub->gameObject());
}

// The three rows separate the two conditions of the lookup. S1 sells for item 7001 but is not a
// choice-ticket type, S2 meets both conditions, and S3 sells for another item. A lookup by item
// alone would stop at S1 and open A-normal.
TEST_F(LobbyToolBarStatusTest, TheActivityShopOpensAtTheChoiceTicketShopOfTheItem) {
  ASSERT_TRUE(NewStoreStaticData::InitStaticData(
      "ID,Price,PriceItemID,Type,Activity\nS1,5,7001,3,A-normal\nS2,5,7001,24,A-choice\nS3,5,7002,60,A-other\n", true));
  ASSERT_TRUE(ActivityStaticData::InitStaticData(
      "ID,Type,Group\nA-normal,Holiday,5\nA-choice,Holiday,6\nA-other,Holiday,7\n", true));
  auto* hub = Registered<StoreUIControl>(mainCanvas, "Store");
  // The hub shows an activity shop through this panel, so its ActivityID tells which activity was
  // opened.
  hub->GuildStorePanel = Child(hub->gameObject(), "Exchange")->AddComponent<GuildShopPanel>();
  ItemData ticket;
  ticket._id = "t1";
  ticket._StaticID = "7001";
  ticket.Count = 1;
  game->ItemManager()->UpdateClientItem(ticket);
  bar->OnActivityShop("7001");
  EXPECT_TRUE(hub->gameObject()->activeSelf());
  EXPECT_EQ(hub->NowStoreType, StoreUIControl::StoreType::ActivityStore);
  EXPECT_EQ(hub->GuildStorePanel->ActivityID, "A-choice")
      << "the first row of a choice-ticket shop that sells for the item";
  // No row sells for 9999, so the hub is handed a null activity row and must not keep A-choice
  // from the first call.
  bar->OnActivityShop("9999");
  EXPECT_EQ(hub->GuildStorePanel->ActivityID, "") << "no such shop: the empty activity row";
  // TearDown does not clear these two tables, so the test does it itself.
  ActivityStaticData::ResetForTests();
  NewStoreStaticData::ClearStaticData();
}

TEST_F(LobbyToolBarStatusTest, TheMailDotWaitsForUncollectedMail) {
  bar->Remind_Mail = Child(bar->gameObject(), "Remind_Mail");
  auto& mails = root().MailManager->Mails;
  const auto mail = [](std::string id, bool received) {
    MailData made;
    made._id = std::move(id);
    made.Received = received;
    return made;
  };
  // One collected mail alone gives no dot; adding a single uncollected one beside it is enough to
  // light it.
  mails = {mail("m1", true)};
  bar->RefreshMailRemind();
  EXPECT_FALSE(bar->Remind_Mail->activeSelf());
  mails.push_back(mail("m2", false));
  bar->RefreshMailRemind();
  EXPECT_TRUE(bar->Remind_Mail->activeSelf());
}

TEST_F(LobbyToolBarStatusTest, MailFromTheBarPopsAPlayerCardFirst) {
  auto* mail = Registered<Game::MailPanel>(mainCanvas, "Mail");
  engine::GameObject* list = Panel("List");
  engine::GameObject* card = Panel("Card");
  // The component marks the panel as a player card; the object's name "Card" plays no part.
  card->AddComponent<PlayerCardPanel>();
  bar->ShowPanel(list, true);
  bar->ShowPanel(card, true);
  // OnMail first removes the card, leaving [list], then adds the mail panel. Without that first
  // step the history would be [list, card, mail], and Back from the mail would return to the card.
  bar->OnMail();
  std::vector<engine::GameObject*> history;
  for (const auto& panel : bar->HistoryPanels) history.push_back(panel.get());
  EXPECT_THAT(history, ElementsAre(list, mail->gameObject()));
  EXPECT_FALSE(card->activeSelf());
  EXPECT_TRUE(mail->gameObject()->activeSelf());
}

}  // namespace
