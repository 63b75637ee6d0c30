/*
 * Keeps the registry of spawned objects and the table of connected clients, and turns changes into
 * callbacks posted to the runtime. Spawn stamps an identity, records it and sends a snapshot to
 * the clients; a client accepted later gets the same kind of snapshot for what is already
 * registered. The host's client is treated apart: it shares the server's objects, so it is marked
 * on them and receives no copies. Listen comes before spawning, and the server must be held by a
 * shared_ptr because it hands out weak pointers to itself.
 */
#include "engine/net/NetworkServer.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/Runtime.h"

#include <utility>

namespace engine {

namespace {

// Holds a weak pointer, so the process-wide slot does not keep a server alive after its manager
// releases it.
std::weak_ptr<NetworkServer>& ActiveServer() {
  static std::weak_ptr<NetworkServer> active;
  return active;
}

}  // namespace

NetworkServer::NetworkServer(GameObject* inRoot) : root_(inRoot) {}

NetworkServer::~NetworkServer() = default;

NetworkServer* NetworkServer::Active() { return ActiveShared().get(); }

std::shared_ptr<NetworkServer> NetworkServer::ActiveShared() {
  std::shared_ptr<NetworkServer> server = ActiveServer().lock();
  // A stopped server may still be held somewhere, so being alive is not enough to count as the
  // active one.
  return server && server->active_ ? server : nullptr;
}

bool NetworkServer::Listen() {
  if (active_) return true;
  if (ActiveShared()) {
    Log::Error("[Network] another server runs in this process; its port is taken");
    return false;
  }
  active_ = true;
  // Connection ids restart with every fresh Listen, but nextNetId_ carries on.
  nextConnectionId_ = 1;
  ActiveServer() = weak_from_this();
  return true;
}

void NetworkServer::Shutdown() {
  if (!active_) return;
  // Cleared before the clients are dropped, so a ClientLeft coming back from one of them returns
  // without raising disconnected.
  active_ = false;
  if (ActiveServer().lock().get() == this) ActiveServer().reset();
  std::map<int, std::weak_ptr<NetworkClient>> clients;
  // Swapping into a local leaves the member empty and lets the loop run over a map that callbacks
  // cannot change.
  clients.swap(clients_);
  for (const auto& [id, weak] : clients)
    if (const std::shared_ptr<NetworkClient> client = weak.lock()) client->Dropped();
  std::map<NetworkInstanceId, Ref<NetworkIdentity>> objects;
  objects.swap(objects_);
  for (const auto& [netId, object] : objects)
    if (object) Runtime::Get().Destroy(object->gameObject());
}

bool NetworkServer::Spawn(GameObject* inObject) { return Spawn(inObject, -1, false); }

bool NetworkServer::AddPlayerForConnection(int inConnectionId, GameObject* inObject) {
  if (!clients_.contains(inConnectionId)) {
    Log::Errorf("[Network] no connection {} to add a player for", inConnectionId);
    return false;
  }
  return Spawn(inObject, inConnectionId, true);
}

bool NetworkServer::Spawn(GameObject* inObject, int inOwner, bool isPlayer) {
  NetworkIdentity* id = inObject ? inObject->GetComponent<NetworkIdentity>() : nullptr;
  if (!active_ || !id) {
    Log::Errorf("[Network] '{}' cannot be spawned: {}", inObject ? inObject->name() : std::string("(none)"),
                active_ ? "it has no NetworkIdentity" : "the server does not run");
    return false;
  }
  if (id->netId_ != 0) {
    Log::Warningf("[Network] '{}' is spawned already as {}", inObject->name(), id->netId_);
    return false;
  }
  // Ids count up from 1, so 0 keeps meaning not spawned.
  id->netId_ = nextNetId_++;
  id->server_ = weak_from_this();
  id->isServerCopy_ = true;
  id->owner_ = inOwner;
  id->isPlayer_ = isPlayer;
  objects_[id->netId_] = id;
  // Taken once, before the loop: the remote clients all receive the state as it was at the spawn,
  // even if the object changes before the posted callbacks run.
  const NetworkSpawn spawn = SpawnOf(*id);
  for (const std::shared_ptr<NetworkClient>& client : LiveClients()) {
    if (client->isHost_) {
      // The host's client adopts the server's object. For a player spawned for connection 1,
      // clientConnectionId_ becomes 0 and localPlayer_ stays false.
      id->client_ = client;
      id->isClientCopy_ = true;
      id->clientConnectionId_ = client->connectionId_;
      id->localPlayer_ = isPlayer && inOwner == client->connectionId_;
      continue;
    }
    Runtime::Get().Post([weak = std::weak_ptr<NetworkClient>(client), spawn] {
      if (const std::shared_ptr<NetworkClient> to = weak.lock()) to->MakeCopy(spawn);
    });
  }
  return true;
}

void NetworkServer::Destroy(GameObject* inObject) {
  NetworkIdentity* id = inObject ? inObject->GetComponent<NetworkIdentity>() : nullptr;
  // Unspawning here tells the clients at once; the identity's own OnDestroy then finds the id
  // gone. The Find comparison leaves alone an object registered with a different server.
  if (id && id->isServerCopy_ && Find(id->netId_) == id) Unspawn(id->netId_);
  if (inObject) Runtime::Get().Destroy(inObject);
}

void NetworkServer::DestroyPlayersForConnection(int inConnectionId) {
  // Collected first, because Destroy erases from objects_ and would invalidate the iterator of a
  // loop over it. The match is on the owner alone, not on isPlayer_.
  std::vector<GameObject*> owned;
  for (const auto& [netId, object] : objects_)
    if (object && object->owner_ == inConnectionId) owned.push_back(object->gameObject());
  for (GameObject* object : owned) Destroy(object);
}

NetworkIdentity* NetworkServer::Find(NetworkInstanceId inNetId) const {
  const auto it = objects_.find(inNetId);
  // Null stands both for an unknown id and for an entry whose object no longer exists.
  return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<NetworkIdentity*> NetworkServer::Objects() const {
  std::vector<NetworkIdentity*> out;
  for (const auto& [netId, object] : objects_)
    if (NetworkIdentity* live = object.get()) out.push_back(live);
  return out;
}

std::vector<NetworkClient*> NetworkServer::Clients() const {
  std::vector<NetworkClient*> out;
  for (const std::shared_ptr<NetworkClient>& client : LiveClients()) out.push_back(client.get());
  return out;
}

// Returns strong pointers, so a client cannot disappear while a caller walks the list; expired
// entries are skipped but stay in clients_.
std::vector<std::shared_ptr<NetworkClient>> NetworkServer::LiveClients() const {
  std::vector<std::shared_ptr<NetworkClient>> out;
  for (const auto& [id, weak] : clients_)
    if (std::shared_ptr<NetworkClient> client = weak.lock()) out.push_back(std::move(client));
  return out;
}

void NetworkServer::SendToAll(std::int16_t inMsgType, std::string inText) {
  if (!active_) return;
  const NetworkMessage message{inMsgType, std::move(inText)};
  for (const std::shared_ptr<NetworkClient>& client : LiveClients()) {
    Runtime::Get().Post([weak = std::weak_ptr<NetworkClient>(client), message] {
      if (const std::shared_ptr<NetworkClient> to = weak.lock()) to->Deliver(message);
    });
  }
}

void NetworkServer::Accept(const std::shared_ptr<NetworkClient>& inClient) {
  if (!active_) {
    inClient->Dropped();
    return;
  }
  // The host's client takes 0 without using up a number, so the first remote client is 1 whether
  // or not a host's client joined before it.
  const int id = inClient->isHost_ ? 0 : nextConnectionId_++;
  if (inClient->isHost_ && clients_.contains(0)) {
    Log::Error("[Network] the server has its host's client already");
    return;
  }
  clients_[id] = inClient;
  inClient->Accepted(shared_from_this(), id);
  for (const auto& [netId, object] : objects_) {
    if (!object) continue;
    if (inClient->isHost_) {
      object->client_ = inClient;
      object->isClientCopy_ = true;
      object->clientConnectionId_ = 0;
      object->localPlayer_ = object->isPlayer_ && object->owner_ == 0;
    } else {
      // Made directly, not posted, so the objects are there before the client's connected event.
      // Spawn posted nothing to this client for them, as it was not in clients_ then.
      inClient->MakeCopy(SpawnOf(*object));
    }
  }
  if (events.connected) events.connected(id);
  Runtime::Get().Post([weak = std::weak_ptr<NetworkClient>(inClient)] {
    const std::shared_ptr<NetworkClient> client = weak.lock();
    // The client may have been dropped between the post and this call, so connected_ is checked
    // again.
    if (client && client->connected_ && client->events.connected) client->events.connected(*client);
  });
}

void NetworkServer::ClientLeft(int inConnectionId) {
  // The erase doubles as the guard: a connection that leaves twice raises disconnected once.
  if (!active_ || clients_.erase(inConnectionId) == 0) return;
  if (events.disconnected) events.disconnected(inConnectionId);
}

void NetworkServer::Unspawn(NetworkInstanceId inNetId) {
  // A second call for the same id stops here, so Destroy followed by OnDestroy posts one round of
  // DestroyCopy.
  if (objects_.erase(inNetId) == 0) return;
  for (const std::shared_ptr<NetworkClient>& client : LiveClients()) {
    if (client->isHost_) continue;
    Runtime::Get().Post([weak = std::weak_ptr<NetworkClient>(client), inNetId] {
      if (const std::shared_ptr<NetworkClient> to = weak.lock()) to->DestroyCopy(inNetId);
    });
  }
}

NetworkSpawn NetworkServer::SpawnOf(const NetworkIdentity& inIdentity) const {
  NetworkSpawn spawn;
  spawn.netId = inIdentity.netId_;
  spawn.assetId = inIdentity.AssetId;
  spawn.owner = inIdentity.owner_;
  spawn.isPlayer = inIdentity.isPlayer_;
  for (const auto& [key, apply] : inIdentity.syncValues_) spawn.syncValues.emplace_back(key.first, apply);
  for (NetworkBehaviour* behaviour : inIdentity.Behaviours()) {
    // Every behaviour adds exactly one entry, empty when it has nothing to write, so a position in
    // states remains the component's index on the object.
    NetworkWriter writer;
    if (behaviour->OnSerialize(writer, true))
      spawn.states.emplace_back(writer.values());
    else
      spawn.states.emplace_back(std::nullopt);
  }
  return spawn;
}

}  // namespace engine
