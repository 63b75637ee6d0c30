/*
 * Registers the activity windows' component types and button handlers, and fills the hooks through
 * which the battle, the stage entry and the failure screen reach the expedition, the windows and
 * the tower layer. RegisterTypes runs during static initialisation and again from Install. The
 * hooks hold no manager: those that need the expedition look it up through Expeditions() on each
 * call, so they can be installed before there is an account.
 */
#include "events/screens/activities/ActivityScreens.h"
#include "foundation/core/HookFill.h"

#include "app/GameControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/ExpeditionManager.h"
#include "events/UnlimitedTowerManager.h"
#include "events/activities/ExpeditionBattleControl.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/AbyssPanel.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/ElementActivityPanel.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/ExpeditionResultPanel.h"
#include "events/screens/activities/HolidayActivityPanel.h"
#include "events/screens/activities/UnlimitedTowerPanel.h"
#include "events/screens/activities/WorldBossPanel.h"
#include "lobby/navigation/LobbyToolBarTitleControl.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

namespace {

using hooks::Fill;

::ExpeditionManager* Expeditions() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->ExpeditionManager.get() : nullptr;
}

}  // namespace

void ActivityScreens::RegisterTypes() {
  ExpeditionPanel::RegisterTypes();
  engine::ComponentRegistry::Register<ExpeditionResultPanel>();
  engine::ComponentRegistry::Register<ExpeditionBattleControl>();
  engine::UIHandlers::Register<ExpeditionResultPanel>("OnOK", &ExpeditionResultPanel::OnOK);
  UnlimitedTowerPanel::RegisterTypes();
  DayActivityPanel::RegisterTypes();
  ElementActivityPanel::RegisterTypes();
  HolidayScreens::RegisterTypes();
  ActivityPanel::RegisterTypes();
  AbyssPanel::RegisterTypes();
  WorldBossPanel::RegisterTypes();
  // The stage card's type is the room screens'; its buttons lead into the
  // trials' entry as well, so the handlers are named here.
  engine::ComponentRegistry::Register<DayActivitySceneUI>();
  // The windows carry the tool bar's title.
  engine::ComponentRegistry::Register<LobbyToolBarTitleControl>();
  using engine::UIHandlers;
  UIHandlers::Register<DayActivitySceneUI>("OnEnterScene", &DayActivitySceneUI::OnEnterScene);
  UIHandlers::Register<DayActivitySceneUI>("OnNetPVE", &DayActivitySceneUI::OnNetPVE);
  UIHandlers::Register<DayActivitySceneUI>("OnCreateRoom", &DayActivitySceneUI::OnCreateRoom);
  UIHandlers::Register<DayActivitySceneUI>("OnReward", &DayActivitySceneUI::OnReward);
}

namespace {
// The comma expression calls RegisterTypes and yields true, so the types get registered without a
// call to Install. As Install registers them again, the registrations must bear being made twice.
[[maybe_unused]] const bool kTypesRegistered = (ActivityScreens::RegisterTypes(), true);
}  // namespace

void ActivityScreens::Install() {
  RegisterTypes();
  Fill(LevelDesignControl::Services.CreateExpeditionPolicy,
       [](LevelDesignControl& inLevel) { return ExpeditionBattleControl::CreatePolicy(inLevel); });
  StageEntryServices::ExpeditionHooks& entry = StageEntryServices::Current().ExpeditionManager;
  Fill(entry.GetRoleHPRateByScene, [](int inSceneType, const std::string& inRoleID) {
    const ::ExpeditionManager* expedition = Expeditions();
    // Without a game or an account the rate is 0, the same answer the manager gives while it has
    // no record.
    return expedition ? expedition->GetRoleHPRateByScene(inSceneType, inRoleID) : 0.0f;
  });
  Fill(entry.SetSceneInfo, [](engine::GameObject* inCard, const SceneStaticData& inScene) {
    // The hook is handed a plain object, so the card is looked up on it; an object without one is
    // left as it is.
    ExpeditionSceneUI* card = inCard ? inCard->GetComponent<ExpeditionSceneUI>() : nullptr;
    if (!card) return;
    const ::ExpeditionManager* expedition = Expeditions();
    // Turns the held record into a plain pointer, null when there is none. A card without a record
    // is still filled, with level 0 and no enemy; a record at level 3 gives it GetEnemy(3) and
    // level 3.
    const Expedition::ExpeditionData* record =
        expedition && expedition->ExpeditionData ? &*expedition->ExpeditionData : nullptr;
    const int level = record ? record->Info.Level : 0;
    card->SetSceneInfo(&inScene, record ? record->GetEnemy(level) : nullptr, level);
  });
  Fill(EndGameFailUIControl::Services.DayActivityShowPanel,
       [](const std::string& inActivityID, std::function<void()> inDone) {
         const ActivityStaticData* row = ActivityStaticData::GetStaticData(inActivityID);
         // No window opens for an id missing from the table, so inDone has to be called here or
         // the caller would never hear back. For a known row the callback is handed on to the
         // window instead.
         if (!row) {
           if (inDone) inDone();
           return;
         }
         DayActivityPanel::ShowPanel(row, std::move(inDone));
       });
  Fill(EndGameFailUIControl::Services.ActivityShowPanel, [](bool inOnline, std::function<void()> inDone) {
    ActivityPanel::ShowPanel(inOnline, std::move(inDone));
  });
  // The layer is a static of the manager, so unlike the expedition hooks this one needs no
  // account.
  Fill(BattleSceneServices::Current().SetSelectTowerLayer,
       [](int inLayer) { UnlimitedTowerManager::SelectTowerLayer = inLayer; });
}
