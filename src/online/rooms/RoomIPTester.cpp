/*
 * Measures the round trip to one room server per region and saves the times in the player prefs.
 * Start asks matchmaking for the servers, OnRegionsInfo keeps one for each region and starts a
 * RoomIPRunner for it, and Update polls the runners until they are done. A runner sends its ping
 * as soon as it is connected and takes the answer in OnDataReceive, which is reached through its
 * own poll.
 */
#include "online/rooms/RoomIPTester.h"
#include "online/rooms/Matchmaking.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "net/PollingConnection.h"
#include "online/MatchRoomManager.h"
#include "startup/AccountManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

using online_rooms::Matchmaking;

// Today in the device's short date form ("12/30/2026").
std::string ShortDateToday() {
  using namespace std::chrono;
  // Cutting local time down to whole days gives the calendar date. Numbers are not padded, so 3
  // March 2026 reads "3/3/2026".
  const year_month_day day{floor<days>(engine::WallClock::LocalNow())};
  return fmt::format("{}/{}/{}", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                     static_cast<int>(day.year()));
}

}  // namespace

RoomIPRunner::RoomIPRunner(const RoomServer::Entry::ServerInfo& inServerInfo) : ServerInfo(inServerInfo) {
  BeginTime = engine::Time::unscaledTime();
  const std::optional<asio::ip::tcp::endpoint> endpoint = ServerInfo.CreateIPPoint();
  // Without an endpoint or a link, Connection stays null and the first Update drops the runner.
  if (!endpoint) return;
  bool connected = false;
  // The callback writes to a local variable by reference, so it has to answer before the
  // constructor returns.
  auto connection = std::make_shared<PollingConnection>(
      *endpoint, [&connected](IConnection* inConnection) { connected = inConnection != nullptr; });
  if (!connected) return;
  Connection = std::move(connection);
  // The clock restarts here so that the time spent connecting is not counted as ping.
  BeginTime = engine::Time::unscaledTime();
  Connection->SetContext(this);
  Connection->Send({{PingKey, 1}});
}

RoomIPRunner::~RoomIPRunner() {
  if (Connection) {
    // The context is a bare pointer to this runner, so it is cleared first and closing cannot call
    // back into a runner that is being destroyed.
    Connection->SetContext(nullptr);
    Connection->Close();
  }
}

bool RoomIPRunner::Update() {
  if (!Connection) return false;
  Connection->Poll();
  if (closeAfterPoll_) {
    closeAfterPoll_ = false;
    Connection->SetContext(nullptr);
    Connection->Close();
  }
  // False once an answer has come, which tells the tester to remove this runner.
  return PingTime < 0;
}

void RoomIPRunner::OnDataReceive(IConnection*, const boost::json::object& inData) {
  // Only the first answer counts; a second one would overwrite the measured time.
  if (!inData.contains(PingKey) || PingTime >= 0) return;
  PingTime = engine::Time::unscaledTime();
  // Closed once the poll that brought the answer has returned.
  closeAfterPoll_ = true;
  // Sent at 12.00 and answered at 12.08 gives 0.08. The answer is seen only when Update polls, so
  // the wait for that frame is included.
  const float time = PingTime - BeginTime;
  engine::PlayerPrefs::SetFloat(RoomIPTester::RegionPingKeyOf(ServerInfo.Region), time);
  engine::Log::Info(fmt::format("Server :{}  Ping:{}", ServerInfo._id, time));
  for (const auto& [region, server] : RoomIPTester::s_RegionServerInfoMap) {
    const float stored = engine::PlayerPrefs::GetFloat(RoomIPTester::RegionPingKeyOf(server.Region), RoomIPTester::kNoPing);
    if (stored <= time) continue;
    engine::Log::Info(fmt::format("Best  Server :{}  Ping:{}", ServerInfo._id, time));
    engine::PlayerPrefs::SetInt(RoomIPTester::BsetRegionKey, ServerInfo._id);
    if (::MatchRoomManager* matchmaking = Matchmaking()) matchmaking->BestRegion = ServerInfo._id;
  }
}

RoomIPTester* RoomIPTester::Instance() {
  if (_Instance) return _Instance.get();
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  // Added to the game's own object on first use, so the tester lives as long as that object does.
  _Instance = GameControl::Instance()->gameObject()->AddComponent<RoomIPTester>();
  return _Instance.get();
}

// Region 1 is the answer until a test has stored another.
int RoomIPTester::GetRegion() { return engine::PlayerPrefs::GetInt(BsetRegionKey, 1); }

std::string RoomIPTester::RegionPingKeyOf(int inRegion) { return std::string(RegionPingKey) + std::to_string(inRegion); }

void RoomIPTester::ResetForTests() {
  _Instance = nullptr;
  s_RegionServerInfoMap.clear();
}

void RoomIPTester::Start() {
  ::MatchRoomManager* matchmaking = Matchmaking();
  if (!matchmaking) return;
  // The answer can come after this component is gone; the reference then tests false and the
  // answer is dropped.
  engine::Ref<RoomIPTester> self(this);
  matchmaking->QueryRegionsInfo([self](const WWWError*, const RoomServer::Entry::ServerInfos* inInfos) {
    if (self && inInfos) self->OnRegionsInfo(*inInfos);
  });
}

void RoomIPTester::OnRegionsInfo(const RoomServer::Entry::ServerInfos& inInfos) {
  s_RegionServerInfoMap.clear();
  std::vector<RoomServer::Entry::ServerInfo> servers = inInfos.InfoList;
  std::stable_sort(servers.begin(), servers.end(),
                   [](const auto& a, const auto& b) { return a.Count < b.Count; });
  // The list is sorted by Count and only the first server of a region is kept: with counts 30 and
  // 10 in one region, the one with 10 stays. With a single region there is nothing to compare, so
  // no ping is sent.
  for (const RoomServer::Entry::ServerInfo& server : servers) s_RegionServerInfoMap.try_emplace(server.Region, server);
  if (s_RegionServerInfoMap.size() > 1)
    for (const auto& [region, server] : s_RegionServerInfoMap) ProcessPingTest(server);
  if (Runners.empty()) running_ = false;
}

void RoomIPTester::ProcessPingTest(const RoomServer::Entry::ServerInfo& inServerInfo) {
  engine::PlayerPrefs::SetString(RefreshRegionDayKey, ShortDateToday());
  Runners.push_back(std::make_shared<RoomIPRunner>(inServerInfo));
  running_ = true;
}

void RoomIPTester::Update() {
  if (!running_) return;
  // Walks from the back, so that erasing a finished runner moves only those already visited.
  for (std::size_t i = Runners.size(); i-- > 0;)
    if (!Runners[i]->Update()) Runners.erase(Runners.begin() + static_cast<std::ptrdiff_t>(i));
  if (Runners.empty()) running_ = false;
}

void RoomIPTester::OnDestroy() {
  Runners.clear();
  // Clears the shared pointer only if it is this component, so that a newer instance is not
  // forgotten.
  if (_Instance.get() == this) _Instance = nullptr;
}
