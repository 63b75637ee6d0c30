/*
 * Fills one row of the invite rewards from its table row and the account's friend data, and passes
 * a claim on to the owner. Title, cover and button text are settled together when the row is set,
 * and later changes show after the next fill. The click uses the stored row, but compares it with
 * the friend data as it stands at that moment.
 */
#include "social/screens/GFInviteRewardObject.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "social/FriendManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <string>

::FriendManager* GFInviteRewardObject::FriendManager() {
  // Looked up at each call, so no pointer is kept; null until the game and its account manager
  // exist.
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->FriendManager.get() : nullptr;
}

void GFInviteRewardObject::StaticData(const Game::GFInviteRewardStaticData& inRow) {
  _StaticData = inRow;
  const ::FriendManager* friends = FriendManager();
  const NetGameFriendData* data = friends && friends->GameFriendData ? &*friends->GameFriendData : nullptr;
  if (inRow.InviteCount != 0) {
    EngineHelper::SetTextValue(Title.get(), LocalizationText::GetFormat("UI_Friend_GFRewardTitle", inRow.InviteCount));
    // Claimed rewards are recorded by their invite count, which makes that number the key of a
    // row.
    const bool claimed = data && std::ranges::find(data->InviteRewards, inRow.InviteCount) != data->InviteRewards.end();
    if (claimed) {
      EngineHelper::SetActivity(Hide.get(), false);
      EngineHelper::SetTextValue(ButtonText.get(), LocalizationText::Get("UI_Friend_Geted"));
    } else {
      // A row of 5 stays covered at an InviteCount of 4 and opens at 5.
      EngineHelper::SetActivity(Hide.get(), !data || data->InviteCount < inRow.InviteCount);
      EngineHelper::SetTextValue(ButtonText.get(), LocalizationText::Get("UI_Friend_Get"));
    }
  } else {
    EngineHelper::SetTextValue(Title.get(), LocalizationText::GetFormat("UI_Friend_FindPlaceholder"));
    const bool entered = data && !data->FriendCode.empty();
    EngineHelper::SetActivity(Hide.get(), !entered);
    EngineHelper::SetTextValue(ButtonText.get(), LocalizationText::Get(entered ? "UI_Friend_Geted" : "UI_Friend_Get"));
  }
  const ::ItemStaticData* item = inRow.ItemStaticData();
  // An item the table does not know is shown by its ID: ID "abc" with a count of 3 reads "abcX3".
  EngineHelper::SetTextValue(Reward.get(),
                             (item ? item->ItemName() : inRow.ItemID) + "X" + std::to_string(inRow.ItemCount));
}

void GFInviteRewardObject::OnClick() {
  if (!_StaticData || _StaticData->InviteCount == 0 || !onClick) return;
  const ::FriendManager* friends = FriendManager();
  if (!friends || !friends->GameFriendData || friends->GameFriendData->InviteCount < _StaticData->InviteCount) return;
  onClick(*_StaticData);
}
