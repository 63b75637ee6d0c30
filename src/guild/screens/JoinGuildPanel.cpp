/*
 * Runs the guild finder and the founding form. In the finder, replies reach the guild manager's
 * cache, ShowCachedList picks the guild or request list from it, RefreshGuildDatas copies that
 * list into GuildDataList, and DisplayItem draws the cells from the copy. Switching lists sets
 * _NowState, then the buttons, then the rows, and needs that order. Search results go straight to
 * RefreshGuildDatas and leave the cache alone. The form checks gold and name before it asks the
 * server, and both classes hand over to GuildPanel when a reply says the account already has a
 * guild.
 */
#include "guild/screens/JoinGuildPanel.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/Utf16.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildManager.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildIconSelectPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/GuildPanelAccess.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "sdk/AnalysisEventManager.h"
#include "startup/AccountManager.h"
#include "tables/FilterStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>

namespace {

using guild_panels::Root;
using guild_panels::Guilds;

bool IsError(const WWWError* inError, std::string_view inID) { return inError && inError->ID == inID; }

void Message(std::string_view inTitle, std::string_view inText) {
  MessageBoxControl::ShowMessage(TextSource::Get(inTitle), TextSource::Get(inText));
}

}  // namespace

// Callers may write through the reference, as OnEnable does. Without a guild manager they get a
// static object that is emptied on each call, so nothing written there outlives the next call.
Guild::QueryAllGuildResult& JoinGuildPanel::QueryAllGuildResult() {
  if (Guild::GuildManager* guilds = Guilds()) return guilds->QueryAllGuildResult;
  static Guild::QueryAllGuildResult none;
  none = {};
  return none;
}

// Before the first enabling, whose listing may answer at once.
void JoinGuildPanel::Awake() {
  if (engine::RecyclingScrollList* list = LoopScrollRect.get())
    list->fillCell = [self = engine::Ref<JoinGuildPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
}

void JoinGuildPanel::OnEnable() {
  Step = 0;
  // Only the offered guilds are dropped; the cached requests stay. This empties the manager's own
  // list, so rows of an earlier visit cannot come back through ShowCachedList.
  QueryAllGuildResult().Guilds.clear();
  ::AccountManager* root = Root();
  if (root && root->AccountData && !root->AccountData->Guild) QueryData();
}

void JoinGuildPanel::Start() { RefreshButton(); }

void JoinGuildPanel::RefreshButton() {
  // Each button leads to the list that is not shown, so GuildButton is active while the requests
  // are on screen. ShowCachedList reads that active state back, which is why this must run before
  // the rows are refreshed.
  EngineHelper::SetActivity(GuildButton.get(), _NowState == State::Requests);
  EngineHelper::SetActivity(RequestButton.get(), _NowState == State::Guilds);
  if (TitleText)
    TitleText->text = TextSource::Get(_NowState == State::Guilds ? "UI_JoinGuild_GuildList_Title"
                                                                 : "UI_JoinGuild_RequestListButton");
}

void JoinGuildPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // The index is checked against the copied rows, not the cache, whose size may differ after a
  // search.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(GuildDataList.size())) return;
  auto* row = inCell->gameObject()->GetComponent<JoinGruildRequestUI>();
  if (!row) return;
  row->RefreshButton(_NowState);
  // The row widget is shared with the request list, which shows players.
  if (row->AccountInfoUIControl) EngineHelper::SetActivity(row->AccountInfoUIControl->gameObject(), false);
  GuildDataUIControl* view = row->GuildDataUIControl.get();
  if (!view) return;
  EngineHelper::SetActivity(view->gameObject(), true);
  const Guild::GuildData& guild = GuildDataList[static_cast<std::size_t>(inIndex)];
  view->SetGuildData(&guild);
  // The label joins name, member count and capacity, as in "Wolves(12/30)".
  if (view->Name)
    view->Name->text = MarkupText::Plain(guild.GuildName) + "(" + std::to_string(guild.Count) + "/" +
                       std::to_string(guild.MemberMaxCount()) + ")";
}

void JoinGuildPanel::HandOverToGuildPanel() {
  GuildPanel::GetGuildPanel([](GuildPanel* panel) {
    if (panel) panel->ProcessHaveGuild();
  });
}

