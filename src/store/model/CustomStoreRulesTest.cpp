// The custom store's offer rules: which offers may pop up, which fire, and
// which the window lists, over a hand-made account and store.

#include "store/model/NetCustomStore.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Condition = CustomStoreProduct::ECustomStore_ADCondition;
using Trigger = CustomStoreProduct::ECustomStore_ADTrigger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Game time, a Friday morning well away from midnight, so day and hour steps in the tests are easy
// to follow.
const DateTime kNow(2024, 3, 1, 10, 0);

// Sets up a level 20 account with 999 coins and three ore, and an empty store, all at kNow. Tests
// add offers and records and then ask which offers fire, are admitted or are listed. Game time and
// random draws are both under the test's control.
class CustomStoreRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before any record is made, because a record's constructor takes LastReset from the
    // clock.
    At(kNow);
    account.Info->Level = 20;
    account.Info->Money = 999;
    ItemData ore;
    ore._id = "u1";
    ore._StaticID = "ore";
    ore.Count = 3;
    account.Items.push_back(ore);
    // The helpers below dereference this pointer, so it has to exist before the first Offer or
    // Record.
    store.CustomStoreData = std::make_shared<CustomStoreData>();
  }
  void TearDown() override {
    // The scripted draws and the wall clock outlive the fixture. Draws left over would be handed
    // to the next test.
    MathHelper::ClearScript();
    engine::WallClock::UseSystemClock();
  }

  static void At(DateTime inGameTime) {
    // Takes the zone offset off, as the wall clock runs on system time and the tests speak in game
    // time.
    engine::WallClock::Set((inGameTime - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());
  }
  // Adds an offer that fires unless a test changes it: immediate trigger, probability 1, no
  // conditions, no level limit and one purchase allowed. Tests adjust the returned element before
  // they add another offer.
  CustomStoreProduct& Offer(const std::string& inID) {
    CustomStoreProduct offer;
    offer._id = inID;
    offer.GroupID = "1";
    offer.AD_Trigger = Trigger::RightNow;
    offer.AD_Probability = 1;
    offer.BuyLimit = 1;
    return data().StoreList.emplace_back(offer);
  }
  // The list shares ownership of the record, so the returned reference stays good when further
  // records are added.
  CustomStoreRecord& Record(const std::string& inID) {
    auto record = std::make_shared<CustomStoreRecord>();
    record->StoreID = inID;
    data().RecordList.push_back(record);
    return *record;
  }
  CustomStoreData& data() { return *store.CustomStoreData; }
  // Runs one refresh and returns the ids that fired. An offer whose conditions hold uses up one
  // random draw, so the number of calls matters when draws are scripted.
  std::vector<std::string> Fired(const CustomStoreTriggerEvent& inEvent = {}) {
    std::vector<std::string> ids;
    for (const CustomStoreProduct* offer : store.GetCanTriggerList(account, inEvent)) ids.push_back(offer->StoreID());
    return ids;
  }
  // Takes the level from the account and leaves out offers bought up to their limit, where the
  // window below can still list them.
  std::vector<std::string> Admitted() {
    std::vector<std::string> ids;
    for (const CustomStoreProduct* offer : store.GetCanADList(account)) ids.push_back(offer->StoreID());
    return ids;
  }
  // The level is passed in here, so a test can vary it without touching the account.
  std::vector<std::string> Listed(int inLevel) {
    std::vector<std::string> ids;
    for (const CustomStoreProduct& offer : data().GetShowStoreList(inLevel)) ids.push_back(offer.StoreID());
    return ids;
  }

  AccountData account;
  NetCustomStore store;
};

TEST_F(CustomStoreRulesTest, AnOfferWithoutConditionsFiresOnEveryDrawUntilItsNextADTimeLiesAhead) {
  Offer("A");
  // Both draws lie below the probability of 1, so each refresh fires.
  MathHelper::ScriptRandomFloat({0.999f, 0.5f});
  EXPECT_THAT(Fired(), ElementsAre("A"));
  EXPECT_THAT(Fired(), ElementsAre("A"));
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u) << "one draw per offer and refresh";

  Record("A").NextADTime = kNow + std::chrono::minutes(1);
  EXPECT_THAT(Admitted(), IsEmpty());
  EXPECT_THAT(Fired(), IsEmpty());
  // The only record is A's, now due at this very moment; the comparison includes the equal case.
  data().RecordList.back()->NextADTime = kNow;
  EXPECT_THAT(Admitted(), ElementsAre("A")) << "due exactly at NextADTime";
}

