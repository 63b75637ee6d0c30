/*
 * Shows the waiting room of a co-op stage and carries it to its start. RefreshData redraws
 * everything from the lobby control's room and player map when the context reports a change, while
 * Update runs the countdown, the AI offer and the automatic start about once a second. The box
 * reaches its room through the context: GetBox links the two both ways, and whichever is destroyed
 * first unlinks the other. StartTime is the zero point for both the countdown and the AI offer.
 * Buttons mostly pass requests to the lobby control, and each handler copes with a room that has
 * already closed.
 */
#include "online/screens/rooms/PVENetMessageBox.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/rooms/AutoMatchControl.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/screens/rooms/PVELobbyControlContext.h"
#include "quests/screens/TeachingUIPanel.h"
#include "social/ChatManager.h"
#include "social/screens/ChatPanel.h"
#include "startup/screens/AccountSubInfoUI.h"
#include "tables/catalogue/SceneStaticData.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

namespace {

using std::chrono::duration;
using std::chrono::duration_cast;
using std::chrono::seconds;

// Reads the room from the live connection instead of a box's context, for code that has no box or
// may have outlived it.
GNET::LobbyControl* CurrentRoomLobby() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  return room ? room->LobbyControl.get() : nullptr;
}

// The tutorial panel is up on the top canvas.
bool IsTeachingShown() {
  TeachingUIPanel* teaching = TeachingUIPanel::Instance();
  return teaching && teaching->gameObject()->activeInHierarchy();
}

}  // namespace

void NetPlayerItem::SetNetPlayerInfo(const GNET::NetPlayerInfo& inInfo) {
  // A copy is kept, so the row does not depend on the lobby's player map, which can change under
  // it.
  netPlayerInfo_ = inInfo;
  if (Name) Name->text = MarkupText::Plain(inInfo.Name);
  if (Lv) Lv->text = std::to_string(inInfo.Level);
  EngineHelper::SetActivity(RoomMaster.get(), inInfo.IsMaster);
  EngineHelper::SetActivity(IsAI.get(), inInfo.IsAI);
  if (WaitingMessage) {
    if (IsAskMode)
      WaitingMessage->text = TextSource::Get(inInfo.ResponseRoom ? "UI_Room_Ask_OK" : "UI_Room_Asking");
    else
      WaitingMessage->text.clear();
  }
  if (IsReady) EngineHelper::SetActivity(IsReady.get(), inInfo.IsReady);
  // The first role stands for the whole team in the picture. Without a role or a table row for it,
  // the prefab's image stays.
  if (RoleImage && !inInfo.RoleIDs.empty()) {
    if (const CharacterStaticData* row = CharacterStaticData::GetStaticData(inInfo.RoleIDs.front())) {
      // RefreshData destroys the rows on each change, so the row or its image may be gone when the
      // picture arrives; both references are tested before use.
      engine::Ref<NetPlayerItem> self(this);
      engine::Ref<engine::Image> image = RoleImage;
      FileSystem::Instance().LoadSpriteAsync(row->Image, [self, image](auto sprite) {
        // A picture that fails to load leaves the one shown.
        if (sprite && self && image) image->sprite = sprite;
      });
    }
  }
  AccountSubInfoUI::SetHeadIcon(inInfo.HeadPic, inInfo.HeadFrame, Icon.get(), HeadFrame.get());
}

bool BackgroundPVEButton::IsPVEWaiting() {
  GNET::LobbyControl* lobby = CurrentRoomLobby();
  if (!lobby || !lobby->RoomInfo) return false;
  // A room whose stage has no table row counts as not waiting.
  const SceneStaticData* scene = lobby->RoomInfo->SceneStaticData();
  return scene && scene->IsPVE();
}

