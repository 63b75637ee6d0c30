#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"
#include "items/equipment/forge/GemAttrItem.h"
#include "items/equipment/forge/ItemExchangePanel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The forge screen, where gems are merged and items made by recipe. Its
// mode and its chosen recipe are kept between openings. So far it holds what
// its recipe list and the gem socket view use: opening it, its recipe list,
// the OK button and cost display the list shows once a recipe is chosen,
// and the choice itself; the grid, the merge panel and the makes come with
// the forge screen.
//
// Main thread only.
class PetForgingPanel : public UIPanel<PetForgingPanel> {
 public:
  static constexpr std::string_view kTypeName = "PetForgingPanel";
  static constexpr std::string_view Name = "UI/Pet/Forging/PetForgingPanel";

  enum class eForgingType : int32_t { Gem = 0, EquipMaterial = 1, SkillMaterial = 2, Equip = 3, Roles = 4 };
  BOOST_DESCRIBE_NESTED_ENUM(eForgingType, Gem, EquipMaterial, SkillMaterial, Equip, Roles)

  // The mode, kept between openings.
  static inline eForgingType _NowType = eForgingType::Gem;
  // The chosen recipe of the recipe modes.
  static inline std::string _ItemExchangeFormulaID;

  engine::Ref<::ItemExchangePanel> ItemExchangePanel;
  engine::Ref<engine::GameObject> OKButton;
  engine::Ref<engine::GameObject> CostMoneyObject;

  // Shows the screen through the registry and puts it on the lobby tool
  // bar's history; the callback gets it (null when it cannot be had).
  static void ShowPanel(std::function<void(PetForgingPanel*)> inCallback);
  // The equipment info view took a gem out while this screen was shown;
  // kept for the grid refresh that comes with the forge screen.
  std::vector<GemAttrInfo> RemovedGems;
  void OnEquipInfoGemRemove(const GemAttrInfo& inGem) { RemovedGems.push_back(inGem); }
  // A recipe row was chosen.
  void OnItemExchangeFormulaClick(const std::string& inStaticID);

  static void ResetForTests() {
    _NowType = eForgingType::Gem;
    _ItemExchangeFormulaID.clear();
  }
};
BOOST_DESCRIBE_STRUCT(PetForgingPanel, (UIPanel<PetForgingPanel>), (ItemExchangePanel, OKButton, CostMoneyObject))
