#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/RoleData.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemGridListUIControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemIconControl;

// The training panel's level-up view: the player feeds the hero role
// experience items, picked from a grid by tap, by holding an icon, or with
// the one-key choice that fills the hero up to its cap; the view previews
// level, experience, fight value and three attributes on a copy of the hero,
// and OK sends the choice. The server decides; nothing here changes the
// account until the reply.
//
// The choice (_MaterialItemMap) holds every chosen owned item with 1 to its
// Count units; it lives while the view shows one hero and is cleared by
// every SetData. Main thread only.
class RoleTrainingUI_LevelUp : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleTrainingUI_LevelUp";
  static constexpr std::string_view AddExpFlag = "RoleManager.AddExp";

  engine::Ref<engine::Image> ElementIcon;
  engine::Ref<engine::Text> RoleName;
  engine::Ref<engine::Text> LevelText_Now;
  engine::Ref<engine::Text> LevelText_Next;
  engine::Ref<engine::Text> ExpText;
  engine::Ref<engine::Text> AttackValue_Now;
  engine::Ref<engine::Text> AttackValue_Next;
  engine::Ref<engine::Text> AliveValue_Now;
  engine::Ref<engine::Text> AliveValue_Next;
  engine::Ref<engine::Text> CostMoneyText;
  engine::Ref<engine::Image> ExpBar;
  // Maximum HP, attack, defence.
  std::vector<engine::Ref<::AttrItem>> AttrList;
  engine::Ref<::ItemGridListUIControl> ItemGridListUIControl;

  std::string _RoleID;
  // The preview: a copy of the hero whose experience the choice raises.
  ::RoleData _NextRole;
  InsertionOrderedMap<int32_t> _MaterialItemMap;
  std::vector<ItemData> _AllExpItems;

  RoleTrainingUI_LevelUp() = default;
  RoleTrainingUI_LevelUp(const RoleTrainingUI_LevelUp& other);

  // The account's hero, or null.
  ::RoleData* RoleData() const;

  void SetData(const std::string& inRoleID);
  void OneKeyMaterial();
  void OK();
  void Cancel();
  void OnMaterialClick(ItemIconControl* inIcon);
  void OnMaterialCutBack(ItemIconControl* inIcon);
  // The grid's cell drawer.
  void DisplayItem(ItemIconControl* inIcon, int inIndex);

  // How far the hero is through its level, 0 to 1 (clamped at 0 when asked):
  // 0 when its level row is missing or the level spans no experience.
  static float ExpProgress(const ::RoleData& inRole, bool isClampAtZero);
  // The one-key choice for the hero out of the items: most experience per
  // unit first, until the need to the cap is more than covered; none for a
  // hero at its cap or without the level row below the cap.
  static std::optional<InsertionOrderedMap<int32_t>> ChooseMaterials(const ::RoleData& inRole, const std::vector<const ItemData*>& inItems,
                                                      const LevelEventStaticData* inAccountLevel);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void InstallDrawer();
  void ProcessAddExpItem();
  void DrawAttributes();
  void DrawProgress(const ::RoleData& inRole);
};
BOOST_DESCRIBE_STRUCT(RoleTrainingUI_LevelUp, (engine::Behaviour),
                      (ElementIcon, RoleName, LevelText_Now, LevelText_Next, ExpText, AttackValue_Now, AttackValue_Next,
                       AliveValue_Now, AliveValue_Next, CostMoneyText, ExpBar, AttrList, ItemGridListUIControl))
