/*
 * Copies a listed room's server address without its room id, and finds the room's scene row by
 * SceneID.
 */
#include "online/model/EndPointData.h"

#include "tables/catalogue/SceneStaticData.h"

namespace GNET::MatchRoom {

EndPointData::EndPointData(const RoomDBInfo& inRoom) : IP(inRoom.IP), Domain(inRoom.Domain), Port(inRoom.Port) {}

const ::SceneStaticData* RoomDBInfo::SceneStaticData() const { return ::SceneStaticData::GetStaticData(SceneID); }

}  // namespace GNET::MatchRoom