void JoinGuildPanel::QueryData() {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  guilds->QueryAccountJoinRequests(
      Step, [self = engine::Ref<JoinGuildPanel>(this)](const WWWError* inError, const Guild::QueryAllGuildResult*) {
        // Tested before self, because the handover is static and works even when this panel is
        // gone.
        if (IsError(inError, Guild::GuildManager::HaveGuildError)) {
          HandOverToGuildPanel();
          return;
        }
        // After another error the cache still holds the previous lists.
        if (self) self->ShowCachedList();
      });
}

void JoinGuildPanel::ShowCachedList() {
  const Guild::QueryAllGuildResult& cache = QueryAllGuildResult();
  // The button's state decides when there is a button; _NowState stands in only without one.
  const bool requests = GuildButton ? GuildButton->activeSelf() : _NowState == State::Requests;
  RefreshGuildDatas(requests ? cache.Requests : cache.Guilds);
}

void JoinGuildPanel::RefreshGuildDatas(const std::vector<Guild::GuildData>& inGuilds) {
  // The rows are copied first, since RefillCells draws through DisplayItem, which reads this copy.
  // The count must also be set before the refill.
  GuildDataList = inGuilds;
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) {
    list->totalCount = static_cast<int>(GuildDataList.size());
    list->RefillCells(0);
  }
}

void JoinGuildPanel::OnReload() {
  const float now = engine::Time::unscaledTime();
  // Despite its name, the field holds the moment until which reloads are ignored. A reload at 10.0
  // sets it to 11.5, and a press at exactly 11.5 is still ignored.
  if (now <= _LastUpdateTime) return;
  _LastUpdateTime = now + _QueryTime;
  // Pages overlap by one guild: a full page moves on by one less than its size.
  if (QueryAllGuildResult().Guilds.size() >= static_cast<std::size_t>(Guild::GuildManager::QueryGuildCount))
    Step += Guild::GuildManager::QueryGuildCount - 1;
  else
    Step = 0;
  // Ends a running search and shows the cached rows until the reply to the query below arrives.
  OnSerachCancel();
  QueryData();
}

void JoinGuildPanel::OnSerachCancel() {
  EngineHelper::SetActivity(SearchButton.get(), true);
  if (SearchName) {
    SearchName->interactable = true;
    // Cleared without notification, so handlers on the field do not take this for typing.
    SearchName->SetTextWithoutNotify("");
  }
  ShowCachedList();
}

void JoinGuildPanel::OnSearchName() {
  if (!SearchName || SearchName->text().empty()) return;
  const std::string text = SearchName->text();
  // The field and button stay locked while results are shown; OnSerachCancel unlocks them.
  EngineHelper::SetActivity(SearchButton.get(), false);
  SearchName->interactable = false;
  // Requests are searched in the cache without asking the server. The match is a case-sensitive
  // substring: "olv" finds "Wolves", "wolv" does not.
  if (_NowState == State::Requests) {
    std::vector<Guild::GuildData> found;
    for (const Guild::GuildData& guild : QueryAllGuildResult().Requests)
      if (guild.GuildName.find(text) != std::string::npos) found.push_back(guild);
    RefreshGuildDatas(found);
    return;
  }
  Guild::GuildManager* guilds = Guilds();
  if (!guilds) return;
  guilds->QueryAccountJoinRequestByName(
      text, [self = engine::Ref<JoinGuildPanel>(this)](const WWWError*, const Guild::QueryAllGuildResult* inResult) {
        // Without a result the rows shown before the search stay.
        if (!self || !inResult) return;
        // Guilds already asked are left out by name, so the results offer only guilds that can
        // still be asked. The requests are read when the reply arrives, not when the search began.
        const auto& asked = self->QueryAllGuildResult().Requests;
        std::vector<Guild::GuildData> offered;
        for (const Guild::GuildData& guild : inResult->Guilds)
          if (std::none_of(asked.begin(), asked.end(),
                           [&guild](const Guild::GuildData& mine) { return mine.GuildName == guild.GuildName; }))
            offered.push_back(guild);
        self->RefreshGuildDatas(offered);
      });
}

void JoinGuildPanel::OnRequestList() {
  // The state comes first: RefreshButton derives the buttons from it, and OnSerachCancel then
  // picks the rows from the buttons.
  _NowState = State::Requests;
  RefreshButton();
  OnSerachCancel();
}

