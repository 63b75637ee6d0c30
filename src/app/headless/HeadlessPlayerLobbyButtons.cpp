#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "guild/screens/GuildPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"

#include <string>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;

namespace {

// Frames a window may take to load and its queries to answer; after them
// the player takes the window as it is.
constexpr int kAnswerFrames = 600;

bool OnGuildFinder(GuildPanel& inPanel) {
  engine::Transform* view = inPanel.transform()->Find("Views/Finder");
  return view && view->gameObject()->activeInHierarchy();
}

}  // namespace

void HeadlessPlayer::LobbyButtons(int frame) {
  if (LobbyButtonsDone() || !LobbyStepsDone() || !StoreDone() || !ExpeditionDone()) return;
  if (GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  const bool late = frame - lobbyButtonsSince_ > kAnswerFrames;
  auto next = [&](LobbyButtonStep inStep) {
    lobbyButtonsSince_ = frame;
    lobbyButton_ = inStep;
  };
  // A button that is not there ends the round; the trace says which.
  auto press = [&](std::string_view inHandler, const char* inWhat, LobbyButtonStep inNext) {
    Visit(lobby, frame, [&] {
      if (Tap(lobby, inHandler, inWhat)) return next(inNext);
      engine::Log::Errorf("[Player] finds no button for {} on the lobby", inHandler);
      next(LobbyButtonStep::Done);
    });
  };
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  GuildPanel* guild = FirstShown<GuildPanel>();
  switch (lobbyButton_) {
    case LobbyButtonStep::NotYet:
      if (home) press("OnActivityList", "presses the lobby's event button", LobbyButtonStep::EventList);
      return;
    case LobbyButtonStep::EventList: {
      SignInMonthPanel* month = FirstShown<SignInMonthPanel>();
      const bool onMonth = list && month && list->NowPanel() == month->gameObject();
      if (!onMonth && !late) return;
      if (!list) {
        engine::Log::Error("[Player] sees no event list after the lobby's event button");
        return next(LobbyButtonStep::Guild);
      }
      Visit(list, frame, [&] {
        engine::Log::Infof("[Game] lobby event list shown{}, the event strip {}",
                           onMonth ? " on its monthly sign-in" : " without its monthly sign-in",
                           lobby && lobby->TopActivityListObject && lobby->TopActivityListObject->activeSelf()
                               ? "still shown"
                               : "hidden");
        engine::Log::Info("[Player] closes the event list");
        list->ClosePanel();
        next(LobbyButtonStep::EventClosed);
      });
      return;
    }
    case LobbyButtonStep::EventClosed:
      if (!home) {
        if (late) {
          engine::Log::Error("[Player] is not back on the lobby after the event list");
          next(LobbyButtonStep::Guild);
        }
        return;
      }
      engine::Log::Infof("[Game] event list closed, the event strip {}",
                         lobby->TopActivityListObject && lobby->TopActivityListObject->activeSelf() ? "shown again"
                                                                                                   : "still hidden");
      return next(LobbyButtonStep::Guild);
    case LobbyButtonStep::Guild:
      if (home) press("OnGuild", "presses the lobby's guild button", LobbyButtonStep::GuildPanel);
      return;
    case LobbyButtonStep::GuildPanel: {
      const bool finder = guild && OnGuildFinder(*guild);
      if (!finder && !late) return;
      if (!guild) {
        engine::Log::Error("[Player] sees no guild panel after the lobby's guild button");
        return next(LobbyButtonStep::Done);
      }
      Visit(guild, frame, [&] {
        engine::Log::Infof("[Game] lobby guild panel shown{}", finder ? " on its guild finder (no guild)"
                                                                     : " without its guild finder");
        // With the price in hand the player founds one under its own name.
        const std::string price = finder ? FoundingPrice() : std::string("sees no finder to found a guild on");
        if (!price.empty()) {
          engine::Log::Info("[Player] " + price + ": founds no guild");
          return next(LobbyButtonStep::GuildBack);
        }
        founding_ = FoundingStep::Tab;
        foundingSince_ = frame;
        next(LobbyButtonStep::GuildFounding);
      });
      return;
    }
    case LobbyButtonStep::GuildFounding:
      if (!guild) {
        engine::Log::Error("[Player] lost the guild panel while founding a guild");
        return next(LobbyButtonStep::GuildBack);
      }
      if (FoundGuild(*guild, frame) != Progress::Waiting) next(LobbyButtonStep::GuildBack);
      return;
    case LobbyButtonStep::GuildBack: {
      if (home && !guild) {
        engine::Log::Info("[Game] back on the lobby's main screen after the guild panel");
        return next(LobbyButtonStep::Done);
      }
      if (late) {
        engine::Log::Error("[Player] cannot get back to the lobby from the guild panel");
        return next(LobbyButtonStep::Done);
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby from the guild panel"); });
      return;
    }
    default:
      return;
  }
}
