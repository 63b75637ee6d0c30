/*
 * Sends the hero requests and writes their answers into the account's hero map, which is keyed by
 * character ID. Most replies take one path: MapReply turns the JSON into a record, PutRole or
 * PutRoles stores it, then items and quest progress are settled locally and the callback runs. The
 * account data is tested again in each reply, since it may be gone by then. Two further methods
 * send nothing: GetRoleFateData lists the fates a set of heroes fulfils, and SortRoleList builds
 * the ordered hero list.
 */
#include "hero/RoleManager.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/AllRoleResult.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/RoleAddClassResult.h"
#include "hero/model/RoleAddExpRequest.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A hero record the hero map can key; a reply without the character ID
// cannot be stored anywhere.
std::optional<RoleData> MapRole(const WWWError* inError, const boost::json::object* inReply, std::string_view inRoute) {
  // Nothing comes back when the reply cannot be mapped, so callers need only one test for every
  // failure.
  std::optional<RoleData> role = MapReply<RoleData>(inError, inReply, "RoleManager", inRoute);
  if (role && role->StaticID.empty()) {
    engine::Log::Errorf("[RoleManager] {}: the hero in the answer has no StaticID", inRoute);
    return std::nullopt;
  }
  return role;
}

// The record replaces whatever the hero map held under its character ID.
RoleData& PutRole(AccountData& inData, RoleData inRole) {
  // The ID is copied first, because the record that holds it is moved away in the next call.
  const std::string id = inRole.StaticID;
  return inData.RoleMap.Set(id, std::move(inRole));
}

// The records are moved out, so inRoles must not be read afterwards. Heroes missing from the list
// keep their entry in the map: this merges and does not replace.
void PutRoles(AccountData& inData, std::vector<RoleData>& inRoles, std::string_view inRoute) {
  for (RoleData& role : inRoles) {
    if (role.StaticID.empty()) {
      engine::Log::Errorf("[RoleManager] {}: a hero without StaticID is left out", inRoute);
      continue;
    }
    PutRole(inData, std::move(role));
  }
}

boost::json::object RoleBody(const std::string& inRoleID) {
  boost::json::object body;
  body[RoleManager::RoleIDKey] = inRoleID;
  return body;
}

// The fight value the hero list compares: truncated toward zero.
int64_t ListedFightValue(float inValue) {
  // NaN must be caught here: clamp would let it through, and converting it to an integer is
  // undefined.
  if (std::isnan(inValue)) return 0;
  // The largest float below 2^31. The limit keeps infinities and huge values convertible; 1234.9
  // becomes 1234, so it ties with 1234.2.
  constexpr float kMax = 2147483520.0f;
  return static_cast<int64_t>(std::trunc(std::clamp(inValue, -kMax, kMax)));
}

int32_t ElementOf(const RoleData& inRole) {
  const CharacterStaticData* row = inRole.CharacterStaticData();
  // A hero without a static row counts as element 0, which the descending sorts place after every
  // positive element.
  return row ? row->Element : 0;
}

// Character IDs are numbers in text form; anything else sorts as 0.
int64_t NumericID(std::string_view inID) {
  int64_t value = 0;
  return DataTable::TryParseInt64(inID, value) ? value : 0;
}

}  // namespace

RoleManager::RoleManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void RoleManager::QueryRole(const std::string& inRoleID, RoleCallback inCallback) {
  static constexpr std::string_view kRoute = "RoleHandler.QueryRole";
  AccountManager->HttpManager->Request(
      std::string(kRoute), RoleBody(inRoleID),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<RoleData> role = MapRole(inError, inReply, kRoute);
        // A failed reply and a missing account look the same to the caller: both give null.
        if (!role || !AccountManager->AccountData) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        const RoleData& stored = PutRole(*AccountManager->AccountData, std::move(*role));
        // The pointer leads into the hero map, where a later reply for the same hero overwrites
        // the record.
        if (inCallback) inCallback(&stored);
      }));
}

void RoleManager::QueryAllRole(std::function<void()> inCallback) {
  static constexpr std::string_view kRoute = "RoleHandler.QueryAllRole";
  AccountManager->HttpManager->Request(
      std::string(kRoute), boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<AllRoleResult> result = MapReply<AllRoleResult>(inError, inReply, "RoleManager", kRoute);
        if (result && AccountManager->AccountData) PutRoles(*AccountManager->AccountData, result->Roles, kRoute);
        // Runs on failure too and carries no result, so the caller has to look at the hero map
        // itself.
        if (inCallback) inCallback();
      }));
}

