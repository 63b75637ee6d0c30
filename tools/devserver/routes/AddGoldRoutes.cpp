/*
 * Runs the accumulated top-up, diamond-spend and growth-plan events from fixed reward tables, with
 * their state in one object inside each account. TopUp raises the running total and notes its day;
 * the event records recompute their progress on each request from that total or from the account's
 * spending counter. AddGoldRoute splits a route into handler and operation and hands it to
 * TopUpRoute, SpendRoute or GrowthPlanRoute, which answer with a table, a record or a claim. An
 * event's window is fixed by the first table or record request, so the time passed in on that call
 * decides its dates.
 */
#include "routes/AddGoldRoutes.h"

#include "rules/AccountJson.h"
#include "world/GameClock.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

namespace {

// The object that holds the running total, the totals by day, the time the month card target was
// reached, the event windows and one record for each event. The plain readers further down look it
// up without creating it; the routes create it when needed.
constexpr std::string_view kServerKey = "AddGoldServer";
constexpr std::int64_t kDay = 24 * 3600;

// One reward of an event. The index is what a claim names and what the record keeps under
// "Claimed", so changing an index changes what the kept claims refer to.
struct Row {
  int index;
  // Zero in the tables of B and C, whose single target stands beside the table and is checked for
  // the event as a whole.
  std::int64_t target;
  const char* id;
  std::int64_t count;
};

// Sent out of target order: the client sorts them.
constexpr std::array<Row, 3> kTopUpRowsA{{{2, 300, "50", 30}, {1, 60, "1", 5000}, {3, 980, "3001", 3}}};
constexpr std::int64_t kTargetB = 300;
constexpr std::array<Row, 3> kRewardsB{{{1, 0, "1", 20000}, {2, 0, "3001", 2}, {3, 0, "50", 50}}};
constexpr std::int64_t kTargetC = 600;
constexpr std::array<Row, 2> kRewardsC{{{1, 0, "1", 30000}, {2, 0, "50", 80}}};
constexpr std::array<Row, 3> kSpendRows{{{1, 50, "1", 3000}, {2, 200, "3001", 1}, {3, 1000, "50", 100}}};

// A growth-plan row, claimed by its text id instead of an index. The level is compared with the
// account's "Level".
struct PlanRow {
  const char* id;
  std::int64_t level;
  const char* item;
  std::int64_t count;
};
// The shipped "StaticData/GrowthPlan" rows.
constexpr std::array<PlanRow, 4> kPlanRows{
    {{"GP1", 5, "1", 20000}, {"GP2", 10, "50", 100}, {"GP3", 20, "3001", 3}, {"GP4", 30, "50", 300}}};

// An event's run is fixed at the account's first query of its table or its
// record: from a day before that to a week after. The game-clock time of
// the first query.
std::int64_t FirstQuery(boost::json::object& ioAccount, std::string_view inID, std::int64_t inNow) {
  // The time is written only when the id has none, so later calls get the first one back whatever
  // inNow is. Each event id has its own entry, so two events opened on different days run on
  // different dates.
  boost::json::object& windows = ObjectAt(ObjectAt(ioAccount, kServerKey), "Windows");
  if (!windows.contains(inID)) windows[inID] = inNow;
  return Number(windows, inID);
}

// Both dates hang on the stored first query: opened at noon on 10 March, the table runs from noon
// on 9 March to noon on 17 March, eight days in all.
boost::json::object TableHead(boost::json::object& ioAccount, std::string_view inID, std::int64_t inNow) {
  const std::int64_t first = FirstQuery(ioAccount, inID, inNow);
  return {{"Version", "1"}, {"_id", inID}, {"StartTime", DateText(first - kDay)}, {"EndTime", DateText(first + 7 * kDay)}};
}

boost::json::object Reward(const Row& inRow) {
  return {{"IndexID", inRow.index}, {"ID", inRow.id}, {"Count", inRow.count}};
}

// With targets, each reward is wrapped beside its own "TargetValue"; without, the list is flat,
// for B and C, whose table head carries the single target.
template <std::size_t N>
boost::json::array Rewards(const std::array<Row, N>& inRows, bool inWithTargets) {
  boost::json::array list;
  for (const Row& row : inRows) {
    if (inWithTargets)
      list.push_back({{"TargetValue", row.target}, {"RewardItem", Reward(row)}});
    else
      list.push_back(Reward(row));
  }
  return list;
}

// The result points into a table that lives as long as the program, so it stays valid while the
// account's JSON is changed. Null for an index that is in no row.
template <std::size_t N>
const Row* Find(const std::array<Row, N>& inRows, std::int64_t inIndex) {
  for (const Row& row : inRows)
    if (row.index == inIndex) return &row;
  return nullptr;
}

// The kind is tested before as_int64, which may only be used on a signed integer; other entries
// count as no match.
bool Contains(const boost::json::array& inList, std::int64_t inIndex) {
  return std::any_of(inList.begin(), inList.end(),
                     [inIndex](const boost::json::value& v) { return v.is_int64() && v.as_int64() == inIndex; });
}

// One record per event: "Claimed" (indexes), and where the account's
// top-ups and spending stood when the event started; the event counts what
// came after. The spending since the start (a day before the first query)
// counts, though the record is made later: a guild founded in the morning
// counts for the spend event first opened that evening.
boost::json::object& RecordOf(boost::json::object& ioAccount, std::string_view inEvent, std::int64_t inNow) {
  // Fixed first: fixing it may move the records beside it.
  const std::int64_t start = FirstQuery(ioAccount, inEvent, inNow) - kDay;
  boost::json::object& record = ObjectAt(ObjectAt(ioAccount, kServerKey), inEvent);
  // A missing "Claimed" means the record is new. The starting marks are set once here and then
  // kept, because moving them later would shift what the event has counted.
  if (!record.contains("Claimed")) {
    boost::json::object& info = InfoOf(ioAccount);
    record["Claimed"] = boost::json::array{};
    record["Total"] = 0;
    record["Spent"] = 0;
    // Zero, so every top-up the account has made counts, also those from before the event's
    // window.
    record["TopUpFrom"] = 0;
    // The spending in all less the part since the start is the mark to count from. With 700 spent
    // in all and 500 of it since the start, the mark is 200, and CountSpending then gives 700 -
    // 200 = 500.
    record["SpentFrom"] = Number(info, "DevGoldSpent") - GoldSpentSince(info, start);
  }
  // Worked out anew on each call, so a top-up made between two requests shows up without TopUp
  // having to know of any event.
  record["Total"] = TopUpTotal(ioAccount) - Number(record, "TopUpFrom");
  return record;
}

// Every diamond taken since the record was made, whatever came back after.
void CountSpending(boost::json::object& ioAccount, boost::json::object& ioRecord) {
  ioRecord["Spent"] = Number(InfoOf(ioAccount), "DevGoldSpent") - Number(ioRecord, "SpentFrom");
}

boost::json::object TopUpRecord(boost::json::object& ioRecord, std::string_view inTableID) {
  return {{"TableID", inTableID},
          {"AccumulateAddGold", Number(ioRecord, "Total")},
          {"RewardedIndexID", ioRecord.at("Claimed")}};
}

boost::json::object SpendRecord(boost::json::object& ioRecord, std::string_view inTableID) {
  return {{"TableID", inTableID},
          {"AccumulateCostGold", Number(ioRecord, "Spent")},
          {"RewardedIndexID", ioRecord.at("Claimed")},
          {"IsBonusGet", false}};
}

// The rows are pointers into the fixed tables. The callers mark the claim first and grant after,
// since the grant works on the same account object.
Reply Granted(boost::json::object& ioAccount, std::initializer_list<const Row*> inRows, const EventGrant& inGrant) {
  boost::json::array items;
  for (const Row* row : inRows) items.push_back(inGrant(ioAccount, row->id, row->count));
  return Reply::Json({{"Items", std::move(items)}});
}

template <std::size_t N>
Reply GrantAll(boost::json::object& ioAccount, const std::array<Row, N>& inRows, boost::json::object& ioRecord,
               const EventGrant& inGrant) {
  boost::json::array items;
  boost::json::array& claimed = ioRecord["Claimed"].as_array();
  for (const Row& row : inRows) {
    items.push_back(inGrant(ioAccount, row.id, row.count));
    claimed.push_back(row.index);
  }
  return Reply::Json({{"Items", std::move(items)}});
}

Reply TopUpRoute(char inEvent, std::string_view inOperation, const boost::json::object& inData,
                 boost::json::object& ioAccount, std::int64_t inNow, const EventGrant& inGrant) {
  // The id, such as "AddGold_A", names the window and the record alike, so the table and the
  // record belong to the same run.
  const std::string tableID = std::string("AddGold_") + inEvent;
  // A table query fixes the window but makes no record.
  if (inOperation == "QueryTable") {
    boost::json::object table = TableHead(ioAccount, tableID, inNow);
    if (inEvent == 'A') {
      table["AllRewardItems"] = Rewards(kTopUpRowsA, true);
    } else {
      table["TargetValue"] = inEvent == 'B' ? kTargetB : kTargetC;
      table["AllRewardItems"] = inEvent == 'B' ? Rewards(kRewardsB, false) : Rewards(kRewardsC, false);
    }
    return Reply::Json(table);
  }
  boost::json::object& record = RecordOf(ioAccount, tableID, inNow);
  if (inOperation == "QueryRecord") return Reply::Json(TopUpRecord(record, tableID));
  if (inOperation != "ReceiveReward") return Reply::Error("NoRoute", inOperation);
  boost::json::array& claimed = record["Claimed"].as_array();
  const std::int64_t total = Number(record, "Total");
  // A claimed row is refused as claimed before its target is looked at. With 320 topped up, rows 1
  // (target 60) and 2 (300) pay, and row 3 (980) is refused.
  if (inEvent == 'A') {
    const Row* row = Find(kTopUpRowsA, Number(inData, "IndexID"));
    if (!row) return Reply::Error("Error_NoRewardItem", "no such row");
    if (Contains(claimed, row->index)) return Reply::Error("Error_Received", "the row was claimed");
    if (total < row->target) return Reply::Error("Error_TargetGold", "the target is not reached");
    claimed.push_back(row->index);
    return Granted(ioAccount, {row}, inGrant);
  }
  // For B and C the list is either empty or full, so a single entry is enough to close the event.
  if (!claimed.empty()) return Reply::Error("Error_Received", "the event was claimed");
  if (total < (inEvent == 'B' ? kTargetB : kTargetC)) return Reply::Error("Error_TargetGold", "the target is not reached");
  if (inEvent == 'C') return GrantAll(ioAccount, kRewardsC, record, inGrant);
  // B's index is looked up after the target check, so a wrong index below 300 diamonds is answered
  // with the target error.
  const Row* reward = Find(kRewardsB, Number(inData, "IndexID"));
  if (!reward) return Reply::Error("Error_NoRewardItem", "no such reward");
  // One pick ends the event: every reward counts as taken.
  for (const Row& row : kRewardsB) claimed.push_back(row.index);
  return Granted(ioAccount, {reward}, inGrant);
}

// The event name serves as table id, window key and record key, so the two spend events share the
// rows of kSpendRows but keep their own dates, marks and claims.
Reply SpendRoute(std::string_view inEvent, std::string_view inOperation, const boost::json::object& inData,
                 boost::json::object& ioAccount, std::int64_t inNow, const EventGrant& inGrant) {
  if (inOperation == "QueryTable") {
    boost::json::object table = TableHead(ioAccount, inEvent, inNow);
    table["AllRewardItems"] = Rewards(kSpendRows, true);
    return Reply::Json(table);
  }
  boost::json::object& record = RecordOf(ioAccount, inEvent, inNow);
  // Brings "Spent" up to date before either use of it, the record sent back and the target check
  // of a claim. Without this both would see the value of an earlier request.
  CountSpending(ioAccount, record);
  if (inOperation == "QueryRecord") return Reply::Json(SpendRecord(record, inEvent));
  if (inOperation != "ReceiveReward") return Reply::Error("NoRoute", inOperation);
  const Row* row = Find(kSpendRows, Number(inData, "IndexID"));
  if (!row) return Reply::Error("Error_NoRewardItem", "no such row");
  boost::json::array& claimed = record["Claimed"].as_array();
  if (Contains(claimed, row->index)) return Reply::Error("Error_Received", "the row was claimed");
  if (Number(record, "Spent") < row->target) return Reply::Error("Error_TargetGold", "the target is not reached");
  claimed.push_back(row->index);
  return Granted(ioAccount, {row}, inGrant);
}

Reply GrowthPlanRoute(std::string_view inOperation, const boost::json::object& inData, boost::json::object& ioAccount,
                      const EventGrant& inGrant) {
  // Read from the total on each request, so the plan turns active with the next call after the
  // top-ups reach 600.
  const bool active = TopUpTotal(ioAccount) >= kGrowthPlanTopUps;
  boost::json::object& plan = ObjectAt(ObjectAt(ioAccount, kServerKey), "GrowthPlan");
  if (!plan.contains("RewardedIDs")) plan["RewardedIDs"] = boost::json::array{};
  // Stored in the plan because the record query sends this object as it is.
  plan["IsActive"] = active;
  if (inOperation == "QueryRecord") return Reply::Json(plan);
  if (inOperation != "Receive") return Reply::Error("NoRoute", inOperation);
  const std::string id = Text(inData, "ID");
  const PlanRow* row = nullptr;
  for (const PlanRow& r : kPlanRows)
    if (id == r.id) row = &r;
  // The refusals come in a fixed order: unknown row, inactive plan, claimed row, level too low. At
  // level 12 with an active plan, GP1 (level 5) and GP2 (10) pay, while GP3 (20) is refused.
  if (!row) return Reply::Error("No Data", "no such row");
  if (!plan.at("IsActive").as_bool()) return Reply::Error("No Active", "the plan is not active");
  boost::json::array& claimed = plan["RewardedIDs"].as_array();
  if (std::any_of(claimed.begin(), claimed.end(), [&](const boost::json::value& v) { return v.is_string() && std::string_view(v.as_string()) == id; }))
    return Reply::Error("Received", "the row was claimed");
  if (Number(InfoOf(ioAccount), "Level") < row->level) return Reply::Error("FightValue Not Enough", "level too low");
  claimed.push_back(boost::json::string(id));
  return Reply::Json({{"Items", boost::json::array{inGrant(ioAccount, row->item, row->count)}}});
}

}  // namespace

