/*
 * Plays the day's trial and then a holiday, each from its lobby entry through a stage to the lobby
 * again, and finally spends the holiday's currency in its store. Both passes share the window,
 * team, start, battle and home steps, and trialRow_ tells them apart: it holds the trial's row
 * first and kHoliday afterwards. The order is therefore not a straight line: steps jump by name,
 * and holidayPlayed_ decides whether the holiday button leads to the stages or to the store.
 * Trials rebuilds the screen lookups and steps on each call, while members carry the choices and
 * the amounts from before each change. The helpers in headless_player answer what is open,
 * unlocked and visible.
 */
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

using headless_player::ElementOfDay;
using headless_player::EntriesLeft;
using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::Held;
using headless_player::HolidayButton;
using headless_player::IsShown;
using headless_player::Went;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::ShownLobby;
using headless_player::StageCell;
using headless_player::Unlocked;

namespace {

// Frames a list or window may take to load and its queries to answer.
constexpr int kAnswerFrames = 600;
// Frames a stage may take from its start to the lobby again.
constexpr int kBattleFrames = 6000;
// The holiday whose lobby button the round presses.
constexpr std::string_view kHoliday = "501";

::AccountData* Account() {
  // Null until the game is set up; the check comes before Instance for that reason.
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game ? game->AccountData() : nullptr;
}

// The trial a player of today finds open on the list: the element trial
// its weekday opens, or, while that one is locked or on a day no element
// row holds, the daily trial open every day (a trial window's row with no
// weekdays and no event currency of its own).
const ActivityStaticData* DayTrial(const ActivityPanel& inList) {
  // An element trial that is locked does not end the search; it falls through to the daily trial
  // below.
  if (const ActivityStaticData* element = ElementOfDay(inList); element && Unlocked(*element)) return element;
  const auto& rows = inList.AllActivitys;
  // Takes the first fitting row in list order. All conditions are needed: a row with weekdays may
  // be closed today, one with its own currency is an event, and one that opens another kind of
  // window would leave the later steps waiting.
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
  // No account info means no level to compare with, so no stage can be named playable.
  if (!account || !account->Info) return nullptr;
  const int level = account->Info->Level;
  const int fight = account->GetAccountMaxFightValue();
  // Both limits are inclusive: a stage asking for level 20 is met at level 20.
  const auto meets = [&](const SceneStaticData* s) { return s && s->MinLevel <= level && s->MinFightValue <= fight; };
  if (meets(inWindow.NowSelectScene)) return inWindow.NowSelectScene;
  // Searches from the back, so the latest fitting stage wins. With level 20, enough fight value
  // and stages asking for levels 10, 15 and 25, the result is the one for 15.
  const auto found = std::find_if(inWindow.SceneList.rbegin(), inWindow.SceneList.rend(), meets);
  if (found != inWindow.SceneList.rend()) return *found;
  const SceneStaticData* chosen = inWindow.NowSelectScene;
  // The fallback drops the fight value but not the level, and covers a window that has no chosen
  // stage by giving null.
  return chosen && chosen->MinLevel <= level ? chosen : nullptr;
}

std::string StageIDs(const DayActivityPanel& inWindow) {
  std::string ids;
  for (const SceneStaticData* stage : inWindow.SceneList)
    if (stage) ids += fmt::format("{}{}", ids.empty() ? "" : " ", stage->ID);
  return ids.empty() ? std::string("none") : ids;
}

}  // namespace

namespace headless_player {

// 0 covers both no attempts left and no activity manager to ask, so the logged number alone does
// not tell which.
int EntriesLeft(std::string_view inRow) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::ActivityManager* activities =
      game && game->AccountManager ? game->AccountManager->ActivityManager.get() : nullptr;
  return activities ? activities->GetNowCanJoinCount(inRow) : 0;
}

const ActivityStaticData* ElementOfDay(const ActivityPanel& inList) {
  const auto& rows = inList.AllActivitys;
  // The type is trimmed before the comparison, as spaces around the table text would otherwise
  // hide the row. The result may still be locked; callers check Unlocked themselves.
  const auto element = std::find_if(rows.begin(), rows.end(), [](const ActivityStaticData* r) {
    return r && DataTable::TrimWhiteSpace(r->Type) == ActivityStaticData::ElementType && r->IsInTime();
  });
  return element == rows.end() ? nullptr : *element;
}

