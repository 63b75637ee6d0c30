#pragma once

#include "store/model/CustomStoreProduct.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AccountManager;
struct NetCustomStore;

// The custom gift store of one login: the offers that pop up when their
// trigger conditions hold.
// Owned by the account root it is made with. Main thread only.
class CustomStoreManager {
 public:
  // The login answer's key of the lobby's store tip.
  static constexpr std::string_view LobbyShopTipKey = "LobbyShopTip";

  explicit CustomStoreManager(::AccountManager* inAccountManager);
  virtual ~CustomStoreManager() = default;

  ::AccountManager* AccountManager = nullptr;
  // The lobby's store tip from the last login answer.
  std::string LobbyShopTip;

  // Re-evaluates which offers' trigger conditions hold. The offers arrive
  // with the custom store; until then this only notes the call.
  // The custom-store show data ("NewStoreHandler.QueryShowData"), cached
  // unless forced. The offers arrive with the custom store; until then the
  // answer is none, at once.
  virtual void QueryShowData(bool inForce, std::function<void(std::shared_ptr<const ::NetCustomStore>)> inCallback);
  void RefreshTriggerList(std::string_view inStoreID, std::string_view inFailStageID,
                          std::string_view inLuckyDrawStep);

  using Trigger = CustomStoreProduct::ECustomStore_ADTrigger;
  // The custom-store data from the server; none until queried.
  std::shared_ptr<const ::NetCustomStore> NetCustomStore;
  // The store ids whose offer should pop up, by trigger. The lobby's tool
  // bar consumes the Login, Lobby and RightNow entries.
  std::map<Trigger, std::set<std::string>> TriggerProductMap;
  // Reports an offer pop-up as shown ("NewStoreHandler.ShowProductAD"). The
  // report arrives with the custom store; until then it is only noted and
  // the callback runs at once.
  void ShowProductAD(std::string_view inStoreID, std::function<void()> inCallback);
};
