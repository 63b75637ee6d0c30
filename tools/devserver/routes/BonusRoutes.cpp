/*
 * Answers the routes for the pet's daily energy gifts, the hero packs and the subscription.
 * RegisterBonusRoutes binds each route name to BonusRoute, which picks the function that builds
 * the reply. Their lasting state sits in one object on the account, under kServerKey, and is
 * filled in when a route first needs it, so even a query can change the account. The gift works
 * with two clocks: the device's local time chooses the band, and the server's game day decides
 * whether it was already claimed.
 */
#include "routes/BonusRoutes.h"

#include "rules/AccountJson.h"
#include "world/GameClock.h"

#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

namespace {

constexpr std::string_view kServerKey = "BonusEvents";
constexpr std::int64_t kDay = 24 * 3600;
// Days from 0001-01-01 to 1970-01-01, as the client numbers days.
constexpr std::int64_t kEpochDayNumber = 719162;

// Hours of the device's day, with start included and end excluded: 8 to 12 covers 8:00:00 to
// 11:59:59. The id is what a claim stores in RewardIds.
struct Band {
  std::int64_t id;
  std::int64_t start;
  std::int64_t end;
  const char* offer;
  const char* thanks;
};

// The bands do not overlap, so the first one that matches an hour is the only one.
constexpr std::array<Band, 2> kBands{{{1, 8, 12, "Good morning! I found some energy for you.", "Glad it helps!"},
                                      {2, 18, 22, "Evening already? Take this energy.", "Rest well!"}}};
// The time zones of the world run from twelve hours behind UTC to fourteen
// ahead; a device clock a few minutes off still gets its band.
constexpr std::int64_t kEarliestZone = -12 * 3600;
constexpr std::int64_t kLatestZone = 14 * 3600;
// Widens both ends of the range, so a device clock may differ from UTC by -12:15 to +14:15 hours.
constexpr std::int64_t kClockSlack = 15 * 60;
constexpr const char* kEnergyItem = "11";
constexpr std::int64_t kEnergyGift = 30;

constexpr std::array<const char*, 2> kPackStoreIDs{"Shop3_1", "Shop3_2"};

// Returns a reference into the account, so what the functions below write through it stays on the
// account.
boost::json::object& ServerOf(boost::json::object& account) { return ObjectAt(account, kServerKey); }

boost::json::object LangText(std::string_view inText) {
  return {{"ValueList", boost::json::array{{{"Lang", "ENG"}, {"Value", inText}}}}};
}

// Counts days of the game clock, not of the device, so a new day starts for the gifts when the
// server's does.
std::int64_t DayNumber(std::int64_t inNow) { return DayOf(inNow) + kEpochDayNumber; }

boost::json::object PetTable() {
  boost::json::array bands;
  for (const Band& band : kBands)
    bands.push_back(boost::json::object{{"ID", band.id},
                     {"StartHour", band.start},
                     {"EndHour", band.end},
                     {"DropID", "PetEnergy" + std::to_string(band.id)},
                     {"PetDialog_1_Lang", LangText(band.offer)},
                     {"PetDialog_2_Lang", LangText(band.thanks)}});
  return {{"RewardDatas", std::move(bands)}};
}

// Today's record; yesterday's claims are gone with yesterday.
boost::json::object& PetRecord(boost::json::object& server, std::int64_t inNow) {
  // The reset happens on access, with no timer: the query and the claim both come through here, so
  // neither sees an older day's claims.
  boost::json::object& record = ObjectAt(server, "PetEnergy");
  if (Number(record, "Day") != DayNumber(inNow)) {
    record["Day"] = DayNumber(inNow);
    record["RewardIds"] = boost::json::array{};
  }
  return record;
}

// The device's local time as the client writes it ("yyyy/M/d H:m:s"), in
// seconds since the epoch of that clock; none for any other text.
std::optional<std::int64_t> LocalSeconds(std::string_view inText) {
  // In order: year, month, day, hour, minute, second.
  int part[6] = {};
  std::size_t at = 0;
  for (int i = 0; i < 6; ++i) {
    const char* begin = inText.data() + at;
    const char* end = inText.data() + inText.size();
    // from_chars skips no spaces and reports a number too large for int as an error, so such text
    // gives none. It does accept a minus sign, which is why the time parts are also checked
    // against 0 below.
    auto [stop, ec] = std::from_chars(begin, end, part[i]);
    if (ec != std::errc() || stop == begin) return std::nullopt;
    at = static_cast<std::size_t>(stop - inText.data());
    const char separator = i < 2 ? '/' : i == 2 ? ' ' : ':';
    // No separator follows the seconds. The check after the loop then refuses anything left over,
    // such as an AM or PM suffix.
    if (i == 5) break;
    if (at >= inText.size() || inText[at] != separator) return std::nullopt;
    ++at;
  }
  if (at != inText.size()) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{year(part[0]), month(static_cast<unsigned>(part[1])), day(static_cast<unsigned>(part[2]))};
  // ok() refuses days that the month does not have, such as 2024/2/30.
  if (!date.ok() || part[3] < 0 || part[3] > 23 || part[4] < 0 || part[4] > 59 || part[5] < 0 || part[5] > 59)
    return std::nullopt;
  return sys_days(date).time_since_epoch().count() * kDay + part[3] * 3600 + part[4] * 60 + part[5];
}

Reply ReceivePetGift(const boost::json::object& inData, boost::json::object& account, std::int64_t inNow,
                     const EventGrant& grant) {
  // The band is the device's hour, as the pet offers it; a device time is
  // taken only within the world's time zones of the server's own clock.
  const std::optional<std::int64_t> local = LocalSeconds(Text(inData, "LocalTime"));
  // inNow is on the game clock; taking its offset off gives UTC, which the device's local time can
  // be measured against.
  const std::int64_t utc = inNow - kGameClockOffset;
  // The difference is the device's zone plus its clock error. A device nine hours ahead gives
  // 32400, inside the accepted -44100 to 51300. The test for an empty local comes first because
  // the others read its value.
  if (!local || *local - utc < kEarliestZone - kClockSlack || *local - utc > kLatestZone + kClockSlack)
    return Reply::Error("Error_ErrorTableData", "the local time is not a time of now");
  // Seconds since the device's midnight, in whole hours: 18:30:00 is 66600 seconds, hour 18, which
  // is band 2. 22:00:00 gives 22 and matches no band.
  const std::int64_t hour = (*local - DayOf(*local) * kDay) / 3600;
  const Band* now = nullptr;
  for (const Band& band : kBands)
    if (band.start <= hour && hour < band.end) {
      now = &band;
      break;
    }
  if (!now) return Reply::Error("Error_ErrorTableData", "no gift at this hour");
  boost::json::object& record = PetRecord(ServerOf(account), inNow);
  boost::json::array& claimed = ArrayAt(record, "RewardIds");
  // The type is checked first because as_int64 throws on a value of another kind.
  for (const boost::json::value& id : claimed)
    if (id.is_int64() && id.as_int64() == now->id) return Reply::Error("Error_ErrorReceiced", "claimed today");
  // Recorded before the grant, which receives the whole account: claimed is a reference into that
  // account and is not used again once grant has run.
  claimed.push_back(now->id);
  return Reply::Json({{"Items", boost::json::array{grant(account, kEnergyItem, kEnergyGift)}}});
}

boost::json::object PackTable(boost::json::object& server, std::int64_t inNow) {
  // Written once, on the first query, and kept from then on. The start lies a day back and the
  // window is seven days long, so it ends six days after that first query.
  if (!server.contains("PackStart")) server["PackStart"] = inNow - kDay;
  boost::json::array packs;
  for (const char* id : kPackStoreIDs) packs.push_back(boost::json::object{{"StoreID", id}});
  return {{"_id", "HeroPacks1"},
          {"StartTime", DateText(Number(server, "PackStart"))},
          {"EndTime", DateText(Number(server, "PackStart") + 7 * kDay)},
          {"StoreItems", std::move(packs)}};
}

// The first call fills the record in: subscription 1 bought two days earlier, the other two not.
// Later calls find BuySubscriptionTime_1 and leave the stored values alone. The result is a copy,
// so changing it does not change the account.
boost::json::object Subscription(boost::json::object& account, std::int64_t inNow) {
  boost::json::object& record = ObjectAt(ServerOf(account), "Subscription");
  if (!record.contains("BuySubscriptionTime_1")) {
    record["_id"] = "sub-" + Text(InfoOf(account), "_id");
    record["AID"] = Text(InfoOf(account), "_id");
    record["BuySubscription_1"] = true;
    record["BuySubscriptionTime_1"] = DateText(inNow - 2 * kDay);
    record["BuySubscription_2"] = false;
    record["BuySubscription_3"] = false;
    record["CheckRewardTime"] = DateText(inNow);
  }
  return record;
}

}  // namespace

