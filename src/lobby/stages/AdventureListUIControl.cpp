/*
 * Opens the chapter list panel and drives its area strip and centring lists. ShowPanel gets the
 * panel asynchronously, hands it to the tool bar and queues a re-opener, while Start builds the
 * strip and the first list. CreateList changes the area shown: it swaps the visible list, refills
 * ClassDataList and lets the scroll list call back into DisplayItem for its rows and ChangeTarget
 * for the centred one. The indices passed between these methods are positions in ClassDataList, so
 * the ids must be in place before the cells are refilled.
 */
#include "lobby/stages/AdventureListUIControl.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "events/ActivityManager.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <memory>

namespace {

// Null while GameControl reports that it is not initialised. Callers then fall back to an empty
// version string and to start index 0.
AccountData* Account() { return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData(); }

std::string VersionInfo() {
  const AccountData* account = Account();
  return account ? account->VersionControlInfo : std::string();
}

// A stage's ClassID cell "0" names the chapter without an id.
std::string_view ChapterID(std::string_view inClassID) { return inClassID == "0" ? std::string_view() : inClassID; }

}  // namespace

void AdventureListUIControl::ShowPanel(const SceneStaticData* inStage, PanelCallback inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    engine::Log::Warning("[AdventureListUIControl] no canvas to open the chapter list on");
    if (inCallback) inCallback(nullptr);
    return;
  }
  // Only the id goes into the callbacks below. They run later, when a table reload may already
  // have freed the row.
  const std::string stageID = inStage ? inStage->ID : std::string();
  canvas->ShowPanelAsync<AdventureListUIControl>(
      std::string(Name), [stageID, callback = std::move(inCallback)](AdventureListUIControl* panel) {
        if (!panel) {
          if (callback) callback(nullptr);
          return;
        }
        if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
        const SceneStaticData* stage = SceneStaticData::GetStaticData(stageID);
        if (stage) panel->SelectStage(stage);
        if (callback) callback(panel);
        // Replaying this calls ShowPanel again, so a successful replay leaves a new re-opener
        // behind. When the panel is missing, the return above has already been taken and nothing
        // is appended.
        LobbyToolBar::SaveLoadActions().push_back([stageID](std::function<void()> inFinish) {
          ShowPanel(SceneStaticData::GetStaticData(stageID), [inFinish](AdventureListUIControl*) {
            if (inFinish) inFinish();
          });
        });
      });
}

void AdventureListUIControl::GetPanel(PanelCallback inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<AdventureListUIControl>(std::string(Name), [callback = std::move(inCallback)](
                                                                       AdventureListUIControl* panel) {
    if (callback) callback(panel);
  });
}

void AdventureListUIControl::Start() {
  gameObject()->set_name("AdventureListUIControl");
  if (CenterScrollRect) {
    CenterScrollRect->gameObject()->set_name("ScrollView_Prefab");
    // The template is never shown itself, only its clones are. Its own name keeps it apart from
    // the visible list, which is searched for as "ScrollView".
    EngineHelper::SetActivity(CenterScrollRect->gameObject(), false);
  }
  EngineHelper::SetActivity(ResetTimeObj.get(), false);
  CreateAreaList();
  // The empty id is the main area, which has no countdown, so the reset time was hidden just
  // before.
  CreateList("");
}

void AdventureListUIControl::OnEnable() {
  GameControl::ResumeGame();
  // Stars, unlocks and claimed rewards may have changed while the panel was closed, so the rows
  // already bound are redrawn. Before the first list is built the map is empty and nothing
  // happens.
  for (auto& [index, row] : ObjectMap)
    if (row) row->Refresh();
  if (StageControl::Neighbours.HideLobbyCharacter) StageControl::Neighbours.HideLobbyCharacter();
}

void AdventureListUIControl::Update() {
  const float now = engine::Time::time();
  // Limits the text to one rebuild per second of play time: a refresh at 10.2 sets the mark to
  // 11.2, and frames before that return here.
  if (now < LastUpdateTime || !isOutcast) return;
  LastUpdateTime = now + 1;
  // The present moment serves as the end time when there is no activity manager to ask, so the
  // countdown has nothing left to count.
  DateTime end = TimeHelper::NowTime();
  if (!GameControl::IsNotInit_ForBot() && GameControl::Instance()->AccountManager) {
    if (const ::ActivityManager* activities = GameControl::Instance()->AccountManager->ActivityManager.get())
      end = activities->GetOutcastEndTime(nowAreaID);
  }
  EngineHelper::SetTextValue(ResetTime.get(), TimeHelper::GetTimeStringTo(end));
}

