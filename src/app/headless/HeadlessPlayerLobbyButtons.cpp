/*
 * Presses the lobby's event button and guild button in turn, logs what the opened windows show,
 * and founds a guild when the finder is open and the price allows it. The method gathers the state
 * of the windows on each call, then joins its own steps with those of FoundGuild into one list
 * that Play runs against lobbyButton_. Steps are addressed by name in jumps, so "guild button" and
 * "guild back" must keep matching the targets given to Went::To. Trouble in the event part is
 * mostly logged and passed over, so that the guild part still gets its turn.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "engine/ui/RecyclingScrollList.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/JoinGuildPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::ShownLobby;
using headless_player::Went;

namespace {

// Frames a window may take to load and its queries to answer; after them
// the player takes the window as it is.
constexpr int kAnswerFrames = 600;

// A panel without a "Views/Finder" child counts as not on the finder. activeInHierarchy also
// demands that the parents are active, so a finder inside a hidden view does not count.
bool OnGuildFinder(GuildPanel& inPanel) {
  engine::Transform* view = inPanel.transform()->Find("Views/Finder");
  return view && view->gameObject()->activeInHierarchy();
}

// The guilds the finder's rows show, as they read ("'Lions(3/30)', ..."), or
// "no guild".
std::string FinderRows(GuildPanel& inPanel) {
  // The opening quote travels with the separator: the first name adds "'", later ones ", '". Cells
  // without the request row or its data control are skipped, and a finder without a scroll list
  // ends up as "no guild".
  std::string rows;
  auto* finder = inPanel.GetComponentInChildren<JoinGuildPanel>();
  if (finder && finder->LoopScrollRect)
    for (engine::Transform* cell : finder->LoopScrollRect->ShownCells()) {
      const auto* row = cell->gameObject()->GetComponent<JoinGruildRequestUI>();
      if (row && row->GuildDataUIControl)
        rows += (rows.empty() ? "'" : ", '") + headless_player::Text(row->GuildDataUIControl->Name.get()) + "'";
    }
  return rows.empty() ? std::string("no guild") : rows;
}

}  // namespace

void HeadlessPlayer::LobbyButtons(int frame) {
  // The store and expedition rounds go first, so that two rounds do not press buttons on the same
  // lobby at once.
  if (LobbyButtonsDone() || lobbyButton_.Over() || !LobbyStepsDone() || !StoreDone() || !ExpeditionDone()) return;
  if (GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  // Kept apart from the lobby pointer: the instance can exist while a window covers it, and
  // buttons may be pressed only when it is really shown.
  const bool home = ShownLobby() != nullptr;
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  SignInMonthPanel* month = FirstShown<SignInMonthPanel>();
  // Both parts are needed: the monthly panel must be shown and must also be the one the event list
  // currently holds.
  const bool onMonth = list && month && list->NowPanel() == month->gameObject();
  GuildPanel* guild = FirstShown<GuildPanel>();
  const bool finder = guild && OnGuildFinder(*guild);
  // A button that is not there ends the round; the trace says which.
  const auto press = [&](std::string inName, std::string_view inHandler, const char* inWhat) {
    // The act copies lobby, inHandler and inWhat because press has returned, and its parameters
    // are gone, by the time the step runs. The wait may use references, since home and lobby
    // belong to the enclosing method.
    return Step{.name = std::move(inName),
                .wait = [&]() -> engine::Component* { return home ? lobby : nullptr; },
                .act = [this, lobby, inHandler, inWhat] {
                  if (Tap(lobby, inHandler, inWhat)) return Went::Next();
                  engine::Log::Errorf("[Player] finds no button for {} on the lobby", inHandler);
                  return Went::Done();
                }};
  };
  // A window whose query does not answer is taken as it is.
  const auto strip = [&] {
    // activeSelf reads the strip's own switch, so a hidden parent does not make the strip look
    // hidden.
    return lobby && lobby->TopActivityListObject && lobby->TopActivityListObject->activeSelf();
  };
  Play(lobbyButton_, Join({
      {press("event button", "OnActivityList", "presses the lobby's event button"),
       {.name = "event list",
        .when = [&] { return onMonth || lobbyButton_.Waited(frame) > kAnswerFrames; },
        .act =
            [&] {
              // A missing list is possible only after the timeout, from a wait count of 601 on,
              // because onMonth already implies a list. The jump skips "event list closed", as
              // there is nothing to close.
              if (!list) {
                engine::Log::Error("[Player] sees no event list after the lobby's event button");
                return Went::To("guild button");
              }
              // Stays the answer until Visit runs the callback, which is the only place that sets
              // another one.
              Went went = Went::Stay();
              Visit(list, frame, [&] {
                engine::Log::Infof("[Game] lobby event list shown{}, the event strip {}",
                                   onMonth ? " on its monthly sign-in" : " without its monthly sign-in",
                                   strip() ? "still shown" : "hidden");
                went = Tap(list, "ClosePanel", "closes the event list")
                           ? Went::Next()
                           : Went::Fail("finds no close button on the event list");
              });
              return went;
            }},
       {.name = "event list closed",
        .when = [&] { return home; },
        .act =
            [&] {
              engine::Log::Infof("[Game] event list closed, the event strip {}", strip() ? "shown again" : "still hidden");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late =
            [] {
              // Answers Next where other late handlers fail, so the guild button is still tried.
              engine::Log::Error("[Player] is not back on the lobby after the event list");
              return Went::Next();
            }},
       press("guild button", "OnGuild", "presses the lobby's guild button"),
       {.name = "guild panel",
        .when = [&] { return finder || lobbyButton_.Waited(frame) > kAnswerFrames; },
        .act =
            [&] {
              // As with the event list, only the timeout can lead here without a panel, since
              // finder implies guild.
              if (!guild) {
                engine::Log::Error("[Player] sees no guild panel after the lobby's guild button");
                return Went::Done();
              }
              Went went = Went::Stay();
              Visit(guild, frame, [&] {
                engine::Log::Infof("[Game] lobby guild panel shown{}",
                                   finder ? " on its guild finder (no guild)" : " without its guild finder");
                if (finder) engine::Log::Infof("[Game] the guild finder lists {}", FinderRows(*guild));
                // With the price in hand the player founds one under its own
                // name.
                const std::string price = finder ? FoundingPrice() : std::string("sees no finder to found a guild on");
                // The text is the reason not to found a guild, and an empty one means go ahead.
                // Without the finder the log reads "sees no finder to found a guild on: founds no
                // guild".
                if (!price.empty()) {
                  engine::Log::Info("[Player] " + price + ": founds no guild");
                  // Jumps over the steps FoundGuild adds between this one and the way back.
                  went = Went::To("guild back");
                  return;
                }
                went = Went::Next();
              });
              return went;
            }}},
      FoundGuild([guild] { return guild; }),
      {Homeward("guild back", [&] { return home && !guild; }, "OnBack", "goes back to the lobby from the guild panel", frame)
           .Then([] {
             // Reached once the lobby is shown and the guild panel is gone; either alone would not
             // prove the return.
             engine::Log::Info("[Game] back on the lobby's main screen after the guild panel");
             return Went::Next();
           })
           .Within(kAnswerFrames, Fails("cannot get back to the lobby from the guild panel"))},
  }), frame);
}
