#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

// One content line of the custom-store buy window: the item's icon, its
// name and count. The icon is made once from the template. Main thread only.
class CustomStoreBuyItemInfo : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreBuyItemInfo";

  engine::Ref<ItemIconControl> ItemIconPrefab;
  engine::Ref<engine::GameObject> ItemIconParent;
  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::Text> ItemNameCountText;

  const ::ItemData* ItemData() const { return _ItemData ? &*_ItemData : nullptr; }
  void SetItemData(const ::ItemData* inItem);
  void CreateItemIcon(const ::ItemData& inItem);

 private:
  std::optional<::ItemData> _ItemData;
};
BOOST_DESCRIBE_STRUCT(CustomStoreBuyItemInfo, (engine::Behaviour),
                      (ItemIconPrefab, ItemIconParent, ItemIcon, ItemNameCountText))
