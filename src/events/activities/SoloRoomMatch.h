#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <functional>
#include <string>

// The room match of the windows whose stage is fought alone in a room of
// its own (the world boss, the abyss): a room server from matchmaking, a
// connection with a lobby context that listens to nothing, a new room for
// the stage, and the start once this client sits in it. The connecting
// overlay shows until the connection fails or the room starts.
namespace solo_room {

// The task runs on inOwner; inFailure runs when the server lookup, the
// connection or the room connection before the start fails (a window gone
// by then is not called).
engine::Task ProcessMatch(engine::Ref<engine::Behaviour> inOwner, std::string inSceneID,
                          std::function<void()> inFailure);

// The failure: overlay hidden, the owner's tasks stopped, "UI_Room_Disconnect"
// shown, and the room connection no longer reporting its close here.
void ProcessDisconnectWhenMatch(engine::Behaviour* inOwner);

}  // namespace solo_room
