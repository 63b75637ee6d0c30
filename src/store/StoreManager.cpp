/*
 * Sends the store requests and folds their answers into the account copy, which is reached through
 * AccountData(). A purchase checks the row, a free use, a ticket and the price locally before it
 * sends; its answer then notes duplicates, merges the items, updates the record, applies the cost
 * and the ticket count, and calls back last. ReplyAs turns a failed or empty answer into none, so
 * its handlers test for that before they change anything. Purchase records live in the account
 * copy, while banners and limited summon titles are held in the manager itself.
 */
#include "store/StoreManager.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/FashionStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <chrono>

namespace {

// The routes go to Request exactly as written and also head the log lines, so their spelling is
// part of the protocol.
constexpr std::string_view kQueryStoreProducts = "NewStoreHandler.QueryStoreProducts";
constexpr std::string_view kBuyItem = "NewStoreHandler.BuyItem";
constexpr std::string_view kBuyMonyUseGold = "NewStoreHandler.BuyMonyUseGold";
constexpr std::string_view kResetDropByType = "NewStoreHandler.ResetDropByType";
// The route ends with its point.
constexpr std::string_view kShowComment = "NewStoreHandler.ShowComment.";
constexpr std::string_view kQueryNowStoreBuanner = "NewStoreHandler.QueryNowStoreBuanner";
constexpr std::string_view kQueryLimitSummonIconAndName = "NewStoreHandler.QueryLimitSummonIconAndName";
// The refresh's body names the kind under this lower-case key.
constexpr std::string_view kResetTypeKey = "type";
// A held banner answer serves this long after its request.
constexpr auto kBannerHold = std::chrono::hours(1);

bool HasData(const WWWError* inError, const boost::json::object* inReply) {
  return !inError && inReply && !inReply->empty();
}

void LogFailure(std::string_view inRoute, const WWWError* inError) {
  if (inError)
    engine::Log::Warningf("[StoreManager] {} failed: {} {}", inRoute, inError->ID, inError->Message);
  else
    engine::Log::Warningf("[StoreManager] {} failed: an empty answer", inRoute);
}

// The reply as T, or none (logged) for a failure, an empty or a bad answer.
template <class T>
std::optional<T> ReplyAs(const WWWError* inError, const boost::json::object* inReply, std::string_view inRoute) {
  if (!HasData(inError, inReply)) {
    LogFailure(inRoute, inError);
    return std::nullopt;
  }
  return MapReply<T>(*inReply, "StoreManager", inRoute);
}

// Copies the banners out, so the list a callback sees is separate from the held BannerList.
std::vector<StoreBannerData> ShownBanners(const StoreBannerList& inList) {
  std::vector<StoreBannerData> shown;
  for (const StoreBannerData& banner : inList.List)
    if (banner.IsShow()) shown.push_back(banner);
  return shown;
}

// Text that does not parse counts as 0, which BuyItem takes as no summons to report.
int ValueAsCount(std::string_view inValue) {
  int32_t value = 0;
  return DataTable::TryParseInt32(inValue, value) ? value : 0;
}

}  // namespace

// The members AccountManager and AccountData hide the types of the same names inside the class,
// hence the leading :: on the types. AccountManager::IDKey still finds the class, because a name
// before :: is looked up among types and namespaces only.
StoreManager::StoreManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* StoreManager::AccountData() const {
  // Look this up afresh in each answer handler instead of capturing it: the copy can be replaced
  // while a request is out.
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void StoreManager::QueryStoreProducts(std::function<void(bool)> inCallback) {
  const ::AccountData* data = AccountData();
  // Held records settle the call at once, so the callback runs before this method returns.
  if (data && data->StoreProducts) {
    if (inCallback) inCallback(true);
    return;
  }
  // The handler captures a bare this. WhileAlive keeps it from running once the account root,
  // which owns this manager, has gone.
  AccountManager->HttpManager->Request(
      std::string(kQueryStoreProducts), boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<NewStoreProducts> products = ReplyAs<NewStoreProducts>(inError, inReply, kQueryStoreProducts);
        ::AccountData* data = AccountData();
        if (!products || !data) {
          if (inCallback) inCallback(false);
          return;
        }
        engine::Log::Infof("[StoreManager] {} answered: {} purchase records, {} refresh records", kQueryStoreProducts,
                           products->Products.size(), products->ResetCount.size());
        data->StoreProducts = std::move(*products);
        if (inCallback) inCallback(true);
      }));
}

