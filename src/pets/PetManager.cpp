/*
 * Sends the pet requests and applies their replies to the logged-in account. A request builds a
 * JSON body, goes out through HttpManager with its handler wrapped in WhileAlive, and on the
 * answer checks the reply and the account before it changes items or counters and calls back. A
 * failed reply reaches the callback as null or false. Changes to an owned pet are stored before
 * the fates are worked out again, since those are read from the stored pets. The summon check and
 * the pet list ask no server and read only local items and static tables.
 */
#include "pets/PetManager.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "net/ReplyMapping.h"
#include "pets/AccountBuffManager.h"
#include "pets/PetFateManager.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetRecords.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kService = "PetManager";

// The server names the item it hands back by unique id; one without cannot
// take the place of the local copy.
bool NamesItem(const ItemData& inItem, std::string_view inRoute) {
  if (!inItem.UID().empty()) return true;
  engine::Log::Errorf("[PetManager] {}: the reply's pet has no unique id", inRoute);
  return false;
}

// Counts the one stack that GetItemByID finds. An empty id is not looked up and counts as 0, like
// an item the player does not hold.
int32_t CountOfFirst(const ItemManager& inItems, std::string_view inStaticID) {
  const ItemData* item = inStaticID.empty() ? nullptr : inItems.GetItemByID(inStaticID);
  return item ? item->Count : 0;
}

// A pet without a show row counts as element 0, so in the descending sorts it comes after pets of
// a higher element.
int32_t ElementOf(const PetData& inPet) {
  const PetShowStaticData* show = inPet.PetShowStaticData();
  return show ? show->Element : 0;
}

// A pet id as a number for ordering; an id that is none sorts last.
int64_t PetNumber(const PetData& inPet) {
  int32_t value = 0;
  // INT64_MAX lies beyond any 32-bit id, so an unreadable id cannot tie with a real one.
  return DataTable::TryParseInt32(inPet.PetID, value) ? value : INT64_MAX;
}

}  // namespace

PetManager::PetManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// Null when no account is loaded. The reply handlers ask again instead of keeping the pointer from
// the time of sending, because the account may have changed in between.
AccountData* PetManager::AccountData() const { return AccountManager->AccountData.get(); }

// Feeds materials to a pet. The materials map is captured by value, because it is needed again
// when the reply arrives to take the same pieces out of the local items.
void PetManager::AddPetExp(const ItemData& inPetItem, const InsertionOrderedMap<int32_t>& inMaterials,
                           std::function<void(const ItemData*)> inCallback) {
  static constexpr std::string_view kRoute = "PetHandler.AddPetExp";
  boost::json::object body =
      JsonSerializer::s_JsonSerializer.SerializeToJson(PetAddExpRequest{inPetItem.UID(), inMaterials});
  // Makes sure the field is in the body, as an empty object, when the serializer has written none.
  if (!body.contains("ExpMaterialMap")) body["ExpMaterialMap"] = boost::json::object{};
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, inMaterials, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<ItemData> pet = MapReply<ItemData>(inError, inReply, kService, kRoute);
            if (!pet || !NamesItem(*pet, kRoute) || !AccountData()) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            // Quest progress counts pieces and not stacks: 2 of one food and 3 of another add 5.
            int32_t fed = 0;
            for (const auto& [uid, count] : inMaterials) fed += count;
            AccountManager->QuestManager->ProcessQuestProgress(QuestType::PetEat, fed, 0);
            ::ItemManager& items = *AccountManager->ItemManager;
            // The server's pet takes the place of the local copy first, so that the fate refresh
            // below reads its new state.
            items.UpdateClientItem(*pet);
            items.CostItems(inMaterials);
            AccountManager->PetFateManager->GetPetFateData(true);
            // Hands over the stored item, because the local pet ends with this handler.
            if (inCallback) inCallback(items.GetItemByUID(pet->UID()));
          }));
}

