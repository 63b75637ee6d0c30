/*
 * Runs the friends window, which switches between a sign-in button, the social friend list, the
 * invite rewards and the game friend view. The social pages need a bound social id and fall back
 * to the sign-in button without one. Lists are drawn on demand: a Create method sets the row count
 * and refills the scroll, whose filler from Awake then gets a row and an index to draw. Sign-in,
 * gifts, rewards and invitations finish in callbacks that test a Ref to the control before
 * touching the window, and look managers up again instead of keeping pointers.
 */
#include "social/screens/FriendUIControl.h"

#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "sdk/FBHelper.h"
#include "sdk/FBManager.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "sdk/screens/FBInviteRewardObject.h"
#include "social/FriendManager.h"
#include "social/screens/FriendObject.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/LoginUIControl.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Takes a localization key, not the text to show.
void ShowBox(std::string_view inKey) {
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get(inKey));
}

::AccountManager* Root() {
  // With no game running the result is null, and the three accessors built on Root pass that null
  // on to their callers.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// Without account data the id is empty, so ChooseAccount then treats any account that has an id as
// a different one.
std::string CurrentAccountID() {
  const ::AccountData* data = FriendUIControl::AccountData();
  return data ? data->ID() : std::string();
}

// The chooser after a binding: another account becomes the one the next
// login uses; either way the game signs in again.
void ChooseAccount(const AccountInfoList& inList) {
  // The current id is copied when the panel opens, so the choice is compared with the account of
  // that moment, even if the account data changes while the panel is up.
  AccountInfoListPanel::ShowPanel(inList, [currentID = CurrentAccountID()](const AccountInfo& inChosen) {
    if (inChosen.ID() != currentID) GameControl::SetSavedID(inChosen.ID());
    // Set before back() runs, so whatever that callback starts already sees the flag and the saved
    // id.
    LoginUIControl::IsReEnter = true;
    if (const auto& back = LoginServices::Current().StageControl.BackToLogin) back();
  });
}

}  // namespace

::FriendManager* FriendUIControl::FriendManager() {
  ::AccountManager* root = Root();
  return root ? root->FriendManager.get() : nullptr;
}

::FBManager* FriendUIControl::FBManager() {
  ::AccountManager* root = Root();
  return root ? root->FBManager.get() : nullptr;
}

::AccountData* FriendUIControl::AccountData() {
  ::AccountManager* root = Root();
  return root ? root->AccountData.get() : nullptr;
}

// False as well while the account data or its Info is still absent, so the pages treat "not
// loaded" like "not bound".
bool FriendUIControl::HasSocialID() const {
  const ::AccountData* data = AccountData();
  return data && data->Info && !data->Info->FBID().empty();
}

// The two social lists get their fillers with the panel, before any page
// can draw them.
void FriendUIControl::Awake() {
  const engine::Ref<FriendUIControl> self(this);
  if (FriendListScroll)
    FriendListScroll->fillCell = [self](engine::Transform* row, int index) {
      if (self) self->FriendListDisplayItem(row, index);
    };
  if (InviteRewardListScroll)
    InviteRewardListScroll->fillCell = [self](engine::Transform* row, int index) {
      if (self) self->InviteRewardListDisplayItem(row, index);
    };
}

// Enabling the window leads to the game friend page, whichever page was open before.
void FriendUIControl::OnEnable() { OnGameFriend(); }

void FriendUIControl::OnDisable() {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_Friend();
}

void FriendUIControl::Update() {
  const float now = engine::Time::time();
  // LastUpdateTime holds the next due time, not the last one. An update at 12.4 sets it to 13.4,
  // and frames before 13.4 return here, so the countdown text is rebuilt about once a second.
  if (now < LastUpdateTime) return;
  LastUpdateTime = now + 1;
  EngineHelper::SetTextValue(FBReTime.get(), TimeHelper::GetTimeStringToNextWeek());
}

void FriendUIControl::OnGameFriend() {
  EngineHelper::SetActivity(LoginButton.get(), false);
  EngineHelper::SetActivity(FBList.get(), false);
  EngineHelper::SetActivity(FBInviteReward.get(), false);
  // Showing the view enables it, and every enabling queries the friends;
  // when the window itself opens, the view is enabled with it.
  EngineHelper::SetActivity(GameFriendUIControl.get(), true);
}

// Ends on the friend list, or on the sign-in button without an id, so a caller that wants another
// page must open it afterwards. It also hides the sign-in button once an id is bound, which
// OnFBList does not do.
void FriendUIControl::ResetInfo() {
  EngineHelper::SetActivity(LoginButton.get(), !HasSocialID());
  EngineHelper::SetActivity(FBList.get(), HasSocialID());
  EngineHelper::SetActivity(FBInviteReward.get(), false);
  EngineHelper::SetActivity(GameFriendUIControl.get(), false);
  OnFBList();
}

