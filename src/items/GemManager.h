#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class AccountManager;
struct GemRemoveResult;
struct GemUpgradeRequest;
struct GemUpgradeResult;
struct ItemData;

// The gem requests of one login: socketing a gem ("GemHandler.Mosaic"),
// taking one out ("GemHandler.Remove") and merging five into one of the next
// quality ("GemHandler.Upgrade"), and the client's own hole check before
// socketing.
//
// A successful reply is applied to the inventory copy before the callback
// runs; a failed request (an error, no reply, a reply that does not map or
// names no item) gives the callback null and changes nothing. Callbacks run
// at most once, and not at all once the account root is gone.
//
// Owned by the account root it is made with. Main thread only.
class GemManager {
 public:
  // Gems taken by one merge.
  static constexpr int32_t GemUpgradeNeedCount = 5;
  // The gem routes' error ids; MosaicReview returns the hole ones itself.
  static constexpr std::string_view Error_GemNotEnough = "GemNotEnough";
  static constexpr std::string_view Error_HoleNotEnough = "HoleNotEnough";
  static constexpr std::string_view Error_GemData = "Error_GemData";
  static constexpr std::string_view Error_GemMaxLevel = "Error_GemMaxLevel";
  static constexpr std::string_view Error_GemGenre = "Error_GemGenre";
  static constexpr std::string_view Error_GemCreate = "Error_GemCreate";
  static constexpr std::string_view Error_UpgradeLimit = "Error_UpgradeLimit";

  explicit GemManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Whether the gem can go into the piece: "" when it can, and then the
  // gem's item id is written into the first empty hole of its colour of the
  // very item given; else Error_GemData (not a gem, no equipment data, no
  // hole of the gem's colour) or Error_HoleNotEnough (no empty hole, slots
  // that do not match the holes, or every hole of its colour filled). A
  // shallow copy of an item shares its equipment part: a preview passes a
  // deep copy.
  static std::string MosaicReview(ItemData& inEquipItem, const ItemData& inGemItem);

  // One gem of the stack goes into the piece. The callback gets the piece as
  // stored, or null.
  void Mosaic(const std::string& inEquipUID, const std::string& inGemUID,
              std::function<void(const ItemData*)> inCallback);
  // The socketed gem comes out of the piece; a paid removal costs the gem's
  // RemoveCost in money. The callback gets the result, or null.
  void Remove(const std::string& inEquipUID, const std::string& inGemItemID, bool isUseGold,
              std::function<void(const GemRemoveResult*)> inCallback);
  // Merges the gems of the request. The callback gets the result, or null.
  void Upgrade(const GemUpgradeRequest& inRequest, std::function<void(const GemUpgradeResult*)> inCallback);
};
