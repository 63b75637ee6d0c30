/*
 * Checks the rules of the account record: currency, energy and petting counters, levels, store
 * prices, stages, items, heroes and identity. Each test starts with a stopped clock and a single
 * level row, loads whatever other rows it needs, then builds records in memory and calls their
 * methods. Time moves only through Pass or by back-dating a stored time, so refill results can be
 * compared exactly. The tables and the clock are global state, which is why the fixture clears the
 * tables both before and after a test.
 */
#include "startup/model/AccountData.h"

#include "engine/runtime/WallClock.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "startup/model/LoginInfo.h"
#include "startup/testing/AccountTables.h"

#include <gtest/gtest.h>

#include <chrono>

using account_testing::AccountTables;
using account_testing::Switches;
using namespace std::chrono_literals;

namespace {

// A copy on a stopped game clock, with a level table whose level 1 caps
// energy at 60.
class AccountDataTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AccountTables::Clear();
    engine::WallClock::Set(DateTime(2020, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc).ToSysTime());
    // The sixth cell is the energy cap, the seventh the energy granted on reaching the level, and
    // the eighth the switches the level depends on.
    AccountTables::Levels("1,0,10,10,1,60,0,\n");
  }
  void TearDown() override {
    // The account tables are cleared while the engine fixture is still up, in the reverse order of
    // SetUp.
    AccountTables::Clear();
    EngineTest::TearDown();
  }

  static DateTime Now() { return TimeHelper::NowTime(); }
  static void Pass(std::chrono::seconds span) { engine::WallClock::Advance(span); }

  // A header read from the wire, as the server sends it.
  static AccountInfo Read(const std::string& json) {
    // A parse failure is reported but does not stop the test, since a fatal assertion cannot be
    // used in a function that returns a value. The caller then goes on with a default record. The
    // message asks for the error only when there is one.
    JsonResult<AccountInfo> info = JsonSerializer::s_JsonSerializer.DeserializeFromString<AccountInfo>(json);
    EXPECT_TRUE(info) << (info ? "" : info.error().ToString());
    return info ? *info : AccountInfo{};
  }
};

// The record holds 10 free and 5 paid. Setting 12 takes the missing 3 from the paid part, leaving
// 10 and 2; setting 4 uses up the paid part and then cuts the free one to 4. A rise goes to the
// free part, so 20 gives 15 and 5, and a negative total counts as zero.
TEST_F(AccountDataTest, DiamondsAreCutFromThePaidPartFirst) {
  const struct {
    int set;
    int free;
    int paid;
  } cases[] = {{20, 15, 5}, {12, 10, 2}, {4, 4, 0}, {0, 0, 0}, {15, 10, 5}, {-7, 0, 0}};
  for (const auto& c : cases) {
    AccountInfo info = Read(R"({"FreeGold":10,"RealGold":5})");
    info.SetGold(c.set);
    EXPECT_EQ(info.GetFreeGold(), c.free) << "set " << c.set;
    EXPECT_EQ(info.GetRealdGold(), c.paid) << "set " << c.set;
    EXPECT_EQ(info.Gold(), c.free + c.paid);
  }

  // The total is derived from the two parts, so it must stay out of the JSON; only the parts are
  // written.
  const boost::json::object wire =
      JsonSerializer::s_JsonSerializer.SerializeToJson(Read(R"({"FreeGold":10,"RealGold":5})"));
  EXPECT_EQ(wire.at("FreeGold").as_int64(), 10);
  EXPECT_EQ(wire.at("RealGold").as_int64(), 5);
  EXPECT_FALSE(wire.contains("Gold"));
  EXPECT_FALSE(wire.contains("CUID")) << "the public code never travels";
}

