/*
 * Lists the players asking to join a guild, lets them be accepted or refused, and edits the
 * guild's admission rule. Enabling the panel asks for the requests and sets the three rule toggles
 * from the stored guild record. Answers that bring a list pass through RefreshGuildDatas, which
 * replaces AccountInfos and refills the scroll list, and the list then calls DisplayItem for its
 * cells. A row's buttons look for the panel above them, so the same row code also serves the guild
 * finder. Rule changes go through ChangeRule, which relies on OnShowToogle disabling the toggles
 * while it sets them.
 */
#include "guild/screens/GuildJoinRequestPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/EngineHelper.h"
#include "guild/GuildManager.h"
#include "guild/screens/GuildPanelAccess.h"
#include "guild/screens/JoinGuildPanel.h"
#include "startup/AccountManager.h"
#include "startup/screens/AccountInfoUIControl.h"

namespace {

using guild_panels::Root;
using guild_panels::Guilds;

}  // namespace

// The panel is looked up at press time, not stored in the row. The request list is tried first,
// and the finder only when no request list sits above the row.
void JoinGruildRequestUI::ConfirmInList() {
  if (GuildJoinRequestPanel* list = GetComponentInParent<GuildJoinRequestPanel>())
    list->OnConfirm(this);
  else if (JoinGuildPanel* finder = GetComponentInParent<JoinGuildPanel>())
    finder->OnJoin(GuildDataUIControl.get());
}

// The two states exclude each other, so one of the two buttons shows at a time; RequestedButton is
// left as it is.
void JoinGruildRequestUI::RefreshButton(JoinGuildState inState) {
  EngineHelper::SetActivity(ConfirmButton.get(), inState == JoinGuildState::Guilds);
  EngineHelper::SetActivity(CancelButton.get(), inState == JoinGuildState::Requests);
}

void JoinGruildRequestUI::RemoveInList() {
  if (GuildJoinRequestPanel* list = GetComponentInParent<GuildJoinRequestPanel>())
    list->OnRemove(this);
  else if (JoinGuildPanel* finder = GetComponentInParent<JoinGuildPanel>())
    finder->OnCancel(GuildDataUIControl.get());
}

// Before the first enabling, whose request list may answer at once.
void GuildJoinRequestPanel::Awake() {
  // The captured reference is tested on each call, since the scroll list may ask for a cell when
  // the panel is gone.
  if (engine::RecyclingScrollList* list = LoopScrollRect.get())
    list->fillCell = [self = engine::Ref<GuildJoinRequestPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
}

void GuildJoinRequestPanel::OnEnable() {
  ::AccountManager* root = Root();
  // Without a guild record there is neither a request list to ask for nor a rule to show.
  if (!root || !root->AccountData || !root->AccountData->Guild) return;
  QureyData();
  OnShowToogle();
}

void GuildJoinRequestPanel::QureyData() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  guilds->QueryGuildJoinRequests(
      [self = engine::Ref<GuildJoinRequestPanel>(this)](const WWWError*, const AccountInfoList* inList) {
        // When no list comes back, the rows already on screen stay.
        if (self && inList) self->RefreshGuildDatas(inList->Accounts);
      });
}

void GuildJoinRequestPanel::OnShowToogle() {
  ::AccountManager* root = Root();
  if (!root || !root->AccountData || !root->AccountData->Guild) return;
  const int32_t rule = root->AccountData->Guild->ExamineType;
  const std::pair<engine::Toggle*, int32_t> toggles[] = {
      {Toggle_NeedCheck.get(), 0}, {Toggle_AutoAllow.get(), 1}, {Toggle_NotAllow.get(), 2}};
  // Not interactable while they are set: their handlers send nothing then.
  for (const auto& [toggle, value] : toggles)
    if (toggle) toggle->interactable = false;
  // Rule 1, for example, switches on Toggle_AutoAllow alone; a value outside 0 to 2 matches no
  // toggle and changes none. This needs its own pass, after every toggle was disabled, because
  // switching one on can switch another off and run that handler too.
  for (const auto& [toggle, value] : toggles)
    if (toggle && value == rule) toggle->SetIsOn(true);
  for (const auto& [toggle, value] : toggles)
    if (toggle) toggle->interactable = true;
}

