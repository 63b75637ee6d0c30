/*
 * Keeps the stack of open lobby panels and moves through it. ShowPanel pushes a panel and places
 * the bar after it among the siblings; Back pops one panel, waiting for its hide animation if it
 * has an animator, and Home empties the stack. Removing panels also trims the process-wide
 * re-opener list, which CoLoadPrePanel takes over and replays one entry at a time. Instance()
 * gives a bar only after that bar's Start has run.
 */
#include "lobby/navigation/LobbyToolBar.h"

#include "app/GameControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "hero/screens/PlayerCardPanel.h"
#include "hero/screens/PlayerInfoPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/DescriptionPanel.h"
#include "quests/TeachingControl.h"
#include "quests/model/TeachingStaticData.h"
#include "store/screens/CustomStoreBuyUIControl.h"

#include <algorithm>
#include <memory>

namespace {

engine::Ref<LobbyToolBar>& Stored() {
  static engine::Ref<LobbyToolBar> instance;
  return instance;
}

void MoveLast(engine::Component* component) {
  if (component && component->transform()) component->transform()->SetAsLastSibling();
}

}  // namespace

LobbyToolBar* LobbyToolBar::Instance() { return Stored().get(); }

std::vector<LobbyToolBar::ReOpener>& LobbyToolBar::SaveLoadActions() {
  static std::vector<ReOpener> actions;
  return actions;
}

void LobbyToolBar::Start() {
  Stored() = this;
  HomePanel.reset();
  if (engine::Transform* parent = transform()->parent()) {
    // Only the first main screen found under the bar's parent counts; with none, HomePanel stays
    // null.
    for (LobbyMainUIControl* main : parent->gameObject()->GetComponentsInChildren<LobbyMainUIControl>(true)) {
      HomePanel = main->gameObject();
      break;
    }
  }
  EngineHelper::SetActivity(HomePanel.get(), true);
  EngineHelper::SetActivity(BackButton.get(), false);
  // The first re-login of a visit follows the change of the hour by up to
  // 1 s more, later ones by up to 3 s, so the players of one server do not
  // all come back in the same second.
  _NextLoginCountDown = DutyClocks().Random(0, 2);
}

void LobbyToolBar::OnDestroy() {
  PanelTitleMap.clear();
  // Cleared only if it still points here: when the next scene's bar has started before this one is
  // destroyed, the newer bar must stay registered.
  if (Stored().get() == this) Stored().reset();
}

bool LobbyToolBar::InHistory(const engine::GameObject* inObject) const {
  return inObject && std::any_of(HistoryPanels.begin(), HistoryPanels.end(),
                                 [inObject](const auto& panel) { return panel.get() == inObject; });
}

engine::GameObject* LobbyToolBar::NowPanel() const {
  return HistoryPanels.empty() ? nullptr : HistoryPanels.back().get();
}

void LobbyToolBar::ShowPanel(engine::GameObject* inPanel, bool IsHidePrePanel) {
  if (!inPanel) return;
  // Showing the current panel again only raises the bar. A second entry would make Back hide the
  // panel and then show the same one again.
  if (!HistoryPanels.empty() && HistoryPanels.back().get() == inPanel) {
    MoveLast(this);
    return;
  }
  EngineHelper::SetActivity(HomePanel.get(), false);
  if (!HistoryPanels.empty() && IsHidePrePanel) EngineHelper::SetActivity(HistoryPanels.back().get(), false);
  AddHistoryPanel(inPanel->name(), inPanel);
  ProcessShowPanel(inPanel);
}

void LobbyToolBar::AddHistoryPanel(std::string_view /*inLoadName*/, engine::GameObject* inPanel) {
  HistoryPanels.emplace_back(inPanel);
}

void LobbyToolBar::ProcessShowPanel(engine::GameObject* inPanel) {
  EngineHelper::SetActivity(inPanel, true);
  inPanel->transform()->SetAsLastSibling();
  EngineHelper::SetActivity(BackButton.get(), true);
  // Must come after the panel's own move to the end, or the panel would stand behind the bar in
  // sibling order and could cover it.
  MoveLast(this);
}

void LobbyToolBar::RemoveLastHistoryPanel() {
  if (HistoryPanels.empty()) return;
  EngineHelper::SetActivity(HistoryPanels.back().get(), false);
  HistoryPanels.pop_back();
  // Counted, not matched: re-openers are not tied to particular panels.
  std::vector<ReOpener>& actions = SaveLoadActions();
  // With 3 panels and 2 re-openers, the first removal leaves 2 and 2 and drops nothing; the second
  // leaves 1 panel against 2 re-openers, so the newest re-opener goes.
  if (HistoryPanels.size() < actions.size()) actions.pop_back();
}

// The re-openers go with the panels, so after Home there is nothing left to replay at the next
// lobby start.
void LobbyToolBar::ClearHistoryPanel() {
  for (auto it = HistoryPanels.rbegin(); it != HistoryPanels.rend(); ++it)
    EngineHelper::SetActivity(it->get(), false);
  HistoryPanels.clear();
  SaveLoadActions().clear();
}

bool LobbyToolBar::FireBackEvent() {
  if (!OnBackEvent || HistoryPanels.empty()) return false;
  OnBackEvent(HistoryPanels.back().get());
  return true;
}

void LobbyToolBar::OnBack() { StartCoroutine(CoBack()); }

