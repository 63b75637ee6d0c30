#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

class ItemIconControl;

// One slot of the equipment screen: the piece a hero wears on one part (or
// a fashion piece), its icon made on first use under Anchor, and a remind
// dot. Main thread only.
class EquipmentItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipmentItem";

  engine::Ref<::ItemIconControl> ItemIconPrefab;
  engine::Ref<engine::GameObject> Anchor;
  engine::Ref<engine::GameObject> Remind;
  engine::Ref<::ItemIconControl> ItemIcon;
  int32_t PartID = 0;
  bool _Inited = false;

  EquipmentItem() = default;
  // A copy makes its own icon on first use.
  EquipmentItem(const EquipmentItem& other)
      : Behaviour(other), ItemIconPrefab(other.ItemIconPrefab), Anchor(other.Anchor), Remind(other.Remind),
        PartID(other.PartID) {}

  void Init();
  // The icon shows the piece; null hides it.
  void SetData(const ItemData* inItemData);
  // The dot: with a piece, a better-coloured piece of the part in the list or
  // a class-up possible now; with none, any unworn piece of the part owned.
  void CheckRemind(const std::vector<const ItemData*>& inList);
  // The piece shown, or null.
  const ItemData* Item() const;
};
BOOST_DESCRIBE_STRUCT(EquipmentItem, (engine::Behaviour), (ItemIconPrefab, Anchor, Remind, PartID))
