/*
 * Runs the in-game friends view, whose tabs share one set of widgets. A tab handler switches the
 * page with ShowPage, sets the count line and refills a recycling list, which calls back to fill
 * its rows; DisplayFriend picks the list to draw from by the current page. Button handlers send a
 * request through FriendManager or FBManager and redraw their tab on the answer. Friend data is
 * read from the managers at each draw, while the recommendations, sort direction and cool-down
 * times are kept here. Answers can come after the view has gone, so callbacks test their reference
 * first.
 */
#include "social/screens/GameFriendUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "net/ConnectionUI.h"
#include "sdk/FBManager.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "sdk/screens/FBInviteRewardObject.h"
#include "social/FriendManager.h"
#include "social/model/FriendGiftDay.h"
#include "social/model/GFInviteRewardStaticData.h"
#include "social/screens/GFInviteRewardObject.h"
#include "social/screens/GameFriendCheckBox.h"
#include "social/screens/GameFriendObject.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using EUIType = GameFriendUIControl::EUIType;

// The widgets of each page, in EUIType order.
struct PageWidgets {
  // The rows of kPages are filled by position, so a widget added here needs its value at the same
  // place in each of them.
  bool friendCode, findFriend, askSetting, fbInvite, sort, friendList, rewardList, fbRewardList, countRoot, sendAll;
  // Null: the friend points stay as they are.
  std::optional<bool> friendPoints;
};
// Indexed with the page's number without a range check, so a new page needs its row at the
// matching position. The first row, for the friend list, shows the sort button, the list, the
// count, the gift to all and the friend points.
constexpr PageWidgets kPages[] = {
    {false, false, false, false, true, true, false, false, true, true, true},
    {false, false, true, false, false, true, false, false, true, false, false},
    {false, false, false, false, false, true, false, false, true, false, false},
    {true, false, false, false, false, false, true, false, true, false, false},
    {false, true, false, false, false, true, false, false, false, false, std::nullopt},
    {false, false, false, true, false, false, false, true, true, false, false},
};

// Builds the text key from the service's error name: "Full" would look up "UI_Friend_Full". A new
// error name therefore needs a text under that key.
std::string Error(const std::string& inError) { return LocalizationText::Get("UI_Friend_" + inError); }

// Shared length of the three cool-downs: fetching recommendations, searching a player and entering
// a friend code.
constexpr std::chrono::seconds kCoolDown(3);

// Empty when there is no account manager; callers test for an empty input first, so that case
// never counts as the player's own code.
std::string OwnCode() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->CUID : std::string();
}

void ShowBox(const std::string& inText) {
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), inText);
}

// Null for a missing row or one without the wanted component, which the fillers take as nothing to
// draw.
template <class Row>
Row* RowOf(engine::Transform* inRow) {
  return inRow ? inRow->gameObject()->GetComponent<Row>() : nullptr;
}

}  // namespace

// These texts are looked up at each call instead of being kept, so they follow the text table as
// it stands when they are shown.
std::string GameFriendUIControl::CheckDeleteFriendMsg() { return LocalizationText::Get("UI_Friend_DeleteCheck"); }
std::string GameFriendUIControl::AskSuccessMsg() { return LocalizationText::Get("UI_Friend_AskFriendSuccess"); }
std::string GameFriendUIControl::InputWarringMsg() { return LocalizationText::Get("UI_Friend_InputWarring"); }
std::string GameFriendUIControl::FindWarringMsg() { return LocalizationText::Get("UI_Friend_FindWarring"); }
std::string GameFriendUIControl::RewardTitle() { return LocalizationText::Get("UI_Friend_FriendCode"); }
std::string GameFriendUIControl::AskTitle() { return LocalizationText::Get("UI_Friend_FriendAsk"); }
std::string GameFriendUIControl::BlackTitle() { return LocalizationText::Get("UI_Friend_Blacklist"); }
std::string GameFriendUIControl::InviteTitle() { return LocalizationText::Get("UI_Friend_InviteFriend"); }

