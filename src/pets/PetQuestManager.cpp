/*
 * Holds the board of pet quests and sends the requests that change it. A successful reply brings a
 * whole new board, which goes through the PetQuest setter and is sorted there before a callback
 * sees it; a failed one leaves the held board as it was. Changes to items, gold and quest progress
 * are applied after the board and before the callback. The last two functions send nothing: one
 * decides whether the player should be reminded of the board, the other adds up a team's success
 * rate from the tables and the pets' fates.
 */
#include "pets/PetQuestManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "net/ReplyMapping.h"
#include "pets/model/PetData.h"
#include "pets/model/PetDispatchRecords.h"
#include "pets/model/PetFateData.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetQuest.h"
#include "pets/model/PetQuestStaticData.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kService = "PetQuestManager";

// A condition's number as the table's text would print it: 12 as "12",
// 12.5 as "12.5".
std::string ShortestText(float inValue) {
  char buffer[32];
  // Without a format or precision, to_chars writes the fewest characters that read back as the
  // same float and ignores the locale. A whole number such as 12 therefore has no trailing ".0"
  // and can equal a pet id.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), inValue);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Picks the fate skill's rate that belongs to an element condition. Any other condition type gives
// 0, so it adds nothing to a sum.
float ElementRate(const PetFateSkillStaticData& inAbility, PetQuestConditionStaticData::ePetQuestConditionType inType) {
  using Type = PetQuestConditionStaticData::ePetQuestConditionType;
  switch (inType) {
    case Type::NeedLight:
      return inAbility.DispatchRate_Light;
    case Type::NeedDark:
      return inAbility.DispatchRate_Dark;
    case Type::NeedWind:
      return inAbility.DispatchRate_Wind;
    case Type::NeedFire:
      return inAbility.DispatchRate_Fire;
    case Type::NeedIce:
      return inAbility.DispatchRate_Ice;
    case Type::NeedThunder:
      return inAbility.DispatchRate_Thunder;
    case Type::NeedPhysical:
      return inAbility.DispatchRate_Physical;
    default:
      return 0.0f;
  }
}

}  // namespace

PetQuestManager::PetQuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// Null while no account data is held, so callers test it or send an empty id.
AccountData* PetQuestManager::AccountData() const { return AccountManager->AccountData.get(); }

// Replaces the board as a whole; code still holding the old pointer keeps the old board. Sorting
// here keeps the display order for every reader. Null is accepted and empties the cache, so the
// next QueryQuest asks the server again.
void PetQuestManager::PetQuest(std::shared_ptr<::PetQuest> inPetQuest) {
  _PetQuest = std::move(inPetQuest);
  SortQuest();
}

void PetQuestManager::QueryQuest(BoardCallback inCallback) {
  static constexpr std::string_view kRoute = "PetQuestHandler.QueryQuest";
  // A held board is answered at once, before this function returns, and without a request. It may
  // be older than the server's state.
  if (_PetQuest) {
    if (inCallback) inCallback(_PetQuest);
    return;
  }
  ::AccountData* data = AccountData();
  boost::json::object body{{::AccountManager::IDKey, data ? data->ID() : std::string()}};
  // The reply can come after the account root is gone. WhileAlive drops the callback in that case,
  // which is what allows the lambda to capture this.
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::PetQuest> board = MapReply<::PetQuest>(inError, inReply, kService, kRoute);
        if (!board) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        PetQuest(std::make_shared<::PetQuest>(std::move(*board)));
        engine::Log::Infof("[PetQuestManager] {} answered: {} quests", kRoute, _PetQuest->QuestList.size());
        if (inCallback) inCallback(_PetQuest);
      }));
}

