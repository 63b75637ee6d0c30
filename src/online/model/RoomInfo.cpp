/*
 * Classifies a room by looking up its SceneID in the stage table on each call, with nothing
 * cached. The boss kinds depend on the type of the scene's activity, auto-start on the scene row
 * alone.
 */
#include "online/model/RoomInfo.h"

#include "events/model/ActivityStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string_view>

namespace GNET {

namespace {

// An unknown scene, or one without an activity, matches no type.
bool ActivityTypeIs(const RoomInfo& inRoom, std::string_view inType) {
  const ::SceneStaticData* scene = inRoom.SceneStaticData();
  if (!scene) return false;
  const ::ActivityStaticData* activity = scene->ActivityStaticData();
  return activity && activity->Type == inType;
}

}  // namespace

const ::SceneStaticData* RoomInfo::SceneStaticData() const { return ::SceneStaticData::GetStaticData(SceneID); }

bool RoomInfo::IsGuildBoss() const { return ActivityTypeIs(*this, ::ActivityStaticData::GuildBossType); }

bool RoomInfo::IsWorldBoss() const { return ActivityTypeIs(*this, ::ActivityStaticData::WorldBossType); }

bool RoomInfo::IsAutoStartRoom() const {
  const ::SceneStaticData* scene = SceneStaticData();
  return scene && (scene->IsKingPVP() || scene->IsPVP1V1() || scene->IsAbyss());
}

}  // namespace GNET
