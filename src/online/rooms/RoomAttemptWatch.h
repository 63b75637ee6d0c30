#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

class RoomNetworkManager;

// The bound on one attempt at a room: once a create or a join has gone to a
// room server, the server must put the player into the room within
// AnswerSeconds (unscaled). A server that keeps the connection and never
// answers would otherwise leave the player waiting for good: the room
// connection's own idle check stays off while a room lives, since the room
// server closes a client that goes silent, and the connecting overlay only
// hides itself.
//
// Watch puts the bound on the current room connection object, whose life it
// shares: it ends quietly once the player is in a room, and with the object
// when the connection closes first (its context tells of that). GiveUp ends
// an attempt at once, for any failure the player would otherwise not hear
// of: the room connection object, if any, goes without its context hearing
// of a disconnect, the overlay hides and one box says the room could not be
// had. The player stays on the screen the attempt began from.
//
// Main thread only.
class RoomAttemptWatch : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoomAttemptWatch";
  static constexpr float AnswerSeconds = 15.0f;
  static constexpr std::string_view NoAnswerTextKey = "UI_Room_NoAnswer";

  // False when there is no room connection object to watch.
  static bool Watch();
  static void GiveUp();

  // Unscaled time at which the attempt is given up.
  float Deadline = 0;

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(RoomAttemptWatch, (engine::Behaviour), ())