// The callback carries no outcome and runs after a failure too. A caller that needs to know
// whether the pets left has to look at the board.
void PetQuestManager::DispatchQuest(const std::string& inQuestID, const std::vector<std::string>& inPetIDs,
                                    std::function<void()> inCallback) {
  static constexpr std::string_view kRoute = "PetQuestHandler.DispatchQuest";
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(DispatchRequest{inQuestID, inPetIDs});
  // The key has to be in the body even if the serializer leaves it out; it is then sent as an
  // empty array.
  if (!body.contains("DispatchPetUID")) body["DispatchPetUID"] = boost::json::array{};
  ::AccountData* data = AccountData();
  body[::AccountManager::IDKey] = data ? data->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<DispatchResult> result = MapReply<DispatchResult>(inError, inReply, kService, kRoute);
        // With no account data left, neither the board nor the pets are touched, so the two cannot
        // drift apart.
        if (result && AccountData()) {
          // Only the board is moved out of the result; PetItems is still whole for the loop that
          // follows.
          PetQuest(std::make_shared<::PetQuest>(std::move(result->PetQuest)));
          for (const ItemData& pet : result->PetItems) AccountManager->ItemManager->UpdateClientItem(pet);
        }
        if (inCallback) inCallback();
      }));
}

// The callback gets the cancelled quest as the new board holds it. It gets null after a failure,
// and also when the new board has no quest of that id.
void PetQuestManager::CancelDispatchQuest(const std::string& inQuestID,
                                          std::function<void(std::shared_ptr<PetQuestData>)> inCallback) {
  static constexpr std::string_view kRoute = "PetQuestHandler.CancelDispatchQuest";
  ::AccountData* data = AccountData();
  boost::json::object body{{::AccountManager::IDKey, data ? data->ID() : std::string()}, {QuestIDKey, inQuestID}};
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, inQuestID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<::PetQuest> board = MapReply<::PetQuest>(inError, inReply, kService, kRoute);
            if (!board) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            PetQuest(std::make_shared<::PetQuest>(std::move(*board)));
            std::shared_ptr<PetQuestData> quest;
            // The search runs on the new board, since quest objects obtained before the reply
            // belong to the old one.
            for (const std::shared_ptr<PetQuestData>& held : _PetQuest->QuestList)
              if (held && held->QuestID == inQuestID) {
                quest = held;
                break;
              }
            if (inCallback) inCallback(std::move(quest));
          }));
}

void PetQuestManager::ComplateQuest(const std::string& inQuestID,
                                    std::function<void(const ComplatePetQuestResult*)> inCallback) {
  Complate("PetQuestHandler.ComplateQuest", inQuestID, std::move(inCallback));
}

void PetQuestManager::ComplateQuest_Fast(const std::string& inQuestID,
                                         std::function<void(const ComplatePetQuestResult*)> inCallback) {
  Complate("PetQuestHandler.ComplateQuest_Fast", inQuestID, std::move(inCallback));
}

// Both ways of completing a quest end here and differ only in the route; what the quick one costs
// comes back in the reply's CostGold.
void PetQuestManager::Complate(std::string_view inRoute, const std::string& inQuestID,
                               std::function<void(const ComplatePetQuestResult*)> inCallback) {
  boost::json::object body{{QuestIDKey, inQuestID}};
  // The route is copied into the lambda as a string, because the view passed in need not live
  // until the reply comes.
  AccountManager->HttpManager->Request(
      std::string(inRoute), std::move(body),
      AccountManager->WhileAlive([this, route = std::string(inRoute), inCallback](const WWWError* inError,
                                                                                  const boost::json::object* inReply) {
        std::optional<ComplatePetQuestResult> result =
            MapReply<ComplatePetQuestResult>(inError, inReply, kService, route);
        if (!result || !AccountData()) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        ProcessComplatePetQuestResult(*result);
        // The pointer leads to a local of this lambda: the receiver must copy what it wants to
        // keep past the callback.
        if (inCallback) inCallback(&*result);
      }));
}

