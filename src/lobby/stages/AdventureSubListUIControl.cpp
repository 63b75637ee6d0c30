/*
 * Runs the stage list of one chapter together with the detail pane of the selected stage. Opening
 * is asynchronous: ShowPanel waits for the panel, then SelectClass rebuilds the list of stage ids,
 * picks a stage and passes it to ProcessInfo, which records the selection and draws its details.
 * The scroll list calls back into DisplayItem for each cell, and a tap on a row leads back to
 * ProcessInfo. The chapter and the stage are held as ids and looked up in the tables on each use,
 * so the selection must be set before the rows and the background are drawn. The toolbar's list of
 * re-openers is shared with other panels, and its last entry is kept in step with the selection.
 */
#include "lobby/stages/AdventureSubListUIControl.h"

#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/DropManagerStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/stages/AdventureAttPanel.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "quests/TeachingControl.h"
#include "quests/model/TeachingStaticData.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace {

using eType = SceneStaticData::eType;

// Null while GameControl is not set up, so every caller has to cope with having no account.
AccountData* Account() { return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData(); }

std::string VersionInfo() {
  const AccountData* account = Account();
  return account ? account->VersionControlInfo : std::string();
}

// The training list has no chapter of its own, and both an empty id and "0" stand for it.
bool IsTraining(std::string_view inClassID) { return inClassID.empty() || inClassID == "0"; }

bool IsBattleType(eType inType) {
  return inType == eType::Normal || inType == eType::Elite || inType == eType::SideStoryNormal ||
         inType == eType::SideStoryElite;
}

// Brings both spellings of the training list to one value, so "0" and an empty id compare equal
// while "3" stays "3".
std::string ChapterID(std::string_view inClassID) { return IsTraining(inClassID) ? std::string() : std::string(inClassID); }

// The day's reset prices; a cell that is not a list of whole numbers offers
// no reset rather than a wrong price.
std::vector<int> ResetPrices(const SceneStaticData& inStage) {
  std::vector<int> prices;
  if (inStage.ResetCost.empty()) return prices;
  std::string_view rest = inStage.ResetCost;
  while (true) {
    // Without a further dash, find gives npos and substr takes all that is left, which is the last
    // price.
    const size_t dash = rest.find('-');
    const std::string_view piece = rest.substr(0, dash);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number: "10-20-50" gives 10, 20 and 50, while "10a", "10--20" and
    // "10-" give an empty list. A number too large for an int is refused through the error code.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0) {
      engine::Log::Warningf("[AdventureSubListUIControl] stage {}: ResetCost '{}' is not a price list", inStage.ID,
                            inStage.ResetCost);
      return {};
    }
    prices.push_back(value);
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  return prices;
}

// Keeps the last page full. If VisibleRows were 5, index 10 of 12 rows would start at 7, and any
// index in a list of 3 would start at 0, because the negative limit is raised to zero.
int StartIndex(int inIndex, int inCount) {
  return std::max(std::min(inIndex, inCount - AdventureSubListUIControl::VisibleRows), 0);
}

}  // namespace

