#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeStaticData.h"
#include "items/model/RuneData.h"
#include "net/WWWError.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;
struct RuneEquipRequest;
struct RuneUpgradeResult;

// The rune requests of one login: feeding a rune ("RuneHandler.RuneUpgrade"),
// putting one into a hero's slot ("RuneHandler.MosaicRune"), taking it off
// ("RuneHandler.RemoveRune") and saving a whole loadout
// ("RuneHandler.SaveRuneEquip"); and the rune sums the screens share.
//
// A successful reply is applied to the account copy before the callback
// runs; a failed request gives the callback null, false or (RemoveRune) the
// error and changes nothing. Callbacks run at most once, and
// not at all once the account root is gone. A rune that only changes its
// hero is changed where it lies in the inventory, so the pointers screens
// and reminder walks hold to it stay good.
//
// Owned by the account root it is made with. Main thread only.
class RuneManager {
 public:
  static constexpr int32_t RuneMaxCount = 6;
  // Every this many levels a rune opens a sub-attribute step.
  static constexpr int32_t OpenSubAttributeLevelStep = RuneData::OpenSubAttributeLevelStep;
  static constexpr int32_t MaxSubAttributeCount = 4;
  static constexpr float DustToGoldPrice = 1.5f;
  // Request keys; the insert request names the hero under RoleGenreKey.
  static constexpr std::string_view UpgradeTimesKey = "UpgradeTimes";
  static constexpr std::string_view RoleGenreKey = "RoleGenre";
  static constexpr std::string_view PartIDKey = "PartID";
  static constexpr std::string_view IsUpgradeByGoldKey = "IsByGold";
  // The rune routes' error texts.
  static constexpr std::string_view DataError = "Data Error";
  static constexpr std::string_view MaxLvError = "Max Level Error";
  static constexpr std::string_view MoneyError = "Money Not Enough Error";
  static constexpr std::string_view DustError = "Dust Not Enough Error";
  static constexpr std::string_view RunePartEurror = "RunePart NO Item";

  explicit RuneManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  ::AccountData* AccountData() const;

  // Feeds the materials (unique id -> count) to the rune. On success the
  // money, the server's rune, the spent materials and the quest progress of
  // the count fed and the levels gained; the callback gets the result, or
  // null.
  void RuneUpgrade(const ItemData& inRuneItem, const InsertionOrderedMap<int32_t>& inMaterials,
                   std::function<void(const RuneUpgradeResult*)> inCallback);
  // Puts the rune into the hero's slot (the hero's character id). A rune
  // from the bag that took a bag slot frees it. The callback gets whether
  // the server took it.
  void MosaicRune(const ItemData& inRuneItem, const std::string& inRoleID, std::function<void(bool)> inCallback);
  // Takes the rune off its hero: the money becomes the reply's NowMoney and
  // the rune, if still owned, goes to the bag. The callback runs after every
  // reply: with null once the rune is off, else with the server's refusal
  // (or an error of the client's own when the reply could not be used).
  void RemoveRune(const std::string& inUID, std::function<void(const WWWError* inError)> inCallback);
  // Puts on and takes off the runes of the loadout and takes the bag count
  // the reply gives (recounting the bag when it gives none that reads as a
  // number). The callback gets whether the server took it.
  void SaveRuneEquip(const RuneEquipRequest& inRequest, std::function<void(bool)> inCallback);

  // A new vector: the rune attributes of each item at rate 1, in list order;
  // items without rune data add nothing; an empty list gives an empty vector.
  static ::AttributeStaticData AttributeData(std::span<const ItemData* const> inItems);
  // Sorts the list in place by item colour, highest first, then counts the
  // runes per set, sets in order of first appearance in the sorted list.
  // Items without a rune part or rune row are not counted.
  static InsertionOrderedMap<int32_t> GetSetCount(std::vector<ItemData*>& ioItems);
  // The runes of one set, at most one per slot part, from the items whose
  // part is not among the ignored ones: highest colour first, the set of the
  // first item met in that order. Empty when no item is left.
  static std::vector<ItemData*> GetMaxRuneSetItems_NoRepeat(const std::vector<ItemData*>& inItems,
                                                            const std::vector<std::string>& inIgnoreParts);
};