void PetQuestManager::ResetQuest(BoardCallback inCallback) {
  static constexpr std::string_view kRoute = "PetQuestHandler.ResetQuest";
  AccountManager->HttpManager->Request(
      std::string(kRoute), boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::PetQuest> board = MapReply<::PetQuest>(inError, inReply, kService, kRoute);
        ::AccountData* data = AccountData();
        // Info is required because the price is taken from it. Without it the new board is not
        // stored either, and the callback gets null.
        if (!board || !data || !data->Info) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        PetQuest(std::make_shared<::PetQuest>(std::move(*board)));
        // The reply is mapped to a board alone, so the price comes from the local table: 100
        // diamonds and a price of 30 would leave 70. It is taken only after a successful reply.
        data->Info->SetGold(data->Info->Gold() - PublicVariableStaticData::PetQuestResetGold());
        if (inCallback) inCallback(_PetQuest);
      }));
}

void PetQuestManager::ProcessComplatePetQuestResult(ComplatePetQuestResult& inResult) {
  // The board is copied, not moved, because the caller passes the same result on to its callback
  // afterwards.
  PetQuest(std::make_shared<::PetQuest>(inResult.PetQuest));
  ::ItemManager& items = *AccountManager->ItemManager;
  items.ProcessCreateItemResult(inResult.RewardItems);
  for (const ItemData& pet : inResult.PetItems) items.UpdateClientItem(pet);
  // One completion counts as one step of quest progress, by either route and whatever the number
  // of pets sent.
  AccountManager->QuestManager->ProcessQuestProgress(QuestType::PetQuestCount, 1, 0);
  ::AccountData* data = AccountData();
  // The cost is the server's figure, unlike the board reset, which reads its price from a table. A
  // cost of 0 leaves the balance as it is.
  if (data && data->Info) data->Info->SetGold(data->Info->Gold() - inResult.CostGold);
}

