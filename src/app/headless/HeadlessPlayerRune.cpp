/*
 * Plays one round in the hero hub's rune tab: inserts a bag rune into the leader's slot, removes
 * it, presses auto-equip, then feeds the rune in slot 1 and leaves the hub. The steps are rebuilt
 * on each call around the views shown at that moment and handed to Play together with rune_. What
 * must outlast a call, such as the rune picked and its level before feeding, is kept in members. A
 * step that presses a button is followed by one that waits until the account data and the screen
 * both show the result. The order matters, because removal needs the insert to have landed and
 * feeding fails when slot 1 is empty.
 */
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::Join;
using headless_player::IsShown;
using headless_player::Went;

namespace {

// A request of the round that gets no answer within this many frames (at
// the usual 30 a second) has failed.
constexpr int kAnswerFrames = 600;

// The first shown grid icon holding a bag rune of one of the six slot parts
// (the sample content's oldest rune names none).
ItemIconControl* BagRuneIcon(const RuneUIPanel* panel) {
  // The caller passes whatever panel is shown, which is null until the rune tab opens, so a
  // missing panel simply gives no icon.
  if (!panel || !panel->ItemGridListUIControl) return nullptr;
  for (ItemIconControl* icon : panel->ItemGridListUIControl->gameObject()->GetComponentsInChildren<ItemIconControl>()) {
    const ItemData* item = icon->ItemData();
    const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
    if (IsShown(icon) && item->RuneData && item->EquipRoleID.empty() && row && row->EQUIP_PART >= 1 &&
        row->EQUIP_PART <= RuneManager::RuneMaxCount)
      return icon;
  }
  // No match is an ordinary result here; the bag rune step turns it into a failure with its own
  // message.
  return nullptr;
}

// Searches the account's items for the UID and gives the role wearing it. An empty answer covers
// three cases alike: no account data, no such item, and an item nobody wears. The removal check
// therefore also asks the slot cell whether it is empty.
std::string WornBy(const std::string& inUID) {
  const AccountData* data = GameControl::Instance()->AccountData();
  if (!data) return {};
  for (const ItemData& item : data->Items)
    if (item.UID() == inUID) return item.EquipRoleID;
  return {};
}

}  // namespace

