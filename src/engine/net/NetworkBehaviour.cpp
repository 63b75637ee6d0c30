/*
 * Carries commands, remote calls and synchronised values between the copies of a networked object
 * within one process. Each route checks the sending copy, then posts a closure to the Runtime that
 * holds weak pointers, the object's net id and the component's index instead of pointers to the
 * object. When the closure runs, it finds the receiving copy afresh and applies the call to it, so
 * whatever has vanished in the meantime simply ends the delivery. Commands go to the server, the
 * other two from the server to its clients.
 */
#include "engine/net/NetworkBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkServer.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace engine {

NetworkInstanceId NetworkBehaviour::netId() const {
  // Without an identity the id is 0, the same value the routes below treat as not spawned.
  const NetworkIdentity* id = identity();
  return id ? id->netId() : 0;
}

bool NetworkBehaviour::isServer() const {
  const NetworkIdentity* id = identity();
  return id && id->isServer();
}

bool NetworkBehaviour::isClient() const {
  const NetworkIdentity* id = identity();
  return id && id->isClient();
}

bool NetworkBehaviour::isLocalPlayer() const {
  const NetworkIdentity* id = identity();
  return id && id->isLocalPlayer();
}

bool NetworkBehaviour::hasAuthority() const {
  const NetworkIdentity* id = identity();
  return id && id->hasAuthority();
}

NetworkIdentity* NetworkBehaviour::FindLocalObject(NetworkInstanceId inNetId) const {
  const NetworkIdentity* id = identity();
  if (!id || inNetId == 0) return nullptr;
  // The server flag decides first, so a copy that has it searches the server's registry whatever
  // its client side holds.
  if (id->isServerCopy_) {
    const std::shared_ptr<NetworkServer> server = id->server_.lock();
    return server ? server->Find(inNetId) : nullptr;
  }
  const std::shared_ptr<NetworkClient> client = id->client_.lock();
  return client ? client->Find(inNetId) : nullptr;
}

// The position stands for this component on every other copy, so the copies must list their
// behaviours in the same order. It is -1 when there is no identity or the component is not listed.
int NetworkBehaviour::IndexOnObject() const {
  const NetworkIdentity* id = identity();
  if (!id) return -1;
  const std::vector<NetworkBehaviour*> all = id->Behaviours();
  const auto found = std::find(all.begin(), all.end(), this);
  return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

void NetworkBehaviour::RouteCommand(NetworkIdentity::Apply inCall) {
  const NetworkIdentity* id = identity();
  if (!id || id->netId() == 0) {
    Log::Warningf("[Network] {} on '{}' sends a command before it is spawned; dropped", TypeName(), name());
    return;
  }
  if (!id->hasAuthority()) {
    Log::Warningf("[Network] {} on '{}' sends a command for object {} it does not own; dropped", TypeName(), name(),
                  id->netId());
    return;
  }
  // A client's copy reaches the server through its client; a server's copy uses its own link. If
  // neither leads to a live server, the posted call ends without effect.
  std::weak_ptr<NetworkServer> server = id->server_;
  if (!id->isServerCopy_)
    if (const std::shared_ptr<NetworkClient> client = id->client_.lock()) server = client->server_;
  const NetworkInstanceId netId = id->netId();
  // -1 marks a sender that is not a client's copy; the check on arrival does not look such a
  // sender up among the clients.
  const int sender = id->isClientCopy_ ? id->clientConnectionId_ : -1;
  // The index is worked out now, while this component surely exists. The closure must not capture
  // this, since the component may be destroyed before it runs.
  Runtime::Get().Post([server, netId, index = IndexOnObject(), sender, call = std::move(inCall)] {
    const std::shared_ptr<NetworkServer> host = server.lock();
    if (!host || !host->active()) return;
    NetworkIdentity* target = host->Find(netId);
    if (!target) return;
    // The server's own check: the sender must be connected and own the
    // object, or the object must be the server's own and the sender the host.
    const bool connected = sender < 0 || host->clients_.contains(sender);
    // With owner 2 only sender 2 passes. With owner -1 senders -1 and 0 pass, while sender 2 is
    // refused.
    const bool owns = target->owner_ >= 0 ? target->owner_ == sender : sender <= 0;
    if (!connected || !owns) {
      Log::Warningf("[Network] a command for object {} from connection {}, which does not own it, is dropped", netId,
                    sender);
      return;
    }
    if (NetworkBehaviour* behaviour = target->BehaviourAt(index)) call(*behaviour);
  });
}

void NetworkBehaviour::RouteRpc(NetworkIdentity::Apply inCall) {
  const NetworkIdentity* id = identity();
  const std::shared_ptr<NetworkServer> server = id ? id->server_.lock() : nullptr;
  if (!id || !id->isServerCopy_ || !server || !server->active()) {
    Log::Warningf("[Network] {} on '{}' sends a remote call from a copy that is not a running server's; dropped",
                  TypeName(), name());
    return;
  }
  const NetworkInstanceId netId = id->netId();
  const int index = IndexOnObject();
  for (const std::shared_ptr<NetworkClient>& client : server->LiveClients()) {
    // Each client gets its own closure with its own copy of the call, so one that has left does
    // not hold up the others.
    Runtime::Get().Post([weak = std::weak_ptr<NetworkClient>(client), netId, index, call = inCall] {
      const std::shared_ptr<NetworkClient> to = weak.lock();
      // The connection is tested again because the client may have left between sending and
      // delivery.
      if (!to || !to->isConnected()) return;
      if (NetworkIdentity* target = to->Find(netId))
        if (NetworkBehaviour* behaviour = target->BehaviourAt(index)) call(*behaviour);
    });
  }
}

void NetworkBehaviour::RouteSyncVar(std::string inKey, NetworkIdentity::Apply inAssign, NetworkIdentity::Apply inChange) {
  NetworkIdentity* id = identity();
  if (!id) return;
  // A client's own change stays with its copy.
  if (id->netId() != 0 && !id->isServerCopy_) return;
  const int index = IndexOnObject();
  // Keyed by component and field, so a newer value replaces the older one. The plain assignment is
  // stored, not the variant with the hook.
  id->syncValues_[{index, std::move(inKey)}] = std::move(inAssign);
  // Before the spawn there are no copies to tell; the recorded value is all that is needed.
  if (id->netId() == 0) return;
  const std::shared_ptr<NetworkServer> server = id->server_.lock();
  if (!server || !server->active()) return;
  const NetworkInstanceId netId = id->netId();
  for (const std::shared_ptr<NetworkClient>& client : server->LiveClients()) {
    // The host's client shares the server's objects, where the field is already set; posting to it
    // would run the hook on the server's own copy.
    if (client->isHost()) continue;
    Runtime::Get().Post([weak = std::weak_ptr<NetworkClient>(client), netId, index, change = inChange] {
      const std::shared_ptr<NetworkClient> to = weak.lock();
      if (!to || !to->isConnected()) return;
      if (NetworkIdentity* target = to->Find(netId))
        if (NetworkBehaviour* behaviour = target->BehaviourAt(index)) change(*behaviour);
    });
  }
}

}  // namespace engine
