#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "items/model/ItemExchangeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

// The forge's recipe list: the offered recipes of one kind, best first, one
// ItemExchangeFormulaItem per row. Choosing a row marks it, tells the forge
// and shows the forge's OK button and cost. Equipment recipes are listed by
// the merge panel, so the Equip mode redraws whatever rows the list holds.
//
// The rows shown are kept as copies, so a table reload leaves them valid.
// Main thread only.
class ItemExchangePanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemExchangePanel";

  enum class eMode : int32_t { EquipMaterial = 0, SkillMaterial = 1, Equip = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(eMode, EquipMaterial, SkillMaterial, Equip)

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;

  ItemExchangePanel() = default;
  ItemExchangePanel(const ItemExchangePanel& other) : Behaviour(other), LoopScrollRect(other.LoopScrollRect) {}

  void SetData(eMode inMode);
  // Every row's selection mark goes.
  void Cancel();
  // The list's cell callback.
  void DisplayItem(engine::Transform* inCell, int inIndex);
  // A row was chosen.
  void OnFormulaClick(const std::string& inStaticID);

  eMode Mode() const { return _eMode; }
  const std::vector<ItemExchangeStaticData>& NowList() const { return _NowList; }

 private:
  eMode _eMode = eMode::EquipMaterial;
  std::vector<ItemExchangeStaticData> _NowList;
  bool _Installed = false;
};
BOOST_DESCRIBE_STRUCT(ItemExchangePanel, (engine::Behaviour), (LoopScrollRect))
