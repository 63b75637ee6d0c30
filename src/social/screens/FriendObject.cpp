/*
 * Fills one row of the social friends list and sends that friend's gift of the day. SetData keeps
 * a copy of the entry, and ShowUsed and OnSendEnergy work from this copy, so they do nothing
 * useful before it. A gift goes through the FriendManager of the current login, and its answer
 * brings the copy up to date before the mark is drawn again.
 */
#include "social/screens/FriendObject.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "social/FriendManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <chrono>
#include <cstdint>

std::string FriendObject::GetLastLoginString(DateTime inTime) {
  using std::chrono::days;
  using std::chrono::hours;
  using std::chrono::minutes;
  const DateTime::Ticks since = TimeHelper::NowTime() - inTime;
  // Duration division cuts towards zero: 25 h gives 1, and a time 3 h ahead of the clock gives 0
  // and falls through to the minute branch.
  const std::int64_t wholeDays = since / days(1);
  std::string ago;
  // Strictly more, so exactly 365 days still reads as 365 days. The count is a fixed 1, so 800
  // days also reads as one year.
  if (since > days(365))
    ago = TextSource::GetFormat("UI_Time_YearAgo", 1);
  else if (wholeDays >= 1)
    ago = TextSource::GetFormat("UI_Time_DayAgo", wholeDays);
  else if (since >= hours(1))
    ago = TextSource::GetFormat("UI_Time_HourAgo", since / hours(1));
  else if (since < minutes(1))
    ago = TextSource::GetFormat("UI_Time_MinuteAgo", 1);
  else
    ago = TextSource::GetFormat("UI_Time_MinuteAgo", since / minutes(1));
  return TextSource::Get("UI_Friend_LastLogin") + " " + ago;
}

void FriendObject::SetData(const ::FriendData& inData) {
  // An entry without social info leaves the row as it was, with the earlier copy and texts.
  if (!inData.FriendInfo) return;
  FriendData = inData;
  const std::string social = " ( " + inData.FriendInfo->FBName + " )";
  // Names are the players' own: drawn as written, never as markup.
  if (FriendManager::HasNoAccount(inData)) {
    EngineHelper::SetTextValue(Name.get(), TextSource::Get("UI_Friend_NoAccount") + MarkupText::Plain(social));
    EngineHelper::SetTextValue(FightValue.get(), TextSource::GetFormat("UI_EnterScene_MaxFightValue", "???"));
    EngineHelper::SetTextValue(LastLogin.get(), TextSource::Get("UI_Friend_LastLogin") + " ???");
  } else {
    EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(inData.Name + social));
    EngineHelper::SetTextValue(FightValue.get(), TextSource::GetFormat("UI_EnterScene_MaxFightValue", inData.FightValue));
    EngineHelper::SetTextValue(LastLogin.get(), GetLastLoginString(inData.LastLogin));
  }
  AccountSubInfoUI::SetHeadIcon(inData.HeadPic, inData.HeadFrame, HeadPic.get(), HeadFrame.get());
  // Reads the stored copy, so it has to come after the assignment above.
  ShowUsed();
  if (Used && Used->transform()->parent())
    EngineHelper::SetActivity(Used->transform()->parent()->gameObject(), !FriendManager::HasNoAccount(inData));
}

void FriendObject::ShowUsed() {
  // Compares with today's date at each call, so a row shows the mark of the day on which it was
  // last drawn.
  EngineHelper::SetActivity(Used.get(), FriendData && FriendManager::IsGiftedToday(*FriendData));
}

void FriendObject::OnSendEnergy() {
  // The same conditions that hide the button or show the mark are tested again, so a tap that
  // still gets here sends no second gift.
  if (!FriendData || !FriendData->FriendInfo || FriendManager::IsGiftedToday(*FriendData) ||
      FriendManager::HasNoAccount(*FriendData))
    return;
  // Each link can be missing outside a login; the tap is then dropped without a message.
  GameControl* game = GameControl::Existing();
  ::FriendManager* friends = game && game->AccountManager ? game->AccountManager->FriendManager.get() : nullptr;
  if (!friends) return;
  const std::string fbid = FriendData->FriendInfo->FBID;
  // The row may be destroyed before the answer arrives, so it is held through a Ref and tested
  // first. The result flag is ignored, because a refused gift also needs the mark drawn from the
  // current entry.
  friends->SendGift(fbid, [self = engine::Ref<FriendObject>(this), friends, fbid](bool) {
    if (!self || !self->FriendData) return;
    // The service updates the account's entry; the row keeps a copy.
    if (const ::AccountData* data = friends->AccountData())
      for (const ::FriendData& entry : data->Friends)
        if (entry.FriendInfo && entry.FriendInfo->FBID == fbid) self->FriendData->FriendInfo = entry.FriendInfo;
    self->ShowUsed();
  });
}
