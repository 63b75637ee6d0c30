/*
 * Runs the co-op lobby screen: choosing a stage, typing a number, and creating, joining or
 * matching a room. A button press goes through the checks on power and attempts and then starts
 * ProcessRoom, which asks matchmaking for a server, connects to it, waits for the lobby control
 * and sends the request. That coroutine does not switch the view; Update does so once the lobby
 * has players, and switches back when it has none. The checks, the request and the view share the
 * stage held in NetSceneInfoPanel.
 */
#include "online/rooms/Matchmaking.h"
#include "online/screens/rooms/NetLobbyPanel.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/screens/drops/DropInfoControl.h"
#include "items/screens/drops/RewardUIItem.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/rooms/RoomAttemptWatch.h"
#include "online/rooms/RoomEntryRefusal.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/PVELobbyControlContext.h"
#include "online/screens/rooms/RoomScreenHelpers.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

using MatchRoomManagerType = ::MatchRoomManager;
using GNET::MatchRoom::EndPointData;

// A record of the stage in the account is taken as proof that it was cleared.
bool IsCleared(const AccountData& inAccount, const std::string& inSceneID) {
  return std::any_of(inAccount.Scenes.begin(), inAccount.Scenes.end(),
                     [&](const SceneData& scene) { return scene.SceneID == inSceneID; });
}


}  // namespace


void NetSceneInfoPanel::OnEnable() { InitSceneInfos(); }

// Rebuilds the list from the co-op activities now running, in order of required power, and shows a
// stage. One chosen before is kept; otherwise it is the hardest stage that is both cleared and
// within the player's power, or else the easiest. With power 5000 and cleared stages needing 1000,
// 3000 and 6000, the one for 3000 is shown.
void NetSceneInfoPanel::InitSceneInfos() {
  SceneStaticDataList.clear();
  AccountData* account = room_screens::Account();
  const std::string versionInfo = account ? account->VersionControlInfo : std::string();
  for (const ActivityStaticData* activity :
       ActivityStaticData::GetStaticDatasByType(ActivityStaticData::NetPVEType, versionInfo)) {
    if (!activity->IsInTime()) continue;
    for (const SceneStaticData* scene : SceneStaticData::GetStaticDataByActivity(activity->ID, versionInfo))
      SceneStaticDataList.push_back(scene);
  }
  std::sort(SceneStaticDataList.begin(), SceneStaticDataList.end(),
            [](const SceneStaticData* a, const SceneStaticData* b) { return a->MinFightValue < b->MinFightValue; });
  // SetDisplayScene calls this method while the list is empty, so going on from here would have
  // the two call each other without end.
  if (SceneStaticDataList.empty()) return;
  // The kept stage may have left the list; PlaceOfNow then gives -1 and both arrows are hidden.
  const SceneStaticData* shown = NowSceneStaticData;
  if (!shown) {
    shown = SceneStaticDataList.front();
    const int fightValue = account && account->Info ? account->Info->FightValue : 0;
    // The list rises in required power, so the last match is the hardest one.
    for (const SceneStaticData* scene : SceneStaticDataList)
      if (scene->MinFightValue <= fightValue && account && IsCleared(*account, scene->ID)) shown = scene;
  }
  SetDisplayScene(shown->ID);
}

void NetSceneInfoPanel::SetFirstScene() {
  if (SceneStaticDataList.empty()) InitSceneInfos();
  if (!SceneStaticDataList.empty()) SetDisplayScene(SceneStaticDataList.front()->ID);
}

void NetSceneInfoPanel::SetDisplayScene(const std::string& inSceneID) {
  if (SceneStaticDataList.empty()) {
    InitSceneInfos();
    // The rebuild has shown its own choice; the asked one follows it.
  }
  // The search covers the whole stage table, not just the list, so a room's stage can be shown
  // even when its activity is not among those listed.
  const SceneStaticData* scene = SceneStaticData::GetStaticData(inSceneID);
  if (!scene) return;
  NowSceneStaticData = scene;
  EngineHelper::SetTextValue(SceneName.get(), scene->SceneName());
  const std::string requirement =
      std::to_string(scene->MinFightValue) + TextSource::GetFormat("UI_Room_PeopleCan", scene->PeopleCan);
  EngineHelper::SetTextValue(FightText.get(), TextSource::GetFormat("UI_Activity_MinFightValueLabel", requirement));
  AccountData* account = room_screens::Account();
  // The colour follows the account's best power, while CheckSceneInfo decides on Info->FightValue.
  const int best = account ? account->GetAccountMaxFightValue() : 0;
  EngineHelper::SetTextColor(FightText.get(), best < scene->MinFightValue ? engine::Color::red() : engine::Color::white());
  // A negative count is shown as "-" and also passes CheckActivityCount, which stops only at
  // exactly 0.
  const int count = GetNowActivityCount();
  EngineHelper::SetTextValue(CountText.get(), TextSource::GetFormat("UI_Activity_CountLabel",
                                                                   count < 0 ? std::string("-") : std::to_string(count)));
  // The loading runs on GameControl rather than on this panel; without a GameControl the image is
  // left as it was.
  if (GameControl* game = GameControl::Existing())
    game->StartCoroutine(LoadMonsterImage(MonsterImage, scene->BossPicture));
  if (Reward) Reward->SetData(scene->DropID);
  ResetOperatorButtons();
}