// Opens the list on a chapter and lets SelectClass choose the stage. The callback, if given, is
// also called with null when there is no canvas, chapter or panel, so a caller waiting on it is
// not left hanging.
void AdventureSubListUIControl::ShowPanel(const ::SceneClassStaticData* inChapter, PanelCallback inCallback,
                                          bool IsNormalType) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas || !inChapter) {
    if (!canvas) engine::Log::Warning("[AdventureSubListUIControl] no canvas to open the stage list on");
    if (inCallback) inCallback(nullptr);
    return;
  }
  // Only the id goes into the callback, which runs later and looks the chapter up again.
  const std::string classID = inChapter->ClassID;
  canvas->ShowPanelAsync<AdventureSubListUIControl>(
      std::string(Name), [classID, IsNormalType, callback = std::move(inCallback)](AdventureSubListUIControl* panel) {
        const ::SceneClassStaticData* chapter = ::SceneClassStaticData::GetStaticData(classID);
        if (!panel || !chapter) {
          if (callback) callback(nullptr);
          return;
        }
        if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
        // A reused panel may still hold a stage from its last use. With that cleared, SelectClass
        // picks the last stage of the chapter that has a record.
        panel->_SelectSceneID.reset();
        // SelectClass sets the chapter only when none is set, so a reused panel would otherwise
        // keep the previous title.
        panel->SetSceneClassStaticData(chapter);
        panel->_KeepReOpeners = true;
        panel->SelectClass(chapter->ClassID, IsNormalType ? chapter->SceneNormalType() : chapter->SceneEliteType(),
                           true);
        panel->_KeepReOpeners = false;
        if (callback) callback(panel);
        // The panel's own re-opener is added after the selection is drawn. It holds the chapter id
        // and the mode, and it reports that it has finished even when the panel could not be
        // opened, because ShowPanel calls back in that case too.
        LobbyToolBar::SaveLoadActions().push_back([classID, IsNormalType](std::function<void()> inFinish) {
          ShowPanel(::SceneClassStaticData::GetStaticData(classID), [inFinish](AdventureSubListUIControl*) {
            if (inFinish) inFinish();
          }, IsNormalType);
        });
      });
}

// Opens the list on a given stage, whose own chapter and type decide what is listed. If the id no
// longer finds a stage when the panel arrives, the selection is left alone and the callback still
// receives the panel.
void AdventureSubListUIControl::ShowPanel(const SceneStaticData* inStage, PanelCallback inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas || !inStage) {
    if (!canvas) engine::Log::Warning("[AdventureSubListUIControl] no canvas to open the stage list on");
    if (inCallback) inCallback(nullptr);
    return;
  }
  const std::string stageID = inStage->ID;
  canvas->ShowPanelAsync<AdventureSubListUIControl>(
      std::string(Name), [stageID, callback = std::move(inCallback)](AdventureSubListUIControl* panel) {
        if (!panel) {
          if (callback) callback(nullptr);
          return;
        }
        if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
        panel->_KeepReOpeners = true;
        panel->SelectStage(SceneStaticData::GetStaticData(stageID));
        panel->_KeepReOpeners = false;
        if (callback) callback(panel);
        LobbyToolBar::SaveLoadActions().push_back([stageID](std::function<void()> inFinish) {
          ShowPanel(SceneStaticData::GetStaticData(stageID), [inFinish](AdventureSubListUIControl*) {
            if (inFinish) inFinish();
          });
        });
      });
}

// Null both when nothing is selected and when the id is not in the table.
SceneStaticData* AdventureSubListUIControl::SelectStaticData() const {
  return _SelectSceneID ? SceneStaticData::GetStaticData(*_SelectSceneID) : nullptr;
}

const ::SceneClassStaticData* AdventureSubListUIControl::SceneClassStaticData() const {
  return _ClassID ? ::SceneClassStaticData::GetStaticData(*_ClassID) : nullptr;
}

void AdventureSubListUIControl::SetSceneClassStaticData(const ::SceneClassStaticData* inChapter) {
  if (inChapter) _ClassID = inChapter->ClassID;
  else _ClassID.reset();
}

void AdventureSubListUIControl::Start() {
  gameObject()->set_name("AdventureSubListUIControl");
  const VersionControlManager* switches = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->VersionControlManager();
  EngineHelper::SetActivity(GmPassButton.get(),
                            switches && switches->IsVersionActive(VersionControlManager::GMPassStageVerID));
  // A request left with StageControl, such as going on to the next stage, is carried out before
  // the first positioning, so that positioning finds the right stage.
  if (StageControl* stages = StageControl::Current()) OpenFunction(stages->OpenUIFunction());
  StartFirstOpen();
}

void AdventureSubListUIControl::OnEnable() {
  // Enabled by a new opening (whose re-opener follows) or by Back (whose last
  // re-opener is already this stage's): the re-openers stay as they are.
  _KeepReOpeners = true;
  // Forced, because the selected id has not changed and an ordinary call would return at once,
  // leaving old attempt counts on screen. With nothing selected yet the call does nothing.
  ProcessInfo(SelectStaticData(), true);
  _KeepReOpeners = false;
}