// One point returns every 300 seconds. After 1000 seconds three whole periods are credited, 10 + 3
// = 13, and the stored time moves forward by 900 seconds rather than to now, so the remaining 100
// seconds still count. The next point is then 200 seconds away, and the 46 points after it need a
// full period each to reach 60.
TEST_F(AccountDataTest, EnergyComesBackInWholePeriodsUpToTheCap) {
  AccountInfo info;
  info.Energy = 10;
  info.LastEnergyTime = Now() - 1000s;
  EXPECT_TRUE(info.UpdateEnergyByTime());
  EXPECT_EQ(info.Energy, 13);
  EXPECT_EQ(info.LastEnergyTime, Now() - 100s) << "the part-period carries over";
  EXPECT_DOUBLE_EQ(info.GetEnergyNextUpdatSecond(), 200);
  EXPECT_DOUBLE_EQ(info.GetMaxEnergyFullRemainTime(), 200 + 46 * 300.0);

  EXPECT_FALSE(info.UpdateEnergyByTime()) << "no whole period has passed since";
  // This is far more than the 47 missing points need, so the result shows the cap and not the
  // elapsed time.
  Pass(100000s);
  EXPECT_TRUE(info.UpdateEnergyByTime());
  EXPECT_EQ(info.Energy, 60) << "regeneration stops at the cap";
  EXPECT_EQ(info.GetEnergyNextUpdatSecond(), 0);
}

TEST_F(AccountDataTest, SpendingFromAFullBarStartsANewPeriodAndGrantsPassTheCap) {
  AccountInfo info;
  info.Energy = 60;
  // At the cap the stored time is stale. If spending did not reset it, the 5000 seconds would
  // count as 16 periods and refill the 5 spent points at once.
  info.LastEnergyTime = Now() - 5000s;
  info.AddEnergy(-5);
  EXPECT_EQ(info.Energy, 55);
  EXPECT_EQ(info.LastEnergyTime, Now());
  EXPECT_DOUBLE_EQ(info.GetEnergyNextUpdatSecond(), 300);

  // A grant is not clamped: 50 + 30 gives 80 over a cap of 60. Only regeneration respects the cap,
  // so ten further periods change neither the energy nor the stored time.
  info.Energy = 50;
  info.AddEnergy(30);
  EXPECT_EQ(info.Energy, 80);
  const DateTime periodStart = info.LastEnergyTime;
  Pass(3000s);
  EXPECT_FALSE(info.UpdateEnergyByTime()) << "nothing regenerates above the cap";
  EXPECT_EQ(info.Energy, 80);
  EXPECT_EQ(info.LastEnergyTime, periodStart);
  EXPECT_LE(info.GetMaxEnergyFullRemainTime(), 0);

  // Spending more than is held stops at zero instead of going negative.
  info.AddEnergy(-500);
  EXPECT_EQ(info.Energy, 0);
}

// The cap is the level row's 60 plus 5 and 3 from the bonuses. Without a row the bonuses are
// ignored too and the cap is 0, so three elapsed periods add nothing.
TEST_F(AccountDataTest, MaxEnergyAddsTheBonusesAndIsZeroWithoutALevelRow) {
  AccountInfo info;
  info.GuildEnergy = 5;
  info.PetAddMaxEnergy = 3;
  EXPECT_EQ(info.MaxEnergy(), 68);

  info.Level = 7;  // the table has no row for it
  EXPECT_EQ(info.MaxEnergy(), 0);
  info.Energy = 0;
  info.LastEnergyTime = Now() - 1000s;
  EXPECT_FALSE(info.UpdateEnergyByTime());
  EXPECT_EQ(info.Energy, 0);
}

TEST_F(AccountDataTest, ThePettingCounterComesBackInWholePeriodsWithinItsCap) {
  // Loaded before the record is built, because a new record already holds the table's cap of 5.
  // The second value is the refill period in seconds and may be fractional.
  AccountTables::PublicVariables("PetTouchHeadCheck,5,\nPetRecoverTouch,90.5,\n");
  AccountInfo info;
  EXPECT_EQ(info.TouchHead, 5) << "a new record starts at the cap";
  info.TouchHead = 2;
  // Two periods of 90.5 seconds fit into 200, which uses 181 and leaves 19, so the next point is
  // 71.5 seconds away. With the counter at 4 of 5 that point is also the last one, hence the two
  // equal times.
  info.LastTouchHeadTime = Now() - 200s;
  EXPECT_TRUE(info.UpdateTouchHeadByTime());
  EXPECT_EQ(info.TouchHead, 4);
  EXPECT_EQ(info.LastTouchHeadTime, Now() - 19s);
  EXPECT_NEAR(info.GetTouchHeadNextUpdatSecond(), 71.5, 1e-6);
  EXPECT_NEAR(info.GetTouchHeadFullRemainTime(), 71.5, 1e-6);

  // Unlike energy, a grant here is clamped to the cap; spending stops at zero in the same way.
  info.AddTouchHead(10);
  EXPECT_EQ(info.TouchHead, 5);
  info.AddTouchHead(-10);
  EXPECT_EQ(info.TouchHead, 0);
}

