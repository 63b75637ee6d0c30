/*
 * Shows, hides and fills an item popup that the top canvas keeps under the panel name. Showing is
 * asynchronous: the item travels in the callback and reaches SetItemData once the popup exists.
 * Without a top canvas, showing and hiding do nothing and IsShow is false.
 */
#include "items/screens/runes/RunePopupInfoUI.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/ItemStaticData.h"
#include "tables/LocalizationText.h"

void RunePopupInfoUI::ShowPanel(const ItemData& inItem) {
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return;
  // Captured by value, since the caller's item may be gone when the callback runs.
  top->ShowPanelAsync<RunePopupInfoUI>(std::string(Name), [item = inItem](RunePopupInfoUI* popup) {
    if (popup) popup->SetItemData(item);
  });
}

bool RunePopupInfoUI::IsShow() {
  const CanvasControl* top = CanvasControl::TopCanva();
  return top && top->IsPanelShow(Name);
}

void RunePopupInfoUI::HidePanel() {
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return;
  top->GetPanelAsync<RunePopupInfoUI>(std::string(Name), [](RunePopupInfoUI* popup) {
    // Only deactivates the object, so its cloned icon remains for the next item.
    if (popup) popup->gameObject()->SetActive(false);
  });
}

void RunePopupInfoUI::SetItemData(const ItemData& inItem) {
  // The copy constructor leaves ItemIcon out, so each copied popup clones its own icon here.
  if (!ItemIcon && ItemIconPrefab) {
    ItemIcon = FileSystem::InstantiateObject(ItemIconPrefab.get());
    if (ItemIconControl* icon = ItemIcon.get()) {
      if (engine::GameObject* anchor = ItemAnchor.get()) icon->transform()->SetParent(anchor->transform(), false);
      icon->gameObject()->SetActive(true);
      EngineHelper::SetActivity(icon->Remind.get(), false);
      EngineHelper::SetActivity(icon->Remind_Card.get(), false);
    }
  }
  if (ItemIconControl* icon = ItemIcon.get()) icon->SetItemData(inItem);
  const ItemStaticData* row = inItem.ItemStaticData();
  // A missing row blanks both texts, so the former item's words do not stay.
  EngineHelper::SetTextValue(ItemName.get(), row ? row->ItemName() : std::string());
  EngineHelper::SetTextValue(Info.get(), row ? LocalizationText::Get(row->Info) : std::string());
}
