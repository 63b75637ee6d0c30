/*
 * Switches the guild screen between its views for an account with a guild and one without, and
 * keeps its reminder dots current. ResetFunctionByGuild is the centre: it reads the account, shows
 * the matching buttons, selects the first view and refreshes the dots. It runs at start, after
 * ProcessHaveGuild, and when the poll in Update gets an answer for an account that had no guild
 * when it was sent. The tab handlers end in OnUISelect, which keeps one view visible, and panels
 * loaded later join the same list through AdoptTab. Answers arrive by callback, so each one tests
 * its panel reference before using it.
 */
#include "guild/screens/GuildPanel.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/GuildBossManager.h"
#include "guild/GuildManager.h"
#include "guild/screens/GuildActivityQuestUIPanel.h"
#include "guild/screens/GuildActivitySkillUIPanel.h"
#include "guild/screens/GuildBossPanel.h"
#include "guild/screens/GuildIconSelectPanel.h"
#include "guild/screens/GuildPanelAccess.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "quests/model/QuestData.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>

namespace {

using guild_panels::Root;
using guild_panels::Guilds;

// Membership is read from the guild id in the account's Info, not from the guild record, which can
// still be null. Callers that need the record test it separately. A true result also guarantees
// that root, AccountData and Info are set.
bool InGuild() {
  ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Info && !root->AccountData->Info->Guild.empty();
}

// Null when the account root or its activity manager is not there, so callers must test the
// result.
const ActivityGroupSettingContainer* ActivitySettings() {
  ::AccountManager* root = Root();
  return root && root->ActivityManager ? root->ActivityManager->ActivityGroupSettingContainer.get() : nullptr;
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& inObjects, bool inShow) {
  for (const auto& object : inObjects) EngineHelper::SetActivity(object.get(), inShow);
}

}  // namespace

// The callback also runs on failure, with null, so a caller waiting for it can go on.
void GuildPanel::ShowGuildPanel(std::function<void(GuildPanel*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->ShowPanelAsync<GuildPanel>(std::string(Name), [inCallback = std::move(inCallback)](GuildPanel* panel) {
    if (panel)
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
    if (inCallback) inCallback(panel);
    if (!panel) return;
    // The queued action calls ShowGuildPanel again, so a successful re-opening queues the next
    // re-opener by itself. inFinish runs even when no panel could be shown, so whoever runs the
    // action is not left waiting.
    LobbyToolBar::SaveLoadActions().push_back([](std::function<void()> inFinish) {
      ShowGuildPanel([inFinish](GuildPanel*) {
        if (inFinish) inFinish();
      });
    });
  });
}

// Unlike ShowGuildPanel, this neither touches the toolbar nor queues a re-opener.
void GuildPanel::GetGuildPanel(std::function<void(GuildPanel*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<GuildPanel>(std::string(Name), [inCallback = std::move(inCallback)](GuildPanel* panel) {
    if (inCallback) inCallback(panel);
  });
}

void GuildPanel::Start() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) {
    const std::string title = TextSource::Get("UI_Guild_Title");
    // An entry already held for this object is overwritten, so the map does not gain a second
    // title for the same panel.
    auto it = std::find_if(bar->PanelTitleMap.begin(), bar->PanelTitleMap.end(),
                           [this](const auto& entry) { return entry.first.get() == gameObject(); });
    if (it != bar->PanelTitleMap.end())
      it->second = title;
    else
      bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), title);
  }
  if (GuildIconSelectPanel) EngineHelper::SetActivity(GuildIconSelectPanel->gameObject(), false);
  ShowAll(GuildUIButtons, false);
  ShowAll(GuildUILeaderButtons, false);
  ShowAll(NoGuildButtons, false);
  // Must come before the boss tab is handled below, because it selects the first view and would
  // replace the boss view.
  ResetFunctionByGuild();
  if (OpenFunction == EOpenFunction::Boss) {
    if (engine::Toggle* boss = GuildBossButton.get()) {
      // A toggle that is already on is switched off first, so that switching it on is a real
      // change.
      if (boss->isOn()) boss->SetIsOn(false);
      boss->SetIsOn(true);
    }
    // OpenFunction is static and outlives this panel; left at Boss, it would open the boss tab
    // again at the next start.
    OpenFunction = EOpenFunction::Normal;
  }
}