void PVENetMessageBox::RegisterTypes() {
  engine::ComponentRegistry::Register<PVENetMessageBox>();
  engine::ComponentRegistry::Register<NetPlayerItem>();
  engine::ComponentRegistry::Register<BackgroundPVEButton>();
  using engine::UIHandlers;
  UIHandlers::Register<PVENetMessageBox>("OnCancel", &PVENetMessageBox::OnCancel);
  UIHandlers::Register<PVENetMessageBox>("OnReady", &PVENetMessageBox::OnReady);
  UIHandlers::Register<PVENetMessageBox>("OnStartGame", &PVENetMessageBox::OnStartGame);
  UIHandlers::Register<PVENetMessageBox>("OnTeamSetting", &PVENetMessageBox::OnTeamSetting);
  UIHandlers::Register<PVENetMessageBox>("OnAutoMatchToggle", &PVENetMessageBox::OnAutoMatchToggle);
  UIHandlers::Register<PVENetMessageBox>("OnCallAI", &PVENetMessageBox::OnCallAI);
  UIHandlers::Register<PVENetMessageBox>("OnChatUI", &PVENetMessageBox::OnChatUI);
  UIHandlers::Register<PVENetMessageBox>("OnSendMsg", &PVENetMessageBox::OnSendMsg);
  UIHandlers::Register<PVENetMessageBox>("OnConfirm", &PVENetMessageBox::OnConfirm);
}

void PVENetMessageBox::ShowBox(GNET::PVELobbyControlContext* inContext,
                               std::function<void(PVENetMessageBox*)> inCallback) {
  GetBox(inContext, [inCallback = std::move(inCallback)](PVENetMessageBox* box) {
    if (box) {
      box->gameObject()->SetActive(true);
      // Opening through ShowBox starts the wait anew, after GetBox has linked and filled the box.
      // Code that only activates the object again, as OnTeamSetting does, lets the wait run on.
      box->StartTime = engine::WallClock::UtcNow();
    }
    if (inCallback) inCallback(box);
  });
}

void PVENetMessageBox::GetBox(GNET::PVELobbyControlContext* inContext,
                              std::function<void(PVENetMessageBox*)> inCallback) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) {
    // Callers hear null when there is no canvas, so the callback runs on this path as well.
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->ShowPanelAsync<PVENetMessageBox>(
      std::string(Name), [inContext, inCallback = std::move(inCallback)](PVENetMessageBox* box) {
        if (box) {
          // The first sibling is drawn beneath the others, which keeps the tutorial visible over
          // the box.
          if (IsTeachingShown()) box->transform()->SetAsFirstSibling();
          // The link must be set before RefreshData, which finds the lobby through it and would
          // otherwise return at once.
          box->PVELobbyControlContext = inContext;
          if (inContext) inContext->PVENetMessageBox = box;
          box->RefreshData();
        }
        if (inCallback) inCallback(box);
      });
}

void PVENetMessageBox::CancelPanel() {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) return;
  canvas->GetPanelAsync<PVENetMessageBox>(std::string(Name), [](PVENetMessageBox* box) {
    if (box) box->OnCancel();
  });
}

void PVENetMessageBox::Awake() {
  // Counts as a send, so the first invitation also has to wait SendMsgLimitTime from the making of
  // the box.
  LastSendTime = engine::WallClock::UtcNow();
  // The template stays hidden in the container; RefreshData copies it and activates the copies.
  if (NetPlayerItemPrefab) NetPlayerItemPrefab->gameObject()->SetActive(false);
}

void PVENetMessageBox::OnDestroy() {
  // The context may have been linked to another box meanwhile, so only a link to this one is
  // cleared.
  if (PVELobbyControlContext && PVELobbyControlContext->PVENetMessageBox.get() == this)
    PVELobbyControlContext->PVENetMessageBox = nullptr;
  PVELobbyControlContext = nullptr;
}

GNET::LobbyControl* PVENetMessageBox::Lobby() const {
  return PVELobbyControlContext ? PVELobbyControlContext->GetLobbyControl() : nullptr;
}

// Counts AI players as well, and gives 0 when the box has no room.
int PVENetMessageBox::PlayerCount() const {
  GNET::LobbyControl* lobby = Lobby();
  return lobby && lobby->NetPlayerInfoMap ? static_cast<int>(lobby->NetPlayerInfoMap->size()) : 0;
}