::FriendManager* GameFriendUIControl::FriendManager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->FriendManager.get() : nullptr;
}

::FBManager* GameFriendUIControl::FBManager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->FBManager.get() : nullptr;
}

// Gives an empty set when no friend data has been loaded, so the pages can draw without testing
// for null. Otherwise the reference points into the manager's own data: take it afresh in an
// answer instead of carrying it over from before the request.
const NetGameFriendData& GameFriendUIControl::Data() const {
  static const NetGameFriendData kNone;
  const ::FriendManager* friends = FriendManager();
  return friends && friends->GameFriendData ? *friends->GameFriendData : kNone;
}

// A toggle that is not set counts as off, and then its tab handler does nothing.
bool GameFriendUIControl::IsOn(const engine::Ref<engine::Toggle>& inToggle) { return inToggle && inToggle->isOn(); }

void GameFriendUIControl::OnEnable() {
  GameControl* game = GameControl::Existing();
  // Without a game or account manager there is nothing to ask, and both optional tabs are hidden.
  const ::VersionControlManager* versions = game && game->AccountManager ? game->VersionControlManager() : nullptr;
  const auto active = [versions](std::string_view id) { return versions && versions->IsVersionActive(id); };
  EngineHelper::SetActivity(FriendCodeToggle.get(), active(VersionControlManager::GameFriendInviteCode));
  EngineHelper::SetActivity(FBToggle.get(), active(VersionControlManager::FBFriendVerID));

  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  // Shown before the request, since an answer may come at once; the other way round, Hide would
  // run first and the display would stay up.
  ConnectionUI::Show();
  friends->QueryGameFriends([self = engine::Ref<GameFriendUIControl>(this)](bool inSuccess) {
    // Hidden before the test of self, so the connection display goes away even when the view is
    // already gone.
    ConnectionUI::Hide();
    if (!self) return;
    // Set on failure too, from whatever friend data the manager still holds.
    EngineHelper::SetActivity(self->AskRemind.get(), !self->Data().AskList.empty());
    if (inSuccess)
      self->OnFriendList();
    else
      MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_Friend_GetListError"));
  });
}

// Before the first enabling, so that an answer that comes at once finds the
// rows' filler in place.
void GameFriendUIControl::Awake() {
  // The cool-downs start in the past, so the first click or fetch of each kind is let through.
  const DateTime past = TimeHelper::NowTime() + DateTime::Ticks(-kCoolDown);
  UpdateRecommendFriendCD = past;
  ClickFriendCodeCD = past;
  ClickFindFriendCD = past;
  const engine::Ref<GameFriendUIControl> self(this);
  if (RewardList)
    RewardList->fillCell = [self](engine::Transform* row, int index) {
      if (self) self->DisplayReward(row, index);
    };
  if (FBRewardList)
    FBRewardList->fillCell = [self](engine::Transform* row, int index) {
      if (self) self->DisplayFBReward(row, index);
    };
  if (GameFriendCheckBox) {
    GameFriendCheckBox->onAddFriend = [self](const GameFriendData& player) {
      if (self) self->OnAddFriend(player);
    };
    // The card stays hidden until a search finds a player.
    EngineHelper::SetActivity(GameFriendCheckBox->gameObject(), false);
  }
  if (FriendList) {
    FriendList->fillCell = [self = engine::Ref<GameFriendUIControl>(this)](engine::Transform* row, int index) {
      if (self) self->DisplayFriend(row, index);
    };
  }
}

