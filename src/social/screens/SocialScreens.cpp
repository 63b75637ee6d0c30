/*
 * Registers the social screens with the engine in two passes: first the component types, then the
 * UI handlers, each a type, a name and a member function. It has to run before a screen that
 * relies on these entries is loaded; the mail screen tests call it in their setup for that reason.
 * A new component needs an entry in the first pass, and each handler reached by name needs its own
 * in the second.
 */
#include "social/screens/SocialScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "social/screens/AnnounceUIPanel.h"
#include "social/screens/ChatItem.h"
#include "social/screens/ChatItemGroup.h"
#include "social/screens/ChatLanguageSelectPanel.h"
#include "social/screens/ChatPanel.h"
#include "social/screens/FriendObject.h"
#include "social/screens/FriendUIControl.h"
#include "social/screens/GFInviteRewardObject.h"
#include "social/screens/GameFriendCheckBox.h"
#include "social/screens/GameFriendObject.h"
#include "social/screens/GameFriendUIControl.h"
#include "social/screens/MailInfoPanel.h"
#include "social/screens/MailItem.h"
#include "social/screens/MailPanel.h"
#include "social/screens/MarqueeImageUIControl.h"
#include "social/screens/MarqueeUIBottom.h"
#include "social/screens/MarqueeUIControl.h"

void SocialScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // No name is passed, only the type; the mail and marquee classes carry theirs as kTypeName.
  ComponentRegistry::Register<Game::MailPanel>();
  ComponentRegistry::Register<Game::MailItem>();
  ComponentRegistry::Register<Game::MailInfoPanel>();
  // The three marquees have no handlers further down: they are driven by their own Update or by
  // calls from code.
  ComponentRegistry::Register<MarqueeUIControl>();
  ComponentRegistry::Register<MarqueeUIBottom>();
  ComponentRegistry::Register<MarqueeImageUIControl>();
  ComponentRegistry::Register<FriendUIControl>();
  ComponentRegistry::Register<FriendObject>();
  ComponentRegistry::Register<GameFriendUIControl>();
  ComponentRegistry::Register<GameFriendObject>();
  ComponentRegistry::Register<GameFriendCheckBox>();
  ComponentRegistry::Register<GFInviteRewardObject>();
  ComponentRegistry::Register<ChatPanel>();
  // Registered as a component only; the chat handlers below belong to the panel, the single item
  // and the language choice.
  ComponentRegistry::Register<ChatItemGroup>();
  ComponentRegistry::Register<ChatItem>();
  ComponentRegistry::Register<ChatLanguageSelectPanel>();
  ComponentRegistry::Register<AnnounceUIPanel>();

  // The compiler checks the member pointer but not the string beside it. After a rename the string
  // still holds the old name, and whatever looks the handler up must use exactly that spelling.
  // OnMailInfo has no entry, so it is reached by direct calls.
  UIHandlers::Register<Game::MailPanel>("OnGetAll", &Game::MailPanel::OnGetAll);
  UIHandlers::Register<Game::MailItem>("OnOpenMailInfo", &Game::MailItem::OnOpenMailInfo);
  UIHandlers::Register<Game::MailItem>("OnDel", &Game::MailItem::OnDel);
  UIHandlers::Register<Game::MailInfoPanel>("GetMail", &Game::MailInfoPanel::GetMail);
  // The mail row and the detail both have an OnDel. The type is part of each registration, so a
  // shared name is fine as long as the types differ.
  UIHandlers::Register<Game::MailInfoPanel>("OnDel", &Game::MailInfoPanel::OnDel);

  UIHandlers::Register<FriendUIControl>("OnGameFriend", &FriendUIControl::OnGameFriend);
  UIHandlers::Register<FriendUIControl>("ClosePanel", &FriendUIControl::ClosePanel);
  UIHandlers::Register<FriendUIControl>("OnFBList", &FriendUIControl::OnFBList);
  UIHandlers::Register<FriendUIControl>("OnFBReward", &FriendUIControl::OnFBReward);
  UIHandlers::Register<FriendUIControl>("OnSendAllGift", &FriendUIControl::OnSendAllGift);
  UIHandlers::Register<FriendUIControl>("OnFBLogin", &FriendUIControl::OnFBLogin);
  UIHandlers::Register<FriendUIControl>("OnInvite", &FriendUIControl::OnInvite);
  // Belongs to a single friend's row, unlike the entries above, which act on the whole panel.
  UIHandlers::Register<FriendObject>("OnSendEnergy", &FriendObject::OnSendEnergy);
  using Friends = GameFriendUIControl;
  UIHandlers::Register<Friends>("OnFriendList", &Friends::OnFriendList);
  UIHandlers::Register<Friends>("OnAskList", &Friends::OnAskList);
  UIHandlers::Register<Friends>("OnBlackList", &Friends::OnBlackList);
  UIHandlers::Register<Friends>("OnInviteReward", &Friends::OnInviteReward);
  UIHandlers::Register<Friends>("OnFindFriend", &Friends::OnFindFriend);
  UIHandlers::Register<Friends>("OnFBButton", &Friends::OnFBButton);
  UIHandlers::Register<Friends>("OnAskSettingChange", &Friends::OnAskSettingChange);
  UIHandlers::Register<Friends>("OnSort", &Friends::OnSort);
  // The same name as on FriendUIControl above, bound here to the other friend screen's own method.
  UIHandlers::Register<Friends>("OnSendAllGift", &Friends::OnSendAllGift);
  UIHandlers::Register<Friends>("OnAllAgreeAsk", &Friends::OnAllAgreeAsk);
  UIHandlers::Register<Friends>("OnAllRejectAsk", &Friends::OnAllRejectAsk);
  UIHandlers::Register<Friends>("OnFindFriendClick", &Friends::OnFindFriendClick);
  UIHandlers::Register<Friends>("OnInputFriendCodeClick", &Friends::OnInputFriendCodeClick);
  // OnAddFriend is registered for three types in all: this one, GameFriendObject and ChatItem. A
  // change to one leaves the other two as they are.
  UIHandlers::Register<GameFriendCheckBox>("OnAddFriend", &GameFriendCheckBox::OnAddFriend);
  UIHandlers::Register<GFInviteRewardObject>("OnClick", &GFInviteRewardObject::OnClick);
  UIHandlers::Register<GameFriendObject>("OnDeleteFriend", &GameFriendObject::OnDeleteFriend);
  UIHandlers::Register<GameFriendObject>("OnAddFriend", &GameFriendObject::OnAddFriend);
  UIHandlers::Register<GameFriendObject>("OnSendGift", &GameFriendObject::OnSendGift);
  // Answers one request, where OnAllAgreeAsk and OnAllRejectAsk on the panel are the entries for
  // all of them.
  UIHandlers::Register<GameFriendObject>("OnAgreeAsk", &GameFriendObject::OnAgreeAsk);
  UIHandlers::Register<GameFriendObject>("OnRejectAsk", &GameFriendObject::OnRejectAsk);
  UIHandlers::Register<GameFriendObject>("OnRemoveBlack", &GameFriendObject::OnRemoveBlack);
  UIHandlers::Register<GameFriendObject>("OnClick", &GameFriendObject::OnClick);

  // Each tab has a handler name of its own, so a further tab needs both a method and a line here.
  UIHandlers::Register<ChatPanel>("OnTab_Complex", &ChatPanel::OnTab_Complex);
  UIHandlers::Register<ChatPanel>("OnTab_Guild", &ChatPanel::OnTab_Guild);
  UIHandlers::Register<ChatPanel>("OnTab_System", &ChatPanel::OnTab_System);
  UIHandlers::Register<ChatPanel>("OnTab_Room", &ChatPanel::OnTab_Room);
  UIHandlers::Register<ChatPanel>("OnSend", &ChatPanel::OnSend);
  UIHandlers::Register<ChatPanel>("OnChangeLanguage", &ChatPanel::OnChangeLanguage);
  // The spelling is the same in the string and in the method. Correcting only one of them breaks
  // either the build or the lookup by name.
  UIHandlers::Register<ChatPanel>("OnToButtom", &ChatPanel::OnToButtom);
  UIHandlers::Register<ChatPanel>("OnCancelFunctions", &ChatPanel::OnCancelFunctions);
  UIHandlers::Register<ChatPanel>("ClosePanel", &ChatPanel::ClosePanel);
  // OnHeadClick is overloaded, so its bare address would be ambiguous. The cast picks the overload
  // without parameters, and that is the one this name calls.
  UIHandlers::Register<ChatItem>("OnHeadClick", static_cast<void (ChatItem::*)()>(&ChatItem::OnHeadClick));
  UIHandlers::Register<ChatItem>("OnReport", &ChatItem::OnReport);
  UIHandlers::Register<ChatItem>("OnAddFriend", &ChatItem::OnAddFriend);
  UIHandlers::Register<ChatItem>("OnAddBlackList", &ChatItem::OnAddBlackList);
  UIHandlers::Register<ChatItem>("OnPlayerCard", &ChatItem::OnPlayerCard);
  UIHandlers::Register<ChatItem>("OnJoinGuild", &ChatItem::OnJoinGuild);
  UIHandlers::Register<ChatItem>("OnJoinRoom", &ChatItem::OnJoinRoom);
  // ChatPanel registers this name as well; here it is bound to the single chat line.
  UIHandlers::Register<ChatItem>("OnCancelFunctions", &ChatItem::OnCancelFunctions);
  UIHandlers::Register<ChatLanguageSelectPanel>("OnOK", &ChatLanguageSelectPanel::OnOK);
  UIHandlers::Register<ChatLanguageSelectPanel>("OnCancel", &ChatLanguageSelectPanel::OnCancel);
  UIHandlers::Register<AnnounceUIPanel>("OnClose", &AnnounceUIPanel::OnClose);
}
