// The dev server's request path (session gate, route, unit of work on the
// world file, reply filter) on worlds of none, 1,000 and 10,000 accounts,
// side by side in one run. Every account is made through the login route
// and given what a player has: a name, a guild, friends (the built-in one
// too, while it takes more) and a chat line; the worlds are kept on disk
// as the shipped server keeps them; every player has fought on both
// weekly ladders and against the day's world boss. The players' guilds hold
// 25 each; founders of a guild of their own make up the world's guilds to
// as many as its players. Every request carries a key of its own, as the
// client's do, so none is answered from the answers an account remembers.
// The figures are the medians of one signed-in account's read (the login a
// signed-in client sends again), of its stage clear, of the King board with
// its own row, of the first page of the guilds to join and of a world-boss
// battle's report;
// the last lines give each at 10,000 and 1,000 accounts as a ratio of the
// empty world's, which should stay within 2x, and at 10,000 as a ratio of
// 1,000's (the King board and the guild list answer a full page from 1,000
// on, and a row or none in the empty world).
// The repetitions of the cases are interleaved at random, so a swing in
// the machine's load falls on all of them alike.

#include "world/AnswerMemory.h"
#include "rules/Authority.h"
#include "hosts/DevServer.h"
#include "routes/GameRoutes.h"
#include "routes/RoomRoutes.h"
#include "world/WorldStore.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kContent = fs::path(__FILE__).parent_path().parent_path() / "content";
constexpr int kWorldSizes[] = {0, 1000, 10000};
constexpr int kGuildMembers = 25;

struct Player {
  std::string aid;
  std::string session;
};

// A world of that many players on a data folder of its own, and one more
// player whose requests are measured.
class BenchWorld {
 public:
  explicit BenchWorld(int inAccounts) {
    char folderTemplate[] = "/tmp/world-bench-XXXXXX";
    if (!mkdtemp(folderTemplate)) std::abort();
    folder_ = folderTemplate;
    std::string whyNot;
    std::unique_ptr<devserver::WorldStore> store = devserver::WorldStore::Open(folder_, &whyNot);
    if (!store) Fail("the world cannot be opened: " + whyNot);
    server_.world().Attach(std::move(store));
    devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(kContent);
    options.gmAccounts = gm_;
    // The matchmaking routes with no room server behind them: the ladders
    // are the accounts'.
    options.rooms = devserver::RoomEndpoint{};
    devserver::RegisterGameRoutes(server_, std::move(options));
    server_.SetRecording(false);

    std::vector<Player> players;
    std::string guild;
    for (int i = 0; i <= inAccounts; ++i) {
      players.push_back(NewPlayer(i, guild));
      if (i >= 1) Befriend(players[i], players[i - 1]);
      if (i >= 2) Befriend(players[i], players[i - 2]);
      Ask(players[i], "SendMsg",
          {{"MsgType", i % 2 ? "Guild" : "Complex"}, {"LanguageType", "ENG"}, {"Content", "good luck, all"}});
      measured_ = players[i];
      Fight(players[i], i);
    }
    for (int i = inAccounts / kGuildMembers + 1; i <= inAccounts; ++i) NewFounder(i);
    measured_ = players.back();
    // The measured player clears the tutorial first, as every player has.
    Clear();
  }
  ~BenchWorld() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  std::size_t accounts() const { return accounts_; }
  std::size_t guilds() const { return guilds_; }