void FriendUIControl::OnFBList() {
  if (!HasSocialID()) {
    EngineHelper::SetActivity(LoginButton.get(), true);
    EngineHelper::SetActivity(FBList.get(), false);
    EngineHelper::SetActivity(FBInviteReward.get(), false);
    EngineHelper::SetActivity(GameFriendUIControl.get(), false);
    return;
  }
  EngineHelper::SetActivity(FBList.get(), true);
  EngineHelper::SetActivity(FBInviteReward.get(), false);
  EngineHelper::SetActivity(GameFriendUIControl.get(), false);
  CreateFriendList();
}

void FriendUIControl::OnFBReward() {
  // OnFBList makes the same test and shows the sign-in button in place of the rewards.
  if (!HasSocialID()) {
    OnFBList();
    return;
  }
  EngineHelper::SetActivity(FBList.get(), false);
  EngineHelper::SetActivity(FBInviteReward.get(), true);
  EngineHelper::SetActivity(GameFriendUIControl.get(), false);
  CreateInviteRewardList();
}

// Sorts the account's own friend vector in place. FriendListDisplayItem relies on that order,
// taking a row's index as its rank, so a change to Friends needs another call here.
void FriendUIControl::CreateFriendList() {
  ::AccountData* data = AccountData();
  if (!HasSocialID() || !data) return;
  std::vector<::FriendData>& friends = data->Friends;
  EngineHelper::SetTextValue(FriendCount.get(), LocalizationText::GetFormat("UI_Friend_Count", static_cast<int>(friends.size()),
                                                                            ::FriendManager::MaxFriendCount));
  // Equal fight values by social id as text, so the ranks do not move
  // between redraws.
  std::sort(friends.begin(), friends.end(), [](const ::FriendData& a, const ::FriendData& b) {
    // Highest fight value first. With 900/"3", 500/"7" and 900/"20" the order is 900/"20",
    // 900/"3", 500/"7", because "20" sorts before "3" as text.
    if (a.FightValue != b.FightValue) return a.FightValue > b.FightValue;
    const std::string none;
    // A friend without FriendInfo compares as an empty id and so leads the others of equal fight
    // value.
    return (a.FriendInfo ? a.FriendInfo->FBID : none) < (b.FriendInfo ? b.FriendInfo->FBID : none);
  });
  if (!FriendListScroll) return;
  // The count must be in place before the refill, or the scroll would draw with the old number of
  // rows.
  FriendListScroll->totalCount = static_cast<int>(friends.size());
  FriendListScroll->RefillCells(0);
}

void FriendUIControl::FriendListDisplayItem(engine::Transform* inRow, int inIndex) {
  FriendObject* row = inRow ? inRow->gameObject()->GetComponent<FriendObject>() : nullptr;
  const ::AccountData* data = AccountData();
  // Friends may have shrunk since totalCount was set, so an index past the end leaves the row
  // untouched.
  if (!row || !data || inIndex < 0 || inIndex >= static_cast<int>(data->Friends.size())) return;
  // Index 0 shows rank 1.
  EngineHelper::SetTextValue(row->Rank.get(), std::to_string(inIndex + 1));
  row->SetData(data->Friends[static_cast<std::size_t>(inIndex)]);
}

void FriendUIControl::CreateInviteRewardList() {
  const ::AccountData* data = AccountData();
  if (!HasSocialID() || !data) return;
  EngineHelper::SetTextValue(FriendCount2.get(), LocalizationText::GetFormat("UI_Friend_Count", static_cast<int>(data->Friends.size()),
                                                                             ::FriendManager::MaxFriendCount));
  if (!InviteRewardListScroll) return;
  // One row for each configured reward, while the text above counts friends, the number
  // OnGetInviteReward tests a claim against.
  InviteRewardListScroll->totalCount = static_cast<int>(Game::FBInviteRewardStaticData::StaticDataList().size());
  InviteRewardListScroll->RefillCells(0);
}

void FriendUIControl::InviteRewardListDisplayItem(engine::Transform* inRow, int inIndex) {
  FBInviteRewardObject* row = inRow ? inRow->gameObject()->GetComponent<FBInviteRewardObject>() : nullptr;
  const std::vector<Game::FBInviteRewardStaticData> rows = Game::FBInviteRewardStaticData::StaticDataList();
  if (!row || inIndex < 0 || inIndex >= static_cast<int>(rows.size())) return;
  row->StaticData(rows[static_cast<std::size_t>(inIndex)]);
  // The handler reads the reward from the clicked row instead of capturing it here, so a row
  // filled again for another index claims what it shows now.
  row->onClick = [self = engine::Ref<FriendUIControl>(this)](FBInviteRewardObject* clicked) {
    if (self && clicked && clicked->StaticData()) self->OnGetInviteReward(*clicked->StaticData());
  };
}

