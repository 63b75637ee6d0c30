#pragma once

#include <string_view>

struct SceneStaticData;

// The stage's entry rules refuse the account a room, in the matchmaking's
// answer or in the room server's to a create or a join: the player is told
// which rule (the level, the fight value, the day's attempts, an entry
// ticket, the room gone) and, short of energy, offered energy as the stage
// entry offers it. Returns false, showing nothing, for any other reason,
// which its caller says in its own way.
namespace RoomEntryRefusal {

bool Show(std::string_view inReason, const SceneStaticData* inScene);

}  // namespace RoomEntryRefusal
