/*
 * Runs one peer: starting builds a server or client under the peer root, and stopping hands it
 * back. Both sides report through event callbacks that lead to the virtual On... methods, whose
 * defaults create players, remove them and stop a client that lost its server. The callbacks
 * compare the sender with the current server_ or client_, so clearing those members is what
 * silences an old session. Templates and callbacks are set before the client connects.
 */
#include "engine/net/NetworkManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"

#include <charconv>
#include <string>

namespace engine {

NetworkManager::~NetworkManager() = default;

GameObject* NetworkManager::PeerRoot() {
  if (!peerRoot_) {
    GameObject* root = GameObject::Create(gameObject() ? gameObject()->name() + " peer" : std::string("Network peer"));
    if (gameObject()) root->transform()->SetParent(gameObject()->transform(), false);
    peerRoot_ = root;
  }
  return peerRoot_.get();
}

bool NetworkManager::StartServer() {
  if (server_) return true;
  if (!transportUp_) {
    Log::Error("[Network] the transport is down; no server");
    return false;
  }
  // Kept local until Listen succeeds, so a refused start leaves server_ null and isNetworkActive
  // unchanged.
  auto server = std::make_shared<NetworkServer>(PeerRoot());
  if (!server->Listen()) return false;
  server_ = std::move(server);
  Wire(*server_);
  OnStartServer();
  return true;
}

bool NetworkManager::StartHost() {
  if (!StartServer()) return false;
  return StartLocalClient(true);
}

bool NetworkManager::StartClient() { return StartLocalClient(false); }

bool NetworkManager::StartLocalClient(bool isHost) {
  if (client_) return true;
  if (!transportUp_) {
    Log::Error("[Network] the transport is down; no client");
    return false;
  }
  // The server's Accept makes copies of existing objects directly, without posting, so the
  // templates have to be registered before Connect.
  client_ = std::make_shared<NetworkClient>(PeerRoot(), isHost);
  if (GameObject* player = playerPrefab.get()) client_->RegisterPrefab(player);
  for (const Ref<GameObject>& prefab : spawnPrefabs)
    if (prefab) client_->RegisterPrefab(prefab.get());
  Ref<NetworkManager> self = this;
  client_->events.connected = [self](NetworkClient& inClient) {
    // A posted notice can outlive the manager or its client. The pointer comparison drops one that
    // comes from a client since stopped or replaced.
    if (NetworkManager* manager = self.get(); manager && manager->client_.get() == &inClient)
      manager->OnClientConnect(inClient);
  };
  client_->events.disconnected = [self](NetworkClient& inClient) {
    if (NetworkManager* manager = self.get(); manager && manager->client_.get() == &inClient)
      manager->OnClientDisconnect(inClient);
  };
  OnStartClient(*client_);
  client_->Connect();
  return true;
}

void NetworkManager::Wire(NetworkServer& inServer) {
  Ref<NetworkManager> self = this;
  NetworkServer* server = &inServer;
  // Gives the manager while this server is still its current one, otherwise null. The raw server
  // pointer is compared and not dereferenced.
  auto current = [self, server]() -> NetworkManager* {
    NetworkManager* manager = self.get();
    return manager && manager->server_.get() == server ? manager : nullptr;
  };
  inServer.events.connected = [current](int inConnectionId) {
    if (NetworkManager* manager = current()) manager->OnServerConnect(inConnectionId);
  };
  inServer.events.disconnected = [current](int inConnectionId) {
    if (NetworkManager* manager = current()) manager->OnServerDisconnect(inConnectionId);
  };
  inServer.events.addPlayer = [current](int inConnectionId) {
    if (NetworkManager* manager = current()) manager->OnServerAddPlayer(inConnectionId);
  };
}

void NetworkManager::StopServer() {
  if (!server_) return;
  // The member is cleared first, so callbacks raised during Shutdown find no current server, and a
  // nested StopServer returns at once. The local pointer keeps the server alive until OnStopServer
  // has returned.
  std::shared_ptr<NetworkServer> server = std::move(server_);
  server_.reset();
  server->Shutdown();
  OnStopServer();
}

void NetworkManager::StopClient() {
  if (!client_) return;
  // With client_ already null, a disconnected event for this client no longer matches, so
  // OnClientDisconnect does not call StopClient again.
  std::shared_ptr<NetworkClient> client = std::move(client_);
  client_.reset();
  client->Disconnect();
  OnStopClient();
}

void NetworkManager::StopHost() {
  // The client goes first, while server_ is still set and running. On a peer that has just one of
  // the two, the other call returns immediately.
  StopClient();
  StopServer();
}

void NetworkManager::OnServerDisconnect(int inConnectionId) {
  if (server_) server_->DestroyPlayersForConnection(inConnectionId);
}

void NetworkManager::OnServerAddPlayer(int inConnectionId) {
  if (!server_) return;
  const GameObject* prefab = playerPrefab.get();
  if (!prefab) {
    Log::Error("[Network] no player template to make a player from");
    return;
  }
  GameObject* player = Runtime::Get().Instantiate(*prefab, PeerRoot()->transform());
  // AddPlayerForConnection refuses a connection that has gone or a template without a
  // NetworkIdentity; the copy just made is then destroyed instead of staying unspawned under the
  // root.
  if (player && !server_->AddPlayerForConnection(inConnectionId, player)) Runtime::Get().Destroy(player);
}

void NetworkManager::OnClientConnect(NetworkClient& inClient) {
  // The player is asked for in a later frame, as over a wire.
  std::weak_ptr<NetworkServer> server;
  if (NetworkServer* to = inClient.server()) server = to->weak_from_this();
  // Captures a weak server and the id by value, because either end may stop before the callback
  // runs. An expired or inactive server is skipped.
  Runtime::Get().Post([server, id = inClient.connectionId()] {
    const std::shared_ptr<NetworkServer> host = server.lock();
    if (host && host->active() && host->events.addPlayer) host->events.addPlayer(id);
  });
}

void NetworkManager::OnClientDisconnect(NetworkClient& /*inClient*/) { StopClient(); }

void NetworkManager::StartMatchMaker() {
  matchMaker_ = std::make_unique<NetworkMatch>();
  const std::string id = PlayerPrefs::GetString(std::string(NetworkMatch::ApplicationIdKey), "");
  std::uint64_t value = 0;
  // The whole text must be a number that fits 64 bits: "100200" gives 100200, while "12x" stops at
  // the x and leaves the id 0.
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  if (error == std::errc() && end == id.data() + id.size()) matchMaker_->applicationId = value;
}

void NetworkManager::ShutdownTransport() {
  StopHost();
  transportUp_ = false;
}

void NetworkManager::InitTransport() {
  transportUp_ = true;
  // Counts calls, including one made while the transport is already up; the initial up state is
  // not counted.
  ++transportInits_;
}

void NetworkManager::OnDestroy() { StopHost(); }

void RegisterNetworkComponents() {
  ComponentRegistry::Register<NetworkIdentity>();
  ComponentRegistry::Register<NetworkManager>();
}

}  // namespace engine