void StoreManager::BuyItem(std::string_view inStoreID, BuyCallback inCallback) {
  // Captures the callback by reference, so it serves only the checks made before sending. The
  // answer handler outlives this call and uses its own copy.
  const auto refuse = [&inCallback] {
    if (inCallback) inCallback(false, nullptr, nullptr);
  };
  const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(inStoreID);
  const ::AccountData* data = AccountData();
  if (!row || !data) {
    refuse();
    return;
  }
  const NewStoreProduct* record = data->GetStoreProduct(row->ID);
  const bool isFree = record && record->HasFreeUse();
  // A row that names no exchange item has no ticket; the empty id is never looked up.
  const bool hasTicket =
      !row->FreeExchangeItemID.empty() && AccountManager->ItemManager->GetItemByID(row->FreeExchangeItemID);
  // An open free use or a held ticket skips the price check, so an account with 0 coins can still
  // send. An empty string from CheckBuyCost means the price can be paid.
  if (!hasTicket && !isFree && !CheckBuyCost(row->ID).empty()) {
    refuse();
    return;
  }
  // The price the check above used: the record the answer brings moves it on.
  const int price = data->GetStorePrice(*row);
  // An owned copy, since the view passed in need not last until the answer. The handler looks the
  // row up again by this id.
  const std::string storeID = row->ID;

  boost::json::object body;
  body[AccountManager::IDKey] = data->ID();
  body[StoreIDKey] = storeID;
  AccountManager->HttpManager->Request(
      std::string(kBuyItem), std::move(body),
      AccountManager->WhileAlive(
          [this, storeID, isFree, price, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<NewBuyStoreResult> result = ReplyAs<NewBuyStoreResult>(inError, inReply, kBuyItem);
            const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(storeID);
            if (!result || !row || !AccountData()) {
              if (inCallback) inCallback(false, nullptr, nullptr);
              return;
            }
            // Taken before the merge adds the new pets and heroes.
            const std::vector<ItemData> owned = OwnedCharacters(result->Items);
            // Merges the goods before the cost and the ticket count below, so those work on the
            // stacks as they stand after the merge.
            AccountManager->ItemManager->ProcessCreateItemResult(result->Items, storeID);
            // A hero in the purchase brings a fresh account copy: look it up anew.
            if (::AccountData* data = AccountData())
              data->UpdateStoreProduct(result->Product ? &*result->Product : nullptr);
            // A free use costs nothing. With a ticket the last argument is false, which spares the
            // price item's stack; a coin or diamond price still takes the server's total.
            if (!isFree) ApplyCost(*row, result->NowGold, result->NowMoney, price, !result->UseFreeExchangeItem);
            if (!row->FreeExchangeItemID.empty()) {
              if (ItemData* ticket = AccountManager->ItemManager->GetItemByID(row->FreeExchangeItemID)) {
                // The server's count is a total, not a change, and is written whether or not this
                // purchase used a ticket.
                ticket->Count = result->NowFreeExchangeCount;
                // Count already holds the new total, so there is nothing more to take off and
                // CostItem gets 0. A total of 3 skips this call, a total of 0 makes it.
                if (ticket->Count < 1) AccountManager->ItemManager->CostItem(ticket->UID(), 0);
              }
            }
            if (row->IsSummonType()) {
              // A row whose Value is "10" moves the quest on by 10 in one step.
              if (const int summons = ValueAsCount(row->Value); summons > 0)
                AccountManager->QuestManager->ProcessQuestProgress(QuestType::StoreSummonTimes, summons, 0);
            }
            engine::Log::Infof("[StoreManager] {} '{}' answered: {} items, {} of owned heroes and pets", kBuyItem,
                               storeID, result->Items.size(), owned.size());
            // Comes last so that the callback finds the account copy already merged and paid.
            if (inCallback) inCallback(true, &result->Items, &owned);
          }));
}

