/*
 * Drives the guild member screen: member list, guild record, skills, check-in figures, countdown
 * and the actions on members. The panel holds no guild data of its own; RefreshData redraws from
 * the shared account and the guild manager. Row buttons go from GuildMemberUIControl up to the
 * panel, which sends the request through the manager, for rank and membership changes only after a
 * confirmation. Removing, promoting and inheriting then query the member list again before
 * redrawing. GuildMemberUIControl::Actions decides from ranks and last logins which of these
 * buttons a row offers.
 */
#include "guild/screens/GuildInfoPanel.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildManager.h"
#include "guild/screens/GuildCheckinRewardPanel.h"
#include "guild/screens/GuildIconSelectPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/GuildPanelAccess.h"
#include "hero/screens/PlayerCardPanel.h"
#include "items/model/ItemData.h"
#include "sdk/AnalysisEventManager.h"
#include "startup/AccountManager.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <algorithm>
#include <chrono>

namespace {

using guild_panels::Root;
using guild_panels::Guilds;

::AccountData* Account() {
  ::AccountManager* root = Root();
  return root ? root->AccountData.get() : nullptr;
}

std::string SelfID() {
  ::AccountData* account = Account();
  return account && account->Info ? account->Info->_id : std::string();
}

// Points into the guild stored in the account, so callers fetch it anew in each call and do not
// carry it into a callback, where a server answer may have replaced it.
const Guild::GuildData* OwnGuild() {
  ::AccountData* account = Account();
  return account && account->Guild ? &*account->Guild : nullptr;
}

// Runs inYes only on a Yes; every other answer drops the request.
void Confirm(std::string inText, std::function<void()> inYes) {
  MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"), inText,
                                  [inYes = std::move(inYes)](MessageBoxControl::eMessageBoxResult inAnswer) {
                                    if (inAnswer == MessageBoxControl::eMessageBoxResult::Yes && inYes) inYes();
                                  });
}

}  // namespace

GuildInfoPanel::GuildInfoPanel() : LastUpdateTime(TimeHelper::NowTime()) {}

void GuildInfoPanel::Start() {
  if (engine::RecyclingScrollList* list = LoopScrollRect.get())
    list->fillCell = [self = engine::Ref<GuildInfoPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
}

void GuildInfoPanel::OnEnable() {
  // Without a guild there are no members to ask for, so nothing is started.
  if (OwnGuild()) StartCoroutine(WaitQueryMembers());
}

// The list learns its row filler at start, which comes after the first
// enabling.
engine::Task GuildInfoPanel::WaitQueryMembers() {
  co_yield engine::WaitForEndOfFrame{};
  while (LoopScrollRect && !LoopScrollRect->fillCell) co_yield engine::WaitForEndOfFrame{};
  QueryMembers();
}

void GuildInfoPanel::QueryMembers() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  // An ordinary member with a list already held by the manager gets a redraw and no request. A
  // missing list leads to a query for everyone.
  const Guild::GuildData* guild = OwnGuild();
  // Leaders always see a fresh list: they act on it.
  if (guilds->GuildMembers && (!guild || !guild->IsLeaders(SelfID()))) {
    RefreshData();
    return;
  }
  QueryAndRedraw();
}

void GuildInfoPanel::QueryAndRedraw() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  guilds->QueryAllMember([self = engine::Ref<GuildInfoPanel>(this)](const WWWError*, const Guild::GuildMembersResult*) {
    // Runs on an error too, and then draws whatever list the manager holds.
    if (self) self->RefreshData();
  });
}

