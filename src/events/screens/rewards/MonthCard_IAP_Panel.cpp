/*
 * Opens the level month-card windows and fills them with the card's days, gift and limit mark.
 * ShowPanel asks the manager for the record first, then loads the panel on the canvas, and calls
 * SetData before the caller's callback, so the caller receives a window that knows its card.
 * SetData draws from the cached record, or asks once more when the first query left none. Refresh
 * reads the cache itself and therefore also works after a failed query.
 */
#include "events/screens/rewards/MonthCard_IAP_Panel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/MonthCardManager.h"
#include "events/model/BusinessActivityRules.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/DropManagerStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <string>
#include <utility>

namespace {

MonthCardManager* Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->MonthCardManager.get() : nullptr;
}

const ::AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AccountData.get() : nullptr;
}

// Asks the record, then shows the window on the main canvas and fills it
// for its card, as the event list's tab does.
template <class Panel>
void ShowCard(MonthCardType inType, std::function<void(Panel*)> inCallback) {
  // Kept as a lambda because it runs either from the query's answer or directly when there is no
  // manager. It captures by value, since ShowCard may have returned by then.
  const auto open = [inType, inCallback] {
    CanvasControl* canvas = CanvasControl::Instance();
    if (!canvas) {
      // The caller hears about a missing canvas through a null panel instead of waiting for a call
      // that never comes.
      if (inCallback) inCallback(nullptr);
      return;
    }
    canvas->ShowPanelAsync<Panel>(std::string(Panel::Name), [inType, inCallback](Panel* inPanel) {
      if (inPanel) inPanel->SetData(inType);
      if (inCallback) inCallback(inPanel);
    });
  };
  // The answer's record is ignored: the window opens whether or not one came, and SetData looks in
  // the cache.
  if (MonthCardManager* manager = Manager())
    manager->QueryMonthCardData([open](std::shared_ptr<::MonthCardData>) { open(); });
  else
    open();
}

}  // namespace

const ::MonthCardData* MonthCard_IAP_Panel_Base::MonthCardData() const {
  MonthCardManager* manager = Manager();
  return manager ? manager->MonthCardData.get() : nullptr;
}

InsertionOrderedMap<int32_t> MonthCard_IAP_Panel_Base::GiftOf(int32_t inQuestType, const ::AccountData* inAccount) {
  const std::string bits = inAccount ? inAccount->VersionControlInfo : std::string();
  // The first row that passes wins, in the order the table returns them, and later rows are not
  // merged in. The same switch string then selects among the row's drops.
  for (const QuestStaticData* row : QuestStaticData::GetAllQuestsByType(inQuestType))
    if (row && row->CheckVersion(bits)) return DropManagerStaticData::GetShowItemDrops(row->Drop, bits);
  return {};
}

void MonthCard_IAP_Panel_Base::SetData(MonthCardType inType) {
  _eType = inType;
  if (MonthCardData()) {
    Refresh();
    return;
  }
  MonthCardManager* manager = Manager();
  if (!manager) return;
  manager->QueryMonthCardData(
      [self = engine::Ref<MonthCard_IAP_Panel_Base>(this)](std::shared_ptr<::MonthCardData>) {
        if (self) self->Refresh();
      });
}

void MonthCard_IAP_Panel_Base::Refresh() {
  // Without a record (its query failed) the card counts as holding no days.
  const ::MonthCardData none;
  // Both branches are const lvalues of one type, so nothing is copied; the fallback has to be a
  // named local that outlives this reference.
  const ::MonthCardData& record = MonthCardData() ? *MonthCardData() : none;
  EngineHelper::SetTextValue(DayText.get(),
                             LocalizationText::GetFormat("UI_MonthCardAdvanced_Day", record.GetActivityDays(_eType)));
  const bool levelTwo = _eType == MonthCardType::MonthCard_IAP_Lv2;
  const InsertionOrderedMap<int32_t> gift =
      GiftOf(static_cast<int32_t>(levelTwo ? QuestType::MonthCard_IAP_Lv2 : QuestType::MonthCard_IAP_Lv1), Account());
  // Each level has its own key, so looking at one card leaves the other's mark alone.
  engine::PlayerPrefs::SetInt(
      levelTwo ? BusinessActivityRules::MonthCardCheck_IAP_Lv2Key : BusinessActivityRules::MonthCardCheck_IAP_Lv1Key, 1);
  if (::ItemListUIControl* list = ItemListUIControl.get()) list->SetItems(gift);
  EngineHelper::SetActivity(MaxDayObject.get(), record.IsMonthCardDayLimit(_eType));
}

void MonthCard_IAP_Panel_Lv1::ShowPanel(std::function<void(MonthCard_IAP_Panel_Lv1*)> inCallback) {
  ShowCard<MonthCard_IAP_Panel_Lv1>(MonthCardType::MonthCard_IAP_Lv1, std::move(inCallback));
}

void MonthCard_IAP_Panel_Lv2::ShowPanel(std::function<void(MonthCard_IAP_Panel_Lv2*)> inCallback) {
  ShowCard<MonthCard_IAP_Panel_Lv2>(MonthCardType::MonthCard_IAP_Lv2, std::move(inCallback));
}