void RoleManager::ChangeSkin(const std::string& inRoleID, const std::string& inSkinID,
                             std::function<void(bool)> inCallback) {
  static constexpr std::string_view kRoute = "RoleHandler.ChangeSkin";
  // Refused before any request is sent; the callback then runs before this method returns.
  if (!AccountManager->AccountData || !AccountManager->AccountData->GetRoleDataByID(inRoleID)) {
    engine::Log::Warningf("[RoleManager] {}: the account has no hero '{}'", kRoute, inRoleID);
    if (inCallback) inCallback(false);
    return;
  }
  // A default skin is the hero's own look, which the record keeps as "".
  int32_t number = 0;
  // A numeric ID up to SkinProtectID becomes the empty string, while a larger number or a text
  // that is no number is sent unchanged. The same value goes to the server and, after success,
  // into the record.
  const std::string skin = DataTable::TryParseInt32(inSkinID, number) && number <= SkinProtectID ? "" : inSkinID;
  boost::json::object body = RoleBody(inRoleID);
  body[SkinIDKey] = skin;
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, inRoleID, skin, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            const bool ok = !inError && inReply;
            if (ok && AccountManager->AccountData) {
              // The hero is looked up again by ID, because a pointer taken before the request
              // could be stale by the time of the reply.
              if (RoleData* role = AccountManager->AccountData->GetRoleDataByID(inRoleID)) role->SkinID = skin;
            }
            if (inCallback) inCallback(ok);
          }));
}

void RoleManager::SummonRole(const std::string& inRoleID, const ItemData& inFragment, RoleCallback inCallback) {
  static constexpr std::string_view kRoute = "RoleHandler.SummonRole";
  boost::json::object body = RoleBody(inRoleID);
  body[ItemManager::ItemUIDKey] = inFragment.UID();
  // The fragment's UID is copied into the callback, since the caller's item need not live until
  // the reply.
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inRoleID, uid = inFragment.UID(), inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        std::optional<RoleData> role = MapRole(inError, inReply, kRoute);
        ::AccountData* data = AccountManager->AccountData.get();
        if (!role || !data) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // The fragments are taken off locally only after the server's hero has arrived. Without a
        // static row for the hero nothing is taken off.
        if (const CharacterStaticData* row = CharacterStaticData::GetStaticData(inRoleID))
          AccountManager->ItemManager->CostItem(uid, row->FragmentCount);
        // The login below replaces the hero map, so the callback gets its own copy.
        auto summoned = std::make_shared<RoleData>(PutRole(*data, std::move(*role)));
        // Without account info there is nothing to log in with, so the callback gets the hero
        // straight away.
        if (!data->Info) {
          if (inCallback) inCallback(summoned.get());
          return;
        }
        // The login's own error is ignored: the summon has already succeeded, and the callback
        // gets the hero in any case.
        AccountManager->Login(LoginInfo(*data->Info), [summoned, inCallback](const WWWError*, const AccountInfoList*) {
          if (inCallback) inCallback(summoned.get());
        });
      }));
}

void RoleManager::AddExp(const std::string& inRoleID, const InsertionOrderedMap<int32_t>& inMaterials,
                         AddExpCallback inCallback) {
  static constexpr std::string_view kRoute = "RoleHandler.AddExp";
  RoleAddExpRequest request{inRoleID, inMaterials};
  AccountManager->HttpManager->Request(
      std::string(kRoute), JsonSerializer::s_JsonSerializer.SerializeToJson(request),
      AccountManager->WhileAlive([this, inMaterials, inCallback](const WWWError* inError,
                                                                 const boost::json::object* inReply) {
        std::optional<RoleData> role = MapRole(inError, inReply, kRoute);
        ::AccountData* data = AccountManager->AccountData.get();
        if (!role || !data) {
          // The error is passed on, but it may be null as well, when the reply could not be mapped
          // or the account is gone. Callers must therefore test the hero, not only the error.
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        // Done before the record is stored, so the map receives it with its attributes already
        // reset.
        role->ResetAttribute(*data);
        const std::string id = role->StaticID;
        engine::Log::Infof("[RoleManager] {} answered: hero '{}' level {}, exp {}", kRoute, id, role->Level, role->Exp);
        PutRole(*data, std::move(*role));
        // Summed in 64 bits and then limited to the int range the quest call takes. Three of one
        // material and five of another report 8.
        int64_t total = 0;
        for (const auto& [uid, count] : inMaterials) total += count;
        AccountManager->QuestManager->ProcessQuestProgress(
            QuestType::HeroDrink, static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max())), 0);
        AccountManager->ItemManager->CostItems(inMaterials);
        // The hero is fetched from the map again, since the local record was moved into it.
        if (inCallback) inCallback(nullptr, data->GetRoleDataByID(id));
      }));
}

