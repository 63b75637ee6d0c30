/*
 * Answers the dev server's event requests: the first-failure gift, the first top-up's reward list
 * and picture, and the seven-day sign-in. RegisterEventRoutes binds each route name to a handler
 * that passes the request data, the account and the current time to EventRoute. That function
 * picks the branch by name, makes its checks and writes its changes straight into the account
 * JSON, while items are paid through the grant callback the caller supplies. Progress is kept
 * under the account's "EventServer" key, with one sign-in record per variant. In the claiming
 * routes the checks come before any payment, and the counters move after the grant.
 */
#include "EventRoutes.h"

#include "AccountJson.h"
#include "Authority.h"
#include "GameClock.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// The server's own event records beside the account copy.
constexpr std::string_view kEventServerKey = "EventServer";
// Means "no time yet" in LastReward, LastLogin and FirstDay, so it has to be ruled out before a
// value goes into DayOf or a subtraction.
constexpr std::int64_t kNever = -1;
constexpr std::int64_t kDay = 24 * 3600;
constexpr std::int64_t kFillSignInGold = 50;
constexpr std::int64_t kReturnDays = 7;

struct Reward {
  const char* id;
  std::int64_t count;
};

// A 1x1 picture for the first top-up's tab.
constexpr std::string_view kTabPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Both the query and the claim read this array, so the list shown and the items paid stay the
// same.
constexpr std::array<Reward, 2> kFirstFailRewards{{{"1", 5000}, {"3001", 2}}};
constexpr std::array<Reward, 2> kFirstAddGoldRewards{{{"50", 100}, {"3001", 5}}};
// The seven days, then the bonus of an unbroken run.
constexpr std::array<Reward, 8> kSignInRewards{{{"1", 1000},
                                                {"11", 2},
                                                {"1", 2000},
                                                {"3001", 1},
                                                {"1", 3000},
                                                {"11", 5},
                                                {"50", 50},
                                                {"3001", 3}}};
// One less than the length of kSignInRewards: claims stop once Times is 7, so they use indexes 0
// to 6 and stay inside the array.
constexpr int kSignInDays = 7;

// The result refers into the account, so a write through it changes the account itself.
boost::json::object& EventsOf(boost::json::object& account) { return ObjectAt(account, kEventServerKey); }

// Numbers the rewards from 1 in array order. kFirstFailRewards becomes IndexID 1 with 5000 of item
// "1", then IndexID 2 with 2 of item "3001".
template <std::size_t N>
boost::json::object RewardList(const std::array<Reward, N>& inRewards) {
  boost::json::array list;
  int index = 1;
  for (const Reward& reward : inRewards)
    list.push_back({{"IndexID", index++}, {"ID", reward.id}, {"Count", reward.count}});
  return {{"AllRewardItems", std::move(list)}};
}

// Calls the callback once per reward, in order, and collects its answers for the reply. It does
// not record that the gift was paid; the caller has to do that.
template <std::size_t N>
boost::json::array Grant(boost::json::object& account, const std::array<Reward, N>& inRewards, const EventGrant& grant) {
  boost::json::array items;
  for (const Reward& reward : inRewards) items.push_back(grant(account, reward.id, reward.count));
  return items;
}

// Checked before SignInOf wherever the name comes from the request, because SignInOf would set up
// a record under whatever name it is given.
bool IsVariant(std::string_view inType) { return inType == "NewAccount" || inType == "Activity" || inType == "Return"; }

// One variant's record: "Times", "Continuous", "LastReward" (seconds, or
// kNever), "FirstDay" (the day of the first claim), "LastLogin", "IsReturn".
boost::json::object& SignInOf(boost::json::object& account, std::string_view inType) {
  boost::json::object& record = ObjectAt(ObjectAt(EventsOf(account), "SignIn"), inType);
  // "LastReward" doubles as the sign that the record is set up. All six fields are written
  // together, so later code can rely on them, and resets store kNever instead of erasing the key.
  if (!record.contains("LastReward")) {
    record["Times"] = 0;
    record["Continuous"] = 0;
    record["LastReward"] = kNever;
    record["FirstDay"] = kNever;
    record["LastLogin"] = kNever;
    record["IsReturn"] = false;
  }
  return record;
}

// A record without a claim is ruled out first, since DayOf would turn the -1 into a day like any
// other time.
bool ClaimedOn(const boost::json::object& record, std::int64_t inDay) {
  const std::int64_t last = Number(record, "LastReward");
  return last != kNever && DayOf(last) == inDay;
}

// Turns the stored record into the client's field names, with the stored bool sent as 1 or 0. The
// two dates are left out while they are kNever, so no date text is made from -1.
boost::json::object RecordJson(const boost::json::object& record) {
  boost::json::object out{{"RewardTimes", Number(record, "Times")},
                          {"ContinuousTimes", Number(record, "Continuous")},
                          {"IsContinuSignIn", 1},
                          {"IsReturn", record.at("IsReturn").as_bool() ? 1 : 0}};
  if (Number(record, "LastReward") != kNever) out["LastRewardTime"] = DateText(Number(record, "LastReward"));
  if (Number(record, "LastLogin") != kNever) out["LastLogin"] = DateText(Number(record, "LastLogin"));
  return out;
}