  // The signed-in client reading its account again.
  Clock::duration Read() { return Timed(Request(measured_, "AccountHandler.Login", {})); }
  // The King window's board with the player's own row.
  Clock::duration KingBoard() { return Timed(Request(measured_, "MatchRoomHandler.QueryWorldKingRankDatas", {})); }
  // The first page of the guilds to join.
  Clock::duration GuildList() {
    return Timed(Request(measured_, "GuildHandler.QueryAccountJoinRequest", {{"QueryStep", 0}}));
  }
  // The room server's report of one world-boss battle of the player.
  Clock::duration BossBattle() {
    return Timed(Request(measured_, "RoomRecordHandler.KeepRoomRecord", BossRecord(1)));
  }
  // A played clear of stage 101, its energy and the day's entries topped
  // up beforehand, untimed.
  Clock::duration Clear() {
    Ask(measured_, "AccountHandler.GMSetEnergy", {{"Energy", 100}});
    Ask(measured_, "GMHandler.GmResetSceneLimitCount", {});
    const std::string stage = cleared_ ? "101" : "1";
    cleared_ = true;
    return Timed(Request(measured_, "StageHandler.EndGame",
                         {{"SceneData", {{"SceneID", stage}, {"StarString", "111"}}},
                          {"IsMopUp", 0},
                          {"GetReward", 1},
                          {"CharacterGenres", boost::json::array{"2"}},
                          {"StageFightLog", {{"SceneID", stage}, {"ComplateType", "Normal"}, {"PlayTime", ++battles_}}}}));
  }

 private:
  [[noreturn]] static void Fail(const std::string& inWhy) {
    std::fprintf(stderr, "world_bench: %s\n", inWhy.c_str());
    std::exit(1);
  }

  devserver::ReceivedRequest Request(const Player& inPlayer, const std::string& inRoute, boost::json::object inData) {
    devserver::ReceivedRequest request;
    request.method = "POST";
    request.path = devserver::DevServer::kDefaultPath;
    request.route = inRoute;
    request.headers.emplace_back(devserver::kRequestKeyHeader, "bench-" + std::to_string(++requests_));
    if (!inPlayer.aid.empty()) {
      inData["AID"] = inPlayer.aid;
      inData["SessionID"] = inPlayer.session;
    }
    request.data = std::move(inData);
    request.body = boost::json::serialize(boost::json::object{{"data", request.data}, {"route", inRoute}});
    return request;
  }

  Clock::duration Timed(const devserver::ReceivedRequest& inRequest) {
    const Clock::time_point start = Clock::now();
    const devserver::Reply reply = server_.Dispatch(inRequest);
    const Clock::duration took = Clock::now() - start;
    if (reply.body.rfind("{", 0) != 0) Fail(inRequest.route + " was refused: " + reply.body.substr(0, 200));
    return took;
  }
  // A request of the world's making, which must be answered.
  boost::json::object Ask(const Player& inPlayer, const std::string& inHandler, boost::json::object inData) {
    const std::string route = inHandler.find('.') == std::string::npos ? "ChatHandler." + inHandler : inHandler;
    const devserver::Reply reply = server_.Dispatch(Request(inPlayer, route, std::move(inData)));
    boost::system::error_code ec;
    boost::json::value answer = boost::json::parse(reply.body, ec);
    if (ec || !answer.is_object()) Fail(route + " was refused: " + reply.body.substr(0, 200));
    return answer.as_object();
  }

