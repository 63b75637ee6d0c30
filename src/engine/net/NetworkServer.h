#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The host's authority over the networked objects: it spawns them (giving
// each a network id), keeps the registry by id, takes clients' connections
// and sends each the objects it has, runs the commands of owners and sends
// remote calls, synchronised values and numbered messages to the clients.
//
// One server runs per process at a time (the process stands for one machine
// and its one port); the clients of the process connect to it. Connection
// ids count from 1; the host's own client is 0.
//
// Made and owned by a network manager; main thread only.
class NetworkServer : public std::enable_shared_from_this<NetworkServer> {
 public:
  struct Events {
    std::function<void(int)> connected;
    std::function<void(int)> disconnected;
    // The client of that connection asks for its player object.
    std::function<void(int)> addPlayer;
  };

  explicit NetworkServer(GameObject* inRoot);
  ~NetworkServer();
  NetworkServer(const NetworkServer&) = delete;
  NetworkServer& operator=(const NetworkServer&) = delete;

  // The server clients connect to, or none.
  static NetworkServer* Active();

  // Takes the process's port; false (logged) when another server has it.
  bool Listen();
  // Disconnects every client, destroys the spawned objects and frees the port.
  void Shutdown();
  bool active() const { return active_; }
  GameObject* root() const { return root_.get(); }

  // Gives the object a network id and a copy on every client. False (logged)
  // without a NetworkIdentity, when it is spawned already, or when the server
  // does not run.
  bool Spawn(GameObject* inObject);
  // Spawns the object as the player object of that connection.
  bool AddPlayerForConnection(int inConnectionId, GameObject* inObject);
  // Takes the object off the network and destroys it with every copy.
  void Destroy(GameObject* inObject);
  // Destroys every object the connection owns.
  void DestroyPlayersForConnection(int inConnectionId);

  NetworkIdentity* Find(NetworkInstanceId inNetId) const;
  std::vector<NetworkIdentity*> Objects() const;
  // The clients connected, the host's included.
  std::vector<NetworkClient*> Clients() const;

  // A numbered message to every client, the host's included.
  void SendToAll(std::int16_t inMsgType, std::string inText = {});

  Events events;

 private:
  friend class NetworkBehaviour;
  friend class NetworkClient;
  friend class NetworkIdentity;

  static std::shared_ptr<NetworkServer> ActiveShared();
  void Accept(const std::shared_ptr<NetworkClient>& inClient);
  void ClientLeft(int inConnectionId);
  // The copy the server holds is going: its clients' copies go with it.
  void Unspawn(NetworkInstanceId inNetId);
  NetworkSpawn SpawnOf(const NetworkIdentity& inIdentity) const;
  std::vector<std::shared_ptr<NetworkClient>> LiveClients() const;
  bool Spawn(GameObject* inObject, int inOwner, bool isPlayer);

  Ref<GameObject> root_;
  bool active_ = false;
  NetworkInstanceId nextNetId_ = 1;
  int nextConnectionId_ = 1;
  std::map<NetworkInstanceId, Ref<NetworkIdentity>> objects_;
  std::map<int, std::weak_ptr<NetworkClient>> clients_;
};

}  // namespace engine
