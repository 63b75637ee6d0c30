/*
 * Links the networking callbacks of a shared battle to its room screen and its monsters. When a
 * server starts, InitServer waits for the battle stage and installs a callback that leads each
 * newborn monster to SpawnMonster. The start message travels from OnServerStartGame to the handler
 * registered in OnStartClient, which calls StartGame.
 */
#include "online/rooms/legacy/GameNetworkManager.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "online/rooms/legacy/NetCharacter.h"

void GameNetworkManager::Start() {
  if (IsForTest) return;
  if (Screen.ShowRoomScreen) Screen.ShowRoomScreen(this);
}

void GameNetworkManager::OnStartClient(engine::NetworkClient& inClient) {
  NetworkManager::OnStartClient(inClient);
  engine::Ref<GameNetworkManager> self = this;
  // The handler holds a Ref rather than the bare pointer, so a message handled after the manager
  // is gone does nothing.
  inClient.RegisterHandler(StartRoomMsgType, [self](const engine::NetworkMessage&) {
    if (GameNetworkManager* manager = self.get()) manager->StartGame();
  });
}

void GameNetworkManager::OnStartServer() {
  IsServerRunner = true;
  StartCoroutine(InitServer());
}

void GameNetworkManager::OnStopServer() {
  IsServerRunner = false;
  NetworkManager::OnStopServer();
  // The callback sits on the battle stage, which can outlast the server; left there, it would keep
  // asking for companions that cannot be spawned.
  if (BattleStageControl* battle = BattleStageControl::Instance()) battle->MonsterBornCallback = nullptr;
}

void GameNetworkManager::OnDestroy() {
  StopAll();
  NetworkManager::OnDestroy();
}

engine::Task GameNetworkManager::InitServer() {
  while (!BattleStageControl::Instance()) co_yield engine::WaitForEndOfFrame{};
  engine::Ref<GameNetworkManager> self = this;
  // A monster that already has a companion is skipped, so reporting the same one twice adds
  // nothing.
  BattleStageControl::Instance()->MonsterBornCallback = [self](CharacterControl* inMonster) {
    GameNetworkManager* manager = self.get();
    if (manager && inMonster && !inMonster->NetCharacter) manager->SpawnMonster(inMonster);
  };
}

void GameNetworkManager::StartGame() {
  if (Screen.HideRoomScreen) Screen.HideRoomScreen();
}

void GameNetworkManager::OnServerStartGame() {
  if (IsServerRunner && server()) server()->SendToAll(StartRoomMsgType);
}

void GameNetworkManager::SpawnMonster(CharacterControl* inMonster) {
  const engine::GameObject* prefab = playerPrefab.get();
  if (!inMonster || !prefab || !server()) {
    engine::Log::Error("[GameNetworkManager] a monster companion needs the player template and a running server");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(*prefab);
  NetCharacter* companion = copy ? copy->GetComponent<NetCharacter>() : nullptr;
  if (!companion) {
    engine::Log::Errorf("[GameNetworkManager] the player template '{}' has no NetCharacter", prefab->name());
    if (copy) engine::Destroy(copy);
    return;
  }
  // The companion is fully set up before Spawn hands it to the server.
  companion->SetIsMonster(true);
  companion->SetName(inMonster->gameObject()->name());
  companion->InitCharacterControl(inMonster);
  server()->Spawn(copy);
}

void GameNetworkManager::StopAll() {
  // Client and host stop while the transport still exists; it is then started afresh so that a
  // later session can use it.
  StopClient();
  StopHost();
  ShutdownTransport();
  InitTransport();
}