// Reads without creating anything, so an account that never topped up gives 0 and stays unchanged.
std::int64_t TopUpTotal(const boost::json::object& inAccount) {
  const boost::json::value* server = inAccount.if_contains(kServerKey);
  return server && server->is_object() ? Number(server->as_object(), "TopUps") : 0;
}

// JSON keys are text, so TopUp writes the day numbers as strings and this turns them back. The map
// then sorts them as numbers, with day 9 before day 10. Entries that hold no integer are skipped.
std::map<std::int64_t, std::int64_t> TopUpsByDay(const boost::json::object& inAccount) {
  std::map<std::int64_t, std::int64_t> days;
  const boost::json::value* server = inAccount.if_contains(kServerKey);
  const boost::json::value* kept = server && server->is_object() ? server->as_object().if_contains("TopUpDays") : nullptr;
  if (!kept || !kept->is_object()) return days;
  for (const auto& entry : kept->as_object())
    if (entry.value().is_int64()) days[ToNumber(entry.key())] = entry.value().as_int64();
  return days;
}

// Empty until TopUp has written the crossing time; the total itself is not compared again here.
std::optional<std::int64_t> NormalCardReached(const boost::json::object& inAccount) {
  const boost::json::value* server = inAccount.if_contains(kServerKey);
  const boost::json::value* at = server && server->is_object() ? server->as_object().if_contains("NormalCardAt") : nullptr;
  if (!at || !at->is_int64()) return std::nullopt;
  return at->as_int64();
}

