#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string_view>

// A small popup on the top canvas with one item's icon, name and
// description. Its icon is cloned once and reused. Main thread only.
class RunePopupInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RunePopupInfoUI";
  static constexpr std::string_view Name = "UI/Runes/RunePopupInfoUI";

  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<ItemIconControl> ItemIconPrefab;
  engine::Ref<engine::GameObject> ItemAnchor;
  engine::Ref<engine::Text> ItemName;
  engine::Ref<engine::Text> Info;

  RunePopupInfoUI() = default;
  RunePopupInfoUI(const RunePopupInfoUI& other)
      : Behaviour(other),
        ItemIconPrefab(other.ItemIconPrefab),
        ItemAnchor(other.ItemAnchor),
        ItemName(other.ItemName),
        Info(other.Info) {}

  static void ShowPanel(const ItemData& inItem);
  static bool IsShow();
  static void HidePanel();
  // Shows the item.
  void SetItemData(const ItemData& inItem);
};
BOOST_DESCRIBE_STRUCT(RunePopupInfoUI, (engine::Behaviour), (ItemIconPrefab, ItemAnchor, ItemName, Info))
