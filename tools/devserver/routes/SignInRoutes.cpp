/*
 * Serves the monthly sign-in, gift code, first top-up and carnival requests through one entry
 * function that picks the branch by route name. The branches keep their state in the account under
 * one shared key, and the game time is passed in, so each answer follows from the request, the
 * account and that time. Rewards go out through the grant callback, except for the gift code,
 * whose items go to the mailer. For the month, a claim must come first on a given day; only then
 * can missed days be bought.
 */
#include "routes/SignInRoutes.h"

#include <algorithm>
#include <vector>

#include "rules/AccountJson.h"
#include "world/GameClock.h"

#include <chrono>
#include <string>

namespace devserver {

namespace {

// One top-level account key holds the month record, the used gift codes, the top-up flags and both
// carnival runs.
constexpr std::string_view kKey = "SignInServer";
// Marks an account with no claim yet; it is tested before any day arithmetic on the last claim.
constexpr std::int64_t kNever = -1;
// The table has this many rows in shorter months too.
constexpr int kMonthRows = 31;
// As content/StaticData/PUBLIC_VARIABLE.txt has them.
constexpr std::int64_t kFillSignInGold = 10;
// Added to the price for each make-up already bought this month.
constexpr std::int64_t kFillIncreaseCost = 5;
// Each multiple of this run length earns the extra reward.
constexpr std::int64_t kRunRewardEvery = 7;

// Relies on DayOf counting whole days from 1970-01-01, the epoch of sys_days.
std::chrono::year_month_day DateOf(std::int64_t inNow) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{DayOf(inNow)}}};
}
// The inner cast is needed because a chrono month converts only to unsigned, and only explicitly.
int MonthOf(std::int64_t inNow) { return static_cast<int>(static_cast<unsigned>(DateOf(inNow).month())); }
int DayOfMonth(std::int64_t inNow) { return static_cast<int>(static_cast<unsigned>(DateOf(inNow).day())); }

// An item id and the units of it that one sign-in row gives.
struct DayReward {
  std::string id;
  std::int64_t count;
};

// Odd days give an item of the bag, even days coins.
DayReward RewardOfDay(int inDay) {
  // Integer division raises the count every ten days: day 1 gives 1 unit, day 11 gives 2 and day
  // 31 gives 4. On even days the coins grow with the day, so day 2 gives 1000 and day 30 gives
  // 15000.
  if (inDay % 2 == 1) return {"3001", 1 + inDay / 10};
  return {"1", 500 * static_cast<std::int64_t>(inDay)};
}

// The account's month: "Month", "Times", "Fills", "Continuous",
// "LastReward" (seconds, or kNever).
boost::json::object& MonthOfAccount(boost::json::object& ioAccount, std::int64_t inNow) {
  // A new month clears the claims and the make-ups.
  boost::json::object& record = ObjectAt(ObjectAt(ioAccount, kKey), "Month");
  const int month = MonthOf(inNow);
  if (Number(record, "Month") != month) {
    // The last claim and the run are read before the record is overwritten and carried into the
    // new one, so a run going from the 31st to the 1st is not broken. An account without them
    // starts with kNever and 0.
    const std::int64_t last = record.contains("LastReward") ? Number(record, "LastReward") : kNever;
    const std::int64_t run = record.contains("Continuous") ? Number(record, "Continuous") : 0;
    record = {{"Month", month}, {"Times", 0}, {"Fills", 0}, {"Continuous", run}, {"LastReward", last}};
  }
  return record;
}

boost::json::object RecordJson(const boost::json::object& inRecord) {
  boost::json::object out{{"Month", Number(inRecord, "Month")},
                          {"CountinueDays", Number(inRecord, "Continuous")},
                          {"RewardTimes", Number(inRecord, "Times")},
                          {"FillSignTimes", Number(inRecord, "Fills")}};
  // The field is left out for an account that has never claimed, so the sentinel is not turned
  // into a date.
  if (Number(inRecord, "LastReward") != kNever) out["LastRewardTime"] = DateText(Number(inRecord, "LastReward"));
  return out;
}

// The rows come from the same function that pays the claims, so the table shown and the rewards
// granted agree.
boost::json::object MonthTable(std::int64_t inNow) {
  boost::json::array rewards;
  for (int day = 1; day <= kMonthRows; ++day) {
    const DayReward reward = RewardOfDay(day);
    rewards.push_back({{"Day", day}, {"ItemID", reward.id}, {"Count", reward.count}, {"DropIDs", ""}});
  }
  return {{"Month", MonthOf(inNow)}, {"Rewards", std::move(rewards)}};
}