TEST_F(CustomStoreRulesTest, TheDrawFiresUpToTheProbabilityAndUnmetConditionsDrawNothing) {
  Offer("Half").AD_Probability = 0.5f;
  Offer("Never").AD_ConditionList = {{0, Condition::AccountLevel, "99", ""}};
  // 0.5 against a probability of 0.5 still fires, 0.51 does not. Two draws are enough for two
  // refreshes of two offers because the level 99 condition fails at level 20 and "Never" takes
  // none.
  MathHelper::ScriptRandomFloat({0.5f, 0.51f});
  EXPECT_THAT(Fired(), ElementsAre("Half"));
  EXPECT_THAT(Fired(), IsEmpty());
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);
}

TEST_F(CustomStoreRulesTest, EachConditionHoldsExactlyAsItsRuleSays) {
  SceneStaticData fireBoss;
  fireBoss.BossType = "9";
  // Two queue records that differ only in the purchase: a Queue condition asks that the named
  // offer was triggered and also bought.
  Record("TriggeredOnly").IsTriggerOn = true;
  CustomStoreRecord& taken = Record("Taken");
  taken.IsTriggerOn = true;
  taken.BuyCount = 1;
  const CustomStoreTriggerEvent none{};
  // The fields are, in order, the bought offer's id, the defeat screen's marker, the lucky cat
  // step and the battle scene. Each event fills only what its case needs.
  const CustomStoreTriggerEvent purchaseA{"A", "", "", nullptr};
  const CustomStoreTriggerEvent defeat{"", "FailStage", "", &fireBoss};
  const CustomStoreTriggerEvent defeatOutsideBattle{"", "FailStage", "", nullptr};
  const CustomStoreTriggerEvent luckyCat4{"", "", "4", nullptr};
  const CustomStoreTriggerEvent luckyCat3{"", "", "3", nullptr};
  struct Case {
    const char* what;
    Condition condition;
    std::string v1, v2;
    // Refers to the events declared above, which outlive the table.
    const CustomStoreTriggerEvent& event;
    bool holds;
  };
  // Some rules are easy to misread. An empty BuyGift or StageFail value holds only when no such
  // event happened. ItemLess for item "1" asks for fewer coins than the value, so 999 passes 1000
  // and fails 999, while for other items it asks for at least that many held, so three ore pass 3
  // and fail 4. Numbers must be digits only: "2O" with a letter, "+1" and "3 " all fail. A
  // condition value outside the enum holds.
  const std::vector<Case> cases{
      {"level 20 at level 20", Condition::AccountLevel, "20", "", none, true},
      {"level 21 at level 20", Condition::AccountLevel, "21", "", none, false},
      {"a malformed level", Condition::AccountLevel, "2O", "", none, false},
      {"a signed level", Condition::AccountLevel, "+1", "", none, false},
      {"empty BuyGift without a purchase", Condition::BuyGift, "", "", none, true},
      {"empty BuyGift after a purchase", Condition::BuyGift, "", "", purchaseA, false},
      {"BuyGift of the bought id", Condition::BuyGift, "A", "", purchaseA, true},
      {"BuyGift of another id", Condition::BuyGift, "B", "", purchaseA, false},
      {"empty StageFail without a defeat", Condition::StageFail, "", "", none, true},
      {"empty StageFail on the defeat screen", Condition::StageFail, "", "", defeat, false},
      {"StageFail of the boss on the defeat screen", Condition::StageFail, "9", "", defeat, true},
      {"StageFail of another boss", Condition::StageFail, "8", "", defeat, false},
      {"StageFail outside a battle scene", Condition::StageFail, "9", "", defeatOutsideBattle, false},
      {"StageFail without a defeat", Condition::StageFail, "9", "", none, false},
      {"coins below 1000 at 999", Condition::ItemLess, "1", "1000", none, true},
      {"coins below 999 at 999", Condition::ItemLess, "1", "999", none, false},
      {"three ore held", Condition::ItemLess, "ore", "3", none, true},
      {"four ore asked", Condition::ItemLess, "ore", "4", none, false},
      {"an item never held", Condition::ItemLess, "gem", "1", none, false},
      {"a malformed count", Condition::ItemLess, "ore", "3 ", none, false},
      {"lucky cat step 4 for 4", Condition::LuckyCat, "4", "", luckyCat4, true},
      {"lucky cat step 3 for 4", Condition::LuckyCat, "4", "", luckyCat3, false},
      {"lucky cat without a step", Condition::LuckyCat, "0", "", none, false},
      {"an empty queue", Condition::Queue, "", "", none, true},
      {"a queue offer triggered but never bought", Condition::Queue, "TriggeredOnly", "", none, false},
      {"a queue offer triggered and bought", Condition::Queue, "Taken", "", none, true},
      {"a queue offer without a record", Condition::Queue, "Nothing", "", none, false},
      {"a hero not owned", Condition::Role, "7", "", none, false},
      {"an unknown condition", static_cast<Condition>(42), "x", "y", none, true},
  };
  // The text of the row is printed on failure, since all cases share this one line.
  for (const Case& c : cases)
    EXPECT_EQ(store.CheckCondition({0, c.condition, c.v1, c.v2}, account, c.event), c.holds) << c.what;
}

