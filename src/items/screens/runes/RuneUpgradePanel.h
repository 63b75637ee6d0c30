#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/ItemData.h"
#include "items/model/RuneData.h"
#include "items/screens/inventory/ItemIconControl.h"

// The feeding panel of the rune screen: the rune being fed with its level,
// experience, fight value parts, main attribute and sub attributes (with
// the rows that open later), and the materials picked for it. Each change
// of the pick previews the feeding on a deep copy of the rune: the level it
// would reach, its bar and its main attribute before and after.
//
// The pick is the screen's: the panel keeps the map object it is handed,
// not a copy, so emptying it in SetData empties the screen's pick too.
// Materials are named by unique id and read from the account's inventory;
// an id the inventory no longer holds counts for nothing. The panel picks,
// counts, checks and sends nothing itself.
//
// onCancel runs every time the panel is hidden. Main thread only.
class RuneUpgradePanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RuneUpgradePanel";
  // Only the latest this many picked materials are listed.
  static constexpr int kListedMaterials = 10;

  // Material unique id -> units picked, in the order first picked.
  using MaterialMap = InsertionOrderedMap<int32_t>;

  engine::Ref<ItemIconControl> ItemIconPrefab;
  engine::Ref<engine::GameObject> IconAnchor;
  engine::Ref<engine::Text> RuneName;
  engine::Ref<engine::Text> Level_Source_Text;
  engine::Ref<engine::Text> Level_New_Text;
  engine::Ref<engine::Image> ExpBar;
  engine::Ref<engine::Text> ExpBar_Text;
  engine::Ref<engine::Text> Exp_Text;
  engine::Ref<engine::Text> BattleValue;
  engine::Ref<engine::Text> AliveValue;
  engine::Ref<AttrItem> MainAttrItem;
  std::vector<engine::Ref<AttrItem>> ViceAttrItemList;
  engine::Ref<engine::Text> MaterialCount_Text;
  engine::Ref<engine::RecyclingScrollList> AddExpSelectItemsScroll;

  std::function<void()> onCancel;

  engine::Ref<ItemIconControl> _ItemIcon;
  std::optional<ItemData> _RuneItemData;
  std::shared_ptr<MaterialMap> _SelectedMaterialMap = std::make_shared<MaterialMap>();

  RuneUpgradePanel() = default;
  // A copy has no icon and a pick of its own.
  RuneUpgradePanel(const RuneUpgradePanel& other);

  // The rune being fed, or null before the first SetData.
  const ItemData* RuneItemData() const { return _RuneItemData ? &*_RuneItemData : nullptr; }

  // The experience the materials give: each one's SupportExp times its
  // units, summed in 64 bits and held within the 32-bit range.
  static int32_t MaterialExp(const MaterialMap& inMaterials);

  // Makes the rune's icon under IconAnchor, once.
  void Init();
  // Draws the rune and empties the pick; a null item does nothing.
  void SetData(const ItemData* inRuneItem);
  // Redraws the preview parts for the pick in _SelectedMaterialMap.
  void SetAddExpInfo();
  // Keeps the map (not a copy) and redraws the preview.
  void UpdateAddExpMaterial(std::shared_ptr<MaterialMap> inMaterials);
  // The objects of the material cells now listed, in order: what the
  // level-up show flies into the rune.
  std::vector<engine::GameObject*> GetMaterialItemObjects() const;
  // The material list's cell display action.
  void DisplayMaterialItems(engine::Transform* inCell, int inIndex);
  // A template button's handler; the screen's own OK button confirms.
  void OnUpgrade(bool /*isByGold*/) {}
  // Redraws the rune 3 s after a level-up and shows the message. Nothing
  // starts it: the screen plays the level-up show instead.
  engine::Task ProcessUpgrade(bool isTenTimes, std::string inMessage, ItemData inNewRuneItem, RuneData inOldRune);

 protected:
  void OnDisable() override;

 private:
  void DrawExp(const RuneData& inRune);
};
BOOST_DESCRIBE_STRUCT(RuneUpgradePanel, (engine::Behaviour),
                      (ItemIconPrefab, IconAnchor, RuneName, Level_Source_Text, Level_New_Text, ExpBar, ExpBar_Text,
                       Exp_Text, BattleValue, AliveValue, MainAttrItem, ViceAttrItemList, MaterialCount_Text,
                       AddExpSelectItemsScroll))