void GuildPanel::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  // Despite its name, _LastUpdateTime holds the time the next poll is due. A poll at 100 seconds
  // with _QueryTime 20 sets it to 120, and frames up to and including 120 return here.
  if (now <= _LastUpdateTime) return;
  // Moved on before the manager is tested, so a missing manager is tried again after a full
  // interval, not on every frame.
  _LastUpdateTime = now + _QueryTime;
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  // Taken before the query, because the answer may already have stored the guild by the time the
  // callback runs. A member's poll therefore does not reset the view they have open.
  const bool wasInGuild = InGuild();
  guilds->QueryAllMember([self = engine::Ref<GuildPanel>(this), wasInGuild](const WWWError*,
                                                                            const Guild::GuildMembersResult* inResult) {
    // A join request accepted meanwhile: the member query stored the guild.
    if (self && inResult && !wasInGuild) self->ResetFunctionByGuild();
  });
}

void GuildPanel::ProcessHaveGuild() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  // Requests to other guilds no longer matter once the account has one, so the local list is
  // emptied at once.
  guilds->QueryAllGuildResult.Requests.clear();
  guilds->QueryAllMember([self = engine::Ref<GuildPanel>(this)](const WWWError*,
                                                                const Guild::GuildMembersResult* inResult) {
    if (!self) return;
    // The welcome message needs a guild in the answer, but the views are reset even when the query
    // brought no result.
    if (inResult && !inResult->Guild._id.empty())
      FloatingUpMessage::ShowMessage(
          TextSource::GetFormat("UI_GuildJoinMsg", MarkupText::Plain(inResult->Guild.GuildName)));
    self->ResetFunctionByGuild();
  });
}

void GuildPanel::ResetFunctionByGuild() {
  ::AccountManager* root = Root();
  // In this branch the leader buttons are hidden as well, since they may still be showing from an
  // earlier membership.
  if (!InGuild()) {
    ShowAll(GuildUIButtons, false);
    ShowAll(GuildUILeaderButtons, false);
    ShowAll(NoGuildButtons, true);
    OnUISelect(NoGuildUIs.empty() ? nullptr : NoGuildUIs.front().get());
  } else {
    ShowAll(NoGuildButtons, false);
    ShowAll(GuildUIButtons, true);
    // InGuild has already proved root, AccountData and Info; only the guild record needs a test.
    // While it is missing, the leader buttons stay hidden.
    const bool leaders = root->AccountData->Guild && root->AccountData->Guild->IsLeaders(root->AccountData->Info->_id);
    ShowAll(GuildUILeaderButtons, leaders);
    OnUISelect(GuildUIs.empty() ? nullptr : GuildUIs.front().get());
    if (!ActivitySettings()) return;
    // One version switch governs both activity buttons. It is applied after the member buttons
    // were shown, so it can hide them again if they are in that list.
    const bool activities =
        VersionControlManager::IsVersionActive(root->AccountData->VersionControlInfo,
                                               VersionControlManager::GuildActivitySkill);
    EngineHelper::SetActivity(GuildActivityQuestButton.get(), activities);
    EngineHelper::SetActivity(GuildActivitySkillButton.get(), activities);
  }
  ProcessSkillButtonShowHide();
  RefreshRemind();
}

// Hides the button whatever the account's state. It has to follow the ShowAll calls, which could
// switch the button on again if a list contains it.
void GuildPanel::ProcessSkillButtonShowHide() { EngineHelper::SetActivity(GuildSkillButton.get(), false); }

void GuildPanel::RefreshRemind() {
  ::AccountManager* root = Root();
  Guild::GuildManager* guilds = Guilds();
  if (!root || !guilds) return;
  // A check-in result already held by the manager saves a query; otherwise the member answer
  // supplies it. The dot is lit while today's check-in is still open.
  if (guilds->GuildCheckinDataResult) {
    EngineHelper::SetActivity(GuildCheckinRemind.get(), !guilds->GuildCheckinDataResult->CheckinData.Checkined);
  } else if (!InGuild()) {
    return;
  } else {
    guilds->QueryAllMember([self = engine::Ref<GuildPanel>(this)](const WWWError*,
                                                                  const Guild::GuildMembersResult* inResult) {
      if (self && inResult)
        EngineHelper::SetActivity(self->GuildCheckinRemind.get(), !inResult->CheckinResult.CheckinData.Checkined);
    });
  }
  if (root->GuildBossManager)
    EngineHelper::SetActivity(GuildBossRemind.get(), root->GuildBossManager->IsCanPlayAnyGuildBoss());
  // The dot is lit when at least one request is waiting; without a list it keeps its last state.
  guilds->QueryGuildJoinRequests([self = engine::Ref<GuildPanel>(this)](const WWWError*,
                                                                        const ::AccountInfoList* inList) {
    if (self && inList) EngineHelper::SetActivity(self->GuildJoinRecord.get(), !inList->Accounts.empty());
  });
  if (root->GuildActivityQuestManager)
    root->GuildActivityQuestManager->QueryMemberQuestInfo(
        false, [self = engine::Ref<GuildPanel>(this)](const ::GuildActivityQuest_MemberInfo* inMember) {
          if (!self) return;
          bool lit = false;
          // A quest in progress lights the dot only once it is complete and ready to act on. With
          // no quest, it is lit while more may be taken: with a limit of 3, a count of 2 lights it
          // and 3 does not. No member info leaves it dark.
          if (inMember && inMember->NowQuest)
            lit = inMember->NowQuest->QuestData && inMember->NowQuest->QuestData->IsComplated();
          else if (inMember)
            lit = inMember->QuestCount < PublicVariableStaticData::GuildActivityQuestCount();
          EngineHelper::SetActivity(self->GuildActivityQuestRemind.get(), lit);
        });
}

