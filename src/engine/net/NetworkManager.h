#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkServer.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A match of the matchmaking service.
struct MatchInfo {
  std::uint64_t networkId = 0;
  std::string name;
};

// The matchmaking service as a manager reaches it: the application's id
// (the preference "CloudNetworkingId", read when the service starts).
struct NetworkMatch {
  static constexpr std::string_view ApplicationIdKey = "CloudNetworkingId";
  std::uint64_t applicationId = 0;
};

// One peer's networking: it starts and stops a server (with the host's own
// client) or a client of this process's server, makes a player object from
// its template for every client that joins, and tells its subclass what
// happens. The notices of a start or a stop come at once; the others
// (connections, players, a disconnect) in a later frame.
//
// The default handling: a connected client asks for its player; the
// server makes the player template's copy under the peer root and spawns it
// for that client; a client that leaves loses its player objects; a client
// that loses its server stops.
//
// Each manager has its own transport, which StartServer, StartHost and
// StartClient need up. In one process every manager stands for one machine;
// the copies its client makes go under PeerRoot() (see NetworkClient).
//
// Main thread only.
class NetworkManager : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetworkManager";

  // The template of a player object (with a NetworkIdentity).
  Ref<GameObject> playerPrefab;
  // Other templates the server may spawn.
  std::vector<Ref<GameObject>> spawnPrefabs;
  // Players in a match.
  std::uint32_t matchSize = 4;
  // The current match of the matchmaking service, if any.
  std::optional<MatchInfo> matchInfo;

  NetworkManager() = default;
  // A copy starts with nothing running.
  NetworkManager(const NetworkManager& other)
      : Behaviour(other), playerPrefab(other.playerPrefab), spawnPrefabs(other.spawnPrefabs),
        matchSize(other.matchSize) {}
  ~NetworkManager() override;

  bool StartServer();
  // The server and the host's client.
  bool StartHost();
  bool StartClient();
  void StopServer();
  void StopClient();
  void StopHost();

  NetworkServer* server() const { return server_.get(); }
  NetworkClient* client() const { return client_.get(); }
  bool isNetworkActive() const { return server_ || client_; }
  // Where this peer's copies go; made on first use under the manager.
  GameObject* PeerRoot();

  void StartMatchMaker();
  NetworkMatch* matchMaker() const { return matchMaker_.get(); }

  // Stops whatever runs and takes the transport down.
  void ShutdownTransport();
  void InitTransport();
  bool isTransportUp() const { return transportUp_; }
  // How many times InitTransport ran.
  int transportInits() const { return transportInits_; }

 protected:
  virtual void OnStartServer() {}
  virtual void OnStopServer() {}
  virtual void OnStartClient(NetworkClient& /*inClient*/) {}
  virtual void OnStopClient() {}
  virtual void OnServerConnect(int /*inConnectionId*/) {}
  virtual void OnServerDisconnect(int inConnectionId);
  virtual void OnServerAddPlayer(int inConnectionId);
  virtual void OnClientConnect(NetworkClient& inClient);
  virtual void OnClientDisconnect(NetworkClient& inClient);

  void OnDestroy() override;

 private:
  void Wire(NetworkServer& inServer);
  bool StartLocalClient(bool isHost);

  std::shared_ptr<NetworkServer> server_;
  std::shared_ptr<NetworkClient> client_;
  std::unique_ptr<NetworkMatch> matchMaker_;
  Ref<GameObject> peerRoot_;
  bool transportUp_ = true;
  int transportInits_ = 0;
};
BOOST_DESCRIBE_STRUCT(NetworkManager, (Behaviour), (playerPrefab, spawnPrefabs, matchSize))

// Registers NetworkIdentity with the template reader. Safe to call more than
// once.
void RegisterNetworkComponents();

}  // namespace engine