void GuildInfoPanel::RefreshData() {
  Guild::GuildManager* guilds = Guilds();
  const Guild::GuildData* guild = OwnGuild();
  const std::string self = SelfID();
  const std::size_t members = guilds && guilds->GuildMembers ? guilds->GuildMembers->Accounts.size() : 0;
  EngineHelper::SetActivity(LeaveGuildButton.get(), guild && !guild->IsLeader(self));
  // A leader sees this button only as the sole member. With 2 members a leader sees neither this
  // nor the leave button, and a list not yet loaded counts as 0 and hides it as well.
  EngineHelper::SetActivity(RemoveGuildButton.get(), guild && guild->IsLeader(self) && members == 1);
  if (GuildDataUIControl) {
    GuildDataUIControl->onLevelUp = [panel = engine::Ref<GuildInfoPanel>(this)] {
      if (panel) panel->OnLevelUp();
    };
    GuildDataUIControl->SetGuildData(guild);
  }
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) {
    list->totalCount = static_cast<int>(members);
    list->RefillCells(0);
  }
  RefreshSkills();
  // The parts above do not depend on the check-in result, so they are drawn even before it has
  // arrived.
  if (!guilds || !guilds->GuildCheckinDataResult) return;
  const Guild::GuildCheckinDataResult& checkin = *guilds->GuildCheckinDataResult;
  if (CheckinCount) CheckinCount->text = std::to_string(checkin.AllCheckinCount());
  if (LastCheckinCount) LastCheckinCount->text = std::to_string(checkin.AllLastdayCheckinCount);
  if (MembersCount && guild)
    MembersCount->text = std::to_string(members) + "/" + std::to_string(guild->MemberMaxCount());
}

void GuildInfoPanel::DisplayItem(engine::Transform* inItemUI, int inIndex) {
  Guild::GuildManager* guilds = Guilds();
  if (!inItemUI || !guilds || !guilds->GuildMembers) return;
  auto* row = inItemUI->gameObject()->GetComponent<GuildMemberUIControl>();
  const auto& members = guilds->GuildMembers->Accounts;
  // The index is checked against the present list, because totalCount comes from an earlier
  // refresh and the manager's list may have changed since.
  if (!row || inIndex < 0 || inIndex >= static_cast<int>(members.size())) return;
  const ::AccountInfo& member = members[static_cast<std::size_t>(inIndex)];
  ::AccountData* account = Account();
  // The own row shows the live account copy.
  if (account && account->Info && member._id == account->Info->_id)
    row->SetAccountInfo(*account->Info);
  else
    row->SetAccountInfo(member);
}

void GuildInfoPanel::OnLevelUp() {
  RefreshData();
  FloatingUpMessage::ShowMessage(TextSource::Get("UI_Guild_LevelUp"));
}

void GuildInfoPanel::OnGuildSkills() {
  // The view must be active first: RefreshSkills returns early while it is hidden.
  EngineHelper::SetActivity(SkillsView.get(), true);
  RefreshSkills();
}

void GuildInfoPanel::OnCloseGuildSkills() { EngineHelper::SetActivity(SkillsView.get(), false); }

void GuildInfoPanel::RefreshSkills() {
  const Guild::GuildData* guild = OwnGuild();
  // Hidden skills are not drawn; OnGuildSkills draws them when the view opens.
  if (!guild || !SkillsView || !SkillsView->activeInHierarchy()) return;
  for (std::size_t index = 0; index < SkillItems.size(); ++index) {
    LevelSkillItem* row = SkillItems[index].get();
    if (!row) continue;
    row->gameObject()->SetActive(true);
    // The raise's answer has stored the guild: everything it shows is
    // drawn again from it.
    row->OnSkillUpdate = [panel = engine::Ref<GuildInfoPanel>(this)] {
      if (panel) panel->RefreshData();
    };
    // A row's position is its skill type: the row at index 2 shows the SkillType of value 2. The
    // order of SkillItems must therefore match the enum, with no more rows than it has values.
    row->SetData(static_cast<Guild::GuildStaticData::SkillType>(index), *guild);
  }
}

