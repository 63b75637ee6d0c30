/*
 * Draws one invite reward row and passes on its claim click. Setting the row compares its count
 * with the manager's week record to choose the button text and the blocker; a click checks that
 * record again before calling the owner's onClick.
 */
#include "sdk/screens/FBInviteRewardObject.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "sdk/FBManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <string>

::FBManager* FBInviteRewardObject::FBManager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->FBManager.get() : nullptr;
}

void FBInviteRewardObject::StaticData(const Game::FBInviteRewardStaticData& inRow) {
  _StaticData = inRow;
  // A count of 0 leaves title, button and blocker as they were; only the reward text is written.
  if (inRow.InviteCount != 0) {
    if (Title) Title->text = LocalizationText::GetFormat("UI_Friend_GFRewardTitle", std::to_string(inRow.InviteCount));
    // Without the week's record nothing counts as reached or claimed.
    const ::FBManager* manager = FBManager();
    const ::FBInviteData* invites = manager ? manager->FBInviteData.get() : nullptr;
    const bool claimed =
        invites && std::ranges::find(invites->GetedList, inRow.InviteCount) != invites->GetedList.end();
    if (claimed) {
      EngineHelper::SetActivity(Hide.get(), false);
      if (ButtonText) ButtonText->text = LocalizationText::Get("UI_Friend_Geted");
    } else {
      // For a row of 5, the blocker stays up at 3 invitations or without a record, and goes at 5.
      EngineHelper::SetActivity(Hide.get(), !invites || invites->InviteCount < inRow.InviteCount);
      if (ButtonText) ButtonText->text = LocalizationText::Get("UI_Friend_Get");
    }
  }
  const ::ItemStaticData* item = inRow.ItemStaticData();
  // An item without a table row shows its raw id, for example "gemX10" for 10 of "gem".
  if (Reward) Reward->text = (item ? item->ItemName() : inRow.ItemID) + "X" + std::to_string(inRow.ItemCount);
}

void FBInviteRewardObject::OnClick() {
  if (!_StaticData || _StaticData->InviteCount == 0 || !onClick) return;
  const ::FBManager* manager = FBManager();
  const ::FBInviteData* invites = manager ? manager->FBInviteData.get() : nullptr;
  // Checked against the current record, since the blocker shows only what was known when the row
  // was set.
  if (!invites || invites->InviteCount < _StaticData->InviteCount) return;
  onClick(this);
}