// Records the stage before listing its chapter, so that SelectClass finds it in the new list,
// keeps it and scrolls to it instead of choosing one itself.
void AdventureSubListUIControl::SelectStage(const SceneStaticData* inStage) {
  if (!inStage) return;
  _SelectSceneID = inStage->ID;
  SetSceneClassStaticData(::SceneClassStaticData::GetStaticData(inStage->ClassID));
  SelectClass(inStage->ClassID, inStage->Type(), true);
}

// Rebuilds the list for a chapter and a type, then redraws everything that depends on it. IsReset
// says whether the mode toggles must be brought into line; it is false when the player has just
// pressed one of them.
void AdventureSubListUIControl::SelectClass(const std::string& inClassID, eType inType, bool IsReset) {
  if (!SceneClassStaticData()) SetSceneClassStaticData(::SceneClassStaticData::GetStaticData(inClassID));
  if (const ::SceneClassStaticData* chapter = SceneClassStaticData())
    EngineHelper::SetTextValue(ClassNameText.get(), chapter->Title() + " " + chapter->SubTitle());
  engine::RecyclingScrollList* list = StageList.get();
  // The fill callback is installed once per list and must be there before RefillCells asks for
  // rows. It holds a checked reference, so a call after the panel is gone does nothing.
  if (list && !list->fillCell) {
    const engine::Ref<AdventureSubListUIControl> self(this);
    list->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  SelectClassID = inClassID;

  StaticDataList.clear();
  SceneStaticData* chosen = nullptr;
  int index = 0;
  if (IsTraining(inClassID)) {
    // Training lists at most two fixed stages, and either may be missing from the tables. The
    // tutorial is preferred as the selection, and the index stays 0 for both.
    SceneStaticData* tutorial = SceneStaticData::S1_0_StaticData();
    SceneStaticData* skillTest = SceneStaticData::TestSkillStaticData();
    for (SceneStaticData* stage : {tutorial, skillTest})
      if (stage) StaticDataList.push_back(stage->ID);
    chosen = tutorial ? tutorial : skillTest;
  } else {
    const std::vector<SceneStaticData*> stages = SceneStaticData::GetStaticDataByClassID(inClassID, inType, VersionInfo());
    for (SceneStaticData* stage : stages) StaticDataList.push_back(stage->ID);
    SceneStaticData* selected = SelectStaticData();
    auto same = selected ? std::find(stages.begin(), stages.end(), selected) : stages.end();
    // The current selection survives only if it is in the new list and matches both chapter and
    // type. Switching from normal to elite therefore falls through to the search below.
    if (selected && same != stages.end() && ChapterID(selected->ClassID) == ChapterID(inClassID) &&
        selected->Type() == inType) {
      chosen = selected;
      index = static_cast<int>(same - stages.begin());
    } else {
      const AccountData* account = Account();
      // Searches from the end for the furthest stage with a record. With six stages and records
      // for the first three, indexes 5, 4 and 3 fail and index 2 is chosen. Without an account the
      // loop does not run, and the first stage is taken.
      for (int i = static_cast<int>(stages.size()) - 1; i >= 0 && account; --i)
        if (account->GetSceneData(stages[static_cast<size_t>(i)]->ID)) {
          chosen = stages[static_cast<size_t>(i)];
          index = i;
          break;
        }
      if (!chosen && !stages.empty()) chosen = stages.front();
    }
  }
  // Must come before the refill, because DisplayItem compares each row with the recorded
  // selection. An empty list leaves nothing chosen, and ProcessInfo then changes nothing.
  ProcessInfo(chosen, true);
  const int count = static_cast<int>(StaticDataList.size());
  if (list) {
    list->totalCount = count;
    list->RefillCells(StartIndex(index, count));
  }
  // The toggles are left alone while a StageControl request is still pending. OpenFunction clears
  // that request before it selects its stage, so its own pass through here does set them.
  if (IsReset && (!StageControl::Current() || StageControl::Current()->OpenUIFunction().empty()))
    ProcessTapMode(inClassID, inType);
  // The background belongs to the selected stage, so it is requested only after the selection has
  // been made.
  StartBackground();
  ProcessClassStar();
  StartFirstOpen();
}

void AdventureSubListUIControl::ProcessTapMode(const std::string& inClassID, eType inType) {
  if (IsTraining(inClassID)) {
    // Training has no normal and elite lists to choose between, so the switch is hidden.
    EngineHelper::SetActivity(TapModeObj.get(), false);
    return;
  }
  EngineHelper::SetActivity(TapModeObj.get(), true);
  engine::Toggle* normal = NormalToggle.get();
  engine::Toggle* elite = EliteToggle.get();
  // While the toggles are not interactable, OnClickMode ignores the change
  // events this causes.
  if (normal) normal->interactable = false;
  // Both toggles are locked before either is changed, because OnClickMode reads the two together.
  // An event raised while Elite was on and still interactable would start another SelectClass
  // inside this one.
  if (elite) elite->interactable = false;
  if (normal) normal->SetIsOn(inType == eType::Normal || inType == eType::SideStoryNormal);
  if (elite) elite->SetIsOn(inType == eType::Elite || inType == eType::SideStoryElite);
  if (normal) normal->interactable = true;
  if (elite) elite->interactable = true;
}

// Turns the toggles into a stage type. Elite is tested first, and anything else counts as normal
// unless the normal toggle is locked. A chapter with an area id is a side story and uses the side
// story types, which are listed separately.
void AdventureSubListUIControl::OnClickMode() {
  const ::SceneClassStaticData* chapter = SceneClassStaticData();
  const bool side = chapter && !chapter->AreaID.empty();
  eType type;
  if (EliteToggle && EliteToggle->isOn() && EliteToggle->interactable) {
    type = side ? eType::SideStoryElite : eType::Elite;
  } else {
    if (!NormalToggle || !NormalToggle->interactable) return;
    type = side ? eType::SideStoryNormal : eType::Normal;
  }
  SelectClass(SelectClassID, type, false);
}

// Makes a stage the selected one and redraws the details. A null stage is ignored, and an unforced
// call for the stage already selected returns early, so callers that need fresh counts must force
// it.
void AdventureSubListUIControl::ProcessInfo(SceneStaticData* inStage, bool IsForce) {
  if (!inStage) return;
  if (!IsForce && _SelectSceneID && *_SelectSceneID == inStage->ID) return;
  _SelectSceneID = inStage->ID;
  const std::string stageID = inStage->ID;

  // While the panel opens, the last re-opener is the previous panel's (this
  // panel's own is appended once it is shown); replacing it would lose that
  // panel after a battle.
  std::vector<LobbyToolBar::ReOpener>& reopeners = LobbyToolBar::SaveLoadActions();
  if (!reopeners.empty() && !_KeepReOpeners) {
    reopeners.back() = [stageID](std::function<void()> inFinish) {
      ShowPanel(SceneStaticData::GetStaticData(stageID), [inFinish](AdventureSubListUIControl*) {
        if (inFinish) inFinish();
      });
    };
  }

  // The loader refuses a table path that climbs out of the resource root.
  ItemIconControl::GetIconSrpite("UI/MonsterImage/" + inStage->BossPicture, MonsterImage.get(), &_IconAsync);

  if (StageList) {
    // Updates rows that already exist; those filled later get their state from DisplayItem. If the
    // list has no content object, the search starts from the list itself.
    engine::GameObject* content = StageList->content ? StageList->content.get() : StageList->gameObject();
    for (AdventureSubListObject* row : content->GetComponentsInChildren<AdventureSubListObject>(true))
      row->SetSelect(row->SceneID() == stageID);
  }

  const eType type = inStage->Type();
  EngineHelper::SetActivity(BattleInfo.get(), IsBattleType(type));
  EngineHelper::SetActivity(StoryInfo.get(), type == eType::Story);
  EngineHelper::SetActivity(TeachingInfo.get(), type == eType::Tutorial);
  EngineHelper::SetActivity(TestSkillInfo.get(), type == eType::SkillTest);
  // For battle types this is only a first value, replaced further down by whether the account has
  // a record of the stage.
  EngineHelper::SetActivity(BattleButton.get(), type != eType::Story);
  EngineHelper::SetActivity(StoryButton.get(), type == eType::Story);

  if (IsBattleType(type)) {
    const AccountData* account = Account();
    const SceneData* record = account ? account->GetSceneData(stageID) : nullptr;
    const LevelEventStaticData* level = account ? account->NowLevel() : nullptr;
    // With no account or no level entry this is 0, so any stage with a positive minimum level
    // shows it in red.
    const int accountLevel = level ? level->Level : 0;
    EngineHelper::SetTextValue(BattleInfo_LevelText.get(), std::to_string(inStage->MinLevel));
    EngineHelper::SetTextColor(BattleInfo_LevelText.get(),
                               accountLevel < inStage->MinLevel ? engine::Color::red() : engine::Color::white());
    const int today = record ? record->ToDayTimes : 0;
    // A limited stage shows attempts left over the limit: a limit of 3 with 1 used today reads
    // "2/3". A limit below 1 means no limit, and only the number used today is shown.
    EngineHelper::SetTextValue(BattleInfo_ToDayCountText.get(),
                               inStage->PassLimit < 1 ? std::to_string(today)
                                                      : std::to_string(inStage->PassLimit - today) + "/" +
                                                            std::to_string(inStage->PassLimit));
    if (ItemListUIControl* drops = BattleInfo_ItemList.get())
      drops->SetItems(DropManagerStaticData::GetShowItemDrops(inStage->DropID, VersionInfo()));
    // A battle stage can be entered only once the account has a record of it, even one with no
    // attempts today.
    EngineHelper::SetActivity(BattleButton.get(), record != nullptr);
  } else if (type == eType::Story) {
    EngineHelper::SetTextValue(StoryInfo_Text.get(), inStage->SceneDesc());
  }
}

// Called by the list for each cell it shows, including recycled ones. An index outside the current
// ids, or a cell without a row component, is left untouched.
void AdventureSubListUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(StaticDataList.size())) return;
  AdventureSubListObject* row = inCell->gameObject()->GetComponent<AdventureSubListObject>();
  if (!row) return;
  const std::string& id = StaticDataList[static_cast<size_t>(inIndex)];
  row->SetSceneStaticData(SceneStaticData::GetStaticData(id));
  inCell->gameObject()->set_name("SceneID_" + id);
  const engine::Ref<AdventureSubListUIControl> self(this);
  // Set again on every fill, and it passes the row itself, so a tap acts on the stage the row
  // shows at that moment.
  row->onClick = [self](AdventureSubListObject* clicked) {
    if (self) self->OnClickObj(clicked);
  };
  // Has to follow SetSceneStaticData, which unselects the row; in the other order the selected
  // stage would lose its highlight.
  row->SetSelect(_SelectSceneID && *_SelectSceneID == id);
}

