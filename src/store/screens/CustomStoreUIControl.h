#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/ui/UIPanel.h"
#include "store/model/CustomStoreProduct.h"
#include "store/screens/CustomStoreGridListUIControl.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}
class CustomStoreGroupItem;

// The custom gift store window: a tab per offer group that has offers to
// list, and the selected group's offers in a grid. Its lists are rebuilt at
// every showing; the selected group stays while the window object lives.
// The lobby's custom-store button and the skins screen open it by Name; the
// store hub holds a copy for its custom-store page. Main thread only.
class CustomStoreUIControl : public UIPanel<CustomStoreUIControl> {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreUIControl";
  static constexpr std::string_view Name = "UI/Store/New/CustomStoreUIControl";
  // Preference: the day of the year the window was last shown.
  static constexpr std::string_view OpenUIDate = "CustomStoreOpenDate";

  engine::Ref<::CustomStoreGridListUIControl> CustomStoreGridListUIControl;
  // The group tabs; a layout may leave them out.
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect_Buttons;

  // The listed offers of each group that has any, in the store's order.
  std::map<std::string, std::vector<CustomStoreProduct>> StoreList;

  const std::string& NowGroup() const { return _NowGroup; }
  const std::vector<CustomStoreGroup>& ActiveGroupList() const { return _ActiveGroupList; }
  // The cached group of the selected id; null when none.
  const CustomStoreGroup* _NowCustomStoreGroup() const;

  void Show();
  void Hide();
  void DisplayGroupItem(engine::Transform* inCell, int inIndex);
  void OnGroupClick(CustomStoreGroupItem* inItem);
  void RefreshGroupItems();
  void RefreshProducts();
  // One offer cell of a one-column layout of the selected group.
  void DisplayItem(engine::Transform* inCell, int inIndex);

 protected:
  void OnEnable() override;

 private:
  void Build();

  std::string _NowGroup;
  std::vector<CustomStoreGroup> _ActiveGroupList;
};
BOOST_DESCRIBE_STRUCT(CustomStoreUIControl, (UIPanel<CustomStoreUIControl>),
                      (CustomStoreGridListUIControl, LoopScrollRect_Buttons))