void PetManager::TouchHead(std::function<void(bool, const std::vector<ItemData>&)> inCallback) {
  static constexpr std::string_view kRoute = "PetHandler.TouchHead";
  ::AccountData* data = AccountData();
  // With no try left nothing is sent, and the caller hears false at once, before this method
  // returns.
  if (!data || !data->Info || data->Info->TouchHead < 1) {
    if (inCallback) inCallback(false, {});
    return;
  }
  boost::json::object body{{::AccountManager::IDKey, data->ID()}};
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<NetTouchHeadData> touch = MapReply<NetTouchHeadData>(inError, inReply, kService, kRoute);
        ::AccountData* data = AccountData();
        if (!touch || !data || !data->Info) {
          if (inCallback) inCallback(false, {});
          return;
        }
        // The server's remaining tries are taken over as they are instead of counting down
        // locally, so the two cannot drift apart.
        data->Info->TouchHead = touch->TouchHead;
        data->Info->LastTouchHeadTime = touch->LastUpdateTime;
        engine::Log::Infof("[PetManager] {} answered: tries left {}, {} rewards", kRoute, touch->TouchHead,
                           touch->Rewards.size());
        AccountManager->QuestManager->ProcessQuestProgress(QuestType::PetTouchHead, 1, 0);
        if (!touch->Rewards.empty()) AccountManager->ItemManager->ProcessCreateItemResult(touch->Rewards, "");
        // The rewards belong to this handler, so a callback that needs them later has to copy
        // them.
        if (inCallback) inCallback(true, touch->Rewards);
      }));
}

// Buys a refill of the petting tries. The local checks on the account, the number of refills and
// the price return without sending a request or calling back; the callback answers only for a
// request that went out.
void PetManager::ResetTouchHead(std::function<void(bool)> inCallback) {
  static constexpr std::string_view kRoute = "PetHandler.ResetTouchHead";
  ::AccountData* data = AccountData();
  if (!data || !data->Info) return;
  const float price = PublicVariableStaticData::PetResetPrice();
  // Refills stop once ResetCount reaches the limit: with a limit of 3, counts 0 to 2 may still
  // buy. A balance equal to the price is enough.
  if (ResetCount >= PublicVariableStaticData::PetResetTimes() || static_cast<float>(data->Info->Gold()) < price) return;
  boost::json::object body{{::AccountManager::IDKey, data->ID()}};
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        ::AccountData* data = AccountData();
        if (inError || !inReply || !data || !data->Info) {
          if (inCallback) inCallback(false);
          return;
        }
        // The count is read as text and then parsed. If it is absent or unreadable the old count
        // stays, and the refill itself still goes through as a success.
        if (const boost::json::value* count = inReply->if_contains(ResetCountKey)) {
          JsonResult<std::string> text = JsonSerializer::s_JsonSerializer.DeserializeToObject<std::string>(*count);
          int32_t value = 0;
          if (text && DataTable::TryParseInt32(*text, value))
            ResetCount = value;
          else
            engine::Log::Errorf("[PetManager] {}: ResetCount does not read as a number; kept {}", kRoute, ResetCount);
        }
        // The price is a whole number of diamonds once its fraction is dropped.
        const int paid = static_cast<int>(PublicVariableStaticData::PetResetPrice());
        // The new balance is worked out here from the price table and is not read from the reply.
        data->Info->SetGold(data->Info->Gold() - paid);
        // Sets the tries to the table's full number; tries left over are not added on top.
        data->Info->TouchHead = PublicVariableStaticData::PetTouchHeadCheck();
        if (inCallback) inCallback(true);
      }));
}