TEST_F(CustomStoreRulesTest, TheLevelLimitAdmitsItsOwnLevel) {
  // A limit of 0 admits every level tried here, and a limit of 20 starts at level 20 itself.
  Offer("Any").LevelLimit = 0;
  Offer("Twenty").LevelLimit = 20;
  EXPECT_THAT(Admitted(), ElementsAre("Any", "Twenty"));
  EXPECT_THAT(Listed(20), ElementsAre("Any", "Twenty"));
  EXPECT_THAT(Listed(19), ElementsAre("Any"));
  // GetCanADList reads the level from the account, so this has to change to repeat the check made
  // with Listed(19).
  account.Info->Level = 19;
  EXPECT_THAT(Admitted(), ElementsAre("Any"));
}

TEST_F(CustomStoreRulesTest, ATimeLimitedOfferIsOnExactlyAtItsStartAndItsEnd) {
  CustomStoreProduct& offer = Offer("Sale");
  offer.IsLimitTime = true;
  offer.StartTime = kNow;
  // The window runs from 10:00 to 12:00. Both ends count as on sale; 12:00:01 and 09:59:59 do not.
  offer.EndTime = kNow + std::chrono::hours(2);
  EXPECT_TRUE(offer.IsOn());
  At(offer.EndTime);
  EXPECT_TRUE(offer.IsOn());
  At(offer.EndTime + std::chrono::seconds(1));
  EXPECT_FALSE(offer.IsOn());
  EXPECT_THAT(Admitted(), IsEmpty());
  At(kNow - std::chrono::seconds(1));
  EXPECT_THAT(Listed(20), IsEmpty());
}

TEST_F(CustomStoreRulesTest, AOneTimeOfferLeavesTheWindowAfterItsPurchaseADailyOneStays) {
  // Once and Daily both allow one purchase and differ only in the interval. With 0 there is no
  // later period to wait for, so after the purchase Once leaves the window, while Daily stays and
  // would show as sold out.
  Offer("Once").ResetInterval = 0;
  Offer("Daily").ResetInterval = 1;
  // Has no record yet, so its trigger cannot have fired and the window leaves it out.
  Offer("Hidden").IsOnByTrigger = true;
  EXPECT_THAT(Listed(20), ElementsAre("Once", "Daily"));
  Record("Once").BuyCount = 1;
  Record("Daily").BuyCount = 1;
  // The trigger has fired and nothing was bought, so Hidden is both listed and admitted.
  Record("Hidden").IsTriggerOn = true;
  EXPECT_THAT(Listed(20), ElementsAre("Daily", "Hidden"));
  EXPECT_THAT(Admitted(), ElementsAre("Hidden")) << "the others are bought to their limits";
}

TEST_F(CustomStoreRulesTest, AMergedRecordTakesCountsAndTimesButKeepsTriggerAndCountdown) {
  CustomStoreRecord& held = Record("A");
  held.LimitEndTime = kNow + std::chrono::hours(5);
  // Differs from the held record in every field the merge could touch, so a value copied by
  // mistake would show.
  CustomStoreRecord returned;
  returned.StoreID = "A";
  returned.BuyCount = 2;
  returned.AccumulateBuyCount = 7;
  returned.IsTriggerOn = true;
  returned.NextADTime = kNow + std::chrono::days(1);
  returned.LimitEndTime = kNow;
  data().UpdateRecord(returned);
  EXPECT_EQ(held.BuyCount, 2);
  EXPECT_EQ(held.AccumulateBuyCount, 7);
  EXPECT_EQ(held.NextADTime, kNow + std::chrono::days(1));
  // The answer said triggered and a countdown ending now; the held record keeps its own values for
  // both.
  EXPECT_FALSE(held.IsTriggerOn);
  EXPECT_EQ(held.LimitEndTime, kNow + std::chrono::hours(5));

  // No record has this id, so the returned one is added as a whole, with the trigger flag that the
  // merge above left out.
  returned.StoreID = "B";
  data().UpdateRecord(returned);
  ASSERT_EQ(data().RecordList.size(), 2u);
  EXPECT_TRUE(data().GetRecord("B")->IsTriggerOn) << "a new record joins whole";
}

