#pragma once

#include "store/model/CustomStoreProduct.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;
struct NetCustomStore;

// The custom gift store of one login: the server's offers with the
// account's records, the five store requests, and the offers whose trigger
// fired, waiting for the lobby to pop them up. It never shows anything
// itself, and without store data every refresh and purchase does nothing.
// Owned by the account root it is made with. Main thread only.
class CustomStoreManager {
 public:
  // The login answer's key of the lobby's store tip.
  static constexpr std::string_view LobbyShopTipKey = "LobbyShopTip";
  // The server's refusals of a purchase; the client treats them alike.
  static constexpr std::string_view NoProductError = "NoProductError";
  static constexpr std::string_view NoGiftError = "NoGiftError";
  static constexpr std::string_view TimeLimitError = "TimeLimitError";
  static constexpr std::string_view BuyLimitError = "BuyLimitError";
  static constexpr std::string_view LevelLimitError = "LevelLimitError";
  static constexpr std::string_view TriggerError = "TriggerError ";

  using Trigger = CustomStoreProduct::ECustomStore_ADTrigger;
  using BuyCallback = std::function<void(bool inSuccess, const std::vector<ItemData>* inItems)>;

  explicit CustomStoreManager(::AccountManager* inAccountManager);
  virtual ~CustomStoreManager() = default;

  ::AccountManager* AccountManager = nullptr;
  // The lobby's store tip from the last login answer.
  std::string LobbyShopTip;
  // The custom-store data from the server; none until a query succeeded.
  std::shared_ptr<::NetCustomStore> NetCustomStore;
  // The offer ids whose pop-up is due, by the moment it is due at. The
  // lobby's tool bar consumes the entries.
  std::map<Trigger, std::set<std::string>> TriggerProductMap;

  ::AccountData* AccountData() const;

  // "NewStoreHandler.QueryShowData": the cache at once unless forced or
  // empty; otherwise a reply replaces the cache. A failure keeps the cache
  // and answers none.
  virtual void QueryShowData(bool inForce, std::function<void(std::shared_ptr<const ::NetCustomStore>)> inCallback);
  // "NewStoreHandler.QueryStoreRecord": the reply replaces the cached record
  // of that offer whole (or joins the cache); none on failure.
  void QueryStoreRecord(std::string_view inStoreID,
                        std::function<void(std::shared_ptr<const CustomStoreRecord>)> inCallback);
  // "NewStoreHandler.QueryCustomGiftIcon": the reply's icon goes into the
  // cached pack of its id; none on failure.
  void QueryGiftIcon(std::string_view inGiftID, std::function<void(std::shared_ptr<const CustomGiftInfo>)> inCallback);
  // "NewStoreHandler.BuyCustomStoreItem". An offer id that is not cached
  // does nothing: no request and no callback.
  void BuyItem(std::string_view inStoreID, BuyCallback inCallback);
  // "NewStoreHandler.ShowProductAD": tells the server the offer popped up;
  // the returned record joins the cache. The callback runs in every case.
  void ShowProductAD(std::string_view inStoreID, std::function<void()> inCallback);

  // The advertisement box's Base64 picture; empty without data.
  std::string GetImageTexture() const;
  // The cached offer of that id; null when none.
  const CustomStoreProduct* GetProduct(std::string_view inStoreID) const;
  // Files every offer whose trigger fires for the event: a bought store id,
  // the defeat screen's marker, a lucky-cat step (empty texts for none).
  void RefreshTriggerList(std::string_view inStoreID, std::string_view inFailStage, std::string_view LuckyCatStep);
};
