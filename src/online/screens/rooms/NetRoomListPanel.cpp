/*
 * Keeps three linked columns, activities, stages and rooms, and turns the choice in the first two
 * into a matchmaking query whose answer fills the third. The choice lives in NowActivity and
 * NowScene, which point at table rows, at the panel's own EmptyActivity and EmptyScene rows for
 * everything, or at nothing. Choosing an activity rebuilds the stage column and queries; choosing
 * a stage only queries. The lists draw through callbacks bound once in Awake, and InitAllData does
 * nothing before that. Creating and joining are handed to MatchRoomControl, and each opening
 * leaves a re-opener that OnLeave takes off again.
 */
#include "online/rooms/Matchmaking.h"
#include "online/screens/rooms/NetRoomListPanel.h"

#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/CreateNetScenePanel.h"
#include "online/screens/rooms/NetLobbyPanel.h"
#include "online/screens/rooms/RoomPickerLists.h"
#include "online/screens/rooms/RoomScreenHelpers.h"

#include <algorithm>
#include <string>
#include <utility>

// The prefab itself serves as seat 0, so the loop starts at 1 and the list ends with PVECount
// entries. Fill runs last because a room may have been set before Start, while there were no seats
// to draw it in.
void RoomDBInfoUI::Start() {
  AccountSubInfoUIs.clear();
  if (::AccountSubInfoUI* first = AccountSubInfoUIPrefab.get()) {
    AccountSubInfoUIs.emplace_back(first);
    engine::Transform* parent = first->transform()->parent();
    for (int seat = 1; seat < ::MatchRoomManager::PVECount; ++seat) {
      engine::GameObject* copy = engine::Instantiate(*first->gameObject(), parent, false);
      // A copy that could not be made still takes its place as an empty reference. That keeps seat
      // i matched to player i, and Fill skips the hole.
      AccountSubInfoUIs.emplace_back(copy ? copy->GetComponent<::AccountSubInfoUI>() : nullptr);
    }
  }
  Fill();
}

void RoomDBInfoUI::SetRoomDBInfo(std::optional<GNET::MatchRoom::RoomDBInfo> inRoom) {
  m_RoomDBInfo = std::move(inRoom);
  Fill();
}

void RoomDBInfoUI::Fill() {
  if (!m_RoomDBInfo) {
    EngineHelper::SetTextValue(Name.get(), "");
    return;
  }
  const SceneStaticData* scene = m_RoomDBInfo->SceneStaticData();
  EngineHelper::SetTextValue(Name.get(), scene ? scene->SceneName() : std::string());
  const std::vector<AccountSubInfo>& players = m_RoomDBInfo->Players;
  // Seats and players are matched by index: with two players, seats 0 and 1 show them and the
  // later seats hide their head picture. Players beyond the last seat are not drawn.
  for (std::size_t i = 0; i < AccountSubInfoUIs.size(); ++i) {
    ::AccountSubInfoUI* seat = AccountSubInfoUIs[i].get();
    if (!seat) continue;
    engine::GameObject* head = seat->HeadPic ? seat->HeadPic->gameObject() : nullptr;
    if (i < players.size()) {
      EngineHelper::SetActivity(head, true);
      seat->SetAccountInfo(players[i]);
    } else {
      EngineHelper::SetActivity(head, false);
    }
  }
}

void RoomDBInfoUI::OnJoinRoom() {
  if (!m_RoomDBInfo) return;
  StageControl* stages = room_screens::Stages();
  const SceneStaticData* scene = m_RoomDBInfo->SceneStaticData();
  if (!stages || !scene) return;
  // The id is copied because the check answers through a callback, and by then this row may have
  // been refilled with another room. The callback holds nothing of the row itself.
  const std::string roomID = m_RoomDBInfo->_id;
  stages->CheckLimit(
      scene,
      [roomID](bool isPass) {
        if (isPass) GNET::MatchRoom::MatchRoomControl::ProcessJoinRoom(roomID);
      },
      "", 1);
}

void NetRoomListPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<NetRoomListPanel>();
  engine::ComponentRegistry::Register<RoomDBInfoUI>();
  using engine::UIHandlers;
  UIHandlers::Register<NetRoomListPanel>("OnLeave", &NetRoomListPanel::OnLeave);
  UIHandlers::Register<NetRoomListPanel>("OnCreateRoom", &NetRoomListPanel::OnCreateRoom);
  UIHandlers::Register<NetRoomListPanel>("OnInputRoomID", &NetRoomListPanel::OnInputRoomID);
  UIHandlers::Register<NetRoomListPanel>("OnRefreshRooms", &NetRoomListPanel::OnRefreshRooms);
  UIHandlers::Register<RoomDBInfoUI>("OnJoinRoom", &RoomDBInfoUI::OnJoinRoom);
}

void NetRoomListPanel::ShowPanel(const SceneStaticData* inScene, PanelCallback inCallback) {
  // The re-opener keeps the stage's ID instead of its row pointer and looks the row up again when
  // it runs.
  const std::string sceneID = inScene ? inScene->ID : std::string();
  UIPanel<NetRoomListPanel>::ShowPanel([inScene, sceneID, inCallback = std::move(inCallback)](NetRoomListPanel* panel) {
    if (panel) {
      // The choice has to be set before InitAllData, which scrolls both columns to it, and before
      // QueryRooms, which filters by it. Without a stage both pointers become null and neither
      // filter is set.
      panel->NowActivity = inScene ? inScene->ActivityStaticData() : nullptr;
      panel->NowScene = inScene;
      panel->InitAllData();
      panel->QueryRooms();
    }
    if (inCallback) inCallback(panel);
    if (!panel) return;
    // Pushed only when the panel exists. Running the re-opener goes through this same function, so
    // it queries the rooms again and pushes a new re-opener for the next time.
    LobbyToolBar::SaveLoadActions().push_back([sceneID](std::function<void()> inFinish) {
      ShowPanel(SceneStaticData::GetStaticData(sceneID), [inFinish](NetRoomListPanel*) {
        if (inFinish) inFinish();
      });
    });
  });
}

void NetRoomListPanel::ShowPanel(PanelCallback inCallback) {
  UIPanel<NetRoomListPanel>::ShowPanel([inCallback = std::move(inCallback)](NetRoomListPanel* panel) {
    if (inCallback) inCallback(panel);
    if (!panel) return;
    // This variant stores no stage: on return the panel shows whatever choice it holds by then,
    // and no rooms are queried.
    LobbyToolBar::SaveLoadActions().push_back([](std::function<void()> inFinish) {
      ShowPanel([inFinish](NetRoomListPanel*) {
        if (inFinish) inFinish();
      });
    });
  });
}

void NetRoomListPanel::OnLeave() {
  std::vector<LobbyToolBar::ReOpener>& reopeners = LobbyToolBar::SaveLoadActions();
  // Takes off the last entry, whichever screen pushed it, so this relies on the panel's own
  // re-opener being on top. The empty test is needed because pop_back on an empty vector is
  // undefined.
  if (!reopeners.empty()) reopeners.pop_back();
  ClosePanel();
}

// Bound as soon as the panel is made, so that the opening's own fill and
// query already see the lists.
void NetRoomListPanel::Awake() {
  // The two rows for everything are members of the panel, so their addresses stay valid while it
  // lives and can be compared with NowActivity and NowScene like those of table rows.
  EmptyActivity.Name = TextSource::Get("UI_Room_All");
  EmptyActivity.ID.clear();
  EmptyScene.Name = TextSource::Get("UI_Room_All");
  EmptyScene.ID.clear();
  BindLists();
}

// Reads the running activities anew at each showing while keeping the choice. It does not query
// the rooms.
void NetRoomListPanel::OnEnable() { InitAllData(); }

void NetRoomListPanel::BindLists() {
  if (m_IsBound) return;
  m_IsBound = true;
  room_screens::BindActivityAndSceneLists(*this);
  // The callback holds a reference that reads null once the panel is gone, so a list that still
  // draws a cell then does nothing.
  engine::Ref<NetRoomListPanel> self(this);
  if (engine::RecyclingScrollList* list = RoomLoopScrollRect.get()) {
    list->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayRoomItem(cell, index);
    };
  }
}

