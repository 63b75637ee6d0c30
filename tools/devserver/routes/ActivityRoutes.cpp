/*
 * Loads activity and scene tables into an in-memory content object, then registers the handlers
 * that answer the activity, ranking, world boss and abyss requests from it. Handlers that need a
 * player are wrapped by the account access, which hands them the account as a JSON object they
 * read and change in place; the others answer from content, the clock or constants alone. The
 * boards mix fixed sample players with the caller's own numbers. World boss state sits in one
 * store that its handlers share, while activity records and abyss progress live inside each
 * account. Content has to be read before registration, since the handlers keep the object they
 * were given then.
 */
#include "routes/ActivityRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "rules/Economy.h"
#include "world/GameClock.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

namespace {

using Request = const ReceivedRequest&;
using Account = boost::json::object&;

// Seconds in a day. Midnight multiplies a day number by it, and the outcast route adds it once
// more to reach the next day.
constexpr std::int64_t kDay = 86400;
// The window of every rotation whose row names no end.
constexpr std::string_view kRotationStart = "2024/1/1 0:0:0";
// Used just where a row's EndTime is blank; the start above applies to every listed row.
constexpr std::string_view kRotationEnd = "2099/12/31 23:59:59";
// The abyss week's reward: coins.
constexpr std::int64_t kAbyssWeekCoins = 500;
// A 1x1 picture for the maker's product.
constexpr std::string_view kProductIcon =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// Dropping to the day number and multiplying back cuts off the time of day, so two calls within
// one game day give the same value.
std::int64_t Midnight() { return DayOf(GameNow()) * kDay; }

// Returns a reference into the account, so clearing the array through it changes the account
// itself and not a copy.
boost::json::array& Records(Account inAccount) { return ArrayAt(inAccount, "ActivityDatas"); }

// Builds one board line in the shape shared by players and guilds. The key spellings are part of
// the reply, "SecendValue" included, so correcting one here changes what the client receives. Rank
// stays 0 unless the caller passes a place, as happens for the listed sample lines.
boost::json::object Entry(std::string inID, std::string inName, std::string inIcon, std::string inSecond,
                          std::int64_t inValue, std::int64_t inRank = 0) {
  return {{"_id", std::move(inID)}, {"Rank", inRank},          {"Name", std::move(inName)}, {"Icon", std::move(inIcon)},
          {"Frame", ""},            {"SecendValue", std::move(inSecond)}, {"Value", inValue}};
}

// One row serves both boards: a guild leaves id and guild blank and uses name and value only.
struct SamplePlayer {
  const char* id;
  const char* name;
  const char* guild;
  std::int64_t value;
};
// Listed from strongest to weakest. The ranks go out in this order, and the abyss list hands out
// its falling levels by it too, so a new player belongs at the place its value gives.
constexpr SamplePlayer kPlayers[] = {{"dev-ai-1", "Aria", "Dawn", 9000},
                                     {"dev-ai-2", "Bram", "Dawn", 7000},
                                     {"dev-ai-3", "Cato", "Ember", 5000}};
// Each value is the sum of that guild's sample players: 9000 + 7000 = 16000 for Dawn and 5000 for
// Ember. Keep the two tables in step when changing either.
constexpr SamplePlayer kGuilds[] = {{"", "Dawn", "", 16000}, {"", "Ember", "", 5000}};

// The board of the sample players and the account's own entry, placed by
// its value among them.
boost::json::object PlayerBoard(Account inAccount, std::int64_t inOwnValue, bool inRanked) {
  boost::json::array ranks;
  // Place is one more than the number of sample players strictly above the own value. With 8000
  // only 9000 is above, giving 2; with 7000 the tie does not count, so it is 2 again; below 5000
  // it is 4.
  std::int64_t place = 1;
  for (const SamplePlayer& p : kPlayers) {
    ranks.push_back(Entry(p.id, p.name, "5", p.guild, p.value));
    if (p.value > inOwnValue) ++place;
  }
  boost::json::object& info = InfoOf(inAccount);
  // The own entry travels beside the ranks and is not inserted among them. An unranked caller
  // still gets its value, with rank 0.
  boost::json::object own = Entry(Text(info, "_id"), Text(info, "Name"), Text(info, "HeadPic"), Text(info, "GName"),
                                  inOwnValue, inRanked ? place : 0);
  own["Frame"] = Text(info, "HeadFrame");
  return {{"Ranks", std::move(ranks)}, {"PlayerData", std::move(own)}};
}

// The guilds' emblems are pictures of the content's guild folder (Icon/Guild).
boost::json::object GuildBoard(Account inAccount) {
  boost::json::array ranks;
  for (const SamplePlayer& g : kGuilds) ranks.push_back(Entry("", g.name, "SignLion-FrameGold-BGBlue", "", g.value));
  boost::json::object board{{"Ranks", std::move(ranks)}};
  const std::string guild = Text(InfoOf(inAccount), "GName");
  // Without a guild the PlayerData key is left out altogether. The fixed 1000 lies below both
  // sample guilds, which agrees with the fixed rank 3.
  if (!guild.empty()) board["PlayerData"] = Entry("", guild, "SignWolf-FrameSilver", "", 1000, 3);
  return board;
}

// The heroes are kept by their table id.
bool OwnsHero(Account inAccount, std::string_view inStaticID) { return ObjectAt(inAccount, "RoleMap").contains(inStaticID); }

}  // namespace

