/*
 * Runs an automatic room search as nested coroutines: ProcessMatchRoom queries the room list, then
 * joins the first room or creates one, and both ways go through ConnectAndWait until the waiting
 * box is active or the try has failed. The steps hand results back through shared_ptr flags and
 * containers, which stay valid for a callback that comes after the coroutine has gone. A failed
 * try loops back to a fresh connection, while a box that is had gets polled frame by frame until
 * the match can start.
 */
#include "online/rooms/AutoMatchControl.h"
#include "online/rooms/Matchmaking.h"

#include "app/GameControl.h"
#include "battle/hud/results/ContinueFightPanel.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/rooms/RoomAttemptWatch.h"
#include "online/rooms/RoomEntryRefusal.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/screens/rooms/PVELobbyControlContext.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <chrono>
#include <utility>

namespace {

using online_rooms::Matchmaking;

bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }

}  // namespace

bool AutoMatchControl::IsWaitingRoom() const {
  const ::PVENetMessageBox* box = Box();
  return box && box->gameObject()->activeInHierarchy();
}

::PVENetMessageBox* AutoMatchControl::Box() const {
  return PVELobbyControlContext ? PVELobbyControlContext->PVENetMessageBox.get() : nullptr;
}

// The callback captures the scene's table row rather than the level, so a yes does not depend on
// what CurrentLevelInfo holds by the time the player answers.
void AutoMatchControl::ProcessNetContinueAutoMatch() {
  if (GameControl::IsNotInit_ForBot()) return;
  StageControl* stages = GameControl::Instance()->StageControl.get();
  if (!stages || !stages->CurrentLevelInfo) return;
  const LoadLevelInfo& level = *stages->CurrentLevelInfo;
  const ::SceneStaticData* scene = level.StaticData();
  if (!scene || !scene->IsPVE() || !level.IsContinuousFight) return;
  ContinueFightPanel::ShowPanel([scene](bool isGoOn) {
    if (isGoOn) StartAutoMatch(scene);
  });
}

// The component is created only once the checks have passed, so a refused start leaves no object
// behind. The coroutine runs on that new component and can be stopped through it.
void AutoMatchControl::StartAutoMatch(const ::SceneStaticData* inScene) {
  if (GameControl::IsNotInit_ForBot() || !inScene) return;
  StageControl* stages = GameControl::Instance()->StageControl.get();
  if (!stages) return;
  stages->CheckLimit(
      inScene,
      [inScene](bool isPass) {
        if (!isPass) return;
        AutoMatchControl* control = engine::GameObject::Create("AutoMatchControl")->AddComponent<AutoMatchControl>();
        control->StartCoroutine(control->ProcessMatchRoom(inScene));
      },
      "", 1);
}

