/*
 * Lets the player choose a server and hands its id to a callback, with an empty string when no
 * choice could be made. The static ShowPanel opens the screen and Show requests the list, fills
 * the rows and selects a server. The current choice lives in GameControl's SelectDBInfo, which the
 * rows read to set their toggles, while NowDBInfo keeps the server chosen when the list arrived.
 * The ways out after opening lead through Finish, which closes the panel and then answers.
 */
#include "startup/screens/ServerSelectPanel.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/core/EngineHelper.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"

#include <algorithm>

namespace {

void Show(engine::Component* part, bool show) {
  if (part) EngineHelper::SetActivity(part->gameObject(), show);
}

// Servers are compared by id alone, so a changed name or status still means the same server.
bool SameServer(const DBInfo& a, const DBInfo& b) { return a._id == b._id; }

}  // namespace

// Keeps its own copy, which OnSelect later reads back through DBInfo(). A New server turns on the
// good light as well as the LeftNew mark; a status that matches none of the four turns all of them
// off.
void ServerInfoUI::SetDBInfo(const ::DBInfo& inInfo) {
  _DBInfo = inInfo;
  EngineHelper::SetTextValue(Name.get(), _DBInfo.Name);
  EngineHelper::SetTextValue(Status.get(), _DBInfo.StatusText());
  const std::string& status = _DBInfo.Status;
  Show(GoodLight.get(), status == DBInfo::Good || status == DBInfo::New);
  Show(BusyLight.get(), status == DBInfo::Busy);
  Show(UpdateLight.get(), status == DBInfo::Update);
  EngineHelper::SetActivity(LeftNew.get(), status == DBInfo::New);
}

void ServerSelectPanel::ShowPanel(std::string inIniID, std::string inChannel, Answer inCallback) {
  (void)inChannel;
  // The check for an existing application object comes first, because Instance() would otherwise
  // create one just to read its state.
  const bool atLogin = !GameControl::IsNotInit_ForBot() &&
                       GameControl::Instance()->CurrentGameState() == GameControl::GameState::LoginState;
  CanvasControl* canvas = atLogin ? CanvasControl::Instance() : CanvasControl::TopCanva();
  // Shared, so the early return below and the panel's callback can use the same answer, whichever
  // of them gets to run.
  auto answer = std::make_shared<Answer>(std::move(inCallback));
  if (!canvas) {
    engine::Log::Error("[ServerSelectPanel] no canvas to show the server list on");
    if (*answer) (*answer)(std::string());
    return;
  }
  canvas->ShowPanelAsync<ServerSelectPanel>(std::string(Name), true, [answer, inIniID](ServerSelectPanel* panel) {
    if (!panel) {
      engine::Log::Error("[ServerSelectPanel] the server list cannot be shown");
      if (*answer) (*answer)(std::string());
      return;
    }
    // Callback and InitID are set before Show, which may finish at once and needs the callback
    // then.
    panel->Callback = std::move(*answer);
    panel->InitID = inIniID;
    panel->Show();
  });
}

void ServerSelectPanel::Awake() {
  if (engine::RecyclingScrollList* list = ScrollList.get()) {
    engine::Ref<ServerSelectPanel> self(this);
    // A fillCell that is already set is kept, whereas cellCreated is replaced.
    if (!list->fillCell)
      list->fillCell = [self](engine::Transform* cell, int index) {
        auto* row = cell->gameObject()->GetComponent<ServerInfoUI>();
        if (self && row) self->DisplayItem(*row, index);
      };
    // The listener is added when a cell is made and not when it is filled: cells are reused for
    // other rows, and adding it at each fill would call OnSelect several times for one click.
    list->cellCreated = [self](engine::Transform* cell) {
      engine::Ref<ServerInfoUI> row(cell->gameObject()->GetComponent<ServerInfoUI>());
      if (row && row->SelectToggle)
        row->SelectToggle->onValueChanged.AddListener([self, row](bool) {
          if (self && row) self->OnSelect(*row);
        });
    };
  }
  SetRowCount(0);
  RefillCells(0);
  EngineHelper::SetActivity(Panel.get(), false);
}

void ServerSelectPanel::Show() {
  if (GameControl::IsNotInit_ForBot()) {
    Finish(std::string());
    return;
  }
  ConnectionUI::Show();
  engine::Ref<ServerSelectPanel> self(this);
  GameControl::Instance()->AccountManager->GetDBList([self](const WWWError* inError, const DBInfoContainer* inList) {
    // Hidden before the check of self, so the waiting display also goes away when the panel was
    // destroyed during the request.
    ConnectionUI::Hide();
    if (!self) return;
    ServerSelectPanel& panel = *self;
    if (inError || !inList || inList->Infos.empty()) {
      if (inError)
        engine::Log::Errorf("[ServerSelectPanel] the server list request failed: {}", inError->ID);
      else
        engine::Log::Error("[ServerSelectPanel] the server list is empty");
      panel.Finish(std::string());
      return;
    }
    // A single server is taken without asking, except in the Korea edition, where the list is
    // shown even for one.
    if (inList->Infos.size() == 1 && MiscSetting::Instance().GameArea != GameArea::Korea) {
      panel.SetNowSelectDBInfo(inList->Infos.front());
      panel.Finish(inList->Infos.front()._id);
      return;
    }
    panel.DBInfos = *inList;
    panel.AllDBs = inList->Infos;
    if (panel.ChannelToggle) panel.ChannelToggle->SetIsOnWithoutNotify(false);
    if (panel.AllToggle) panel.AllToggle->SetIsOnWithoutNotify(true);
    panel.SetRowCount(static_cast<int>(panel.AllDBs.size()));

    auto saved = std::find_if(panel.AllDBs.begin(), panel.AllDBs.end(),
                              [&](const ::DBInfo& info) { return info._id == panel.InitID; });
    // Copied before the sort moves the entries. Without a saved match it takes the last server in
    // the order received: for "9", "10" that is "10", which the sort then puts at row 0.
    panel.NowDBInfo = saved != panel.AllDBs.end() ? *saved : inList->Infos.back();
    // As text, so "10" lists before "9".
    std::stable_sort(panel.AllDBs.begin(), panel.AllDBs.end(),
                     [](const ::DBInfo& a, const ::DBInfo& b) { return a._id < b._id; });

    // Selected before the rows are filled, so the preselected row shows on.
    panel.SetNowSelectDBInfo(panel.NowDBInfo);
    panel.RefillCells(panel.GetSelectIndex(panel.NowDBInfo));
    engine::Log::Infof("DBCount:{}", panel.AllDBs.size());
    if (panel.ChannelToggle) EngineHelper::SetActivity(panel.ChannelToggle->gameObject(), false);
  });
}