// An empty path yields empty content, with which the activity list comes out empty and purchases
// are refused as unknown.
ActivityContent ReadActivityContent(const std::filesystem::path& inContent) {
  ActivityContent content;
  if (inContent.empty()) return content;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "Activity.txt")) {
    if (row["ID"].empty()) continue;
    // This test has to come before the lookup below, which inserts the id and would make it look
    // already known. An id therefore enters the order once, at its first appearance in the table,
    // and each id in the order has a row.
    if (!content.rows.contains(row["ID"])) content.order.push_back(row["ID"]);
    ActivityContent::Row& kept = content.rows[row["ID"]];
    kept.group = row["Group"];
    kept.type = row["Type"];
    kept.endTime = row["EndTime"];
    // A blank or "0" count leaves the default of the row type standing.
    if (!row["Count"].empty() && row["Count"] != "0") kept.count = static_cast<int>(ToNumber(row["Count"]));
    // The costs are a dash-separated list, one price per purchase: "50-100-200" becomes 50, 100,
    // 200. Empty pieces are skipped, so "50--100" gives two prices. The position in the list later
    // decides which purchase a price belongs to.
    std::string_view costs = row["ResetCosts"];
    while (!costs.empty()) {
      const std::size_t dash = costs.find('-');
      const std::string_view piece = costs.substr(0, dash);
      if (!piece.empty()) kept.resetCosts.push_back(ToNumber(piece));
      // The last piece has no dash after it and must end the loop explicitly: npos + 1 wraps to 0,
      // so the plain substr would return the same text forever.
      costs = dash == std::string_view::npos ? std::string_view() : costs.substr(dash + 1);
    }
  }
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    if (row["ID"].empty()) continue;
    // These ids feed the boss store that registration builds when it is given none.
    if (row["SceneType"] == "13") content.worldBossScenes.push_back(row["ID"]);
    // Scenes with a ClassID other than blank or "0" are left out, so they do not raise the highest
    // level the abyss GM route accepts.
    if (row["SceneType"] == "17" && (row["ClassID"].empty() || row["ClassID"] == "0"))
      content.abyssScenes.push_back(row["ID"]);
  }
  return content;
}

