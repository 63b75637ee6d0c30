/*
 * Runs a matching attempt as a coroutine on the owner window: drop the old room, ask for an
 * endpoint, connect, show the waiting box, then create or join the room. Replies, the cancel
 * action and a closing connection arrive as callbacks outside that coroutine. Their failures end
 * in ProcessDisconnect, which stops it and either schedules another attempt or shows a message.
 * Retries carries over between attempts until a start that is not a retry resets it.
 */
#include "online/pvp/PVPMatcher.h"

#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/WaitingBox.h"
#include "net/ConnectionUI.h"

#include <utility>

void PVPMatcher::Start(bool isRetry) {
  engine::Behaviour* owner = Owner.get();
  if (!owner) return;
  if (!isRetry) Retries = 0;
  owner->StartCoroutine(ProcessMatch(isRetry, 0));
}

void PVPMatcher::HideWaitingBox() {
  if (!WaitingBox::IsShow()) return;
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->GetPanelAsync<WaitingBox>(std::string(WaitingBox::Name), false, [](WaitingBox* box) {
    if (!box) return;
    // Cleared before the box is deactivated, so that hiding it cannot run the cancel action.
    box->Callback = nullptr;
    box->gameObject()->SetActive(false);
  });
}

engine::Task PVPMatcher::ProcessMatch(bool isRetry, float inDelaySeconds) {
  if (inDelaySeconds > 0) {
    engine::WaitForSecondsRealtime delay{inDelaySeconds};
    co_yield delay;
  }
  // The old connection goes first, or the HasLobby wait below could pass on it at once.
  PVPRoomLayer::Current().DestroyRoom();
  co_yield engine::NextFrame{};
  if (CanMatch && !CanMatch()) co_return;
  ConnectionUI::Show();
  EndPoint.reset();
  if (!Context) {
    Context = std::make_shared<PVPLobbyContext>([this] {
      if (OnRefreshList) OnRefreshList();
    });
  }
  engine::Ref<engine::Behaviour> owner = Owner;
  // The reply may come after the window has gone; then nothing is done.
  auto alive = [owner] { return owner.get() != nullptr; };
  if (SendMatch) {
    SendMatch([this, alive, isRetry](const WWWError* inError, const EndPointData* inReply) {
      if (!alive()) return;
      if (inError || !inReply) {
        ProcessDisconnect(isRetry, IsRefusal(inError));
        return;
      }
      EndPoint = *inReply;
      const bool made = PVPRoomLayer::Current().Connect(*inReply, Context, [this, alive, isRetry](bool isConnected) {
        if (alive() && !isConnected) ProcessDisconnect(isRetry);
      });
      if (!made) ProcessDisconnect(isRetry);
    });
  }
  // A failed request or connection ends this wait from outside, through StopAllCoroutines in
  // ProcessDisconnect.
  engine::WaitUntil connected{[] { return PVPRoomLayer::Current().HasLobby(); }};
  co_yield std::move(connected);
  ConnectionUI::Hide();
  WaitingBox::ShowPanel(TextSource::Get(WaitTitleKey), [this, alive] {
    if (!alive()) return;
    // ProcessDisconnect clears the disconnect callback, so it comes before DestroyRoom; in the
    // other order the closing connection could report a second failure. Passing false keeps a
    // cancel from being retried.
    ProcessDisconnect(false);
    PVPRoomLayer::Current().DestroyRoom();
  });
  PVPRoomLayer::Current().SetDisconnectCallback([this, alive, isRetry] {
    if (alive()) ProcessDisconnect(isRetry);
  });
  const std::string roomID = EndPoint ? EndPoint->ID : std::string();
  engine::Log::Infof("Room ID{}", roomID);
  if (roomID.empty())
    PVPRoomLayer::Current().CreateRoom(SceneID);
  else
    PVPRoomLayer::Current().Join(roomID);
  engine::WaitUntil inRoom{[] { return PVPRoomLayer::Current().IsInLobbyRoom(); }};
  co_yield std::move(inRoom);
  if (InRoom) {
    engine::Task phase = InRoom();
    co_yield std::move(phase);
  }
}

void PVPMatcher::ProcessDisconnect(bool isRetry, bool isRefused) {
  HideWaitingBox();
  ConnectionUI::Hide();
  // Stopping comes before starting, or the new attempt would be stopped too.
  if (engine::Behaviour* owner = Owner.get()) owner->StopAllCoroutines();
  // With Retries at 0, failures one to five each schedule an attempt and the sixth shows the
  // message.
  if (isRetry && Retries < kMaxRetries) {
    ++Retries;
    if (engine::Behaviour* owner = Owner.get()) owner->StartCoroutine(ProcessMatch(true, kRetryDelaySeconds));
  } else {
    // A refused match never had a room connection to lose.
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"),
                                   TextSource::Get(isRefused ? RefusedKey : DisconnectKey), {});
  }
  if (PVPRoomLayer::Current().HasLobby()) PVPRoomLayer::Current().SetDisconnectCallback({});
}

bool PVPMatcher::IsRefusal(const WWWError* inError) {
  // The game server answered and said no; a transport failure never got
  // that far.
  return inError && !inError->ID.empty() && inError->ID != WWWError::WWW_ERROR;
}

bool PVPMatcher::StartWhenFull() {
  PVPRoomLayer& room = PVPRoomLayer::Current();
  const int needed = room.RoomStagePlayerCount();
  // A stage size of 0 means it is not known; without this test an empty room would count as full,
  // since 0 players are not fewer than 0. For a stage of 2, one player gives false.
  if (needed <= 0 || room.PlayerCount() < needed || !room.IsRoomMaster()) return false;
  room.StartRoom();
  return true;
}
