/*
 * Decides which custom store offers are listed, which may pop up now, and which of them an event
 * actually fires. A trigger refresh narrows the offers in stages: GetCanADList filters on switch,
 * level, purchases and cooldown, CheckCondition tests the survivors against the account and the
 * event, and a random draw settles the rest. The window list, the pop-up list and the Queue
 * condition all read the account's records, which UpdateRecord keeps at one per offer. The pointer
 * lists lead into StoreList, so they hold only while that vector is neither changed nor replaced.
 */
#include "store/model/NetCustomStore.h"

#include "foundation/core/MathHelper.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <charconv>
#include <optional>

namespace {

using Condition = CustomStoreProduct::ECustomStore_ADCondition;

// A decimal digit string; none for anything else (signs, blanks, overflow).
std::optional<int64_t> Number(std::string_view inText) {
  if (inText.empty()) return std::nullopt;
  // from_chars would accept a leading minus, so "-5" has to be turned away here; "12a" ends here
  // as well.
  for (char c : inText)
    if (c < '0' || c > '9') return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  // Digits alone can still exceed int64_t, which from_chars reports through error.
  if (error != std::errc() || end != inText.data() + inText.size()) return std::nullopt;
  return value;
}

// Whether the value is a number at least (or below) the given one; a
// malformed value fails either way.
bool AtLeast(int64_t inHave, std::string_view inValue) {
  const std::optional<int64_t> need = Number(inValue);
  return need && inHave >= *need;
}
// The limit itself is excluded: 10 is not below "10", while AtLeast accepts it.
bool Below(int64_t inHave, std::string_view inValue) {
  const std::optional<int64_t> limit = Number(inValue);
  return limit && inHave < *limit;
}

// Takes the count of the first entry with that id and adds up no further ones; an item the account
// lacks counts as 0.
int64_t ItemCount(const AccountData& inAccount, std::string_view inItemID) {
  for (const ItemData& item : inAccount.Items)
    if (item.StaticID() == inItemID) return item.Count;
  return 0;
}

// Without Info the level is 0, so offers with a positive LevelLimit are held back.
int AccountLevel(const AccountData& inAccount) { return inAccount.Info ? inAccount.Info->Level : 0; }

}  // namespace

// Copies the offers, so the result stays usable after StoreList changes, unlike the pointers from
// GetCanADList.
std::vector<CustomStoreProduct> CustomStoreData::GetShowStoreList(int inAccountLevel) const {
  std::vector<CustomStoreProduct> shown;
  for (const CustomStoreProduct& product : StoreList) {
    if (!product.IsOn()) continue;
    // A LevelLimit of 0 means no limit; with 10, level 9 is skipped and level 10 passes.
    if (product.LevelLimit != 0 && inAccountLevel < product.LevelLimit) continue;
    const std::shared_ptr<CustomStoreRecord> record = GetRecord(product.StoreID());
    // A triggered offer needs a record whose trigger is on; with no record at all it stays hidden.
    if (product.IsOnByTrigger && !(record && record->IsTriggerOn)) continue;
    if (product.IsOneTime() && record && record->BuyCount > 0) continue;
    shown.push_back(product);
  }
  return shown;
}

// Writing into the held object instead of replacing it keeps the pointers current that others
// already got from Link or GetRecord.
void CustomStoreData::UpdateRecord(const CustomStoreRecord& inRecord) {
  if (const std::shared_ptr<CustomStoreRecord> held = GetRecord(inRecord.StoreID))
    held->Clone(inRecord);
  else
    RecordList.push_back(std::make_shared<CustomStoreRecord>(inRecord));
}

// The result points into GroupList and must not be kept across a change to that vector.
const CustomStoreGroup* CustomStoreData::GetGroup(std::string_view inGroupID) const {
  for (const CustomStoreGroup& group : GroupList)
    if (group.GroupID == inGroupID) return &group;
  return nullptr;
}

std::shared_ptr<CustomStoreRecord> CustomStoreData::GetRecord(std::string_view inStoreID) const {
  for (const std::shared_ptr<CustomStoreRecord>& record : RecordList)
    if (record && record->StoreID == inStoreID) return record;
  return nullptr;
}

std::vector<const CustomStoreProduct*> NetCustomStore::GetCanADList(const AccountData& inAccount) const {
  std::vector<const CustomStoreProduct*> list;
  if (!CustomStoreData) return list;
  // Read once, so that all offers are judged against the same moment.
  const DateTime now = TimeHelper::NowTime();
  const int level = AccountLevel(inAccount);
  for (const CustomStoreProduct& product : CustomStoreData->StoreList) {
    if (!product.IsOn()) continue;
    if (product.LevelLimit != 0 && level < product.LevelLimit) continue;
    // An offer without a record has no count or cooldown to fail and goes straight in. With
    // BuyLimit 3, a BuyCount of 2 passes and 3 does not; a NextADTime equal to now already passes.
    if (const std::shared_ptr<CustomStoreRecord> record = CustomStoreData->GetRecord(product.StoreID()))
      if (record->BuyCount >= product.BuyLimit || record->NextADTime > now) continue;
    list.push_back(&product);
  }
  return list;
}