void RegisterActivityRoutes(DevServer& inServer, const ActivityAccountAccess& inAccess,
                            std::shared_ptr<const ActivityContent> inContent, ActivityGrant inGrant,
                            std::shared_ptr<WorldBossStore> inWorldBoss) {
  // Null content is replaced by an empty one, so the handlers can use the pointer without a check.
  // Each captures its own shared pointer, which keeps the content alive as long as the handler.
  auto content = inContent ? std::move(inContent) : std::make_shared<const ActivityContent>();
  // Has to follow the line above, because the fallback store takes its scenes from the content. A
  // store passed in is used as it is, whatever scenes the content lists.
  auto bosses = inWorldBoss ? std::move(inWorldBoss)
                            : std::make_shared<WorldBossStore>(WorldBossStore::Settings{content->worldBossScenes});

  // A rotation of its own for every row: a rotation shows one row at a
  // time, and every mode of the content is meant to be on the lists at once.
  // The start is fixed, so the turns never restart.
  inServer.On("ActivityHandler.QueryAcivitySettings", [content](Request) {
    boost::json::array settings;
    for (const std::string& id : content->order) {
      const ActivityContent::Row& row = content->rows.at(id);
      // The one-against-one battle is listed whatever the rotations say.
      if (row.type == "1V1PVP") continue;
      // The id is derived from the row's, so row "7" is always "dev-rotation-7" and stays the same
      // between queries and restarts.
      settings.push_back(boost::json::object{{"_id", "dev-rotation-" + id},
                                             {"GroupID", row.group},
                                             {"Name", row.type},
                                             {"StartTime", kRotationStart},
                                             {"EndTime", row.endTime.empty() ? kRotationEnd : row.endTime},
                                             {"Day", 7},
                                             {"Activitys", boost::json::array{boost::json::value(id)}}});
    }
    return Reply::Json({{"Settings", std::move(settings)}});
  });
  // The account access has started the day's entries (GameDays.h).
  inServer.On("ActivityHandler.QueryActivityContainer", inAccess([](Request, Account account) {
                return Reply::Json({{"Datas", Records(account)}});
              }));
  inServer.On("ActivityHandler.QueryOutcastContainer", [](Request) {
    // The date is the start of the next game day, so it moves on by itself when the day changes.
    return Reply::Json({{"Datas", boost::json::object{{"1", DateText(Midnight() + kDay)}}}});
  });
  inServer.On("ActivityHandler.AddAcivityCount", inAccess([content](Request request, Account account) {
                const std::string id = Text(request.data, "Activity");
                auto row = content->rows.find(id);
                if (row == content->rows.end()) return Reply::Error("Data error", "no such activity");
                // The day's record: a new day's purchases start again.
                boost::json::object* record = &ActivityRecord(account, id, GameNow());
                // The number of purchases already made is also the index of the next price. With
                // costs 50-100 the first purchase takes 50, the second 100, and the third is
                // refused.
                const std::int64_t bought = Number(*record, "RetryCount");
                // The range check guards the index below; a negative number from the account would
                // turn into a huge one in the cast. A row without costs refuses at once.
                if (bought < 0 || bought >= static_cast<std::int64_t>(row->second.resetCosts.size()))
                  return Reply::Error("Times not enough", "no paid attempt left today");
                // Payment comes after the other checks and before the record changes, so a refusal
                // leaves the counters alone. Once paid, RetryCount rises by one and Count falls by
                // one, stopping at 0: from 3 to 2, but from 0 to 0.
                if (!SpendGold(InfoOf(account), row->second.resetCosts[static_cast<std::size_t>(bought)]))
                  return Reply::Error("ErrorGoldNotEnough", "too few diamonds");
                (*record)["RetryCount"] = bought + 1;
                (*record)["Count"] = std::max<std::int64_t>(0, Number(*record, "Count") - 1);
                (*record)["Time"] = DateText(GameNow());
                // A copy, so that Gold goes into the answer without being stored in the account's
                // activity record.
                boost::json::object answer = *record;
                answer["Gold"] = GoldOf(account);
                return Reply::Json(answer);
              }));
  inServer.On("ActivityHandler.QueryCompany", [](Request request) {
    return Reply::Json({{"Lang", Text(request.data, "Lang")},
                        {"IconBase64", kProductIcon},
                        {"ProductName", "Dev Tales"},
                        {"ProductUrl", "https://example.invalid/dev-tales"}});
  });
  inServer.On("ActivityHandler.QueryAIAccounts", [](Request) {
    // Same id and name as the first sample player, so this account matches an entry on the boards.
    boost::json::object info{{"_id", "dev-ai-1"}, {"Name", "Aria"}, {"Level", 10}, {"HeadPic", "5"}};
    return Reply::Json({{"Datas", boost::json::array{boost::json::object{{"Info", std::move(info)}}}}});
  });
  // A GM route: only GM accounts get this far.
  inServer.On("ActivityHandler.GMResetAllActivity", inAccess([](Request, Account account) {
                Records(account).clear();
                return Reply::Ok();
              }));

  inServer.On("RankingHandler.QueryPlayerFightValue", inAccess([](Request, Account account) {
                return Reply::Json(PlayerBoard(account, Number(InfoOf(account), "FightValue"), true));
              }));
  inServer.On("RankingHandler.QueryPlayerTotalFightValue", inAccess([](Request, Account account) {
                // The sample values are the same on each player board; only the own value differs.
                // A FightValue of 4000 is place 4 on the board above, but doubled to 8000 it is
                // place 2 here.
                return Reply::Json(PlayerBoard(account, Number(InfoOf(account), "FightValue") * 2, true));
              }));
  inServer.On("RankingHandler.QueryAchieveCount", inAccess([](Request, Account account) {
                return Reply::Json(PlayerBoard(account, Number(InfoOf(account), "Level") * 10, true));
              }));
  for (const char* route : {"RankingHandler.QueryGuildFightValue", "RankingHandler.QueryGuildActive"})
    inServer.On(route, inAccess([](Request, Account account) { return Reply::Json(GuildBoard(account)); }));
  inServer.On("RankingHandler.QueryRoleFightValue", inAccess([](Request request, Account account) {
                const std::string hero = Text(request.data, "StaticID");
                // The value is the account's own FightValue, not the hero's. The hero only decides
                // whether a place is given: without it in RoleMap the rank is 0.
                return Reply::Json(PlayerBoard(account, Number(InfoOf(account), "FightValue"), OwnsHero(account, hero)));
              }));

  inServer.On("WorldBossHandler.QueryWorldBossData", inAccess([bosses](Request, Account account) {
                // Asked before the query so that content without a boss scene gets a named error.
                if (!bosses->HasBoss()) return Reply::Error("NoWorldBoss", "no world boss stage");
                return Reply::Json(bosses->Query(GameNow(), InfoOf(account)));
              }));
  // The GM routes: only GM accounts get this far.
  inServer.On("WorldBossHandler.GM_SetPlayerDamage", inAccess([bosses](Request request, Account account) {
                bosses->SetPlayerDamage(GameNow(), InfoOf(account), Number(request.data, "Damage"));
                return Reply::Ok();
              }));
  using DayChange = void (WorldBossStore::*)(std::int64_t);
  // The four routes differ only in the store method they call, so a table of member pointers
  // registers them in one loop. The pointer is copied into the handler, because the list is gone
  // by the time a request arrives. The store is shared, so a change made by one account is seen by
  // all.
  for (const auto& [route, change] : {std::pair<const char*, DayChange>{"WorldBossHandler.GM_DeleteTodayBossAndDamages",
                                                                        &WorldBossStore::DeleteToday},
                                      {"WorldBossHandler.GM_EndTodayBoss", &WorldBossStore::EndToday},
                                      {"WorldBossHandler.GM_ReBornBoss", &WorldBossStore::ReBorn},
                                      {"WorldBossHandler.GM_NextBoss", &WorldBossStore::NextBoss}})
    inServer.On(route, inAccess([bosses, change = change](Request, Account) {
                  ((*bosses).*change)(GameNow());
                  return Reply::Ok();
                }));
  // The boss's day is the game day's: no end of its own to set.
  inServer.On("WorldBossHandler.GM_SetEndTime", inAccess([](Request, Account) { return Reply::Ok(); }));

  inServer.On("AbyssHandler.QueryAbyssData", inAccess([content, inGrant](Request, Account account) {
                boost::json::object& abyss = ObjectAt(account, "DevAbyss");
                const std::int64_t week = WeekOf(GameNow());
                boost::json::object& info = InfoOf(account);
                boost::json::array datas;
                // The sample players get 25, 15 and 5 in table order.
                std::int64_t level = 25;
                for (const SamplePlayer& p : kPlayers) {
                  datas.push_back(boost::json::object{{"AID", p.id}, {"Name", p.name}, {"GName", p.guild},
                                                      {"SetID", "dev-set"}, {"Week", week}, {"Layer", 0},
                                                      {"LastSceneLv", level}, {"LastPassTime", DateText(Midnight())}});
                  level -= 10;
                }
                // The own entry comes last. A missing LastSceneLv is reported as -1, because 0 is
                // already a valid level.
                datas.push_back(boost::json::object{{"AID", Text(info, "_id")},
                                                    {"Name", Text(info, "Name")},
                                                    {"GName", Text(info, "GName")},
                                                    {"HeadPic", Text(info, "HeadPic")},
                                                    {"SetID", "dev-set"},
                                                    {"Week", week},
                                                    {"Layer", Number(abyss, "Layer")},
                                                    {"LastSceneLv", abyss.contains("LastSceneLv") ? Number(abyss, "LastSceneLv") : -1},
                                                    {"BossDamage", Number(abyss, "BossDamage")},
                                                    {"PlayerHpMap", ObjectAt(abyss, "PlayerHpMap")}});
                // A week's reward is for having played it: it comes once that
                // week is over.
                boost::json::array reward;
                // Paid means the last rewarded week has caught up with the last played one. Played
                // 10 and rewarded 9 in week 11 pays and sets rewarded to 10, so the next query
                // gives nothing; during week 10 itself nothing is due yet. Without a grant
                // function the mark is not written and the reward stays due.
                const bool paid = abyss.contains("RewardedWeek") && Number(abyss, "RewardedWeek") >= Number(abyss, "PlayedWeek");
                if (abyss.contains("PlayedWeek") && Number(abyss, "PlayedWeek") < week && !paid && inGrant) {
                  abyss["RewardedWeek"] = Number(abyss, "PlayedWeek");
                  reward.push_back(inGrant(account, "1", kAbyssWeekCoins));
                }
                return Reply::Json({{"Datas", std::move(datas)}, {"WeekReward", std::move(reward)}});
              }));
  inServer.On("AbyssHandler.GMSetSceneLevel", inAccess([content](Request request, Account account) {
                // The size is made signed before subtracting, so an empty list gives -1 and not a
                // huge number. With 12 scenes the level is held to -1 through 11, and 50 becomes
                // 11; with none, 0 is still accepted.
                const std::int64_t last = static_cast<std::int64_t>(content->abyssScenes.size()) - 1;
                ObjectAt(account, "DevAbyss")["LastSceneLv"] =
                    std::clamp<std::int64_t>(Number(request.data, "LastSceneLv"), -1, std::max<std::int64_t>(last, 0));
                return Reply::Ok();
              }));
  inServer.On("AbyssHandler.GMReset", inAccess([](Request, Account account) {
                // Drops the played and rewarded weeks along with the progress, so a reward still
                // due is lost as well.
                account["DevAbyss"] = boost::json::object{};
                return Reply::Ok();
              }));
  inServer.On("AbyssHandler.GMChangeSetToNextWeek", inAccess([](Request, Account account) {
                boost::json::object& abyss = ObjectAt(account, "DevAbyss");
                // Moves the played week back instead of moving the clock: in week 11 a played week
                // of 11 becomes 10, and the next abyss query pays it unless week 10 was already
                // rewarded. An earlier played week is over anyway and stays as it is.
                if (abyss.contains("PlayedWeek") && Number(abyss, "PlayedWeek") >= WeekOf(GameNow()))
                  abyss["PlayedWeek"] = WeekOf(GameNow()) - 1;
                return Reply::Ok();
              }));
}

}  // namespace devserver