template <class T>
int NetRoomListPanel::PlaceOf(const std::vector<const T*>& inRows, const T* inRow) {
  // In the rows {all, A, B}, B gives 2. A null row or one no longer in the column gives 0, so the
  // list scrolls to its top.
  auto found = std::find(inRows.begin(), inRows.end(), inRow);
  return inRow && found != inRows.end() ? static_cast<int>(found - inRows.begin()) : 0;
}

void NetRoomListPanel::InitAllData() {
  if (!m_IsBound) return;
  AllPVEActivitys = room_screens::RunningCoopActivities();
  // The row for all goes in front, so two running activities make a column of three, and place 0,
  // PlaceOf's fallback, lands on it.
  AllPVEActivitys.insert(AllPVEActivitys.begin(), &EmptyActivity);
  if (ActivityLoopScrollRect) {
    ActivityLoopScrollRect->totalCount = static_cast<int>(AllPVEActivitys.size());
    ActivityLoopScrollRect->RefillCells(PlaceOf(AllPVEActivitys, NowActivity));
  }
  DisplayScenes();
}

void NetRoomListPanel::DisplayScenes() {
  AllScenes.clear();
  if (NowActivity) {
    AllScenes = room_screens::ActivityScenes(*NowActivity);
    // Three stages make four rows with the one for all; one stage or none leaves the column empty.
    // Without a chosen activity the column is empty too, but NowScene is kept.
    if (AllScenes.size() > 1) {
      AllScenes.insert(AllScenes.begin(), &EmptyScene);
    } else {
      // A single stage is searched by its activity.
      AllScenes.clear();
      NowScene = nullptr;
    }
  }
  if (SceneLoopScrollRect) {
    SceneLoopScrollRect->totalCount = static_cast<int>(AllScenes.size());
    SceneLoopScrollRect->RefillCells(PlaceOf(AllScenes, NowScene));
  }
}

void NetRoomListPanel::DisplayActivityItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(AllPVEActivitys.size())) return;
  const ActivityStaticData* row = AllPVEActivitys[static_cast<std::size_t>(inIndex)];
  if (ActivityUIControl* tile = inCell->gameObject()->GetComponent<ActivityUIControl>()) tile->SetActivityStaticData(row);
  // Cells are reused while scrolling, so each drawing sets the tick again. It is set without
  // notifying, or drawing a cell would count as a selection and start a query.
  if (engine::Toggle* toggle = inCell->gameObject()->GetComponent<engine::Toggle>())
    toggle->SetIsOnWithoutNotify(row == NowActivity);
}

void NetRoomListPanel::DisplaySceneItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(AllScenes.size())) return;
  DayActivitySceneUI* card = inCell->gameObject()->GetComponent<DayActivitySceneUI>();
  if (!card) return;
  const SceneStaticData* row = AllScenes[static_cast<std::size_t>(inIndex)];
  card->SetSceneStaticData(row);
  // Written after SetSceneStaticData, so the dash is what remains whatever the card put there for
  // this row.
  if (row == &EmptyScene) EngineHelper::SetTextValue(card->Level.get(), "-");
  if (engine::Toggle* toggle = inCell->gameObject()->GetComponent<engine::Toggle>())
    toggle->SetIsOnWithoutNotify(row == NowScene);
}

void NetRoomListPanel::DisplayRoomItem(engine::Transform* inCell, int inIndex) {
  if (!inCell) return;
  RoomDBInfoUI* row = inCell->gameObject()->GetComponent<RoomDBInfoUI>();
  if (!row) return;
  const std::vector<GNET::MatchRoom::RoomDBInfo>& rooms = RoomDBInfoContainer.Infos;
  // An index outside the current answer empties the reused row, so it does not go on offering the
  // room it held before.
  if (inIndex < 0 || inIndex >= static_cast<int>(rooms.size()))
    row->SetRoomDBInfo(std::nullopt);
  else
    row->SetRoomDBInfo(rooms[static_cast<std::size_t>(inIndex)]);
}

