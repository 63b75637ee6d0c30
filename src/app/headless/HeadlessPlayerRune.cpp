#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "hero/model/RoleData.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/ItemManager.h"
#include "items/RuneManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "items/screens/runes/RuneInfoUI.h"
#include "items/screens/runes/RuneItem.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "items/screens/runes/RuneUpgradePanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"

using headless_player::FirstShown;
using headless_player::IsShown;

namespace {

// A request of the round that gets no answer within this many frames (at
// the usual 30 a second) has failed.
constexpr int kAnswerFrames = 600;

// The first shown grid icon holding a bag rune of one of the six slot parts
// (the sample content's oldest rune names none).
ItemIconControl* BagRuneIcon(const RuneUIPanel* panel) {
  if (!panel || !panel->ItemGridListUIControl) return nullptr;
  for (ItemIconControl* icon : panel->ItemGridListUIControl->gameObject()->GetComponentsInChildren<ItemIconControl>()) {
    const ItemData* item = icon->ItemData();
    const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
    if (IsShown(icon) && item->RuneData && item->EquipRoleID.empty() && row && row->EQUIP_PART >= 1 &&
        row->EQUIP_PART <= RuneManager::RuneMaxCount)
      return icon;
  }
  return nullptr;
}

std::string WornBy(const std::string& inUID) {
  const AccountData* data = GameControl::Instance()->AccountData();
  if (!data) return {};
  for (const ItemData& item : data->Items)
    if (item.UID() == inUID) return item.EquipRoleID;
  return {};
}

}  // namespace