// Compares day numbers, not elapsed hours: a claim just before the day changes does not block one
// just after.
bool ClaimedToday(const boost::json::object& inRecord, std::int64_t inNow) {
  const std::int64_t last = Number(inRecord, "LastReward");
  return last != kNever && DayOf(last) == DayOf(inNow);
}

// Takes the next day of the month; the claim's reply.
boost::json::object TakeDay(boost::json::object& ioAccount, boost::json::object& ioRecord, const EventGrant& inGrant) {
  // The row follows the number of claims, not the calendar: a first claim on the 20th pays day 1.
  // Callers check that fewer than kMonthRows days are taken before coming here.
  const int day = static_cast<int>(Number(ioRecord, "Times")) + 1;
  const DayReward reward = RewardOfDay(day);
  boost::json::array drops{inGrant(ioAccount, reward.id, reward.count)};
  ioRecord["Times"] = day;
  // The empty run reward and the zero cost are defaults; a claim may replace the first, and a
  // make-up replaces the second.
  return {{"DropItems", std::move(drops)}, {"ContinueReward", boost::json::array{}}, {"CostGold", 0}};
}

// Gift codes: one code, "WELCOME", once per account. A refusal's message
// part is the refusal code, as the client reads it.
constexpr std::string_view kGiftCode = "WELCOME";

// Sends the one code both as the error code and as the message.
Reply Refuse(std::string_view inCode) { return Reply::Error(std::string(inCode), std::string(inCode)); }

// What the code gives: it comes as a mail to take.
constexpr std::string_view kGiftCodeItem = "3001";
// Units of the gift item put in the mail.
constexpr std::int64_t kGiftCodeUnits = 3;
constexpr std::string_view kGiftCodeMailFor = "UI_Mail_GiftCode";

// Any route here other than the show-data query is handled as an exchange of a code. The checks
// run from wrong code to used code to missing mailer, and the code is marked only when all three
// pass.
Reply SerialNumberRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                        const ServerMailer& inMail) {
  if (inRoute == "SerialNumberHandler.QuerySerialNumberShowData")
    return Reply::Json({{"EventList", boost::json::array{{{"_id", "WelcomeEvent"},
                                                           {"Type", 1},
                                                           {"CNChannelLimit", ""},
                                                           {"IsTimeLimit", false},
                                                           {"IsOpen", true},
                                                           {"Name", "Welcome pack"},
                                                           {"Desc", "A gift for new players"}}}}});
  // The code is compared exactly as sent.
  if (Text(inData, "SN") != kGiftCode) return Refuse("SNNotFoundError");
  // Reached only with the right code, so a wrong one leaves nothing in the account.
  boost::json::object& used = ObjectAt(ObjectAt(ioAccount, kKey), "GiftCodes");
  if (used.contains(kGiftCode)) return Refuse("SNExchangedError");
  // Tested before the code is marked as used; otherwise an unset mailer would cost the account its
  // code and then throw when called.
  if (!inMail) return Refuse("RewardError");
  used[kGiftCode] = true;
  // The client reads nothing of the answer: the items wait in the mail box.
  inMail(ioAccount, kGiftCodeMailFor, {{std::string(kGiftCodeItem), kGiftCodeUnits}});
  return Reply::Ok();
}

// The first top-up gift: the account has topped up once it holds paid
// diamonds; the gift is the "128" reward list, taken once.
Reply FirstAddGoldRoute(std::string_view inRoute, boost::json::object& ioAccount, const EventGrant& inGrant) {
  boost::json::object& state = ObjectAt(ioAccount, kKey);
  // Either paid diamonds held now or the stored flag will do. Once a request here has seen paid
  // diamonds, the flag keeps the gift open even if the balance later falls to zero.
  const bool completed = Number(InfoOf(ioAccount), "RealGold") > 0 || Number(state, "FirstAddGoldPaid") != 0;
  if (completed) state["FirstAddGoldPaid"] = 1;
  const bool rewarded = Number(state, "FirstAddGoldRewarded") != 0;
  if (inRoute == "FirstAddGoldHandler.QueryFirstAddGoldRecord")
    return Reply::Json({{"Complated", completed}, {"Rewarded", rewarded}});
  if (!completed) return Reply::Error("Error_NoComplated", "no top-up yet");
  if (rewarded) return Reply::Error("Error_Rewarded", "the gift was taken");
  // Set before the grants, and the state is not touched after them.
  state["FirstAddGoldRewarded"] = 1;
  return Reply::Json({{"Items", boost::json::array{inGrant(ioAccount, "50", 100), inGrant(ioAccount, "3001", 5)}}});
}