void NetRoomListPanel::OnActivitySelect(engine::Toggle& inToggle) {
  const ActivityUIControl* tile = inToggle.gameObject()->GetComponent<ActivityUIControl>();
  const ActivityStaticData* row = tile ? tile->ActivityStaticData() : nullptr;
  if (!row) return;
  // The handler hears both ticking and unticking. Ticking the activity already chosen does
  // nothing, which avoids a second query for the same choice.
  if (inToggle.isOn()) {
    if (row == NowActivity) return;
    // NowActivity changes before the other toggles are reset, so an untick coming from the old
    // tile no longer matches it and is ignored below.
    NowActivity = row;
    // The old stage belongs to the old activity, so the choice falls back to all stages.
    // DisplayScenes may then turn it into null when the new activity has no stage to choose
    // between.
    NowScene = &EmptyScene;
    DisplayScenes();
    ResetAllToggle(&inToggle);
    QueryRooms();
    return;
  }
  // Unticking the chosen activity redraws the column, which ticks it again: a choice can be
  // replaced but not removed.
  if (row == NowActivity && ActivityLoopScrollRect)
    ActivityLoopScrollRect->RefillCells(PlaceOf(AllPVEActivitys, NowActivity));
}

void NetRoomListPanel::OnSceneSelect(DayActivitySceneUI& inCard) {
  engine::Toggle* toggle = inCard.gameObject()->GetComponent<engine::Toggle>();
  const SceneStaticData* row = inCard.SceneStaticData();
  if (!toggle || !row) return;
  // Follows the same rules as OnActivitySelect, but the stage column keeps its rows, so nothing is
  // rebuilt before the query.
  if (toggle->isOn()) {
    if (row == NowScene) return;
    NowScene = row;
    ResetAllToggle(toggle);
    QueryRooms();
    return;
  }
  if (row == NowScene && SceneLoopScrollRect) SceneLoopScrollRect->RefillCells(PlaceOf(AllScenes, NowScene));
}

void NetRoomListPanel::ResetAllToggle(engine::Toggle* inToggle) { EngineHelper::ResetAllToggle(inToggle); }

void NetRoomListPanel::QueryRooms() {
  ::MatchRoomManager* matchmaking = online_rooms::Matchmaking();
  if (!matchmaking) return;
  ConnectionUI::Show();
  GNET::MatchRoom::QueryRoomInfo query;
  // A null choice leaves its field as the query was made, so the search is not narrowed by it.
  if (NowScene) query.SceneId = NowScene->ID;
  if (NowActivity) query.ActivityId = NowActivity->ID;
  engine::Ref<NetRoomListPanel> self(this);
  matchmaking->QueryRoomList(query, [self](const WWWError*, const GNET::MatchRoom::RoomDBInfoContainer* inRooms) {
    // The overlay goes before the panel is tested, so it does not stay up when the panel was
    // destroyed during the query.
    ConnectionUI::Hide();
    if (!self) return;
    // A failed query shows no rooms rather than rooms that may be gone.
    self->RoomDBInfoContainer = inRooms ? *inRooms : GNET::MatchRoom::RoomDBInfoContainer();
    if (engine::RecyclingScrollList* list = self->RoomLoopScrollRect.get()) {
      // The new count is set before the refill, which starts again from the first room.
      list->totalCount = static_cast<int>(self->RoomDBInfoContainer.Infos.size());
      list->RefillCells(0);
    }
  });
}

void NetRoomListPanel::OnCreateRoom() {
  // EmptyScene is a row of this panel and not a stage a room can be made for, so the dialog gets
  // null in its place. The dialog answers with the stage to create, and a null answer creates
  // nothing.
  const SceneStaticData* scene = NowScene == &EmptyScene ? nullptr : NowScene;
  CreateNetScenePanel::ShowPanel(NowActivity, scene, [](const SceneStaticData* inScene, bool isAutoMatch) {
    if (inScene) GNET::MatchRoom::MatchRoomControl::ProcessCreateRoom(inScene, isAutoMatch);
  });
}

void NetRoomListPanel::OnInputRoomID() {
  NetInputNumberPanel::ShowPanel(TextSource::Get("UI_Room_InputRoomID"), [](const std::string* inRoomID) {
    // Cancel (null) and a confirmed but empty number both end here without a join.
    if (inRoomID && !inRoomID->empty()) GNET::MatchRoom::MatchRoomControl::ProcessJoinRoom(*inRoomID);
  });
}