  // A new player by the login route, named, in a guild: every
  // kGuildMembers-th founds one (with the diamonds a GM grant gives), the
  // others join the newest.
  Player NewPlayer(int inIndex, std::string& ioGuild) {
    const boost::json::object login =
        Ask({}, "AccountHandler.Login", {{"DeviceID", "bench-device-" + std::to_string(inIndex)}, {"NSession", 1}});
    Player player{std::string(login.at("AID").as_string()), std::string(login.at("SessionID").as_string())};
    ++accounts_;
    gm_->AddID(player.aid);
    Ask(player, "AccountHandler.SetName", {{"Name", "Player " + std::to_string(inIndex)}});
    if (inIndex % kGuildMembers == 0) {
      Ask(player, "AccountHandler.GMAddMoney", {{"Gold", 500}});
      const boost::json::object made = Ask(player, "GuildHandler.Create",
                                           {{"GuildName", "Guild " + std::to_string(inIndex / kGuildMembers)},
                                            {"ExamineType", 1},
                                            {"Description", ""},
                                            {"Announce", ""},
                                            {"Icon", ""}});
      ioGuild = std::string(made.at("Guild").at("_id").as_string());
      ++guilds_;
    } else {
      Ask(player, "GuildHandler.Join", {{"_id", ioGuild}});
    }
    // The built-in friend takes the first fifty.
    if (inIndex < 50) Ask(player, "FriendHandler.AskGameFriend", {{"TargetAID", "dev-friend-rowan"}});
    return player;
  }
  // A player who founds a guild of its own and plays no more.
  void NewFounder(int inIndex) {
    const boost::json::object login =
        Ask({}, "AccountHandler.Login", {{"DeviceID", "bench-founder-" + std::to_string(inIndex)}, {"NSession", 1}});
    Player player{std::string(login.at("AID").as_string()), std::string(login.at("SessionID").as_string())};
    ++accounts_;
    gm_->AddID(player.aid);
    Ask(player, "AccountHandler.SetName", {{"Name", "Founder " + std::to_string(inIndex)}});
    Ask(player, "AccountHandler.GMAddMoney", {{"Gold", 500}});
    Ask(player, "GuildHandler.Create",
        {{"GuildName", "Hall " + std::to_string(inIndex)}, {"ExamineType", 1}, {"Description", ""}, {"Announce", ""}, {"Icon", ""}});
    ++guilds_;
  }

  // The room server's results of a player's battles: a King battle and a
  // duel each, and a battle against the day's boss, points and damage
  // spread over the players.
  void Fight(const Player& inPlayer, int inIndex) {
    Ask(inPlayer, "RoomRecordHandler.KeepRoomRecord",
        {{"Key", devserver::RoomServerKey()},
         {"Record", {{"Kind", "King"}, {"Change", 1 + inIndex * 7919 % 1000}, {"Rank", 1 + inIndex % 4}}}});
    Ask(inPlayer, "RoomRecordHandler.KeepRoomRecord",
        {{"Key", devserver::RoomServerKey()}, {"Record", {{"Kind", "Duel"}, {"Win", inIndex % 3 != 0}}}});
    Ask(inPlayer, "RoomRecordHandler.KeepRoomRecord", BossRecord(1 + inIndex * 104729 % 5000));
  }
  // A world-boss result; each is a battle of its own.
  boost::json::object BossRecord(std::int64_t inDamage) {
    if (bossScene_.empty()) {
      const boost::json::object boss = Ask(measured_, "WorldBossHandler.QueryWorldBossData", {});
      bossScene_ = std::string(boss.at("Info").at("Scene").as_string());
    }
    return {{"Key", devserver::RoomServerKey()},
            {"Record", {{"Kind", "WorldBoss"},
                        {"Scene", bossScene_},
                        {"BossDamage", inDamage},
                        {"Team", boost::json::array{"2"}},
                        {"Battle", ++battles_}}}};
  }

  void Befriend(const Player& inAsker, const Player& inAsked) {
    Ask(inAsker, "FriendHandler.AskGameFriend", {{"TargetAID", inAsked.aid}});
    Ask(inAsked, "FriendHandler.AgreeAskGameFriend", {{"TargetAID", inAsker.aid}});
  }

  fs::path folder_;
  devserver::DevServer server_;
  std::shared_ptr<devserver::GmAccounts> gm_ = std::make_shared<devserver::GmAccounts>();
  Player measured_;
  std::string bossScene_;
  bool cleared_ = false;
  std::int64_t battles_ = 0;
  std::int64_t requests_ = 0;
  std::size_t accounts_ = 0;
  std::size_t guilds_ = 0;
};

std::map<int, std::unique_ptr<BenchWorld>>& Worlds() {
  static std::map<int, std::unique_ptr<BenchWorld>> worlds;
  return worlds;
}

template <Clock::duration (BenchWorld::*kRequest)()>
void BM_Request(benchmark::State& state) {
  BenchWorld& world = *Worlds().at(static_cast<int>(state.range(0)));
  for (auto _ : state) state.SetIterationTime(std::chrono::duration<double>((world.*kRequest)()).count());
}

