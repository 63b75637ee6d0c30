#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/HolidayActivityPanel.h"
#include "foundation/core/DataTable.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/StoreProductItemControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

using headless_player::FirstShown;
using headless_player::Held;
using headless_player::IsShown;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::ShownLobby;

namespace {

// Frames a list or window may take to load and its queries to answer.
constexpr int kAnswerFrames = 600;
// Frames a stage may take from its start to the lobby again.
constexpr int kBattleFrames = 6000;
// The holiday whose lobby button the round presses.
constexpr std::string_view kHoliday = "501";

::AccountData* Account() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game ? game->AccountData() : nullptr;
}

int EntriesLeft(std::string_view inRow) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::ActivityManager* activities =
      game && game->AccountManager ? game->AccountManager->ActivityManager.get() : nullptr;
  return activities ? activities->GetNowCanJoinCount(inRow) : 0;
}

// The element trial the list's weekday rules open today, or null.
const ActivityStaticData* ElementOfDay(const ActivityPanel& inList) {
  const auto& rows = inList.AllActivitys;
  const auto element = std::find_if(rows.begin(), rows.end(), [](const ActivityStaticData* r) {
    return r && DataTable::TrimWhiteSpace(r->Type) == ActivityStaticData::ElementType && r->IsInTime();
  });
  return element == rows.end() ? nullptr : *element;
}

// A tile the player may press: its stage before it is cleared, as the
// tile's lock shows.
bool Unlocked(const ActivityStaticData& inRow) {
  const ::AccountData* account = Account();
  return inRow.PreScene.empty() || (account && account->CheckScenePass(inRow.PreScene));
}

// The trial a player of today finds open on the list: the element trial
// its weekday opens, or, while that one is locked or on a day no element
// row holds, the daily trial open every day (a trial window's row with no
// weekdays and no event currency of its own).
const ActivityStaticData* DayTrial(const ActivityPanel& inList) {
  if (const ActivityStaticData* element = ElementOfDay(inList); element && Unlocked(*element)) return element;
  const auto& rows = inList.AllActivitys;
  const auto daily = std::find_if(rows.begin(), rows.end(), [](const ActivityStaticData* r) {
    return r && r->Weeks.empty() && r->DKPItemID.empty() && ActivityUIControl::OpensTrialWindow(*r) && Unlocked(*r);
  });
  return daily == rows.end() ? nullptr : *daily;
}

// The stage of the window a player would start: the chosen one when the
// team meets its level and fight value, else the last listed one it
// meets both of; the fight value only colours a card, so with none met the
// chosen one within the account's level; null when it is above it.
const SceneStaticData* PlayableStage(const DayActivityPanel& inWindow) {
  ::AccountData* account = Account();
  if (!account || !account->Info) return nullptr;
  const int level = account->Info->Level;
  const int fight = account->GetAccountMaxFightValue();
  const auto meets = [&](const SceneStaticData* s) { return s && s->MinLevel <= level && s->MinFightValue <= fight; };
  if (meets(inWindow.NowSelectScene)) return inWindow.NowSelectScene;
  const auto found = std::find_if(inWindow.SceneList.rbegin(), inWindow.SceneList.rend(), meets);
  if (found != inWindow.SceneList.rend()) return *found;
  const SceneStaticData* chosen = inWindow.NowSelectScene;
  return chosen && chosen->MinLevel <= level ? chosen : nullptr;
}

// The window's stage column cell showing the stage, or null.
engine::Toggle* StageCell(const DayActivityPanel& inWindow, const SceneStaticData& inStage) {
  for (DayActivitySceneUI* card : inWindow.gameObject()->GetComponentsInChildren<DayActivitySceneUI>())
    if (card != inWindow.NowDayActivitySceneUI.get() && IsShown(card) && card->SceneStaticData() == &inStage)
      if (engine::Toggle* toggle = card->gameObject()->GetComponent<engine::Toggle>()) return toggle;
  return nullptr;
}

std::string StageIDs(const DayActivityPanel& inWindow) {
  std::string ids;
  for (const SceneStaticData* stage : inWindow.SceneList)
    if (stage) ids += fmt::format("{}{}", ids.empty() ? "" : " ", stage->ID);
  return ids.empty() ? std::string("none") : ids;
}

}  // namespace