void AdventureSubListUIControl::OnClickObj(AdventureSubListObject* inRow) {
  // Not forced, so touching the row already selected does no work.
  if (inRow) ProcessInfo(inRow->GetSceneStaticData(), false);
}

void AdventureSubListUIControl::RefillFrom(int inIndex) {
  if (!StageList) return;
  // The count is set first, so that the refill and the start index work with the present number of
  // stages.
  StageList->totalCount = static_cast<int>(StaticDataList.size());
  StageList->RefillCells(StartIndex(inIndex, StageList->totalCount));
}

// Start and SelectClass both call this, in either order. The running flag keeps a second coroutine
// from starting, and an inactive panel waits for a later call.
void AdventureSubListUIControl::StartFirstOpen() {
  if (!IsFirstOpen || _FirstOpenRunning || !gameObject()->activeInHierarchy()) return;
  StartCoroutine(CoProcessFirstOpen());
}

// Scrolls to the selected stage once, after the panel has first opened. It waits until a stage is
// selected and then for half a second before it refills the list.
engine::Task AdventureSubListUIControl::CoProcessFirstOpen() {
  if (!IsFirstOpen) co_return;
  _FirstOpenRunning = true;
  while (!SelectStaticData()) co_yield engine::NextFrame{};
  co_yield engine::WaitForSeconds{0.5f};
  _FirstOpenRunning = false;
  // Read again after the wait, because the player may have picked another stage or mode meanwhile.
  // If the stage is not in the list, the refill starts from the top.
  const SceneStaticData* selected = SelectStaticData();
  const auto it = selected ? std::find(StaticDataList.begin(), StaticDataList.end(), selected->ID) : StaticDataList.end();
  RefillFrom(it == StaticDataList.end() ? 0 : static_cast<int>(it - StaticDataList.begin()));
  // Cleared last, so later openings and mode changes skip this positioning.
  IsFirstOpen = false;
}