TEST_F(CustomStoreRulesTest, ThePeriodEndsAtMidnightOfTheIntervalsLastDay) {
  CustomStoreRecord record;
  // February 29 at 23:00, since 2024 is a leap year. Three days on from that midnight is March 3
  // at 00:00, two days after March 1, so 2 remain and no reset is due. One day on is March 1 at
  // 00:00, already past at 10:00, so a daily period is over. An interval of 0 never resets.
  record.LastReset = TimeHelper::FormatTo0000(kNow) - std::chrono::hours(1);
  EXPECT_EQ(record.ResetRemainDay(3), 2);
  EXPECT_EQ(record.ResetRemainDay(0), 0);
  EXPECT_TRUE(record.NeedReset(1));
  EXPECT_FALSE(record.NeedReset(3));
  EXPECT_FALSE(record.NeedReset(0));
  EXPECT_EQ(CustomStoreRecord().LastReset, kNow) << "a record made here starts its period now";
}

TEST_F(CustomStoreRulesTest, TheServersReplyMapsWithNumberedKindsDatesAndSharedPacks) {
  // Written the way the server sends it: enums and flags as numbers, dates as text without leading
  // zeros. Fields left out, such as ResetInterval and MAXCOUNT, must keep the defaults of their
  // structs.
  const auto reply = boost::json::parse(R"({
    "CustomStoreData": {
      "ImageBase64": "pic",
      "StoreList": [{"_id": "A", "GroupID": "10", "GiftID": "g1", "Type": 1, "Price": 50, "IsLimitTime": 1,
                     "StartTime": "2024/3/1 9:0:0", "EndTime": "2024/3/2 9:0:0", "AD_Trigger": 3,
                     "AD_Probability": 0.25,
                     "AD_ConditionList": [{"Key": 1, "Condition": 6, "Value1": "B", "Value2": ""}]}],
      "GroupList": [{"_id": "x", "GroupID": "10", "ShowIndex": 2,
                     "NameList": {"ValueList": [{"Lang": "ENG", "Value": "Limited"}]}}],
      "RecordList": [{"StoreID": "A", "BuyCount": 1, "IsTriggerOn": 1}]},
    "GiftList": [{"Info": {"_id": "g1", "IconBase64": ""}, "DropList": [{"ITEM": "ore", "MINCOUNT": 2}]}]})")
                        .as_object();
  JsonResult<NetCustomStore> mapped = JsonSerializer::s_JsonSerializer.Deserialize<NetCustomStore>(reply);
  // Stops the test here on a failed mapping, as everything after it reads the result.
  ASSERT_TRUE(mapped) << mapped.error().ToString();
  const CustomStoreProduct& offer = mapped->CustomStoreData->StoreList.at(0);
  EXPECT_EQ(offer.AD_Trigger, Trigger::RightNow);
  EXPECT_EQ(offer.AD_ConditionList.at(0).Condition, Condition::BuyGift);
  EXPECT_EQ(offer.PriceType(), CustomStoreProduct::EPriceType::Diamond);
  EXPECT_EQ(offer.PriceString(), "Diamond 50");
  EXPECT_TRUE(offer.IsLimitProduct());
  EXPECT_EQ(offer.ResetInterval, 1) << "the default period is a day";
  // kNow at 10:00 lies inside the window from March 1 at 9:00 to March 2 at 9:00.
  EXPECT_TRUE(offer.IsOn());
  // The list has only an English entry, so asking for another language falls back to it.
  EXPECT_EQ(mapped->CustomStoreData->GroupList.at(0).GetName(Languages::CHS), "Limited");
  EXPECT_EQ(mapped->CustomStoreData->GetRecord("A")->BuyCount, 1);
  // Links a copy, found through its GiftID "g1", and leaves the cached offer as it was mapped.
  CustomStoreProduct linked = offer;
  ASSERT_TRUE(mapped->Link(linked));
  EXPECT_EQ(linked.GiftData.get(), mapped->GiftList.at(0).get()) << "the link shares the cached pack";
  EXPECT_EQ(linked.GiftData->DropList.at(0).MAXCOUNT, 1);
}

}  // namespace
