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
using headless_player::IsShown;

namespace {

// The weapon slot is the fourth hero slot.
constexpr size_t kWeaponSlot = 3;

ItemIconControl* WeaponIcon(const EquipmentPanel* panel) {
  if (!panel || panel->EquipingIcons.size() <= kWeaponSlot) return nullptr;
  const EquipmentItem* slot = panel->EquipingIcons[kWeaponSlot].get();
  ItemIconControl* icon = slot ? slot->ItemIcon.get() : nullptr;
  return IsShown(icon) && icon->ItemData() ? icon : nullptr;
}

int PieceLevel(const ItemData* piece) { return piece && piece->EquipData ? piece->EquipData->Level : 0; }

}  // namespace

void HeadlessPlayer::Equip(int frame) {
  if (!battled_ || training_ != Training::Done || equip_ == EquipStep::Done) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  auto finish = [&](const std::string& why) {
    if (!why.empty()) engine::Log::Info("[Player] " + why);
    equip_ = EquipStep::Done;
  };
  EquipmentPanel* panel = FirstShown<EquipmentPanel>();
  switch (equip_) {
    case EquipStep::NotYet:
      if (!IsShown(lobby)) return;
      Visit(lobby, frame, [&] {
        const std::string leader = data->Info ? data->Info->Leader : std::string();
        RoleData* hero = data->GetRoleDataByID(leader);
        if (!hero) return finish("has no leader '" + leader + "' to equip");
        engine::Log::Infof("[Player] opens the hero hub on '{}' for its equipment", leader);
        equip_ = EquipStep::Hub;
        const RoleData chosen = *hero;
        RoleUIControl::ShowPanel([this, chosen](RoleUIControl* hub) {
          if (!hub) {
            engine::Log::Error("[Player] the hero hub did not open");
            equip_ = EquipStep::Done;
            return;
          }
          hub->SetRole(chosen);
        });
      });
      return;
    case EquipStep::Hub: {
      RoleUIControl* hub = FirstShown<RoleUIControl>();
      if (!hub) return;
      // A hub already on its equipment tab ignores the tab's button.
      if (panel) {
        equip_ = EquipStep::Slot;
        return;
      }
      Visit(hub, frame, [&] {
        if (Tap(hub, "OnNewEquip", "opens the hub's equipment tab")) equip_ = EquipStep::Slot;
      });
      return;
    }
    case EquipStep::Slot: {
      ItemIconControl* weapon = WeaponIcon(panel);
      if (!weapon) return;
      Visit(weapon, frame, [&] {
        if (Tap(weapon, "OnItemClick", "taps the weapon slot")) equip_ = EquipStep::Enter;
      });
      return;
    }
    case EquipStep::Enter: {
      EquipmentInfo* view = panel ? panel->LeftEquipInfo.get() : nullptr;
      if (!IsShown(view)) return;
      Visit(view, frame, [&] {
        if (Tap(view, "OnAddExp", "enters the weapon's level-up")) {
          equip_ = EquipStep::Feeding;
          return;
        }
        const engine::Button* button = view->AddExpButton.get();
        const ItemData* shown = view->ShownItem();
        finish(fmt::format("cannot level up the weapon '{}' at level {}: its level-up button is {}",
                           shown ? shown->UID() : std::string(), PieceLevel(shown),
                           !button ? "missing" : !button->gameObject()->activeInHierarchy() ? "hidden" : "disabled"));
      });
      return;
    }
    case EquipStep::Feeding: {
      if (!panel || panel->_NowMode != EquipmentPanel::eOperatorMode::AddExp || !panel->_NowSelectItem) return;
      Visit(panel, frame, [&] {
        if (!Tap(panel, "OneKeyMaterial", "takes the one-key choice")) return;
        if (panel->_AddMaterialMap.empty()) return finish("has nothing to feed the weapon");
        pieceUID_ = panel->_NowSelectItem->UID();
        pieceLevelBefore_ = PieceLevel(panel->_NowSelectItem ? &*panel->_NowSelectItem : nullptr);
        engine::Log::Infof("[Player] feeds weapon '{}' {} stacks for {} money: level {}", pieceUID_,
                           panel->_AddMaterialMap.size(), panel->GetAddExpCostMoney(), pieceLevelBefore_);
        if (Tap(panel, "OnUpgradeOK", "confirms the weapon's level-up")) equip_ = EquipStep::Waiting;
        else finish("cannot confirm the weapon's level-up");
      });
      return;
    }
    case EquipStep::Waiting: {
      // The show's end opens the full-screen view of the levelled piece.
      ItemInfo_FullScreen* info = FirstShown<ItemInfo_FullScreen>();
      if (!info) {
        // A refused or failed request leaves the choice in place once the
        // busy overlay is gone; a success empties it at the answer.
        if (panel && !panel->_AddMaterialMap.empty() && !ConnectionUI::IsShow())
          finish("could not level up the weapon");
        return;
      }
      const ItemData* piece = panel && panel->_NowSelectItem ? &*panel->_NowSelectItem : nullptr;
      engine::Log::Infof("[Game] the equipment level-up show ended: weapon '{}' level {} -> {}", pieceUID_,
                         pieceLevelBefore_, PieceLevel(piece));
      RoleUIControl::GetPanel([](RoleUIControl* hub) {
        if (hub && hub->AttackValue)
          engine::Log::Infof("[Game] hero hub after the equipment: '{}' fight value {}", hub->NowRoleID,
                             hub->AttackValue->text);
      });
      equip_ = EquipStep::Closing;
      return;
    }
    case EquipStep::Closing: {
      if (ItemInfo_FullScreen* info = FirstShown<ItemInfo_FullScreen>()) {
        Visit(info, frame, [&] {
          if (!Tap(info, "OnClose", "closes the piece's view")) finish("cannot close the piece's view");
        });
        return;
      }
      if (IsShown(lobby)) return finish("");
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (!IsShown(bar)) return finish("cannot leave the hero hub: the tool bar is hidden");
      Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
      return;
    }
    case EquipStep::Done:
      return;
  }
}