bool Unlocked(const ActivityStaticData& inRow) {
  const ::AccountData* account = Account();
  // A row without a required stage is open even when no account is loaded. With one, a missing
  // account counts as not cleared, so the row stays locked.
  return inRow.PreScene.empty() || (account && account->CheckScenePass(inRow.PreScene));
}

engine::Toggle* StageCell(const DayActivityPanel& inWindow, const SceneStaticData& inStage) {
  // The window's own card for the chosen stage is of the same class and is left out, since the
  // cell in the column is wanted. Stages are compared by address, so inStage has to be the table's
  // own object and not a copy.
  for (DayActivitySceneUI* card : inWindow.gameObject()->GetComponentsInChildren<DayActivitySceneUI>())
    if (card != inWindow.NowDayActivitySceneUI.get() && IsShown(card) && card->SceneStaticData() == &inStage)
      if (engine::Toggle* toggle = card->gameObject()->GetComponent<engine::Toggle>()) return toggle;
  return nullptr;
}

engine::GameObject* HolidayButton(const LobbyMainUIControl& inLobby, const ActivityStaticData& inRow) {
  // The match is by the button object's name against the row's display name, so the two texts must
  // be equal. Inactive buttons are passed over.
  for (const engine::Ref<engine::GameObject>& button : inLobby.HolidayButtons)
    if (button && button->activeInHierarchy() && button->name() == inRow.NameText()) return button.get();
  return nullptr;
}

}  // namespace headless_player

