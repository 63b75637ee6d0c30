#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;
struct PetData;

// The pet requests of one login: feeding ("PetHandler.AddPetExp"), petting
// ("PetHandler.TouchHead"), the paid refill of petting tries
// ("PetHandler.ResetTouchHead"), summoning from fragments
// ("PetHandler.SummonPet"), class-up ("PetHandler.AddClass") and awakening
// ("PetHandler.Awakening"); and the two questions the pet screens ask.
//
// The server decides every outcome: a successful reply is applied to the
// account copy before the callback runs, a failed one changes nothing and
// gives the callback none or false. Callbacks run at most once, and not at
// all once the account root is gone.
//
// Owned by the account root it is made with. Main thread only.
class PetManager {
 public:
  // Body keys.
  static constexpr std::string_view PetIDKey = "PetID";
  static constexpr std::string_view PetUIDKey = "PetUID";
  // The login's and the refill's key of the refill count.
  static constexpr std::string_view ResetCountKey = "ResetCount";
  static constexpr std::string_view TimeKey = "LastUpTime";
  static constexpr std::string_view ResetPriceKey = "PetResetPrice";
  static constexpr std::string_view UseExpItemCountKey = "ExpItemCount";
  static constexpr std::string_view TouchHeadCountKey = "TouchCount";

  // The pet routes' error ids.
  static constexpr std::string_view Error_PetDataError = "Error_PetDataNotFound";
  static constexpr std::string_view Error_PetLvNotMax = "Error_PetLvNotMax";
  static constexpr std::string_view Error_PetLvMax = "Error_PetLvMax";
  static constexpr std::string_view Error_PetMagicMax = "Error_PetMagicMax";
  static constexpr std::string_view Error_PetAwakened = "Error_PetAwakened";
  static constexpr std::string_view Error_PetClassMax = "Error_PeClassMax";
  static constexpr std::string_view Error_MoneyNotEnough = "Error_MoneyNotEnough";
  static constexpr std::string_view Error_StaticDataNotFound = "Error_StaticDataNotFound";
  static constexpr std::string_view Error_SkillLearned = "Error_SkillLearned";
  static constexpr std::string_view Error_ConditionNotSafe = "Error_ConditionNotSafe";
  static constexpr std::string_view Error_AlreadyHave = "Error_AlreadyHave";
  static constexpr std::string_view Error_ItemNotEnough = "Error_ItemNotEnough";
  static constexpr std::string_view Error_LevelNotEnough = "Error_LevelNotEnough";
  static constexpr std::string_view Error_Evo_Max = "Error_Evo_Max";
  static constexpr std::string_view Error_No_TouchHead = "Error_No_TouchHead";
  static constexpr std::string_view Error_Reset_Limit = "Error_Reset_Limit";
  static constexpr std::string_view Error_Reset_Gold = "Error_Reset_Gold";

  // Paid refills of petting tries already used, as the server counts them:
  // set by the login answer and the refill answer, never counted here. It
  // outlives a login.
  static inline int ResetCount = 0;

  explicit PetManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  ::AccountData* AccountData() const;

  // Feeds the materials (unique id -> count) to the pet. The callback gets
  // the fed pet as stored, or null.
  void AddPetExp(const ItemData& inPetItem, const InsertionOrderedMap<int32_t>& inMaterials,
                 std::function<void(const ItemData*)> inCallback);
  // One petting: the outcome and the rewards. With no try left the answer
  // is (false, nothing) at once, without a request.
  void TouchHead(std::function<void(bool, const std::vector<ItemData>&)> inCallback);
  // Buys a full refill of petting tries. With every refill used or too few
  // diamonds nothing happens at all, not even the callback: the callers
  // test the same before they ask.
  void ResetTouchHead(std::function<void(bool)> inCallback);
  // Turns the pet's fragments into the pet. The fragments spent are the
  // first owned stack of the pet row's fragment id, whatever unique id was
  // sent. The callback gets the first granted item, or null (also for an
  // answer that grants none).
  void SummonPet(const std::string& inPetID, const std::string& inFragmentUID,
                 std::function<void(const ItemData*)> inCallback);
  // Raises the pet's class; the energy bonus of the fates follows. The
  // callback gets the pet as stored, or null.
  void AddClass(const ItemData& inPetItem, std::function<void(const ItemData*)> inCallback);
  // Awakens the pet. The energy bonus is left as it was until the next
  // class-up or new pet refreshes it. The callback gets the pet, or null.
  void Awakening(const ItemData& inPetItem, std::function<void(const ItemData*)> inCallback);

  // Whether the pet of that item id can be summoned (not owned) or classed
  // up (owned) with the fragments and materials at hand; money and the
  // class cap are not looked at.
  bool IsCanSummonOrAddClass(std::string_view inItemID) const;
  // The pets in display order: not-owned pets with enough fragments (item
  // table order), owned pets (element, then class, high first), not-owned
  // pets without enough fragments (element high first, then pet id low
  // first). Not-owned pets come only with the flag, as placeholders.
  std::vector<std::shared_ptr<PetData>> SortingPetDataList(bool inIncludeNotOwned) const;

 private:
  // The class-up and the awakening share their reply.
  void Upgrade(std::string_view inRoute, const ItemData& inPetItem, bool inRefreshEnergy,
               std::function<void(const ItemData*)> inCallback);
};