void HeadlessPlayer::FailTrials(const std::string& why) {
  engine::Log::Error("[Player] " + why);
  trialStep_ = TrialStep::Failed;
}

void HeadlessPlayer::StepTrials(TrialStep inStep, int frame) {
  trialsSince_ = frame;
  trialStep_ = inStep;
}

void HeadlessPlayer::Trials(int frame) {
  if (trialStep_ == TrialStep::Done || trialStep_ == TrialStep::Failed) return;
  const bool late = frame - trialsSince_ > kAnswerFrames;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  const bool holiday = trialRow_ == kHoliday;
  switch (trialStep_) {
    case TrialStep::SoloButton:
      if (!home) {
        if (late) FailTrials("the lobby's main screen did not come back for the trial");
        return;
      }
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnActivity", "presses the lobby's solo activity button for the day's trial"))
          return FailTrials("finds no solo activity button on the lobby");
        StepTrials(TrialStep::SoloList, frame);
      });
      return;
    case TrialStep::SoloList: {
      ActivityPanel* list = ShownActivityList(false);
      if (!list || list->AllActivitys.empty()) {
        if (late) FailTrials("sees no solo activity list for the day's trial");
        return;
      }
      Visit(list, frame, [&] {
        const ActivityStaticData* element = ElementOfDay(*list);
        engine::Log::Infof("[Game] the element trial of the day is {}{}", element ? element->ID : std::string("none"),
                           element && !Unlocked(*element) ? " (locked until stage " + element->PreScene + " is cleared)"
                                                          : std::string());
        const ActivityStaticData* row = DayTrial(*list);
        if (!row) return FailTrials("the solo activity list opens no trial today");
        trialRow_ = row->ID;
        trialEntries_ = EntriesLeft(trialRow_);
        engine::Log::Infof("[Game] the day's trial is tile {} ({}, weekdays '{}'), {} entries left", trialRow_,
                           DataTable::TrimWhiteSpace(row->Type), row->Weeks, trialEntries_);
        StepTrials(TrialStep::Tile, frame);
      });
      return;
    }
    case TrialStep::Tile: {
      ActivityPanel* list = ShownActivityList(false);
      if (!list) return FailTrials("the solo activity list went away");
      ActivityUIControl* tile = ShownActivityTile(*list, trialRow_, frame - trialsSince_ == 1);
      if (!tile) {
        if (late) FailTrials("the solo activity list does not show the trial's tile " + trialRow_);
        return;
      }
      Visit(tile, frame, [&] {
        if (!Tap(tile, "OnEnterActivity", "presses the trial tile " + trialRow_))
          return FailTrials("the trial's tile has no button");
        StepTrials(TrialStep::Window, frame);
      });
      return;
    }
    case TrialStep::Window: {
      // The trial's own window, or the holiday window's stage page.
      HolidayActivityPanel* festive = holiday ? FirstShown<HolidayActivityPanel>() : nullptr;
      DayActivityPanel* window = holiday ? (festive ? festive->DayActivityPanel.get() : nullptr)
                                         : FirstShown<DayActivityPanel>();
      if (holiday && festive && !IsShown(window)) {
        if (late) return FailTrials("the holiday window's stage page did not show");
        Visit(festive, frame, [&] {
          if (!PressTab(festive->SceneToggle.get(), "turns to the holiday window's stage page"))
            FailTrials("the holiday window shows no stage page toggle");
        });
        return;
      }
      if (!IsShown(window) || !window->NowActivity || window->NowActivity->ID != trialRow_ ||
          !window->NowSelectScene) {
        if (late) FailTrials("the window of " + trialRow_ + " did not show its stages");
        return;
      }
      Visit(window, frame, [&] {
        const SceneStaticData* stage = PlayableStage(*window);
        if (!stage) return FailTrials("the window of " + trialRow_ + " lists no stage the account may play");
        if (stage != window->NowSelectScene) {
          // The chosen card asks for more than the team has: the player
          // picks the one it can play from the column.
          engine::Toggle* cell = StageCell(*window, *stage);
          if (!cell || !PressTab(cell, "picks stage " + stage->ID + " in the column"))
            FailTrials("the column shows no cell of stage " + stage->ID);
          return;
        }
        trialStage_ = stage->ID;
        if (holiday)
          engine::Log::Infof("[Game] holiday window shown from its lobby button: stages {}, stage {} chosen, "
                             "'{}' held {}, {} entries left",
                             StageIDs(*window), trialStage_, window->NowActivity->DKPItemID, holidayCurrency_,
                             trialEntries_);
        else
          engine::Log::Infof("[Game] trial window shown from its tile {}: stages {}, stage {} chosen", trialRow_,
                             StageIDs(*window), trialStage_);
        if (!Tap(window, "OnEnterScene", "enters stage " + trialStage_ + " from the window of " + trialRow_))
          return FailTrials("cannot press the start of stage " + trialStage_);
        StepTrials(TrialStep::Team, frame);
      });
      return;
    }
    case TrialStep::Team: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team || team->EnterSceneID != trialStage_) {
        if (late) FailTrials("the team panel of stage " + trialStage_ + " did not show");
        return;
      }
      Visit(team, frame, [&] {
        engine::Log::Infof("[Game] team panel shown for stage {} from the window of {}", trialStage_, trialRow_);
        StepTrials(TrialStep::Start, frame);
      });
      return;
    }
    case TrialStep::Start: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team) {
        if (late) FailTrials("the team panel of stage " + trialStage_ + " went away");
        return;
      }
      switch (StartTeam(*team, frame, "starts stage " + trialStage_ + " of " + trialRow_ + " from the team panel")) {
        case TeamStart::Waiting: return;
        case TeamStart::NoButton: return FailTrials("cannot start stage " + trialStage_);
        case TeamStart::Started:
          trialLeftLobby_ = false;
          return StepTrials(TrialStep::Battle, frame);
      }
      return;
    }
    case TrialStep::Battle: {
      if (engine::SceneManager::GetActiveScene().name() != "lobby") {
        trialLeftLobby_ = true;
        if (frame - trialsSince_ > kBattleFrames) FailTrials("stage " + trialStage_ + " did not end");
        return;
      }
      if (!trialLeftLobby_) {
        if (late) FailTrials("stage " + trialStage_ + " did not load");
        return;
      }
      // The trial window comes back by the tool bar's re-opener; the
      // holiday window registers none, so the player is on the lobby.
      DayActivityPanel* window = holiday ? nullptr : FirstShown<DayActivityPanel>();
      if (!holiday && (!window || !window->NowActivity || window->NowActivity->ID != trialRow_)) {
        if (frame - trialsSince_ > kBattleFrames) FailTrials("the trial window did not come back");
        return;
      }
      if (holiday && !home) {
        if (frame - trialsSince_ > kBattleFrames) FailTrials("the lobby did not come back after the holiday stage");
        return;
      }
      Visit(holiday ? static_cast<engine::Component*>(lobby) : window, frame, [&] {
        if (holiday) {
          engine::Log::Infof("[Game] back on the lobby after holiday stage {}: '{}' held {} -> {}, entries left {} -> {}",
                             trialStage_, holidayRow_, holidayCurrency_, Held(holidayRow_), trialEntries_,
                             EntriesLeft(trialRow_));
          holidayCurrency_ = Held(holidayRow_);
          holidayPlayed_ = true;
          return StepTrials(TrialStep::HolidayButton, frame);
        }
        engine::Log::Infof("[Game] back in the trial window after stage {}: entries left {} -> {}", trialStage_,
                           trialEntries_, EntriesLeft(trialRow_));
        StepTrials(TrialStep::Home, frame);
      });
      return;
    }
    case TrialStep::Home: {
      if (home) {
        engine::Log::Infof("[Game] back on the lobby's main screen after the window of {}", trialRow_);
        if (holiday) return StepTrials(TrialStep::Done, frame);
        trialRow_ = std::string(kHoliday);
        return StepTrials(TrialStep::HolidayButton, frame);
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
      if (late) FailTrials("the lobby's main screen did not come back");
      return;
    }
    case TrialStep::HolidayButton: {
      const ActivityStaticData* row = ActivityStaticData::GetStaticData(kHoliday);
      if (!home || !row) {
        if (late) FailTrials(row ? "the lobby's main screen did not come back" : "the content has no holiday row");
        return;
      }
      const auto button = std::find_if(lobby->HolidayButtons.begin(), lobby->HolidayButtons.end(),
                                       [&](const engine::Ref<engine::GameObject>& b) {
                                         return b && b->activeInHierarchy() && b->name() == row->NameText();
                                       });
      if (button == lobby->HolidayButtons.end()) {
        if (late) FailTrials("the lobby shows no holiday button for " + std::string(kHoliday));
        return;
      }
      Visit(lobby, frame, [&] {
        holidayRow_ = row->DKPItemID;
        if (!holidayPlayed_) {
          holidayCurrency_ = Held(holidayRow_);
          trialEntries_ = EntriesLeft(trialRow_);
        }
        engine::Log::Info("[Player] presses the lobby's holiday button '" + row->NameText() + "'");
        Press(**button);
        StepTrials(holidayPlayed_ ? TrialStep::HolidayStore : TrialStep::Window, frame);
      });
      return;
    }
    case TrialStep::HolidayStore: {
      HolidayActivityPanel* festive = FirstShown<HolidayActivityPanel>();
      FestivalStorePanel* store = festive ? festive->FestivalStorePanel.get() : nullptr;
      if (festive && !IsShown(store)) {
        if (late) return FailTrials("the holiday window's store page did not show");
        Visit(festive, frame, [&] {
          if (!PressTab(festive->StoreToggle.get(), "turns to the holiday window's store page"))
            FailTrials("the holiday window shows no store page toggle");
        });
        return;
      }
      const ::AccountData* account = Account();
      StoreProductItemControl* pick = nullptr;
      std::string rows;
      if (IsShown(store) && account)
        for (StoreProductItemControl* row : store->gameObject()->GetComponentsInChildren<StoreProductItemControl>()) {
          const NewStoreStaticData* data = row->StoreStaticData();
          if (!IsShown(row) || !data || data->PriceItemID != holidayRow_) continue;
          const int price = account->GetStorePrice(*data);
          rows += fmt::format("{}{} for {}", rows.empty() ? "" : ", ", data->ID, price);
          if (!pick && price <= holidayCurrency_ && row->BuyButton && row->BuyButton->activeInHierarchy()) pick = row;
        }
      if (!pick) {
        if (late)
          FailTrials(fmt::format("the holiday store's rows ({}) cost more than the {} '{}' held",
                                 rows.empty() ? std::string("none") : rows, holidayCurrency_, holidayRow_));
        return;
      }
      Visit(pick, frame, [&] {
        const NewStoreStaticData* data = pick->StoreStaticData();
        trialStage_ = data->ID;
        engine::Log::Infof("[Game] the holiday store page lists {}", rows);
        holidayItem_ = data->ItemIDs;
        holidayItemHeld_ = Held(holidayItem_);
        if (!Tap(pick, "OnBuyClick", "buys the holiday store's row " + trialStage_))
          return FailTrials("cannot press the holiday store row's buy button");
        StepTrials(TrialStep::HolidayBought, frame);
      });
      return;
    }
    case TrialStep::HolidayBought: {
      if (Held(holidayRow_) >= holidayCurrency_) {
        if (late) FailTrials("the holiday store's purchase was not answered");
        return;
      }
      // The purchase's reward popup comes over the window: read and closed.
      ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
      if (!popup || popup->IsRevealing()) {
        if (late) FailTrials("the holiday store's purchase showed no rewards");
        return;
      }
      Visit(popup, frame, [&] {
        engine::Log::Infof("[Game] holiday store row {} bought: '{}' held {} -> {}, item '{}' held {} -> {}, shown {}",
                           trialStage_, holidayRow_, holidayCurrency_, Held(holidayRow_), holidayItem_,
                           holidayItemHeld_, Held(holidayItem_), headless_player::PopupItems(*popup));
        if (!Tap(popup, "OnClose", "closes the holiday store's rewards"))
          return FailTrials("the holiday store's rewards have no close button");
        StepTrials(TrialStep::Home, frame);
      });
      return;
    }
    case TrialStep::Done:
    case TrialStep::Failed:
      return;
  }
}
