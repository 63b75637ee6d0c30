#pragma once

#include "engine/core/Object.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class GNetCharacter;

// The move part of a networked character: on the owning client it tells the
// room where the character goes, on the others it steers the copy. Sending
// comes with the movement sync; until then it keeps what it was asked to
// send.
//
// On the character template, beside its GNetCharacter. Main thread only.
class GNetMoveCharacter : public GNET::NetComponent {
 public:
  static constexpr std::string_view kTypeName = "GNetMoveCharacter";

  GNetMoveCharacter() = default;
  // A copy links to the copy's character component (the template's link,
  // remapped).
  GNetMoveCharacter(const GNetMoveCharacter& other) : NetComponent(other), NetCharacter(other.NetCharacter) {}

  engine::Ref<::GNetCharacter> NetCharacter;

  // Sends the move state to the room at once; true forces the position.
  virtual void SyncMoveToServer(bool inForcePosition) { SentMoves.push_back(inForcePosition); }
  // The copy has been bound: it is placed where the owner's last update
  // puts it.
  virtual void OnRemoteCharacterReady() { ++RemoteReadyCount; }

  // The force flag of each move update asked for.
  std::vector<bool> SentMoves;
  int RemoteReadyCount = 0;
};
BOOST_DESCRIBE_STRUCT(GNetMoveCharacter, (GNET::NetComponent), (NetCharacter))
