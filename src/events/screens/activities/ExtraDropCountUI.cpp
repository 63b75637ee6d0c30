/*
 * Asks ItemManager for the drop events, copies the first running one into the line's component and
 * then checks that copy against the time at each Update.
 */
#include "events/screens/activities/ExtraDropCountUI.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "items/ItemManager.h"
#include "tables/LocalizationText.h"

void ExtraDropCountUI::SetData(const ExtraDropCountSetting& inSetting) {
  Setting = inSetting;
  if (Info) Info->text = inSetting.Info.GetValue(LocalizationText::CurrentLanguage);
}

void ExtraDropCountUI::Update() {
  if (Setting && !Setting->CheckTime()) EngineHelper::SetActivity(gameObject(), false);
}

void ExtraDropCountUI::RefreshLine(engine::GameObject* inLine) {
  if (!inLine) return;
  EngineHelper::SetActivity(inLine, false);
  GameControl* game = GameControl::Existing();
  ::ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  if (!items) return;
  // The line may be destroyed before the answer comes, so the callback holds a Ref and tests it. A
  // null list leaves the line hidden.
  items->QueryExtraDropCountData([line = engine::Ref<engine::GameObject>(inLine)](const ExtraDropCountSettingList* inList) {
    if (!inList || !line) return;
    for (const ExtraDropCountSetting& setting : inList->List) {
      if (!setting.CheckTime()) continue;
      EngineHelper::SetActivity(line.get(), true);
      if (ExtraDropCountUI* ui = line->GetComponent<ExtraDropCountUI>()) ui->SetData(setting);
      return;
    }
  });
}
