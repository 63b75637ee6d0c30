#include "online/rooms/sync/NetComponent.h"

#include "engine/core/GameObject.h"
#include "online/rooms/sync/NetworkControl.h"
#include "online/rooms/sync/RoomControl.h"

namespace GNET {

NetworkControl* NetComponent::NetControl() {
  if (!_NetControl && gameObject()) _NetControl = gameObject()->GetComponent<NetworkControl>();
  return _NetControl.get();
}

std::string NetComponent::NetObjectID() {
  const NetworkControl* control = NetControl();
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

}  // namespace GNET
