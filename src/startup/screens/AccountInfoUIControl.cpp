/*
 * Fills one row with an account's texts and pictures and keeps the account for whoever reads the
 * row later.
 */
#include "startup/screens/AccountInfoUIControl.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/resources/AssetBundleControl.h"
#include "social/screens/FriendObject.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <string>

// The leading :: is needed because inside this class AccountInfo names the accessor, which
// AccountInfoListPanel::OnSelect uses to read the choice back.
void AccountInfoUIControl::SetAccountInfo(const ::AccountInfo& inInfo) {
  _AccountInfo = inInfo;
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(_AccountInfo.Name));
  EngineHelper::SetTextValue(Level.get(), std::to_string(_AccountInfo.Level));
  EngineHelper::SetTextValue(LastLoginTime.get(), FriendObject::GetLastLoginString(_AccountInfo.LastLogin));
  AccountSubInfoUI::SetHeadIcon(_AccountInfo.HeadPic, _AccountInfo.HeadFrame, HeadPic.get(), HeadFrame.get());
  AssetBundleControl::ResetFont(gameObject());
}