// Returns early, leaving rune_ as it is, until the earlier rounds are done and the lobby has
// started. The step lambdas capture locals of this call by reference, so the list is good for this
// call alone and must never be stored.
void HeadlessPlayer::Runes(int frame) {
  if (!runes_ || rune_.Over()) return;
  // These rounds press buttons in the same game, so this one holds back until all four report that
  // they are done.
  if (!StageDone() || !TrainingDone() || !EquipDone() || !PetDone()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  // Both views may be null, since the hub and its rune panel open in the course of the round. The
  // steps below test them or wait for them.
  RuneUIPanel* panel = FirstShown<RuneUIPanel>();
  RoleUIControl* hub = FirstShown<RoleUIControl>();
  // The slot of the rune's part, and the first slot.
  RuneItem* partCell = panel && runePart_ >= 1 && static_cast<size_t>(runePart_) <= panel->RuneItemList.size()
                           ? panel->RuneItemList[static_cast<size_t>(runePart_ - 1)].get()
                           : nullptr;
  // An empty list has no front element to take, so it gives a null cell just as a missing panel
  // does.
  RuneItem* firstCell = panel && !panel->RuneItemList.empty() ? panel->RuneItemList.front().get() : nullptr;
  RuneInfoUI* right = panel ? panel->_RuneInfoUI_Right.get() : nullptr;
  RuneInfoUI* left = panel ? panel->_RuneInfoUI_Left.get() : nullptr;
  // Gives a step its view while that view is visible and nullptr otherwise. The spelled-out return
  // type lets one lambda serve the panel, the slot cells and both info views.
  const auto shown = [](auto* inView) -> engine::Component* { return IsShown(inView) ? inView : nullptr; };
  // A request of the round that gets no answer within its bound has failed;
  // the busy overlay keeps the clock at the start.
  const auto answer = [](const char* inWhat) {
    // At 30 frames a second the bound of 600 frames comes to 20 seconds of waiting before the
    // round fails with the given text.
    return Step{.busy = [] { return ConnectionUI::IsShow(); }, .bound = kAnswerFrames, .late = Fails(inWhat)};
  };
  Step inserted = answer("the rune was not inserted");
  inserted.name = "inserted";
  inserted.when = [&] {
    // The account data must name the leader as wearer and the slot cell must hold the same UID.
    // Testing just one of them would let the round go on while the other still lags behind.
    return WornBy(runeUID_) == runeHero_ && partCell && partCell->RuneItemData && partCell->RuneItemData->UID() == runeUID_;
  };
  // A non-null partCell implies a non-null panel, because the cell is taken from the panel's list.
  // The condition above therefore also covers the read of panel->RuneFightValue.
  inserted.act = [&] {
    engine::Log::Infof("[Game] rune '{}' is on hero '{}' in slot {}; rune fight value {}", runeUID_, runeHero_,
                       runePart_, panel->RuneFightValue ? panel->RuneFightValue->text : std::string());
    return Went::Next();
  };
  Step removed = answer("the rune was not removed");
  removed.name = "removed";
  // The cell must exist and be empty. If the panel goes away, partCell is null and the step does
  // not pass, so a closed screen is not mistaken for a removed rune.
  removed.when = [&] { return WornBy(runeUID_).empty() && partCell && !partCell->RuneItemData; };
  removed.act = [&] {
    engine::Log::Infof("[Game] rune '{}' is back in the bag; slot {} is empty; rune fight value {}", runeUID_,
                       runePart_, panel->RuneFightValue ? panel->RuneFightValue->text : std::string());
    return Went::Next();
  };
  // The part left empty takes the bag rune back.
  Step autoEquipped = answer("the best runes were not put on");
  autoEquipped.name = "best runes on";
  autoEquipped.when = [&] {
    // The rune just removed has to come back: runeUID_ must be worn by the leader again, and a
    // different rune in that slot does not complete the step.
    return WornBy(runeUID_) == runeHero_ && panel && partCell && partCell->RuneItemData;
  };
  autoEquipped.act = [&] {
    int worn = 0;
    for (const ItemData& item : data->Items)
      if (item.RuneData && item.EquipRoleID == runeHero_) ++worn;
    engine::Log::Infof("[Game] best runes on hero '{}': {} worn; rune fight value {}", runeHero_, worn,
                       panel->RuneFightValue ? panel->RuneFightValue->text : std::string());
    return Went::Next();
  };
  // The show has ended once the screen feeds the upgraded rune again under
  // its info.
  Step fed = answer("the rune was not fed");
  fed.name = "fed";
  fed.when = [&] {
    const ItemData* rune = GameControl::Instance()->ItemManager()->GetItemByUID(runeFedUID_);
    const ItemInfo_FullScreen* info = ItemInfo_FullScreen::s_ItemInfo_FullScreen.get();
    const RuneUpgradePanel* feeding = panel ? panel->RuneUpgradePanel.get() : nullptr;
    // For a rune fed at level 3, level 4 in the item data is not enough. The info window must be
    // up, because the next step closes it, and the feeding panel's own rune must also read 4. A
    // feed that leaves the level at 3 runs into the bound.
    return rune && rune->RuneData && rune->RuneData->Level > runeFedLevel_ && IsShown(info) && feeding &&
           feeding->RuneItemData() && feeding->RuneItemData()->RuneData &&
           feeding->RuneItemData()->RuneData->Level == rune->RuneData->Level;
  };
  fed.act = [&] {
    const ItemData* rune = GameControl::Instance()->ItemManager()->GetItemByUID(runeFedUID_);
    engine::Log::Infof("[Game] rune '{}' fed from level {} to level {}; feeding it again with {} picked", runeFedUID_,
                       runeFedLevel_, rune->RuneData->Level, panel->_OperationSelectItems->size());
    return Went::Next();
  };
  // The steps run in the order listed. LeaderHub's callback fills runeHero_, which the insert and
  // auto-equip checks compare against, so its group has to come first.
  Play(rune_, Join({LeaderHub("its runes", true, [this](const std::string& inLeader) { runeHero_ = inLeader; }), {
      // The tab's button shows once the hub has drawn its equipment tab.
      {.name = "rune tab",
       .done = [&] { return hub && panel; },
       .wait = [&] { return hub; },
       .act =
           [&] {
             Tap(hub, "OnRuneClick", "opens the hub's rune tab", true);
             // Staying leaves the end of the step to its done condition: it is over when the rune
             // panel shows, not when the tap lands.
             return Went::Stay();
           }},
      {.name = "bag rune",
       .wait = [&]() -> engine::Component* {
         ItemIconControl* icon = BagRuneIcon(panel);
         // Falls back to the panel when no icon fits, so that the step still gets to act and can
         // fail by name instead of waiting for a rune that is not there.
         return icon ? static_cast<engine::Component*>(icon) : panel;
       },
       .act =
           [&] {
             ItemIconControl* icon = BagRuneIcon(panel);
             if (!icon) return Went::Fail("finds no bag rune in the rune screen's grid");
             const ItemData* item = icon->ItemData();
             const ItemStaticData* row = item->ItemStaticData();
             runeUID_ = item->UID();
             // Parts count from 1 while RuneItemList counts from 0, so part 3 leads to
             // RuneItemList[2]. A part of 0 would leave partCell null.
             runePart_ = row ? row->EQUIP_PART : 0;
             if (!Tap(icon, "OnItemClick", "picks bag rune '" + runeUID_ + "' for part " + std::to_string(runePart_)))
               return Went::Stay();
             // UID and part were stored before the tap. A tap that does not land stays in this
             // step, and the next try simply overwrites them.
             return Went::Next();
           }},
      {.name = "insert",
       .wait = [&] { return shown(right); },
       .act = [&] {
         // The bag rune's info is the right-hand view; a rune worn in a slot uses the left one, as
         // the remove and upgrade steps show. A missed press here ends the round at once.
         return Tap(right, "OnMosaic", "inserts rune '" + runeUID_ + "'") ? Went::Next()
                                                                          : Went::Fail("cannot press the rune's insert button");
       }},
      std::move(inserted),
      {.name = "slot",
       .wait = [&]() -> engine::Component* {
         if (!partCell) return panel;
         // An existing but hidden cell gives nullptr, which means more waiting. A missing cell
         // gives the panel above, so that act can report the loss.
         return IsShown(partCell) ? partCell : nullptr;
       },
       .act =
           [&] {
             if (!partCell) return Went::Fail("lost the rune screen");
             return Tap(partCell, "OnClickShow", "taps slot " + std::to_string(runePart_)) ? Went::Next()
                                                                                          : Went::Fail("cannot tap the rune's slot");
           },
       .meanwhile = [&](int) { return panel ? Went::Stay() : Went::Fail("lost the rune screen"); }},
      {.name = "remove",
       .wait = [&] { return shown(left); },
       .act = [&] {
         return Tap(left, "OnRemove", "removes rune '" + runeUID_ + "'") ? Went::Next()
                                                                         : Went::Fail("cannot press the rune's remove button");
       }},
      std::move(removed),
      {.name = "auto-equip",
       .wait = [&] { return shown(panel); },
       .act = [&] {
         return Tap(panel, "OnAutoEquip", "puts on the best runes") ? Went::Next()
                                                                   : Went::Fail("cannot press the auto-equip button");
       }},
      std::move(autoEquipped),
      {.name = "feed slot",
       .wait = [&] { return shown(firstCell); },
       .act =
           [&] {
             // No null test is needed on firstCell, since the wait condition lets only a shown
             // cell through. An empty slot 1 fails here because the feeding steps need a worn
             // rune.
             if (!firstCell->RuneItemData) return Went::Fail("the leader wears no rune in slot 1 to feed");
             runeFedUID_ = firstCell->RuneItemData->UID();
             // This level is the baseline for the fed step and must be read before any feeding.
             // Without rune data it is 0, so level 1 would already count as a rise.
             runeFedLevel_ = firstCell->RuneItemData->RuneData ? firstCell->RuneItemData->RuneData->Level : 0;
             return Tap(firstCell, "OnClickShow", "taps slot 1") ? Went::Next() : Went::Fail("cannot tap slot 1");
           }},
      {.name = "feeding",
       .wait = [&] { return shown(left); },
       .act = [&] {
         return Tap(left, "OnUpgrade", "opens feeding for rune '" + runeFedUID_ + "'")
                    ? Went::Next()
                    : Went::Fail("cannot press the rune's upgrade button");
       }},
      {.name = "one key",
       .wait = [&]() -> engine::Component* {
         // The panel is on screen the whole time, so its mode is what tells that feeding has
         // opened. Waiting for the panel alone would let the one-key press come too early.
         return panel && panel->_NowOperationMode == RuneUIPanel::eOperationMode::AddExp ? panel : nullptr;
       },
       .act = [&] {
         return Tap(panel, "OneKeyMaterial", "picks rune essences by one key") ? Went::Next()
                                                                              : Went::Fail("cannot press the one-key button");
       }},
      {.name = "feed",
       .wait = [&]() -> engine::Component* { return panel; },
       .act =
           [&] {
             // Stops before OK is pressed with nothing picked. The fed step would otherwise wait
             // out its whole bound for a level that cannot rise.
             if (panel->_OperationSelectItems->empty()) return Went::Fail("the one-key choice picked nothing");
             const std::string cost = panel->CostMoneyText ? panel->CostMoneyText->text : std::string();
             if (!Tap(panel, "OnOperationOK",
                      "feeds rune '" + runeFedUID_ + "' " + std::to_string(panel->_OperationSelectItems->size()) +
                          " kind(s) of material for " + cost + " money"))
               return Went::Fail("cannot press the feeding's OK");
             return Went::Next();
           },
       .meanwhile = [](int) { return Went::Fail("lost the rune screen"); }},
      std::move(fed),
      {.name = "fed rune's info",
       .done = [] {
         const ItemInfo_FullScreen* info = ItemInfo_FullScreen::s_ItemInfo_FullScreen.get();
         // A missing window or a missing view counts as closed. When this gives false, both
         // pointers are therefore known to be set, and the wait and act below dereference them on
         // that ground.
         return !IsShown(info ? info->RuneInfoUI.get() : nullptr);
       },
       .wait = [] { return ItemInfo_FullScreen::s_ItemInfo_FullScreen->RuneInfoUI.get(); },
       .act = [&] {
         RuneInfoUI* view = ItemInfo_FullScreen::s_ItemInfo_FullScreen->RuneInfoUI.get();
         return Tap(view, "OnClose", "closes the fed rune's info") ? Went::Stay()
                                                                   : Went::Fail("cannot close the fed rune's info");
       }},
      {.name = "leave feeding",
       .done = [&] { return panel && panel->_NowOperationMode == RuneUIPanel::eOperationMode::Normal; },
       .wait = [&]() -> engine::Component* { return panel; },
       .act = [&] { return Tap(panel, "CancelOperation", "leaves feeding") ? Went::Stay() : Went::Fail("cannot leave feeding"); },
       .meanwhile = [](int) { return Went::Fail("lost the rune screen"); }},
      LeaveHub("back", *lobby, Went::Fail("cannot leave the hero hub: the tool bar is hidden"), frame),
  }}), frame);
}
