/*
 * Takes in the outcome of an abyss battle, shows it and, on OK, runs the way back. OnLevelOver
 * stores the battle's record in AbyssManager, then hands the held record to ShowPanel, which
 * copies everything into the panel's fields and calls Display. Display does more than draw: it
 * also applies the carried damage to the heroes in the battle scene. OnOK closes the window and
 * runs the callback.
 */
#include "events/screens/activities/AbyssResultPanel.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEvent.h"
#include "events/AbyssManager.h"
#include "events/activities/ExpeditionBattleControl.h"
#include "events/model/ExpeditionInfo.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "online/model/PVEResult.h"
#include "startup/AccountManager.h"

#include <string>
#include <utility>

namespace {

::AbyssManager* Abyss() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AbyssManager.get() : nullptr;
}

}  // namespace

void AbyssResultPanel::ShowPanel(const ::AbyssPlayerData& inRecord, const PVEResult& inResult,
                                 std::function<void()> inCallback) {
  // The panel is delivered through a callback, so the record and the needed parts of the result
  // are captured by value and do not depend on the caller's references.
  UIPanel<AbyssResultPanel>::ShowPanel([inRecord, result = inResult.Result, isWin = inResult.Win,
                                        inCallback = std::move(inCallback)](AbyssResultPanel* panel) {
    if (!panel) {
      // Nothing to close: go on as if it had been.
      if (inCallback) inCallback();
      return;
    }
    panel->Callback = inCallback;
    panel->ResultData = result;
    panel->IsWin = isWin;
    panel->AbyssPlayerData = inRecord;
    // Display reads the fields set above, so it has to come after them.
    panel->Display();
    engine::Log::Infof("[Abyss] result window: {}, boss HP left {}%", isWin ? "won" : "lost",
                       BossHPLeft(inRecord, isWin));
  });
}

void AbyssResultPanel::OnLevelOver(const PVEResult& inResult, std::function<void()> inBackLobby) {
  ::AbyssManager* abyss = Abyss();
  if (abyss && inResult.Abyss) {
    JsonResult<::AbyssPlayerData> record =
        JsonSerializer::s_JsonSerializer.Deserialize<::AbyssPlayerData>(boost::json::value(*inResult.Abyss));
    if (record)
      abyss->MyPlayerData = std::move(record).value();
    else
      engine::Log::Errorf("[Abyss] the battle's record does not map: {}", record.error().ToString());
  }
  // With no manager or no held record a default one is shown, so the window still opens and the
  // way back is not lost.
  const ::AbyssPlayerData held = abyss && abyss->MyPlayerData ? *abyss->MyPlayerData : ::AbyssPlayerData{};
  ShowPanel(held, inResult, std::move(inBackLobby));
}

int AbyssResultPanel::BossHPLeft(const ::AbyssPlayerData& inRecord, bool isWin) {
  // A lost battle with BossDamage 37 leaves 63. A win gives 0 whatever the record says.
  return isWin ? 0 : 100 - inRecord.BossDamage;
}

void AbyssResultPanel::Display() {
  const int left = BossHPLeft(AbyssPlayerData, IsWin);
  EngineHelper::SetTextValue(Damage.get(), std::to_string(left) + "%");
  if (ValueBar) ValueBar->fillAmount = static_cast<float>(left) / 100.0f;
  EngineHelper::SetActivity(WinObject.get(), IsWin);
  EngineHelper::SetActivity(LostObject.get(), !IsWin);

  // Each result is of the battle just played: its heroes, not an earlier one's.
  Roles.clear();
  if (BattleStageControl* battle = BattleStageControl::Instance())
    for (CharacterControl* role : battle->GetPlayerCharacterControls()) Roles.emplace_back(role);
  const Expedition::HpMap& hp = AbyssPlayerData.PlayerHpMap;
  for (const engine::Ref<CharacterControl>& role : Roles) {
    if (!role || !role->CharacterData) continue;
    auto found = hp.find(role->CharacterData->StaticID);
    // The map holds damage in percent, not HP left: 40 on a hero with 1000 at most leaves 600.
    // Heroes without an entry are not touched.
    if (found != hp.end()) ExpeditionBattleControl::SetDamageHP(*role->CharacterData, found->second);
  }

  if (RewardItemListUIControl)
    RewardItemListUIControl->Items(ResultData ? ResultData->ItemList : std::vector<ItemData>{});

  for (size_t i = 0; i < PlayerRoleUIs.size(); ++i) {
    ExpeditionRoleUI* row = PlayerRoleUIs[i].get();
    if (!row) continue;
    // Rows and heroes pair up by position; rows beyond the last hero are hidden.
    const CharacterControl* role = i < Roles.size() ? Roles[i].get() : nullptr;
    if (!role || !role->CharacterData) {
      row->gameObject()->SetActive(false);
      continue;
    }
    // An earlier showing may have hidden this row, so it is switched on again.
    row->gameObject()->SetActive(true);
    const CharacterData& data = *role->CharacterData;
    // The bar's rate comes from the record's map, not from the hero's current HP: an entry of 40
    // gives 0.6, no entry gives 1.0.
    row->SetData(nullptr, Expedition::ExpeditionInfo::GetRoleHPRate(hp, data.StaticID), data.CharacterStaticData(),
                 nullptr);
  }
}

void AbyssResultPanel::OnOK() {
  ClosePanel();
  // The callback runs from a local after closing, so it does not rely on the panel's field while
  // it runs.
  if (std::function<void()> callback = std::move(Callback)) callback();
}

void AbyssResultPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<AbyssResultPanel>();
  engine::UIHandlers::Register<AbyssResultPanel>("OnOK", &AbyssResultPanel::OnOK);
}
