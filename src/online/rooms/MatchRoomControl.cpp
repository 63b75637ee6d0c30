/*
 * Turns a room id or a scene into a connection to a room server and sends the join or create over
 * it. Both entry points run the same chain: the old room connection object goes, matchmaking is
 * asked for an endpoint, Connect builds a new RoomNetworkManager, and once the link is open the
 * request goes out through its LobbyControl and RoomAttemptWatch starts timing the answer. The
 * overlay is raised at the start, so each early return after that either hides it or leaves that
 * to GiveUp.
 */
#include "online/rooms/MatchRoomControl.h"
#include "online/rooms/Matchmaking.h"

#include "app/GameControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/model/ServerInfo.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomAttemptWatch.h"
#include "online/rooms/RoomEntryRefusal.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/screens/rooms/PVELobbyControlContext.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <utility>

namespace GNET::MatchRoom {

namespace {

using online_rooms::Matchmaking;


}  // namespace

bool MatchRoomControl::Connect(const EndPointData& inEndPoint, std::shared_ptr<ILobbyControlContext> inContext,
                               std::function<void(bool)> inConnected) {
  engine::GameObject* prefab = engine::Resources::LoadTemplate(RoomNetworkManager::PrefabName);
  RoomNetworkManager* manager =
      prefab ? FileSystem::InstantiateObject(prefab->GetComponent<RoomNetworkManager>()) : nullptr;
  if (!manager) {
    engine::Log::Errorf("[MatchRoomControl] the room connection template {} cannot be had",
                        RoomNetworkManager::PrefabName);
    // No connection was started, so inConnected is not called on this path; the caller has to end
    // the attempt itself.
    return false;
  }
  // The manager gets its hold on the context before StartConnect is handed the bare pointer, so
  // the context does not die with the caller's share.
  manager->LobbyControlContext = inContext;
  manager->StartConnect(RoomServer::Entry::ServerInfo(inEndPoint), inContext.get(), std::move(inConnected));
  return true;
}

void MatchRoomControl::ProcessJoinRoom(const std::string& inRoomID) {
  ConnectionUI::Show();
  RoomNetworkManager::DestoryInstance();
  ::MatchRoomManager* matchmaking = Matchmaking();
  if (!matchmaking) {
    ConnectionUI::Hide();
    return;
  }
  // The id is copied into both callbacks, since they may run after the caller's string is gone.
  matchmaking->GetRoomServerIP(inRoomID, [inRoomID](const WWWError* inError, const EndPointData* inEndPoint) {
    if (!inEndPoint) {
      ConnectionUI::Hide();
      // No scene is at hand here, so a shut stage is told without the level it needs. GiveUp opens
      // its general box only when no rule was named, which keeps it to one box.
      if (!RoomEntryRefusal::Show(inError ? inError->ID : std::string(), nullptr)) RoomAttemptWatch::GiveUp();
      return;
    }
    // True only means that an attempt began. A link that fails to open is reported to the
    // callback, so the GiveUp below is for a missing template alone.
    const bool made = Connect(*inEndPoint, std::make_shared<PVELobbyControlContext>(), [inRoomID](bool isConnected) {
      if (!isConnected) {
        ConnectionUI::Hide();
        return;
      }
      ConnectionUI::Show();
      if (RoomNetworkManager* room = RoomNetworkManager::Instance(); room && room->LobbyControl) {
        room->LobbyControl->Join(inRoomID);
        RoomAttemptWatch::Watch();
      }
    });
    if (!made) RoomAttemptWatch::GiveUp();
  });
}

void MatchRoomControl::ProcessCreateRoom(const ::SceneStaticData* inNowScene, bool isAutoMatch) {
  ConnectionUI::Show();
  RoomNetworkManager::DestoryInstance();
  ::MatchRoomManager* matchmaking = Matchmaking();
  if (!matchmaking || !inNowScene) {
    ConnectionUI::Hide();
    return;
  }
  // Only the id goes into the callbacks, so they do not depend on the scene row staying where it
  // is.
  const std::string sceneID = inNowScene->ID;
  matchmaking->GetServerIP([sceneID, isAutoMatch](const WWWError*, const EndPointData* inEndPoint) {
    if (!inEndPoint) {
      RoomAttemptWatch::GiveUp();
      return;
    }
    // The connection answers within Connect, while the object made there
    // is the room connection object.
    const bool ok = Connect(*inEndPoint, std::make_shared<PVELobbyControlContext>(), [sceneID, isAutoMatch](bool isConnected) {
      if (!isConnected) {
        ConnectionUI::Hide();
        return;
      }
      ConnectionUI::Show();
      if (RoomNetworkManager* room = RoomNetworkManager::Instance(); room && room->LobbyControl) {
        room->LobbyControl->CreateRoom(sceneID, isAutoMatch);
        RoomAttemptWatch::Watch();
      }
    });
    if (!ok) RoomAttemptWatch::GiveUp();
  });
}

}  // namespace GNET::MatchRoom
