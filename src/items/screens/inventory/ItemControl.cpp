/*
 * Routes a tapped item to one of the installed views according to its row's type. ShowItemInfo
 * looks up the row, picks the hook from Views and calls it through Open, which does nothing for an
 * empty hook.
 */
#include "items/screens/inventory/ItemControl.h"

#include "engine/core/Log.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"

namespace {

template <class Hook, class... Args>
void Open(const Hook& hook, const Args&... args) {
  if (hook) hook(args...);
}

}  // namespace

// The static inside the function is built on first use, so views can be installed at any point,
// and installers and callers share one object.
ItemControl::InfoViews& ItemControl::Views() {
  static InfoViews views;
  return views;
}

void ItemControl::ShowItemInfo(const ItemData& inItemData) {
  const ItemStaticData* row = inItemData.ItemStaticData();
  if (!row) {
    engine::Log::Warningf("[ItemControl] item '{}' has no row; no info view", inItemData.StaticID());
    return;
  }
  const InfoViews& views = Views();
  using Type = ItemStaticData::ItemType;
  switch (row->Type()) {
    case Type::TreasureBox:
      if (DropMainStaticData::GetStaticData(row->Value)) Open(views.ShowTreasureBox, row->Value, row->ItemName());
      // Returns even when the drop is missing, so such a box does not fall back to the generic
      // view.
      return;
    case Type::Rune:
    case Type::RuneReview:
      Open(views.ShowItemInfo, inItemData);
      return;
    case Type::SkillItem:
      if (const SkillStaticData* skill = inItemData.GetSkillStaticData()) {
        Open(views.ShowSkillInfo, *skill);
      } else {
        engine::Log::Warningf("[ItemControl] skill item '{}' names no skill row", row->ID);
      }
      return;
    case Type::Equip:
      if (row->EQUIP_PART > 0) {
        Open(views.ShowEquipInfo, inItemData);
        return;
      }
      // Equipment with part 0 leaves the switch here and reaches the generic view below.
      break;
    default:
      break;
  }
  Open(views.ShowItemInfo, inItemData);
}