// Order of a full round: solo button, list, tile, window, team, start, battle, home; then holiday
// button, window, team, start, battle, holiday button again, store, purchase, home. Only a
// finished round is turned away at the top; the steps' own waits deal with screens that are not
// there yet.
void HeadlessPlayer::Trials(int frame) {
  if (trial_.Over()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  // Switches the shared steps to the holiday pass. It turns true on the call after "home" has
  // written kHoliday into trialRow_.
  const bool holiday = trialRow_ == kHoliday;
  ActivityPanel* list = ShownActivityList(false);
  // The trial's own window, or the holiday window's stage page.
  HolidayActivityPanel* festive = FirstShown<HolidayActivityPanel>();
  // On the holiday pass the page is taken from the holiday window even while hidden, so the steps
  // must test IsShown(window) and not just for null.
  DayActivityPanel* window =
      holiday ? (festive ? festive->DayActivityPanel.get() : nullptr) : FirstShown<DayActivityPanel>();
  EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
  FestivalStorePanel* store = festive ? festive->FestivalStorePanel.get() : nullptr;
  // The holiday store's rows priced in the holiday's currency, and the first
  // the currency held pays.
  const ::AccountData* account = Account();
  // The first affordable row in list order, not the cheapest. Holding 50 with prices 80, 30 and
  // 20, the row for 30 is picked.
  StoreProductItemControl* pick = nullptr;
  std::string rows;
  if (IsShown(store) && account)
    for (StoreProductItemControl* row : store->gameObject()->GetComponentsInChildren<StoreProductItemControl>()) {
      const NewStoreStaticData* data = row->StoreStaticData();
      // holidayRow_ holds the ID of the currency item, despite its name. Rows priced in anything
      // else are neither listed nor bought.
      if (!IsShown(row) || !data || data->PriceItemID != holidayRow_) continue;
      const int price = account->GetStorePrice(*data);
      rows += fmt::format("{}{} for {}", rows.empty() ? "" : ", ", data->ID, price);
      // Compared with the amount recorded after the holiday stage, not a fresh count. The buy
      // button must also be visible, or the press in the store step would have nothing to hit.
      if (!pick && price <= holidayCurrency_ && row->BuyButton && row->BuyButton->activeInHierarchy()) pick = row;
    }
  Play(trial_, {
      {.name = "solo button",
       .wait = [&]() -> engine::Component* { return home ? lobby : nullptr; },
       .act = [&] {
         return Tap(lobby, "OnActivity", "presses the lobby's solo activity button for the day's trial")
                    ? Went::Next()
                    : Went::Fail("finds no solo activity button on the lobby");
       },
       .bound = kAnswerFrames,
       .late = Fails("the lobby's main screen did not come back for the trial")},
      {.name = "solo list",
       .wait = [&]() -> engine::Component* { return list && !list->AllActivitys.empty() ? list : nullptr; },
       .act =
           [&] {
             // The element row is read only for the log, so a fallback to the daily trial can be
             // explained by its lock.
             const ActivityStaticData* element = ElementOfDay(*list);
             engine::Log::Infof("[Game] the element trial of the day is {}{}", element ? element->ID : std::string("none"),
                                element && !Unlocked(*element)
                                    ? " (locked until stage " + element->PreScene + " is cleared)"
                                    : std::string());
             const ActivityStaticData* row = DayTrial(*list);
             if (!row) return Went::Fail("the solo activity list opens no trial today");
             // From here on the tile, window and battle steps look for this ID. The entries are
             // counted now, before the stage can use one up.
             trialRow_ = row->ID;
             trialEntries_ = EntriesLeft(trialRow_);
             engine::Log::Infof("[Game] the day's trial is tile {} ({}, weekdays '{}'), {} entries left", trialRow_,
                                DataTable::TrimWhiteSpace(row->Type), row->Weeks, trialEntries_);
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no solo activity list for the day's trial")},
      {.name = "tile",
       .wait = [&]() -> engine::Component* {
         // Scrolls to the tile once, when the wait count is 1. The scrolling call itself finds no
         // tile, so the press happens in a later one.
         return list ? ShownActivityTile(*list, trialRow_, trial_.Waited(frame) == 1) : nullptr;
       },
       .act = [&] {
         return Tap(ShownActivityTile(*list, trialRow_), "OnEnterActivity", "presses the trial tile " + trialRow_)
                    ? Went::Next()
                    : Went::Fail("the trial's tile has no button");
       },
       .meanwhile = [&](int) { return list ? Went::Stay() : Went::Fail("the solo activity list went away"); },
       .bound = kAnswerFrames,
       .late = Fails([&] { return "the solo activity list does not show the trial's tile " + trialRow_; })},
      {.name = "window",
       .wait = [&]() -> engine::Component* {
         // Returning the holiday window itself lets the act run and turn the page; waiting for the
         // stage page alone would never press the toggle.
         if (holiday && festive && !IsShown(window)) return festive;
         // The window can be up before its data: it must hold the right activity and have a chosen
         // stage before a stage can be judged.
         return IsShown(window) && window->NowActivity && window->NowActivity->ID == trialRow_ && window->NowSelectScene
                    ? window
                    : nullptr;
       },
       .act =
           [&] {
             // Stays in the step after the press, so the next pass checks again for the stage page
             // and goes on from there.
             if (holiday && !IsShown(window)) {
               if (!PressTab(festive->SceneToggle.get(), "turns to the holiday window's stage page"))
                 return Went::Fail("the holiday window shows no stage page toggle");
               return Went::Stay();
             }
             const SceneStaticData* stage = PlayableStage(*window);
             if (!stage) return Went::Fail("the window of " + trialRow_ + " lists no stage the account may play");
             // Entering uses the window's chosen stage, so a different playable one has to be
             // chosen first. The step stays, and once the window has taken the choice over, this
             // test no longer holds and the code below enters it.
             if (stage != window->NowSelectScene) {
               // The chosen card asks for more than the team has: the player
               // picks the one it can play from the column.
               engine::Toggle* cell = StageCell(*window, *stage);
               if (!cell || !PressTab(cell, "picks stage " + stage->ID + " in the column"))
                 return Went::Fail("the column shows no cell of stage " + stage->ID);
               return Went::Stay();
             }
             // Kept before the press because the team step recognises its panel by this ID.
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
               return Went::Fail("cannot press the start of stage " + trialStage_);
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         return holiday && festive ? std::string("the holiday window's stage page did not show")
                                   : "the window of " + trialRow_ + " did not show its stages";
       })},
      {.name = "team",
       .wait = [&]() -> engine::Component* { return team && team->EnterSceneID == trialStage_ ? team : nullptr; },
       .act =
           [&] {
             engine::Log::Infof("[Game] team panel shown for stage {} from the window of {}", trialStage_, trialRow_);
             // Cleared before each start, since the round plays two stages. Left true from the
             // first, it would make the battle step take the lobby still on screen for the return
             // from the second.
             trialLeftLobby_ = false;
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] { return "the team panel of stage " + trialStage_ + " did not show"; })},
      StartTeam("start", [] { return FirstShown<EnterSceneUIControl>(); },
                [this] { return "starts stage " + trialStage_ + " of " + trialRow_ + " from the team panel"; },
                "cannot start stage " + trialStage_, frame)
          .Within(kAnswerFrames, Fails([&] { return "the team panel of stage " + trialStage_ + " went away"; })),
      // The trial window comes back by the tool bar's re-opener; the holiday
      // window registers none, so the player is on the lobby.
      {.name = "battle",
       .when =
           [&] {
             // Being in the lobby proves nothing at first, as the scene has yet to change. The
             // flag is set when another scene is seen, and only then does a lobby scene count as
             // coming back.
             if (engine::SceneManager::GetActiveScene().name() != "lobby") {
               trialLeftLobby_ = true;
               return false;
             }
             if (!trialLeftLobby_) return false;
             // The two passes return to different places: the holiday to the lobby's main screen,
             // the trial to its own window, which must again hold the trial's row.
             if (holiday) return home;
             DayActivityPanel* back = FirstShown<DayActivityPanel>();
             return back && back->NowActivity && back->NowActivity->ID == trialRow_;
           },
       .act =
           [&] {
             // The answer remains Stay until Visit runs the callback, so the step repeats without
             // pressing or logging anything before that.
             Went went = Went::Stay();
             Visit(holiday ? static_cast<engine::Component*>(lobby) : FirstShown<DayActivityPanel>(), frame, [&] {
               if (holiday) {
                 engine::Log::Infof(
                     "[Game] back on the lobby after holiday stage {}: '{}' held {} -> {}, entries left {} -> {}",
                     trialStage_, holidayRow_, holidayCurrency_, Held(holidayRow_), trialEntries_, EntriesLeft(trialRow_));
                 // Updated after the log line, which still needs the old amount. The new one
                 // includes what the stage paid and is the budget for picking a store row.
                 holidayCurrency_ = Held(holidayRow_);
                 holidayPlayed_ = true;
                 // Goes forward past "home", as the lobby is already showing, and opens the
                 // holiday window a second time for its store.
                 went = Went::To("holiday button");
                 return;
               }
               engine::Log::Infof("[Game] back in the trial window after stage {}: entries left {} -> {}", trialStage_,
                                  trialEntries_, EntriesLeft(trialRow_));
               went = Went::Next();
             });
             return went;
           },
       .bound = kBattleFrames,
       .late = Fails([&] {
         // Three phases can run out of time, told apart in order: the lobby was never left, the
         // stage is still running, or the lobby scene is back without the expected screen.
         if (!trialLeftLobby_) return "stage " + trialStage_ + " did not load";
         if (engine::SceneManager::GetActiveScene().name() != "lobby") return "stage " + trialStage_ + " did not end";
         return holiday ? std::string("the lobby did not come back after the holiday stage")
                        : std::string("the trial window did not come back");
       })},
      Homeward("home", [&] { return home; }, "OnHome", "goes home to the lobby's main screen", frame)
          .Then([&] {
            engine::Log::Infof("[Game] back on the lobby's main screen after the window of {}", trialRow_);
            // This step is reached twice. After the trial it sets up the holiday pass and goes on
            // to the holiday button; after the purchase trialRow_ is already the holiday's, and
            // the round is done.
            if (holiday) return Went::Done();
            trialRow_ = std::string(kHoliday);
            return Went::Next();
          })
          .Within(kAnswerFrames, Fails("the lobby's main screen did not come back")),
      {.name = "holiday button",
       .wait = [&]() -> engine::Component* {
         const ActivityStaticData* row = ActivityStaticData::GetStaticData(kHoliday);
         // The lobby is dereferenced only after home has proved it is showing, and the act below
         // depends on the row and button found here.
         return home && row && HolidayButton(*lobby, *row) ? lobby : nullptr;
       },
       .act =
           [&] {
             const ActivityStaticData* row = ActivityStaticData::GetStaticData(kHoliday);
             holidayRow_ = row->DKPItemID;
             // Only the first press takes these starting amounts. On the second, the battle step
             // has already stored the new currency amount.
             if (!holidayPlayed_) {
               holidayCurrency_ = Held(holidayRow_);
               trialEntries_ = EntriesLeft(trialRow_);
             }
             engine::Log::Info("[Player] presses the lobby's holiday button '" + row->NameText() + "'");
             Press(*HolidayButton(*lobby, *row));
             // One button serves both visits: the first leads back to the shared window step to
             // play a stage, the second to the store.
             return holidayPlayed_ ? Went::To("holiday store") : Went::To("window");
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         // Checked from the widest cause to the narrowest, so a missing row or a missing main
         // screen is not reported as a missing button.
         const ActivityStaticData* row = ActivityStaticData::GetStaticData(kHoliday);
         if (!row) return std::string("the content has no holiday row");
         if (!home) return std::string("the lobby's main screen did not come back");
         return "the lobby shows no holiday button for " + std::string(kHoliday);
       })},
      {.name = "holiday store",
       .wait = [&]() -> engine::Component* {
         // With the window up but the store hidden, the act runs to turn the page. With the store
         // shown, a null pick keeps the step waiting until some row can be paid, or until the
         // bound runs out.
         if (festive && !IsShown(store)) return festive;
         return pick;
       },
       .act =
           [&] {
             // On this pass pick may be null, so the page has to be turned and the step left
             // before pick is used below.
             if (!IsShown(store)) {
               if (!PressTab(festive->StoreToggle.get(), "turns to the holiday window's store page"))
                 return Went::Fail("the holiday window shows no store page toggle");
               return Went::Stay();
             }
             const NewStoreStaticData* data = pick->StoreStaticData();
             // The stage ID is no longer needed, so this member now carries the store row's ID for
             // the purchase messages.
             trialStage_ = data->ID;
             engine::Log::Infof("[Game] the holiday store page lists {}", rows);
             holidayItem_ = data->ItemIDs;
             // Counted before the buy press, as the next step logs how much the purchase added.
             holidayItemHeld_ = Held(holidayItem_);
             if (!Tap(pick, "OnBuyClick", "buys the holiday store's row " + trialStage_))
               return Went::Fail("cannot press the holiday store row's buy button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         // Separates a page that never showed from rows that were too dear; the second message
         // lists the prices next to the amount held.
         if (festive && !IsShown(store)) return std::string("the holiday window's store page did not show");
         return fmt::format("the holiday store's rows ({}) cost more than the {} '{}' held",
                            rows.empty() ? std::string("none") : rows, holidayCurrency_, holidayRow_);
       })},
      // The purchase's reward popup comes over the window: read and closed.
      {.name = "holiday bought",
       .wait = [&]() -> engine::Component* {
         ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
         // A popup alone does not prove the purchase: the currency must also have dropped below
         // the recorded amount. While the popup is still revealing its items it is left alone, so
         // the log reads the finished list.
         return Held(holidayRow_) < holidayCurrency_ && popup && !popup->IsRevealing() ? popup : nullptr;
       },
       .act =
           [&] {
             ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
             engine::Log::Infof("[Game] holiday store row {} bought: '{}' held {} -> {}, item '{}' held {} -> {}, shown {}",
                                trialStage_, holidayRow_, holidayCurrency_, Held(holidayRow_), holidayItem_,
                                holidayItemHeld_, Held(holidayItem_), headless_player::PopupItems(*popup));
             if (!Tap(popup, "OnClose", "closes the holiday store's rewards"))
               return Went::Fail("the holiday store's rewards have no close button");
             // Jumps back to the shared home step, which ends the round because trialRow_ still
             // names the holiday.
             return Went::To("home");
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         // An unchanged currency amount means the purchase itself got no answer; a lower one means
         // it went through but no finished popup was seen.
         return Held(holidayRow_) >= holidayCurrency_ ? "the holiday store's purchase was not answered"
                                                      : "the holiday store's purchase showed no rewards";
       })},
  }, frame);
}