// Switches the shared widgets to one page but fills no list. Each tab handler calls it first and
// then sets its own counts and rows.
void GameFriendUIControl::ShowPage(EUIType inPage) {
  // Must be set before a list is refilled, because DisplayFriend uses it to choose both the
  // entries and the buttons of a row.
  UIType = inPage;
  const PageWidgets& page = kPages[static_cast<int>(inPage)];
  EngineHelper::SetActivity(FriendCodeObject.get(), page.friendCode);
  EngineHelper::SetActivity(FindFriendObject.get(), page.findFriend);
  EngineHelper::SetActivity(AskSettingObject.get(), page.askSetting);
  EngineHelper::SetActivity(FBInvitePanel.get(), page.fbInvite);
  EngineHelper::SetActivity(SortButton.get(), page.sort);
  EngineHelper::SetActivity(NoFriendObj.get(), inPage == EUIType::FriendList && Data().Friends.empty());
  EngineHelper::SetActivity(FriendList.get(), page.friendList);
  EngineHelper::SetActivity(RewardList.get(), page.rewardList);
  EngineHelper::SetActivity(FBRewardList.get(), page.fbRewardList);
  EngineHelper::SetActivity(FriendCountRoot.get(), page.countRoot);
  // The search page has no value here and keeps what the page before it showed: coming from the
  // friend list the points stay visible, coming from the black list they stay hidden.
  if (page.friendPoints)
    for (const engine::Ref<engine::GameObject>& piece : FriendPointList)
      EngineHelper::SetActivity(piece.get(), *page.friendPoints);
  EngineHelper::SetActivity(SendAllGiftButton.get(), page.sendAll);
  EngineHelper::SetActivity(AllAgreeAskButton.get(), false);
  EngineHelper::SetActivity(AllRejectAskButton.get(), false);
}

// A count of 3 with a limit of 50 is written as "3/50".
void GameFriendUIControl::SetCount(std::string_view inTitle, int inCount, int inLimit) {
  EngineHelper::SetTextValue(FriendCountTitle.get(), inTitle);
  EngineHelper::SetTextValue(FriendCountText.get(), std::to_string(inCount) + "/" + std::to_string(inLimit));
}

// Sets the number of rows, then refills from index 0, so a redraw after a gift or an answered
// request starts at the top again. The rows themselves are filled by DisplayFriend.
void GameFriendUIControl::FillList(int inCount) {
  if (!FriendList) return;
  FriendList->totalCount = inCount;
  FriendList->RefillCells(0);
}

void GameFriendUIControl::OnFriendList() {
  // This test also guards late answers: a gift confirmed after the player has moved to another tab
  // does not pull the view back to the friend list. The request, black list, code and search tabs
  // begin with the same test.
  if (!IsOn(FriendToggle)) return;
  ShowPage(EUIType::FriendList);
  const NetGameFriendData& data = Data();
  SetCount(LocalizationText::Get("UI_Friend_Title"), static_cast<int>(data.Friends.size()),
           ::FriendManager::MaxFriendCount);

  GameControl* game = GameControl::Existing();
  const ::ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  const ItemData* points = items ? items->GetItemByID(ItemStaticData::FriendPointItemID) : nullptr;
  // An account that holds no friend point item shows 0.
  EngineHelper::SetTextValue(FriendPointText.get(), std::to_string(points ? points->Count : 0));

  // One friend without a gift today is enough to open the button. With an empty list any_of is
  // false, so the cover is shown there as well.
  const bool anyAwaits = std::any_of(data.Friends.begin(), data.Friends.end(),
                                     [](const GameFriendData& f) { return !FriendGiftDay::IsToday(f.LastGift, 0); });
  EngineHelper::SetActivity(SendAllGiftHide.get(), !anyAwaits);
  FillList(static_cast<int>(data.Friends.size()));
  EngineHelper::SetActivity(NoFriendObj.get(), data.Friends.empty());
}

void GameFriendUIControl::OnAskList() {
  if (!IsOn(AskToggle)) return;
  ShowPage(EUIType::AskList);
  // The toggles are redrawn from the stored setting at each opening, before the rows are filled.
  OnShowAskSetting();
  const int count = static_cast<int>(Data().AskList.size());
  SetCount(AskTitle(), count, ::FriendManager::MaxFriendCount);
  FillList(count);
}

void GameFriendUIControl::OnBlackList() {
  if (!IsOn(BlackToggle)) return;
  ShowPage(EUIType::BlackList);
  const int count = static_cast<int>(Data().BlackList.size());
  SetCount(BlackTitle(), count, ::FriendManager::MaxFriendCount);
  FillList(count);
}

