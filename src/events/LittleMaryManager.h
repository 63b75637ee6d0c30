#pragma once

#include "events/model/LittleMaryData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The slot-machine draw of one login: the cached table and record, the
// plays and the paid board reset. Queries always go to the server (the
// window wants the board as it stands); plays and resets patch the cached
// copies in place.
// Owned by the account root it is made with. Main thread only.
class LittleMaryManager {
 public:
  static constexpr std::string_view Handler = "LittleMaryHandler";
  static constexpr std::string_view GoldPoolRewardID = "41";
  static constexpr std::string_view TableIDKey = "TableID";
  static constexpr std::string_view TotalGoldKey = "TotalGold";
  static constexpr std::string_view PlayTimesKey = "PlayTime";
  // The server's refusals; the client does not tell them apart.
  static constexpr std::string_view ErrorData = "Error Data";
  static constexpr std::string_view ErrorTime = "Error Time";
  static constexpr std::string_view ErrorGold = "Gold Not Enough";

  explicit LittleMaryManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  std::shared_ptr<::LittleMaryTable> LittleMaryTable;
  std::shared_ptr<::LittleMaryRecord> LittleMaryRecord;

  ::AccountData* AccountData() const;

  // Null on an error or an empty reply, the cache kept; a reply that does
  // not map also answers null.
  void QueryTable(std::function<void(std::shared_ptr<::LittleMaryTable>)> inCallback);
  // The cached record (the earlier one when the reply does not map); null
  // on an error or an empty reply.
  void QueryRecord(std::function<void(std::shared_ptr<::LittleMaryRecord>)> inCallback);
  // One play (1) or a ten-play (10): the cells hit, or null on a refusal
  // (nothing changed). The server charges; the caller checks the balance.
  void LittleMary(int iPlayTimes, std::function<void(const std::vector<int>*)> inCallback);
  // A new board for diamonds; the callback runs whether it was granted or not.
  void ResetRewardPool(std::function<void()> inCallback);
  void ClearCache();

 private:
  std::string Route(std::string_view inOperation) const;
};