engine::Task LobbyToolBar::CoBack() {
  // With one panel or none, Back is Home. OnHome fires the back event itself, so it must not be
  // fired before this branch.
  if (HistoryPanels.size() < 2) {
    OnHome();
    co_return;
  }
  FireBackEvent();
  // The handler of the back event may have changed the history, so it is looked at afresh.
  if (!HistoryPanels.empty()) {
    engine::GameObject* current = HistoryPanels.back().get();
    engine::Ref<engine::Animator> animator = current ? current->GetComponent<engine::Animator>() : nullptr;
    if (animator) {
      // The trigger takes effect when the animator next updates, hence one frame's wait before
      // asking about a transition. The animator is tested again on each round because the panel
      // may be destroyed meanwhile.
      animator->SetTrigger("Hide");
      co_yield engine::WaitForEndOfFrame{};
      while (animator && animator->IsInTransition(0)) co_yield engine::WaitForEndOfFrame{};
    }
    RemoveLastHistoryPanel();
  }
  if (!HistoryPanels.empty()) EngineHelper::SetActivity(HistoryPanels.back().get(), true);
}

void LobbyToolBar::OnHome() {
  TeachingControl::ResetNowTeachingID();
  // Has to run before the history is cleared: it passes on the last panel and does nothing when
  // the history is empty.
  FireBackEvent();
  ClearHistoryPanel();
  EngineHelper::SetActivity(HomePanel.get(), true);
  EngineHelper::SetActivity(BackButton.get(), false);
  for (int32_t id : TeachingStaticData::ContinueOnLobbyList()) TeachingControl::StartTeach(std::to_string(id));
  if (SimpleHeadPic) SimpleHeadPic->RefreshSelfIcon();
  RefreshPicFrame();
  ProcessCustomStoreADOnLobby();
}

std::string LobbyToolBar::NowTitle() const {
  if (PanelTitle && !PanelTitle->text.empty()) return PanelTitle->text;
  if (GameControl::IsNotInit_ForBot()) return {};
  const ::AccountData* data = GameControl::Instance()->AccountData();
  return data && data->Info ? data->Info->Name : std::string();
}

void LobbyToolBar::SetTitleHelper(std::string_view inPanel, std::string_view inHelper) {
  EngineHelper::SetTextValue(PanelTitle.get(), inPanel);
  HelperString = std::string(inHelper);
  EngineHelper::SetActivity(Helper.get(), !HelperString.empty());
}

// Title and help are each cleared only if they still hold the caller's own text. A panel that
// closes late thus leaves alone what a newer panel has set.
void LobbyToolBar::ResetTitleHelper(std::string_view inPanel, std::string_view inHelper) {
  if (PanelTitle && PanelTitle->text == inPanel) EngineHelper::SetTextValue(PanelTitle.get(), "");
  if (HelperString == inHelper) {
    HelperString.clear();
    EngineHelper::SetActivity(Helper.get(), false);
  }
}

void LobbyToolBar::OnDescription() { DescriptionPanel::ShowPanel(HelperString); }

void LobbyToolBar::LoadPrePanel(std::function<void()> inCallback) {
  if (GameControl::IsNotInit_ForBot()) {
    engine::Log::Error("[LobbyToolBar] no application object to replay the panels on");
    // The callback still runs, so a caller waiting on it can go on; the saved re-openers stay in
    // the list.
    if (inCallback) inCallback();
    return;
  }
  // Run on the application object, so the replay does not depend on the bar's own lifetime.
  GameControl::Instance()->StartCoroutine(CoLoadPrePanel(std::move(inCallback)));
}

engine::Task LobbyToolBar::CoLoadPrePanel(std::function<void()> inCallback) {
  // The list is emptied before the replay, so entries that the re-opened panels add neither
  // disturb this loop nor pile up on the old ones.
  std::vector<ReOpener> actions = std::exchange(SaveLoadActions(), {});
  for (size_t i = 0; i < actions.size(); ++i) {
    // Shared with the completion, so a re-opener that answers after the timeout still writes to a
    // live flag.
    auto loaded = std::make_shared<bool>(false);
    if (actions[i]) actions[i]([loaded] { *loaded = true; });
    else *loaded = true;
    // A re-opener that never calls back would hold the whole lobby start-up.
    const float giveUpAt = engine::Time::realtimeSinceStartup() + kReOpenerTimeout;
    while (!*loaded) {
      if (engine::Time::realtimeSinceStartup() >= giveUpAt) {
        engine::Log::Warningf("[LobbyToolBar] re-opener {} did not finish in {} s; going on", i + 1, kReOpenerTimeout);
        break;
      }
      co_yield engine::WaitForEndOfFrame{};
    }
  }
  if (inCallback) inCallback();
}

void LobbyToolBar::ClosePopupUI() {
  if (CustomStoreBuyUIControl::IsShow()) CustomStoreBuyUIControl::HidePanel();
  if (HistoryPanels.size() < 2) return;
  // The current panel is read again below, so with a hub, a player card and "PetSelecting" on the
  // stack, both upper panels go in one call.
  if (engine::GameObject* now = NowPanel(); now && now->name() == "PetSelecting") RemoveLastHistoryPanel();
  // Another player's card, or the hero statistics the hub opened over itself.
  if (engine::GameObject* now = NowPanel();
      now && (now->GetComponent<PlayerCardPanel>() || now->GetComponent<PlayerInfoPanel>()))
    RemoveLastHistoryPanel();
}

