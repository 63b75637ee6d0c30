/*
 * Turns a character's statuses into JSON records and applies the records that arrive. Outgoing,
 * OnAddStatus sends one status as it is added and OnSerialize packs the whole StatusMap; both
 * build records with SerializeStatus. Incoming, OnCommand and OnDeserialize both end in AddStatus,
 * which checks a record, moves its time onto the local clock and writes it to the character. While
 * no CharacterControl is bound, AddStatus queues records in CacheStatuses, so OnRemoteReady has to
 * run after the binding or the records go back into the queue.
 */
#include "online/rooms/sync/GNetStatusCharacter.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/model/StatusStaticData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/CharacterData.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace json = boost::json;

namespace {

// Empty when the component is null, is no CharacterControl or has no GNetCharacter;
// SerializeStatus then leaves the source id as it was.
std::string NetObjectIDOf(const engine::Component* inCharacter) {
  const auto* character = dynamic_cast<const ::CharacterControl*>(inCharacter);
  ::GNetCharacter* net = character ? character->GNetCharacter.get() : nullptr;
  return net ? net->NetObjectID() : std::string();
}

}  // namespace

::GNetCharacter* GNetStatusCharacter::Net() {
  if (!NetCharacter && gameObject()) NetCharacter = GetComponent<::GNetCharacter>();
  return NetCharacter.get();
}

void GNetStatusCharacter::OnAddStatus(const StatusData& inStatus) {
  json::object package = CreatePackage();
  package[BuffKey] = SerializeStatus(inStatus);
  SendToRoom(package);
}

json::object GNetStatusCharacter::SerializeStatus(const StatusData& inStatus) {
  json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(inStatus);
  // An id the status already carries wins; the id of the source character only fills a blank.
  if (inStatus.NetSourceObjID.empty())
    if (const std::string source = NetObjectIDOf(inStatus.SourceCharacter.get()); !source.empty())
      record.insert_or_assign(JsonSerializer::GetKey("NetSourceObjID"), source);
  // The plain name is read before the short key: the receiver takes this.
  record.insert_or_assign(StatusData::EndTime_Key, inStatus.EndTime - engine::Time::time());
  return record;
}

json::object GNetStatusCharacter::OnSerialize() {
  json::object package = CreatePackage();
  // With no character bound the array stays empty, but the key is still sent.
  json::array statuses;
  const ::GNetCharacter* net = Net();
  const ::CharacterControl* character = net ? net->CharacterControl.get() : nullptr;
  if (character && character->CharacterData)
    for (const auto& [type, status] : character->CharacterData->StatusMap) statuses.emplace_back(SerializeStatus(*status));
  package[BuffsKey] = std::move(statuses);
  return package;
}

void GNetStatusCharacter::OnDeserialize(const json::object& inState) {
  engine::Log::Info("Status OnDeserialize:" + json::serialize(inState));
  const json::value* given = inState.if_contains(BuffsKey);
  const json::array* statuses = given ? given->if_array() : nullptr;
  if (!statuses) return;
  for (const json::value& status : *statuses)
    if (const json::object* record = status.if_object()) AddStatus(*record);
}

void GNetStatusCharacter::OnCommand(const json::object& inCommand) {
  const json::value* given = inCommand.if_contains(BuffKey);
  const json::object* record = given ? given->if_object() : nullptr;
  if (!record) return;
  if (!IsFromRoomPlayer(inCommand)) {
    engine::Log::Warningf("[GNetStatusCharacter] {}: a status from outside the room is dropped", NetObjectID());
    return;
  }
  AddStatus(*record);
}

void GNetStatusCharacter::AddStatus(const json::object& inRecord) {
  // Comes before the caching below, so a record that arrives without a room is dropped, not
  // queued.
  if (!RoomNetworkManager::Instance() || !RoomNetworkManager::GetRoomControl()) return;
  ::GNetCharacter* net = Net();
  ::CharacterControl* character = net ? net->CharacterControl.get() : nullptr;
  if (!character) {
    // The raw record is kept, so its seconds left start to count only when it is applied.
    CacheStatuses.push_back(inRecord);
    return;
  }
  if (!character->CharacterData || !character->CharacterStatusControl) return;
  JsonResult<StatusData> read = JsonSerializer::s_JsonSerializer.Deserialize<StatusData>(inRecord);
  if (!read) {
    engine::Log::Errorf("[GNetStatusCharacter] {}: a bad status is dropped: {}", NetObjectID(),
                        read.error().ToString());
    return;
  }
  auto status = std::make_shared<StatusData>(std::move(*read));
  const StatusStaticData* row = status->StatusStaticData();
  if (!row) {
    engine::Log::Errorf("[GNetStatusCharacter] {}: status {} is not in the status table", NetObjectID(),
                        status->StatusStaticID);
    return;
  }
  // Another client's numbers, held to what the row allows.
  const int32_t maxStacks = std::max(1, row->STACK_COUNT);
  // With STACK_COUNT 3 a received 7 becomes 3 and a -2 becomes 0; a STACK_COUNT of 0 still allows
  // one stack.
  status->StackCount = std::clamp(status->StackCount, 0, maxStacks);
  // Must precede the cap: std::min would hand a NaN through, and a row without a PERIOD would keep
  // an infinite time.
  if (!std::isfinite(status->EndTime)) return;
  // With PERIOD 5 and TRIGGER_TIME 6 the cap is 6.1, so a received 30 becomes 6.1.
  if (row->PERIOD > 0.0f) status->EndTime = std::min(status->EndTime, std::max(row->PERIOD, row->TRIGGER_TIME + 0.1f));
  // Clocks differ between clients: an EndTime of 130 sent at 120 travels as 10, and a receiver at
  // 45 stores 55.
  status->EndTime += engine::Time::time();
  if (!status->NetSourceObjID.empty())
    if (::GNetCharacter* source = RoomControl::GetCharacterByObjectID(status->NetSourceObjID))
      status->SourceCharacter = engine::Ref<engine::Component>(source->CharacterControl.get());

  const std::shared_ptr<StatusData>* held = character->CharacterData->StatusMap.Find(row->STACK_TYPE);
  // Read before the loop, because the additions may change the held status. With 1 stack held and
  // 3 received, two additions run if the count stays at 3.
  const int32_t earlier = held ? (*held)->StackCount : 0;
  // An addition to a stacking status may raise the count: it is read again
  // each time, and the row's most bounds the additions.
  for (int32_t added = 0; added < status->StackCount - earlier && added < maxStacks; ++added)
    character->CharacterStatusControl->DirectAddStatus(status);
  // Runs even when no stack was added, so a record with the same count still brings its new
  // EndTime.
  character->CharacterData->StatusMap.Set(row->STACK_TYPE, status);
}

void GNetStatusCharacter::OnRemoteReady() {
  // Emptied into a local first, since AddStatus may push onto CacheStatuses while the loop runs.
  std::vector<json::object> cached = std::move(CacheStatuses);
  CacheStatuses.clear();
  for (const json::object& record : cached) AddStatus(record);
}