engine::Task NetSceneInfoPanel::LoadMonsterImage(engine::Ref<engine::RawImage> inImage, std::string inPicture) {
  // The same picture, from the same guarded folder, as the activity's stage card.
  return DayActivitySceneUI::LoadMonsterImage(std::move(inImage), std::move(inPicture));
}

int NetSceneInfoPanel::PlaceOfNow() const {
  auto found = std::find(SceneStaticDataList.begin(), SceneStaticDataList.end(), NowSceneStaticData);
  return found == SceneStaticDataList.end() ? -1 : static_cast<int>(found - SceneStaticDataList.begin());
}

void NetSceneInfoPanel::ResetOperatorButtons() {
  // While the choice is locked the arrows stay as SetCanOperator left them, which is hidden.
  if (!CanOperator) return;
  // Of three stages, the first offers only the next arrow, the last only the previous one, and a
  // stage outside the list neither.
  const int place = PlaceOfNow();
  EngineHelper::SetActivity(PreSceneButton.get(), place > 0);
  EngineHelper::SetActivity(NextSceneButton.get(),
                            place >= 0 && place < static_cast<int>(SceneStaticDataList.size()) - 1);
}

void NetSceneInfoPanel::SetCanOperator(bool inCanOperator) {
  CanOperator = inCanOperator;
  EngineHelper::SetActivity(PreSceneButton.get(), inCanOperator);
  EngineHelper::SetActivity(NextSceneButton.get(), inCanOperator);
  // Showing the stage again narrows the arrows to those that lead somewhere, so it must come after
  // the two lines that switch both on.
  if (NowSceneStaticData) SetDisplayScene(NowSceneStaticData->ID);
}

int NetSceneInfoPanel::GetNowActivityCount() const {
  return NowSceneStaticData ? room_screens::AttemptsLeft(NowSceneStaticData->Activity) : 0;
}

void NetSceneInfoPanel::OnPreScene() {
  // The place is worked out afresh on each press, so a press at the end of the list, or with a
  // stage outside it, does nothing.
  const int place = PlaceOfNow();
  if (place > 0) SetDisplayScene(SceneStaticDataList[static_cast<std::size_t>(place - 1)]->ID);
}

void NetSceneInfoPanel::OnNextScene() {
  const int place = PlaceOfNow();
  if (place >= 0 && place + 1 < static_cast<int>(SceneStaticDataList.size()))
    SetDisplayScene(SceneStaticDataList[static_cast<std::size_t>(place + 1)]->ID);
}

void NetSceneInfoPanel::OnReward() {
  if (NowSceneStaticData) DropInfoControl::ShowPanel(TextSource::Get("UI_Battle_Reward1"), NowSceneStaticData->DropID);
}

void NetSceneInfoPanel::OnItemBack() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBack();
}


void NetInputNumberPanel::ShowPanel(const std::string& inTitle, InputCallback inCallback) {
  UIPanel<NetInputNumberPanel>::ShowPanel([inTitle, inCallback = std::move(inCallback)](NetInputNumberPanel* panel) {
    if (!panel) {
      // Without a panel the caller gets the same null answer as after a cancel, so it is not left
      // waiting.
      if (inCallback) inCallback(nullptr);
      return;
    }
    // A callback still pending from an earlier opening is replaced here without being called.
    panel->Callback = inCallback;
    EngineHelper::SetTextValue(panel->Title.get(), inTitle);
  });
}

void NetInputNumberPanel::OnConfirm() {
  // Taken first: the callback may open the dialog again.
  InputCallback callback = std::exchange(Callback, nullptr);
  const ::CalculatorControl* pad = CalculatorControl.get();
  // Confirming hands over a text even when nothing was typed, so an empty text differs from the
  // null of a cancel. With a Count of 4, "12345" is passed on as "1234"; a negative Count cuts
  // nothing. The pointer is good only during the callback.
  std::string text = pad && pad->Output ? pad->Output->text : std::string();
  // A digit text of several characters may carry the pad past its limit.
  if (pad && pad->Count >= 0 && text.size() > static_cast<std::size_t>(pad->Count))
    text.resize(static_cast<std::size_t>(pad->Count));
  if (callback) callback(&text);
  ClosePanel();
}

