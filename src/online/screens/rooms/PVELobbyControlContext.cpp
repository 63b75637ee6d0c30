/*
 * Translates the events of a room connection into actions on the waiting box, the connection
 * overlay and message boxes. Entering a room opens the box and links it to this context; later
 * events refresh, answer or hide that box, and do nothing when it is gone. The flag
 * isNeedErrorMessageBox decides whether failures are told to the player, and a reported refusal
 * clears it so that the disconnect after it stays silent.
 */
#include "online/screens/rooms/PVELobbyControlContext.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomEntryRefusal.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "social/ChatManager.h"
#include "startup/AccountManager.h"

#include <utility>

namespace GNET {

PVELobbyControlContext::~PVELobbyControlContext() {
  // The box may have been opened for a newer context since, so its link is cleared only while it
  // still points here.
  if (::PVENetMessageBox* box = PVENetMessageBox.get(); box && box->PVELobbyControlContext == this)
    box->PVELobbyControlContext = nullptr;
}

std::shared_ptr<PVELobbyControlContext> PVELobbyControlContext::CreateNoMessageContext() {
  auto context = std::make_shared<PVELobbyControlContext>();
  context->isNeedErrorMessageBox = false;
  return context;
}

void PVELobbyControlContext::OnEnterRoom() {
  ConnectionUI::Hide();
  PVENetMessageBox::ShowBox(this, {});
}

void PVELobbyControlContext::CloseUI() {
  if (::PVENetMessageBox* box = PVENetMessageBox.get(); box && box->gameObject()->activeSelf())
    box->gameObject()->SetActive(false);
}

bool PVELobbyControlContext::IsCanStart() const {
  if (!_LobbyControl || !_LobbyControl->IsRoomMaster || !_LobbyControl->NetPlayerInfoMap) return false;
  // AI players are in the map too and must be ready like the rest; one player who is not makes the
  // answer false.
  for (const auto& [id, player] : *_LobbyControl->NetPlayerInfoMap)
    if (!player.IsReady) return false;
  return true;
}

// An early return drops the action without running it. Once the message is sent the action runs on
// any answer, since the error is not looked at.
void PVELobbyControlContext::ProcessSentChat(std::function<void()> inAction) {
  if (!_LobbyControl || !_LobbyControl->RoomInfo) return;
  const GNET::RoomInfo& room = *_LobbyControl->RoomInfo;
  if (room.IsGuildBoss()) return;
  if (GameControl::IsNotInit_ForBot()) return;
  ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  if (!root || !root->ChatManager) return;
  root->ChatManager->SendRoomMsg(room.ID, room.SceneID, ChatManager::Channel::Room,
                                 [inAction = std::move(inAction)](const WWWError*) {
                                   if (inAction) inAction();
                                 });
}

bool PVELobbyControlContext::CheckIsLoadingScene() {
  if (LobbyToolBar::Instance()) return false;
  const BattleStageControl* battle = BattleStageControl::Instance();
  return !(battle && battle->LevelDesignControl && battle->IsGameStart);
}

void PVELobbyControlContext::OnNetRefreshList() {
  if (::PVENetMessageBox* box = PVENetMessageBox.get()) box->RefreshData();
}

void PVELobbyControlContext::OnNetCreateRoom() {
  // Only the creator's side posts the invitation, and only for a room made with auto match;
  // joining goes straight to OnEnterRoom.
  if (_LobbyControl && _LobbyControl->RoomInfo && _LobbyControl->RoomInfo->AutoMatch) ProcessSentChat({});
  OnEnterRoom();
}

void PVELobbyControlContext::OnDisconnect() {
  ConnectionUI::Hide();
  CloseUI();
  // The overlay and the waiting box are cleared in every case, but the message is held back while
  // a battle stage exists.
  if (!BattleStageControl::Instance() && isNeedErrorMessageBox)
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Room_Disconnect"), {});
}

void PVELobbyControlContext::OnNetJoinError(std::string_view inReason) {
  // Stored before the flag is tested, so a context without message boxes still keeps the reason.
  JoinRefusal = inReason;
  if (!isNeedErrorMessageBox) return;
  // Show reports whether it had something to say for this reason; if not, the general message that
  // there is no room stands in.
  if (!RoomEntryRefusal::Show(inReason, nullptr))
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Room_NoRoom"), {});
  // The refused connection closes next; the player has heard why already.
  isNeedErrorMessageBox = false;
}

void PVELobbyControlContext::OnSetRoomMaster() {
  if (::PVENetMessageBox* box = PVENetMessageBox.get()) box->RefreshData();
}

void PVELobbyControlContext::OnStartEnterRoomScene() {
  if (::PVENetMessageBox* box = PVENetMessageBox.get()) {
    // The search is stopped before the box hides, so neither it nor its overlay runs on into the
    // battle scene.
    box->StopAutoMatch();
    box->gameObject()->SetActive(false);
  }
}

void PVELobbyControlContext::OnAskStartRoom() {
  // The box answers yes at once on the player's behalf, through the same method as its confirm
  // button.
  if (::PVENetMessageBox* box = PVENetMessageBox.get()) box->OnConfirm();
}

}  // namespace GNET