void GuildJoinRequestPanel::RefreshGuildDatas(const std::vector<AccountInfo>& inPlayers) {
  // The data is replaced before the refill, because DisplayItem reads AccountInfos while cells are
  // being filled. An empty list gives a count of 0.
  AccountInfos = inPlayers;
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) {
    list->totalCount = static_cast<int>(AccountInfos.size());
    list->RefillCells(0);
  }
}

void GuildJoinRequestPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // With three players, indexes 0 to 2 pass and 3 is refused. Negative values must be refused
  // here, before the cast to an unsigned index below.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(AccountInfos.size())) return;
  auto* row = inCell->gameObject()->GetComponent<JoinGruildRequestUI>();
  if (!row) return;
  if (::AccountInfoUIControl* info = row->AccountInfoUIControl.get())
    info->SetAccountInfo(AccountInfos[static_cast<std::size_t>(inIndex)]);
}

void GuildJoinRequestPanel::OnConfirm(JoinGruildRequestUI* inRow) {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds || !inRow || !inRow->AccountInfoUIControl) return;
  // The id comes from the account the row shows at the moment of the press, since a recycled row
  // stands for different players over time. The answer carries no list, so the requests are asked
  // for again.
  guilds->ConfirmJoin(inRow->AccountInfoUIControl->AccountInfo()._id,
                      [self = engine::Ref<GuildJoinRequestPanel>(this)](const WWWError*) {
                        if (!self) return;
                        // Whatever the answer: the list and the members may have moved.
                        self->QureyData();
                        if (Guild::GuildManager* now = Guilds()) now->QueryAllMember(nullptr);
                      });
}

void GuildJoinRequestPanel::OnRemove(JoinGruildRequestUI* inRow) {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds || !inRow || !inRow->AccountInfoUIControl) return;
  // Here the answer brings the remaining requests, so they are drawn without a second query. The
  // members are not asked again, as a refusal adds none.
  guilds->DeleteGuildJoinRequests(
      inRow->AccountInfoUIControl->AccountInfo()._id,
      [self = engine::Ref<GuildJoinRequestPanel>(this)](const WWWError*, const AccountInfoList* inList) {
        if (self && inList) self->RefreshGuildDatas(inList->Accounts);
      });
}

void GuildJoinRequestPanel::OnConfirmAll() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  guilds->ConfirmJoinAll([self = engine::Ref<GuildJoinRequestPanel>(this)](const WWWError*, const AccountInfoList* inList) {
    // The members are asked again only when a list came back, unlike after a single acceptance.
    if (!self || !inList) return;
    self->RefreshGuildDatas(inList->Accounts);
    if (Guild::GuildManager* now = Guilds()) now->QueryAllMember(nullptr);
  });
}

void GuildJoinRequestPanel::OnRemoveAll() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  guilds->DeleteGuildJoinRequestsAll(
      [self = engine::Ref<GuildJoinRequestPanel>(this)](const WWWError*, const AccountInfoList* inList) {
        if (self && inList) self->RefreshGuildDatas(inList->Accounts);
      });
}

void GuildJoinRequestPanel::ChangeRule(engine::Toggle* inToggle, bool inOn, int32_t inRule) {
  // A wired call carries a fixed argument, so the toggle's own state decides:
  // the one its group switches off must not send its rule.
  if (!inOn || !inToggle || !inToggle->interactable || !inToggle->isOn()) return;
  // The numbers are the ones OnShowToogle compares with ExamineType, so both places must change
  // together.
  if (Guild::GuildManager* guilds = Guilds())
    guilds->UpdateGuildExamineType(static_cast<Guild::eExamineType>(inRule), nullptr);
}

void GuildJoinRequestPanel::OnNeedCheck(bool inOn) { ChangeRule(Toggle_NeedCheck.get(), inOn, 0); }
void GuildJoinRequestPanel::OnAutoAllow(bool inOn) { ChangeRule(Toggle_AutoAllow.get(), inOn, 1); }
void GuildJoinRequestPanel::OnNotAllow(bool inOn) { ChangeRule(Toggle_NotAllow.get(), inOn, 2); }