// A code can be entered once: when the friend data holds one, the button goes and the field shows
// that code, locked. Without one the field is left alone, so text the player is typing survives a
// redraw.
void GameFriendUIControl::ShowFriendCodeEntry() {
  const std::string& entered = Data().FriendCode;
  EngineHelper::SetActivity(FriendCodeButton.get(), entered.empty());
  EngineHelper::SetActivity(FriendCodeButtonText.get(), entered.empty());
  if (!FriendCodeInput || entered.empty()) return;
  // Set without notifying, so that showing the stored code does not count as input.
  FriendCodeInput->SetTextWithoutNotify(entered);
  FriendCodeInput->interactable = false;
}

// Does for the two reward lists what FillList does for the player list; their rows come from
// DisplayReward and DisplayFBReward.
void GameFriendUIControl::FillRewards(engine::RecyclingScrollList* inList, int inCount) {
  if (!inList) return;
  inList->totalCount = inCount;
  inList->RefillCells(0);
}

void GameFriendUIControl::OnInviteReward() {
  if (!IsOn(FriendCodeToggle)) return;
  ShowPage(EUIType::InviteReward);
  // The number counts invited players, but it is drawn against the friend limit.
  SetCount(InviteTitle(), Data().InviteCount, ::FriendManager::MaxFriendCount);
  EngineHelper::SetTextValue(SelfFriendCode.get(), OwnCode());
  ShowFriendCodeEntry();
  FillRewards(RewardList.get(), static_cast<int>(Game::GFInviteRewardStaticData::StaticDataList().size()));
}

// The player list widget is shared between tabs, so an answer that arrives after the search page
// was left must not refill it. The entries are still kept for the next visit.
void GameFriendUIControl::FillRecommendations() {
  if (UIType == EUIType::FindFriend) FillList(static_cast<int>(RecommendFriends.size()));
}

void GameFriendUIControl::OnFindFriend() {
  if (!IsOn(FindFriendToggle)) return;
  ShowPage(EUIType::FindFriend);
  // Recommendations fetched less than 3 seconds ago are drawn again without a request. Fetched at
  // second 10, they are reused at second 12, while a visit at second 13 asks anew. An empty list
  // is never reused, so it asks each time.
  if (!RecommendFriends.empty() && UpdateRecommendFriendCD > TimeHelper::NowTime()) {
    FillRecommendations();
    return;
  }
  // The old entries, if there are some, stay on screen until the answer replaces them.
  FillList(static_cast<int>(RecommendFriends.size()));
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  // Started when the request goes out, not when it is answered.
  UpdateRecommendFriendCD = TimeHelper::NowTime() + DateTime::Ticks(kCoolDown);
  ConnectionUI::Show();
  friends->QueryRecommendGameFriends([self = engine::Ref<GameFriendUIControl>(this)](const std::vector<GameFriendData>* list) {
    ConnectionUI::Hide();
    if (!self) return;
    // A null list means no result and empties the recommendations.
    self->RecommendFriends = list ? *list : std::vector<GameFriendData>{};
    self->FillRecommendations();
  });
}

void GameFriendUIControl::OnFindFriendClick() {
  const std::string code = FindFriendInput ? FindFriendInput->text() : std::string();
  // An empty field or the player's own code is dropped silently and does not start the cool-down.
  if (code.empty() || code == OwnCode()) return;
  // Clicks within 3 seconds of the last search get a short notice instead of a request.
  if (ClickFindFriendCD > TimeHelper::NowTime()) {
    FloatingUpMessage::ShowMessage(FindWarringMsg(), true, 0);
    return;
  }
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  ClickFindFriendCD = TimeHelper::NowTime() + DateTime::Ticks(kCoolDown);
  friends->FindGameFriend(code, [self = engine::Ref<GameFriendUIControl>(this)](const GameFriendData* found,
                                                                                  const std::string& error) {
    // The error box does not need the view, so it is shown before self is tested.
    if (!found) {
      ShowBox(Error(error));
      return;
    }
    if (!self || !self->GameFriendCheckBox) return;
    // The card from an earlier search stays as it was until a new one succeeds; then it is shown
    // and filled with the new player.
    EngineHelper::SetActivity(self->GameFriendCheckBox->gameObject(), true);
    self->GameFriendCheckBox->FriendData(*found);
  });
}

