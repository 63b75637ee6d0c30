/*
 * Levels up the leader's weapon once, working through the hero hub's equipment tab as a player
 * would. Equip looks up the shown windows anew on a call and gives Play the steps: open the hub,
 * choose the tab, tap the weapon, enter level-up, take the one-key materials, confirm, read the
 * outcome and go back to the lobby. equip_ holds the progress between calls, and pieceUID_ and
 * pieceLevelBefore_ carry the weapon's state from before the request to the step that reports the
 * reply.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "hero/model/RoleData.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/model/EquipData.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/equipment/EquipmentItem.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"

#include <fmt/format.h>

using headless_player::FirstShown;
using headless_player::Join;
using headless_player::IsShown;
using headless_player::Went;

namespace {

// The weapon slot is the fourth hero slot.
constexpr size_t kWeaponSlot = 3;

// Finds the icon to tap, or null when there is none worth tapping. The list needs at least four
// entries, since a size of 3 ends at index 2; a hidden icon or one without an item also gives
// null, so the weapon slot step waits instead of tapping an empty slot.
ItemIconControl* WeaponIcon(const EquipmentPanel* panel) {
  if (!panel || panel->EquipingIcons.size() <= kWeaponSlot) return nullptr;
  const EquipmentItem* slot = panel->EquipingIcons[kWeaponSlot].get();
  ItemIconControl* icon = slot ? slot->ItemIcon.get() : nullptr;
  return IsShown(icon) && icon->ItemData() ? icon : nullptr;
}

// Gives 0 for a null item or one without equipment data, which lets the log lines print a level
// without checking first.
int PieceLevel(const ItemData* piece) { return piece && piece->EquipData ? piece->EquipData->Level : 0; }

}  // namespace

// Runs after a battle has been played and the training run is over. Outside the lobby scene, or
// before the lobby and account data are ready, it returns without touching equip_, so the run
// pauses and does not fail.
void HeadlessPlayer::Equip(int frame) {
  if (!battled_ || !train_.Over() || equip_.Over()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  EquipmentPanel* panel = FirstShown<EquipmentPanel>();
  RoleUIControl* hub = FirstShown<RoleUIControl>();
  ItemIconControl* weapon = WeaponIcon(panel);
  // The info view belongs to the panel and may exist while hidden, so the level-up step checks
  // IsShown on it as well.
  EquipmentInfo* view = panel ? panel->LeftEquipInfo.get() : nullptr;
  ItemInfo_FullScreen* info = FirstShown<ItemInfo_FullScreen>();
  Play(equip_, Join({LeaderHub("its equipment", false, nullptr), {
      // A hub already on its equipment tab ignores the tab's button.
      {.name = "equipment tab",
       .done = [&] { return hub && panel; },
       .wait = [&] { return hub; },
       .act = [&] { return Tap(hub, "OnNewEquip", "opens the hub's equipment tab") ? Went::Next() : Went::Stay(); }},
      {.name = "weapon slot",
       .wait = [&] { return weapon; },
       .act = [&] { return Tap(weapon, "OnItemClick", "taps the weapon slot") ? Went::Next() : Went::Stay(); }},
      {.name = "level-up",
       .wait = [&]() -> engine::Component* { return IsShown(view) ? view : nullptr; },
       .act =
           [&] {
             // The press is tried first, and only a refused one leads to the explanation below.
             // That ends the run with Finish, because a weapon that cannot be levelled is a
             // possible state of the account.
             if (Tap(view, "OnAddExp", "enters the weapon's level-up")) return Went::Next();
             const engine::Button* button = view->AddExpButton.get();
             const ItemData* shown = view->ShownItem();
             // The checks go from missing to hidden to disabled, so "disabled" is reported only
             // for a button that exists and is active in the scene.
             return Went::Finish(fmt::format(
                 "cannot level up the weapon '{}' at level {}: its level-up button is {}",
                 shown ? shown->UID() : std::string(), PieceLevel(shown),
                 !button ? "missing" : !button->gameObject()->activeInHierarchy() ? "hidden" : "disabled"));
           }},
      {.name = "feeding",
       .wait = [&]() -> engine::Component* {
         // The selected item is part of the condition because the action below reads its UID and
         // level without a null check.
         return panel && panel->_NowMode == EquipmentPanel::eOperatorMode::AddExp && panel->_NowSelectItem ? panel
                                                                                                          : nullptr;
       },
       .act =
           [&] {
             // The one-key choice has to come before the map is read, as it is what picks the
             // materials; a map still empty afterwards means there is nothing to feed.
             if (!Tap(panel, "OneKeyMaterial", "takes the one-key choice")) return Went::Stay();
             if (panel->_AddMaterialMap.empty()) return Went::Finish("has nothing to feed the weapon");
             // Copied into members before the confirm, since the reply is handled in a later call,
             // when the panel's item may already show the new level.
             pieceUID_ = panel->_NowSelectItem->UID();
             pieceLevelBefore_ = PieceLevel(&*panel->_NowSelectItem);
             engine::Log::Infof("[Player] feeds weapon '{}' {} stacks for {} money: level {}", pieceUID_,
                                panel->_AddMaterialMap.size(), panel->GetAddExpCostMoney(), pieceLevelBefore_);
             if (!Tap(panel, "OnUpgradeOK", "confirms the weapon's level-up"))
               return Went::Finish("cannot confirm the weapon's level-up");
             return Went::Next();
           }},
      // The show's end opens the full-screen view of the levelled piece. A
      // refused or failed request leaves the choice in place once the busy
      // overlay is gone; a success empties it at the answer.
      {.name = "reply",
       .when = [&] { return info != nullptr; },
       .act =
           [&] {
             // The panel may be gone by now; the piece is then null and the new level is logged as
             // 0.
             const ItemData* piece = panel && panel->_NowSelectItem ? &*panel->_NowSelectItem : nullptr;
             engine::Log::Infof("[Game] the equipment level-up show ended: weapon '{}' level {} -> {}", pieceUID_,
                                pieceLevelBefore_, PieceLevel(piece));
             // The callback captures nothing and gets the hub as its argument, which hides the
             // outer hub, so it does not depend on this call's locals.
             RoleUIControl::GetPanel([](RoleUIControl* hub) {
               if (hub && hub->AttackValue)
                 engine::Log::Infof("[Game] hero hub after the equipment: '{}' fight value {}", hub->NowRoleID,
                                    hub->AttackValue->text);
             });
             return Went::Next();
           },
       .meanwhile =
           [&](int) {
             if (panel && !panel->_AddMaterialMap.empty() && !ConnectionUI::IsShow())
               return Went::Finish("could not level up the weapon");
             return Went::Stay();
           }},
      {.name = "piece view",
       .done = [&] { return info == nullptr; },
       .wait = [&] { return info; },
       .act = [&] { return Tap(info, "OnClose", "closes the piece's view") ? Went::Stay() : Went::Finish("cannot close the piece's view"); }},
      LeaveHub("back", *lobby, Went::Finish("cannot leave the hero hub: the tool bar is hidden"), frame),
  }}), frame);
}