// Makes no local check of the balance; the amount is sent as given.
void StoreManager::BuyMonyUseGold(int inCost, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body[CostForGoldToMoneyKey] = inCost;
  AccountManager->HttpManager->Request(
      std::string(kBuyMonyUseGold), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<BuyItemResult> result = ReplyAs<BuyItemResult>(inError, inReply, kBuyMonyUseGold);
        ::AccountData* data = AccountData();
        if (!result || !data || !data->Info) {
          if (inCallback) inCallback(false);
          return;
        }
        // Gold in the code is the diamonds and Money the coins. Both totals are written straight
        // to Info, not through AddGold and AddMoney as ApplyCost does.
        data->Info->SetGold(result->NowGold);
        data->Info->Money = result->NowMoney;
        if (inCallback) inCallback(true);
      }));
}

void StoreManager::ResetDropByType(NewStoreStaticData::EStoreType inType, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body[kResetTypeKey] = static_cast<int32_t>(inType);
  AccountManager->HttpManager->Request(
      std::string(kResetDropByType), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<NewStoreProducts> products = ReplyAs<NewStoreProducts>(inError, inReply, kResetDropByType);
        // Stays empty unless the records mapped and the total was found. The test below then
        // refuses both together, so new records are never stored without their diamond total.
        std::optional<int64_t> gold;
        if (products) {
          // inReply cannot be null here: ReplyAs gives a value only after HasData has checked it.
          const boost::json::value* total = inReply->if_contains(AccountManager::GoldKey);
          // Only a JSON integer is taken. 120 passes, while 120.5 or "120" leaves the total empty
          // and the refresh answers false.
          if (total && total->is_int64()) gold = total->as_int64();
          if (!gold) engine::Log::Errorf("[StoreManager] {}: the answer has no diamond total", kResetDropByType);
        }
        ::AccountData* data = AccountData();
        if (!gold || !data || !data->Info) {
          if (inCallback) inCallback(false);
          return;
        }
        data->StoreProducts = std::move(*products);
        data->Info->SetGoldClamped(*gold);
        if (inCallback) inCallback(true);
      }));
}

void StoreManager::ShowComment(bool inShow, std::function<void(bool)> inCallback) {
  boost::json::object body;
  // The flag travels as text, not as a JSON boolean.
  body[CommentKey] = inShow ? "True" : "False";
  AccountManager->HttpManager->Request(
      std::string(kShowComment), std::move(body),
      AccountManager->WhileAlive([inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<BuyItemResult> result = ReplyAs<BuyItemResult>(inError, inReply, kShowComment);
        // False covers both a failed request and an answer that says no; the caller cannot tell
        // them apart.
        if (inCallback) inCallback(result && result->ShowComment);
      }));
}

