/*
 * Fills the search result's card from a copy of the player's entry and hands that copy to the
 * callback when the add button is pressed, so the caller's entry need not outlive the fill.
 */
#include "social/screens/GameFriendCheckBox.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "social/screens/FriendObject.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <string>

void GameFriendCheckBox::FriendData(const GameFriendData& inData) {
  _FriendData = inData;
  // An entry without Info is drawn with the defaults of AccountSubInfo, so nothing of the player
  // shown before stays on the card.
  const AccountSubInfo info = inData.Info.value_or(AccountSubInfo{});
  // Names are the players' own: drawn as written, never as markup.
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(info.Name));
  EngineHelper::SetTextValue(GuildName.get(), MarkupText::Plain(info.GName));
  EngineHelper::SetTextValue(FightValue.get(), std::to_string(info.FightValue));
  EngineHelper::SetTextValue(LastLogin.get(), FriendObject::GetLastLoginString(inData.LastLogin()));
  AccountSubInfoUI::SetHeadIcon(info.HeadPic, info.HeadFrame, HeadPic.get(), HeadFrame.get());
}

void GameFriendCheckBox::OnAddFriend() {
  if (_FriendData && onAddFriend) onAddFriend(*_FriendData);
}