TEST_F(AccountDataTest, ExperienceRisesThroughEveryReachableLevel) {
  AccountTables::Levels(
      "1,0,0,0,0,60,0,\n"
      "2,100,0,0,0,61,5,\n"
      "3,120,0,0,0,62,7,\n"
      "4,150,0,0,0,63,9,500\n");
  AccountInfo info;
  info.Energy = 60;
  // Each step pays the NeedExp of the level being entered: 250 - 100 - 120 leaves 30 at level 3.
  // The grants of 5 and 7 are added to the full 60 energy.
  EXPECT_TRUE(info.AddExp(250, ""));
  EXPECT_EQ(info.Level, 3);
  EXPECT_EQ(info.Exp, 30);
  EXPECT_EQ(info.Energy, 72) << "both levels' energy, above the cap";

  EXPECT_FALSE(info.AddExp(1000, "")) << "level 4 is switched off";
  EXPECT_EQ(info.Level, 3);
  EXPECT_EQ(info.Exp, 0) << "experience at the highest reachable level is dropped";

  // With switch 500 on, level 4 opens and takes its 150 from the 1000. No row follows it, yet the
  // remaining 850 is kept, unlike the drop at level 3 above, where a row exists but is switched
  // off.
  EXPECT_TRUE(info.AddExp(1000, Switches({500})));
  EXPECT_EQ(info.Level, 4);
  EXPECT_EQ(info.Exp, 850) << "what is left after the last level stays";
  EXPECT_EQ(info.NowLevel()->Level, 4);
  EXPECT_EQ(info.LastLevel()->Level, 3);
  EXPECT_EQ(info.NextLevel(Switches({500})), nullptr);
}

// The product is rounded to float and then cut to an integer, and both steps show in the results.
// 300 x 0.9f rounds to 270 in float, while in double it lies just below and would be cut to 269.
// 100 x 0.53f stays just below 53 in float and becomes 52. A factor above 1 does not raise the
// price.
TEST_F(AccountDataTest, TheStorePriceIsDiscountedInSinglePrecision) {
  NewStoreStaticData row;
  row.ID = "s1";
  const struct {
    int price;
    float discount;
    int expected;
  } cases[] = {{300, 0.8f, 240}, {300, 0.9f, 270}, {199, 0.7f, 139},
               {100, 0.53f, 52}, {300, 1.0f, 300}, {300, 1.2f, 300}};
  for (const auto& c : cases) {
    AccountData data;
    row.Price = c.price;
    data.StoreSummonSpecialList = {NewStoreSummonSpecialData{.StoreID = "s1", .BuyCount = 1, .Discount = c.discount}};
    EXPECT_EQ(data.GetStorePrice(row), c.expected) << c.price << " x " << c.discount;
  }

  AccountData data;
  row.Price = 300;
  data.StoreSummonSpecialList = {NewStoreSummonSpecialData{.StoreID = "s1", .BuyCount = 1, .Discount = 0.5f},
                                 NewStoreSummonSpecialData{.StoreID = "s1", .BuyCount = 3, .Discount = 0.8f}};
  data.StoreProducts = NewStoreProducts{};
  // DisCount 2 asks for the offer whose BuyCount is 3, so the price is 300 x 0.8 = 240. The
  // product's own BuyCount of 4 differs on purpose: no offer matches 4 or 5, so using it would
  // give the full price.
  data.StoreProducts->Products.push_back(NewStoreProduct{.StoreID = "s1", .BuyCount = 4, .DisCount = 2});
  EXPECT_EQ(data.GetStorePrice(row), 240) << "the offer of purchase number DisCount + 1";
  data.StoreProducts->Products.front().DisCount = 5;
  EXPECT_EQ(data.GetStorePrice(row), 300) << "no offer for that number";
}