void AdventureSubListUIControl::StartBackground() {
  // The counter rises even when the stage has no picture, so a load still under way for an earlier
  // stage is dropped. If request 1 arrives after request 2 was made, its number no longer matches.
  const int request = ++_BgRequest;
  const SceneStaticData* stage = SelectStaticData();
  if (!BgParent || !stage || stage->BgPicture.empty()) return;
  const engine::Ref<AdventureSubListUIControl> self(this);
  FileSystem::Instance().LoadGameObjectAsync(
      "UI/UI_BG/Stage/" + stage->BgPicture, [self, request](engine::GameObject* inTemplate) {
        if (!self || !inTemplate || request != self->_BgRequest || !self->BgParent) return;
        engine::GameObject* parent = self->BgParent->gameObject();
        // The old background is removed only when its replacement has arrived, so the panel is not
        // bare while loading.
        EngineHelper::DestroyAllChild(parent);
        if (engine::GameObject* copy = FileSystem::InstantiateObject(inTemplate))
          copy->transform()->SetParent(parent->transform(), false);
      });
}

// Carries out a request text that contains NextStageKey and returns whether it led to a stage.
// Other texts are refused without being cleared.
bool AdventureSubListUIControl::OpenFunction(const std::string& inFunction) {
  if (inFunction.empty() || inFunction.find(NextStageKey) == std::string::npos) return false;
  const size_t dash = inFunction.find('-');
  const size_t next = inFunction.find('-', dash + 1);
  // The id lies between the first dash and the second, or the end: "key-102-x" and "key-102" both
  // give "102". With no dash at all, npos + 1 wraps to 0 and the whole text is taken as the id.
  const std::string id = inFunction.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
  SceneStaticData* stage = SceneStaticData::GetStaticData(id);
  // Cleared before the lookup is judged, so a request is tried once even if its stage is unknown.
  // SelectClass also reads this text, and sets the toggles only when it is empty.
  if (StageControl* stages = StageControl::Current()) stages->SetOpenUIFunction("");
  if (!stage) return false;
  AdventureListUIControl::GetPanel([id](AdventureListUIControl* chapters) {
    if (!chapters) return;
    // The chapter list is moved to the stage's chapter and then hidden, leaving this panel in
    // front.
    chapters->SetSelectClass(SceneStaticData::GetStaticData(id));
    EngineHelper::SetActivity(chapters->gameObject(), false);
  });
  ProcessInfo(stage, true);
  SelectStage(stage);
  const AccountData* account = Account();
  for (int32_t teaching : TeachingStaticData::GetStaticDataList_BackToStage())
    if (!account || !account->CheckScenePass(id)) TeachingControl::StartTeach(std::to_string(teaching));
  return true;
}

