#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

struct ItemStaticData;

// The equipment info view, shown inside the full-screen item info host. Its
// stats, buttons and comparison come with the equipment screens; here it
// keeps what it was given to show and runs its actions.
//
// onCancel runs when the view closes, once per show. Main thread only.
class EquipmentInfo : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipmentInfo";

  engine::Ref<engine::Text> TotalCount;
  // Offered from the backpack only.
  engine::Ref<engine::GameObject> BreakButton;

  std::function<void()> onCancel;
  std::function<void()> onSetReview;
  std::function<void()> onSell;

  // What the view shows now: a row preview, or an owned item with its
  // comparison and flags.
  const ItemStaticData* ReviewRow = nullptr;
  std::optional<ItemData> ReviewItem;
  std::optional<ItemData> CompareItem;
  bool IsUpgrade = false;
  bool IsBackpack = false;

  EquipmentInfo() = default;
  EquipmentInfo(const EquipmentInfo& other)
      : Behaviour(other), TotalCount(other.TotalCount), BreakButton(other.BreakButton) {}

  // A read-only preview of the row, every button hidden.
  void SetDataReview(const ItemStaticData* inRow);
  // An owned piece, read-only; nothing for an item without equipment data.
  // With isBackpack a piece fitted to no hero that has a break item offers
  // the break button while equipment breaking is switched on.
  void SetDataReview(const ItemData& inItem, const ItemData* inCompare, bool isUpgrade, bool isBackpack);
  // How many of the shown kind the account owns; "UI_Store_NotOwned" for
  // none, hidden for kinds that cannot be owned.
  void SetTotalCount();
  // The close button.
  void OnClose();

 protected:
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(EquipmentInfo, (engine::Behaviour), (TotalCount, BreakButton))
