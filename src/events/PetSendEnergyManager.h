#pragma once

#include "foundation/core/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class AccountManager;
struct ItemData;
struct AccountData;
struct PetSendEnergyRecord;
struct PetSendEnergyTable;

// The lobby pet's hourly energy gift of one login: the bands table, the
// player's claims of the day and the claim itself.
//
// The bands are matched against the device's local clock, which the player
// controls; the time sent with a claim only says what the player saw, and
// the server decides the band by its own clock.
//
// The table is kept for the login; the record is kept for its day (a record
// of another day is asked again), and both are dropped with the other event
// caches at a day change. Owned by the account root it is made with; its
// requests are dropped once the root is gone. Main thread only.
class PetSendEnergyManager {
 public:
  static constexpr std::string_view PetEnergyDayKey = "Day";
  static constexpr std::string_view PetEnergyTable = "PetEnergyTable";
  static constexpr std::string_view PetEnergyRecord = "PetEnergyRecord";
  // The server's refusals; declared, not compared.
  static constexpr std::string_view ErrorTableData = "Error_ErrorTableData";
  static constexpr std::string_view ErrorReceiced = "Error_ErrorReceiced";

  static constexpr std::string_view QueryTableRoute = "PetSendEnergyHandler.QueryTable";
  static constexpr std::string_view QueryRecordRoute = "PetSendEnergyHandler.QueryRecord";
  static constexpr std::string_view ReceiveRoute = "PetSendEnergyHandler.Receive";

  explicit PetSendEnergyManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // Null until loaded.
  std::shared_ptr<::PetSendEnergyTable> PetSendEnergyTable;
  std::shared_ptr<::PetSendEnergyRecord> PetSendEnergyRecord;

  ::AccountData* AccountData() const;

  // The cached table at once; else asked. An error or an empty reply gives
  // null; a reply that does not map keeps the cache and hands it on.
  void QueryTable(std::function<void(std::shared_ptr<const ::PetSendEnergyTable>)> inCallback);
  // The cached record of today at once; else asked with the device's local
  // time. A reply that does not map starts an empty record of today; an
  // error or an empty reply gives null and keeps the cache.
  void QueryRecord(std::function<void(std::shared_ptr<const ::PetSendEnergyRecord>)> inCallback);
  // Claims the gift of the band the player sees at inLocalTime (the device's
  // local time). On success the band current when the answer arrives is
  // marked claimed, the items go to the inventory and the callback gets
  // them; otherwise it gets none and nothing changes.
  void Receive(DateTime inLocalTime, std::function<void(std::optional<std::vector<ItemData>>)> inCallback);
  void ClearCache();

  // The device's local clock, as the bands are matched and the claims sent.
  static DateTime DeviceLocalNow();
  static int DeviceLocalHour() { return DeviceLocalNow().Hour(); }

 private:
  std::shared_ptr<::PetSendEnergyRecord> NewRecordOfToday() const;
};