void AdventureSubListUIControl::ChangeClass(int inStep) {
  std::vector<LobbyToolBar::ReOpener>& reopeners = LobbyToolBar::SaveLoadActions();
  // ShowPanel adds a re-opener for the chapter it opens, so this panel's entry is taken off first.
  // Otherwise each step left or right would leave one more entry behind.
  if (!reopeners.empty()) reopeners.pop_back();
  const ::SceneClassStaticData* listed = SceneClassStaticData();
  // The steps stay within the chapters of the same area; an empty area id is used when no chapter
  // is set.
  const std::string areaID = listed ? listed->AreaID : std::string();
  const std::vector<const ::SceneClassStaticData*> chapters =
      ::SceneClassStaticData::GetStaticDataList(areaID, VersionInfo());
  if (chapters.empty()) return;
  const auto at = std::find(chapters.begin(), chapters.end(), listed);
  const int i = at == chapters.end() ? -1 : static_cast<int>(at - chapters.begin());
  const int n = static_cast<int>(chapters.size());
  // The steps wrap around. With four chapters, right from index 3 gives 4 and becomes 0, while
  // left from index 0 gives -1 and becomes 3. A current chapter that is not in the list starts
  // from the first going right and from the last going left.
  int target = i + inStep;
  if (inStep > 0 && target >= n) target = 0;
  if (inStep < 0 && target < 0) target = n - 1;
  if (i < 0) target = inStep > 0 ? 0 : n - 1;
  bool normal = true;
  if (listed && !listed->ClassID.empty()) {
    const SceneStaticData* selected = SelectStaticData();
    const eType type = selected ? selected->Type() : eType::None;
    // The mode carries over, so stepping from a normal stage opens the next chapter's normal list.
    normal = type == eType::Normal || type == eType::SideStoryNormal;
  }
  ShowPanel(chapters[static_cast<size_t>(target)], nullptr, normal);
}