void GuildInfoPanel::OnChangeIcon() {
  GuildPanel::GetGuildPanel([self = engine::Ref<GuildInfoPanel>(this)](GuildPanel* panel) {
    if (!panel || !panel->GuildIconSelectPanel) return;
    panel->GuildIconSelectPanel->StartSelect(
        [self](const std::string& inSign, const std::string& inFrame, const std::string& inBG) {
          ::AccountData* account = Account();
          Guild::GuildManager* guilds = Guilds();
          // Account and guild are read here, at the moment of confirming, because the picker may
          // have been open for a long time. An empty sign name cancels the change.
          if (inSign.empty() || !account || !account->Guild || !guilds) return;
          // The change goes out on a copy: only the server's answer is stored.
          Guild::GuildData changed = *account->Guild;
          // Sign "A", frame "B" and background "C" give "A-B-C"; the order is fixed as sign,
          // frame, background.
          changed.Icon = inSign + "-" + inFrame + "-" + inBG;
          guilds->UpdateGuildInfo(changed, [self](const WWWError*, const Guild::GuildData*) {
            // Redraws after a refused change too, from the stored guild, so the old emblem stays
            // on show.
            if (self) self->RefreshData();
          });
        });
  });
}

void GuildInfoPanel::OnKcikMember(GuildMemberUIControl* inUI) {
  if (!inUI) return;
  // The ID is copied before the question is asked. List rows are reused, so by the time the player
  // answers, inUI may show a different member.
  const std::string id = inUI->AccountInfo()._id;
  Confirm(TextSource::GetFormat("UI_Guild_RemoveMember", MarkupText::Plain(inUI->AccountInfo().Name)),
          [self = engine::Ref<GuildInfoPanel>(this), id] {
            if (Guild::GuildManager* guilds = Guilds())
              guilds->KickMember(id, [self](const WWWError*) {
                if (self) self->QueryAndRedraw();
              });
          });
}

void GuildInfoPanel::OnLeaveGuild() {
  const Guild::GuildData* guild = OwnGuild();
  // Leadership only picks the wording of the question; the request sent is the same for leader and
  // member.
  const bool leader = guild && guild->IsLeader(SelfID());
  Confirm(TextSource::Get(leader ? "UI_Guild_DismissGuildCheck" : "UI_Guild_LeaveGuildCheck"), [] {
    if (Guild::GuildManager* guilds = Guilds())
      guilds->LeaveGuild([](const WWWError*) {
        // The guild panel is told to reset its functions, since what it offers depends on having a
        // guild.
        GuildPanel::GetGuildPanel([](GuildPanel* panel) {
          if (panel) panel->ResetFunctionByGuild();
        });
        AnalysisEventManager::LeaveGuildEvent();
      });
  });
}

void GuildInfoPanel::OnAppoint(GuildMemberUIControl* inUI) {
  const Guild::GuildData* guild = OwnGuild();
  if (!inUI || !guild) return;
  const ::AccountInfo& member = inUI->AccountInfo();
  const std::string id = member._id;
  // The member's present rank picks the question: a vice leader is asked about as the next leader,
  // anyone else as a vice leader. The request itself carries only the ID.
  Confirm(TextSource::GetFormat(guild->IsViceLeader(id) ? "UI_Guild_Promotion_Leader" : "UI_Guild_Promotion_ViceLeader",
                                member.Name),
          [self = engine::Ref<GuildInfoPanel>(this), id] {
            if (Guild::GuildManager* guilds = Guilds())
              guilds->Promotion(id, [self](const WWWError*) {
                if (self) self->QueryAndRedraw();
              });
          });
}

void GuildInfoPanel::OnInherit(GuildMemberUIControl* inUI) {
  if (!inUI) return;
  // Actions offers this button only on the leader's row, so the ID names the leader whose place is
  // taken, not the player who pressed.
  const std::string id = inUI->AccountInfo()._id;
  Confirm(TextSource::GetFormat("UI_Guild_AskInherit", MarkupText::Plain(inUI->AccountInfo().Name)),
          [self = engine::Ref<GuildInfoPanel>(this), id] {
            if (Guild::GuildManager* guilds = Guilds())
              guilds->Inherit(id, [self](const WWWError*) {
                if (self) self->QueryAndRedraw();
              });
          });
}