TEST_F(AccountDataTest, AStoreRecordMergeKeepsTheProductsItem) {
  AccountData data;
  const NewStoreProduct fresh{.StoreID = "s1", .BuyCount = 2, .DisCount = 1, .ItemID = "new", .ItemCount = 9};
  data.UpdateStoreProduct(&fresh);
  EXPECT_EQ(data.GetStoreProduct("s1"), nullptr) << "no store records loaded";

  // The held record and the incoming one differ in every field but the id, which shows what a
  // merge takes over: the two counters, but not the item or its count.
  data.StoreProducts = NewStoreProducts{{NewStoreProduct{.StoreID = "s1", .ItemID = "old", .ItemCount = 1}}};
  data.UpdateStoreProduct(&fresh);
  const NewStoreProduct* held = data.GetStoreProduct("s1");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->BuyCount, 2);
  EXPECT_EQ(held->DisCount, 1);
  EXPECT_EQ(held->ItemID, "old");
  EXPECT_EQ(held->ItemCount, 1);

  // An id with no record yet is appended rather than ignored, provided the store records are
  // loaded.
  const NewStoreProduct other{.StoreID = "s2"};
  data.UpdateStoreProduct(&other);
  EXPECT_EQ(data.StoreProducts->Products.size(), 2u);
}

TEST_F(AccountDataTest, StageLookupsCountPlayedStagesWhoseSwitchesAreOn) {
  // The cells are stage id, chapter, stage type and required switches. Type 1 is Normal and type 4
  // is Story.
  AccountTables::Scenes(
      "1009,1,1,\n"
      "1010,1,4,\n"
      "999,2,1,\n"
      "1001,2,1,\n"
      "3000,3,1,500\n"
      "4001,4,2,\n");
  // Every stage gets a record without stars, so the last-stage lookups below show that having
  // played is enough for them.
  auto played = [](std::initializer_list<const char*> ids) {
    AccountData data;
    for (const char* id : ids) data.Scenes.push_back(SceneData{.SceneID = id, .StarString = "000"});
    return data;
  };
  using eType = SceneStaticData::eType;
  EXPECT_EQ(played({"1009", "1010"}).GetLastPassSceneID(eType::Normal), "1010") << "Normal counts Story stages";
  EXPECT_EQ(played({"1009", "1010"}).GetLastPassSceneID(eType::Story), "1010");
  // Compared as text, "999" would come after "1001" and win.
  EXPECT_EQ(played({"1001", "999"}).GetLastPassSceneID(eType::Normal), "1001") << "ids compare as numbers";
  EXPECT_EQ(played({"4001"}).GetLastPassSceneID(eType::Normal), "");

  // A record whose id has no table row is passed over, and stage 3000 is left out until switch 500
  // is on.
  AccountData gated = played({"1009", "3000", "missing"});
  EXPECT_EQ(gated.GetLastPassSceneID(eType::Normal), "1009");
  gated.VersionControlInfo = Switches({500});
  EXPECT_EQ(gated.GetLastPassSceneID(eType::Normal), "3000");

  AccountData data = played({"1009"});
  data.Scenes.front().StarString = "110";
  data.Scenes.push_back(SceneData{.SceneID = "999", .StarString = "000"});
  // Passing needs a star in the record, while opening a chapter only needs a played stage: 999 has
  // no star, yet it opens chapter 2.
  EXPECT_TRUE(data.CheckScenePass("1009"));
  EXPECT_FALSE(data.CheckScenePass("999")) << "played without a star";
  EXPECT_FALSE(data.CheckScenePass("1001"));
  EXPECT_TRUE(data.CheckSceneOpen("1", eType::Story)) << "a Normal stage of the chapter stands for Story";
  EXPECT_TRUE(data.CheckSceneOpen("2", eType::Normal));
  EXPECT_FALSE(data.CheckSceneOpen("3", eType::Normal)) << "no stage of the chapter played";
  EXPECT_FALSE(data.CheckSceneOpen("4", eType::Elite));
  EXPECT_TRUE(data.IsAdventureClassScenePass("1"));
  EXPECT_FALSE(data.IsAdventureClassScenePass("4"));
}