void HeadlessPlayer::Runes(int frame) {
  if (!runes_ || rune_ == RuneStep::Done || rune_ == RuneStep::Failed) return;
  if (!StageDone() || !TrainingDone() || !EquipDone() || !PetDone()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    rune_ = RuneStep::Failed;
  };
  RuneUIPanel* panel = FirstShown<RuneUIPanel>();
  switch (rune_) {
    case RuneStep::NotYet:
      if (!IsShown(lobby)) return;
      Visit(lobby, frame, [&] {
        const std::string leader = data->Info ? data->Info->Leader : std::string();
        RoleData* hero = data->GetRoleDataByID(leader);
        if (!hero) return fail("has no leader '" + leader + "' to put runes on");
        engine::Log::Infof("[Player] opens the hero hub on '{}' for its runes", leader);
        runeHero_ = leader;
        rune_ = RuneStep::Hub;
        const RoleData chosen = *hero;
        RoleUIControl::ShowPanel([this, chosen](RoleUIControl* hub) {
          if (!hub) {
            engine::Log::Error("[Player] the hero hub did not open");
            rune_ = RuneStep::Failed;
            return;
          }
          hub->SetRole(chosen);
        });
      });
      return;
    case RuneStep::Hub: {
      RoleUIControl* hub = FirstShown<RoleUIControl>();
      if (!hub) return;
      if (panel) {
        rune_ = RuneStep::Grid;
        return;
      }
      // The tab's button shows once the hub has drawn its equipment tab.
      Visit(hub, frame, [&] { Tap(hub, "OnRuneClick", "opens the hub's rune tab", true); });
      return;
    }
    case RuneStep::Grid: {
      ItemIconControl* icon = BagRuneIcon(panel);
      if (!icon) {
        if (panel) Visit(panel, frame, [&] { fail("finds no bag rune in the rune screen's grid"); });
        return;
      }
      Visit(icon, frame, [&] {
        const ItemData* item = icon->ItemData();
        const ItemStaticData* row = item->ItemStaticData();
        runeUID_ = item->UID();
        runePart_ = row ? row->EQUIP_PART : 0;
        if (Tap(icon, "OnItemClick", "picks bag rune '" + runeUID_ + "' for part " + std::to_string(runePart_)))
          rune_ = RuneStep::Insert;
      });
      return;
    }
    case RuneStep::Insert: {
      RuneInfoUI* view = panel ? panel->_RuneInfoUI_Right.get() : nullptr;
      if (!IsShown(view)) return;
      Visit(view, frame, [&] {
        if (!Tap(view, "OnMosaic", "inserts rune '" + runeUID_ + "'")) return fail("cannot press the rune's insert button");
        runeAsked_ = frame;
        rune_ = RuneStep::Inserting;
      });
      return;
    }
    case RuneStep::Inserting: {
      const RuneItem* cell = panel && runePart_ >= 1 && static_cast<size_t>(runePart_) <= panel->RuneItemList.size()
                                 ? panel->RuneItemList[static_cast<size_t>(runePart_ - 1)].get()
                                 : nullptr;
      if (WornBy(runeUID_) == runeHero_ && cell && cell->RuneItemData && cell->RuneItemData->UID() == runeUID_) {
        engine::Log::Infof("[Game] rune '{}' is on hero '{}' in slot {}; rune fight value {}", runeUID_, runeHero_,
                           runePart_, panel->RuneFightValue ? panel->RuneFightValue->text : std::string());
        rune_ = RuneStep::Slot;
        return;
      }
      if (frame - runeAsked_ > kAnswerFrames && !ConnectionUI::IsShow()) fail("the rune was not inserted");
      return;
    }
    case RuneStep::Slot: {
      if (!panel || runePart_ < 1 || static_cast<size_t>(runePart_) > panel->RuneItemList.size())
        return fail("lost the rune screen");
      RuneItem* cell = panel->RuneItemList[static_cast<size_t>(runePart_ - 1)].get();
      if (!IsShown(cell)) return;
      Visit(cell, frame, [&] {
        if (Tap(cell, "OnClickShow", "taps slot " + std::to_string(runePart_))) rune_ = RuneStep::Remove;
        else fail("cannot tap the rune's slot");
      });
      return;
    }
    case RuneStep::Remove: {
      RuneInfoUI* view = panel ? panel->_RuneInfoUI_Left.get() : nullptr;
      if (!IsShown(view)) return;
      Visit(view, frame, [&] {
        if (!Tap(view, "OnRemove", "removes rune '" + runeUID_ + "'")) return fail("cannot press the rune's remove button");
        runeAsked_ = frame;
        rune_ = RuneStep::Removing;
      });
      return;
    }
    case RuneStep::Removing: {
      const RuneItem* cell = panel ? panel->RuneItemList[static_cast<size_t>(runePart_ - 1)].get() : nullptr;
      if (WornBy(runeUID_).empty() && cell && !cell->RuneItemData) {
        engine::Log::Infof("[Game] rune '{}' is back in the bag; slot {} is empty; rune fight value {}", runeUID_,
                           runePart_, panel->RuneFightValue ? panel->RuneFightValue->text : std::string());
        rune_ = RuneStep::AutoEquip;
        return;
      }
      if (frame - runeAsked_ > kAnswerFrames && !ConnectionUI::IsShow()) fail("the rune was not removed");
      return;
    }
    case RuneStep::AutoEquip: {
      if (!IsShown(panel)) return;
      Visit(panel, frame, [&] {
        if (!Tap(panel, "OnAutoEquip", "puts on the best runes")) return fail("cannot press the auto-equip button");
        runeAsked_ = frame;
        rune_ = RuneStep::AutoEquipping;
      });
      return;
    }
    case RuneStep::AutoEquipping: {
      // The part left empty takes the bag rune back.
      if (WornBy(runeUID_) == runeHero_ && panel) {
        const RuneItem* cell = panel->RuneItemList[static_cast<size_t>(runePart_ - 1)].get();
        if (!cell || !cell->RuneItemData) return;
        int worn = 0;
        for (const ItemData& item : data->Items)
          if (item.RuneData && item.EquipRoleID == runeHero_) ++worn;
        engine::Log::Infof("[Game] best runes on hero '{}': {} worn; rune fight value {}", runeHero_, worn,
                           panel->RuneFightValue ? panel->RuneFightValue->text : std::string());
        rune_ = RuneStep::FeedSlot;
        return;
      }
      if (frame - runeAsked_ > kAnswerFrames && !ConnectionUI::IsShow()) fail("the best runes were not put on");
      return;
    }
    case RuneStep::FeedSlot: {
      RuneItem* cell = panel && !panel->RuneItemList.empty() ? panel->RuneItemList.front().get() : nullptr;
      if (!IsShown(cell)) return;
      if (!cell->RuneItemData) return fail("the leader wears no rune in slot 1 to feed");
      Visit(cell, frame, [&] {
        runeFedUID_ = cell->RuneItemData->UID();
        runeFedLevel_ = cell->RuneItemData->RuneData ? cell->RuneItemData->RuneData->Level : 0;
        if (Tap(cell, "OnClickShow", "taps slot 1")) rune_ = RuneStep::FeedOpen;
        else fail("cannot tap slot 1");
      });
      return;
    }
    case RuneStep::FeedOpen: {
      RuneInfoUI* view = panel ? panel->_RuneInfoUI_Left.get() : nullptr;
      if (!IsShown(view)) return;
      Visit(view, frame, [&] {
        if (Tap(view, "OnUpgrade", "opens feeding for rune '" + runeFedUID_ + "'")) rune_ = RuneStep::OneKey;
        else fail("cannot press the rune's upgrade button");
      });
      return;
    }
    case RuneStep::OneKey: {
      if (!panel || panel->_NowOperationMode != RuneUIPanel::eOperationMode::AddExp) return;
      Visit(panel, frame, [&] {
        if (!Tap(panel, "OneKeyMaterial", "picks rune essences by one key")) return fail("cannot press the one-key button");
        rune_ = RuneStep::FeedOK;
      });
      return;
    }
    case RuneStep::FeedOK: {
      if (!panel) return fail("lost the rune screen");
      Visit(panel, frame, [&] {
        if (panel->_OperationSelectItems->empty()) return fail("the one-key choice picked nothing");
        const std::string cost = panel->CostMoneyText ? panel->CostMoneyText->text : std::string();
        if (!Tap(panel, "OnOperationOK", "feeds rune '" + runeFedUID_ + "' " +
                                             std::to_string(panel->_OperationSelectItems->size()) +
                                             " kind(s) of material for " + cost + " money"))
          return fail("cannot press the feeding's OK");
        runeAsked_ = frame;
        rune_ = RuneStep::Feeding;
      });
      return;
    }
    case RuneStep::Feeding: {
      const ItemData* fed = GameControl::Instance()->ItemManager()->GetItemByUID(runeFedUID_);
      const ItemInfo_FullScreen* info = ItemInfo_FullScreen::s_ItemInfo_FullScreen.get();
      const RuneUpgradePanel* feeding = panel ? panel->RuneUpgradePanel.get() : nullptr;
      // The show has ended once the screen feeds the upgraded rune again
      // under its info.
      if (fed && fed->RuneData && fed->RuneData->Level > runeFedLevel_ && IsShown(info) && feeding &&
          feeding->RuneItemData() && feeding->RuneItemData()->RuneData &&
          feeding->RuneItemData()->RuneData->Level == fed->RuneData->Level) {
        engine::Log::Infof("[Game] rune '{}' fed from level {} to level {}; feeding it again with {} picked",
                           runeFedUID_, runeFedLevel_, fed->RuneData->Level, panel->_OperationSelectItems->size());
        rune_ = RuneStep::FeedInfo;
        return;
      }
      if (frame - runeAsked_ > kAnswerFrames && !ConnectionUI::IsShow()) fail("the rune was not fed");
      return;
    }
    case RuneStep::FeedInfo: {
      const ItemInfo_FullScreen* info = ItemInfo_FullScreen::s_ItemInfo_FullScreen.get();
      RuneInfoUI* view = info ? info->RuneInfoUI.get() : nullptr;
      if (!IsShown(view)) {
        rune_ = RuneStep::LeaveFeeding;
        return;
      }
      Visit(view, frame, [&] {
        if (!Tap(view, "OnClose", "closes the fed rune's info")) fail("cannot close the fed rune's info");
      });
      return;
    }
    case RuneStep::LeaveFeeding: {
      if (!panel) return fail("lost the rune screen");
      if (panel->_NowOperationMode == RuneUIPanel::eOperationMode::Normal) {
        rune_ = RuneStep::Closing;
        return;
      }
      Visit(panel, frame, [&] {
        if (!Tap(panel, "CancelOperation", "leaves feeding")) fail("cannot leave feeding");
      });
      return;
    }
    case RuneStep::Closing: {
      if (IsShown(lobby)) {
        rune_ = RuneStep::Done;
        return;
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (!IsShown(bar)) return fail("cannot leave the hero hub: the tool bar is hidden");
      Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
      return;
    }
    case RuneStep::Done:
    case RuneStep::Failed:
      return;
  }
}