void PVENetMessageBox::RefreshData() {
  GNET::LobbyControl* lobby = Lobby();
  // Without a complete room the box keeps what it showed last.
  if (!lobby || !lobby->RoomInfo || !lobby->NetPlayerInfoMap) return;
  const GNET::RoomInfo& room = *lobby->RoomInfo;
  const SceneStaticData* scene = room.SceneStaticData();
  if (Title) Title->text = scene ? scene->SceneName() : std::string();

  if (Energe) {
    // The energy cost is asked for the number of human players: a room of two people and one AI
    // asks for 2. Without an account or a record of the stage, the cost is computed with a null
    // record.
    int humans = 0;
    for (const auto& [id, player] : *lobby->NetPlayerInfoMap)
      if (!player.IsAI) ++humans;
    int energy = 0;
    if (scene) {
      const ::AccountData* account =
          GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
      const SceneData* record = account ? account->GetSceneData(scene->ID) : nullptr;
      energy = record ? scene->GetEnergy(record, humans) : scene->GetEnergy(nullptr, humans);
    }
    engine::Transform* parent = Energe->transform()->parent();
    if (energy < 1) {
      // The text's parent is switched, so whatever sits beside the number disappears with it when
      // the stage costs nothing.
      if (parent) EngineHelper::SetActivity(parent->gameObject(), false);
    } else {
      if (parent) EngineHelper::SetActivity(parent->gameObject(), true);
      Energe->text = std::to_string(energy);
    }
  }

  if (AutoMatchToggle) {
    // Set without notifying, since this only mirrors the room's state; a notification would send
    // the same value back through OnAutoMatchToggle.
    AutoMatchToggle->SetIsOnWithoutNotify(room.AutoMatch);
    EngineHelper::SetActivity(AutoMatchToggle.get(), lobby->IsRoomMaster);
  }
  if (RoomID) RoomID->text = MarkupText::Plain(room.ID);
  RefreshButtons();

  // The rows still show the previous refresh here, so this comparison has to come before they are
  // destroyed. Two rows and three players restart the wait; three rows and two players do not. The
  // first fill starts from no rows and restarts it too.
  const int players = PlayerCount();
  // Somebody joined: the wait starts again. A player leaving keeps it.
  if (static_cast<int>(NetPlayerItems.size()) < players) StartTime = engine::WallClock::UtcNow();

  // The rows are rebuilt from scratch instead of matched to players, so joins, departures and
  // changed details all take the same path.
  for (engine::Ref<NetPlayerItem>& row : NetPlayerItems)
    if (row) engine::Destroy(row->gameObject());
  NetPlayerItems.clear();
  if (!NetPlayerItemPrefab) return;
  engine::Transform* container = NetPlayerItemPrefab->transform()->parent();
  for (const auto& [id, player] : *lobby->NetPlayerInfoMap) {
    NetPlayerItem* row = FileSystem::InstantiateObject(NetPlayerItemPrefab.get());
    if (!row) continue;
    // The copy comes from an inactive template and has to be switched on itself.
    row->gameObject()->SetActive(true);
    if (container) row->transform()->SetParent(container, false);
    row->SetNetPlayerInfo(player);
    NetPlayerItems.emplace_back(row);
  }
}

void PVENetMessageBox::RefreshButtons() {
  // Everything is hidden first, then the buttons for the current state are shown. The AI button is
  // left to Update, which brings it back on its next pass if it is still due.
  for (engine::Ref<engine::GameObject>* button :
       {&StartGameButton, &TeamSettingButton, &ReadyButton, &ConfirmButton, &CancelButton, &AIButton})
    EngineHelper::SetActivity(button->get(), false);
  EngineHelper::SetActivity(CancelButton.get(), true);
  GNET::LobbyControl* lobby = Lobby();
  const GNET::NetPlayerInfo* own = lobby ? lobby->GetPlayerInfo() : nullptr;
  // A found player means there is a lobby, and so a context, which is why the context is used
  // below without a test. A player not found yet is treated as not ready.
  if (own && own->IsReady) {
    EngineHelper::SetActivity(StartGameButton.get(), PVELobbyControlContext->IsCanStart());
  } else {
    EngineHelper::SetActivity(TeamSettingButton.get(), true);
    EngineHelper::SetActivity(ReadyButton.get(), true);
  }
}

