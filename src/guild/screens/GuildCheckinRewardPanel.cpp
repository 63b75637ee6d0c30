/*
 * Fills the check-in reward rows from the level record of the account's guild. Display hides every
 * row, then hands one reward to each usable row, and SetReward writes that row's text and item
 * list. A row keeps a raw pointer into the level record, so the record must outlive the row's use
 * of it.
 */
#include "guild/screens/GuildCheckinRewardPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "guild/model/GuildCheckinRewardStaticData.h"
#include "guild/model/GuildData.h"
#include "guild/model/GuildStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "startup/AccountManager.h"

namespace {

const ::AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AccountData.get() : nullptr;
}

}  // namespace

void GuildCheckinRewardUI::SetReward(const Guild::GuildCheckinRewardStaticData* inReward) {
  _Reward = inReward;
  // Null clears the stored reward but leaves the old text and items in place.
  if (!inReward) return;
  EngineHelper::SetTextValue(Info.get(), TextSource::GetFormat("UI_Guild_CheckinRewardInfo", inReward->Count));
  const ::AccountData* account = Account();
  if (::ItemListUIControl* list = ItemListUIControl.get())
    list->SetItems(inReward->ShowRewardItems(account ? account->VersionControlInfo : std::string()));
}

void GuildCheckinRewardPanel::Display() {
  for (const engine::Ref<GuildCheckinRewardUI>& row : Rewards) EngineHelper::SetActivity(row.get(), false);
  gameObject()->SetActive(true);
  const ::AccountData* account = Account();
  const Guild::GuildStaticData* level = account && account->Guild ? account->Guild->GuildStaticData() : nullptr;
  if (!level) return;
  // The shorter list ends the loop: five rewards and three widgets show rewards 0 to 2. A null
  // widget still uses up its index.
  for (std::size_t i = 0; i < level->CheckinRewards.size() && i < Rewards.size(); ++i) {
    GuildCheckinRewardUI* row = Rewards[i].get();
    if (!row) continue;
    row->SetReward(&level->CheckinRewards[i]);
    EngineHelper::SetActivity(row, true);
  }
}
