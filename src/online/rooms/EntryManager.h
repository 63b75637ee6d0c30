#pragma once

#include "engine/core/Component.h"
#include "net/Connection.h"
#include "net/IConnection.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace GNET::MatchRoom {

// Fetches the room-server list from the entry server (the build settings'
// EntryIP, a numeric address, and EntryPort) over a threaded connection and
// keeps it as RoomNetworkManager::ServerSetting. A component of a scene
// object: created, it connects, unless the list is there already, in which
// case its object goes at once. Until the entry server closes the
// connection it starts a new one every kRetrySeconds of game time (a paused
// game does not retry); the close removes its object.
//
// Connection errors are not acted on: the retry is the only recovery. The
// connection's socket threads never reach this component but for the error
// notice, which does nothing; the list is handled on the main thread inside
// the per-frame poll.
class EntryManager : public engine::Behaviour, public IConnectionContext {
 public:
  static constexpr std::string_view kTypeName = "EntryManager";
  static constexpr float kRetrySeconds = 10;

  std::shared_ptr<::Connection> Connection;
  // Game time at which the current attempt began.
  float LastUpdateTime = 0;

  EntryManager() = default;
  // A copy starts without a connection.
  EntryManager(const EntryManager& other) : Behaviour(other) {}

  // A new threaded connection to the entry server, with this as its context;
  // none (logged) when the build settings name no numeric address and port.
  void ConnectToEntry();

  void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) override;
  void OnConnectionClosed(IConnection* inConnection) override;
  void OnConnectionError(IConnection* /*inConnection*/, const std::string& /*inError*/) override {}

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void DropConnection();
};
BOOST_DESCRIBE_STRUCT(EntryManager, (engine::Behaviour), ())

}  // namespace GNET::MatchRoom
