/*
 * Opens the energy pop-up and rewrites its two countdown texts on each Update from the account's
 * energy. No countdown is kept between updates, so changed energy shows at the next one.
 */
#include "store/screens/BuyEnergyPopupUIControl.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "startup/model/AccountData.h"

#include <cmath>
#include <string>

void BuyEnergyPopupUIControl::ShowPanel() {
  UIPanel<BuyEnergyPopupUIControl>::ShowPanel([](BuyEnergyPopupUIControl* panel) {
    if (panel) panel->gameObject()->SetActive(true);
  });
}

void BuyEnergyPopupUIControl::Update() {
  GameControl* game = GameControl::Existing();
  ::AccountData* account = game && game->AccountManager ? game->AccountData() : nullptr;
  // Any missing link, from the game control to the account's Info, ends in null, and the texts
  // then stay as they were.
  AccountInfo* info = account && account->Info ? &*account->Info : nullptr;
  if (!info) return;
  const std::string next = TextSource::Get("UI_Energy_NextAddTime");
  const std::string full = TextSource::Get("UI_Energy_FullAddTime");
  if (info->Energy < info->MaxEnergy()) {
    // The fraction is dropped, so 59.8 seconds counts as 59.
    const double toNext = std::floor(info->GetEnergyNextUpdatSecond());
    const double toFull = std::floor(info->GetMaxEnergyFullRemainTime());
    EngineHelper::SetTextValue(NextTimeText.get(), next + " " + TimeHelper::ToHourMinSecString(toNext));
    EngineHelper::SetTextValue(FullTimeText.get(), full + " " + TimeHelper::ToHourMinSecString(toFull));
  } else {
    // At or above the maximum there is no time to count, so dashes stand in.
    EngineHelper::SetTextValue(NextTimeText.get(), next + " --:--:--");
    EngineHelper::SetTextValue(FullTimeText.get(), full + " --:--:--");
  }
}