// Summons a pet from its fragments. The reply lists only what was granted, so the fragments spent
// are taken off locally, by the count in the pet's row.
void PetManager::SummonPet(const std::string& inPetID, const std::string& inFragmentUID,
                           std::function<void(const ItemData*)> inCallback) {
  static constexpr std::string_view kRoute = "PetHandler.SummonPet";
  boost::json::object body{{PetIDKey, inPetID}, {ItemManager::ItemUIDKey, inFragmentUID}};
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, inPetID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<CreateItemResult> result = MapReply<CreateItemResult>(inError, inReply, kService, kRoute);
            if (!result || !AccountData()) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            ::ItemManager& items = *AccountManager->ItemManager;
            const PetStaticData* pet = PetStaticData::GetPetStaticData(inPetID);
            // Found before the merge, by the pet's own fragment id: the stack the
            // server spent from, whatever was sent.
            const ItemData* fragments = pet && !pet->FragmentID.empty() ? items.GetItemByID(pet->FragmentID) : nullptr;
            // The id is copied because the merge may change the item list that fragments points
            // into.
            const std::string fragmentUID = fragments ? fragments->UID() : std::string();
            items.ProcessCreateItemResult(*result);
            // An id is set only when the pet row was found, so pet cannot be null here.
            if (!fragmentUID.empty()) items.CostItem(fragmentUID, pet->FragmentCount);
            if (result->Items.empty()) {
              engine::Log::Errorf("[PetManager] {}: the reply grants no item", kRoute);
              if (inCallback) inCallback(nullptr);
              return;
            }
            const ItemData& first = result->Items.front();
            // Prefers the stored copy, which outlives this handler; the fallback is the reply's
            // own item and is good only during the callback.
            const ItemData* stored = first.UID().empty() ? nullptr : items.GetItemByUID(first.UID());
            if (inCallback) inCallback(stored ? stored : &first);
          }));
}

void PetManager::AddClass(const ItemData& inPetItem, std::function<void(const ItemData*)> inCallback) {
  // A class-up asks for the energy bonus to be worked out again.
  Upgrade("PetHandler.AddClass", inPetItem, true, std::move(inCallback));
}

void PetManager::Awakening(const ItemData& inPetItem, std::function<void(const ItemData*)> inCallback) {
  // Awakening takes the same path but leaves the energy bonus as it was.
  Upgrade("PetHandler.Awakening", inPetItem, false, std::move(inCallback));
}

// The shared path of class-up and awakening: replace the pet, take off what the server says was
// spent, then refresh the fates.
void PetManager::Upgrade(std::string_view inRoute, const ItemData& inPetItem, bool inRefreshEnergy,
                         std::function<void(const ItemData*)> inCallback) {
  ::AccountData* data = AccountData();
  boost::json::object body{{PetUIDKey, inPetItem.UID()}, {::AccountManager::IDKey, data ? data->ID() : std::string()}};
  AccountManager->HttpManager->Request(
      std::string(inRoute), std::move(body),
      AccountManager->WhileAlive([this, route = std::string(inRoute), inRefreshEnergy, inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        std::optional<PetUpgradeResult> result = MapReply<PetUpgradeResult>(inError, inReply, kService, route);
        ::AccountData* data = AccountData();
        if (!result || !NamesItem(result->NewPetItem, route) || !data || !data->Info) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        ::ItemManager& items = *AccountManager->ItemManager;
        // NowMoney is the balance after the cost, so it is assigned and not subtracted.
        data->Info->Money = result->NowMoney;
        items.UpdateClientItem(result->NewPetItem);
        for (const auto& [uid, count] : result->CostItems) items.CostItem(uid, count);
        const PetFateData& fates = AccountManager->PetFateManager->GetPetFateData(true);
        // Uses the record just rebuilt, so the bonus reflects the pet's new class.
        if (inRefreshEnergy) data->Info->PetAddMaxEnergy = AccountBuffManager::PetAddMaxHP(fates);
        if (inCallback) inCallback(items.GetItemByUID(result->NewPetItem.UID()));
      }));
}

