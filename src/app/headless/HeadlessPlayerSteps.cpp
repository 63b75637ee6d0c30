/*
 * Builds the steps that the player's longer routines are put together from: waiting for an answer,
 * pressing a lobby or toolbar button, reading a reward pop-up, starting a team, opening the
 * leader's hub and going back to the lobby. Each builder returns a Step, or a list of them, whose
 * functions look the screens up again whenever they run, since windows come and go between frames.
 * Play runs such a list against a Round, which carries the progress from call to call, and passes
 * the actions through Visit. The Went value an action returns says whether the step stays, moves
 * on, jumps to a named step or ends.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/Log.h"
#include "hero/model/RoleData.h"
#include "hero/screens/hub/RoleSelectUIControl.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "engine/ui/Selectable.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"

using headless_player::IsShown;
using headless_player::ShownLobby;
using headless_player::Went;

// Returns 0 before the game or its account data exists, so callers can compare the result with a
// price without checking first. Bag items are summed over all entries with the ID: entries of 3
// and 5 give 8.
long long headless_player::Held(std::string_view inItemID) {
  // IsNotInit_ForBot is asked first so that Instance() is not called before the game is set up.
  const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const AccountData* data = game ? game->AccountData() : nullptr;
  if (!data) return 0;
  // Diamonds and coins are kept in the account's header, not in the bag.
  if (inItemID == ItemStaticData::GoldItemID) return data->Info ? data->Info->Gold() : 0;
  if (inItemID == ItemStaticData::MoneyItemID) return data->Info ? data->Info->Money : 0;
  long long held = 0;
  for (const ItemData& item : data->Items)
    if (item.StaticID() == inItemID) held += item.Count;
  return held;
}

// The step is busy while the connection overlay is up, acts once inWhen holds, and fails with
// inLate when its bound of 600 frames runs out.
HeadlessPlayer::Step HeadlessPlayer::AnsweredStep(std::string inName, std::function<bool()> inWhen,
                                                  std::function<Went()> inAct, std::string inLate) {
  constexpr int kAnswerFrames = 600;
  return {.name = std::move(inName),
          .busy = [] { return ConnectionUI::IsShow(); },
          .when = std::move(inWhen),
          .act = std::move(inAct),
          .bound = kAnswerFrames,
          .late = headless_player::Fails(std::move(inLate))};
}

// The shared runner knows nothing of this player; the callback hands it Visit, bound to the
// current frame, for acting on a shown component.
void HeadlessPlayer::Play(Round& ioRound, const Steps& inSteps, int frame) {
  headless_player::Play(ioRound, inSteps, frame, [&](engine::Component& inShown, const std::function<void()>& inAct) {
    Visit(&inShown, frame, inAct);
  });
}

// The handler is copied into a std::string because the step outlives this call and a string_view
// would not keep its text alive. ShownLobby() is asked again in the act instead of keeping the
// pointer the wait saw.
HeadlessPlayer::Step HeadlessPlayer::OnLobby(std::string inName, std::string_view inHandler, std::string inWhat,
                                             std::string inMissing) {
  return {.name = std::move(inName),
          .wait = [] { return ShownLobby(); },
          .act = [this, handler = std::string(inHandler), what = std::move(inWhat), missing = std::move(inMissing)] {
            return Tap(ShownLobby(), handler, what) ? Went::Next() : Went::Fail(missing);
          }};
}

// Works like OnLobby but needs two things on screen: the bar counts as ready only while the lobby
// is shown too. The explicit return type is needed because the branches yield a LobbyToolBar
// pointer and a null.
HeadlessPlayer::Step HeadlessPlayer::OnToolBar(std::string inName, std::string_view inHandler, std::string inWhat,
                                               std::string inMissing) {
  return {.name = std::move(inName),
          .wait = []() -> engine::Component* {
            LobbyToolBar* bar = LobbyToolBar::Instance();
            return ShownLobby() && IsShown(bar) ? bar : nullptr;
          },
          .act = [this, handler = std::string(inHandler), what = std::move(inWhat), missing = std::move(inMissing)] {
            return Tap(LobbyToolBar::Instance(), handler, what) ? Went::Next() : Went::Fail(missing);
          }};
}

HeadlessPlayer::Step HeadlessPlayer::ReadPopup(std::string inName, std::function<void(const std::string&)> inRead,
                                               std::string inWhat) {
  // A pop-up still revealing its items counts as not shown, so inRead gets the list after the
  // reveal has ended.
  const auto shown = []() -> ExtraRewardUIControl* {
    ExtraRewardUIControl* popup = headless_player::FirstShown<ExtraRewardUIControl>();
    return popup && !popup->IsRevealing() ? popup : nullptr;
  };
  // The busy overlay says the answer that brings the popup is on its way.
  return {.name = std::move(inName),
          .busy = [] { return ConnectionUI::IsShow(); },
          .wait = shown,
          .act = [this, shown, read = std::move(inRead), what = std::move(inWhat)] {
            ExtraRewardUIControl* popup = shown();
            // The items are read before the tap on OnClose, while the pop-up is still there to be
            // read. An empty inRead is allowed and just closes it.
            if (read) read(headless_player::PopupItems(*popup));
            Tap(popup, "OnClose", what);
            return Went::Next();
          }};
}

// Has no act of its own: meanwhile keeps tapping inHandler on the toolbar and returns Stay, so the
// step ends only through inThere becoming true. The caller must therefore pass a condition that
// the tapped button can bring about.
HeadlessPlayer::Step HeadlessPlayer::Homeward(std::string inName, std::function<bool()> inThere,
                                              std::string_view inHandler, std::string inWhat, int frame) {
  return {.name = std::move(inName),
          .when = std::move(inThere),
          .meanwhile = [this, frame, handler = std::string(inHandler), what = std::move(inWhat)](int) {
            // The lobby's start-up reopens the panels a battle was left from;
            // the way home starts once it is over.
            const LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
            LobbyToolBar* bar = LobbyToolBar::Instance();
            if (lobby && lobby->IsStartLobbyDone() && IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, handler, what); });
            return Went::Stay();
          }};
}

// Returns false without logging or pressing when the tab is null, inactive in the hierarchy or not
// interactable, which callers turn into a failure of their step.
bool HeadlessPlayer::PressTab(engine::Toggle* inTab, const std::string& inWhat) {
  if (!inTab || !inTab->gameObject()->activeInHierarchy() || !inTab->IsInteractable()) return false;
  engine::Log::Info("[Player] " + inWhat);
  Press(*inTab->gameObject());
  return true;
}

// Presses the start button of the team screen once its leader is settled. inTeam is called again
// by the act and dereferenced there, which relies on the when condition having found a team.
HeadlessPlayer::Step HeadlessPlayer::StartTeam(std::string inName, std::function<EnterSceneUIControl*()> inTeam,
                                               std::function<std::string()> inWhat, std::string inMissing, int frame) {
  return {.name = std::move(inName),
          .when = [inTeam] { return inTeam() != nullptr; },
          .act = [this, inTeam, what = std::move(inWhat), missing = std::move(inMissing), frame] {
            EnterSceneUIControl& team = *inTeam();
            // Picking a leader uses up this turn; the step stays and looks at the team again next
            // time.
            if (PickLeader(team, frame)) return Went::Stay();
            // Stay is the default, so a turn on which Visit does not run the callback, or on which
            // an empty leader slot was tapped, is simply repeated.
            Went went = Went::Stay();
            Visit(&team, frame, [&] {
              if (TapEmptyLeader(team)) return;
              if (!Tap(&team, "OnEnterScene", what())) {
                went = Went::Fail(missing);
                return;
              }
              // The stage is the player's own battle, not one the game led
              // it into.
              started_ = true;
              went = Went::Next();
            });
            return went;
          }};
}

namespace {

// Gives an empty string while there is no account data or header, which the hero button step then
// reports as a missing leader.
std::string Leader() {
  const AccountData* data = GameControl::Instance()->AccountData();
  return data && data->Info ? data->Info->Leader : std::string();
}

}  // namespace

// Three steps lead from the lobby through the hero list to the hub of the account's leader.
// inFails decides how a dead end closes the round: as a failure, or as a plain finish with the
// same reason for callers to whom the hub is optional. inChosen, when given, learns the leader's
// ID before anything is pressed.
HeadlessPlayer::Steps HeadlessPlayer::LeaderHub(std::string inFor, bool inFails,
                                                std::function<void(const std::string&)> inChosen) {
  const auto ends = [inFails](std::string inWhy) { return inFails ? Went::Fail(inWhy) : Went::Finish(inWhy); };
  return {
      {.name = "hero button",
       .wait = [] { return ShownLobby(); },
       .act =
           [this, ends, inFor, inChosen] {
             AccountData* data = GameControl::Instance()->AccountData();
             const std::string leader = Leader();
             if (!data || !data->GetRoleDataByID(leader)) return ends("has no leader '" + leader + "' for " + inFor);
             if (inChosen) inChosen(leader);
             if (!Tap(ShownLobby(), "OnNewTeamSet", "presses the hero button")) return ends("cannot press the hero button");
             return Went::Next();
           }},
      // The list opens on the leader; its training button leads to the hub.
      // A press a pop-up took instead (one that came up just before it) is
      // made again.
      {.name = "hero list",
       .wait = []() -> engine::Component* {
         RoleSelectUIControl* list = headless_player::FirstShown<RoleSelectUIControl>();
         // The list counts as ready only once it has a hero selected, because the training button
         // acts on that selection.
         return list && !list->_RoleID.empty() ? list : nullptr;
       },
       .act =
           [this, ends, inFor] {
             RoleSelectUIControl* list = headless_player::FirstShown<RoleSelectUIControl>();
             engine::Log::Infof("[Game] hero list: on '{}', the leader '{}'", list->_RoleID, Leader());
             if (!Tap(list, "OnTraining", "opens the hero hub on its leader '" + list->_RoleID + "' for " + inFor))
               return ends("cannot open the hero hub from the hero list");
             return Went::Next();
           },
       .bound = kRepressFrames,
       .late =
           [] {
             engine::Log::Info("[Player] the hero list did not open; presses the hero button again");
             // Going back by name runs the first step's act again, so inChosen can be called more
             // than once and should bear being repeated.
             return Went::To("hero button");
           }},
      {.name = "hub",
       .wait = []() -> engine::Component* {
         RoleUIControl* hub = headless_player::FirstShown<RoleUIControl>();
         // A hub open on another hero does not count; NowRoleID has to match the leader as the
         // account names it now.
         return hub && hub->NowRoleID == Leader() ? hub : nullptr;
       },
       .bound = kRepressFrames,
       .late = [ends] { return ends("the hero hub did not open"); }},
  };
}

// Presses the toolbar's back button, one visit after another, until inThere holds. While the
// optional inFirst returns true it has the turn to itself, so something lying over the screen can
// be closed before the bar is touched.
HeadlessPlayer::Step HeadlessPlayer::BackToLobby(std::string inName, std::function<bool()> inThere,
                                                 std::function<bool()> inFirst, int frame) {
  return {.name = std::move(inName),
          .when = std::move(inThere),
          .meanwhile = [this, first = std::move(inFirst), frame](int) {
            if (first && first()) return Went::Stay();
            LobbyToolBar* bar = LobbyToolBar::Instance();
            // Without a toolbar there is nothing to press: on the lobby's main screen the step is
            // done, anywhere else it waits for the bar to appear.
            if (!IsShown(bar)) return IsShown(LobbyMainUIControl::Instance()) ? Went::Done() : Went::Stay();
            Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
            return Went::Stay();
          }};
}
