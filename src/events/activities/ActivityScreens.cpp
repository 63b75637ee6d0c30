/*
 * Connects the expedition code to the engine's registries and to the hooks that the level design,
 * stage entry and battle scene offer. Types are registered once during static initialisation and
 * again from Install, which then fills the hooks, so registration has to bear being repeated. The
 * expedition hooks look the service up on every call instead of keeping a pointer.
 */
#include "events/activities/ActivityScreens.h"
#include "foundation/core/HookFill.h"

#include "app/GameControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/ExpeditionManager.h"
#include "events/UnlimitedTowerManager.h"
#include "events/activities/ExpeditionBattleControl.h"
#include "events/activities/ExpeditionPanel.h"
#include "events/activities/ExpeditionResultPanel.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

namespace {

using hooks::Fill;

::ExpeditionManager* Expeditions() {
  // Null before there is a game or an account, so each caller needs an answer for that case.
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->ExpeditionManager.get() : nullptr;
}

}  // namespace

void ActivityScreens::RegisterTypes() {
  ExpeditionPanel::RegisterTypes();
  engine::ComponentRegistry::Register<ExpeditionResultPanel>();
  engine::ComponentRegistry::Register<ExpeditionBattleControl>();
  engine::UIHandlers::Register<ExpeditionResultPanel>("OnOK", &ExpeditionResultPanel::OnOK);
}

namespace {
// The comma expression drops the void result and yields true, which lets a constant's initialiser
// run the registration.
[[maybe_unused]] const bool kTypesRegistered = (ActivityScreens::RegisterTypes(), true);
}  // namespace

void ActivityScreens::Install() {
  RegisterTypes();
  Fill(LevelDesignControl::Services.CreateExpeditionPolicy,
       [](LevelDesignControl& inLevel) { return ExpeditionBattleControl::CreatePolicy(inLevel); });
  StageEntryServices::ExpeditionHooks& entry = StageEntryServices::Current().ExpeditionManager;
  Fill(entry.GetRoleHPRateByScene, [](int inSceneType, const std::string& inRoleID) {
    const ::ExpeditionManager* expedition = Expeditions();
    return expedition ? expedition->GetRoleHPRateByScene(inSceneType, inRoleID) : 0.0f;
  });
  Fill(entry.SetSceneInfo, [](engine::GameObject* inCard, const SceneStaticData& inScene) {
    ExpeditionSceneUI* card = inCard ? inCard->GetComponent<ExpeditionSceneUI>() : nullptr;
    if (!card) return;
    const ::ExpeditionManager* expedition = Expeditions();
    // Points at the service's own record, not at a copy, and is used only within this call.
    const Expedition::ExpeditionData* record =
        expedition && expedition->ExpeditionData ? &*expedition->ExpeditionData : nullptr;
    // Without a record the card still gets its scene, with no opponent and level 0.
    const int level = record ? record->Info.Level : 0;
    card->SetSceneInfo(&inScene, record ? record->GetEnemy(level) : nullptr, level);
  });
  Fill(BattleSceneServices::Current().SetSelectTowerLayer,
       [](int inLayer) { UnlimitedTowerManager::SelectTowerLayer = inLayer; });
}