void AdventureListUIControl::CreateAreaList() {
  AreaDataList.clear();
  for (const SceneAreaStaticData* area : SceneAreaStaticData::GetStaticDataList(VersionInfo()))
    AreaDataList.push_back(area->AreaID);
  ::SelectButtonGroup* strip = SelectButtonGroup.get();
  // One area leaves nothing to choose, so the strip is hidden. AreaDataList has been filled by
  // then all the same.
  if (AreaDataList.size() < 2) {
    EngineHelper::SetActivity(strip, false);
    return;
  }
  if (!strip) return;
  EngineHelper::SetActivity(strip, true);
  std::vector<SelectButtonData> buttons;
  // The buttons keep their callback, so it holds a Ref that is tested at each tap instead of a
  // bare this.
  const engine::Ref<AdventureListUIControl> self(this);
  for (const std::string& id : AreaDataList) {
    const SceneAreaStaticData* area = SceneAreaStaticData::GetStaticData(id);
    buttons.push_back({id, area ? area->Title() : std::string(), [self](const SelectButtonData& data) {
                         if (self) self->OnClickAreaButton(data);
                       }});
  }
  strip->SetList(buttons);
}

::CenterScrollRect* AdventureListUIControl::GetCenterScrollRect(const std::string& inAreaID) {
  // Each cached list is hidden and renamed first, the wanted one included, so that at most one
  // ends up as "ScrollView". Choosing area "1" turns the main list into "ScrollView_", and a
  // cached list "1" into "ScrollView_1" until it is renamed below.
  for (auto& [id, list] : CenterScrollRectMap) {
    if (!list) continue;
    list->gameObject()->set_name("ScrollView_" + id);
    EngineHelper::SetActivity(list->gameObject(), false);
  }
  ::CenterScrollRect* list = nullptr;
  if (auto it = CenterScrollRectMap.find(inAreaID); it != CenterScrollRectMap.end()) list = it->second.get();
  // An entry whose reference has gone empty is treated like a missing one: a new clone takes its
  // place under the same key.
  if (!list) {
    ::CenterScrollRect* prefab = CenterScrollRect.get();
    if (!prefab) {
      engine::Log::Warning("[AdventureListUIControl] the panel has no template list");
      return nullptr;
    }
    list = FileSystem::InstantiateObject(prefab);
    if (!list) return nullptr;
    list->transform()->SetParent(prefab->transform()->parent(), false);
    CenterScrollRectMap[inAreaID] = list;
  }
  list->gameObject()->set_name("ScrollView");
  EngineHelper::SetActivity(list->gameObject(), true);
  return list;
}

void AdventureListUIControl::CreateList(const std::string& inAreaID) {
  ::CenterScrollRect* list = GetCenterScrollRect(inAreaID);
  // These rows belong to the list shown before. Forgetting them keeps ChangeTarget and OnEnable
  // from working on rows of another area under the new indices.
  ObjectMap.clear();
  ClassDataList.clear();
  for (const SceneClassStaticData* chapter : SceneClassStaticData::GetStaticDataList(inAreaID, VersionInfo()))
    ClassDataList.push_back(chapter->ClassID);
  // The chapter ids are filled in even when no list could be made, so IndexOf and GetStartIndex
  // still answer for the new area.
  if (!list) return;
  const engine::Ref<AdventureListUIControl> self(this);
  list->ItemDisplayAction = [self](engine::Transform* cell, int index) {
    if (self) self->DisplayItem(cell, index);
  };
  list->ChangeTargetAction = [self](engine::Transform* cell, int index) {
    if (self) self->ChangeTarget(cell, index);
  };
  // The count and both callbacks come before the refill, since DisplayItem fills the rows it
  // brings up. Centring comes last, because ChangeTarget can mark only rows that are already in
  // ObjectMap.
  list->totalCount = static_cast<int>(ClassDataList.size());
  const int start = GetStartIndex();
  // The rows are new, so the centred one must be told even when the index
  // is the one the list had before.
  list->_NowTargetIndex = -1;
  list->RefillCells(start);
  list->ProcessCenter(start, true);
}

int AdventureListUIControl::GetStartIndex() const {
  const AccountData* account = Account();
  if (!account) return 0;
  // Walks backwards so that the furthest chapter wins: for "", "1", "2", "3" with chapter 2 passed
  // the answer is 2. The index is signed so that the loop can end below 0, which also covers an
  // empty list.
  for (int i = static_cast<int>(ClassDataList.size()) - 1; i >= 0; --i)
    if (account->IsAdventureClassScenePass(ClassDataList[static_cast<size_t>(i)])) return i;
  return 0;
}

void AdventureListUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(ClassDataList.size())) return;
  AdventureListObject* row = inCell->gameObject()->GetComponent<AdventureListObject>();
  if (!row) return;
  const std::string& id = ClassDataList[static_cast<size_t>(inIndex)];
  row->SetStaticData(SceneClassStaticData::GetStaticData(id));
  // The chapter with the empty id becomes "StageClass_C", so its row has a distinct name too;
  // chapter 7 becomes "StageClass_7".
  inCell->gameObject()->set_name("StageClass_" + (id.empty() ? std::string("C") : id));
  const engine::Ref<AdventureListUIControl> self(this);
  row->onClick = [self](const SceneClassStaticData& chapter) {
    if (self) self->OnClickObj(chapter);
  };
  ObjectMap[inIndex] = row;
}

void AdventureListUIControl::ChangeTarget(engine::Transform*, int inIndex) {
  // Goes over the known rows by index and ignores the cell handed in, so rows at other indices are
  // told in the same pass that they are not selected.
  for (auto& [index, row] : ObjectMap)
    if (row) row->SetSelect(index == inIndex);
}

void AdventureListUIControl::OnClickAreaButton(const SelectButtonData& inData) {
  // The area shown is read from the first listed chapter, so a second tap on the same button keeps
  // the list and its position. An area without chapters has no first row to compare and is built
  // again.
  if (!ClassDataList.empty()) {
    const SceneClassStaticData* first = SceneClassStaticData::GetStaticData(ClassDataList.front());
    if (first && first->AreaID == inData.Key) return;
  }
  CreateList(inData.Key);
  // An area with a non-empty id runs the countdown, and nowAreaID tells Update whose end time to
  // ask for.
  isOutcast = !inData.Key.empty();
  EngineHelper::SetActivity(ResetTimeObj.get(), isOutcast);
  nowAreaID = inData.Key;
}

// Gives the position in the area shown, or -1 when the chapter is not in it. With "", "1", "2",
// "3" listed, the cell "0" is turned into the empty id and gives 0, while "2" gives 2.
int AdventureListUIControl::IndexOf(std::string_view inClassID) const {
  auto it = std::find(ClassDataList.begin(), ClassDataList.end(), ChapterID(inClassID));
  return it == ClassDataList.end() ? -1 : static_cast<int>(it - ClassDataList.begin());
}

void AdventureListUIControl::SelectStage(const SceneStaticData* inStage) {
  if (!inStage) return;
  // Searches only the area shown and does not switch areas, so a stage from another area changes
  // nothing.
  const int index = IndexOf(inStage->ClassID);
  if (index < 0) return;
  if (const SceneClassStaticData* chapter = SceneClassStaticData::GetStaticData(ClassDataList[static_cast<size_t>(index)]))
    OnClickObj(*chapter);
}

void AdventureListUIControl::SetSelectClass(const SceneStaticData* inStage) {
  if (!inStage) return;
  const SceneClassStaticData* chapter = SceneClassStaticData::GetStaticData(inStage->ClassID);
  if (!chapter) return;
  const std::string areaID = chapter->AreaID;
  const std::string classID = chapter->ClassID;
  // Building the list already centres it on the furthest chapter; the ProcessCenter below then
  // moves it to the one asked for. The index has to be taken after this call, as it refers to the
  // refilled ClassDataList.
  CreateList(areaID);
  const int index = IndexOf(classID);
  auto it = CenterScrollRectMap.find(areaID);
  if (index >= 0 && it != CenterScrollRectMap.end() && it->second) it->second->ProcessCenter(index, true);
}

void AdventureListUIControl::OnClickObj(const SceneClassStaticData& inChapter) {
  // The id is copied and the row looked up anew after the list has moved, so inChapter need not
  // stay valid that long.
  const std::string classID = inChapter.ClassID;
  const int index = IndexOf(classID);
  auto it = CenterScrollRectMap.find(inChapter.AreaID);
  // Centring is optional: a chapter that is not in the list shown still gets its stage list
  // opened.
  if (index >= 0 && it != CenterScrollRectMap.end() && it->second) it->second->ProcessCenter(index, true);
  if (const SceneClassStaticData* chapter = SceneClassStaticData::GetStaticData(classID))
    AdventureSubListUIControl::ShowPanel(chapter, nullptr, true);
}