void GameFriendUIControl::OnAddFriend(const GameFriendData& inPlayer) {
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  // Copied because the answer comes later, when the row or card that lent the entry may already
  // show another player.
  const std::string aid = inPlayer.AID();
  friends->AskGameFriend(aid, [self = engine::Ref<GameFriendUIControl>(this), aid](bool ok, const std::string& error) {
    // The card is closed on success and failure alike, also when the request came from a row of
    // the recommendations.
    if (self && self->GameFriendCheckBox) EngineHelper::SetActivity(self->GameFriendCheckBox->gameObject(), false);
    ShowBox(ok ? AskSuccessMsg() : Error(error));
    // Asked or refused, the player is no longer one to recommend.
    if (!self) return;
    // Redraws just when an entry was removed, so a player who was found by code and not
    // recommended leaves the list and its position alone.
    if (std::erase_if(self->RecommendFriends, [&aid](const GameFriendData& p) { return p.AID() == aid; }) > 0)
      self->FillRecommendations();
  });
}

void GameFriendUIControl::OnInputFriendCodeClick() {
  if (!FriendCodeInput) return;
  const std::string code = FriendCodeInput->text();
  // Same order as in the search: input that cannot be sent is dropped before the cool-down is
  // looked at or started.
  if (code.empty() || code == OwnCode()) return;
  if (ClickFriendCodeCD > TimeHelper::NowTime()) {
    FloatingUpMessage::ShowMessage(InputWarringMsg(), true, 0);
    return;
  }
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  ClickFriendCodeCD = TimeHelper::NowTime() + DateTime::Ticks(kCoolDown);
  friends->InputFriendCode(code, [self = engine::Ref<GameFriendUIControl>(this)](
                                     bool ok, const std::vector<ItemData>* items, const std::string& error) {
    if (!ok) {
      ShowBox(Error(error));
      return;
    }
    // The page is redrawn from the panel's callback; by then the friend data can hold the entered
    // code, and ShowFriendCodeEntry locks the field. A null item list is shown as an empty one.
    ExtraRewardUIControl::ShowPanel(
        RewardTitle(), items ? *items : std::vector<ItemData>{},
        [self] {
          if (self) self->OnInviteReward();
        },
        true);
  });
}

void GameFriendUIControl::DisplayReward(engine::Transform* inRow, int inIndex) {
  GFInviteRewardObject* row = RowOf<GFInviteRewardObject>(inRow);
  if (!row) return;
  const std::vector<Game::GFInviteRewardStaticData> rows = Game::GFInviteRewardStaticData::StaticDataList();
  // The index comes from the list widget, so it is checked against the table before use; a row out
  // of range keeps its old content.
  if (inIndex < 0 || inIndex >= static_cast<int>(rows.size())) return;
  row->StaticData(rows[static_cast<std::size_t>(inIndex)]);
  // Assigned at each fill, which replaces the callback of the row's earlier use.
  row->onClick = [self = engine::Ref<GameFriendUIControl>(this)](const Game::GFInviteRewardStaticData& reward) {
    if (self) self->OnInviteRewardClick(reward);
  };
}

void GameFriendUIControl::OnInviteRewardClick(const Game::GFInviteRewardStaticData& inReward) {
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  // The invite count names the reward to claim. A refusal ends without a message and the page
  // stays as it is.
  friends->GFInviteReward(inReward.InviteCount, [self = engine::Ref<GameFriendUIControl>(this)](
                                                    bool ok, const std::vector<ItemData>* items) {
    if (!ok) return;
    ExtraRewardUIControl::ShowPanel(
        LocalizationText::Get("UI_Friend_InviteReward"), items ? *items : std::vector<ItemData>{},
        [self] {
          if (self) self->OnInviteReward();
        },
        true);
  });
}

