#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkWriter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NetworkBehaviour;
class NetworkServer;

// A numbered message from the server, with its text (often empty).
struct NetworkMessage {
  std::int16_t msgType = 0;
  std::string text;
};

// What a new client's copy of an object is made from.
struct NetworkSpawn {
  NetworkInstanceId netId = 0;
  std::string assetId;
  int owner = -1;
  bool isPlayer = false;
  // By component index: the synchronised values, then what OnSerialize wrote.
  std::vector<std::pair<int, std::function<void(NetworkBehaviour&)>>> syncValues;
  std::vector<std::optional<std::vector<NetworkWriter::Value>>> states;
};

// One peer's client side: its connection to the server of this process, the
// registry of the networked objects it knows by id, the templates it makes
// their copies from and its handlers of numbered messages.
//
// A remote client keeps a copy of every spawned object under its root
// object. The host's client is the server's own: it knows the server's
// objects and makes no copies. In one process every peer shares the scene:
// a root that is inactive keeps its copies from running frames while they
// still take commands, remote calls and synchronised values, which is how a
// test looks at one peer while the others stand for other machines.
//
// Made and owned by a network manager (shared, so what is in flight can tell
// that it has gone). Main thread only.
class NetworkClient : public std::enable_shared_from_this<NetworkClient> {
 public:
  struct Events {
    std::function<void(NetworkClient&)> connected;
    std::function<void(NetworkClient&)> disconnected;
  };

  NetworkClient(GameObject* inRoot, bool isHost);
  ~NetworkClient();
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  bool isHost() const { return isHost_; }
  // Connected to a server (set once the server took the connection).
  bool isConnected() const { return connected_; }
  // The connection id the server gave it: 0 for the host's client, -1 before.
  int connectionId() const { return connectionId_; }
  GameObject* root() const { return root_.get(); }
  NetworkServer* server() const;

  // The object of that id in this client's registry, or none.
  NetworkIdentity* Find(NetworkInstanceId inNetId) const;
  // Every live object it knows, by id.
  std::vector<NetworkIdentity*> Objects() const;

  // A template copies can be made from, under its AssetId (its name when
  // that is empty; the template then carries it).
  void RegisterPrefab(GameObject* inTemplate);
  void RegisterHandler(std::int16_t inMsgType, std::function<void(const NetworkMessage&)> inHandler);
  void UnregisterHandler(std::int16_t inMsgType);
  bool HasHandler(std::int16_t inMsgType) const { return handlers_.contains(inMsgType); }

  // Connects to the server this process runs; without one the client hears
  // that it is disconnected. Both arrive in a later frame.
  void Connect();
  // Leaves the server (which then drops the client's player objects) and
  // destroys this client's copies. No events follow.
  void Disconnect();

  Events events;

 private:
  friend class NetworkBehaviour;
  friend class NetworkIdentity;
  friend class NetworkServer;

  // The server's side of the connection.
  void Accepted(const std::shared_ptr<NetworkServer>& inServer, int inConnectionId);
  void Dropped();
  void MakeCopy(const NetworkSpawn& inSpawn);
  void DestroyCopy(NetworkInstanceId inNetId);
  void Forget(NetworkInstanceId inNetId);
  void Deliver(const NetworkMessage& inMessage);
  void DestroyAllCopies();

  Ref<GameObject> root_;
  bool isHost_ = false;
  bool connected_ = false;
  bool leaving_ = false;
  int connectionId_ = -1;
  std::weak_ptr<NetworkServer> server_;
  std::map<NetworkInstanceId, Ref<NetworkIdentity>> objects_;
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;
  std::map<std::int16_t, std::function<void(const NetworkMessage&)>> handlers_;
};

}  // namespace engine
