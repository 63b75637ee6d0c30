#pragma once

#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"

#include <boost/describe.hpp>

class GemAttrItem;

#include <functional>
#include <string>
#include <string_view>

// The equipment screen. Its grid and modes come with the equipment screens;
// other screens ask it to rebuild its item grid after they changed items,
// and the hero hub hands it the hero and binds its two callbacks.
class EquipmentPanel : public UIPanel<EquipmentPanel> {
 public:
  static constexpr std::string_view kTypeName = "EquipmentPanel";
  static constexpr std::string_view Name = "UI/Equipment/EquipmentPanel";

  enum class eOperatorMode { Normal = 1 };

  // How often the grid was rebuilt.
  int RefreshCount = 0;
  // The screen switched to another hero.
  std::function<void(const RoleData&)> onChangeRole;
  // A piece was put on (true) or taken off the hero.
  std::function<void(const ItemData&, bool)> onEquipChange;
  std::string RoleID;
  eOperatorMode Mode = eOperatorMode::Normal;

  // The gem last taken out through the left info view (its item id), for
  // the gem grid that comes with the screen's gem mode.
  std::string LastRemovedGemID;

  // A hole of the left info view was selected; the screen keeps no choice.
  void OnInfoGemSelect(GemAttrItem* /*inCell*/) {}
  // The left info view took a gem out of the shown piece.
  void OnInfoRemoveGem(const ItemStaticData* inGem) {
    LastRemovedGemID = inGem ? inGem->ID : std::string();
    RefreshItems();
  }
  // Rebuilds the item grid for the current mode.
  void RefreshItems() { ++RefreshCount; }
  // Shows the hero's equipment in that mode.
  void SetData(std::string_view inRoleID, eOperatorMode inMode) {
    RoleID = inRoleID;
    Mode = inMode;
    RefreshItems();
  }
};
BOOST_DESCRIBE_STRUCT(EquipmentPanel, (UIPanel<EquipmentPanel>), ())
