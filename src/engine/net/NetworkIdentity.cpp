/*
 * Answers who may act on a networked object and reaches its networked components by position. On
 * destruction it takes itself out of whichever registry, the server's or the client's, still lists
 * it.
 */
#include "engine/net/NetworkIdentity.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkServer.h"

namespace engine {

bool NetworkIdentity::hasAuthority() const {
  if (netId_ == 0) return false;
  // On the host, A's player has owner 1 while the host's client is connection 0, so being the
  // server's copy gives no authority over it.
  if (isClientCopy_ && owner_ >= 0) return owner_ == clientConnectionId_;
  return isServerCopy_ && owner_ < 0;
}

NetworkServer* NetworkIdentity::server() const { return server_.lock().get(); }

NetworkClient* NetworkIdentity::client() const { return client_.lock().get(); }

std::vector<NetworkBehaviour*> NetworkIdentity::Behaviours() const {
  return gameObject() ? gameObject()->GetComponents<NetworkBehaviour>() : std::vector<NetworkBehaviour*>{};
}

NetworkBehaviour* NetworkIdentity::BehaviourAt(int inIndex) const {
  const std::vector<NetworkBehaviour*> all = Behaviours();
  return inIndex >= 0 && inIndex < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(inIndex)] : nullptr;
}

void NetworkIdentity::OnDestroy() {
  if (netId_ == 0) return;
  if (isServerCopy_) {
    // Shutdown empties the registry before destroying objects, so Find then returns null and no
    // second Unspawn runs.
    if (std::shared_ptr<NetworkServer> server = server_.lock(); server && server->Find(netId_) == this)
      server->Unspawn(netId_);
    return;
  }
  if (std::shared_ptr<NetworkClient> client = client_.lock(); client && client->Find(netId_) == this)
    client->Forget(netId_);
}

}  // namespace engine
