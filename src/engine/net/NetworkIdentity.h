#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class NetworkBehaviour;
class NetworkClient;
class NetworkServer;

// The id every peer knows a spawned object by; 0 is none.
using NetworkInstanceId = std::uint32_t;

// Makes its object a networked object: once the server spawns it, it has a
// network id and every client holds a copy of it made from the same
// template. One copy is the server's; on the host that copy is the host's
// client's too. The networked components on the object (NetworkBehaviour) are
// addressed by their order on it, which the template fixes.
//
// A copy of a spawned object (Instantiate) is not spawned: it keeps only
// AssetId. Destroying the server's copy while the server runs takes the
// object off the network, and every client's copy goes with it.
//
// Main thread only.
class NetworkIdentity : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetworkIdentity";

  // The template peers make their copies from. A template that leaves it
  // empty gets its own name when a client registers it.
  std::string AssetId;

  NetworkIdentity() = default;
  NetworkIdentity(const NetworkIdentity& other) : Behaviour(other), AssetId(other.AssetId) {}

  NetworkInstanceId netId() const { return netId_; }
  // The server's copy.
  bool isServer() const { return isServerCopy_; }
  // A client holds this copy (the host's copies are the server's and its
  // client's).
  bool isClient() const { return isClientCopy_; }
  // A player object: one per client, made when it joins.
  bool isPlayer() const { return isPlayer_; }
  // The player object of the client that holds this copy.
  bool isLocalPlayer() const { return localPlayer_; }
  // The connection of the client that owns the object, -1 for the server's
  // own objects.
  int ownerConnectionId() const { return owner_; }
  // Commands may be sent from this copy: it is its owner's, or a server's
  // own object on the host.
  bool hasAuthority() const;
  // The server whose copy this is, or none.
  NetworkServer* server() const;
  // The client holding this copy, or none.
  NetworkClient* client() const;

  // The networked components of the object, in their fixed order.
  std::vector<NetworkBehaviour*> Behaviours() const;
  NetworkBehaviour* BehaviourAt(int inIndex) const;

 protected:
  void OnDestroy() override;

 private:
  friend class NetworkBehaviour;
  friend class NetworkClient;
  friend class NetworkServer;

  using Apply = std::function<void(NetworkBehaviour&)>;

  NetworkInstanceId netId_ = 0;
  std::weak_ptr<NetworkServer> server_;
  std::weak_ptr<NetworkClient> client_;
  // What the copy is, fixed when it is spawned or made, so that it still
  // reads so while the copy goes.
  bool isServerCopy_ = false;
  bool isClientCopy_ = false;
  bool localPlayer_ = false;
  // The connection of the client holding the copy, -1 for none.
  int clientConnectionId_ = -1;
  int owner_ = -1;
  bool isPlayer_ = false;
  // The synchronised values last set on the server (or before the spawn),
  // by component index and field: a new client's copy starts from them.
  std::map<std::pair<int, std::string>, Apply> syncValues_;
};
BOOST_DESCRIBE_STRUCT(NetworkIdentity, (Behaviour), (AssetId))

}  // namespace engine
