#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace GNET {

class NetworkControl;

// The base of every networked component of a room object. A component talks
// to its copies on the other clients in packages: JSON objects holding its
// index on the object under "CI" and the object's id under "ID", plus its own
// keys. The room server relays a package to the other clients, and each
// delivers it to OnCommand of the component with the same index on its copy,
// so every client must build the object from the same template.
//
// Lives on the same scene object as its NetworkControl. Main thread only.
class NetComponent : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetComponent";

  NetComponent() = default;
  // A copy looks its owner up again.
  NetComponent(const NetComponent& other) : Behaviour(other) {}

  // The position on the object's NetComponents; set by NetworkControl::Init.
  int ComponentIndex = 0;

  // The NetworkControl of the same object, found on first use and kept;
  // null when the object has none.
  NetworkControl* NetControl();
  std::string NetObjectID();
  std::string NetID();
  bool IsServer();

  // Sets "CI" and "ID" in the object (replacing what was there) and returns
  // it.
  boost::json::object& SetPackageInfo(boost::json::object& ioPackage);
  boost::json::object CreatePackage();

  // Sends a package over the room connection; false (nothing sent) while
  // there is no room connection object or connection.
  static bool SendToRoom(const boost::json::object& inPackage);

  // Who a relayed package came from. The room server stamps relays with the
  // sender's net id ("From"); a package without it is the room server's own
  // (or comes from a server that stamps nothing), and then every check
  // passes. A stamp that is no text passes none.
  static bool IsFromServer(const boost::json::object& inPackage);
  // From a player listed in the room (or unstamped).
  static bool IsFromRoomPlayer(const boost::json::object& inPackage);
  // From the client that owns this object: its spawner, or for a monster
  // the room master it was handed to (or unstamped).
  bool IsFromOwner(const boost::json::object& inPackage);

  // The full state, sent with a spawn of the object; the base has none.
  virtual boost::json::object OnSerialize() { return {}; }
  // A full state received with the spawn of a remote copy.
  virtual void OnDeserialize(const boost::json::object& /*inState*/) {}
  // One package addressed to this component.
  virtual void OnCommand(const boost::json::object& /*inCommand*/) {}

 private:
  engine::Ref<NetworkControl> _NetControl;
};
BOOST_DESCRIBE_STRUCT(NetComponent, (engine::Behaviour), ())

}  // namespace GNET