// Puts the quests with pets out first and the waiting ones after them, and drops null entries.
// Moving the pointers out leaves the old list full of nulls until it is replaced at the end, so
// nothing may read it in between.
void PetQuestManager::SortQuest() {
  if (!_PetQuest) return;
  std::vector<std::shared_ptr<PetQuestData>> out, waiting;
  for (std::shared_ptr<PetQuestData>& quest : _PetQuest->QuestList) {
    if (!quest) continue;
    (quest->PetDispatchData ? out : waiting).push_back(std::move(quest));
  }
  // The latest finish comes first: 12:00 stands before 10:00. Every quest in this half has
  // dispatch data, so it is read without a test.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a->PetDispatchData->FinishTime > b->PetDispatchData->FinishTime;
  });
  std::stable_sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) {
    const PetQuestStaticData* left = a->PetQuestStaticData();
    const PetQuestStaticData* right = b->PetQuestStaticData();
    // Quests without a table row go last. Two of them count as equal and keep the order the server
    // gave, which also keeps the comparison consistent, as the sort demands.
    if (!left || !right) return left && !right;
    if (left->SortValue != right->SortValue) return left->SortValue > right->SortValue;
    return left->Level > right->Level;
  });
  out.insert(out.end(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
  _PetQuest->QuestList = std::move(out);
}

// True when a quest is finished, or when a quest is waiting while the pets owned and the pets sent
// out differ in number.
bool PetQuestManager::DispatchRemindCheck() const {
  if (!_PetQuest || _PetQuest->QuestList.empty()) return false;
  std::size_t waiting = 0;
  std::size_t petsOut = 0;
  for (const std::shared_ptr<PetQuestData>& quest : _PetQuest->QuestList) {
    if (!quest) continue;
    // A finished quest settles the answer by itself, even with no account data held.
    if (quest->IsComplate()) return true;
    if (quest->PetDispatchData)
      petsOut += quest->PetDispatchData->DispatchPetID.size();
    else
      ++waiting;
  }
  const ::AccountData* data = AccountData();
  if (!data) return false;
  const auto pets = static_cast<std::size_t>(std::count_if(
      data->Items.begin(), data->Items.end(), [](const ItemData& item) { return item.PetData != nullptr; }));
  // With 5 pets owned and 3 out, a waiting quest gives a reminder; with 3 owned and 3 out there is
  // nobody to send.
  return waiting > 0 && pets != petsOut;
}

// Adds up three parts: each pet's base rate, each pet's fate bonus and the bonuses of the quest's
// conditions. The sum is returned as it is, without a cap, so it can pass a full rate. A missing
// quest row gives 0.
float PetQuestManager::QuestSuccessRateByPet(const PetQuestStaticData* inPetQuestStaticData,
                                             const PetFateData& inPetFateData,
                                             const std::vector<const ItemData*>& inDispatchPets) {
  if (!inPetQuestStaticData) return 0.0f;
  std::vector<const PetData*> pets;
  // Empty slots and items that are not pets drop out here, so the loops below can use each pointer
  // without a test.
  for (const ItemData* item : inDispatchPets)
    if (item && item->PetData) pets.push_back(item->PetData.get());

  float rate = 0.0f;
  for (const PetData* pet : pets) {
    // The base rate is looked up by the ability's rate reference and the pet's FeelLevel. If
    // either row is missing only this part is lost; the fate bonus below still counts.
    if (const PetQuestAbilityStaticData* ability = pet->PetQuestAbilityStaticData())
      if (const PetQuestRateRefrenceStaticData* base =
              PetQuestRateRefrenceStaticData::GetStaticData(ability->ComplateRateRefrence, pet->FeelLevel))
        rate += base->ComplateRate;
    rate += inPetFateData.GetFateAbility(pet->PetID).DispatchRate;
  }

  using Type = PetQuestConditionStaticData::ePetQuestConditionType;
  const int32_t openClass = PublicVariableStaticData::OpenLevel_PetQuestAbility();
  for (const std::string& id : inPetQuestStaticData->ConditionList()) {
    const PetQuestConditionStaticData* condition = PetQuestConditionStaticData::GetStaticData(id);
    if (!condition) continue;
    // One pet of the opening class or higher with the condition in its ability list is enough. A
    // second such pet adds nothing, as the bonus is per condition.
    const bool byAbility = std::any_of(pets.begin(), pets.end(), [&id, openClass](const PetData* pet) {
      const PetQuestAbilityStaticData* ability = pet->PetQuestAbilityStaticData();
      if (!ability || pet->Class < openClass) return false;
      const std::vector<std::string> list = ability->AbilityList();
      return std::find(list.begin(), list.end(), id) != list.end();
    });
    // This comes on top of what the type gives below. A PetUnique condition worth 10 brings 20 if
    // its pet is in the team and a pet there also has it as an ability.
    if (byAbility) rate += condition->ComplateRate;

    const auto type = static_cast<Type>(condition->Type);
    const std::string value = ShortestText(condition->Value);
    switch (type) {
      case Type::NeedLight:
      case Type::NeedDark:
      case Type::NeedWind:
      case Type::NeedFire:
      case Type::NeedIce:
      case Type::NeedThunder:
      case Type::NeedPhysical:
        // Here the amount comes from the fates, not from the condition's own rate, and each pet
        // adds its share: two pets with 5 each bring 10.
        for (const PetData* pet : pets) rate += ElementRate(inPetFateData.GetFateAbility(pet->PetID), type);
        break;
      case Type::PetUnique:
        if (std::any_of(pets.begin(), pets.end(), [&value](const PetData* pet) { return pet->PetID == value; }))
          rate += condition->ComplateRate;
        break;
      // The levels of the whole team are summed and the limit itself is enough: levels 3 and 4
      // meet a Value of 7.
      case Type::PetFeeLevel: {
        float feel = 0.0f;
        for (const PetData* pet : pets) feel += static_cast<float>(pet->FeelLevel);
        if (feel >= condition->Value) rate += condition->ComplateRate;
        break;
      }
      // Value names the pet and Value2 its lowest level, and one pet must meet both: another pet's
      // higher level does not help.
      case Type::PetFeeLevel_Single:
        if (std::any_of(pets.begin(), pets.end(), [&value, condition](const PetData* pet) {
              return pet->PetID == value && static_cast<float>(pet->FeelLevel) >= condition->Value2;
            }))
          rate += condition->ComplateRate;
        break;
      default:
        break;
    }
  }
  return rate;
}
