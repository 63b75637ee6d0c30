#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace GNET {

// One networked object of a room battle: its id in the room, its owner, and
// its networked components in the order the object carries them, which is
// also their package index ("CI").
//
// The owning client (IsServer) simulates the object and tells the room when
// it goes; copies on the other clients only replay. The room synchroniser
// keeps a map of these objects but does not own them: they belong to the
// battle scene and take themselves off the map when destroyed.
//
// Main thread only.
class NetworkControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetworkControl";
  static constexpr std::string_view DestoryIDKey = "DestoryID";

  NetworkControl() = default;
  // A copy numbers its own components again (Init).
  NetworkControl(const NetworkControl& other)
      : Behaviour(other), IsDestroyByServer(other.IsDestroyByServer), IsServer(other.IsServer) {}

  // The owner's net id, an underscore and the owner's object counter.
  std::string NetObjectID;
  // The owner's net id.
  std::string NetID;
  // The object goes when its owner leaves the room or the room ends; a
  // remote copy of a master's monster clears it.
  bool IsDestroyByServer = true;
  // This client owns the object.
  bool IsServer = false;
  std::vector<engine::Ref<NetComponent>> NetComponents;

  // Collects the object's NetComponents in the order it carries them and
  // numbers them 0, 1, 2 ... Called once, before any package.
  void Init();

 protected:
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(NetworkControl, (engine::Behaviour), (IsDestroyByServer))

}  // namespace GNET