void NetInputNumberPanel::OnCancel() {
  InputCallback callback = std::exchange(Callback, nullptr);
  if (callback) callback(nullptr);
  ClosePanel();
}


void NetLobbyPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<NetLobbyPanel>();
  engine::ComponentRegistry::Register<NetSceneInfoPanel>();
  engine::ComponentRegistry::Register<NetInputNumberPanel>();
  using engine::UIHandlers;
  UIHandlers::Register<NetLobbyPanel>("OnShowJoinPanel", &NetLobbyPanel::OnShowJoinPanel);
  UIHandlers::Register<NetLobbyPanel>("OnShowBasePanel", &NetLobbyPanel::OnShowBasePanel);
  UIHandlers::Register<NetLobbyPanel>("OnCreate", &NetLobbyPanel::OnCreate);
  UIHandlers::Register<NetLobbyPanel>("OnJoin", &NetLobbyPanel::OnJoin);
  UIHandlers::Register<NetLobbyPanel>("OnMatchRoom", &NetLobbyPanel::OnMatchRoom);
  UIHandlers::Register<NetSceneInfoPanel>("OnPreScene", &NetSceneInfoPanel::OnPreScene);
  UIHandlers::Register<NetSceneInfoPanel>("OnNextScene", &NetSceneInfoPanel::OnNextScene);
  UIHandlers::Register<NetSceneInfoPanel>("OnReward", &NetSceneInfoPanel::OnReward);
  UIHandlers::Register<NetSceneInfoPanel>("OnItemBack", &NetSceneInfoPanel::OnItemBack);
  UIHandlers::Register<NetInputNumberPanel>("OnConfirm", &NetInputNumberPanel::OnConfirm);
  UIHandlers::Register<NetInputNumberPanel>("OnCancel", &NetInputNumberPanel::OnCancel);
}

void NetLobbyPanel::ShowPanel() {
  UIPanel<NetLobbyPanel>::ShowPanel([](NetLobbyPanel* panel) {
    if (!panel) return;
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
  });
}

// A lobby control alone is not enough: until its player map has an entry, the player counts as
// outside and the waiting panel is not shown.
bool NetLobbyPanel::IsInLobby() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  if (!room || !room->LobbyControl) return false;
  const auto& players = room->LobbyControl->NetPlayerInfoMap;
  return players && !players->empty();
}

bool NetLobbyPanel::IsWaitingShown() const { return WaittingPanel && WaittingPanel->activeSelf(); }

void NetLobbyPanel::ShowBasePanel() {
  ConnectionUI::Hide();
  EngineHelper::SetActivity(JoinPanel.get(), false);
  EngineHelper::SetActivity(WaittingPanel.get(), false);
  if (SceneInfoPanel) SceneInfoPanel->SetCanOperator(true);
  EngineHelper::SetActivity(BasePanel.get(), true);
}

void NetLobbyPanel::ShowJoinPanel() {
  EngineHelper::SetActivity(BasePanel.get(), false);
  if (SceneInfoPanel) SceneInfoPanel->SetCanOperator(false);
  EngineHelper::SetActivity(WaittingPanel.get(), false);
  EngineHelper::SetActivity(JoinPanel.get(), true);
}

// Takes down the connection display that a successful ProcessRoom leaves up. The room's stage is
// shown before the arrows are locked, and it stays the chosen stage when the base panel returns.
void NetLobbyPanel::ShowWaitingPanel() {
  ConnectionUI::Hide();
  EngineHelper::SetActivity(JoinPanel.get(), false);
  EngineHelper::SetActivity(BasePanel.get(), false);
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  if (SceneInfoPanel && room && room->LobbyControl && room->LobbyControl->RoomInfo)
    SceneInfoPanel->SetDisplayScene(room->LobbyControl->RoomInfo->SceneID);
  if (SceneInfoPanel) SceneInfoPanel->SetCanOperator(false);
  EngineHelper::SetActivity(WaittingPanel.get(), true);
}

void NetLobbyPanel::OnEnable() {
  if (IsInLobby() && !IsWaitingShown())
    ShowWaitingPanel();
  else
    ShowBasePanel();
}