// Not a pure query: on an account without the record, Subscription creates it, and the answer is
// then true.
bool HoldsSubscription1(boost::json::object& ioAccount, std::int64_t inNow) {
  // Held by name: the record comes back as a copy.
  const boost::json::object record = Subscription(ioAccount, inNow);
  // A missing value, or one that is not a bool, counts as not held.
  const boost::json::value* held = record.if_contains("BuySubscription_1");
  return held && held->is_bool() && held->as_bool();
}

Reply BonusRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& account,
                 std::int64_t inNow, const EventGrant& inGrant) {
  boost::json::object& server = ServerOf(account);
  if (inRoute == "PetSendEnergyHandler.QueryTable") return Reply::Json(PetTable());
  if (inRoute == "PetSendEnergyHandler.QueryRecord") return Reply::Json(PetRecord(server, inNow));
  // Takes the whole account instead of its server object, because the grant works on the account.
  if (inRoute == "PetSendEnergyHandler.Receive") return ReceivePetGift(inData, account, inNow, inGrant);
  if (inRoute == "CharacterBonusGiftHandler.QueryTable") return Reply::Json(PackTable(server, inNow));
  if (inRoute == "SubscriptionHandler.QuerySubscription") return Reply::Json(Subscription(account, inNow));
  return Reply::Error("NoRoute", std::string(inRoute));
}

void RegisterBonusRoutes(DevServer& inServer, const BonusAccountAccess& inAccess, EventGrant inGrant) {
  // These names must match the ones BonusRoute compares: a name found only here would be answered
  // with NoRoute, and one found only there would not be registered by this function. The handlers
  // keep the bare pointer, which stays valid because string literals live as long as the program.
  for (const char* route : {"PetSendEnergyHandler.QueryTable", "PetSendEnergyHandler.QueryRecord",
                            "PetSendEnergyHandler.Receive", "CharacterBonusGiftHandler.QueryTable",
                            "SubscriptionHandler.QuerySubscription"})
    inServer.On(route, inAccess([route, inGrant](const ReceivedRequest& inRequest, boost::json::object& account) {
                  return BonusRoute(route, inRequest.data, account, GameNow(), inGrant);
                }));
}

}  // namespace devserver
