/*
 * Lets the player pick a fixed number of items from a sorted grid and hands the choice to the
 * opener's callback. ShowPanel fills the panel through SetItemDatas, the grid's DisplayEvent leads
 * to DisplayItem for each drawn icon, and a click on an icon goes to OnItemSelect. The choice is
 * held as indexes into the sorted candidates, so a new list must clear both the choice and the
 * icon map. OnConfirm and OnCancel hide the panel before they call back.
 */
#include "items/screens/inventory/ItemSelectPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/ItemStaticData.h"

#include <algorithm>
#include <memory>
#include <string>

bool ItemSelectPanel::PickerOrder(const ItemData& a, const ItemData& b) {
  const ItemStaticData* rowA = a.ItemStaticData();
  const ItemStaticData* rowB = b.ItemStaticData();
  // An item with a table row comes before one without, and two without rows count as equal, which
  // keeps this a valid order for the sort.
  if (!rowA || !rowB) return rowA && !rowB;
  if (rowA->SortIndex() != rowB->SortIndex()) return rowA->SortIndex() < rowB->SortIndex();
  if (rowA->TYPE != rowB->TYPE) return rowA->TYPE < rowB->TYPE;
  return rowA->Color < rowB->Color;
}

void ItemSelectPanel::ShowPanel(std::vector<ItemData> inItems, int inSelectCount, CallbackType inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    engine::Log::Warning("[ItemSelectPanel] no canvas to open the picker on");
    if (inCallback) inCallback(std::nullopt);
    return;
  }
  // The closure has to be copyable to fit a std::function, so the list sits behind a shared
  // pointer and can still be moved out, not copied, when the panel arrives.
  auto items = std::make_shared<std::vector<ItemData>>(std::move(inItems));
  canvas->ShowPanelAsync<ItemSelectPanel>(
      std::string(Name), [items, inSelectCount, callback = std::move(inCallback)](ItemSelectPanel* panel) {
        if (!panel) {
          if (callback) callback(std::nullopt);
          return;
        }
        panel->_SelectItemDatas.clear();
        panel->Callback = callback;
        panel->SelectCount = inSelectCount;
        panel->SetItemDatas(std::move(*items));
      });
}

void ItemSelectPanel::Start() {
  ::ItemGridListUIControl* grid = ItemGridListUIControl.get();
  // Hooking twice would chain the handler onto itself and run DisplayItem twice per icon.
  if (!grid || _Hooked) return;
  _Hooked = true;
  grid->DisplayEvent = [before = grid->DisplayEvent, self = engine::Ref<ItemSelectPanel>(this)](ItemIconControl* icon,
                                                                                                 int index) {
    if (before) before(icon, index);
    if (self) self->DisplayItem(icon, index);
  };
}

void ItemSelectPanel::SetItemDatas(std::vector<ItemData> inItems) {
  _ItemDatas = std::move(inItems);
  std::stable_sort(_ItemDatas.begin(), _ItemDatas.end(), &PickerOrder);
  _SelectItemDatas.clear();
  // Cleared before the grid gets its items, since drawing them fills this map again.
  _IconIndex.clear();
  if (::ItemGridListUIControl* grid = ItemGridListUIControl.get()) grid->Items(_ItemDatas);
  EngineHelper::SetActivity(ConfirmButton.get(), false);
}

std::vector<ItemData> ItemSelectPanel::SelectedItems() const {
  std::vector<ItemData> chosen;
  for (std::size_t index : _SelectItemDatas)
    if (index < _ItemDatas.size()) chosen.push_back(_ItemDatas[index]);
  return chosen;
}

bool ItemSelectPanel::IsChosen(std::size_t inIndex) const {
  return std::find(_SelectItemDatas.begin(), _SelectItemDatas.end(), inIndex) != _SelectItemDatas.end();
}

void ItemSelectPanel::DisplayItem(ItemIconControl* inIcon, int inIndex) {
  if (!inIcon || inIndex < 0) return;
  const auto index = static_cast<std::size_t>(inIndex);
  _IconIndex[inIcon] = index;
  // The icon's handler may outlive the panel, so it holds a Ref and tests it.
  const engine::Ref<ItemSelectPanel> self(this);
  inIcon->SetOnClick([self](ItemIconControl* icon) {
    if (self) self->OnItemSelect(icon);
  });
  EngineHelper::SetActivity(inIcon->Select.get(), IsChosen(index));
}

void ItemSelectPanel::OnItemSelect(ItemIconControl* inIcon) {
  if (!inIcon) return;
  auto shown = _IconIndex.find(inIcon);
  if (shown == _IconIndex.end()) return;
  const std::size_t index = shown->second;
  auto chosen = std::find(_SelectItemDatas.begin(), _SelectItemDatas.end(), index);
  // With SelectCount 2 and indexes 0 and 3 chosen, a click on 5 does nothing; a click on 3 drops
  // it, hides the confirm button and makes room for another.
  if (chosen != _SelectItemDatas.end()) {
    _SelectItemDatas.erase(chosen);
    EngineHelper::SetActivity(inIcon->Select.get(), false);
  } else if (static_cast<int>(_SelectItemDatas.size()) < SelectCount) {
    _SelectItemDatas.push_back(index);
    EngineHelper::SetActivity(inIcon->Select.get(), true);
  }
  EngineHelper::SetActivity(ConfirmButton.get(), static_cast<int>(_SelectItemDatas.size()) == SelectCount);
}

void ItemSelectPanel::OnConfirm() {
  if (static_cast<int>(_SelectItemDatas.size()) < SelectCount) return;
  // The caller gets its own copy: the panel's choice is cleared when it
  // opens again.
  std::vector<ItemData> chosen = SelectedItems();
  // Copied out first, because the callback may open the picker again and so replace Callback while
  // it is still running.
  const CallbackType callback = Callback;
  EngineHelper::SetActivity(gameObject(), false);
  if (callback) callback(std::move(chosen));
}

void ItemSelectPanel::OnCancel() {
  const CallbackType callback = Callback;
  EngineHelper::SetActivity(gameObject(), false);
  if (callback) callback(std::nullopt);
}