void PVENetMessageBox::Update() {
  // Unscaled time keeps the countdown going when game time is slowed or paused.
  const float now = engine::Time::unscaledTime();
  if (now < NextUdpateTime) return;
  GNET::LobbyControl* lobby = Lobby();
  const auto waited = engine::WallClock::UtcNow() - StartTime;
  const bool guildBoss = lobby && lobby->RoomInfo && lobby->RoomInfo->IsGuildBoss();
  // The AI offer goes to the master alone, after more than 50 seconds, outside guild boss rooms
  // and while a place is free. With a waiting time of 120 the countdown then stands below 70.
  EngineHelper::SetActivity(AIButton.get(), lobby && lobby->IsRoomMaster && waited > seconds(50) && !guildBoss &&
                                                PlayerCount() < ::MatchRoomManager::PVECount);
  NextUdpateTime = now + 1;
  if (CountDown) CountDown->text = TextSource::Get("UI_Room_Wait") + ".." + std::to_string(GetWaitCountDown());

  // From here on only the automatic start is handled: it needs the continuous fight setting and
  // this player being ready.
  if (!EnterSceneUIControl::s_LastIsContinuousFight || !lobby) return;
  const GNET::NetPlayerInfo* own = lobby->GetPlayerInfo();
  if (!own || !own->IsReady) return;
  const SceneStaticData* scene = lobby->RoomInfo ? lobby->RoomInfo->SceneStaticData() : nullptr;
  // The start button is shown by RefreshButtons only when IsCanStart holds, so its state stands
  // for being the master with everybody ready. The player count here is the stage's own, not
  // PVECount.
  const bool full = scene && PlayerCount() >= scene->PlayerCount() && StartGameButton &&
                    StartGameButton->activeSelf();
  // A full room starts at once; otherwise the start is tried when 10 seconds are left, without
  // asking for a full room or for the master. With a waiting time of 120 that is just after 109
  // seconds: 109.5 waited leaves 10.5, cut to 10.
  if (full || GetWaitCountDown() <= 10) {
    OnStartGame();
    // Replaces the one-second step set above, so a repeated attempt comes two seconds later at the
    // earliest.
    NextUdpateTime = now + 2;
  }
}

int PVENetMessageBox::GetWaitCountDown() const {
  // What is left, with its fraction, is cut to whole seconds: 30.7 s into
  // the wait 89.3 s are left and the box shows 89. Cutting the time waited
  // first would show 90 for most of that second.
  const double waited = duration_cast<duration<double>>(engine::WallClock::UtcNow() - StartTime).count();
  const double left = std::trunc(static_cast<double>(WaitingTime) - waited);
  // Past the end the result stays at 0: 125 seconds waited of 120 would give -5. Update's test for
  // 10 or less therefore goes on holding.
  return left <= 0 ? 0 : static_cast<int>(left);
}

void PVENetMessageBox::OnConfirm() {
  // Reached from the confirm button and, through the context, when the room asks to start.
  if (GNET::LobbyControl* lobby = Lobby()) lobby->ResponseRoomStart(true);
  EngineHelper::SetActivity(ConfirmButton.get(), false);
}

void PVENetMessageBox::StopAutoMatch() {
  // Without a bound matcher there is no search to end, and the overlay is left alone because it
  // may belong to something else.
  if (!BindAutoMatchControl) return;
  BindAutoMatchControl->StopAllCoroutines();
  // A stopped coroutine does not reach its own later steps, so the overlay is taken down here.
  ConnectionUI::Hide();
}

void PVENetMessageBox::OnCancel() {
  StopAutoMatch();
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  // The context's lobby is used only while the connection still has a lobby control. After a lost
  // connection the box simply hides.
  if (room && room->LobbyControl) {
    if (GNET::LobbyControl* lobby = Lobby()) {
      // The refusal is sent before leaving, while this player still belongs to the room.
      lobby->ResponseRoomStart(false);
      lobby->LeaveRoom();
    }
  }
  gameObject()->SetActive(false);
}

void PVENetMessageBox::OnReady() {
  GNET::LobbyControl* lobby = Lobby();
  if (!lobby) return;
  // A player who could not enter the stage would hold the whole room at its
  // start: the stage's entry checks (bag, level, attempts, energy with its
  // purchase) come first, as for a stage of one's own.
  const SceneStaticData* scene = lobby->RoomInfo ? lobby->RoomInfo->SceneStaticData() : nullptr;
  StageControl* stages = StageControl::Current();
  // With no stage row or no stage control there is nothing to run the checks with, so the player
  // is made ready directly.
  if (!scene || !stages) {
    lobby->PlayerReady();
    return;
  }
  engine::Ref<PVENetMessageBox> self(this);
  stages->CheckLimit(
      scene,
      [self](bool ok) {
        if (!ok || !self) return;
        // The checks can wait for the player, for instance on a purchase, so the lobby is read
        // again here instead of being captured; the room may have closed meanwhile.
        if (GNET::LobbyControl* ready = self->Lobby()) ready->PlayerReady();
      },
      std::string(), 1);
}