void JoinGuildPanel::OnGuildList() {
  _NowState = State::Guilds;
  RefreshButton();
  OnSerachCancel();
}

void JoinGuildPanel::OnJoin(GuildDataUIControl* inGuild) {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds || !inGuild || !inGuild->GuildData()) return;
  // Counted from the cached requests, so a full list is refused without a round trip to the
  // server.
  if (QueryAllGuildResult().Requests.size() >= static_cast<std::size_t>(Guild::GuildManager::MaxJoinRequest)) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Guild_MaxJoinRequest"));
    return;
  }
  guilds->JoinGuild(inGuild->GuildData()->_id, [self = engine::Ref<JoinGuildPanel>(this)](const WWWError* inError) {
    if (IsError(inError, Guild::GuildManager::HaveGuildError)) {
      HandOverToGuildPanel();
      return;
    }
    // A refused request reads as a refusal, not as a request sent.
    if (inError)
      Message("UI_MsgBox_Msg", JoinErrorKey(*inError));
    else
      FloatingUpMessage::ShowMessage(TextSource::Get("UI_GuildJonRequest"), true, 0);
    if (!self) return;
    // Runs after an accepted and a refused request alike, so the lists are read again in both
    // cases.
    self->OnSerachCancel();
    self->QueryData();
  });
}

std::string JoinGuildPanel::JoinErrorKey(const WWWError& inError) {
  using M = Guild::GuildManager;
  // Only these ids have a text of their own; every other error reads as a network failure.
  for (std::string_view known : {M::GuildError, M::GuildJoinNotAllowError, M::CheckinError, M::RewardError,
                                 M::LeaderError, M::JoinNotExistError, M::NameFilterError, M::InheritDaysError,
                                 M::PermissionCheckError, M::AppointIsLeaderError})
    if (inError.ID == known) {
      // The id is compared exactly as it stands, but trailing spaces are cut from the key, so an
      // id "X " would give "UI_GuildError_X".
      std::string key = "UI_GuildError_" + std::string(known);
      while (!key.empty() && key.back() == ' ') key.pop_back();
      return key;
    }
  return "UI_MsgBox_NetError";
}

void JoinGuildPanel::OnCancel(GuildDataUIControl* inGuild) {
  Guild::GuildManager* guilds = Guilds();
  if (!guilds || !inGuild || !inGuild->GuildData()) return;
  // The error is not looked at: the lists are queried again either way, and the rows follow the
  // cache.
  guilds->DeleteAccountJoinRequests(inGuild->GuildData()->_id,
                                    [self = engine::Ref<JoinGuildPanel>(this)](const WWWError*) {
                                      if (self) self->QueryData();
                                    });
}