// Acts only when the lobby state and the waiting panel disagree. An open JoinPanel is therefore
// left alone while the player is outside a room.
void NetLobbyPanel::Update() {
  const bool inLobby = IsInLobby();
  if (inLobby && !IsWaitingShown())
    ShowWaitingPanel();
  else if (!inLobby && IsWaitingShown())
    ShowBasePanel();
}

bool NetLobbyPanel::CheckSceneInfo() {
  const SceneStaticData* scene = SceneInfoPanel ? SceneInfoPanel->NowSceneStaticData : nullptr;
  if (!scene) return false;
  const AccountData* account = room_screens::Account();
  // Without account data the power counts as 0, so only a stage that asks for none gets through.
  const int fightValue = account && account->Info ? account->Info->FightValue : 0;
  if (fightValue >= scene->MinFightValue) return true;
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"),
                                 TextSource::GetFormat("UI_EnterScene_MinFightValueNeed", scene->MinFightValue));
  return false;
}

// Runs inThen at once while attempts are left or uncounted. At 0 it either asks whether to go on
// without one or offers to buy one. With no stage chosen it returns without calling inThen.
void NetLobbyPanel::CheckActivityCount(std::function<void()> inThen) {
  const SceneStaticData* scene = SceneInfoPanel ? SceneInfoPanel->NowSceneStaticData : nullptr;
  if (!scene || !inThen) return;
  if (SceneInfoPanel->GetNowActivityCount() != 0) {
    inThen();
    return;
  }
  // An activity without a record of the account offers no paid attempt.
  room_screens::ResetOffer offer;
  // The offer is read only after GetResetOffer has succeeded, so the order of the two tests
  // matters.
  if (!room_screens::GetResetOffer(scene->Activity, offer) || !offer.CheckCanReset) {
    MessageBoxControl::ShowMessage(
        TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Activity_NoReward"),
        [inThen](MessageBoxControl::eMessageBoxResult inResult) {
          // Any answer but Yes ends the attempt here, and no room is asked for.
          if (inResult == MessageBoxControl::eMessageBoxResult::Yes) inThen();
        },
        false, true);
    return;
  }
  const ActivityStaticData* row = ActivityStaticData::GetStaticData(scene->Activity);
  StageEntryActivity activity;
  // Without a table row only the activity's id is known, and the other entry conditions keep their
  // defaults.
  if (row)
    activity = StageEntryActivity{row->ID, row->PreScene, row->IsInTime(), row->NeedCheckCountWhenEnterScene(),
                                  row->CanPVE};
  else
    activity.ID = scene->Activity;
  const int price = offer.ResetCost;
  // Bought, declined or refused, the player goes on into the room.
  StageControl::CheckActivityCount(activity, TextSource::GetFormat("UI_Activity_PVEAddActivityCount", price),
                                   TextSource::GetFormat("UI_Activity_AddActivityCount", price), price,
                                   [inThen](bool) { inThen(); }, true);
}

void NetLobbyPanel::OnCreate() {
  if (!CheckSceneInfo()) return;
  // The callback may come only after a dialog is answered, when this panel could be gone, so it
  // holds a Ref and tests it before use.
  engine::Ref<NetLobbyPanel> self(this);
  CheckActivityCount([self] {
    if (self) self->StartCoroutine(self->ProcessCreateRoom());
  });
}

// Unlike creating and matching, joining does not compare the player's power with the stage shown.
// Attempts are still counted for that stage's activity, so a stage must be chosen here too.
void NetLobbyPanel::OnJoin() {
  engine::Ref<NetLobbyPanel> self(this);
  CheckActivityCount([self] {
    if (self) self->StartCoroutine(self->ProcessJoinRoom());
  });
}

void NetLobbyPanel::OnMatchRoom() {
  if (!CheckSceneInfo()) return;
  engine::Ref<NetLobbyPanel> self(this);
  CheckActivityCount([self] {
    if (self) self->StartCoroutine(self->ProcessMatchRoom());
  });
}

engine::Task NetLobbyPanel::ProcessCreateRoom() { return ProcessRoom(Entry::Create); }
engine::Task NetLobbyPanel::ProcessJoinRoom() { return ProcessRoom(Entry::Join); }
engine::Task NetLobbyPanel::ProcessMatchRoom() { return ProcessRoom(Entry::Match); }