// Opens the inner list of a screen that is already loaded, from the servers in hand and without a
// new request.
void ServerSelectPanel::ShowPanel() {
  EngineHelper::SetActivity(Panel.get(), true);
  SetRowCount(static_cast<int>(AllDBs.size()));
  // Reopening the list drops a selection made before it was closed.
  SetNowSelectDBInfo(NowDBInfo);
  RefillCells(GetSelectIndex(NowDBInfo));
}

// An unknown server gives the last row. With no servers the result is -1, which RefillCells
// records as a FirstShownIndex of 0.
int ServerSelectPanel::GetSelectIndex(const ::DBInfo& inInfo) const {
  for (std::size_t i = 0; i < AllDBs.size(); ++i)
    if (SameServer(AllDBs[i], inInfo)) return static_cast<int>(i);
  return static_cast<int>(AllDBs.size()) - 1;
}

// Stores a fresh copy, so a holder of the previous pointer keeps its values. NowDBInfo is left
// alone, which is what lets the member ShowPanel go back to it.
void ServerSelectPanel::SetNowSelectDBInfo(const ::DBInfo& inDBInfo) {
  if (!GameControl::IsNotInit_ForBot()) GameControl::Instance()->SelectDBInfo = std::make_shared<::DBInfo>(inDBInfo);
  EngineHelper::SetTextValue(NowServerName.get(), inDBInfo.Name);
}

void ServerSelectPanel::DisplayItem(ServerInfoUI& inRow, int inIndex) {
  if (inIndex < 0 || inIndex >= static_cast<int>(AllDBs.size())) return;
  inRow.SetDBInfo(AllDBs[static_cast<std::size_t>(inIndex)]);
  const std::shared_ptr<::DBInfo> selected =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->SelectDBInfo;
  // Set without notifying, since filling a row is not a click and must not reach OnSelect.
  if (engine::Toggle* toggle = inRow.SelectToggle.get())
    toggle->SetIsOnWithoutNotify(selected && selected->_id == inRow.DBInfo()._id);
}

void ServerSelectPanel::OnSelect(ServerInfoUI& inUI) {
  engine::Toggle* toggle = inUI.SelectToggle.get();
  if (!toggle) return;
  if (toggle->isOn()) {
    // The selection changes before the other toggles are reset. Should the previous row report
    // that it was switched off, its id no longer matches and the branch below does nothing.
    SetNowSelectDBInfo(inUI.DBInfo());
    EngineHelper::ResetAllToggle(toggle);
    return;
  }
  // The selected server cannot be switched off: the refill switches it on again.
  const std::shared_ptr<::DBInfo> selected =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->SelectDBInfo;
  if (selected && selected->_id == inUI.DBInfo()._id) RefillCells(0);
}

void ServerSelectPanel::OnToggle() {
  SetRowCount(static_cast<int>(AllDBs.size()));
  RefillCells(GetSelectIndex(NowDBInfo));
}

void ServerSelectPanel::OnConfirm() {
  // This local pointer keeps the entry alive through Finish, which takes the id by reference while
  // the answer may replace SelectDBInfo.
  const std::shared_ptr<::DBInfo> selected =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->SelectDBInfo;
  if (!selected) {
    engine::Log::Warning("[ServerSelectPanel] confirm with no server selected");
    return;
  }
  Finish(selected->_id);
}

void ServerSelectPanel::Finish(const std::string& inDBID) {
  // Hidden first: the answer may open the next screen or this one again.
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  // Callback is emptied before the call, so one opening answers at most once, and a new callback
  // set during the answer is not wiped out.
  Answer answer = std::exchange(Callback, nullptr);
  if (answer) answer(inDBID);
}

// Sets the count alone; the rows change with the next RefillCells, so callers set the count first.
void ServerSelectPanel::SetRowCount(int inCount) {
  if (ScrollList) ScrollList->totalCount = inCount;
}

void ServerSelectPanel::RefillCells(int inStartIndex) {
  FirstShownIndex = std::max(0, inStartIndex);
  if (ScrollList) ScrollList->RefillCells(inStartIndex);
}

// Cells without a ServerInfoUI are left out, so the result can be shorter than the list's shown
// cells.
std::vector<ServerInfoUI*> ServerSelectPanel::ShownRows() const {
  std::vector<ServerInfoUI*> shown;
  if (const engine::RecyclingScrollList* list = ScrollList.get())
    for (engine::Transform* cell : list->ShownCells())
      if (auto* row = cell->gameObject()->GetComponent<ServerInfoUI>()) shown.push_back(row);
  return shown;
}

// Escape hides the inner list and does not call Finish: the screen stays open and its callback is
// still waiting for an answer.
void ServerSelectPanel::Update() {
  if (Panel && Panel->activeSelf() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
    EngineHelper::SetActivity(Panel.get(), false);
}