ItemData Item(const std::string& uid, const std::string& id, int count, const std::string& hero = "") {
  ItemData item;
  item._id = uid;
  item._StaticID = id;
  item.Count = count;
  item.EquipRoleID = hero;
  return item;
}

std::vector<std::string> ItemIDs(const std::list<ItemData>& items) {
  std::vector<std::string> ids;
  for (const ItemData& item : items) ids.push_back(item._id);
  return ids;
}

TEST_F(AccountDataTest, ItemsStackByTableIdAndOnlyFightValueItemsStay) {
  AccountTables::Items(
      "coin,1,9999,1\n"
      "sword,2,1,1\n"
      "pet,4,1,0\n"
      "potion,1,99,1\n");
  AccountData data;
  data.Items = {Item("u1", "coin", 5)};
  // The address is kept to show that merging changes the existing stack in place; a std::list does
  // not move its elements when others are added.
  const ItemData* held = &data.Items.front();
  // The coins join as 5 + 7 = 12 under the old uid u1, and u2 disappears. The two swords stay
  // separate, and an item without a table row is still added.
  data.MergeItems({Item("u2", "coin", 7), Item("u3", "sword", 1), Item("u4", "sword", 1),
                   Item("u5", "potion", 2, "hero-1"), Item("u6", "unknown", 1)});
  EXPECT_EQ(ItemIDs(data.Items), (std::vector<std::string>{"u1", "u3", "u4", "u5", "u6"}))
      << "pieces that do not stack stay apart";
  EXPECT_EQ(held, &data.Items.front()) << "the stack stays where it was";
  EXPECT_EQ(held->Count, 12) << "a stackable item joins its stack";

  data.Items.push_back(Item("u7", "pet", 1));
  // This erases u1, so the held pointer must not be used afterwards. The potion has the same type
  // cell as the coin but stays; it is the one item with a hero id.
  data.RemoveNotAboutFightValueItems();
  EXPECT_EQ(ItemIDs(data.Items), (std::vector<std::string>{"u3", "u4", "u5", "u7"}));
}

TEST_F(AccountDataTest, HeroesAreKeptOnlyWithACharacterRow) {
  AccountTables::Characters("2,3,1,,,,\n7,3,1,,,,\n");
  AccountData data;
  auto hero = [](const char* id) {
    RoleData role;
    role.StaticID = id;
    return role;
  };
  // The hero without a row is dropped before positions are counted, so "2" has index 1, not 2.
  data.SetRoles({hero("7"), hero("missing"), hero("2")});
  EXPECT_EQ(data.RoleIDs(), (std::vector<std::string>{"7", "2"})) << "in the order given, not sorted";
  EXPECT_EQ(data.GetRoleIndex("7"), 0);
  EXPECT_EQ(data.GetRoleIndex("2"), 1);
  EXPECT_EQ(data.GetRoleIndex("missing"), -1);
  EXPECT_NE(data.GetRoleDataByID("2"), nullptr);
  EXPECT_EQ(data.GetRoleDataByID(""), nullptr);
}

