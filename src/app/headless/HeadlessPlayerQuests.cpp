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

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;
using headless_player::WiredTo;

namespace {

// Frames a screen may take to load and its queries to answer.
constexpr int kAnswerFrames = 600;

// The shipped daily quests whose Go button the round presses, either will do.
bool IsGoQuest(int inStaticID) { return inStaticID == 1101 || inStaticID == 1102; }

// The daily row of such a quest with its Go button up, or null.
QuestItem* GoRow(QuestPanel& inPanel) {
  for (QuestItem* row : inPanel.gameObject()->GetComponentsInChildren<QuestItem>())
    if (IsShown(row) && IsGoQuest(row->QuestData.StaticID) && row->GoButton && row->GoButton->activeInHierarchy())
      return row;
  return nullptr;
}

std::string Rows(QuestPanel& inPanel) {
  std::string ids;
  for (QuestItem* row : inPanel.gameObject()->GetComponentsInChildren<QuestItem>())
    if (IsShown(row)) ids += (ids.empty() ? "" : ", ") + std::to_string(row->QuestData.StaticID);
  return ids.empty() ? std::string("none") : ids;
}

}  // namespace

void HeadlessPlayer::QuestGo(int frame) {
  if (lobbyButton_ != LobbyButtonStep::Done || questGo_ == QuestGoStep::Done) return;
  if (GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  const bool late = frame - questGoSince_ > kAnswerFrames;
  auto next = [&](QuestGoStep inStep) {
    questGoSince_ = frame;
    questGo_ = inStep;
  };
  // A screen that does not come ends the round and the player goes home;
  // the trace says which.
  auto giveUp = [&](const std::string& inWhy) {
    engine::Log::Error("[Player] " + inWhy);
    next(QuestGoStep::Home);
  };
  QuestPanel* quests = FirstShown<QuestPanel>();
  switch (questGo_) {
    case QuestGoStep::NotYet:
      if (!home) return;
      Visit(lobby, frame, [&] {
        if (Tap(lobby, "OnQuest", "presses the lobby's quest button")) return next(QuestGoStep::Screen);
        engine::Log::Error("[Player] finds no quest button on the lobby");
        next(QuestGoStep::Done);
      });
      return;
    case QuestGoStep::Screen: {
      if (!quests) {
        if (late) giveUp("sees no quest screen after the lobby's quest button");
        return;
      }
      if (quests->NowType != QuestPanel::QuestType::EveryDay) {
        Visit(quests, frame, [&] {
          engine::Toggle* tab = WiredTo(quests, &engine::Toggle::onValueChanged, "OnEveryDayQuest");
          if (!tab) return giveUp("finds no daily tab on the quest screen");
          engine::Log::Info("[Player] turns to the quest screen's daily tab");
          Press(*tab->gameObject());
        });
        return;
      }
      QuestItem* row = GoRow(*quests);
      if (!row) {
        if (late) giveUp("finds no Go button of quest 1101 or 1102 among the daily rows " + Rows(*quests));
        return;
      }
      Visit(row, frame, [&] {
        questGoID_ = row->QuestData.StaticID;
        engine::Log::Infof("[Game] quest screen on its daily tab: rows {}", Rows(*quests));
        if (Tap(row, "OnGo", "presses the Go button of daily quest " + std::to_string(questGoID_)))
          next(QuestGoStep::Destination);
        else
          giveUp("cannot press the Go button of quest " + std::to_string(questGoID_));
      });
      return;
    }
    case QuestGoStep::Destination: {
      ActivityListPanel* list = FirstShown<ActivityListPanel>();
      engine::GameObject* window = list ? list->NowPanel() : nullptr;
      // The list may open on the window it showed last before the card's
      // tab takes over; the card window is the one the quest's type names.
      const bool level1 = questGoID_ == 1101;
      const bool onCard = window && window->activeInHierarchy() &&
                          (level1 ? window->GetComponent<MonthCard_IAP_Panel_Lv1>() != nullptr
                                  : window->GetComponent<MonthCard_IAP_Panel_Lv2>() != nullptr);
      if (!onCard) {
        if (late)
          giveUp("sees no card window of its level after quest " + std::to_string(questGoID_) + "'s Go button" +
                 (list ? std::string(" (the event list shows '") + (window ? window->name() : "") + "')" : ""));
        return;
      }
      Visit(list, frame, [&] {
        engine::Log::Infof("[Game] quest {}'s Go button leads to the event list on its level-{} card window '{}'",
                           questGoID_, level1 ? 1 : 2, window->name());
        engine::Log::Info("[Player] closes the event list");
        list->ClosePanel();
        next(QuestGoStep::Home);
      });
      return;
    }
    case QuestGoStep::Home: {
      if (home && !quests) {
        engine::Log::Info("[Game] back on the lobby's main screen after the quest round");
        return next(QuestGoStep::Done);
      }
      if (late) {
        engine::Log::Error("[Player] cannot get back to the lobby from the quest screen");
        return next(QuestGoStep::Done);
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home from the quest screen"); });
      return;
    }
    default:
      return;
  }
}