// The amount is taken as given; the purchase route limits it to 1 to 100000 before it calls this.
boost::json::object TopUp(boost::json::object& ioAccount, std::int64_t inGold, std::int64_t inNow) {
  boost::json::object& server = ObjectAt(ioAccount, kServerKey);
  const std::int64_t before = Number(server, "TopUps");
  server["TopUps"] = before + inGold;
  // True for the one top-up that crosses the target, as long as amounts are positive. From 250, a
  // top-up of 100 gives 350 and sets the time; the next one starts at 350 and leaves it alone, so
  // the card's days keep counting from the crossing.
  if (before < kNormalCardPayTarget && before + inGold >= kNormalCardPayTarget) server["NormalCardAt"] = inNow;
  boost::json::object& days = ObjectAt(server, "TopUpDays");
  const std::string day = std::to_string(DayOf(inNow));
  // Several top-ups on one day add up under one key.
  days[day] = Number(days, day) + inGold;
  boost::json::object& info = InfoOf(ioAccount);
  info["RealGold"] = Number(info, "RealGold") + inGold;
  return {{"Gold", GoldOf(ioAccount)}, {"RealGold", Number(info, "RealGold")}, {"AccumulateAddGold", TopUpTotal(ioAccount)}};
}

Reply AddGoldRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                   std::int64_t inNow, const EventGrant& inGrant) {
  // "GrowthPlanHandler.Receive" gives the handler "GrowthPlanHandler" and the operation "Receive".
  // A name without a dot cannot be split and is refused.
  const std::size_t dot = inRoute.find('.');
  if (dot == std::string_view::npos) return Reply::Error("NoRoute", inRoute);
  const std::string_view handler = inRoute.substr(0, dot);
  const std::string_view operation = inRoute.substr(dot + 1);
  for (char event : {'A', 'B', 'C'})
    if (handler == std::string("AddGoldReward_") + event + "_Handler")
      return TopUpRoute(event, operation, inData, ioAccount, inNow, inGrant);
  if (handler == "CostGoldRewardHandler") return SpendRoute("CostGold", operation, inData, ioAccount, inNow, inGrant);
  if (handler == "NewAccountCostGoldRewardHandler")
    return SpendRoute("NewAccountCostGold", operation, inData, ioAccount, inNow, inGrant);
  if (handler == "GrowthPlanHandler") return GrowthPlanRoute(operation, inData, ioAccount, inGrant);
  return Reply::Error("NoRoute", inRoute);
}

