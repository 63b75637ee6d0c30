/*
 * Loads the energy bands and the day's claims on demand, caches both and sends claims to the
 * server. Queries answer from the cache where they can; otherwise the reply fills the cache before
 * the callback runs. Two clocks are in play: the game clock decides which day a record belongs to,
 * the device's local clock which band is current. A successful claim updates the cached record in
 * place, so a later query on the same day shows it without another request.
 */
#include "events/PetSendEnergyManager.h"

#include "engine/runtime/WallClock.h"
#include "events/BusinessActivityManager.h"
#include "events/model/PetSendEnergyTable.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kService = "PetSendEnergyManager";

// The day number by the game clock, the same unit as the Day of a record. The device clock has no
// part in it.
int Today() { return TimeHelper::GetDays(TimeHelper::NowTime()); }

}  // namespace

PetSendEnergyManager::PetSendEnergyManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* PetSendEnergyManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// The kind is set to Local explicitly, so the value is marked as device time and not as game time.
DateTime PetSendEnergyManager::DeviceLocalNow() {
  return DateTime::FromSysTime(engine::WallClock::LocalNow()).WithKind(DateTimeKind::Local);
}

// Only Day is filled in; with today's number the record passes the cache test in QueryRecord.
std::shared_ptr<::PetSendEnergyRecord> PetSendEnergyManager::NewRecordOfToday() const {
  auto record = std::make_shared<::PetSendEnergyRecord>();
  record->Day = Today();
  return record;
}

// The cache test and the missing account share one branch: without an account and without a table,
// the callback gets the null member.
void PetSendEnergyManager::QueryTable(std::function<void(std::shared_ptr<const ::PetSendEnergyTable>)> inCallback) {
  if (PetSendEnergyTable || !AccountManager) {
    if (inCallback) inCallback(PetSendEnergyTable);
    return;
  }
  boost::json::object body;
  const ::AccountData* data = AccountData();
  body[::AccountManager::IDKey] = data ? data->ID() : std::string();
  business_activity::Send(*AccountManager, kService, QueryTableRoute, std::move(body),
                          [this, inCallback](const boost::json::object* inReply) {
                            if (!inReply) {
                              if (inCallback) inCallback(nullptr);
                              return;
                            }
                            if (auto table =
                                    business_activity::Map<::PetSendEnergyTable>(*inReply, kService, QueryTableRoute))
                              PetSendEnergyTable = std::move(table);
                            if (inCallback) inCallback(PetSendEnergyTable);
                          });
}

// The day test comes before the account test, so a record of today is served even without an
// account.
void PetSendEnergyManager::QueryRecord(std::function<void(std::shared_ptr<const ::PetSendEnergyRecord>)> inCallback) {
  // A record of an earlier day would still show that day's claims.
  if (PetSendEnergyRecord && PetSendEnergyRecord->Day == Today()) {
    if (inCallback) inCallback(PetSendEnergyRecord);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  // The serialized request supplies the local time; the account ID is added to the same object,
  // and is empty while no account data is loaded.
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(PetEnergyRequest{DeviceLocalNow()});
  const ::AccountData* data = AccountData();
  body[::AccountManager::IDKey] = data ? data->ID() : std::string();
  business_activity::Send(*AccountManager, kService, QueryRecordRoute, std::move(body),
                          [this, inCallback](const boost::json::object* inReply) {
                            if (!inReply) {
                              if (inCallback) inCallback(nullptr);
                              return;
                            }
                            std::shared_ptr<::PetSendEnergyRecord> record =
                                business_activity::Map<::PetSendEnergyRecord>(*inReply, kService, QueryRecordRoute);
                            // The record is kept with the Day the server gave it. If that is not
                            // today's number, this callback still gets it, but the next query asks
                            // again.
                            PetSendEnergyRecord = record ? std::move(record) : NewRecordOfToday();
                            if (inCallback) inCallback(PetSendEnergyRecord);
                          });
}

// Hands Claim two callbacks: one marks the band in the cached record, the other turns the item
// pointer into an optional, where null becomes nullopt. An empty item list is still a success.
void PetSendEnergyManager::Receive(DateTime inLocalTime,
                                   std::function<void(std::optional<std::vector<ItemData>>)> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(std::nullopt);
    return;
  }
  business_activity::Claim(
      *AccountManager, kService, ReceiveRoute,
      JsonSerializer::s_JsonSerializer.SerializeToJson(PetEnergyRequest{inLocalTime}),
      [this] {
        // The band of the hour the answer arrives in: past its end the claim
        // still pays, but there is no band to mark.
        const PetSendEnergySetting* now =
            PetSendEnergyTable ? PetSendEnergyTable->NowSettingData(DeviceLocalHour()) : nullptr;
        if (!now) return;
        // A claim can be made before any record was queried, so the mark may need a new one.
        if (!PetSendEnergyRecord) PetSendEnergyRecord = NewRecordOfToday();
        // The ID is added once only: two claims answered between 8 and 12 o'clock leave a single
        // entry for a band 8 to 12. Callers holding the record from QueryRecord see the new entry
        // too, as they share the object.
        if (!PetSendEnergyRecord->IsRewarded(now->ID)) PetSendEnergyRecord->RewardIds.push_back(now->ID);
      },
      [inCallback](const std::vector<ItemData>* inItems) {
        if (!inCallback) return;
        if (inItems)
          inCallback(*inItems);
        else
          inCallback(std::nullopt);
      });
}

// Drops only the manager's own references; a table or record already handed to a callback lives on
// with its holder.
void PetSendEnergyManager::ClearCache() {
  PetSendEnergyTable.reset();
  PetSendEnergyRecord.reset();
}