void PVENetMessageBox::OnStartGame() {
  // The button and Update both come through here. The matcher is stopped first, so it does not go
  // on searching for a room that is starting.
  StopAutoMatch();
  if (GNET::LobbyControl* lobby = Lobby()) {
    lobby->StartRoom();
    // The player who starts the room gives their own consent together with the request.
    lobby->ResponseRoomStart(true);
  }
}

void PVENetMessageBox::OnTeamSetting() {
  GNET::LobbyControl* lobby = Lobby();
  const SceneStaticData* scene = lobby && lobby->RoomInfo ? lobby->RoomInfo->SceneStaticData() : nullptr;
  // The box makes way for the team screen. The player stays in the room meanwhile, so its state
  // can change before the callback runs.
  gameObject()->SetActive(false);
  engine::Ref<PVENetMessageBox> self(this);
  EnterSceneUIControl::ShowSelectUIByPreFight(scene, [self](bool isOK) {
    if (!isOK) return;
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBack();
    // The room may have closed while the team was being chosen; there is then nobody to send the
    // roles to, and the box stays hidden.
    if (!CurrentRoomLobby()) return;
    CanvasControl* canvas = CanvasControl::Instance();
    if (!canvas) return;
    // The chosen team is read back from the entry panel, which builds the same load information a
    // battle would use; only the roles' static IDs are sent to the room.
    canvas->GetPanelAsync<EnterSceneUIControl>(std::string(EnterSceneUIControl::Name), [self](EnterSceneUIControl* entry) {
      // Fetching the panel is another asynchronous step, so the room is looked up once more.
      GNET::LobbyControl* current = CurrentRoomLobby();
      if (!entry || !current) return;
      std::vector<std::string> roles;
      if (std::shared_ptr<LoadLevelInfo> info = entry->CreateLoadLevelInfo())
        for (const RoleDataAndPetData& role : info->Roles) roles.push_back(role.RoleData.StaticID);
      current->ChangeRoles(roles);
      // Activated directly instead of through ShowBox, so the time spent on the team counts
      // towards the wait.
      if (self) self->gameObject()->SetActive(true);
    });
  });
}

void PVENetMessageBox::OnAutoMatchToggle() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  if (room && room->LobbyControl && AutoMatchToggle) room->LobbyControl->SetAutoMatch(AutoMatchToggle->isOn());
}

void PVENetMessageBox::OnCallAI() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  if (room && room->LobbyControl) room->LobbyControl->StartQueryAI();
  // Hidden at once against a second press. Update shows it again on a later pass if a place is
  // still free and its other conditions hold.
  EngineHelper::SetActivity(AIButton.get(), false);
}

void PVENetMessageBox::OnChatUI() { ChatPanel::ShowPanel(); }

void PVENetMessageBox::OnSendMsg() {
  GNET::LobbyControl* lobby = Lobby();
  if (!lobby || PlayerCount() > ::MatchRoomManager::PVECount) return;
  const engine::SysMillis now = engine::WallClock::UtcNow();
  // A send that comes too early is refused without moving LastSendTime, so repeated presses do not
  // lengthen the wait.
  if (now - LastSendTime < seconds(ChatManager::SendMsgLimitTime)) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_ChatSendLimit"), {});
    return;
  }
  // Set before the chat opens, so the limit also counts from an attempt whose chat panel never
  // appears.
  LastSendTime = now;
  const SceneStaticData* scene = lobby->RoomInfo ? lobby->RoomInfo->SceneStaticData() : nullptr;
  // A guild boss's room is the guild's business: its invitation shows on
  // the guild's channel.
  const ChatManager::Channel channel = scene && scene->Type() == SceneStaticData::eType::GuildBoss
                                           ? ChatManager::Channel::Guild
                                           : ChatManager::Channel::Room;
  engine::Ref<PVENetMessageBox> self(this);
  ChatPanel::ShowPanel([self, channel](ChatPanel* chat) {
    // The panel opens asynchronously; by then the box may be gone or its context unlinked.
    if (!chat || !self || !self->PVELobbyControlContext) return;
    engine::Ref<ChatPanel> panel(chat);
    // The chat panel's view is changed only after the post is answered, so the refresh comes after
    // the message was sent. The panel is held by reference because it can close in between.
    self->PVELobbyControlContext->ProcessSentChat([panel, channel] {
      ChatPanel* shown = panel.get();
      if (!shown) return;
      shown->_NowChannel = channel;
      shown->HighLightButtonByChannel();
      shown->RefershMsg(true);
    });
  });
}