// The carnivals: each variant's run starts on the game day the account
// first asks for it and lasts kCarnivalDays; its final reward is taken once.
constexpr std::int64_t kCarnivalDays = 7;
// The quests of each run (CarnivalQuest), whose finishing the final reward
// waits for.
const std::vector<int> kNewAccountCarnivalQuests = {26001, 26002};
// The number of quests needed is taken from the list's size, so a quest added here also raises
// what the final reward asks for.
const std::vector<int> kCarnivalQuests = {26101, 26102, 26103};

// The request's flag picks one of two runs, each with its own state, id and quest list, so
// progress through one does not mark the other as rewarded.
Reply CarnivalRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                    std::int64_t inNow, const EventGrant& inGrant) {
  const auto flag = inData.find("IsQueryNewAccount");
  // A missing flag, or one that is not a boolean, selects the ordinary carnival.
  const bool newAccount = flag != inData.end() && flag->value().is_bool() && flag->value().as_bool();
  boost::json::object& state = ObjectAt(ObjectAt(ioAccount, kKey), newAccount ? "CarnivalNewAccount" : "Carnival");
  // Any carnival request starts the run, even a plain query. The start is cut down to the
  // beginning of the day: day 20000 gives second 1728000000.
  if (!state.contains("Start")) state["Start"] = DayOf(inNow) * 86400;
  const std::int64_t start = Number(state, "Start");
  const std::string id = newAccount ? "carnival-260" : "carnival-261";
  const bool rewarded = Number(state, "Rewarded") != 0;
  if (inRoute == "CarnivalHandler.QueryTable")
    return Reply::Json({{"_id", id},
                        {"Version", "1"},
                        {"StartTime", DateText(start)},
                        {"EndTime", DateText(start + kCarnivalDays * 86400)},
                        {"QuestVersionID", newAccount ? "260" : "261"}});
  // The run's quests the account has finished (the quest routes' bits).
  const std::vector<int>& quests = newAccount ? kNewAccountCarnivalQuests : kCarnivalQuests;
  // Looked up, not made: a key added to the account would move `state`.
  const boost::json::value* progress = ioAccount.if_contains("QuestProgress");
  const std::vector<std::uint8_t> finished =
      DecodeBase64(progress && progress->is_object() ? Text(progress->as_object(), "Progress") : "");
  // Quest numbers index bits, lowest bit first: 26001 is byte 3250, bit 1. A byte past the end of
  // the decoded data counts as unfinished, so short or absent progress is not read out of bounds.
  const std::int64_t done = std::count_if(quests.begin(), quests.end(), [&](int quest) {
    const auto byte = static_cast<std::size_t>(quest / 8);
    return byte < finished.size() && (finished[byte] & (1u << (quest % 8))) != 0;
  });
  // Answered before the time check, so the record can still be read when the run is over.
  if (inRoute == "CarnivalHandler.QueryRecord")
    return Reply::Json({{"TableID", id}, {"ComplateQuestCount", done}, {"IsRewarded", rewarded}});
  // The end is exclusive: a request exactly 604800 seconds after the start is already too late.
  if (inNow >= start + kCarnivalDays * 86400) return Reply::Error("Error_ErrorData", "the carnival is over");
  if (rewarded) return Reply::Error("Error_ErrorRewarded", "the final reward was taken");
  if (done < static_cast<std::int64_t>(quests.size()))
    return Reply::Error("Error_ErrorNoReward", "the run's quests are not all finished");
  // Marked before the grants, as the state must not be used once a grant may have added keys to
  // the account.
  state["Rewarded"] = 1;
  return Reply::Json({{"Items", boost::json::array{inGrant(ioAccount, "3001", 2), inGrant(ioAccount, "1", 1000)}}});
}

}  // namespace