// Answers one of two questions by whether the item is owned: an unowned pet needs enough fragments
// to be summoned, an owned one needs the fragments and material of its next class step. Exact
// amounts pass: 30 fragments meet a cost of 30, 29 do not.
bool PetManager::IsCanSummonOrAddClass(std::string_view inItemID) const {
  const ::ItemManager& items = *AccountManager->ItemManager;
  const ItemData* owned = items.GetItemByID(inItemID);
  if (!owned) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(inItemID);
    const PetStaticData* pet = row ? PetStaticData::GetPetStaticData(row->PetID()) : nullptr;
    if (!pet) return false;
    const ItemData* fragments = pet->FragmentID.empty() ? nullptr : items.GetItemByID(pet->FragmentID);
    return fragments && fragments->Count >= pet->FragmentCount;
  }
  const PetClassRefrenceStaticData* step = owned->PetData ? owned->PetData->PetClassRefrenceStaticData() : nullptr;
  // Without a class row there is no step to take, so the answer is no.
  if (!step) return false;
  const ItemData* fragments = step->FragmentID.empty() ? nullptr : items.GetItemByID(step->FragmentID);
  if (!fragments || fragments->Count < step->FragmentCount) return false;
  // The step must name a material as well as a fragment, and both must be held in full.
  const ItemData* material = step->material_1.empty() ? nullptr : items.GetItemByID(step->material_1);
  return material && material->Count >= step->cost_1;
}

// Lists pets in three groups: those ready to summon, the owned, then those still short of
// fragments. The first and last groups appear only when inIncludeNotOwned is set.
std::vector<std::shared_ptr<PetData>> PetManager::SortingPetDataList(bool inIncludeNotOwned) const {
  const ::ItemManager& items = *AccountManager->ItemManager;
  const ::AccountData* data = AccountData();
  std::vector<std::shared_ptr<PetData>> ready, owned, notReady;
  for (const ItemStaticData* row : ItemStaticData::GetAllPetStaticData("")) {
    // With no account each row is skipped and the list comes back empty; rows whose version is not
    // active are left out as well.
    if (!data || !AccountManager->VersionControlManager->IsVersionActive(row->VersionControl)) continue;
    if (const ItemData* item = items.GetItemByID(row->ID)) {
      // The list shares the account's own PetData, so a change made through it changes the owned
      // pet. An item without PetData is left out and does not fall through to the unowned pets.
      if (item->PetData) owned.push_back(item->PetData);
      continue;
    }
    if (!inIncludeNotOwned) continue;
    // An unowned pet gets a new record made from its id alone, which is not added to the account.
    auto placeholder = std::make_shared<PetData>(row->PetID());
    const PetStaticData* pet = placeholder->PetStaticData();
    const int32_t have = pet ? CountOfFirst(items, pet->FragmentID) : 0;
    // Without its pet row a pet cannot be summoned: it waits with the rest.
    (pet && have >= pet->FragmentCount ? ready : notReady).push_back(std::move(placeholder));
  }
  // Element decides before class, both descending: element 2 at class 1 comes before element 1 at
  // class 5. std::sort is not stable, so pets equal in both have no fixed order.
  std::sort(owned.begin(), owned.end(), [](const auto& a, const auto& b) {
    if (ElementOf(*a) != ElementOf(*b)) return ElementOf(*a) > ElementOf(*b);
    return a->Class > b->Class;
  });
  // Same element order, but ties go by ascending pet number. Comparing as numbers puts 9 before
  // 12, which text order would reverse.
  std::sort(notReady.begin(), notReady.end(), [](const auto& a, const auto& b) {
    if (ElementOf(*a) != ElementOf(*b)) return ElementOf(*a) > ElementOf(*b);
    return PetNumber(*a) < PetNumber(*b);
  });
  // The ready group is not sorted and keeps the order of the static table.
  std::vector<std::shared_ptr<PetData>> result = std::move(ready);
  result.insert(result.end(), owned.begin(), owned.end());
  result.insert(result.end(), notReady.begin(), notReady.end());
  return result;
}
