/*
 * Fills a recycling scroll list with the drop-rate groups of one drop. SetData looks up the drop's
 * row, keeps its groups in DropInfoList and refills the list, whose cell callback then reads that
 * vector by index. ShowPanel and GetPanel hand the panel over through a callback, which gets null
 * from GetPanel when there is no canvas.
 */
#include "items/screens/drops/DropListPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "items/model/DropManagerStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"
#include "store/screens/NewStoreDropInfoUIControl.h"

#include <string>
#include <utility>

void DropListPanel::ShowPanel(std::function<void(DropListPanel*)> inCallback) {
  UIPanel<DropListPanel>::ShowPanel(std::move(inCallback));
}

void DropListPanel::GetPanel(std::function<void(DropListPanel*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<DropListPanel>(std::string(Name), std::move(inCallback));
}

void DropListPanel::SetData(std::string_view inDropID) {
  engine::RecyclingScrollList* list = DropListScroll.get();
  // Installed once per panel: the callback reads DropInfoList at the time of the call, so a later
  // SetData only has to replace the vector.
  if (list && !_Installed) {
    _Installed = true;
    list->fillCell = [self = engine::Ref<DropListPanel>(this)](engine::Transform* cell, int index) {
      if (!self || !cell || index < 0 || index >= static_cast<int>(self->DropInfoList.size())) return;
      if (auto* row = cell->gameObject()->GetComponent<NewStoreDropInfoUIControl>())
        row->SetNewStoreDropInfo(self->DropInfoList[static_cast<std::size_t>(index)]);
    };
  }
  // "a-b" gives "a"; without a dash find returns npos and substr keeps the whole id.
  const std::string_view first = inDropID.substr(0, inDropID.find('-'));
  const DropManagerStaticData* row = DropManagerStaticData::GetStaticData(first);
  if (!row) return;
  const ::AccountData* account = ItemScreens::Account();
  DropInfoList = row->UIShowDropRateList(account ? account->VersionControlInfo : std::string());
  if (!list) return;
  list->totalCount = static_cast<int>(DropInfoList.size());
  list->RefillCells(0);
}

void DropListPanel::OnDisable() {
  if (onDisable) onDisable();
}
