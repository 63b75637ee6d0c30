/*
 * Draws one player entry in a row and turns its button presses into callbacks. SetFriendData must
 * come before the mode call, because the friends mode reads the stored entry to tell whether
 * today's gift has gone. The callbacks get their player or ID from that stored copy, so a press
 * acts on the player the row shows.
 */
#include "social/screens/GameFriendObject.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "hero/screens/PlayerCardPanel.h"
#include "social/model/FriendGiftDay.h"
#include "social/screens/FriendObject.h"
#include "startup/screens/AccountSubInfoUI.h"

void GameFriendObject::SetFriendData(const GameFriendData& inData) {
  _FriendData = inData;
  // Without Info the defaults are drawn, which clears what a reused row showed for its last
  // player.
  const AccountSubInfo info = inData.Info.value_or(AccountSubInfo{});
  // Names are the players' own: drawn as written, never as markup.
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(info.Name));
  EngineHelper::SetTextValue(GuildName.get(), MarkupText::Plain(inData.GuildName()));
  EngineHelper::SetTextValue(FightValue.get(), std::to_string(info.Level));
  EngineHelper::SetTextValue(LastLogin.get(), FriendObject::GetLastLoginString(inData.LastLogin()));
  AccountSubInfoUI::SetHeadIcon(info.HeadPic, info.HeadFrame, HeadPic.get(), HeadFrame.get());
}

void GameFriendObject::SetButtons(bool inDelete, bool inReject, bool inAgree, bool inGift, bool inRemove,
                                  bool inAdd) {
  // Button and label are separate objects, so both have to be switched or a label would stay
  // behind without its button.
  const auto both = [](const engine::Ref<engine::GameObject>& button, const engine::Ref<engine::GameObject>& label,
                       bool shown) {
    EngineHelper::SetActivity(button.get(), shown);
    EngineHelper::SetActivity(label.get(), shown);
  };
  // All six pairs are set at each call, so no button of an earlier mode survives.
  both(DeleteButton, DeleteButtonText, inDelete);
  both(RejectButton, RejectButtonText, inReject);
  both(AgreeButton, AgreeButtonText, inAgree);
  both(GiftButton, GiftButtonText, inGift);
  both(RemoveButton, RemoveButtonText, inRemove);
  both(AddButton, AddButtonText, inAdd);
}

void GameFriendObject::IsFriendList() {
  SetButtons(true, false, false, true, false, false);
  // A gift counts for its whole date: one sent on this day a year ago is
  // due again, as for the social-network friends.
  const bool giftedToday = _FriendData && FriendGiftDay::IsToday(_FriendData->LastGift, 0);
  // Without an entry the gift counts as not sent and the cover is off.
  EngineHelper::SetActivity(GiftHide.get(), giftedToday);
}

void GameFriendObject::IsAskList() { SetButtons(false, true, true, false, false, false); }

void GameFriendObject::IsBlackList() { SetButtons(false, false, false, false, true, false); }

void GameFriendObject::IsAddFriendList() { SetButtons(false, false, false, false, false, true); }

void GameFriendObject::OnDeleteFriend() {
  if (_FriendData && onDeleteFriend) onDeleteFriend(*_FriendData);
}

void GameFriendObject::OnAddFriend() {
  if (_FriendData && onAddFriend) onAddFriend(*_FriendData);
}

// Shared by the four handlers that need just the player's ID; the delete and add handlers pass the
// whole entry instead.
void GameFriendObject::ById(const std::function<void(const std::string&)>& inCallback) const {
  if (_FriendData && inCallback) inCallback(_FriendData->AID());
}

void GameFriendObject::OnSendGift() { ById(onSendGift); }
void GameFriendObject::OnAgreeAsk() { ById(onAgreeAsk); }
void GameFriendObject::OnRejectAsk() { ById(onRejectAsk); }
void GameFriendObject::OnRemoveBlack() { ById(onRemoveBlack); }

void GameFriendObject::OnClick() {
  // The card is found by name, so an entry without Info has nothing to look up.
  if (!_FriendData || !_FriendData->Info) return;
  PlayerCardPanel::ShowPanel(_FriendData->Info->Name, [](PlayerCardPanel*) {});
}
