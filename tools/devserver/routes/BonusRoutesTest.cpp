#include "routes/BonusRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using devserver::BonusRoute;
using devserver::Reply;

// 2024-03-10 on the game clock, in the server's seconds, at an hour.
constexpr std::int64_t At(int inHour) { return 1710028800 + inHour * 3600; }
// 2024-03-10 as the client numbers days (since 0001-01-01).
constexpr std::int64_t kDayNumber = 738954;

class BonusRoutes : public ::testing::Test {
 protected:
  Reply Run(std::string_view route, std::int64_t now, const boost::json::object& data = {}) {
    return BonusRoute(route, data, account, now, grant);
  }
  static boost::json::object Body(const Reply& reply) { return boost::json::parse(reply.body).as_object(); }
  static bool Refused(const Reply& reply, const std::string& id) { return reply.body.rfind(id + "_", 0) == 0; }

  boost::json::object account{{"Info", {{"_id", "a1"}, {"Name", "Ann"}}}};
  std::vector<std::string> granted;
  devserver::EventGrant grant = [this](boost::json::object&, const std::string& id, std::int64_t count) {
    granted.push_back(id);
    return boost::json::object{{"_id", ""}, {"_StaticID", id}, {"Count", count}};
  };
};

// The band is the device's hour, and a device hour is taken only when some
// time zone has it now: the server's clock reads 12:00 at UTC+8 (04:00 UTC).
TEST_F(BonusRoutes, EachPetBandPaysOnceAGameDayByTheDevicesHourWithinTheTimeZones) {
  struct Case {
    std::int64_t now;
    const char* local;
    const char* refusal;  // empty: paid
  };
  const Case claims[] = {
      {At(12), "2024/3/10 12:0:0", "Error_ErrorTableData"},   // UTC+8, past the morning band's end
      {At(12), "2024/3/10 19:0:0", "Error_ErrorTableData"},   // UTC+15: no zone is there
      {At(12), "2024/3/9 15:30:0", "Error_ErrorTableData"},   // UTC-12.5: none either
      {At(12), "", "Error_ErrorTableData"},
      {At(12), "9 o'clock", "Error_ErrorTableData"},
      {At(12), "2024/13/10 9:0:0", "Error_ErrorTableData"},
      {At(12), "2024/3/10 9:0:0", ""},                        // UTC+5: the morning band
      {At(13), "2024/3/10 10:0:0", "Error_ErrorReceiced"},    // the same band again
      {At(12), "2024/3/9 18:30:0", ""},                       // UTC-9.5: the evening band
      {At(12), "2024/3/10 18:10:0", "Error_ErrorReceiced"},   // UTC+14 and a few minutes off
  };
  for (const Case& claim : claims) {
    SCOPED_TRACE(claim.local);
    const Reply reply = Run("PetSendEnergyHandler.Receive", claim.now, {{"LocalTime", claim.local}});
    if (*claim.refusal) {
      EXPECT_TRUE(Refused(reply, claim.refusal)) << reply.body;
    } else {
      EXPECT_FALSE(Refused(reply, "Error")) << reply.body;
    }
  }
  EXPECT_EQ(granted, (std::vector<std::string>{"11", "11"}));

  const boost::json::object today = Body(Run("PetSendEnergyHandler.QueryRecord", At(22)));
  EXPECT_EQ(today.at("Day").as_int64(), kDayNumber);
  EXPECT_EQ(today.at("RewardIds").as_array().size(), 2u);
  const boost::json::object tomorrow = Body(Run("PetSendEnergyHandler.QueryRecord", At(24 + 9)));
  EXPECT_EQ(tomorrow.at("Day").as_int64(), kDayNumber + 1);
  EXPECT_TRUE(tomorrow.at("RewardIds").as_array().empty());
  EXPECT_FALSE(Refused(Run("PetSendEnergyHandler.Receive", At(24 + 9), {{"LocalTime", "2024/3/11 9:0:0"}}), "Error"))
      << "a new game day pays again";
}

TEST_F(BonusRoutes, PacksAndSubscriptionAreTheSamplesOfTheAccount) {
  const boost::json::object packs = Body(Run("CharacterBonusGiftHandler.QueryTable", At(12)));
  ASSERT_EQ(packs.at("StoreItems").as_array().size(), 2u);
  EXPECT_EQ(packs.at("StoreItems").as_array()[0].as_object().at("StoreID"), "Shop3_1");
  EXPECT_EQ(Body(Run("CharacterBonusGiftHandler.QueryTable", At(30))).at("StartTime"), packs.at("StartTime"))
      << "the run is fixed at the first question";
  const boost::json::object record = Body(Run("SubscriptionHandler.QuerySubscription", At(12)));
  EXPECT_EQ(record.at("AID"), "a1");
  EXPECT_TRUE(record.at("BuySubscription_1").as_bool());
  EXPECT_EQ(record.at("BuySubscriptionTime_1"), "2024/3/8 12:0:0");
  EXPECT_FALSE(record.at("BuySubscription_3").as_bool());
}

}  // namespace