void RegisterAddGoldRoutes(DevServer& inServer, const EventAccountAccess& inAccess, EventGrant inGrant) {
  std::vector<std::string> routes;
  for (const char* handler : {"AddGoldReward_A_Handler", "AddGoldReward_B_Handler", "AddGoldReward_C_Handler",
                              "CostGoldRewardHandler", "NewAccountCostGoldRewardHandler"})
    for (const char* operation : {"QueryTable", "QueryRecord", "ReceiveReward"})
      routes.push_back(std::string(handler) + "." + operation);
  // The sample purchase: the diamonds of a top-up, as a store would pay
  // them after the platform's receipt (the dev server has no platform).
  inServer.On("AddGoldHandler.SamplePurchase",
              inAccess([](const ReceivedRequest& inRequest, boost::json::object& account, bool) {
                // A request that yields no amount becomes 0 and so meets the same refusal as an
                // amount out of range.
                const std::int64_t gold = RequestCountAt(inRequest.data, "Gold").value_or(0);
                if (gold < 1 || gold > 100000) return Reply::Error("Error_Data", "no such purchase");
                return Reply::Json(TopUp(account, gold));
              }));
  routes.push_back("GrowthPlanHandler.QueryRecord");
  routes.push_back("GrowthPlanHandler.Receive");
  // The route and the grant are captured by value, since the handlers outlive both the local list
  // and this call. The game clock is read at each request, not at registration.
  for (const std::string& route : routes)
    inServer.On(route, inAccess([route, inGrant](const ReceivedRequest& inRequest, boost::json::object& account, bool) {
                  return AddGoldRoute(route, inRequest.data, account, GameNow(), inGrant);
                }));
}

}  // namespace devserver
