#pragma once

#include "events/model/BusinessActivityImage.h"
#include "events/model/RewardItems.h"
#include "items/model/ItemData.h"
#include "net/ReplyMapping.h"
#include "net/WWWError.h"

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

namespace business_activity {

// Sends a server-event request through the root's request layer and hands
// the callback the reply object, or null for an error or an empty reply
// (the server's error id is dropped: the managers show no message). The
// callback runs once, unless the root is gone before the reply comes.
void Send(::AccountManager& inRoot, std::string_view inService, std::string_view inRoute, boost::json::object inBody,
          std::function<void(const boost::json::object*)> inCallback);

// The reply mapped onto T; none (logged) for a reply that does not map.
template <class T>
std::shared_ptr<T> Map(const boost::json::object& inReply, std::string_view inService, std::string_view inRoute);

// One cached server answer of an event manager (its table or its record):
// kept until a newer reply replaces it or Clear drops it.
//
// Query: with an answer cached and no force, the callback gets it at once,
// before the call returns, and nothing is sent. A guard that fails (a record
// kept per table run while no table is cached) answers null at once, also
// without a request. Otherwise the route is sent; a reply that maps replaces
// the cache after the sort has put its rows in order, and the callback gets
// the cache; an error or an empty reply gives null and keeps the cache; a
// reply that does not map keeps the cache and hands it on. Queries are not
// merged: each call sends its own request and gets its own callback.
template <class T>
class CachedQuery {
 public:
  using Callback = std::function<void(std::shared_ptr<T>)>;

  std::shared_ptr<T> Cache;

  void Query(::AccountManager* inRoot, std::string_view inService, std::string_view inRoute,
             boost::json::object inBody, bool inForce, Callback inCallback, std::function<void(T&)> inSort = {},
             std::function<bool()> inGuard = {}) {
    if (Cache && !inForce) {
      if (inCallback) inCallback(Cache);
      return;
    }
    if ((inGuard && !inGuard()) || !inRoot) {
      if (inCallback) inCallback(nullptr);
      return;
    }
    Send(*inRoot, inService, inRoute, std::move(inBody),
         [this, service = std::string(inService), route = std::string(inRoute), inCallback,
          inSort](const boost::json::object* inReply) {
           if (!inReply) {
             if (inCallback) inCallback(nullptr);
             return;
           }
           if (std::shared_ptr<T> mapped = Map<T>(*inReply, service, route)) {
             if (inSort) inSort(*mapped);
             Cache = std::move(mapped);
           }
           if (inCallback) inCallback(Cache);
         });
  }

  void Clear() { Cache.reset(); }
};

// A claim of an event: on a reply that maps as the granted items, `inMark`
// records the claim in the manager's cache, the items go to the inventory
// (ItemManager.ProcessCreateItemResult) and the callback gets them; on an
// error, an empty reply or one that does not map, the callback gets null and
// nothing changes.
void Claim(::AccountManager& inRoot, std::string_view inService, std::string_view inRoute, boost::json::object inBody,
           std::function<void()> inMark, std::function<void(const std::vector<ItemData>*)> inCallback);

}  // namespace business_activity

// The server events' shared reward lists and tab pictures, and the
// first-failure consolation reward, for one login.
// Owned by the account root it is made with and reached through it; its
// requests are dropped once the root is gone. Main thread only.
class BusinessActivityManager {
 public:
  static constexpr std::string_view TableDataKey = "Version";
  static constexpr std::string_view StartTimeKey = "StartTime";
  static constexpr std::string_view EndTimeKey = "EndTime";
  static constexpr std::string_view TableIDKey = "TableID";
  // Declared with the keys; no reply is compared with it.
  static constexpr std::string_view Error_TableID = "Error_TableID ";

  static constexpr std::string_view QueryRewardTableRoute = "BusinessActivityHandler.QueryRewardTable";
  static constexpr std::string_view QueryFirstFailGameRewardTableRoute =
      "BusinessActivityHandler.QueryFirstFailGameRewardTable";
  static constexpr std::string_view QueryDatasRoute = "BusinessActivityImageHandler.QueryDatas";
  static constexpr std::string_view QueryFirstFailGameRecordRoute = "FirstFailGameHandler.QueryFirstFailGameRecord";
  static constexpr std::string_view ReceieveFirstFailGameRewardRoute =
      "FirstFailGameHandler.ReceieveFirstFailGameReward";
  static constexpr std::string_view RestartFirstFailGameRecordRoute = "FirstFailGameHandler.RestartFirstFailGameRecord";

  explicit BusinessActivityManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The first-failure reward has been received by this login's account.
  // Kept per login, not per process: a second account signed in afterwards
  // starts false and is offered its own reward.
  bool FirstFailGameRecord = false;
  // The reward lists by feature id; kept for the whole login.
  std::map<std::string, RewardItems, std::less<>> ActivityRweardTables;
  // The tab pictures of the last image query; null before one succeeded.
  std::shared_ptr<::BusinessActivityImageDatas> BusinessActivityImageDatas;

  ::AccountData* AccountData() const;

  // The list of a feature id: the stored one at once, else asked of the
  // server and stored; null on an error (nothing stored, the next call asks
  // again).
  void QueryRewardTable(std::string_view inVersionID, std::function<void(const RewardItems*)> inCallback);
  // The event tabs' pictures: the kept ones at once, else asked.
  void QueryActivityImageData(std::function<void(std::shared_ptr<::BusinessActivityImageDatas>)> inCallback);
  // The first-failure list, stored under "135" as the other lists are.
  void QueryFirstFailGameRewardTable(std::function<void(const RewardItems*)> inCallback);
  // The list stored under "135", or null when none was fetched; sends nothing.
  const RewardItems* CachedFirstFailGameRewardTable() const;
  // Refreshes FirstFailGameRecord from the server; an error keeps it.
  void QueryFirstFailGameRecord();
  // Claims the first-failure reward: the granted items, or null when the
  // claim failed (the flag stays false).
  void FirstFailGameReward(std::function<void(const std::vector<ItemData>*)> inCallback);
  // GM console: asks the server to forget the account's claim; the flag
  // follows the reply, the cached list stays.
  void RestartFirstFailGameRecord();

 private:
  void QueryList(std::string inKey, std::string_view inRoute, boost::json::object inBody,
                 std::function<void(const RewardItems*)> inCallback);
  void ApplyRecord(std::string_view inRoute);
};

template <class T>
std::shared_ptr<T> business_activity::Map(const boost::json::object& inReply, std::string_view inService,
                                          std::string_view inRoute) {
  std::optional<T> mapped = MapReply<T>(inReply, inService, inRoute);
  return mapped ? std::make_shared<T>(std::move(*mapped)) : nullptr;
}
