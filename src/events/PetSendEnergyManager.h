#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountManager;
class ItemData;
struct PetSendEnergyRecord;
struct PetSendEnergyTable;

// The hourly energy gift of one login.
// Owned by the account root it is made with. Main thread only.
//
// The requests ("PetSendEnergyHandler.QueryTable", ".QueryRecord" and
// ".Receive", keyed by the device's local time) come with the gift's own
// screens; until then every call answers none at once.
class PetSendEnergyManager {
 public:
  explicit PetSendEnergyManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The hourly gift's table; none until it is loaded.
  std::shared_ptr<const ::PetSendEnergyTable> PetSendEnergyTable;
  std::shared_ptr<const ::PetSendEnergyRecord> PetSendEnergyRecord;

  // The table and the record: from the cache, else asked for.
  void QueryTable(std::function<void(std::shared_ptr<const ::PetSendEnergyTable>)> inCallback);
  void QueryRecord(std::function<void(std::shared_ptr<const ::PetSendEnergyRecord>)> inCallback);
  // The claim of the current setting; the rewards, or none.
  void Receive(std::function<void(std::optional<std::vector<ItemData>>)> inCallback);
};
