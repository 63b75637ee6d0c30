#pragma once

#include "foundation/core/DateTime.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/NewStoreSummonData.h"
#include "store/model/StoreRecords.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;
struct NewStoreProduct;

// The game-currency stores of one login: every "NewStoreHandler." request
// of them (the purchase records, a purchase, coins bought with diamonds, a
// manual shop refresh, the rating prompt, the banners, a limited summon's
// title), the merge of their answers into the account copy, and the local
// checks every buy button runs before it sends anything.
//
// A failed request leaves the account copy as it was and answers false or
// null; nothing here shows a message (StoreControl maps the error ids).
// Banners are held for an hour from when they were asked for, limited summon
// titles for the login.
//
// Owned by the account root it is made with; answers that arrive after the
// root has gone are dropped. Main thread only; nothing guards two
// overlapping requests, the callers cover the screen while one is out.
class StoreManager {
 public:
  // The error ids of the store routes; the checks below produce the ones
  // marked local. One ends in a blank, which is part of it.
  static constexpr std::string_view ErrorNoFree = "ErrorNoFree";
  static constexpr std::string_view ErrorTimeLimit = "ErrorTimeLimit";
  static constexpr std::string_view ErrorData = "ErrorData";
  static constexpr std::string_view ErrorStaticData = "ErrorStaticData";  // local
  static constexpr std::string_view ErrorMoneyNotEnough = "ErrorMoneyNotEnough";  // local
  static constexpr std::string_view ErrorGoldNotEnough = "ErrorGoldNotEnough";  // local
  static constexpr std::string_view ErrorSoulNotEnough = "ErrorSoulNotEnough";
  static constexpr std::string_view ErrorItemNotEnough = "ErrorItemNotEnough";  // local
  static constexpr std::string_view ErrorPointsNotEnough = "ErrorPointsNotEnough";
  static constexpr std::string_view ErrorBuyLimit = "ErrorBuyLimit";
  static constexpr std::string_view ErrorItemCountLimit = "ErrorItemCountLimit";
  static constexpr std::string_view ErrorNotRefresh = "ErrorNotRefresh";
  static constexpr std::string_view ErrorMaxManualRefresh = "ErrorMaxManualRefresh";
  static constexpr std::string_view ErrorSendPetGift = "ErrorSendPetGift";
  static constexpr std::string_view ErrorBuyConditionNoRole = "ErrorBuyConditionNoRole";  // local
  static constexpr std::string_view ErrorBuyConditionExist = "ErrorBuyConditionExist ";  // local
  static constexpr std::string_view ErrorNotNeedGoldToMoney = "ErrorNotNeedGoldToMoney";

  // Wire keys. The last seven are declared for the store screens; no request
  // of this class sends them.
  static constexpr std::string_view StoreIDKey = "StoreID";
  static constexpr std::string_view CommentKey = "Comment";
  static constexpr std::string_view TypeKey = "Type";
  static constexpr std::string_view CostForGoldToMoneyKey = "Cost";
  static constexpr std::string_view FreeStoreIDKey = "FreeStoreID";
  static constexpr std::string_view SpCountKey = "SpCount";
  static constexpr std::string_view DisCountKey = "DisCount";
  static constexpr std::string_view BuyIDKey = "BuyID";
  static constexpr std::string_view StoreTypeKey = "StoreType";
  static constexpr std::string_view BannerKey = "StoreBanner";
  static constexpr std::string_view LobbyBannerKey = "LobbyBanner";

  // (went through, the items received, those of them that duplicate owned
  // heroes and pets). The lists are null on failure and live for the call.
  using BuyCallback =
      std::function<void(bool inSuccess, const std::vector<ItemData>* inItems, const std::vector<ItemData>* inRoles)>;

  explicit StoreManager(::AccountManager* inAccountManager);
  virtual ~StoreManager() = default;

  ::AccountManager* AccountManager = nullptr;
  // The last banner answer; none before the first.
  std::optional<StoreBannerList> BannerList;
  // When the last banner request was sent.
  DateTime LastQueryBannerTime;
  std::map<NewStoreSummonData::eType, NewStoreLimitSummonIconAndName> LimitSummonIconAndNameMap;