// Builds eight rows, Day 1 to Day 8, from the reward array. The last one is the bonus row.
boost::json::object SignInTable() {
  boost::json::array rewards;
  int day = 1;
  for (const Reward& reward : kSignInRewards) {
    rewards.push_back({{"Day", day}, {"ItemID", reward.id}, {"Count", reward.count}, {"DropIDs", ""}});
    ++day;
  }
  // The bonus entry is shown apart while its drop list is not empty.
  rewards.back().as_object()["DropIDs"] = "3001";
  return {{"Rewards", std::move(rewards)}};
}

boost::json::object ReturnSetting() { return {{"Key", "ReturnDay"}, {"Days", kReturnDays}}; }

// Reading the data can also write: the first query for a variant creates its record in the
// account.
boost::json::object SignInData(boost::json::object& account, std::string_view inType) {
  return {{"SignInTable", SignInTable()},
          {"SignInRecord", RecordJson(SignInOf(account, inType))},
          {"ReturnSignInDays", ReturnSetting()}};
}

// Takes diamonds, the paid part first; false (nothing taken) when too few.
// Paid diamonds first, as the server takes them for events.
bool PayGold(boost::json::object& account, std::int64_t inGold) { return SpendGold(InfoOf(account), inGold, true); }

// Callers must have checked that Times is below kSignInDays, because Times is used as the index
// without a further check. With Times at 2 the third entry is paid, 2000 of item "1", and Times
// becomes 3.
Reply ClaimSignIn(boost::json::object& account, boost::json::object& record, std::int64_t inNow,
                  const EventGrant& grant) {
  const Reward& reward = kSignInRewards[static_cast<std::size_t>(Number(record, "Times"))];
  boost::json::array items{grant(account, reward.id, reward.count)};
  record["Times"] = Number(record, "Times") + 1;
  record["Continuous"] = Number(record, "Continuous") + 1;
  // Set by the first claim and kept by later ones, because the make-up route counts the days that
  // are due from it.
  if (Number(record, "FirstDay") == kNever) record["FirstDay"] = DayOf(inNow);
  record["LastReward"] = inNow;
  return Reply::Json({{"Items", std::move(items)}});
}

}  // namespace