// The week's invitations change outside the game (the social network's own
// dialog), so every opening asks for them and draws again on the answer.
void GameFriendUIControl::OnFBButton() {
  // Drawn at once from the data at hand, so the page does not wait for the answer.
  DrawFBPage();
  ::FBManager* fb = FBManager();
  if (!fb) return;
  fb->QueryFBInviteData([self = engine::Ref<GameFriendUIControl>(this)](const WWWError* error,
                                                                           std::shared_ptr<const FBInviteData>) {
    // On an error the first drawing stands. If the player has changed tabs, the page test keeps
    // the answer from switching back.
    if (!error && self && self->UIType == EUIType::InviteFB) self->DrawFBPage();
  });
}

void GameFriendUIControl::DrawFBPage() {
  ShowPage(EUIType::InviteFB);
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game && game->AccountManager ? game->AccountManager->AccountData.get() : nullptr;
  // Shown just when the account has a social id that is not empty.
  EngineHelper::SetActivity(FBConnected.get(), account && account->Info && !account->Info->FBID().empty());
  ::FBManager* fb = FBManager();
  // Until the invite data has been loaded the count reads 0.
  const int invited = fb && fb->FBInviteData ? fb->FBInviteData->InviteCount : 0;
  SetCount(InviteTitle(), invited, ::FBManager::MaxFBInviteCount);
  ShowFriendCodeEntry();
  FillRewards(FBRewardList.get(), static_cast<int>(Game::FBInviteRewardStaticData::StaticDataList().size()));
}

void GameFriendUIControl::DisplayFBReward(engine::Transform* inRow, int inIndex) {
  FBInviteRewardObject* row = RowOf<FBInviteRewardObject>(inRow);
  if (!row) return;
  const std::vector<Game::FBInviteRewardStaticData> rows = Game::FBInviteRewardStaticData::StaticDataList();
  if (inIndex < 0 || inIndex >= static_cast<int>(rows.size())) return;
  row->StaticData(rows[static_cast<std::size_t>(inIndex)]);
  row->onClick = [self = engine::Ref<GameFriendUIControl>(this)](FBInviteRewardObject* clicked) {
    // The clicked row is asked for its reward at the click, so the claim matches what the row
    // shows then.
    if (self && clicked && clicked->StaticData()) self->OnGetInviteReward(*clicked->StaticData());
  };
}

void GameFriendUIControl::OnGetInviteReward(const Game::FBInviteRewardStaticData& inReward) {
  ::FBManager* fb = FBManager();
  // Claims below the needed number end here without a request: a reward for 10 invitations is sent
  // at 10 but not at 9.
  if (!fb || !fb->FBInviteData || fb->FBInviteData->InviteCount < inReward.InviteCount) return;
  fb->InviteReward(inReward.InviteCount, [self = engine::Ref<GameFriendUIControl>(this)](
                                             bool ok, const std::vector<ItemData>* items) {
    if (!ok) return;
    ExtraRewardUIControl::ShowPanel(
        LocalizationText::Get("UI_Friend_InviteReward"), items ? *items : std::vector<ItemData>{},
        [self] {
          // Goes through OnFBButton and not DrawFBPage, so the invite data is queried again after
          // a claim.
          if (self) self->OnFBButton();
        },
        true);
  });
}

// Puts the stored setting on the three toggles, where -1, 0 and 1 stand at indices 0, 1 and 2. A
// setting of 0 therefore turns on AskSetting_NeedCheck and turns the other two off.
void GameFriendUIControl::OnShowAskSetting() {
  const engine::Ref<engine::Toggle> toggles[] = {AskSetting_NotAccept, AskSetting_NeedCheck, AskSetting_AutoAgree};
  // Being not interactable marks the changes below as drawing; OnAskSettingChange skips such
  // toggles, so showing the setting does not send it again.
  for (const auto& toggle : toggles)
    if (toggle) toggle->interactable = false;
  const int setting = Data().AskSetting;
  // The one that is on first, so that a group never sees all of them off.
  for (int value = -1; value <= 1; ++value)
    if (engine::Toggle* toggle = toggles[value + 1].get(); toggle && value == setting) toggle->SetIsOn(true);
  for (int value = -1; value <= 1; ++value)
    if (engine::Toggle* toggle = toggles[value + 1].get(); toggle && value != setting) toggle->SetIsOn(false);
  // Comes last, after every SetIsOn call, or the handler would take the drawing for a choice of
  // the player.
  for (const auto& toggle : toggles)
    if (toggle) toggle->interactable = true;
}

