/*
 * Fills the month-card window from the manager's cached record and keeps the lobby's reminder
 * refreshed. Enabling the window draws at once, stores the mark that it was looked at, refreshes
 * the lobby, and asks for the record when none is cached; the answer leads back to the same
 * drawing code. Drawing reads the cache through the manager and does not take the record as an
 * argument, so the query has to fill that cache for the second drawing to differ.
 */
#include "events/screens/rewards/MonthCardPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/MonthCardManager.h"
#include "events/model/BusinessActivityRules.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/AssetBundleControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "quests/screens/QuestPanel.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>

namespace {

void RefreshLobbyRemind() {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_MonthCard();
}

}  // namespace

// Null when the game, its account manager or the month-card manager is absent, so callers test the
// result before use.
MonthCardManager* MonthCardPanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->MonthCardManager.get() : nullptr;
}

std::string MonthCardPanel::PayCountText(float inPaid, float inTarget) {
  return StringFormat::ToString(std::min(inPaid, inTarget)) + "/" + StringFormat::ToString(inTarget);
}

void MonthCardPanel::SetObjectState() {
  MonthCardManager* manager = Manager();
  const ::MonthCardData* record = manager ? manager->MonthCardData.get() : nullptr;
  // One remaining day still counts as active; 0 does not, and neither does a missing record.
  const bool active = record && record->GetActivityDays(MonthCardType::MonthCard_Normal) >= 1;
  for (engine::GameObject* shown : {Go_Normal.get(), Active_Normal.get(), NormalInfoActive.get()})
    EngineHelper::SetActivity(shown, active);
  EngineHelper::SetActivity(NormalInfo3.get(), active);
  EngineHelper::SetActivity(PayCountObject.get(), !active);
  EngineHelper::SetActivity(NormalInfoUnActive.get(), !active);
  // The lifetime card counts as active whatever the record says.
  for (engine::GameObject* shown : {Go_AllLife.get(), Active_AllLife.get(), AllLifeInfoActive.get()})
    EngineHelper::SetActivity(shown, true);
  EngineHelper::SetActivity(AllLifeInfoUnActive.get(), false);
  const float target = PublicVariableStaticData::MonthCard_Normal_PayTarget();
  const float paid = record ? record->MonthCardPaid : 0.0f;
  // Testing the target first keeps a table value of 0 from dividing by zero and gives an empty
  // bar. With a target of 30, 15 paid fills 0.5 and 45 paid is capped to 1.
  if (engine::Image* bar = PayBar.get()) bar->fillAmount = target > 0 ? std::min(paid, target) / target : 0.0f;
  EngineHelper::SetTextValue(NormalCardPayCount.get(),
                             LocalizationText::GetFormat("UI_MonthCard_PayCount", PayCountText(paid, target)));
}

void MonthCardPanel::Draw() {
  SetObjectState();
  EngineHelper::SetTextValue(AllLifeInfo2.get(),
                             LocalizationText::GetFormat("UI_MonthCard_EverydayGift",
                                                         PublicVariableStaticData::MonthCard_AllLife_GoldEveryDay()));
  EngineHelper::SetTextValue(AllLifeInfo3.get(), LocalizationText::Get("UI_MonthCard_AllLifeActiveDays"));
  EngineHelper::SetTextValue(NormalInfo1.get(), LocalizationText::Get("UI_MonthCard_NormalActiveDays"));
  EngineHelper::SetTextValue(NormalInfo2.get(),
                             LocalizationText::GetFormat("UI_MonthCard_EverydayGift",
                                                         PublicVariableStaticData::MonthCard_Normal_GoldEveryDay()));
  MonthCardManager* manager = Manager();
  // Written even for an inactive card, where SetObjectState has already hidden this label.
  EngineHelper::SetTextValue(NormalInfo3.get(),
                             LocalizationText::GetFormat("UI_MonthCard_Days",
                                                         manager ? manager->MonthCardNormalSurplusDays() : 0));
  AssetBundleControl::ResetFont(gameObject());
}

void MonthCardPanel::OnEnable() {
  Draw();
  // Stored before the lobby refresh, so a reminder that reads this key finds it set.
  engine::PlayerPrefs::SetInt(BusinessActivityRules::MonthCardCheckKey, 1);
  RefreshLobbyRemind();
  MonthCardManager* manager = Manager();
  if (!manager || manager->MonthCardData) return;
  // The answer may come after the window is gone or hidden, hence the Ref and the active check. A
  // window hidden meanwhile draws from the cache when it is next enabled.
  manager->QueryMonthCardData([self = engine::Ref<MonthCardPanel>(this)](std::shared_ptr<::MonthCardData> inRecord) {
    if (self && inRecord && self->gameObject()->activeInHierarchy()) self->Draw();
  });
}

void MonthCardPanel::OnDisable() { RefreshLobbyRemind(); }

void MonthCardPanel::OnGoGetReward() {
  // Hiding waits for the callback and a non-null quest window; if that fails to open, the player
  // keeps this one.
  QuestPanel::ShowPanel([](QuestPanel* inQuests) {
    if (inQuests) HidePanel();
  });
}
