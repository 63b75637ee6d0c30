#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/LuckyCatData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AccountManager;
struct AccountData;

// What the normal and the new-account lucky-cat draws share: the cached
// table (steps in the server's order) and record, their queries and the
// play. Each names its own handler.
// Owned by the account root it is made with. Main thread only.
class LuckyCatEvent {
 public:
  using TableCallback = std::function<void(std::shared_ptr<::LuckyCatTable>)>;
  using RecordCallback = std::function<void(std::shared_ptr<::LuckyCatRecord>)>;
  using PlayCallback = std::function<void(std::shared_ptr<::LuckyCatResult>)>;

  ::AccountManager* AccountManager = nullptr;
  business_activity::CachedQuery<::LuckyCatTable> TableCache;
  business_activity::CachedQuery<::LuckyCatRecord> RecordCache;

  ::AccountData* AccountData() const;
  const std::shared_ptr<::LuckyCatTable>& LuckyCatTable() const { return TableCache.Cache; }
  const std::shared_ptr<::LuckyCatRecord>& LuckyCatRecord() const { return RecordCache.Cache; }

  // The cached table at once unless re-queried, else asked of the server;
  // null on an error or an empty reply, the cache kept.
  void QueryTable(TableCallback inCallback, bool isReQuery = false);
  // The cached record at once unless forced, else asked; a reply that does
  // not map keeps the old record and hands it on (it may be null).
  void QueryRecord(bool forceUpdate, RecordCallback inCallback);
  // One play of the next step. The cached record moves on to the step
  // played (with none cached, the next record query brings it); null on a
  // refusal.
  void Play(PlayCallback inCallback);
  void ClearCache();

 protected:
  LuckyCatEvent(::AccountManager* inAccountManager, std::string_view inService, std::string_view inHandler);

 private:
  std::string Route(std::string_view inOperation) const;
  boost::json::object AccountBody() const;

  std::string_view _Service;
  std::string_view _Handler;
};

// The lucky-cat draw of accounts past the new-account window (and of every
// account while the new-account draw is off). Dropped at a new game day.
class LuckyCatManager : public LuckyCatEvent {
 public:
  static constexpr std::string_view Handler = "LuckyCatHandler";
  // The server's refusals of a play; the client does not tell them apart.
  static constexpr std::string_view ErrorTime = "Error Not In Time";
  static constexpr std::string_view ErrorGold = "Error Not Enough Gold";
  static constexpr std::string_view ErrorData = "Error Data";
  static constexpr std::string_view ErrorDataEnd = "Error Data End";

  explicit LuckyCatManager(::AccountManager* inAccountManager);
};
