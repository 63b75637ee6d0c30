#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"
#include "items/inventory/ItemGridListUIControl.h"
#include "items/inventory/ItemIconControl.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rune screen of the hero hub: the bag rune grid with its set and part
// filters and its ten sort orders. The hub binds its hero switch and hands
// it the hero. Main thread only.
class RuneUIPanel : public UIPanel<RuneUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "RuneUIPanel";
  static constexpr std::string_view Name = "UI/Runes/RuneUIPanel";

  enum class eOperationMode { Normal = 0, BatchSell = 1, AddExp = 2 };
  enum class eTabMode { Kind = 0, Position = 1 };
  enum class eSortType {
    Default = 0,
    Color = 1,
    Level = 2,
    Attack = 3,
    Defrence = 4,
    MaxHP = 5,
    Critical = 6,
    CriticalValue = 7,
    CriticalResist = 8,
    ResistAll = 9,
  };

  engine::Ref<::ItemGridListUIControl> ItemGridListUIControl;
  engine::Ref<engine::GameObject> FilterBox;
  engine::Ref<engine::Text> FilterText;

  // The screen switched to another hero.
  std::function<void(const RoleData&)> onChangeRole;
  // Shows the runes of the hero.
  void SetData(std::string_view inRoleID) {
    RoleID = inRoleID;
    _NowRoleID = RoleID;
  }
  std::string RoleID;

  RuneUIPanel() = default;
  RuneUIPanel(const RuneUIPanel& other)
      : UIPanel<RuneUIPanel>(other),
        ItemGridListUIControl(other.ItemGridListUIControl),
        FilterBox(other.FilterBox),
        FilterText(other.FilterText) {}

  // Rebuilds the bag rune list for the tab, set, part filter and sort, and
  // hands it to the grid.
  void ShwoRuneItems();
  // The sort menu's buttons.
  void OnSortDefault();
  void OnSortByColor();
  void OnSortByLevel();
  void OnSortByAttr_Attack();
  void OnSortByAttr_Defrence();
  void OnSortByAttr_MaxHP();
  void OnSortByAttr_Critical();
  void OnSortByAttr_CriticalValue();
  void OnSortByAttr_CriticalResist();
  void OnSortByAttr_ResistAll();
  void RefreshSortResult();
  // The sort button: opens or closes the sort menu.
  void OnSortClick();
  // The grid's display hook.
  void RuneItemDisplay(ItemIconControl* inIcon, int inIndex);

  // The working modes' handlers; the feeding and batch-sell modes fill them.
  void ShowRuneInfo(ItemIconControl* inIcon);
  void OnMaterialClick(ItemIconControl* inIcon);
  void OnMaterialCutBack(ItemIconControl* inIcon);

  // Orders the runes as the sort type does: a strict order on the keys, so
  // any sort algorithm may run it; runes equal in every key keep no
  // particular order.
  static void SortRuneItems(std::vector<ItemData>& ioItems, eSortType inSortType);
  // The caption key of a sort type.
  static std::string_view SortCaption(eSortType inSortType);

  std::string _NowRoleID;
  eTabMode _NowTabMode = eTabMode::Position;
  eOperationMode _NowOperationMode = eOperationMode::Normal;
  eSortType _SortType = eSortType::Default;
  std::optional<std::string> _NowSetID;
  std::string _NowPartID = "0";
  std::vector<std::string> _SetIDs;
  std::vector<ItemData> _RuneItems;
  // Picked items by UID and how many of each.
  InsertionOrderedMap<int32_t> _OperationSelectItems;

 private:
  void SortBy(eSortType inSortType);
  void BindGrid();
  bool _GridBound = false;
};
BOOST_DESCRIBE_STRUCT(RuneUIPanel, (UIPanel<RuneUIPanel>), (ItemGridListUIControl, FilterBox, FilterText))
