/*
 * Keeps one peer's view of the networked objects and its connection to the server in this process.
 * Connect posts an attempt, the server answers through Accepted, and from then on MakeCopy,
 * DestroyCopy and Deliver change the registry or call the handlers. Disconnect and Dropped both
 * end the connection, but only Dropped raises the disconnected event. A host's client holds no
 * copies and passes lookups on to the server, so its own registry stays empty.
 */
#include "engine/net/NetworkClient.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkServer.h"
#include "engine/runtime/Runtime.h"

#include <utility>

namespace engine {

NetworkClient::NetworkClient(GameObject* inRoot, bool isHost) : root_(inRoot), isHost_(isHost) {}

NetworkClient::~NetworkClient() = default;

NetworkServer* NetworkClient::server() const { return server_.lock().get(); }

NetworkIdentity* NetworkClient::Find(NetworkInstanceId inNetId) const {
  if (isHost_) {
    const std::shared_ptr<NetworkServer> server = server_.lock();
    // A host that is not connected finds nothing, even while the server still has the object.
    return connected_ && server ? server->Find(inNetId) : nullptr;
  }
  const auto it = objects_.find(inNetId);
  return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<NetworkIdentity*> NetworkClient::Objects() const {
  if (isHost_) {
    const std::shared_ptr<NetworkServer> server = server_.lock();
    return connected_ && server ? server->Objects() : std::vector<NetworkIdentity*>{};
  }
  std::vector<NetworkIdentity*> out;
  // The map gives ascending ids. An entry whose object is gone is skipped but stays in the
  // registry.
  for (const auto& [netId, object] : objects_)
    if (NetworkIdentity* live = object.get()) out.push_back(live);
  return out;
}

void NetworkClient::RegisterPrefab(GameObject* inTemplate) {
  NetworkIdentity* id = inTemplate ? inTemplate->GetComponent<NetworkIdentity>() : nullptr;
  if (!id) {
    Log::Errorf("[Network] '{}' has no NetworkIdentity and cannot be spawned",
                inTemplate ? inTemplate->name() : std::string("(none)"));
    return;
  }
  // This writes to the template itself, so the name it has at its first registration stays its key
  // even if it is renamed later.
  if (id->AssetId.empty()) id->AssetId = inTemplate->name();
  // A second template with the same AssetId replaces the first; copies already made are not
  // affected.
  templates_[id->AssetId] = inTemplate;
}

void NetworkClient::RegisterHandler(std::int16_t inMsgType, std::function<void(const NetworkMessage&)> inHandler) {
  handlers_[inMsgType] = std::move(inHandler);
}

void NetworkClient::UnregisterHandler(std::int16_t inMsgType) { handlers_.erase(inMsgType); }

void NetworkClient::Connect() {
  if (connected_) return;
  // Lifts an earlier Disconnect, so the attempt posted below is not turned away by the old flag.
  leaving_ = false;
  Runtime::Get().Post([weak = weak_from_this()] {
    const std::shared_ptr<NetworkClient> self = weak.lock();
    // Disconnect may have been called since the post, or another pending attempt may have been
    // accepted already; either way there is nothing left to do.
    if (!self || self->leaving_ || self->connected_) return;
    const std::shared_ptr<NetworkServer> server = NetworkServer::ActiveShared();
    if (!server) {
      Log::Warning("[Network] no server to connect to");
      if (self->events.disconnected) self->events.disconnected(*self);
      return;
    }
    server->Accept(self);
  });
}

void NetworkClient::Accepted(const std::shared_ptr<NetworkServer>& inServer, int inConnectionId) {
  server_ = inServer;
  connectionId_ = inConnectionId;
  connected_ = true;
}

void NetworkClient::Disconnect() {
  // Set before the early return, so that leaving also cancels an attempt still waiting to run.
  leaving_ = true;
  if (!connected_) return;
  connected_ = false;
  DestroyAllCopies();
  // The server and id are captured by value here because both members are reset right below,
  // before the closure runs.
  Runtime::Get().Post([server = server_, id = connectionId_] {
    if (const std::shared_ptr<NetworkServer> host = server.lock()) host->ClientLeft(id);
  });
  server_.reset();
  connectionId_ = -1;
}

// The work is deferred, so a Disconnect made in the meantime turns it into a no-op and no event is
// raised.
void NetworkClient::Dropped() {
  Runtime::Get().Post([weak = weak_from_this()] {
    const std::shared_ptr<NetworkClient> self = weak.lock();
    if (!self || !self->connected_) return;
    self->connected_ = false;
    self->DestroyAllCopies();
    self->server_.reset();
    self->connectionId_ = -1;
    Log::Info("[Network] disconnected from the server");
    // Raised last, when the client is fully disconnected, so a handler can call Connect again at
    // once.
    if (self->events.disconnected) self->events.disconnected(*self);
  });
}

void NetworkClient::MakeCopy(const NetworkSpawn& inSpawn) {
  // A repeated spawn for a known id is ignored, which keeps one copy per object.
  if (isHost_ || !connected_ || objects_.contains(inSpawn.netId)) return;
  const auto found = templates_.find(inSpawn.assetId);
  if (found == templates_.end() || !found->second) {
    Log::Errorf("[Network] no template '{}' to make object {} from", inSpawn.assetId, inSpawn.netId);
    return;
  }
  GameObject* copy = Runtime::Get().Instantiate(*found->second, root_ ? root_->transform() : nullptr);
  NetworkIdentity* id = copy ? copy->GetComponent<NetworkIdentity>() : nullptr;
  if (!id) return;
  // The identity is filled in and registered before any value is applied, so hooks into the copy
  // such as OnDeserialize can already use its net id and FindLocalObject.
  id->netId_ = inSpawn.netId;
  id->client_ = weak_from_this();
  id->isClientCopy_ = true;
  id->clientConnectionId_ = connectionId_;
  id->owner_ = inSpawn.owner;
  id->isPlayer_ = inSpawn.isPlayer;
  // On connection 2, a player object with owner 2 is the local player; an object with owner 2 that
  // is no player is not.
  id->localPlayer_ = inSpawn.isPlayer && inSpawn.owner == connectionId_;
  objects_[inSpawn.netId] = id;

  const std::vector<NetworkBehaviour*> behaviours = id->Behaviours();
  // Data for a component the local template lacks gives null and is skipped.
  const auto at = [&behaviours](std::size_t i) { return i < behaviours.size() ? behaviours[i] : nullptr; };
  for (const auto& [index, apply] : inSpawn.syncValues)
    if (NetworkBehaviour* behaviour = index >= 0 ? at(static_cast<std::size_t>(index)) : nullptr) apply(*behaviour);
  for (std::size_t i = 0; i < inSpawn.states.size(); ++i) {
    NetworkBehaviour* behaviour = at(i);
    // The slot number is the component index, so a component without state still takes up an empty
    // slot.
    if (!behaviour || !inSpawn.states[i]) continue;
    NetworkReader reader(*inSpawn.states[i]);
    behaviour->OnDeserialize(reader, true);
    // Reading too far is only reported; the copy stays in the registry.
    if (reader.failed())
      Log::Warningf("[Network] {} of object {} read past its initial state", behaviour->TypeName(), inSpawn.netId);
  }
}

void NetworkClient::DestroyCopy(NetworkInstanceId inNetId) {
  const auto found = objects_.find(inNetId);
  if (found == objects_.end()) return;
  // Taken before the erase, which destroys the entry. With the id gone first, lookups made during
  // the destruction no longer find the object.
  const Ref<NetworkIdentity> copy = found->second;
  objects_.erase(found);
  if (copy) engine::Runtime::Get().Destroy(copy->gameObject());
}

// Drops the entry alone and leaves the object as it is, unlike DestroyCopy.
void NetworkClient::Forget(NetworkInstanceId inNetId) { objects_.erase(inNetId); }

void NetworkClient::Deliver(const NetworkMessage& inMessage) {
  if (!connected_) return;
  const auto found = handlers_.find(inMessage.msgType);
  if (found == handlers_.end() || !found->second) {
    Log::Warningf("[Network] no handler for message {}", inMessage.msgType);
    return;
  }
  // A handler may replace itself.
  const std::function<void(const NetworkMessage&)> handler = found->second;
  handler(inMessage);
}

void NetworkClient::DestroyAllCopies() {
  // The host's objects belong to the server and must outlive this client's connection.
  if (isHost_) return;
  std::map<NetworkInstanceId, Ref<NetworkIdentity>> copies;
  // The registry is emptied before the first Destroy, so a Forget called during destruction cannot
  // invalidate the loop below.
  copies.swap(objects_);
  for (const auto& [netId, copy] : copies)
    if (copy) engine::Runtime::Get().Destroy(copy->gameObject());
}

}  // namespace engine