void GuildInfoPanel::OnCheckIn(GuildMemberUIControl*) {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  guilds->GetCheckinReward([self = engine::Ref<GuildInfoPanel>(this)](const WWWError* inError,
                                                                      const CreateItemResult* inResult) {
    // The redraw comes before the error test, so the screen is brought up to date whether or not a
    // reward was given.
    if (self) self->RefreshData();
    if (inError || !inResult) return;
    std::string text = TextSource::Get("UI_Guild_GetCheckinReward");
    // Two items, Gold with 100 and Gem with 2, add "Gold+100  Gem+2  " to the text.
    for (const ItemData& item : inResult->Items) text += item.Name() + "+" + std::to_string(item.Count) + "  ";
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), text);
    AnalysisEventManager::SigninGuildEvent();
    // A check-in can change what the guild panel has to remind the player of, so its reminders are
    // refreshed.
    GuildPanel::GetGuildPanel([](GuildPanel* panel) {
      if (panel) panel->RefreshRemind();
    });
  });
}

void GuildInfoPanel::OnCheckinRewardInfo() {
  GuildPanel::GetGuildPanel([](GuildPanel* panel) {
    if (panel && panel->GuildCheckinRewardPanel) panel->GuildCheckinRewardPanel->Display();
  });
}

void GuildInfoPanel::Update() { UpdateCountdown(); }

void GuildInfoPanel::UpdateCountdown() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds || !guilds->GuildCheckinDataResult) return;
  const DateTime now = TimeHelper::NowTime();
  // Update runs every frame, but the text and slider change only when the second does: at 12:00:05
  // later frames return here until 12:00:06. The constructor stores its own time, so the first
  // drawing also waits for a change of second.
  if (now.Second() == LastUpdateTime.Second()) return;
  LastUpdateTime = now;
  // The next midnight on the clock of NowTime. At 21:30:00 the time left is 2 hours 30 minutes.
  const DateTime next = now.Date() + std::chrono::duration_cast<DateTime::Ticks>(std::chrono::days(1));
  const DateTime::Ticks left = next - now;
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(left);
  // The whole hours are taken off first, so this stays between 0 and 59.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left - hours);
  if (CheckinTime)
    CheckinTime->text = TextSource::GetFormat("UI_Guild_CheckinTime", static_cast<int>(hours.count()),
                                              static_cast<int>(minutes.count()));
  // Fractional minutes, so that the slider also moves with the seconds. At 21:30:00 this is 150,
  // and 150 / 1440 minutes in a day sets the slider to about 0.104; it is full at midnight and
  // runs down towards 0.
  const double totalMinutes = std::chrono::duration<double, std::ratio<60>>(left).count();
  if (CheckinTimeSlider) CheckinTimeSlider->SetValueWithoutNotify(static_cast<float>(totalMinutes / 1440.0));
}

// This and the next three handlers look up the panel among the row's parents when pressed, so a
// row needs no stored link to it. Outside a GuildInfoPanel they do nothing.
void GuildMemberUIControl::AppointInPanel() {
  if (GuildInfoPanel* panel = GetComponentInParent<GuildInfoPanel>()) panel->OnAppoint(this);
}
void GuildMemberUIControl::InheritInPanel() {
  if (GuildInfoPanel* panel = GetComponentInParent<GuildInfoPanel>()) panel->OnInherit(this);
}
void GuildMemberUIControl::RemoveInPanel() {
  if (GuildInfoPanel* panel = GetComponentInParent<GuildInfoPanel>()) panel->OnKcikMember(this);
}
void GuildMemberUIControl::CheckInInPanel() {
  if (GuildInfoPanel* panel = GetComponentInParent<GuildInfoPanel>()) panel->OnCheckIn(this);
}

// Compares fractional days, so a login 36 hours ago counts as 1.5. Exactly InheritDays is not yet
// away, and a last login later than inNow gives a negative number and is not away either.
bool GuildMemberUIControl::IsAway(const ::AccountInfo& inPlayer, DateTime inNow) {
  const double days = std::chrono::duration<double, std::ratio<86400>>(inNow - inPlayer.LastLogin).count();
  return days > Guild::GuildManager::InheritDays;
}

