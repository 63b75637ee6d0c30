/*
 * Gives networked components their identity, their outgoing packages and the checks on who sent an
 * incoming one. The ids come from the NetworkControl on the same object, and CreatePackage stamps
 * them into a package before SendToRoom passes it to the room connection. The three IsFrom checks
 * read the sender through SenderOf and differ only in whom they accept.
 */
#include "online/rooms/sync/NetComponent.h"

#include "engine/core/GameObject.h"
#include "battle/characters/GNetCharacter.h"
#include "engine/core/Log.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/NetworkControl.h"
#include "online/rooms/sync/RoomControl.h"

namespace GNET {

NetworkControl* NetComponent::NetControl() {
  // A failed lookup is not remembered, so a NetworkControl added later is still found.
  if (!_NetControl && gameObject()) _NetControl = gameObject()->GetComponent<NetworkControl>();
  return _NetControl.get();
}

std::string NetComponent::NetObjectID() {
  const NetworkControl* control = NetControl();
  // Without a NetworkControl the id is empty, and SetPackageInfo writes it that way.
  return control ? control->NetObjectID : std::string();
}

std::string NetComponent::NetID() {
  const NetworkControl* control = NetControl();
  return control ? control->NetID : std::string();
}

bool NetComponent::IsServer() {
  const NetworkControl* control = NetControl();
  return control && control->IsServer;
}

boost::json::object& NetComponent::SetPackageInfo(boost::json::object& ioPackage) {
  ioPackage.insert_or_assign(RoomControl::ComponentIndexKey, ComponentIndex);
  ioPackage.insert_or_assign(RoomControl::NetObjIDKey, NetObjectID());
  return ioPackage;
}

boost::json::object NetComponent::CreatePackage() {
  boost::json::object package;
  SetPackageInfo(package);
  return package;
}

bool NetComponent::SendToRoom(const boost::json::object& inPackage) {
  RoomNetworkManager* manager = RoomNetworkManager::Instance();
  IConnection* connection = manager ? manager->Connection() : nullptr;
  if (!connection) return false;
  connection->Send(inPackage);
  return true;
}

namespace {

// The stamped sender: none when unstamped, an empty text for a stamp that
// names no one.
std::optional<std::string> SenderOf(const boost::json::object& inPackage) {
  const boost::json::value* from = inPackage.if_contains(LobbyControl::FromKey);
  if (!from) return std::nullopt;
  const boost::json::string* text = from->if_string();
  return text ? std::string(*text) : std::string();
}

}  // namespace

// Tests whether a stamp exists, not its text: a "From" holding a number or an empty string still
// counts as stamped and gives false.
bool NetComponent::IsFromServer(const boost::json::object& inPackage) { return !SenderOf(inPackage); }

bool NetComponent::IsFromRoomPlayer(const boost::json::object& inPackage) {
  const std::optional<std::string> sender = SenderOf(inPackage);
  if (!sender) return true;
  const ::RoomControl* room = RoomNetworkManager::GetRoomControl();
  return !sender->empty() && room && room->NetPlayerInfoMap && room->NetPlayerInfoMap->Contains(*sender);
}

bool NetComponent::IsFromOwner(const boost::json::object& inPackage) {
  const std::optional<std::string> sender = SenderOf(inPackage);
  if (!sender) return true;
  // Has to come before the comparison with NetID(), which is also empty when the object has no
  // NetworkControl; two empty texts would match.
  if (sender->empty()) return false;
  if (*sender == NetID()) return true;
  // A monster goes to the new room master when the old one leaves, and its
  // object keeps the spawner's net id.
  const ::RoomControl* room = RoomNetworkManager::GetRoomControl();
  // For a monster spawned by "a" while "b" is room master, both "a" and "b" pass; for any other
  // object only "a" does.
  const ::GNetCharacter* character = GetComponent<::GNetCharacter>();
  return character && character->Info.IsMonster && room && !room->RoomMasterNetID.empty() &&
         *sender == room->RoomMasterNetID;
}

}  // namespace GNET
