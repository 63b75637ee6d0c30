#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The level-up preview of the equipment info view: the materials the player
// chose to feed, and the level, progress and main attribute the piece would
// reach. It computes on a deep copy and never changes the inventory; the
// equipment screen sends the feed.
//
// The chosen materials are kept by item (unique id) in the order they were
// first chosen, each with at least one unit. Main thread only.
class EquipmentInfo_LevelUp : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipmentInfo_LevelUp";
  // Only the latest this many chosen materials are listed.
  static constexpr int kListedMaterials = 10;

  engine::Ref<engine::GameObject> Main_AddExp_ItemAnchor;
  // Drawn by the owning info view from its own rows.
  engine::Ref<engine::RecyclingScrollList> SubAttrList;
  engine::Ref<::AttrItem> MainAttr_AddExp;
  engine::Ref<engine::Text> NowLevelText;
  engine::Ref<engine::Text> NextLevelText;
  engine::Ref<engine::Text> ExpBarText;
  engine::Ref<engine::Text> ExpAddLvText;
  engine::Ref<engine::Text> MaterialCountText;
  engine::Ref<engine::Image> NextExpBar;
  engine::Ref<engine::RecyclingScrollList> AddExpSelectItemsScroll;

  engine::Ref<::ItemIconControl> _MainIcon;
  std::vector<std::pair<ItemData, int32_t>> _SelectedMaterialMap;

  EquipmentInfo_LevelUp() = default;
  EquipmentInfo_LevelUp(const EquipmentInfo_LevelUp& other);

  // Takes the icon the owning view made for it, once.
  void Init(::ItemIconControl* inMainIcon);
  void SetCommonInfo(const ItemData& inItemData);
  void OnSelectAddExpMaterial(const ItemData& inItem);
  void OnRemoveAddExpMaterial(const ItemData& inItem);
  // Replaces the choice without redrawing.
  void OnOneKeyMaterial(std::vector<std::pair<ItemData, int32_t>> inMaterials);
  void OnAddExpMaterialItemClick(::ItemIconControl* inIcon);
  void SetAddExpInfo();
  void DisplayMaterialItems(engine::Transform* inCell, int inIndex);
  // The cells now under the chosen-materials list, in order.
  std::vector<engine::GameObject*> GetMaterialItemObjects() const;

  // The units chosen of the item, 0 when none.
  int32_t ChosenCount(const ItemData& inItem) const;

 protected:
  void Start() override;

 private:
  void InstallDrawer();
};
BOOST_DESCRIBE_STRUCT(EquipmentInfo_LevelUp, (engine::Behaviour),
                      (Main_AddExp_ItemAnchor, SubAttrList, MainAttr_AddExp, NowLevelText, NextLevelText, ExpBarText,
                       ExpAddLvText, MaterialCountText, NextExpBar, AddExpSelectItemsScroll))
