#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One material slot of a class-up: the material's item id, the units it
// needs and the units present (owned units of a stackable material, 1 or 0
// for an equipment slot that is filled or empty).
struct EquipAddClassMaterialInfo {
  std::string MeterialItemID;
  int32_t NeedCount = 0;
  int32_t NowCount = 0;
};

// One cell of the class-up material list: the material's icon and quality
// frame, and "present/needed", red and half transparent while short.
class EquipAddClassMaterialItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipAddClassMaterialItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> ColorFrame;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::GameObject> Select;
  std::function<void(const EquipAddClassMaterialInfo&)> onClick;

  EquipAddClassMaterialItem() = default;
  EquipAddClassMaterialItem(const EquipAddClassMaterialItem& other)
      : Behaviour(other), Icon(other.Icon), ColorFrame(other.ColorFrame), Count(other.Count), Select(other.Select) {}

  // A slot whose material has no item row leaves the look as it was.
  void SetData(const EquipAddClassMaterialInfo& inInfo);
  void SetAlpha(bool isAlpha);
  // Opens the material's item info, then onClick.
  void OnClick();

  const EquipAddClassMaterialInfo& Info() const { return _EquipAddClassMaterialInfo; }
  const ::ItemStaticData* MaterialItemStaticData() const { return _MaterialItemStaticData; }

 private:
  EquipAddClassMaterialInfo _EquipAddClassMaterialInfo;
  const ::ItemStaticData* _MaterialItemStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(EquipAddClassMaterialItem, (engine::Behaviour), (Icon, ColorFrame, Count, Select))

// What the next class-up of a piece costs in materials and whether each is
// met. Equipment materials get one slot per unit, filled by the pieces the
// player picks; other materials one slot counting the owned units. Only
// reads the inventory. Main thread only.
class EquipAddClassMaterialUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipAddClassMaterialUI";
  using Slot = std::shared_ptr<EquipAddClassMaterialInfo>;

  engine::Ref<engine::RecyclingScrollList> MaterialList;
  // Kept for hosts; never called.
  std::function<void(const std::string&)> onMaterialTypeClick;

  ItemData _ItemData;
  // Each slot with the item filling it, in the order the slots were made.
  std::vector<std::pair<Slot, std::optional<ItemData>>> _SelectedMaterialItems;
  std::vector<EquipAddClassMaterialInfo> _SelectedMaterialItemList;

  EquipAddClassMaterialUI() = default;
  EquipAddClassMaterialUI(const EquipAddClassMaterialUI& other) : Behaviour(other), MaterialList(other.MaterialList) {}

  void SetData(const ItemData& inItemData);
  // The first empty equipment slot of the item's id; false with a new empty
  // slot when there is none.
  bool IsCanAddMaterial(const ItemData& inItemData, Slot& theOutMaterialInfo) const;
  void OnSelectMaterialItem(const ItemData& inItemData);
  void OnRemoveMaterialItem(const ItemData& inItemData);
  bool IsMaterialEnough() const;
  void UpdateMaterialInfo();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnClick(const EquipAddClassMaterialInfo& /*inSlot*/) {}

 protected:
  void Start() override;

 private:
  void InstallDrawer();
};
BOOST_DESCRIBE_STRUCT(EquipAddClassMaterialUI, (engine::Behaviour), (MaterialList))
