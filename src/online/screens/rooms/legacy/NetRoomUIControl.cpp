/*
 * Hooks the room manager's show and hide requests up to a single panel and drives that panel's
 * waiting view. Install fills the hooks, and showing the panel hands it the manager that the
 * counting, waiting and stopping code reads later. That reference can be empty, so each use checks
 * it first.
 */
#include "online/screens/rooms/legacy/NetRoomUIControl.h"

#include "app/MiscSetting.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "online/rooms/legacy/GameNetworkManager.h"
#include "online/rooms/legacy/NetCharacter.h"

#include <string>

void NetRoomUIControl::Install() {
  ::GameNetworkManager::Hooks& screen = ::GameNetworkManager::Screen;
  // Each hook is filled only while empty, so a second call changes nothing and a handler set
  // earlier stays in place.
  if (!screen.ShowRoomScreen) {
    screen.ShowRoomScreen = [](::GameNetworkManager* inManager) {
      engine::Ref<::GameNetworkManager> manager = inManager;
      ShowPanel([manager](NetRoomUIControl* inPanel) {
        if (inPanel) inPanel->GameNetworkManager = manager;
      });
    };
  }
  if (!screen.HideRoomScreen) screen.HideRoomScreen = [] { HidePanel(); };
}

void NetRoomUIControl::RegisterTypes() {
  engine::ComponentRegistry::Register<NetRoomUIControl>();
  engine::ComponentRegistry::Register<NetRoomInfoItem>();
  engine::UIHandlers::Register<NetRoomUIControl>("OnRandomRoomName", &NetRoomUIControl::OnRandomRoomName);
  engine::UIHandlers::Register<NetRoomUIControl>("OnExitWaiting", &NetRoomUIControl::OnExitWaiting);
  engine::UIHandlers::Register<NetRoomUIControl>("OnExit", &NetRoomUIControl::OnExit);
  engine::UIHandlers::Register<NetRoomUIControl>("OnCreate", &NetRoomUIControl::OnCreate);
}

void NetRoomUIControl::Start() {
  if (NetRoomInfoItemPrefab) NetRoomInfoItemPrefab->gameObject()->SetActive(false);
  OnRandomRoomName();
  // Stored as decimal text, and written again on each start of the panel.
  engine::PlayerPrefs::SetString(NetworkingIdKey, std::to_string(MiscSetting::Instance().EngineNetID));
}

void NetRoomUIControl::OnRandomRoomName() {
  if (!CreateName) return;
  // The number completes the text key: a draw of 3 looks up UI_Room_Name_3.
  const int number = MathHelper::RandomInt(1, kRoomNameCount, true);
  CreateName->SetText(TextSource::Get(std::string(RoomNameKey) + std::to_string(number)));
}

int NetRoomUIControl::GetCreateRoomCount() const {
  // An empty entry is skipped but keeps its place: with only the third toggle on, the result is 3
  // even if the first is missing.
  for (std::size_t i = 0; i < Options.size(); ++i)
    if (Options[i] && Options[i]->isOn()) return static_cast<int>(i) + 1;
  return 2;
}

int NetRoomUIControl::GetNowPlayersCount() const {
  const engine::NetworkClient* client = GameNetworkManager ? GameNetworkManager->client() : nullptr;
  if (!client) return 0;
  int count = 0;
  for (const engine::NetworkIdentity* object : client->Objects())
    if (const NetCharacter* companion = object->GetComponent<NetCharacter>(); companion && !companion->IsMonster)
      ++count;
  return count;
}

void NetRoomUIControl::ClearRooms() {
  // Destroys the row objects before dropping the list, so no reference to a destroyed row is left
  // in it.
  for (const engine::Ref<NetRoomInfoItem>& row : NetRoomInfoItemList)
    if (row) engine::Destroy(row->gameObject());
  NetRoomInfoItemList.clear();
}

void NetRoomUIControl::StopNetwork() {
  // Everything is stopped before the matchmaker starts again; the reverse order would have StopAll
  // run after the new start. The view is reset even without a manager.
  if (::GameNetworkManager* manager = GameNetworkManager.get()) {
    manager->StopAll();
    manager->StartMatchMaker();
  }
  EngineHelper::SetActivity(WaitingPanel.get(), false);
  ClearRooms();
}

void NetRoomUIControl::OnExitWaiting() {
  if (GameNetworkManager && GameNetworkManager->matchInfo) return;
  StopNetwork();
}

void NetRoomUIControl::OnExit() {
  if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene();
}

engine::Task NetRoomUIControl::ProcessWaiting() {
  for (;;) {
    if (!WaitingPanel || !WaitingPanel->activeSelf()) {
      co_yield engine::WaitForSeconds{kWaitStep};
      continue;
    }
    const int count = GetNowPlayersCount();
    const int size = GameNetworkManager ? static_cast<int>(GameNetworkManager->matchSize) : 0;
    // Checked once per pass, so a match that fills during the dots starts only when the next pass
    // begins. Starting ends the task.
    if (count >= size) {
      if (GameNetworkManager) GameNetworkManager->OnServerStartGame();
      co_return;
    }
    std::string text = TextSource::Get("UI_Room_PlayerCount") + std::to_string(count) + "/" + std::to_string(size) +
                       TextSource::Get("UI_Room_Wait");
    if (WaitingInfo) WaitingInfo->text = text;
    // Four waits of 0.2 s add one dot each and a fifth holds the last, about 1 s per pass; the
    // text is then rebuilt without dots.
    for (int dot = 0; dot < 4; ++dot) {
      co_yield engine::WaitForSeconds{kWaitStep};
      text += ".";
      if (WaitingInfo) WaitingInfo->text = text;
    }
    co_yield engine::WaitForSeconds{kWaitStep};
  }
}

engine::Task NetRoomUIControl::GetRoomList() { co_yield engine::WaitForSeconds{0.5f}; }
