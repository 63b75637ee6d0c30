#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

// The bulk equipment break: as the bulk sale, for breaking pieces into
// their break material. White pieces and jewelry are never broken here, nor
// pieces without a break item or with a gem in a hole.
// Main thread only.
class BreakEquipUI : public UIPanel<BreakEquipUI> {
 public:
  static constexpr std::string_view kTypeName = "BreakEquipUI";
  static constexpr std::string_view Name = "UI/Sell/EquipBreakPanel";

  std::function<void()> onSell;
  engine::Ref<engine::Toggle> WeaponToggle;
  engine::Ref<engine::Toggle> ClothesToggle;
  engine::Ref<engine::Toggle> HandToggle;
  engine::Ref<engine::Toggle> ShoesToggle;
  engine::Ref<engine::Toggle> GoldToggle;
  engine::Ref<engine::Toggle> PurpleToggle;
  engine::Ref<engine::Toggle> BlueToggle;
  engine::Ref<engine::Toggle> GreenToggle;
  engine::Ref<engine::Text> TotalCountText;
  std::vector<ItemData> _SourceItemDatas;
  std::vector<ItemData> _BreakItemDatas;

  BreakEquipUI() = default;
  BreakEquipUI(const BreakEquipUI& other);

  static void ShowPanel(std::function<void()> inCallback = {});

  void Init();
  void RefreshUI();
  void OnToggleChange() { RefreshUI(); }
  void OnClose() { ClosePanel(); }
  void OnBreak();

 protected:
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(BreakEquipUI, (UIPanel<BreakEquipUI>),
                      (WeaponToggle, ClothesToggle, HandToggle, ShoesToggle, GoldToggle, PurpleToggle, BlueToggle,
                       GreenToggle, TotalCountText))