std::vector<const CustomStoreProduct*> NetCustomStore::GetCanTriggerList(const AccountData& inAccount,
                                                                         const CustomStoreTriggerEvent& inEvent) const {
  std::vector<const CustomStoreProduct*> fired;
  if (!CustomStoreData) return fired;
  for (const CustomStoreProduct* product : GetCanADList(inAccount)) {
    // The first failing condition ends the check. An empty condition list leaves this true, so
    // such an offer goes straight to the draw.
    bool holds = true;
    for (const CustomStoreADConditionData& condition : product->AD_ConditionList) {
      if (!CheckCondition(condition, inAccount, inEvent)) {
        holds = false;
        break;
      }
    }
    if (!holds) continue;
    // Drawing after the conditions keeps failed offers from using up random numbers. An
    // AD_Probability of 0.25 fires when the draw is 0.25 or less.
    if (MathHelper::RandomFloat(0, 1) <= product->AD_Probability) fired.push_back(product);
  }
  return fired;
}

// Value1 and Value2 change meaning with the kind: Value1 is either the number itself or the id of
// what is tested, and in the second case Value2 may carry the number.
bool NetCustomStore::CheckCondition(const CustomStoreADConditionData& inCondition, const AccountData& inAccount,
                                    const CustomStoreTriggerEvent& inEvent) const {
  const std::string& v1 = inCondition.Value1;
  const std::string& v2 = inCondition.Value2;
  switch (inCondition.Condition) {
    case Condition::AccountLevel:
      return AtLeast(AccountLevel(inAccount), v1);
    case Condition::StagePass:
      return inAccount.CheckScenePass(v1);
    case Condition::Role:
      return inAccount.RoleMap.Contains(v1);
    case Condition::RoleClass: {
      const RoleData* hero = inAccount.RoleMap.Find(v1);
      return hero && AtLeast(hero->Class, v2);
    }
    case Condition::RoleFragment: {
      const RoleData* hero = inAccount.RoleMap.Find(v1);
      // A role the account lacks, or one already at its top class, fails before its class row is
      // read.
      if (!hero || hero->IsMaxClass()) return false;
      const ::CharacterClassRefrenceStaticData* row = hero->CharacterClassRefrenceStaticData();
      const std::optional<int64_t> gap = Number(v2);
      if (!row || !gap) return false;
      const int64_t need = row->FragmentCount;
      const int64_t have = ItemCount(inAccount, row->FragmentID);
      // Holds when the account is short of fragments by no more than the gap: with need 50 and gap
      // 10, a count from 40 to 49 holds, while 39 and 50 do not.
      return have < need && need - have <= *gap;
    }
    case Condition::BuyGift:
      return inEvent.StoreID == v1;
    case Condition::ItemLess:
      // Money and energy are kept in Info, not in Items, so they are compared there; without Info
      // the condition fails.
      if (v1 == ItemStaticData::MoneyItemID) return inAccount.Info && Below(inAccount.Info->Money, v2);
      if (v1 == ItemStaticData::EnergyItemID) return inAccount.Info && Below(inAccount.Info->Energy, v2);
      return AtLeast(ItemCount(inAccount, v1), v2);
    case Condition::StageFail:
      if (inEvent.FailStage.empty()) return v1.empty();
      return inEvent.LiveStage && !v1.empty() && inEvent.LiveStage->BossType == v1;
    case Condition::LuckyCat: {
      if (inEvent.LuckyCatStep.empty()) return false;
      const std::optional<int64_t> step = Number(inEvent.LuckyCatStep);
      return step && AtLeast(*step, v1);
    }
    case Condition::Queue: {
      // With no offer named there is nothing to wait for. Otherwise the named offer must have its
      // trigger on and at least one purchase, and a missing record fails.
      if (v1.empty()) return true;
      const std::shared_ptr<CustomStoreRecord> record = CustomStoreData ? CustomStoreData->GetRecord(v1) : nullptr;
      return record && record->IsTriggerOn && record->BuyCount >= 1;
    }
    // An unrecognised kind holds just as None does, so it does not keep an offer from firing.
    case Condition::None:
    default:
      return true;
  }
}

std::shared_ptr<CustomGiftData> NetCustomStore::GetGift(std::string_view inGiftID) const {
  for (const std::shared_ptr<CustomGiftData>& gift : GiftList)
    if (gift && gift->Info._id == inGiftID) return gift;
  return nullptr;
}

// Overwrites both pointers with what is held at the time of the call, so an offer linked before
// its record arrived has to be linked again. A missing record does not affect the result.
bool NetCustomStore::Link(CustomStoreProduct& ioProduct) const {
  ioProduct.GiftData = GetGift(ioProduct.GiftID);
  ioProduct.Record = CustomStoreData ? CustomStoreData->GetRecord(ioProduct.StoreID()) : nullptr;
  return ioProduct.GiftData != nullptr;
}
