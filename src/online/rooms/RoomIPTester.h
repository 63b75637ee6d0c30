#pragma once

#include "engine/core/Component.h"
#include "net/IConnection.h"
#include "online/model/ServerInfo.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One region's measurement: a connection to the region's server, a ping,
// and the time its answer took in unscaled seconds. Polled by the tester.
class RoomIPRunner : public IConnectionContext {
 public:
  static constexpr std::string_view PingKey = "Ping";

  // Opens the connection (blocking) and, when it opens, sends the ping.
  explicit RoomIPRunner(const RoomServer::Entry::ServerInfo& inServerInfo);
  ~RoomIPRunner() override;
  RoomIPRunner(const RoomIPRunner&) = delete;
  RoomIPRunner& operator=(const RoomIPRunner&) = delete;

  RoomServer::Entry::ServerInfo ServerInfo;
  std::shared_ptr<IConnection> Connection;
  float BeginTime = 0;
  // -1 until the answer came.
  float PingTime = -1;

  // Polls the connection: true while the answer is still awaited.
  bool Update();

  void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) override;
  void OnConnectionClosed(IConnection*) override {}
  void OnConnectionError(IConnection*, const std::string&) override {}

 private:
  bool closeAfterPoll_ = false;
};

// Measures, once per run of the application, how fast one room server of
// each region answers, and makes the fastest region the one matchmaking
// sends. Added to the application object on first use and never removed.
// Main thread only.
class RoomIPTester : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoomIPTester";
  static constexpr std::string_view RegionPingKey = "RegionPing";
  static constexpr std::string_view BsetRegionKey = "BestRegion";
  static constexpr std::string_view RefreshRegionDayKey = "RefreshRegionDay";
  // The stored time of a region never measured.
  static constexpr float kNoPing = 9999999;

  // Region number to the least-loaded room server of that region.
  static inline std::map<int, RoomServer::Entry::ServerInfo> s_RegionServerInfoMap;

  std::vector<std::shared_ptr<RoomIPRunner>> Runners;

  // The tester, added to the application object when there is none; null
  // without an application object.
  static RoomIPTester* Instance();
  // The stored best region, 1 when none is stored.
  static int GetRegion();
  // The preference key of a region's measured time.
  static std::string RegionPingKeyOf(int inRegion);
  // The server list's answer: the least-loaded server of each region, and a
  // runner for each when there are two regions or more.
  void OnRegionsInfo(const RoomServer::Entry::ServerInfos& inInfos);
  void ProcessPingTest(const RoomServer::Entry::ServerInfo& inServerInfo);
  // Whether the per-frame work still runs.
  bool IsRunning() const { return running_; }

  static void ResetForTests();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<RoomIPTester> _Instance;
  bool running_ = true;
};
BOOST_DESCRIBE_STRUCT(RoomIPTester, (engine::Behaviour), ())
