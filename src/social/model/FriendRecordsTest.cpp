/*
 * Checks the friend records' defaults, accessors and JSON reading with the wall clock held at a
 * fixed time. Since the clock does not move, defaults made from the current time can be compared
 * for exact equality. Records are built in code or read from short JSON texts through Read.
 */
#include "engine/runtime/WallClock.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "social/model/FriendData.h"
#include "social/model/FriendFightHelpData.h"
#include "social/model/GameFriendData.h"
#include "social/model/GameFriendFightData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game clock stands at 2024-03-10 12:00 (day 70 of the year).
class FriendRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 04:00 here is 12:00 on the game clock, which runs eight hours ahead. With the leap day of
    // 2024, 10 March is day 31 + 29 + 10 = 70.
    engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + hours(4)));
    JsonSerializer::ResetKeysForTests();
  }
  void TearDown() override { engine::WallClock::UseSystemClock(); }

  // Reads a record, or marks the test failed and hands back a default one so that the caller can
  // go on. The error text is asked for only when the read failed.
  template <class T>
  static T Read(std::string_view inJson) {
    JsonResult<T> read = JsonSerializer::s_JsonSerializer.DeserializeFromString<T>(inJson);
    EXPECT_TRUE(read) << read.error().ToString();
    return read ? std::move(read).value() : T{};
  }
};

TEST_F(FriendRecordsTest, NewRecordsCountAsNotGiftedTodayAndLoggedInNow) {
  const DateTime now = TimeHelper::NowTime();
  const DateTime yesterday = now - days(1);
  EXPECT_EQ(GameFriendData{}.LastGift, yesterday);
  EXPECT_EQ(FriendInfo{}.LastGift, yesterday);
  EXPECT_EQ(GameFriendInfo{}.LastGift, yesterday);
  EXPECT_EQ(FriendDBData{}.LastGetGift, yesterday);
  EXPECT_EQ(FriendData{}.LastLogin, now);
  EXPECT_EQ(FriendData{}.FightValue, 1);
  EXPECT_EQ(GameFriendAskData{}.Time, now);
  EXPECT_EQ(GameFriendDBData{}.LastLogin, now);
  EXPECT_EQ(Read<GameFriendData>("{}").LastGift, yesterday) << "a key the answer lacks keeps its default";
}

TEST_F(FriendRecordsTest, AnEntryWithoutInfoHasNoAccountIdUntilItIsSet) {
  GameFriendData entry = Read<GameFriendData>(R"({"LastGift":"2024/3/1 0:0:0"})");
  // Without Info the accessors answer with blank values, so a caller need not test for it first.
  EXPECT_EQ(entry.AID(), "");
  EXPECT_EQ(entry.GuildName(), "");
  EXPECT_EQ(entry.LastLogin(), DateTime());
  AccountInfo info;
  info._id = "a-7";
  info.Name = "Bo";
  info.GName = "Wolves";
  entry.SetInfo(info);
  EXPECT_EQ(entry.AID(), "a-7");
  EXPECT_EQ(entry.Info->Name, "Bo");
  EXPECT_EQ(entry.GuildName(), "Wolves");
  EXPECT_EQ(entry.LastLogin(), info.LastLogin);

  // An AskSetting of -1 in the answer reads as NotAccept.
  const NetGameFriendData state = Read<NetGameFriendData>(R"({"AskSetting":-1,"Friends":[{"Info":{"AID":"a-1"}}]})");
  EXPECT_EQ(state.EAskSettings(), EGameFriendAskSetting::NotAccept);
  EXPECT_EQ(state.Friends.at(0).AID(), "a-1");
}

TEST_F(FriendRecordsTest, AFightRecordHoldsOneCopiedHeroUnderItsTableId) {
  GameFriendFightData record;
  EXPECT_EQ(record.Role().Level, RoleData{}.Level) << "a blank hero";
  EXPECT_TRUE(record.FightAccountData.RoleMap.empty()) << "and not stored";

  // SetRole files a hero under its StaticID; an _id alone gives it no key to be stored by.
  RoleData blank;
  blank._id = "r-0";
  record.SetRole(blank);
  EXPECT_TRUE(record.FightAccountData.RoleMap.empty()) << "a hero without a table id is not kept";

  RoleData hero;
  hero._id = "r-1";
  hero.StaticID = "3";
  hero.Level = 9;
  record.SetRole(hero);
  hero.Level = 40;
  EXPECT_EQ(record.Role().Level, 9) << "a copy: later changes stay out";
  ASSERT_NE(record.FightAccountData.RoleMap.Find("3"), nullptr);

  // A hero with another table id replaces the first one: the map still holds a single entry, and
  // Role returns it.
  RoleData other;
  other._id = "r-2";
  other.StaticID = "5";
  record.SetRole(other);
  EXPECT_EQ(record.FightAccountData.RoleMap.size(), 1u);
  EXPECT_EQ(record.Role()._id, "r-2");

  // Role also finds the hero in a record read from JSON, where SetRole never ran.
  const GameFriendFightDataList list = Read<GameFriendFightDataList>(
      R"({"List":[{"FightAccountData":{"Info":{"_id":"f-1"},"RoleMap":{"4":{"_id":"h","StaticID":"4"}}}}]})");
  EXPECT_EQ(list.List.at(0).Role().StaticID, "4");
  EXPECT_EQ(list.List.at(0).FightAccountData.ID(), "f-1");
}

TEST_F(FriendRecordsTest, TheUseRecordStartsOnTodayAndAResetKeepsItsId) {
  EXPECT_EQ(FriendFightHelpData{}.Day, 70);
  // Day 12 is not today and two friends are used, so the reset has to change both fields to pass.
  FriendFightHelpData record = Read<FriendFightHelpData>(R"({"_id":"u-1","Day":12,"UsedAIDs":["a","b"]})");
  record.Reset();
  EXPECT_EQ(record._id, "u-1");
  EXPECT_EQ(record.Day, 70);
  EXPECT_THAT(record.UsedAIDs, IsEmpty());
}

TEST_F(FriendRecordsTest, TheInfoListHasEverySocialFriendInOrder) {
  EXPECT_THAT(FriendDataList{}.GetInfoList(), IsEmpty());
  // fb-2 stands before fb-1, so a sorted result would fail the order check below.
  const FriendDataList list = Read<FriendDataList>(
      R"({"Friends":[{"AID":"a","FriendInfo":{"FBID":"fb-2"}},{"AID":"b","FriendInfo":{"FBID":"fb-1"}}]})");
  std::vector<std::string> ids;
  for (const FriendInfo& info : list.GetInfoList()) ids.push_back(info.FBID);
  EXPECT_THAT(ids, ElementsAre("fb-2", "fb-1"));
  EXPECT_EQ(Read<FriendDBData>(R"({"_id":"fb-0"})").FBID(), "fb-0");
}

}  // namespace
