/*
 * Shows how an expedition battle ended: won or lost, the items gained, and both sides' heroes with
 * the HP they have left. ShowPanel hands the battle's data to the window once it exists and then
 * has Display draw it; OnOK closes the window and passes control on through the stored callback.
 * The callback also runs when no window could be made, so the flow after a battle does not stall.
 */
#include "events/screens/activities/ExpeditionResultPanel.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "engine/core/Log.h"
#include "events/ExpeditionManager.h"
#include "events/activities/ExpeditionBattleControl.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "foundation/core/EngineHelper.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <string>
#include <utility>

namespace {

// Rows past the side's heroes are hidden.
void FillSide(const std::vector<engine::Ref<ExpeditionRoleUI>>& inRows,
              const std::vector<engine::Ref<CharacterControl>>& inSide, const Expedition::ExpeditionInfo* inInfo,
              bool IsPlayer) {
  // Goes by rows, not heroes: heroes beyond the last row are not drawn, and empty row slots are
  // skipped.
  for (size_t i = 0; i < inRows.size(); ++i) {
    ExpeditionRoleUI* row = inRows[i].get();
    if (!row) continue;
    const CharacterControl* hero = i < inSide.size() ? inSide[i].get() : nullptr;
    if (!hero || !hero->CharacterData) {
      row->gameObject()->SetActive(false);
      continue;
    }
    // Needed when the row was hidden by an earlier fill.
    row->gameObject()->SetActive(true);
    const std::string& id = hero->CharacterData->StaticID;
    // Without a record each hero is drawn with full HP. An enemy's rate is looked up by level as
    // well as by hero ID.
    float rate = 1.0f;
    if (inInfo) rate = IsPlayer ? inInfo->GetPlayRoleHPRate(id) : inInfo->GetEnemyRoleHPRate(id, inInfo->Level);
    row->SetData(nullptr, rate, hero->CharacterData->CharacterStaticData(), nullptr);
  }
}

}  // namespace

void ExpeditionResultPanel::ShowPanel(::ExpeditionBattleControl* inControl, bool IsWin, const SceneResultData& inResult,
                                      std::function<void()> inCallback) {
  engine::Ref<::ExpeditionBattleControl> control = inControl;
  UIPanel<ExpeditionResultPanel>::ShowPanel(
      [control, IsWin, inResult, inCallback = std::move(inCallback)](ExpeditionResultPanel* panel) {
        if (!panel) {
          // Nothing to close: go on as if it had been.
          if (inCallback) inCallback();
          return;
        }
        // The fields must be set before Display, which reads them and takes no arguments.
        panel->Callback = inCallback;
        panel->ResultData = inResult;
        panel->IsWin = IsWin;
        panel->ExpeditionBattleControl = control.get();
        panel->Display();
        engine::Log::Infof("[Expedition] result window: {}, {} items", IsWin ? "won" : "lost",
                           inResult.ItemList.size());
      });
}

void ExpeditionResultPanel::Display() {
  EngineHelper::SetActivity(WinObject.get(), IsWin);
  EngineHelper::SetActivity(LostObject.get(), !IsWin);
  if (RewardItemListUIControl) RewardItemListUIControl->Items(ResultData.ItemList);
  const ::ExpeditionBattleControl* control = ExpeditionBattleControl.get();
  const Expedition::ExpeditionInfo* info =
      control && control->ExpeditionData ? &control->ExpeditionData->Info : nullptr;
  // Stands in for both sides when there is no battle control; being empty, it makes FillSide hide
  // every row.
  static const std::vector<engine::Ref<CharacterControl>> none;
  FillSide(PlayerRoleUIs, control ? control->Players : none, info, true);
  FillSide(EnemyRoleUIs, control ? control->Enemys : none, info, false);
}

void ExpeditionResultPanel::OnOK() {
  ClosePanel();
  // The callback is moved into a local so that it outlives the call even if it destroys this
  // window or sets a new Callback. An empty one is skipped.
  if (std::function<void()> callback = std::move(Callback)) callback();
}