// Sends the first toggle found on and interactable, using the same order and the same -1 to 1
// values as OnShowAskSetting. Both arrays must be changed together.
void GameFriendUIControl::OnAskSettingChange() {
  const engine::Ref<engine::Toggle> toggles[] = {AskSetting_NotAccept, AskSetting_NeedCheck, AskSetting_AutoAgree};
  for (int value = -1; value <= 1; ++value) {
    const engine::Toggle* toggle = toggles[value + 1].get();
    if (!toggle || !toggle->isOn() || !toggle->interactable) continue;
    if (::FriendManager* friends = FriendManager()) friends->AskSetting(value, [](bool) {});
    return;
  }
}

void GameFriendUIControl::OnSort() {
  // Nothing is sorted here: the redraw refills the rows, and DisplayFriend sorts by the new
  // direction.
  SortAscending = !SortAscending;
  OnFriendList();
}

// Fills one row of the shared player list. The entries are sorted in place at each fill, the
// manager's own lists included, so an index always refers to the same order. The sort is stable:
// players with equal login times keep their places from one row to the next.
void GameFriendUIControl::DisplayFriend(engine::Transform* inRow, int inIndex) {
  if (!inRow) return;
  GameFriendObject* row = inRow->gameObject()->GetComponent<GameFriendObject>();
  if (!row) return;
  ::FriendManager* friends = FriendManager();
  const auto latestFirst = [](const GameFriendData& a, const GameFriendData& b) { return a.LastLogin() > b.LastLogin(); };
  const auto show = [&](std::vector<GameFriendData>& list, bool inLatestFirst, void (GameFriendObject::*mode)()) {
    // With last logins of 30, 10 and 20, index 0 gets the player with 30 when this flag is set and
    // the one with 10 when it is not.
    if (inLatestFirst)
      std::stable_sort(list.begin(), list.end(), latestFirst);
    else
      std::stable_sort(list.begin(), list.end(),
                       [](const GameFriendData& a, const GameFriendData& b) { return a.LastLogin() < b.LastLogin(); });
    if (inIndex < 0 || inIndex >= static_cast<int>(list.size())) return;
    // The entry goes in before the mode is applied, because IsFriendList reads its last gift.
    row->SetFriendData(list[static_cast<std::size_t>(inIndex)]);
    (row->*mode)();
  };
  NetGameFriendData* data = friends && friends->GameFriendData ? &*friends->GameFriendData : nullptr;
  switch (UIType) {
    case EUIType::FriendList:
      // The friend list alone follows the sort button; the other lists put the latest login first.
      if (data) show(data->Friends, SortAscending, &GameFriendObject::IsFriendList);
      break;
    case EUIType::AskList:
      if (data) show(data->AskList, true, &GameFriendObject::IsAskList);
      break;
    case EUIType::BlackList:
      if (data) show(data->BlackList, true, &GameFriendObject::IsBlackList);
      break;
    case EUIType::FindFriend: show(RecommendFriends, true, &GameFriendObject::IsAddFriendList); break;
    default: break;
  }
  // All callbacks are set whatever the page, since the row mode decides which buttons can be
  // pressed. Setting them again at each fill replaces the old ones.
  const engine::Ref<GameFriendUIControl> self(this);
  row->onDeleteFriend = [self](const GameFriendData& f) {
    if (self) self->OnDeleteFriend(f);
  };
  row->onAgreeAsk = [self](const std::string& aid) {
    if (self) self->OnAgreeAsk(aid);
  };
  row->onRejectAsk = [self](const std::string& aid) {
    if (self) self->OnRejectAsk(aid);
  };
  row->onRemoveBlack = [self](const std::string& aid) {
    if (self) self->OnRemoveBlack(aid);
  };
  row->onSendGift = [self](const std::string& aid) {
    if (self) self->OnSendGift(aid);
  };
  row->onAddFriend = [self](const GameFriendData& player) {
    if (self) self->OnAddFriend(player);
  };
}

