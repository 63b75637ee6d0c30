/*
 * Shows one hero's leaderboard in a recycled scroll list. SetData stores the hero, hooks up the
 * list's fill callback once and asks the ranking manager for the board. The answer replaces
 * NowRankDatas and then refills the list, which calls DisplayItem for its cells. DisplayItem reads
 * NowRankDatas and NowRole, so both have to be in place before a refill.
 */
#include "online/screens/rankings/RoleRankingPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "hero/model/CharacterStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "online/RankingManager.h"
#include "online/screens/rankings/RankItemUI.h"
#include "startup/AccountManager.h"

void RoleRankingPanel::SetData(std::string_view inRoleID) {
  NowRole = std::string(inRoleID);
  if (!m_ListWired) {
    m_ListWired = true;
    if (engine::RecyclingScrollList* list = LoopVerticalScrollRect.get()) {
      const engine::Ref<RoleRankingPanel> self(this);
      list->fillCell = [self](engine::Transform* cell, int index) {
        if (self) self->DisplayItem(cell, index);
      };
    }
  }
  // An existing entry is left alone, and a hero not asked for before starts at 0, which makes the
  // first query a forced one.
  float& nextTime = QueryActiveTime.try_emplace(NowRole, 0.0f).first->second;
  if (const CharacterStaticData* hero = CharacterStaticData::GetStaticData(NowRole))
    EngineHelper::SetTextValue(RoleName.get(), hero->CHAR_NAME());
  GameControl* game = GameControl::Existing();
  RankingManager* manager = game && game->AccountManager ? game->AccountManager->RankingManager.get() : nullptr;
  if (!manager) return;
  const bool force = engine::Time::time() >= nextTime;
  const engine::Ref<RoleRankingPanel> self(this);
  const std::string role = NowRole;
  manager->QueryRoleFightValue(force, role, [self, force, role](const RankDataList& inList) {
    if (!self) return;
    self->NowRankDatas = inList;
    if (engine::RecyclingScrollList* list = self->LoopVerticalScrollRect.get()) {
      list->totalCount = static_cast<int>(self->NowRankDatas.Ranks.size());
      list->RefillCells(0);
    }
    // Only a forced answer moves the time on, counted from its arrival: one that arrives at 120 s
    // blocks forcing until 170 s. The captured role is used because NowRole may name another hero
    // by then.
    if (force) self->QueryActiveTime[role] = engine::Time::time() + QueryInterval;
  });
}

void RoleRankingPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  RankItemUI* row = RankItemUI::ShowEntry(inCell, NowRankDatas, inIndex);
  if (!row) return;
  if (engine::Image* type = row->TypeSprite.get(); type && !row->TypeSprites.empty()) type->sprite = row->TypeSprites[0];
  row->SetPlayerIcon();
  row->IsShowPlayerCard = true;
  // The row shows the hero's own picture in place of the player's.
  if (const CharacterStaticData* hero = CharacterStaticData::GetStaticData(NowRole))
    ItemIconControl::GetIconSrpite(hero->ItemIcon, row->HeadPic.get(), nullptr);
  EngineHelper::SetActivity(row->HeadFrame.get(), false);
}
