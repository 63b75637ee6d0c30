/*
 * Numbers an object's networked components for package routing and, when the object is destroyed,
 * clears its entry in the room's map and lets the room know if it was owned here.
 */
#include "online/rooms/sync/NetworkControl.h"

#include "engine/core/GameObject.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"

namespace GNET {

void NetworkControl::Init() {
  NetComponents.clear();
  int index = 0;
  for (NetComponent* component : gameObject()->GetComponents<NetComponent>()) {
    component->ComponentIndex = index++;
    NetComponents.emplace_back(component);
  }
}

void NetworkControl::OnDestroy() {
  RoomNetworkManager* manager = RoomNetworkManager::Instance();
  if (!manager) return;
  if (::RoomControl* room = manager->RoomControl.get()) {
    auto it = room->NetworkControlMap.find(NetObjectID);
    // An entry that by now holds another live object under the same id stays.
    if (it != room->NetworkControlMap.end() && (!it->second || it->second.get() == this))
      room->NetworkControlMap.erase(it);
  }
  if (!IsServer) return;
  if (IConnection* connection = manager->Connection())
    connection->Send(boost::json::object{{DestoryIDKey, NetObjectID}});
}

}  // namespace GNET