void StoreManager::QueryNowStoreBuanner(std::function<void(const std::vector<StoreBannerData>*)> inCallback) {
  const DateTime now = TimeHelper::NowTime();
  // An answer asked for at 10:00 serves until just before 11:00; at 11:00 sharp a new request goes
  // out. An empty list is not held, so the next call asks again.
  if (BannerList && !BannerList->List.empty() && now < LastQueryBannerTime + kBannerHold) {
    // The filter runs again on each call, so what shows can change while the same answer is held.
    const std::vector<StoreBannerData> shown = ShownBanners(*BannerList);
    if (inCallback) inCallback(&shown);
    return;
  }
  // Taken when the request goes out: a failed query leaves the older list
  // serving for the hour.
  LastQueryBannerTime = now;
  const ::AccountData* data = AccountData();
  boost::json::object body;
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  body[AccountManager::LanguageKey] = static_cast<int>(GameControl::GetNowLanguage());
  AccountManager->HttpManager->Request(
      std::string(kQueryNowStoreBuanner), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<StoreBannerList> list;
        // Maps the reply directly instead of through ReplyAs, which would turn down an empty
        // object before mapping it.
        if (!inError && inReply)
          list = MapReply<StoreBannerList>(*inReply, "StoreManager", kQueryNowStoreBuanner);
        else
          LogFailure(kQueryNowStoreBuanner, inError);
        if (!list) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        BannerList = std::move(*list);
        const std::vector<StoreBannerData> shown = ShownBanners(*BannerList);
        if (inCallback) inCallback(&shown);
      }));
}

void StoreManager::QueryLimitSummonIconAndName(NewStoreSummonData::eType inType,
                                               std::function<void(const NewStoreLimitSummonIconAndName*)> inCallback) {
  if (auto held = LimitSummonIconAndNameMap.find(inType); held != LimitSummonIconAndNameMap.end()) {
    // Points at the map's own entry, not at a copy.
    if (inCallback) inCallback(&held->second);
    return;
  }
  const ::AccountData* data = AccountData();
  boost::json::object body;
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  body[TypeKey] = NewStoreSummonData::TypeName(inType);
  AccountManager->HttpManager->Request(
      std::string(kQueryLimitSummonIconAndName), std::move(body),
      AccountManager->WhileAlive(
          [this, inType, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<NewStoreLimitSummonIconAndName> title =
                ReplyAs<NewStoreLimitSummonIconAndName>(inError, inReply, kQueryLimitSummonIconAndName);
            // Nothing is stored on failure, so the next call for this kind sends a new request.
            if (!title) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            // Binds to the entry inside the map. A std::map does not move its entries, so later
            // inserts for other kinds leave this reference valid.
            const NewStoreLimitSummonIconAndName& stored = LimitSummonIconAndNameMap[inType] = std::move(*title);
            if (inCallback) inCallback(&stored);
          }));
}

std::string StoreManager::CheckBuyCost(std::string_view inStoreID) const {
  const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(inStoreID);
  if (!row) return std::string(ErrorStaticData);
  const ::AccountData* data = AccountData();
  // Without an account copy the price comes from the row alone, and the check below then counts
  // the wallet as 0.
  return CheckBuyCost(row->PriceItemID, data ? data->GetStorePrice(*row) : row->GetPrice(1));
}

std::string StoreManager::CheckBuyCost(std::string_view inItemID, int inCount) const {
  const ::AccountData* data = AccountData();
  const AccountInfo* info = data && data->Info ? &*data->Info : nullptr;
  const bool diamonds = inItemID == ItemStaticData::GoldItemID;
  const bool coins = inItemID == ItemStaticData::MoneyItemID;
  // Having exactly the price is enough: 60 diamonds pay for 60, while 59 give the error.
  if (diamonds && (info ? info->Gold() : 0) < inCount) return std::string(ErrorGoldNotEnough);
  if (coins && (info ? info->Money : 0) < inCount) return std::string(ErrorMoneyNotEnough);
  // The two currencies end here, because their balances are in Info and not in an item stack.
  if (diamonds || coins) return {};
  const ItemManager* items = AccountManager ? AccountManager->ItemManager.get() : nullptr;
  const ItemData* held = items ? items->GetItemByID(inItemID) : nullptr;
  if (!held || held->Count < inCount) return std::string(ErrorItemNotEnough);
  return {};
}