// The time is a parameter, so callers can ask about whatever moment they choose. A route name that
// matches no branch falls through to the NoRoute error at the end.
Reply EventRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                 bool inIsGM, std::int64_t inNow, const EventGrant& inGrant) {
  boost::json::object& events = EventsOf(ioAccount);
  if (inRoute == "BusinessActivityHandler.QueryRewardTable") {
    if (Text(inData, "Version") == "128") return Reply::Json(RewardList(kFirstAddGoldRewards));
    return Reply::Error("Error NoData", "no reward list for that event");
  }
  if (inRoute == "BusinessActivityHandler.QueryFirstFailGameRewardTable")
    return Reply::Json(RewardList(kFirstFailRewards));
  if (inRoute == "BusinessActivityImageHandler.QueryDatas")
    return Reply::Json({{"Datas", boost::json::array{{{"Lang", "ENG"}, {"Version", "128"},
                                                      {"ListImageBase64", kTabPicture}}}}});
  if (inRoute == "FirstFailGameHandler.QueryFirstFailGameRecord")
    return Reply::Json({{"Rewarded", Number(events, "FirstFailRewarded")}});
  if (inRoute == "FirstFailGameHandler.ReceieveFirstFailGameReward") {
    if (Number(events, "FirstFailRewarded") != 0) return Reply::Error("Error Received", "the reward was received");
    boost::json::array items = Grant(ioAccount, kFirstFailRewards, inGrant);
    // The flag is set once the items are granted. The events object is looked up again here
    // because the callback had the whole account to change, and a boost::json object may move its
    // members when it grows.
    EventsOf(ioAccount)["FirstFailRewarded"] = 1;
    return Reply::Json({{"Items", std::move(items)}});
  }
  if (inRoute == "FirstFailGameHandler.RestartFirstFailGameRecord") {
    if (!inIsGM) return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
    events["FirstFailRewarded"] = 0;
    return Reply::Json({{"Rewarded", 0}});
  }

  const std::string type = Text(inData, "TableType");
  const std::int64_t today = DayOf(inNow);
  if (inRoute == "SignInHandler.QuerySignInData") {
    if (!IsVariant(type)) return Reply::Error("Error NoData", "no such sign-in");
    return Reply::Json(SignInData(ioAccount, type));
  }
  if (inRoute == "SignInHandler.ReceiveSignInReward") {
    if (!IsVariant(type)) return Reply::Error("Error NoData", "no such sign-in");
    boost::json::object& record = SignInOf(ioAccount, type);
    // This check comes before the limit, so a second request on the day of the seventh claim is
    // told it was claimed today, and the one on the next day that all days are claimed.
    if (ClaimedOn(record, today)) return Reply::Error("Error Received", "claimed today");
    if (Number(record, "Times") >= kSignInDays) return Reply::Error("Error RewardEnd", "all days claimed");
    return ClaimSignIn(ioAccount, record, inNow, inGrant);
  }
  if (inRoute == "SignInHandler.FillSignInReward") {
    // Make-up claims work on the "NewAccount" record whatever TableType the request carries.
    boost::json::object& record = SignInOf(ioAccount, "NewAccount");
    if (Number(record, "Times") >= kSignInDays) return Reply::Error("Error Receive Limit", "all days claimed");
    // With a first claim on day 100, today day 103 and Times 1, due is 3, so two make-ups are
    // allowed for days 101 and 102. If today is already claimed, Times is 2 and due is 4, which
    // again allows two. Before a first claim due is 0 and the request is refused.
    const std::int64_t first = Number(record, "FirstDay");
    // Days since the first claim, today's own claim left to the daily route.
    const std::int64_t due = first == kNever ? 0 : today - first + (ClaimedOn(record, today) ? 1 : 0);
    if (Number(record, "Times") >= due) return Reply::Error("Error Receive not yet", "no day was missed");
    // Payment is the last check, so the refusals above it cost no diamonds.
    if (!PayGold(ioAccount, kFillSignInGold)) return Reply::Error("Error ErrorGoldToFillSibnIn", "too few diamonds");
    // ClaimSignIn overwrites LastReward with the current time, so the old value has to be saved
    // before the call.
    const std::int64_t last = Number(record, "LastReward");
    Reply reply = ClaimSignIn(ioAccount, record, inNow, inGrant);
    // A make-up claim does not take today's place.
    record["LastReward"] = last;
    return reply;
  }
  if (inRoute == "SignInHandler.SaveReturnSignInData") {
    boost::json::object& record = SignInOf(ioAccount, "Return");
    // Read before LastLogin is overwritten below. A last login on day 100 marks the account as
    // returning on day 107, but not on day 106; a first login just stores its time.
    const std::int64_t previous = Number(record, "LastLogin");
    if (previous != kNever && today - DayOf(previous) >= kReturnDays) record["IsReturn"] = true;
    record["LastLogin"] = inNow;
    return Reply::Json({{"SignInRecord", RecordJson(record)}, {"ReturnSignInDays", ReturnSetting()}});
  }
  // The three GM routes share the permission check, the variant check and the reply, and differ in
  // the fields they change.
  if (inRoute == "SignInHandler.GMResetRewardTime" || inRoute == "SignInHandler.GMUpdateRewardTime" ||
      inRoute == "SignInHandler.GMSetReturnTime") {
    if (!inIsGM) return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
    if (!IsVariant(type)) return Reply::Error("Error NoData", "no such sign-in");
    boost::json::object& record = SignInOf(ioAccount, type);
    if (inRoute == "SignInHandler.GMResetRewardTime") {
      // The whole run starts again.
      record["Times"] = 0;
      record["Continuous"] = 0;
      record["LastReward"] = kNever;
      record["FirstDay"] = kNever;
    } else if (inRoute == "SignInHandler.GMUpdateRewardTime") {
      // The last claim moves a day back, so today is open again.
      if (Number(record, "LastReward") != kNever) record["LastReward"] = Number(record, "LastReward") - kDay;
      // FirstDay is a day number and LastReward is in seconds, hence 1 here and kDay above. Moving
      // both keeps the shifted day from counting as a missed one: a single claim made today then
      // has Times 1 and due 1.
      if (Number(record, "FirstDay") != kNever) record["FirstDay"] = Number(record, "FirstDay") - 1;
    } else {
      record["IsReturn"] = true;
    }
    return Reply::Json(RecordJson(record));
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

// A route needs its name both in this list and in a branch of EventRoute. The handlers outlive
// this call, so they hold their own copy of the grant; the captured route pointers refer to string
// literals, which last as long as the program.
void RegisterEventRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant) {
  for (const char* route :
       {"BusinessActivityHandler.QueryRewardTable", "BusinessActivityHandler.QueryFirstFailGameRewardTable",
        "BusinessActivityImageHandler.QueryDatas", "FirstFailGameHandler.QueryFirstFailGameRecord",
        "FirstFailGameHandler.ReceieveFirstFailGameReward", "FirstFailGameHandler.RestartFirstFailGameRecord",
        "SignInHandler.QuerySignInData", "SignInHandler.ReceiveSignInReward", "SignInHandler.FillSignInReward",
        "SignInHandler.SaveReturnSignInData", "SignInHandler.GMResetRewardTime", "SignInHandler.GMUpdateRewardTime",
        "SignInHandler.GMSetReturnTime"})
    inServer.On(route, inAccess([route, inGrant](const ReceivedRequest& inRequest, boost::json::object& account,
                                                 bool inIsGM) {
                  // The clock is read when a request arrives, not at registration.
                  return EventRoute(route, inRequest.data, account, inIsGM, GameNow(), inGrant);
                }));
}

}  // namespace devserver