engine::Task AutoMatchControl::ProcessMatchRoom(const ::SceneStaticData* inScene) {
  ConnectionUI::Show();
  int failedSearches = 0;
  for (;;) {
    // Each search begins without the last one's room connection. ConnectAndWait looks at
    // RoomNetworkManager's instance, so one left over could be taken for the new one.
    RoomNetworkManager::DestoryInstance();
    co_yield engine::NextFrame{};
    // A new list for each search, so a room found earlier is not joined again from old results.
    auto rooms = std::make_shared<GNET::MatchRoom::RoomDBInfoContainer>();
    engine::Task query = QueryRooms(inScene, rooms);
    co_yield std::move(query);
    auto connected = std::make_shared<bool>(false);
    // An empty list means create. That is also the direct way for LastNetPlayerIndex -1, for which
    // QueryRooms sends no query at all.
    engine::Task enter = rooms->Infos.empty() ? ProcessCreateRoom(inScene, connected)
                                              : ProcessJoinRoom(inScene, rooms->Infos.front()._id, connected);
    co_yield std::move(enter);
    co_yield engine::NextFrame{};
    // The stage's entry rules refuse the account every room alike: no
    // search finds another, and the player hears which rule. A room gone
    // meanwhile only sends the search on.
    if (const std::string refusal = TakeRefusal(); !IsWaitingRoom() && refusal != ::MatchRoomManager::RoomNotFoundError &&
                                                   RoomEntryRefusal::Show(refusal, inScene)) {
      engine::Log::Warningf("[AutoMatchControl] the stage does not let the account in: {}", refusal);
      RoomNetworkManager::DestoryInstance();
      ConnectionUI::Hide();
      co_return;
    }
    if (!IsWaitingRoom()) {
      // No room server, no connection, or a connection that closed before
      // the room opened: a few more searches, then the attempt gives up
      // rather than search for ever for a box that cannot come.
      ++failedSearches;
      engine::Log::Warningf("[AutoMatchControl] search {} found no room: {}", failedSearches,
                            *connected ? "the room connection closed first" : "no room connection");
      // With kMaxFailedSearches at 3, counts 1 to 3 go round again and the fourth failure ends the
      // attempt: four searches in all.
      if (failedSearches > kMaxFailedSearches) {
        engine::Log::Warningf("[AutoMatchControl] no room after {} searches; the attempt ends", failedSearches);
        // The searches' context keeps quiet; the player hears of the end once.
        RoomAttemptWatch::GiveUp();
        co_return;
      }
      continue;
    }
    // The count is of searches in a row that found no room: a room that is
    // had and lost later starts it again.
    failedSearches = 0;
    bool lost = false;
    while (!lost) {
      ::PVENetMessageBox* box = Box();
      // The box may go in any frame, so it is read anew each round. Past this check it is not
      // null, since IsWaitingRoom tests the same pointer. Leaving the inner loop leads back to a
      // new search.
      if (!IsWaitingRoom()) {
        co_yield engine::NextFrame{};
        lost = true;
        break;
      }
      box->BindAutoMatchControl = this;
      // Looked at every round, so a Ready button that shows again is pressed again.
      if (Shown(box->ReadyButton)) box->OnReady();
      if (!Shown(box->StartGameButton)) {
        co_yield engine::NextFrame{};
        continue;
      }
      // Waiting goes on only while seats are free and at least half the time is left. With a
      // WaitingTime of 120, say, a room with free seats waits until the countdown is below 60; a
      // full room goes on at once.
      if (static_cast<int>(box->NetPlayerItems.size()) < ::MatchRoomManager::PVECount &&
          box->GetWaitCountDown() >= ::PVENetMessageBox::WaitingTime / 2) {
        co_yield engine::NextFrame{};
        continue;
      }
      if (Shown(box->AIButton)) {
        box->OnCallAI();
        // At most four waits of one second, cut short when the seats fill or the box goes. After
        // that the start is asked for even with seats still empty.
        for (int waits = 0; waits < kMaxAIWaits; ++waits) {
          ::PVENetMessageBox* current = Box();
          if (!current || static_cast<int>(current->NetPlayerItems.size()) >= ::MatchRoomManager::PVECount) break;
          co_yield engine::WaitForSeconds{1};
        }
      }
      if (::PVENetMessageBox* current = Box()) current->OnStartGame();
      co_return;
    }
  }
}

engine::Task AutoMatchControl::QueryRooms(const ::SceneStaticData* inScene,
                                          std::shared_ptr<GNET::MatchRoom::RoomDBInfoContainer> ioRooms) {
  GNET::MatchRoom::QueryRoomInfo query;
  query.SceneId = inScene ? inScene->ID : std::string();
  engine::Log::Infof("LastNetPlayerIndex:{}", LastNetPlayerIndex);
  // Index 0 asks once, 1 three times, 2 five times, and -1 not at all. The lowest place therefore
  // turns to creating a room first, while later places are still searching and can find it.
  const int attempts = LastNetPlayerIndex < 0 ? 0 : LastNetPlayerIndex * 2 + 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    ::MatchRoomManager* matchmaking = Matchmaking();
    if (!matchmaking) co_return;
    auto answered = std::make_shared<bool>(false);
    matchmaking->QueryRoomList(query, [answered, ioRooms](const WWWError*,
                                                          const GNET::MatchRoom::RoomDBInfoContainer* inRooms) {
      // An answer without a list leaves Infos empty, so an error counts like "no room yet" and the
      // next attempt follows after the gap.
      if (inRooms) ioRooms->Infos = inRooms->Infos;
      *answered = true;
    });
    engine::WaitUntil answer{[answered] { return *answered; }};
    co_yield std::move(answer);
    if (!ioRooms->Infos.empty()) co_return;
    // The gap runs from the answer, not the request, so a slow answer does not shorten it. It
    // follows the last fruitless query too: five queries take at least 5 x 1.3 = 6.5 s.
    const engine::SysMillis answeredAt = engine::WallClock::UtcNow();
    engine::WaitUntil gap{[answeredAt] {
      return engine::WallClock::UtcNow() - answeredAt >=
             std::chrono::milliseconds(static_cast<int>(kQueryGapSeconds * 1000));
    }};
    co_yield std::move(gap);
  }
}