std::optional<std::string> StoreManager::CheckBuyCondition(const std::vector<std::string>& inItemIDs) const {
  ::AccountData* data = AccountData();
  // Ids are checked in order and the first that fails decides the error; empty ids are passed
  // over.
  for (const std::string& id : inItemIDs) {
    if (id.empty()) continue;
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    if (!row) return std::string(ItemManager::ErrorNoItem);
    // Only skins carry a condition; any other known item passes.
    if (!row->IsFashion()) continue;
    // For a skin, the item row's Value is the key into the fashion table, whose row names the hero
    // it belongs to.
    const FashionStaticData* skin = FashionStaticData::s_StaticDataMap.get(row->Value);
    if (!skin) return std::string(ItemManager::ErrorNoItem);
    const RoleData* hero = data ? data->GetRoleDataByID(skin->Role) : nullptr;
    if (!hero) return std::string(ErrorBuyConditionNoRole);
    if (hero->SkinIDs.contains(skin->ID)) return std::string(ErrorBuyConditionExist);
  }
  return std::nullopt;
}

void StoreManager::StoreCost(std::string_view inStoreID, int inNowGold, int inNowMoney, const NewStoreProduct*) {
  const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(inStoreID);
  const ::AccountData* data = AccountData();
  if (!row || !data) return;
  // The price is read now, so call this before the purchase record is updated. BuyItem calls
  // ApplyCost itself with the price it took before sending.
  ApplyCost(*row, inNowGold, inNowMoney, data->GetStorePrice(*row), true);
}

void StoreManager::ApplyCost(const NewStoreStaticData& inRow, int inNowGold, int inNowMoney, int inPrice,
                             bool inCostItem) {
  const ::AccountData* data = AccountData();
  const AccountInfo* info = data && data->Info ? &*data->Info : nullptr;
  if (!info) return;
  if (inRow.PriceItemID == ItemStaticData::MoneyItemID) {
    // Turns the server's total into a change: with 500 coins held and a total of 420, AddMoney
    // gets -80.
    AccountManager->AddMoney(inNowMoney - info->Money);
  } else if (inRow.PriceItemID == ItemStaticData::GoldItemID) {
    AccountManager->AddGold(inNowGold - info->Gold());
  } else if (inCostItem) {
    // If no stack of the price item is held, nothing is taken.
    if (const ItemData* held = AccountManager->ItemManager->GetItemByID(inRow.PriceItemID))
      AccountManager->ItemManager->CostItem(held->UID(), inPrice);
  }
}

// Must run before the items are merged, or newly received heroes and pets would count as already
// owned. The result holds copies in the order received.
std::vector<ItemData> StoreManager::OwnedCharacters(const std::vector<ItemData>& inItems) const {
  std::vector<ItemData> owned;
  ::AccountData* data = AccountData();
  if (!data) return owned;
  const std::vector<std::string> heroes = data->RoleIDs();
  for (const ItemData& item : inItems) {
    const ItemStaticData* row = item.ItemStaticData();
    if (!row) continue;
    // Pets are matched by the item's static id among held items, heroes by the row's Value among
    // the account's role ids.
    const bool ownedPet = row->IsPetType() && AccountManager->ItemManager->GetItemByID(item.StaticID());
    const bool ownedHero = row->IsRoleType() && std::find(heroes.begin(), heroes.end(), row->Value) != heroes.end();
    if (ownedPet || ownedHero) owned.push_back(item);
  }
  return owned;
}

bool StoreManager::AnyFreeStoreSummon(NewStoreSummonData::eType inType) const {
  const ::AccountData* data = AccountData();
  if (!data) return false;
  for (const NewStoreSummonData* summon : data->GetStoreSummonList(inType)) {
    // Either of a summon's two store ids is enough, and the search stops at the first open free
    // use.
    for (const std::string* id : {&summon->OneStoreID, &summon->TenStoreID}) {
      const NewStoreProduct* record = data->GetStoreProduct(*id);
      // A store id without a purchase record counts as having no free use.
      if (record && record->HasFreeUse()) return true;
    }
  }
  return false;
}
