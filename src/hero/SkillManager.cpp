/*
 * Loads the account's skill list, sends skill upgrades and works out whether one can be paid for.
 * An upgrade is not checked before it is sent: CheckSkillUpgradeCost and CanUpgradeSkill are there
 * for callers to ask first. After a successful reply the price is taken from the local account and
 * the skill's level raised there, without fetching the list again. The material part remembers
 * which inventory stacks matter for upgrades and hands them out in the form CanUpgradeSkill takes.
 */
#include "hero/SkillManager.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillDataList.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "net/ConnectionUI.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"

#include <limits>
#include <utility>

namespace {

// An empty ID gives the bare prefix, which still differs from the empty text that stands for
// success.
std::string ErrorKey(std::string_view inID) { return std::string(SkillManager::ErrorMessageKey) + std::string(inID); }

}  // namespace

SkillManager::SkillManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// The callback gets no result: it runs after a failure too, and the account then keeps the skills
// it had.
void SkillManager::QuerySkillList(std::function<void()> inCallback) {
  static constexpr std::string_view kRoute = "SkillHandler.QuerySkillList";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  ConnectionUI::Show(QuerySkillListFlag);
  RequestCallback answer =
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (!inError && inReply && AccountManager->AccountData) {
          // The answer is read into a value of its own and moved over only when complete, so an
          // unreadable one cannot leave a half-filled list.
          JsonResult<SkillDataList> skills = JsonSerializer::s_JsonSerializer.Deserialize<SkillDataList>(*inReply);
          if (skills)
            AccountManager->AccountData->Skills = std::move(skills).value();
          else
            engine::Log::Errorf("[SkillManager] {}: the answer does not map: {}", kRoute, skills.error().ToString());
        }
        if (inCallback) inCallback();
      });
  // The overlay goes whatever happens to the account root.
  AccountManager->HttpManager->Request(std::string(kRoute), std::move(body),
                                       [answer](const WWWError* inError, const boost::json::object* inReply) {
                                         // Hidden before the answer is passed on, so the caller's
                                         // callback already runs without the overlay.
                                         ConnectionUI::Hide(QuerySkillListFlag);
                                         answer(inError, inReply);
                                       });
}

// Success reaches the callback as the empty text, failure as a message key. The clone keeps the
// skill as it was when sent, so the price stays that of the old level even if the account's skill
// changes before the reply.
void SkillManager::SkillUpgrade(const std::string& inRole, const SkillData& inSkillData,
                                std::function<void(const std::string&)> inCallback) {
  static constexpr std::string_view kRoute = "SkillHandler.SkillUpgrade";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  body[CharGenreKey] = inRole;
  body[GenreKey] = inSkillData.Genre;
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inRole, before = inSkillData.Clone(), inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        if (inError || !inReply) {
          if (inCallback) inCallback(ErrorKey(inError ? inError->ID : std::string()));
          return;
        }
        AccountManager->QuestManager->ProcessQuestProgress(QuestType::SkillUpgradeCount, 1, 0);
        int32_t roleNumber = 0;
        // A role ID that is no 32-bit integer still counts for the general quest above and only
        // misses the one for its role.
        if (DataTable::TryParseInt32(inRole, roleNumber))
          AccountManager->QuestManager->ProcessQuestProgress(QuestType::SkillUpgradeCount_Role, roleNumber, 1);
        ProcessSkillUpgradeCost(before);
        if (AccountManager->AccountData) {
          // Looked up afresh, because the skill list may have been replaced while the request was
          // under way. At the largest int32 the level stays put, since adding one would overflow.
          SkillData* skill = AccountManager->AccountData->Skills.GetSkillData(inRole, before.Genre);
          if (skill && skill->Level < std::numeric_limits<int32_t>::max()) skill->Level += 1;
        }
        if (inCallback) inCallback(std::string());
      }));
}

// Judges only by its arguments and gives a plain yes or no. A material missing from inItems counts
// as not enough, while a stack of exactly the needed count passes.
bool SkillManager::CanUpgradeSkill(const RoleData& inRole, const SkillData* inSkill, int inMoney,
                                   const MaterialMap& inItems) {
  if (!inSkill || !inSkill->StaticData() || inSkill->Level == 0) return false;
  const SkillUpgradeStaticData* next = inSkill->UpgradeStaticData();
  if (!next) return false;
  if (inRole.Level < next->RoleLevel) return false;
  if (inMoney < next->CostMoney) return false;
  for (const auto& [id, count] : next->MaterialsInForce()) {
    auto it = inItems.find(id);
    if (it == inItems.end() || !it->second || it->second->Count < count) return false;
  }
  return true;
}

// The first failed check decides the key: top level, then hero level, money and materials. The
// empty text means the upgrade can be paid for. Without account info the money counts as 0, so
// only an upgrade that costs none gets past that check.
std::string SkillManager::CheckSkillUpgradeCost(const RoleData& inRole, const SkillData& inSkill) const {
  const SkillUpgradeStaticData* next = inSkill.UpgradeStaticData();
  if (!next) return ErrorKey(SkillMaxLevelError);
  if (inRole.Level < next->RoleLevel) return ErrorKey(RoleLevelError);
  const ::AccountData* data = AccountManager->AccountData.get();
  const int money = data && data->Info ? data->Info->Money : 0;
  if (money < next->CostMoney) return ErrorKey(MoneyError);
  for (const auto& [id, count] : next->MaterialsInForce()) {
    const ItemData* stack = AccountManager->ItemManager->GetItemByID(id);
    if (!stack || stack->Count < count) return ErrorKey(MaterialError);
  }
  return {};
}

// The price row is found from inSkill itself, so it must be passed as it was before the upgrade.
void SkillManager::ProcessSkillUpgradeCost(const SkillData& inSkill) {
  const SkillUpgradeStaticData* next = inSkill.UpgradeStaticData();
  if (!next) return;
  if (next->CostMoney > 0) AccountManager->AddMoney(-next->CostMoney);
  for (const auto& [id, count] : next->MaterialsInForce()) {
    if (ItemData* stack = AccountManager->ItemManager->GetItemByID(id)) stack->Count -= count;
  }
}

// Rebuilds both collections from the table and the current inventory. A material without a stack
// gets no UID until UpdateMaterialItem reports one.
void SkillManager::InitMaterialItem() {
  m_MaterialItemUIDs.clear();
  const std::set<std::string> ids = SkillUpgradeStaticData::GetAllMaterialItemIDs();
  MaterialItemIDs = std::set<std::string, std::less<>>(ids.begin(), ids.end());
  for (const std::string& id : MaterialItemIDs) {
    if (const ItemData* stack = AccountManager->ItemManager->GetItemByID(id)) m_MaterialItemUIDs[id] = stack->UID();
  }
}

void SkillManager::UpdateMaterialItem(const ItemData& inItem) {
  // The list is filled on first use, so no separate set-up call is needed before reporting an
  // item.
  if (MaterialItemIDs.empty()) InitMaterialItem();
  if (MaterialItemIDs.contains(inItem.StaticID())) m_MaterialItemUIDs[inItem.StaticID()] = inItem.UID();
}

// UIDs are stored and turned into pointers at each call, so a stack that has since left the
// inventory is simply absent. The pointers belong to the inventory and should not be kept.
SkillManager::MaterialMap SkillManager::MaterialItemMap() const {
  MaterialMap stacks;
  for (const auto& [id, uid] : m_MaterialItemUIDs) {
    if (const ItemData* stack = AccountManager->ItemManager->GetItemByUID(uid)) stacks.emplace(id, stack);
  }
  return stacks;
}
