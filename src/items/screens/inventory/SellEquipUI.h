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

// The bulk equipment sale: the player ticks part and quality categories, the
// panel counts the pieces they select and the money they bring, and one
// button sells them all in one request, without a confirmation.
//
// Only unlocked pieces fitted to no hero are offered. Every opening, and
// every successful sale, starts again from the account copy with every
// toggle off. onSell, set by the opener, stays until another opener gives
// its own. Main thread only.
class SellEquipUI : public UIPanel<SellEquipUI> {
 public:
  static constexpr std::string_view kTypeName = "SellEquipUI";
  static constexpr std::string_view Name = "UI/Sell/EquipSellPanel";

  std::function<void()> onSell;
  engine::Ref<engine::Toggle> WeaponToggle;
  engine::Ref<engine::Toggle> ArmorToggle;
  engine::Ref<engine::Toggle> JewelryToggle;
  engine::Ref<engine::Toggle> GoldToggle;
  engine::Ref<engine::Toggle> PurpleToggle;
  engine::Ref<engine::Toggle> BlueToggle;
  engine::Ref<engine::Toggle> GreenToggle;
  engine::Ref<engine::Toggle> WhiteToggle;
  engine::Ref<engine::Text> TotalCountText;
  engine::Ref<engine::Text> SellMoneyText;
  std::vector<ItemData> _SourceItemDatas;
  std::vector<ItemData> _SellItemDatas;

  SellEquipUI() = default;
  SellEquipUI(const SellEquipUI& other);

  // With a callback, it becomes onSell once the panel shows.
  static void ShowPanel(std::function<void()> inCallback = {});

  void Init();
  void RefreshUI();
  void OnToggleChange() { RefreshUI(); }
  void OnClose() { ClosePanel(); }
  void OnSell();

 protected:
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(SellEquipUI, (UIPanel<SellEquipUI>),
                      (WeaponToggle, ArmorToggle, JewelryToggle, GoldToggle, PurpleToggle, BlueToggle, GreenToggle,
                       WhiteToggle, TotalCountText, SellMoneyText))