  ::AccountData* AccountData() const;

  // "NewStoreHandler.QueryStoreProducts": the account's purchase and refresh
  // records. Only while the copy holds none; otherwise true at once.
  virtual void QueryStoreProducts(std::function<void(bool)> inCallback);
  // "NewStoreHandler.BuyItem". Refused at once, without a request, for an
  // unknown row or when the account has no open free use, no ticket of the
  // row and cannot pay.
  void BuyItem(std::string_view inStoreID, BuyCallback inCallback);
  // "NewStoreHandler.BuyMonyUseGold": coins for that many diamonds; the
  // wallet takes the answer's totals.
  void BuyMonyUseGold(int inCost, std::function<void(bool)> inCallback);
  // "NewStoreHandler.ResetDropByType": a manual refresh of the kind's goods;
  // the answer's records replace the copy's, its "Gold" the diamonds. The
  // callers check the refreshes left and their cost first.
  void ResetDropByType(NewStoreStaticData::EStoreType inType, std::function<void(bool)> inCallback);
  // "NewStoreHandler.ShowComment.": whether the rating prompt may be shown.
  void ShowComment(bool inShow, std::function<void(bool)> inCallback);
  // "NewStoreHandler.QueryNowStoreBuanner": the banners that show now. A
  // held answer serves for an hour after its request went out; the callback
  // gets null on failure.
  void QueryNowStoreBuanner(std::function<void(const std::vector<StoreBannerData>*)> inCallback);
  // "NewStoreHandler.QueryLimitSummonIconAndName", once per kind and login;
  // null on failure.
  void QueryLimitSummonIconAndName(NewStoreSummonData::eType inType,
                                   std::function<void(const NewStoreLimitSummonIconAndName*)> inCallback);

  // "" when the account can pay the row's current price, else an error id.
  std::string CheckBuyCost(std::string_view inStoreID) const;
  // The same for an amount of a currency or item: diamonds are looked at
  // before coins, any other item by its first held stack.
  std::string CheckBuyCost(std::string_view inItemID, int inCount) const;
  // None when the account may buy every item; else the error id (a skin for
  // a hero it lacks or already owns; ItemManager::ErrorNoItem for an item or
  // skin the tables do not know).
  std::optional<std::string> CheckBuyCondition(const std::vector<std::string>& inItemIDs) const;
  // A purchase's cost into the account copy, from the server's totals:
  // coins and diamonds as changes (so quests and spend events count them),
  // any other price item off its held stack at the row's current price.
  void StoreCost(std::string_view inStoreID, int inNowGold, int inNowMoney, const NewStoreProduct* inRecord = nullptr);

  // A free summon of the kind is open.
  bool AnyFreeStoreSummon(NewStoreSummonData::eType inType) const;
  bool AnyFreeNormalSummon() const { return AnyFreeStoreSummon(NewStoreSummonData::eType::Normal); }
  bool AnyFreeFriendSummon() const { return AnyFreeStoreSummon(NewStoreSummonData::eType::Friend); }
  bool AnyFreeLimitSummon1() const { return AnyFreeStoreSummon(NewStoreSummonData::eType::Limit1); }
  bool AnyFreeLimitSummon2() const { return AnyFreeStoreSummon(NewStoreSummonData::eType::Limit2); }
  bool AnyFreeLimitSummon3() const { return AnyFreeStoreSummon(NewStoreSummonData::eType::Limit3); }
  bool AnyFreeLimitSummon4() const { return AnyFreeStoreSummon(NewStoreSummonData::eType::Limit4); }

 private:
  // The cost at a known price; the price item's stack is left alone when
  // the purchase was paid with a ticket.
  void ApplyCost(const NewStoreStaticData& inRow, int inNowGold, int inNowMoney, int inPrice, bool inCostItem);
  // The received items that duplicate the account's heroes and pets.
  std::vector<ItemData> OwnedCharacters(const std::vector<ItemData>& inItems) const;
};