TEST_F(AccountDataTest, ChapterStepsAndLocalItemIdsAreRecorded) {
  AccountData data;
  EXPECT_EQ(data.GetClassStarRecord("1", 1), nullptr);
  // Records are keyed by chapter and the second argument together. Claiming the same step twice
  // stores it twice, as duplicates are not filtered; the call with 4 opens a second record.
  data.ClassStarGetStepReward("1", 1, 2);
  data.ClassStarGetStepReward("1", 1, 2);
  data.ClassStarGetStepReward("1", 4, 1);
  ASSERT_NE(data.GetClassStarRecord("1", 1), nullptr);
  EXPECT_EQ(data.GetClassStarRecord("1", 1)->GetRewards, (std::vector<int>{2, 2}));
  EXPECT_EQ(data.ClassStarList.size(), 2u);

  EXPECT_EQ(data.GetNextItemUID(), "1");
  EXPECT_EQ(data.GetNextItemUID(), "2");
  // The counter holds the next number to hand out, not the last one used.
  EXPECT_EQ(data.ItemNextUID, 3);
}

TEST_F(AccountDataTest, ANewAccountStartsFullAndThePublicViewCopiesTheHeader) {
  AccountInfo info;
  // The level is set before the call because the starting energy is the cap of that level, 60
  // here.
  info.Level = 1;
  info.CreateNewAccount("acc-9", "3", 500, 40);
  EXPECT_EQ(info._id, "acc-9");
  EXPECT_EQ(info.Name, "acc-9");
  EXPECT_EQ(info.DBID, "3");
  EXPECT_EQ(info.Energy, 60);
  EXPECT_EQ(info.Money, 500);
  EXPECT_EQ(info.GetFreeGold(), 40);
  // The picture may be either of two values, so the test accepts both.
  EXPECT_TRUE(info.HeadPic == "5" || info.HeadPic == "17") << info.HeadPic;
  EXPECT_EQ(info.HeadFrame, "1");

  Guild::GuildData guild{._id = "g1", .GuildName = "Knights"};
  info.SetGuild(&guild);
  AccountSubInfo view;
  // The view is taken while the guild is set. Its Leader starts as "1", so reading "2" shows that
  // the value was copied from the record.
  view.SetInfo(info);
  EXPECT_EQ(view.AID, "acc-9");
  EXPECT_EQ(view.GName, "Knights");
  EXPECT_EQ(view.Leader, "2");
  info.SetGuild(nullptr);
  EXPECT_EQ(info.Guild, "");
  EXPECT_EQ(info.GName, "");
}

TEST_F(AccountDataTest, SocialIdsComeFromTheLoginWithoutClearingAny) {
  LoginInfo login;
  // The length check applies only to HasGoogle; Parse below copies the short id all the same.
  login.GoogleID = "abc";  // too short to count as bound
  login.DeviceID = "device-1";
  login.Token = "token-1";
  EXPECT_FALSE(login.HasGoogle());
  EXPECT_TRUE(login.IsDeviceID());

  SocialInfo social;
  social.FBID = "fb-1";
  social.Parse(&login);
  EXPECT_EQ(social.GoogleID, "abc");
  EXPECT_EQ(social.DeviceID, "device-1");
  EXPECT_EQ(social.AccessToken, "token-1");
  EXPECT_EQ(social.FBID, "fb-1");
  EXPECT_TRUE(social.HasBind());

  // One bound id is enough to end the device login, even though DeviceID is still filled in.
  login.AppleID = "apple-1";
  EXPECT_TRUE(login.HasBindAccount());
  EXPECT_FALSE(login.IsDeviceID());
  SocialInfo bound;
  bound.Parse(&login);
  EXPECT_FALSE(bound.DeviceID) << "a bound login does not carry the device over";
  // The cast selects the LoginInfo overload. A null login must be accepted and leave the earlier
  // ids in place, as the checks below confirm.
  social.Parse(static_cast<const LoginInfo*>(nullptr));

  SocialInfo other;
  other._id = "other";
  other.FBID = "fb-2";
  other.AppleIDFA = "idfa";
  other.AccessToken = "token-2";
  // Merging another record fills the missing AppleIDFA but keeps the FBID and token already held,
  // and it does not take over the other record's _id.
  social.Parse(other);
  EXPECT_EQ(social.FBID, "fb-1") << "only empty ids are filled";
  EXPECT_EQ(social.AppleIDFA, "idfa");
  EXPECT_EQ(social._id, "");
  EXPECT_EQ(social.AccessToken, "token-1");
}

}  // namespace