void SignedInRead(benchmark::State& state) { BM_Request<&BenchWorld::Read>(state); }
void StageClear(benchmark::State& state) { BM_Request<&BenchWorld::Clear>(state); }
void KingBoard(benchmark::State& state) { BM_Request<&BenchWorld::KingBoard>(state); }
void GuildList(benchmark::State& state) { BM_Request<&BenchWorld::GuildList>(state); }
void WorldBossBattle(benchmark::State& state) { BM_Request<&BenchWorld::BossBattle>(state); }

// Keeps the medians as they are reported, for the ratios.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  explicit MedianReporter(std::ostream& inOut) : ConsoleReporter(OO_Tabular), out_(inOut) {
    SetOutputStream(&inOut);
    SetErrorStream(&inOut);
  }
  void ReportRuns(const std::vector<Run>& inRuns) override {
    for (const Run& run : inRuns) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      // "accounts:N"
      const std::string& args = run.run_name.args;
      const int accounts = std::atoi(args.c_str() + args.find(':') + 1);
      medians_[run.run_name.function_name][accounts] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(inRuns);
  }
  void Ratios() const {
    bool within = true;
    for (const auto& [name, bySize] : medians_) {
      auto empty = bySize.find(0);
      if (empty == bySize.end() || empty->second <= 0) continue;
      for (const auto& [size, median] : bySize) {
        if (size == 0) continue;
        const double ratio = median / empty->second;
        within &= size != 10000 || ratio <= 2.0;
        out_ << name << ": median at " << size << " accounts / median at none = " << std::fixed
             << std::setprecision(2) << ratio << "x\n";
      }
      // A board or a list is full from 1,000 on: the step from there shows
      // what the world's size alone adds.
      if (auto thousand = bySize.find(1000), most = bySize.find(10000);
          thousand != bySize.end() && most != bySize.end() && thousand->second > 0)
        out_ << name << ": median at 10000 accounts / median at 1000 = " << std::fixed << std::setprecision(2)
             << most->second / thousand->second << "x\n";
    }
    out_ << "at 10,000 accounts every median is " << (within ? "within" : "NOT within") << " 2x the empty world's\n";
  }

 private:
  std::ostream& out_;
  std::map<std::string, std::map<int, double>> medians_;
};

}  // namespace

void Cases(benchmark::internal::Benchmark* inCase) {
  inCase->ArgName("accounts");
  for (int size : kWorldSizes) inCase->Arg(size);
  // As many requests in every world, so the measured players' accounts
  // (their bags fill with what the clears and battles pay) grow alike.
  inCase->UseManualTime()->Iterations(100)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(SignedInRead)->Apply(Cases);
BENCHMARK(StageClear)->Apply(Cases);
BENCHMARK(KingBoard)->Apply(Cases);
BENCHMARK(GuildList)->Apply(Cases);
BENCHMARK(WorldBossBattle)->Apply(Cases);

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // The routes trace every login on the standard output; the figures go
  // to where it pointed, the traces nowhere.
  std::fflush(stdout);
  const int figures = dup(STDOUT_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (figures < 0 || nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0) return 1;
  close(nowhere);
  std::ofstream out("/dev/fd/" + std::to_string(figures));
  for (int size : kWorldSizes) {
    const Clock::time_point start = Clock::now();
    Worlds()[size] = std::make_unique<BenchWorld>(size);
    out << "world of " << size << " players (" << Worlds()[size]->accounts() << " accounts, " << Worlds()[size]->guilds()
        << " guilds) made in " << std::fixed << std::setprecision(1)
        << std::chrono::duration<double>(Clock::now() - start).count() << " s" << std::endl;
  }
  MedianReporter reporter(out);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Ratios();
  Worlds().clear();
  benchmark::Shutdown();
  return 0;
}