// The prefix branches and the month table return before the month record is fetched, so those
// requests do not renew it. Names that match nothing end in the NoRoute error.
Reply SignInRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                  std::int64_t inNow, const EventGrant& inGrant, const ServerMailer& inMail) {
  if (inRoute.starts_with("FirstAddGoldHandler.")) return FirstAddGoldRoute(inRoute, ioAccount, inGrant);
  if (inRoute.starts_with("SerialNumberHandler.")) return SerialNumberRoute(inRoute, inData, ioAccount, inMail);
  if (inRoute.starts_with("CarnivalHandler.")) return CarnivalRoute(inRoute, inData, ioAccount, inNow, inGrant);
  if (inRoute == "SignIn_MonthHandler.QueryTable") return Reply::Json(MonthTable(inNow));
  boost::json::object& record = MonthOfAccount(ioAccount, inNow);
  if (inRoute == "SignIn_MonthHandler.QueryRecord") return Reply::Json(RecordJson(record));
  if (inRoute == "SignIn_MonthHandler.Receive") {
    if (ClaimedToday(record, inNow)) return Reply::Error("Error Received", "claimed today");
    if (Number(record, "Times") >= kMonthRows) return Reply::Error("Error RewardEnd", "every day taken");
    const std::int64_t last = Number(record, "LastReward");
    // Worked out from the old claim time, so it must come before that time is overwritten. After a
    // claim on day 100, one on day 101 continues the run, while one on day 102 starts again at 1.
    const bool unbroken = last != kNever && DayOf(last) == DayOf(inNow) - 1;
    boost::json::object reply = TakeDay(ioAccount, record, inGrant);
    record["Continuous"] = unbroken ? Number(record, "Continuous") + 1 : 1;
    record["LastReward"] = inNow;
    // Uses the run just updated, so the extra coins come with the 7th, 14th and later multiples.
    if (Number(record, "Continuous") % kRunRewardEvery == 0)
      reply["ContinueReward"] = boost::json::array{inGrant(ioAccount, "1", 100)};
    // Built after the updates so that the client gets the new counts and claim time.
    reply["Record"] = RecordJson(record);
    return Reply::Json(std::move(reply));
  }
  if (inRoute == "SignIn_MonthHandler.FillSignInReward") {
    // Today's own claim has to come first, so a make-up cannot stand in for it.
    if (!ClaimedToday(record, inNow)) return Reply::Error("Error Receive not yet", "claim today first");
    // Claims and make-ups together cannot pass the day of the month: on the 10th with 4 taken, 6
    // can still be bought.
    if (Number(record, "Times") >= DayOfMonth(inNow) || Number(record, "Times") >= kMonthRows)
      return Reply::Error("Error Receive Limit", "no day left to make up");
    // The first make-up of a month costs 10, the second 15 and the fourth 25.
    const std::int64_t cost = kFillSignInGold + kFillIncreaseCost * Number(record, "Fills");
    // Payment comes before the day is taken, so a refused payment leaves the claim and make-up
    // counts as they were.
    if (!SpendGold(InfoOf(ioAccount), cost, true))
      return Reply::Error("Error ErrorGoldToFillSibnIn", "too few diamonds");
    boost::json::object reply = TakeDay(ioAccount, record, inGrant);
    // Only the make-up count changes here; the run and the last claim time stay, so buying a day
    // does not mend a broken run.
    record["Fills"] = Number(record, "Fills") + 1;
    reply["CostGold"] = cost;
    reply["Record"] = RecordJson(record);
    return Reply::Json(std::move(reply));
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

// Every route shares one handler body. Each handler holds its own copies of the callbacks, and the
// captured route pointer stays valid because it points to a string literal.
void RegisterSignInRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant,
                          ServerMailer inMail) {
  for (const char* route : {"SignIn_MonthHandler.QueryTable", "SignIn_MonthHandler.QueryRecord",
                            "SignIn_MonthHandler.Receive", "SignIn_MonthHandler.FillSignInReward",
                            "SerialNumberHandler.QuerySerialNumberShowData", "SerialNumberHandler.ExchangeSerialNumber",
                            "FirstAddGoldHandler.QueryFirstAddGoldRecord",
                            "FirstAddGoldHandler.ReceieveFirstAddGoldReward", "CarnivalHandler.QueryTable",
                            "CarnivalHandler.QueryRecord", "CarnivalHandler.Receive"})
    inServer.On(route, inAccess([route, inGrant, inMail](const ReceivedRequest& inRequest, boost::json::object& account,
                                                         bool) {
                  // The clock is read once per request and handed down, so all the checks of one
                  // request see the same moment.
                  return SignInRoute(route, inRequest.data, account, GameNow(), inGrant, inMail);
                }));
}

}  // namespace devserver