void AdventureSubListUIControl::OnClickChangeClassRight() { ChangeClass(1); }

void AdventureSubListUIControl::OnClickChangeClassLeft() { ChangeClass(-1); }

void AdventureSubListUIControl::OnClickAttrPanel() { AdventureAttPanel::ShowPanel(nullptr); }

// The entry panel arrives later, so the stage goes in by id and is looked up again. It is set
// before Reset, which prepares the panel for it.
void AdventureSubListUIControl::OpenEnterScene(const SceneStaticData& inStage) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  const std::string stageID = inStage.ID;
  canvas->ShowPanelAsync<EnterSceneUIControl>(std::string(EnterSceneUIControl::Name), [stageID](EnterSceneUIControl* panel) {
    if (!panel) return;
    panel->SetEnterSceneStaticData(SceneStaticData::GetStaticData(stageID));
    panel->Reset();
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
  });
}

// Decides what the enter button does, in a fixed order: the tutorial asks for confirmation, the
// skill test opens its entry panel directly, and other stages go through the daily limit. At the
// limit, the player is offered a paid reset or told that none is left.
void AdventureSubListUIControl::OnEnterScene() {
  SceneStaticData* stage = SelectStaticData();
  if (!stage) return;
  const eType type = stage->Type();
  if (type == eType::Tutorial) {
    MessageBoxControl::CheckMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                    LocalizationText::Get("UI_MsgBox_PlayFirstScene"),
                                    [](MessageBoxControl::eMessageBoxResult inResult) {
                                      if (inResult != MessageBoxControl::eMessageBoxResult::Yes) return;
                                      // The stage and the stage control are looked up when the
                                      // player answers, since either may have gone while the box
                                      // was open.
                                      const SceneStaticData* first = SceneStaticData::S1_0_StaticData();
                                      StageControl* stages = StageControl::Current();
                                      if (!first || !stages) return;
                                      stages->LoadLevelAsync(std::make_shared<LoadLevelInfo>(first->ID),
                                                             NewLoadingPanel::LoadingType::TeachingMode, false, false);
                                    });
    return;
  }
  if (type == eType::SkillTest) {
    OpenEnterScene(*stage);
    return;
  }
  const AccountData* account = Account();
  const SceneData* record = account ? account->GetSceneData(stage->ID) : nullptr;
  const std::vector<int> prices = record ? ResetPrices(*stage) : std::vector<int>{};
  // Attempts remain when there is no limit, no record, or fewer runs today than the limit. With a
  // limit of 3, a count of 2 goes on to the energy check and a count of 3 goes on to the reset
  // prices.
  if (stage->PassLimit <= 0 || !record || record->ToDayTimes < stage->PassLimit) {
    StageControl* stages = StageControl::Current();
    if (!stages) return;
    const std::string stageID = stage->ID;
    const engine::Ref<AdventureSubListUIControl> self(this);
    // Asks about the energy for one run. The entry panel opens only on a yes, and only if this
    // panel still exists.
    stages->CheckEnerge(stage, 1, [self, stageID](bool ok) {
      const SceneStaticData* now = SceneStaticData::GetStaticData(stageID);
      if (ok && self && now) self->OpenEnterScene(*now);
    });
    return;
  }
  // A missing record has already left through the branch above, so it can be read here without a
  // check. The lower bound of 0 keeps the value usable as an index.
  const int resets = std::max(record->ResetTimes, 0);
  // Each reset made today moves on to the next price. With prices 10 and 20, one earlier reset
  // makes the next cost 20, and after two there is nothing left to buy.
  if (!prices.empty() && resets >= static_cast<int>(prices.size())) {
    const std::string text = LocalizationText::Get("UI_MsgBox_ResetTimesNotEnough");
    MessageBoxControl::ShowMessage(text, text);
    return;
  }
  if (!prices.empty()) {
    const int price = prices[static_cast<size_t>(resets)];
    const std::string stageID = stage->ID;
    const engine::Ref<AdventureSubListUIControl> self(this);
    MessageBoxControl::ShowGoldMessage(
        LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::GetFormat("UI_MsgBox_TimesNotEnough", price),
        std::to_string(price),
        [self, stageID, price](MessageBoxControl::eMessageBoxResult inResult) {
          if (inResult != MessageBoxControl::eMessageBoxResult::Yes) return;
          // The price sent is the one the player agreed to in the box. The forced redraw
          // afterwards brings the attempts left up to date.
          EnterSceneUIControl::BuyPassReset(stageID, price, [self] {
            if (self) self->ProcessInfo(self->SelectStaticData(), true);
          });
        },
        true, "");
    return;
  }
  // Reached when the day's attempts are gone and the stage has no usable price list.
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::Get("UI_MsgBox_TimesUsedUp"));
}