// The matchmaking's refusal goes before the room server's, which the context holds. The text
// returned is emptied at its source, so the next search does not judge it again.
std::string AutoMatchControl::TakeRefusal() {
  if (refusal_.empty() && PVELobbyControlContext) return std::exchange(PVELobbyControlContext->JoinRefusal, {});
  return std::exchange(refusal_, {});
}

engine::Task AutoMatchControl::ConnectAndWait(
    std::shared_ptr<bool> inAnswered, std::shared_ptr<std::optional<GNET::MatchRoom::EndPointData>> inEndPoint,
    std::string inJoinRoomID, std::string inCreateSceneID, std::shared_ptr<bool> outConnected) {
  engine::WaitUntil answer{[inAnswered] { return *inAnswered; }};
  co_yield std::move(answer);
  // Without an endpoint the try ends here with outConnected still false, which the caller counts
  // as a failed search.
  if (!inEndPoint->has_value()) co_return;
  PVELobbyControlContext = GNET::PVELobbyControlContext::CreateNoMessageContext();
  // The flag is read straight after Connect, so only a callback made before Connect returns counts
  // as connected. Of the two ids a non-empty join id wins; otherwise a room is created for the
  // scene id.
  const bool made = GNET::MatchRoom::MatchRoomControl::Connect(
      **inEndPoint, PVELobbyControlContext,
      [outConnected, inJoinRoomID, inCreateSceneID](bool isConnected) {
        *outConnected = isConnected;
        if (!isConnected) return;
        RoomNetworkManager* room = RoomNetworkManager::Instance();
        if (!room || !room->LobbyControl) return;
        if (!inJoinRoomID.empty())
          room->LobbyControl->Join(inJoinRoomID);
        else
          room->LobbyControl->CreateRoom(inCreateSceneID, true);
      });
  if (!made || !*outConnected) co_return;
  // The box comes with the room server's answer; a connection that goes
  // first ends the wait, and so does a server that keeps the connection
  // but never opens the room.
  const float deadline = engine::Time::unscaledTime() + kRoomAnswerSeconds;
  co_yield engine::WaitUntil{[this, deadline] {
    RoomNetworkManager* room = RoomNetworkManager::Instance();
    return IsWaitingRoom() || !room || !room->LobbyControl || engine::Time::unscaledTime() >= deadline;
  }};
  if (!IsWaitingRoom() && RoomNetworkManager::Instance())
    engine::Log::Warningf("[AutoMatchControl] the room server kept the connection {} s without opening the room",
                          kRoomAnswerSeconds);
}

engine::Task AutoMatchControl::ProcessJoinRoom(const ::SceneStaticData* /*inScene*/, std::string inRoomID,
                                               std::shared_ptr<bool> outConnected) {
  auto answered = std::make_shared<bool>(false);
  auto endpoint = std::make_shared<std::optional<GNET::MatchRoom::EndPointData>>();
  // The answer may come after the component is gone: self is checked before refusal_ is written,
  // while the flag and the endpoint are kept alive by the callback itself.
  if (::MatchRoomManager* matchmaking = Matchmaking())
    matchmaking->GetRoomServerIP(inRoomID, [self = engine::Ref<AutoMatchControl>(this), answered, endpoint](
                                               const WWWError* inError, const GNET::MatchRoom::EndPointData* inEndPoint) {
      if (inEndPoint) *endpoint = *inEndPoint;
      if (inError && self) self->refusal_ = inError->ID;
      *answered = true;
    });
  else
    *answered = true;
  // Without matchmaking the flag is already set and the endpoint empty, so ConnectAndWait ends
  // instead of waiting for an answer nobody will give.
  engine::Task wait = ConnectAndWait(answered, endpoint, inRoomID, {}, outConnected);
  co_yield std::move(wait);
}

engine::Task AutoMatchControl::ProcessCreateRoom(const ::SceneStaticData* inScene,
                                                 std::shared_ptr<bool> outConnected) {
  auto answered = std::make_shared<bool>(false);
  auto endpoint = std::make_shared<std::optional<GNET::MatchRoom::EndPointData>>();
  // Unlike the join, the error is not kept here, so a failed GetServerIP is an ordinary failed
  // search and is tried again.
  if (::MatchRoomManager* matchmaking = Matchmaking())
    matchmaking->GetServerIP([answered, endpoint](const WWWError*, const GNET::MatchRoom::EndPointData* inEndPoint) {
      if (inEndPoint) *endpoint = *inEndPoint;
      *answered = true;
    });
  else
    *answered = true;
  // The empty join id is what makes ConnectAndWait create a room.
  engine::Task wait = ConnectAndWait(answered, endpoint, {}, inScene ? inScene->ID : std::string(), outConnected);
  co_yield std::move(wait);
}