void RoleManager::AddClass(const std::string& inRoleID, const ItemData& inFragment, RoleCallback inCallback) {
  static constexpr std::string_view kRoute = "RoleHandler.AddClass";
  boost::json::object body = RoleBody(inRoleID);
  body[ItemManager::ItemUIDKey] = inFragment.UID();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inRoleID, uid = inFragment.UID(), inCallback](
                                     const WWWError* inError, const boost::json::object* inReply) {
        std::optional<RoleAddClassResult> result = MapReply<RoleAddClassResult>(inError, inReply, "RoleManager", kRoute);
        ::AccountData* data = AccountManager->AccountData.get();
        if (!result || !data) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // The price is the class the hero had before this reply.
        if (const RoleData* before = data->GetRoleDataByID(inRoleID)) {
          // This has to come before PutRoles, which overwrites the old class. For a hero going
          // from class 2 to 3, the row of class 2 gives the cost.
          if (const CharacterClassRefrenceStaticData* classRow = before->CharacterClassRefrenceStaticData())
            AccountManager->ItemManager->CostItem(uid, classRow->FragmentCount);
        }
        PutRoles(*data, result->AllRole, kRoute);
        RoleData* role = data->GetRoleDataByID(inRoleID);
        // Only the raised hero has its attributes reset here; the others from the reply are stored
        // as they came.
        if (role) role->ResetAttribute(*data);
        // The balance is the server's figure, not one worked out here.
        if (data->Info) data->Info->Money = result->NowMoney;
        if (inCallback) inCallback(role);
      }));
}

void RoleManager::SetTeached(const std::string& inRoleID, std::function<void()> inCallback) {
  static constexpr std::string_view kRoute = "RoleHandler.SetTeached";
  AccountManager->HttpManager->Request(
      std::string(kRoute), RoleBody(inRoleID),
      AccountManager->WhileAlive(
          [this, inRoleID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            if (!inError && inReply && AccountManager->AccountData) {
              // The flag changes only after the server accepts it, while the callback runs either
              // way.
              if (RoleData* role = AccountManager->AccountData->GetRoleDataByID(inRoleID)) role->Teached = true;
            }
            if (inCallback) inCallback();
          }));
}

// Returns the IDs of the hero's fates whose partner is in the given map and strong enough, in
// table order. A null map or a hero without fates gives an empty list.
std::vector<int32_t> RoleManager::GetRoleFateData(std::string_view inRoleID,
                                                  const InsertionOrderedMap<RoleData>* inRoleMap) {
  std::vector<int32_t> ids;
  if (!inRoleMap) return ids;
  const std::vector<const CharacterFateStaticData*>* fates = CharacterFateStaticData::GetFateListByRole(inRoleID);
  if (!fates) return ids;
  for (const CharacterFateStaticData* fate : *fates) {
    const RoleData* partner = inRoleMap->Find(fate->PartnerID);
    if (!partner) continue;
    // A limit of 0 or less asks for nothing. With a limit of 20, a partner at level 19 fails and
    // one at 20 passes; the class limit below works the same way.
    if (fate->PartnerLevel > 0 && partner->Level < fate->PartnerLevel) continue;
    if (fate->PartnerClass > 0 && partner->Class < fate->PartnerClass) continue;
    ids.push_back(fate->ID);
  }
  return ids;
}

// Returns copies in three groups: heroes that can be summoned now, owned heroes, then locked ones.
// Without isIncludeFake only the owned group is filled.
std::vector<RoleData> RoleManager::SortRoleList(bool isIncludeFake) const {
  std::vector<RoleData> owned;
  std::vector<RoleData> summonable;
  std::vector<RoleData> locked;
  const ::AccountData* data = AccountManager->AccountData.get();
  if (data)
    for (const auto& [id, role] : data->RoleMap) owned.push_back(role);
  if (isIncludeFake) {
    for (const CharacterStaticData* row : CharacterStaticData::GetAllPlayer()) {
      // An owned hero is already in the first list and would otherwise appear twice.
      if (data && data->RoleMap.Contains(row->ID)) continue;
      if (!AccountManager->VersionControlManager->IsVersionActive(row->VersionControl)) continue;
      // Holding exactly the needed count is enough: 30 of 30 makes the hero summonable, 29 or no
      // such item leaves it locked.
      const ItemData* fragments = AccountManager->ItemManager->GetItemByID(row->FragmentID);
      (fragments && fragments->Count >= row->FragmentCount ? summonable : locked).emplace_back(*row);
    }
  }
  // Higher element first, then higher fight value. The sort is stable, so ties keep the hero map's
  // order.
  std::stable_sort(owned.begin(), owned.end(), [](const RoleData& a, const RoleData& b) {
    const int32_t ea = ElementOf(a), eb = ElementOf(b);
    if (ea != eb) return ea > eb;
    return ListedFightValue(a.FV) > ListedFightValue(b.FV);
  });
  std::stable_sort(locked.begin(), locked.end(), [](const RoleData& a, const RoleData& b) {
    const int32_t ea = ElementOf(a), eb = ElementOf(b);
    if (ea != eb) return ea > eb;
    // Compared as numbers, so "9" comes before "10", which a text comparison would reverse.
    return NumericID(a.StaticID) < NumericID(b.StaticID);
  });
  // The summonable heroes lead the list and are not sorted; they keep the order of GetAllPlayer.
  std::vector<RoleData> list = std::move(summonable);
  for (RoleData& role : owned) list.push_back(std::move(role));
  for (RoleData& role : locked) list.push_back(std::move(role));
  return list;
}