void GameFriendUIControl::OnDeleteFriend(const GameFriendData& inFriend) {
  // The question names the player, so an entry without Info cannot be deleted from here.
  if (!inFriend.Info) return;
  // The ID is copied for the confirmation, which is answered after this call has returned.
  const std::string aid = inFriend.AID();
  const std::string text = LocalizationText::GetFormat("UI_Friend_DeleteCheck", MarkupText::Plain(inFriend.Info->Name));
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"), text,
      [self = engine::Ref<GameFriendUIControl>(this), aid](MessageBoxControl::eMessageBoxResult result) {
        // Anything but Yes leaves the friend in place. The manager is looked up again afterwards,
        // since time has passed while the box was open.
        if (result != MessageBoxControl::eMessageBoxResult::Yes || !self) return;
        if (::FriendManager* friends = FriendManager())
          friends->DeleteGameFriend(aid, [self](bool ok) {
            if (ok && self) self->OnFriendList();
          });
      },
      true);
}

void GameFriendUIControl::OnSendGift(const std::string& inAID) {
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  // A refused gift gives a short floating notice; a sent one redraws the list, which covers the
  // gift button and may cover the gift to all.
  friends->SendGameFriendGift(inAID, [self = engine::Ref<GameFriendUIControl>(this)](bool ok, const std::string& error) {
    if (!ok) {
      FloatingUpMessage::ShowMessage(Error(error), true, 0);
      return;
    }
    if (self) self->OnFriendList();
  });
}

void GameFriendUIControl::OnAgreeAsk(const std::string& inAID) {
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  // A refusal is told in a message box with its reason, and the request list is not redrawn.
  friends->AgreeAskGameFriend(inAID, [self = engine::Ref<GameFriendUIControl>(this)](bool ok, const std::string& error) {
    if (!ok) {
      MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), Error(error));
      return;
    }
    if (self) self->OnAskList();
  });
}

void GameFriendUIControl::OnRejectAsk(const std::string& inAID) {
  if (::FriendManager* friends = FriendManager())
    friends->RejectAskGameFriend(inAID, [self = engine::Ref<GameFriendUIControl>(this)](bool ok) {
      // On failure nothing is shown and the request stays in the list.
      if (ok && self) self->OnAskList();
    });
}

void GameFriendUIControl::OnRemoveBlack(const std::string& inAID) {
  if (::FriendManager* friends = FriendManager())
    friends->RemoveGameFriendBlack(inAID, [self = engine::Ref<GameFriendUIControl>(this)](bool ok) {
      // The redraw reads the black list anew, so its count and rows follow the manager's data.
      if (ok && self) self->OnBlackList();
    });
}

void GameFriendUIControl::OnSendAllGift() {
  if (::FriendManager* friends = FriendManager())
    friends->SendAllGameFriendGift([self = engine::Ref<GameFriendUIControl>(this)](bool ok) {
      // Redrawing sets the gift covers of the rows and of this button from the stored gift dates.
      if (ok && self) self->OnFriendList();
    });
}

void GameFriendUIControl::OnAllAgreeAsk() {
  if (::FriendManager* friends = FriendManager())
    friends->AgreeAllAskGameFriend([self = engine::Ref<GameFriendUIControl>(this)](bool ok) {
      // One answer stands for all the requests, so the list is redrawn once and not per player.
      if (ok && self) self->OnAskList();
    });
}

void GameFriendUIControl::OnAllRejectAsk() {
  if (::FriendManager* friends = FriendManager())
    friends->RejectAllAskGameFriend([self = engine::Ref<GameFriendUIControl>(this)](bool ok) {
      if (ok && self) self->OnAskList();
    });
}