// Works only from its arguments, testing the viewer's rank from the top down. The middle value of
// each result is Inherit; Appoint and Remove are equal in every case.
GuildMemberUIControl::RowActions GuildMemberUIControl::Actions(std::string_view inViewer, const ::AccountInfo& inRow,
                                                               const Guild::GuildData& inGuild,
                                                               const std::vector<::AccountInfo>& inMembers,
                                                               DateTime inNow) {
  const bool self = inRow._id == inViewer;
  const bool leaderRow = inGuild.IsLeader(inRow._id);
  // A leader may appoint or remove everyone else and has nobody to inherit from.
  if (inGuild.IsLeader(inViewer)) return {!self, false, !self};
  // A vice leader may act on anyone but themselves and the leader, and may inherit from the
  // leader's row once that leader is away.
  if (inGuild.IsViceLeader(inViewer))
    return {!self && !leaderRow, leaderRow && IsAway(inRow, inNow), !self && !leaderRow};
  // A member may take over only when neither leader is around.
  const auto vice = std::find_if(inMembers.begin(), inMembers.end(),
                                 [&inGuild](const ::AccountInfo& member) { return inGuild.IsViceLeader(member._id); });
  // With no vice leader in inMembers the result is false, and so it is while the member list is
  // still empty.
  return {false, leaderRow && IsAway(inRow, inNow) && vice != inMembers.end() && IsAway(*vice, inNow), false};
}

void GuildMemberUIControl::SetAccountInfo(const ::AccountInfo& inInfo) {
  // The button handlers and OnClick read this copy later, after inInfo may be gone.
  _AccountInfo = inInfo;
  if (AccountInfoUIControl) AccountInfoUIControl->SetAccountInfo(inInfo);
  const Guild::GuildData* guild = OwnGuild();
  Guild::GuildManager* guilds = Guilds();
  if (!guild) return;
  // Takes the place of a list not loaded yet. Being static, it lets members stay a reference with
  // no copy of the real list.
  static const std::vector<::AccountInfo> kNone;
  const auto& members = guilds && guilds->GuildMembers ? guilds->GuildMembers->Accounts : kNone;
  const std::string viewer = SelfID();
  const RowActions actions = Actions(viewer, inInfo, *guild, members, TimeHelper::NowTime());
  EngineHelper::SetActivity(AppointButton.get(), actions.Appoint);
  EngineHelper::SetActivity(InheritButton.get(), actions.Inherit);
  EngineHelper::SetActivity(RemoveButton.get(), actions.Remove);
  EngineHelper::SetActivity(LeaderIcon.get(), guild->IsLeader(inInfo._id));
  EngineHelper::SetActivity(ViceLeaderIcon.get(), guild->IsViceLeader(inInfo._id));
  if (guilds && guilds->GuildCheckinDataResult) {
    const Guild::GuildCheckinDataResult& checkin = *guilds->GuildCheckinDataResult;
    // Only the viewer's own row offers the check-in, and only until it is done.
    EngineHelper::SetActivity(CheckInButton.get(), inInfo._id == viewer && !checkin.CheckinData.Checkined);
    const auto& done = checkin.AllCheckinList;
    // The mask covers members who are not in the list of those checked in.
    EngineHelper::SetActivity(CheckinMaskObject.get(), std::find(done.begin(), done.end(), inInfo._id) == done.end());
  }
  AccountSubInfoUI::SetHeadIcon(inInfo.HeadPic, inInfo.HeadFrame, HeadPic.get(), HeadFrame.get());
}

void GuildMemberUIControl::OnClick() {
  // An empty ID means the row has not been given a real player yet, so there is no card to open.
  if (!IsShowPlayerCard || _AccountInfo._id.empty()) return;
  PlayerCardPanel::ShowPanel(_AccountInfo.Name, [](PlayerCardPanel*) {});
}