engine::Task NetLobbyPanel::ProcessRoom(Entry inEntry) {
  // The room id and stage id are copied before the first wait, so typing or changing the stage
  // meanwhile does not alter this request.
  const std::string roomID = RoomIDField ? RoomIDField->text : std::string();
  // An empty id ends the join before the connection display appears or the old room object is
  // destroyed.
  if (inEntry == Entry::Join && roomID.empty()) co_return;
  const SceneStaticData* scene = SceneInfoPanel ? SceneInfoPanel->NowSceneStaticData : nullptr;
  const std::string sceneID = scene ? scene->ID : std::string();
  ConnectionUI::Show();
  RoomNetworkManager::DestoryInstance();
  // The old object's destruction runs at the end of the frame; the new one
  // comes after it.
  co_yield engine::NextFrame{};

  MatchRoomManagerType* matchmaking = online_rooms::Matchmaking();
  if (!matchmaking) {
    ConnectionUI::Hide();
    co_return;
  }
  // The answer may arrive in a later frame, or after this coroutine has ended, so its results live
  // in shared objects and not in locals of the coroutine.
  auto answered = std::make_shared<bool>(false);
  auto error = std::make_shared<std::optional<WWWError>>();
  auto endpoint = std::make_shared<std::optional<EndPointData>>();
  auto answer = [answered, error, endpoint](const WWWError* inError, const EndPointData* inEndPoint) {
    // An answer with neither endpoint nor error is turned into an error, so after the wait exactly
    // one of the two is set. The flag goes last, once the result is in place.
    if (inEndPoint) *endpoint = *inEndPoint;
    else *error = inError ? *inError : WWWError("E0001", "no answer");
    *answered = true;
  };
  switch (inEntry) {
    case Entry::Create: matchmaking->GetServerIP(answer); break;
    case Entry::Join: matchmaking->GetRoomServerIP(roomID, answer); break;
    case Entry::Match: matchmaking->MatchPVERoom(sceneID, LastRoomID, answer); break;
  }
  engine::WaitUntil replied{[answered] { return *answered; }};
  co_yield std::move(replied);

  if (!endpoint->has_value()) {
    ConnectionUI::Hide();
    const std::string id = error->has_value() ? (*error)->ID : std::string();
    if (!RoomEntryRefusal::Show(id, scene)) RoomAttemptWatch::GiveUp();
    co_return;
  }

  // The room connection object, connected to the server matchmaking named
  // with a co-op lobby context of its own, gives the lobby control.
  auto connected = std::make_shared<bool>(false);
  // The flag is read as soon as Connect returns, so only a callback made during the call counts as
  // connected.
  const bool made = GNET::MatchRoom::MatchRoomControl::Connect(
      **endpoint, std::make_shared<GNET::PVELobbyControlContext>(),
      [connected](bool isConnected) { *connected = isConnected; });
  // A connection that failed has said so in its own box.
  if (!made || !*connected) {
    if (!made) RoomAttemptWatch::GiveUp();
    ConnectionUI::Hide();
    co_return;
  }
  // Unscaled time keeps the limit the same when the game clock is slowed or paused.
  const float giveUpAt = engine::Time::unscaledTime() + kConnectSeconds;
  for (;;) {
    co_yield engine::WaitForEndOfFrame{};
    // The instance is fetched anew each frame because it may be replaced or destroyed while this
    // waits. The lobby is tested before the limit, so one that appears in the last frame is still
    // used.
    RoomNetworkManager* room = RoomNetworkManager::Instance();
    // The room server gives the net id with its answer to the create or
    // join, so nothing waits for it here.
    if (room && room->LobbyControl) break;
    if (engine::Time::unscaledTime() >= giveUpAt) {
      engine::Log::Warningf("[NetLobbyPanel] no room lobby within {} s; the attempt ends", kConnectSeconds);
      RoomAttemptWatch::GiveUp();
      co_return;
    }
  }
  // The loop leaves by its break only when the instance and its lobby both exist, and nothing
  // waits in between, so neither needs another test.
  GNET::LobbyControl& lobby = *RoomNetworkManager::Instance()->LobbyControl;
  // The room server answers with the room; one that never does ends the
  // attempt after a while rather than leave the player waiting here.
  RoomAttemptWatch::Watch();
  switch (inEntry) {
    case Entry::Create: lobby.CreateRoom(sceneID, false); break;
    case Entry::Join: lobby.Join(roomID); break;
    case Entry::Match:
      // An endpoint without an id means matchmaking named no room to join, so the player creates
      // one, with the flag true where the create button passes false. A room that was named is
      // remembered in LastRoomID and given to MatchPVERoom at the next match.
      if ((*endpoint)->ID.empty()) {
        LastRoomID.clear();
        lobby.CreateRoom(sceneID, true);
      } else {
        LastRoomID = (*endpoint)->ID;
        lobby.Join(LastRoomID);
      }
      break;
  }
}