// Plays the selected story at once; unlike OnEnterScene, it checks neither attempts nor energy
// here.
void AdventureSubListUIControl::OnLookStory() {
  const SceneStaticData* stage = SelectStaticData();
  StageControl* stages = StageControl::Current();
  if (!stage || !stages) return;
  // A story whose scene has not shipped would load nothing; the player is
  // told so rather than left pressing a button that does nothing.
  if (stage->LevelName.empty()) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_MsgBox_StageNoScene"));
    return;
  }
  stages->LoadLevelAsync(std::make_shared<LoadLevelInfo>(stage->ID), NewLoadingPanel::LoadingType::Random, false,
                         false);
}

void AdventureSubListUIControl::OnGmPassStage() {
  // The button shows only under the switch; the handler asks it again, and
  // the server alone decides whether the pass is allowed.
  const VersionControlManager* switches =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->VersionControlManager();
  // Switches exist only when GameControl is set up, so beyond this point its instance is used
  // without another test.
  if (!switches || !switches->IsVersionActive(VersionControlManager::GMPassStageVerID)) return;
  const SceneStaticData* stage = SelectStaticData();
  ::StageManager* manager = GameControl::Instance()->StageManager();
  if (!stage || !manager) return;
  // The type is kept from the moment of the press, so the answer reloads the same mode even if the
  // selection has changed by then.
  const eType type = stage->Type();
  const engine::Ref<AdventureSubListUIControl> self(this);
  auto answered = [self, type](const WWWError*, const SceneResultData* inResult) {
    if (!self) return;
    // The list is rebuilt after a failure as well as a success, so newly recorded stages show up.
    // The reward panel needs a result and is skipped without one.
    self->SelectClass(self->SelectClassID, type, true);
    if (inResult) ExtraRewardUIControl::ShowPanel("", inResult->ItemList, nullptr, true);
  };
  // Both kinds of story end through EndStory and every other type through EndGame, with the same
  // answer handler for both.
  if (type == eType::Story || type == eType::PetStory) manager->EndStory(stage->ID, true, answered);
  else manager->EndGame(stage->ID, "111", answered);
}
