#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// What a drop can give, as item icons under a title, on the top canvas.
// Icons are kept hidden for reuse between shows. Main thread only.
class DropInfoControl : public UIPanel<DropInfoControl> {
 public:
  static constexpr std::string_view kTypeName = "DropInfoControl";
  static constexpr std::string_view Name = "UI/Item/DropInfoControl";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::Text> Title;
  engine::Ref<ItemIconControl> ItemPrefab;
  engine::Ref<engine::Transform> ItemParent;
  std::string DropID;
  std::vector<engine::Ref<ItemIconControl>> ItemList;
  std::vector<engine::Ref<ItemIconControl>> CacheList;

  DropInfoControl() = default;
  DropInfoControl(const DropInfoControl& other)
      : UIPanel<DropInfoControl>(other), Title(other.Title), ItemPrefab(other.ItemPrefab), ItemParent(other.ItemParent) {}

  static void ShowPanel(const std::string& inTitle, const std::string& inDropID);

  void Show(const std::string& inTitle, const std::string& inDropID);
  void OnShowItemInfo(ItemIconControl* inIcon);
  void OnClose() { ClosePanel(); }
};
BOOST_DESCRIBE_STRUCT(DropInfoControl, (UIPanel<DropInfoControl>), (Title, ItemPrefab, ItemParent))