void FriendUIControl::OnGetInviteReward(const Game::FBInviteRewardStaticData& inReward) {
  const ::AccountData* data = AccountData();
  ::FriendManager* friends = FriendManager();
  // Having exactly the required number is enough: a reward for 5 is refused without a message at 4
  // friends and requested at 5.
  if (!data || !friends || static_cast<int>(data->Friends.size()) < inReward.InviteCount) return;
  // InviteCount also tells the manager which reward is claimed.
  friends->InviteReward(inReward.InviteCount, [self = engine::Ref<FriendUIControl>(this)](
                                                  bool ok, const std::vector<ItemData>* items) {
    if (!ok) return;
    // A missing item list still opens the panel, just with no items.
    ExtraRewardUIControl::ShowPanel(
        LocalizationText::Get("UI_Friend_InviteReward"), items ? *items : std::vector<ItemData>{},
        [self] {
          if (!self) return;
          // The order matters: ResetInfo ends on the friend list, and OnFBReward then returns to
          // the rewards. Swapped, the player would be left on the friend list.
          self->ResetInfo();
          self->OnFBReward();
        },
        true);
  });
}

void FriendUIControl::OnSendAllGift() {
  ::FriendManager* friends = FriendManager();
  if (!friends) return;
  friends->SendAllGift([self = engine::Ref<FriendUIControl>(this)](bool ok) {
    // The error box does not depend on the window, so it appears even if the control is gone.
    if (!ok) {
      ShowBox("UI_Friend_GiftError");
      return;
    }
    if (self) self->ResetInfo();
  });
}

void FriendUIControl::OnFBLogin() {
  GameControl* game = GameControl::Existing();
  if (HasSocialID() || !game) return;
  const engine::Ref<FriendUIControl> self(this);
  game->StartCoroutine(FBHelper::Instance()->Login({}, [self] {
    const std::optional<std::string> id = FBHelper::FBIDFromFBLogin();
    ::AccountManager* root = Root();
    // A sign-in that yields no id ends here without a message. Root is looked up again because the
    // sign-in may finish much later.
    if (!id || id->empty() || !root) return;
    root->BindFBID(*id, FBHelper::FBNameFromFBLogin().value_or(std::string()), FBHelper::AccessToken(),
                   [self](const WWWError* inError, const AccountInfoList* inList) {
                     if (inError) return;
                     // Two or more accounts open the chooser instead of the success box. One
                     // account, or no list at all, counts as a plain success.
                     if (inList && inList->Accounts.size() > 1) {
                       ChooseAccount(*inList);
                       return;
                     }
                     ShowBox("UI_Account_BindOK");
                     if (self) EngineHelper::SetActivity(self->FBConnected.get(), true);
                   });
  }));
  // Outside the callbacks, so it runs whether or not the binding succeeds.
  if (GameFriendUIControl) GameFriendUIControl->OnFBButton();
}

void FriendUIControl::OnInvite() {
  const ::FBManager* fb = FBManager();
  // Without a manager or invite data the count is taken as 0, so the limit does not block the
  // invitation.
  const int invited = fb && fb->FBInviteData ? fb->FBInviteData->InviteCount : 0;
  if (!HasSocialID() || invited >= ::FBManager::MaxFBInviteCount) {
    ShowBox("UI_Friend_FBInviteError");
    return;
  }
  if (::FBManager::isFBLogin) {
    Invite();
    return;
  }
  GameControl* game = GameControl::Existing();
  // Tested before the flag is set, so a click without a game does not use up the single sign-in.
  if (!game) return;
  // One sign-in a run, also when it failed: the invitation goes straight to
  // the dialog afterwards.
  ::FBManager::isFBLogin = true;
  const engine::Ref<FriendUIControl> self(this);
  game->StartCoroutine(FBHelper::Instance()->Login({}, [self] {
    const std::optional<std::string> id = FBHelper::FBIDFromFBLogin();
    ::AccountManager* root = Root();
    if (!id || id->empty() || !root) return;
    root->BindFBID(*id, FBHelper::FBNameFromFBLogin().value_or(std::string()), FBHelper::AccessToken(),
                   [self](const WWWError* inError, const AccountInfoList* inList) {
                     // An error or a choice of several accounts ends the attempt quietly; unlike
                     // OnFBLogin, no chooser opens here.
                     if (inError || (inList && inList->Accounts.size() > 1) || !self) return;
                     self->Invite();
                   });
  }));
}

// The dialog reports how many friends were invited, FBManager records that number, and the game
// friend view is refreshed once that succeeds.
void FriendUIControl::Invite() {
  FBHelper::Instance()->InviteFriend([self = engine::Ref<FriendUIControl>(this)](int inInvited) {
    engine::Log::Infof("[FriendUIControl] invited {} friends", inInvited);
    ::FBManager* fb = FBManager();
    // Without a manager the number is logged but not recorded.
    if (!fb) return;
    fb->InviteCount(inInvited, [self](bool ok, std::shared_ptr<const ::FBInviteData>) {
      if (ok && self && self->GameFriendUIControl) self->GameFriendUIControl->OnFBButton();
    });
  });
}
