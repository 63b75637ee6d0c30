#pragma once

#include "engine/net/NetworkManager.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string_view>

class CharacterControl;

// The network manager of the older shared-battle path: the host runs the
// server and a client, the others join as clients, every player gets a
// companion from the player template, and the host gives every monster born
// in its battle a companion of its own. Its room screen shows while the
// players gather; the host's start-game message hides it on every client.
//
// Nothing in the game creates it: it runs only in a scene that carries it.
// Going, it stops all networking and resets the transport.
//
// Main thread only.
class GameNetworkManager : public engine::NetworkManager {
 public:
  static constexpr std::string_view kTypeName = "GameNetworkManager";
  // The start-game message, an empty one.
  static constexpr std::int16_t StartRoomMsgType = 48;

  // Runs without its room screen.
  bool IsForTest = false;
  // This manager runs the host's server.
  bool IsServerRunner = false;

  // Hides the room screen.
  void StartGame();
  // On the host, tells every client to start; elsewhere nothing.
  void OnServerStartGame();
  // Gives the monster a companion made from the player template.
  void SpawnMonster(CharacterControl* inMonster);
  void StopAll();

  // The room screen, which fills these at install: shown for a manager
  // that starts, hidden when the game starts.
  struct Hooks {
    std::function<void(GameNetworkManager* inManager)> ShowRoomScreen;
    std::function<void()> HideRoomScreen;
  };
  static inline Hooks Screen;
  // Waits for the battle root, then gives every monster born without a
  // companion one.
  engine::Task InitServer();

 protected:
  void Start() override;
  void OnStartClient(engine::NetworkClient& inClient) override;
  void OnStartServer() override;
  void OnStopServer() override;
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(GameNetworkManager, (engine::NetworkManager), (IsForTest))
BOOST_DESCRIBE_STRUCT(GameNetworkManager::Hooks, (), (ShowRoomScreen, HideRoomScreen))
GAME_HOOKS(GameNetworkManager, Screen);
