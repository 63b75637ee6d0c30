/*
 * Plays one round through the lobby's quest screen: press the quest button, turn to the daily tab,
 * press Go on quest 1101 or 1102, check that the matching card window comes up in the event list,
 * close it and go home. QuestGo is meant to be called frame after frame; it hands Play the same
 * list of steps each time, and questGo_ carries the progress between calls. The screens are looked
 * up afresh on each call and the steps read those locals by reference, so the steps must not be
 * kept beyond the call.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "events/screens/rewards/MonthCard_IAP_Panel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "quests/screens/QuestItem.h"
#include "quests/screens/QuestPanel.h"

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;
using headless_player::ShownLobby;
using headless_player::WiredTo;

namespace {

// Frames a screen may take to load and its queries to answer.
constexpr int kAnswerFrames = 600;

// The shipped daily quests whose Go button the round presses, either will do.
bool IsGoQuest(int inStaticID) { return inStaticID == 1101 || inStaticID == 1102; }

// The daily row of such a quest with its Go button up, or null.
QuestItem* GoRow(QuestPanel& inPanel) {
  // Rows off screen are passed over, and GoButton may be null or inactive. When both quests offer
  // the button, the first in child order wins.
  for (QuestItem* row : inPanel.gameObject()->GetComponentsInChildren<QuestItem>())
    if (IsShown(row) && IsGoQuest(row->QuestData.StaticID) && row->GoButton && row->GoButton->activeInHierarchy())
      return row;
  return nullptr;
}

// Names the shown rows whether or not they have a Go button, so a failed search tells what was
// there instead: shown rows 1101 and 1205 give "1101, 1205", and no shown row gives "none".
std::string Rows(QuestPanel& inPanel) {
  std::string ids;
  for (QuestItem* row : inPanel.gameObject()->GetComponentsInChildren<QuestItem>())
    if (IsShown(row)) ids += (ids.empty() ? "" : ", ") + std::to_string(row->QuestData.StaticID);
  return ids.empty() ? std::string("none") : ids;
}

}  // namespace

void HeadlessPlayer::QuestGo(int frame) {
  // The round starts only after the lobby button round is over, and does nothing more once its own
  // is.
  if (!lobbyButton_.Over() || questGo_.Over()) return;
  if (GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  QuestPanel* quests = FirstShown<QuestPanel>();
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  engine::GameObject* window = list ? list->NowPanel() : nullptr;
  // The list may open on the window it showed last before the card's tab
  // takes over; the card window is the one the quest's type names.
  const bool level1 = questGoID_ == 1101;
  // Quest 1101 must lead to the Lv1 panel, any other ID to the Lv2 panel. questGoID_ is read
  // before Play runs, so the choice made by the "go" step counts here from the next call on.
  const bool onCard = window && window->activeInHierarchy() &&
                      (level1 ? window->GetComponent<MonthCard_IAP_Panel_Lv1>() != nullptr
                              : window->GetComponent<MonthCard_IAP_Panel_Lv2>() != nullptr);
  // A screen that does not come ends the round and the player goes home;
  // the trace says which.
  Play(questGo_, {
      {.name = "quest button",
       .wait = [&]() -> engine::Component* { return home ? lobby : nullptr; },
       .act =
           [&] {
             if (Tap(lobby, "OnQuest", "presses the lobby's quest button")) return Went::Next();
             engine::Log::Error("[Player] finds no quest button on the lobby");
             // Done, not Fail: a lobby without this button ends the round after the error line,
             // while the later steps report through Fail.
             return Went::Done();
           }},
      {.name = "daily tab",
       .done = [&] { return quests && quests->NowType == QuestPanel::QuestType::EveryDay; },
       .wait = [&] { return quests; },
       .act =
           [&] {
             engine::Toggle* tab = WiredTo(quests, &engine::Toggle::onValueChanged, "OnEveryDayQuest");
             if (!tab) return Went::Fail("finds no daily tab on the quest screen");
             engine::Log::Info("[Player] turns to the quest screen's daily tab");
             Press(*tab->gameObject());
             // The press does not finish the step; done does, once NowType reads EveryDay. A
             // screen that opens on the daily tab therefore needs no press.
             return Went::Stay();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no quest screen after the lobby's quest button")},
      {.name = "go",
       .wait = [&]() -> engine::Component* { return quests ? GoRow(*quests) : nullptr; },
       .act =
           [&] {
             QuestItem* row = GoRow(*quests);
             // Stored before the press, because the messages below and the card window's level
             // check both go by it.
             questGoID_ = row->QuestData.StaticID;
             engine::Log::Infof("[Game] quest screen on its daily tab: rows {}", Rows(*quests));
             if (!Tap(row, "OnGo", "presses the Go button of daily quest " + std::to_string(questGoID_)))
               return Went::Fail("cannot press the Go button of quest " + std::to_string(questGoID_));
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         return quests ? "finds no Go button of quest 1101 or 1102 among the daily rows " + Rows(*quests)
                       : std::string("sees no quest screen after the lobby's quest button");
       })},
      {.name = "card window",
       .wait = [&]() -> engine::Component* { return onCard ? list : nullptr; },
       .act =
           [&] {
             // onCard implies that list and window are both non-null, so neither is tested again
             // here.
             engine::Log::Infof("[Game] quest {}'s Go button leads to the event list on its level-{} card window '{}'",
                                questGoID_, level1 ? 1 : 2, window->name());
             return Tap(list, "ClosePanel", "closes the event list")
                        ? Went::Next()
                        : Went::Fail("finds no close button on the event list");
           },
       .bound = kAnswerFrames,
       .late = Fails([&] {
         return "sees no card window of its level after quest " + std::to_string(questGoID_) + "'s Go button" +
                (list ? std::string(" (the event list shows '") + (window ? window->name() : "") + "')" : "");
       })},
      Homeward("home", [&] { return home && !quests; }, "OnHome", "goes home from the quest screen", frame)
          .Then([] {
            engine::Log::Info("[Game] back on the lobby's main screen after the quest round");
            return Went::Next();
          })
          .Within(kAnswerFrames, Fails("cannot get back to the lobby from the quest screen")),
  }, frame);
}