void CreateGuildPanel::Start() {
  if (!DefaultIcon.empty()) {
    std::string parts[3];
    std::size_t at = 0;
    // Splits "sign-frame-color" at the hyphens. "a-b" gives "a", "b" and an empty third part,
    // which LoadIcon skips; anything after a third hyphen is dropped.
    for (int i = 0; i < 3; ++i) {
      const std::size_t end = DefaultIcon.find('-', at);
      parts[i] = DefaultIcon.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    LoadIcon(parts[0], parts[1], parts[2], true);
  }
  if (CreateGuildCost) CreateGuildCost->text = std::to_string(PublicVariableStaticData::CreateGuildGold());
  if (Descrition)
    Descrition->onValueChanged.AddListener([self = engine::Ref<CreateGuildPanel>(this)](const std::string& inText) {
      if (self) self->OnInputDescritonChange(inText);
    });
}

void CreateGuildPanel::OnDisable() {
  // The icon picker belongs to the guild panel, not to this form, so it would stay open if it were
  // not hidden here.
  GuildPanel::GetGuildPanel([](GuildPanel* panel) {
    if (panel && panel->GuildIconSelectPanel) EngineHelper::SetActivity(panel->GuildIconSelectPanel->gameObject(), false);
  });
}

void CreateGuildPanel::OnInputDescritonChange(const std::string& inText) {
  const std::string masked = FilterStaticData::FilterChange(inText);
  // Written back only when the filter changed something, and without notification, so the listener
  // set in Start does not call itself.
  if (Descrition && masked != inText) Descrition->SetTextWithoutNotify(masked);
}

std::string CreateGuildPanel::CheckName(const std::string& inName) {
  if (inName.empty()) return "UI_Guild_NameEmpty";
  // Length counts UTF-16 units, so an emoji made of a surrogate pair counts as two. Names of 2 to
  // 10 units pass; a wrong length gives the same message as a filtered word.
  const std::size_t length = Utf16::Length(inName);
  if (!FilterStaticData::FilterCheck(inName) || !NameFilterStaticData::FilterCheck(inName) ||
      length > MaxNameLength || length < MinNameLength)
    return "UI_Filter";
  return {};
}

// The parts stand in the order Start splits them. An image without a sprite gives an empty part,
// so a form with no pictures yields "--".
std::string CreateGuildPanel::IconText() const {
  auto named = [](const engine::Ref<engine::Image>& image) {
    return image && image->sprite ? image->sprite->name : std::string();
  };
  return named(Icon_Sign) + "-" + named(Icon_Frame) + "-" + named(Icon_Color);
}

void CreateGuildPanel::OnCreateGuild() {
  ::AccountManager* root = Root();
  Guild::GuildManager* guilds = Guilds();
  if (!root || !guilds || !root->AccountData || !root->AccountData->Info) return;
  // Holding exactly the price is enough.
  if (root->AccountData->Info->Gold() < PublicVariableStaticData::CreateGuildGold()) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"),
                                    TextSource::Get("UI_MsgBox_GoldNotEnoughConfirmBuy"));
    return;
  }
  const std::string name = Name ? Name->text() : std::string();
  if (const std::string refusal = CheckName(name); !refusal.empty()) {
    Message("UI_MsgBox_Msg", refusal);
    return;
  }
  Guild::GuildData guild;
  guild.GuildName = name;
  guild.Description = Descrition ? Descrition->text() : std::string();
  guild.Icon = IconText();
  // The callback keeps no reference to the form, so the reply is handled even after the form has
  // closed.
  guilds->CreateGuild(guild, [](const WWWError* inError, const Guild::GuildData* inGuild) {
    if (inError) {
      if (inError->ID == Guild::GuildManager::HaveGuildError) {
        JoinGuildPanel::HandOverToGuildPanel();
      } else if (inError->ID == Guild::GuildManager::NameFilterError) {
        Message("UI_MsgBox_Msg", "UI_Filter");
      } else if (inError->Message.find(SameNameError) != std::string::npos) {
        Message("UI_MsgBox_Msg", "UI_Guild_TheSameName");
      }
      return;
    }
    if (!inGuild) return;
    GuildPanel::GetGuildPanel([](GuildPanel* panel) {
      if (panel) panel->ResetFunctionByGuild();
    });
    AnalysisEventManager::CreateGuildEvent();
  });
}

void CreateGuildPanel::OnSelectIcon() {
  GuildPanel::GetGuildPanel([self = engine::Ref<CreateGuildPanel>(this)](GuildPanel* panel) {
    if (!panel || !panel->GuildIconSelectPanel) return;
    panel->GuildIconSelectPanel->StartSelect(
        [self](const std::string& inSign, const std::string& inFrame, const std::string& inBG) {
          // An empty sign leaves the current emblem as it is.
          if (self && !inSign.empty()) self->LoadIcon(inSign, inFrame, inBG, false);
        });
  });
}

void CreateGuildPanel::LoadIcon(const std::string& inSign, const std::string& inFrame, const std::string& inBG,
                                bool inOnlyEmpty) {
  const std::string folder(GuildIconSelectPanel::IconPath);
  const std::pair<engine::Image*, const std::string*> parts[] = {
      {Icon_Sign.get(), &inSign}, {Icon_Frame.get(), &inFrame}, {Icon_Color.get(), &inBG}};
  // Empty names are skipped, so a partial emblem changes only the parts it names. With
  // inOnlyEmpty, an image that already has a sprite keeps it, so the default never replaces a
  // picture.
  for (const auto& [image, name] : parts)
    if (image && !name->empty() && !(inOnlyEmpty && image->sprite))
      ItemIconControl::GetIconSrpite(folder + *name, image, nullptr);
}