// Everything is hidden first and the chosen view shown last, since it is usually in one of the
// lists itself. Null hides all views, which happens when a list is empty.
void GuildPanel::OnUISelect(engine::GameObject* inPanel) {
  ShowAll(NoGuildUIs, false);
  ShowAll(GuildUIs, false);
  EngineHelper::SetActivity(inPanel, true);
}

void GuildPanel::OnOpenStore(bool inOn) {
  CanvasControl* canvas = CanvasControl::Instance();
  // A toggle also reports being switched off, which must not open the store.
  if (!inOn || !canvas) return;
  canvas->ShowPanelAsync<StoreUIControl>(std::string(StoreUIControl::Name), [](StoreUIControl* store) {
    if (!store) return;
    // The flag is set before the refresh, and the activity is selected only after it.
    store->IsDynamicStore = true;
    store->RefreshOnEnable();
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(store->gameObject(), true);
    store->SetActivityStoreSelect(ActivityStaticData::GuildBossActivityStaticData.get());
  });
}

void GuildPanel::AdoptTab(engine::GameObject* inPanel) {
  if (!inPanel) return;
  // Listing the panel lets OnUISelect hide it when another tab is chosen. The check keeps a tab
  // opened repeatedly from being added twice.
  if (std::none_of(GuildUIs.begin(), GuildUIs.end(), [inPanel](const auto& view) { return view.get() == inPanel; }))
    GuildUIs.emplace_back(inPanel);
  OnUISelect(inPanel);
  if (PanelAnchor) inPanel->transform()->SetParent(PanelAnchor->transform(), false);
}

void GuildPanel::OnGuildActivityQuest(bool isOn) {
  const ActivityGroupSettingContainer* settings = ActivitySettings();
  CanvasControl* canvas = CanvasControl::Instance();
  // If the quest activity fails its check, the view on screen stays.
  if (!isOn || !settings || !canvas || !settings->CheckActivity(ActivityStaticData::GuildQuestActivityStaticData.get()))
    return;
  canvas->GetPanelAsync<GuildActivityQuestUIPanel>(
      std::string(GuildActivityQuestUIPanel::Name),
      [self = engine::Ref<GuildPanel>(this)](GuildActivityQuestUIPanel* panel) {
        if (self && panel) self->AdoptTab(panel->gameObject());
      });
}

void GuildPanel::OnGuildActivitySkill(bool isOn) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!isOn || !canvas) return;
  canvas->GetPanelAsync<GuildActivitySkillUIPanel>(
      std::string(GuildActivitySkillUIPanel::Name),
      [self = engine::Ref<GuildPanel>(this)](GuildActivitySkillUIPanel* panel) {
        if (self && panel) self->AdoptTab(panel->gameObject());
      });
}

// A path that finds nothing leaves the current view in place.
void GuildPanel::OnSelectView(std::string_view inPath) {
  if (engine::Transform* view = transform()->Find(std::string(inPath))) OnUISelect(view->gameObject());
}

void GuildPanel::OnGuildBoss(bool isOn) {
  if (!isOn) return;
  // The view is recognised by its GuildBossPanel component, so its position in the list does not
  // matter. If none has it, the selection does not change.
  for (const auto& view : GuildUIs)
    if (view && view->GetComponent<GuildBossPanel>()) {
      OnUISelect(view.get());
      return;
    }
}
