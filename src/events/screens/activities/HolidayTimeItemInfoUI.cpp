/*
 * Shows the time left for an event and how much of its currency the player holds.
 * SetActivityStaticData takes the row and draws it; after that RefreshData runs again from Update
 * when its interval is over, or at once when the store page reports a purchase.
 */
#include "events/screens/activities/HolidayTimeItemInfoUI.h"

#include "app/GameControl.h"
#include "engine/runtime/Time.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"

void HolidayTimeItemInfoUI::SetActivityStaticData(const ::ActivityStaticData* inActivity) {
  m_ActivityStaticData = inActivity;
  if (!inActivity) return;
  // An event whose store has no end time shows no time text.
  EngineHelper::SetActivity(LeftTime.get(), !inActivity->StoreEndTime.empty());
  RefreshData();
}

void HolidayTimeItemInfoUI::RefreshData() {
  const ::ActivityStaticData* activity = m_ActivityStaticData;
  if (!activity) return;
  // Every refresh, a purchase's too, restarts the interval, so the next timed one is counted from
  // here.
  NextUpdateTime = engine::Time::time() + RefreshInterval;
  if (LeftTime) {
    if (EndTimeType == eEndTimeType::ActivityEndTime)
      LeftTime->text = TextSource::Get("UI_Activity_LeftTimeTitle") + activity->LeftTime();
    else
      LeftTime->text = TextSource::Get("UI_Activity_StoreLeftTimeTitle") + activity->StoreLeftTime();
  }
  if (!ItemUI) return;
  GameControl* game = GameControl::Existing();
  const ::ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  if (const ItemData* held = items ? items->GetItemByID(activity->DKPItemID) : nullptr) {
    ItemUI->SetItemData(*held);
    ItemUI->RefreshCount();
  } else if (const ::ItemStaticData* row = ItemStaticData::GetStaticData(activity->DKPItemID)) {
    // The player holds none, so a temporary item from the table row still gives the icon, with a
    // count of 0.
    ItemData none(row);
    none.Count = 0;
    ItemUI->SetItemData(none);
    ItemUI->RefreshCount();
  }
}

void HolidayTimeItemInfoUI::Update() {
  if (m_ActivityStaticData && engine::Time::time() >= NextUpdateTime) RefreshData();
}
