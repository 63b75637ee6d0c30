#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconAsyncControl.h"
#include "foundation/ui/IconStarControl.h"
#include "items/model/AttrDisplay.h"
#include "items/model/ItemData.h"
#include "items/screens/equipment/EquipInfoAttrItem.h"
#include "items/screens/equipment/forge/GemAttrItem.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// The class-up preview of the equipment info view: the piece against its
// next class (stars, level caps, main attribute), the sub slots its last
// class will have, its gem holes and its exclusive-hero text. Computes on
// deep copies. A piece at its last class leaves the view as it was.
// Main thread only.
class EquipmentInfo_ClassUp : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipmentInfo_ClassUp";

  engine::Ref<engine::GameObject> ItemAnchor;
  engine::Ref<::EquipInfoAttrItem> MainAttr;
  engine::Ref<engine::RecyclingScrollList> SubAttrList;
  engine::Ref<engine::RecyclingScrollList> GemList;
  engine::Ref<::IconStarControl> IconStarControl_Now;
  engine::Ref<::IconStarControl> IconStarControl_Next;
  engine::Ref<engine::Text> Level_Now;
  engine::Ref<engine::Text> Level_Next;
  engine::Ref<engine::Text> ExclusiveDescriptionText;
  engine::Ref<engine::Image> ExclusiveRoleImage;
  engine::Ref<engine::GameObject> ExclusiveEquipObject;

  engine::Ref<::ItemIconControl> _MainIcon;
  std::vector<AttrDisplay> _SubAttrItems;
  std::vector<GemAttrInfo> _GemAttrInfoList;

  EquipmentInfo_ClassUp() = default;
  EquipmentInfo_ClassUp(const EquipmentInfo_ClassUp& other);

  void Init(::ItemIconControl* inMainIcon);
  void SetCommonInfo(const ItemData& inItemData);
  void DisplaySubAttr(engine::Transform* inCell, int inIndex);
  void DisplayGemAttr(engine::Transform* inCell, int inIndex);

 private:
  IconAsyncControl _Async;
};
BOOST_DESCRIBE_STRUCT(EquipmentInfo_ClassUp, (engine::Behaviour),
                      (ItemAnchor, MainAttr, SubAttrList, GemList, IconStarControl_Now, IconStarControl_Next, Level_Now,
                       Level_Next, ExclusiveDescriptionText, ExclusiveRoleImage, ExclusiveEquipObject))
