/*
 * Forwards room operations to the current RoomNetworkManager and its lobby control, unless an
 * installed layer takes their place. The lobby is looked up afresh on each use, because
 * DestroyRoom can remove it between calls. Without a lobby, commands sent to it do nothing and
 * queries that read it answer false or 0, so a caller has to wait for HasLobby before creating or
 * joining a room.
 */
#include "online/pvp/PVPRoomLayer.h"

#include "online/rooms/LobbyControl.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <utility>

namespace {

std::shared_ptr<PVPRoomLayer>& Installed() {
  static std::shared_ptr<PVPRoomLayer> layer;
  return layer;
}

GNET::LobbyControl* Lobby() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  return room ? room->LobbyControl.get() : nullptr;
}

}  // namespace

PVPRoomLayer& PVPRoomLayer::Current() {
  // The fallback lives as long as the program; an installed layer can be released by the next
  // Install, so the returned reference must not be kept across one.
  static PVPRoomLayer game;
  return Installed() ? *Installed() : game;
}

void PVPRoomLayer::Install(std::shared_ptr<PVPRoomLayer> inLayer) { Installed() = std::move(inLayer); }

void PVPRoomLayer::DestroyRoom() { RoomNetworkManager::DestoryInstance(); }

bool PVPRoomLayer::Connect(const GNET::MatchRoom::EndPointData& inEndPoint,
                           std::shared_ptr<GNET::ILobbyControlContext> inContext,
                           std::function<void(bool)> inConnected) {
  return GNET::MatchRoom::MatchRoomControl::Connect(inEndPoint, std::move(inContext), std::move(inConnected));
}

bool PVPRoomLayer::HasLobby() const { return Lobby() != nullptr; }

void PVPRoomLayer::SetDisconnectCallback(std::function<void()> inCallback) {
  // Without a lobby the callback is dropped, not kept for a later one.
  if (GNET::LobbyControl* lobby = Lobby()) lobby->DisconnectCallback = std::move(inCallback);
}

void PVPRoomLayer::CreateRoom(const std::string& inSceneID) {
  if (GNET::LobbyControl* lobby = Lobby()) lobby->CreateRoom(inSceneID, false);
}

void PVPRoomLayer::Join(const std::string& inRoomID) {
  if (GNET::LobbyControl* lobby = Lobby()) lobby->Join(inRoomID);
}

bool PVPRoomLayer::IsInLobbyRoom() const { return RoomNetworkManager::IsInLobbyRoom(); }

bool PVPRoomLayer::IsRoomMaster() const {
  const GNET::LobbyControl* lobby = Lobby();
  return lobby && lobby->IsRoomMaster;
}

int PVPRoomLayer::PlayerCount() const {
  const GNET::LobbyControl* lobby = Lobby();
  return lobby && lobby->NetPlayerInfoMap ? static_cast<int>(lobby->NetPlayerInfoMap->size()) : 0;
}

int PVPRoomLayer::RoomStagePlayerCount() const {
  const GNET::LobbyControl* lobby = Lobby();
  // The lobby, its room info or the scene row may be missing. PVPMatcher::StartWhenFull reads the
  // resulting 0 as not ready to start.
  const ::SceneStaticData* scene = lobby && lobby->RoomInfo ? lobby->RoomInfo->SceneStaticData() : nullptr;
  return scene ? scene->PlayerCount() : 0;
}

void PVPRoomLayer::StartQueryAI() {
  if (GNET::LobbyControl* lobby = Lobby()) lobby->StartQueryAI();
}

void PVPRoomLayer::StartRoom() {
  if (GNET::LobbyControl* lobby = Lobby()) lobby->StartRoom();
}

void PVPRoomLayer::LeaveRoom() {
  if (GNET::LobbyControl* lobby = Lobby()) lobby->LeaveRoom();
}
