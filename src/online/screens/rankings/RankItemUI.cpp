/*
 * Turns one board entry into the texts and pictures of a list cell. ShowEntry checks the cell and
 * the index, has SetRankData copy the entry and fill the row, then sets the own-row mark.
 * SetGuildIcon and OnClick work from that stored copy, so they count on SetRankData having run for
 * the entry now shown.
 */
#include "online/screens/rankings/RankItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "hero/screens/PlayerCardPanel.h"
#include "online/rankings/GuildEmblem.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <string>

RankItemUI* RankItemUI::ShowEntry(engine::Transform* inCell, const RankDataList& inBoard, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(inBoard.Ranks.size())) return nullptr;
  RankItemUI* row = inCell->gameObject()->GetComponent<RankItemUI>();
  if (!row) return nullptr;
  const ::RankData& entry = inBoard.Ranks[static_cast<std::size_t>(inIndex)];
  row->SetRankData(entry);
  // Must follow SetRankData, which hides the mark on each fill; the other order would leave the
  // own row unmarked.
  EngineHelper::SetActivity(row->IsPlayer.get(), inBoard.IsPlayerEntry(entry));
  return row;
}

void RankItemUI::SetRankData(const ::RankData& inData) {
  _RankData = inData;
  EngineHelper::SetActivity(IsPlayer.get(), false);
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(inData.Name));
  EngineHelper::SetTextValue(Rank.get(), std::to_string(inData.Rank));
  EngineHelper::SetTextValue(Value.get(), std::to_string(inData.Value));
  EngineHelper::SetTextValue(SecondValue.get(), MarkupText::Plain(inData.SecendValue));
  AccountSubInfoUI::SetHeadIcon(inData.Icon, inData.Frame, HeadPic.get(), HeadFrame.get());
  if (engine::Image* crown = Crown.get()) {
    // Rank counts from 1 and CrownSprites from 0. With two sprites, rank 2 takes CrownSprites[1],
    // while ranks -1, 0 and 3 hide the image, so a reused row does not keep the crown of its
    // former entry.
    const bool hasCrown = inData.Rank >= 1 && inData.Rank <= static_cast<int32_t>(CrownSprites.size());
    if (hasCrown) crown->sprite = CrownSprites[static_cast<std::size_t>(inData.Rank - 1)];
    EngineHelper::SetActivity(crown, hasCrown);
  }
}

void RankItemUI::SetPlayerIcon() {
  EngineHelper::SetActivity(HeadPic.get(), true);
  EngineHelper::SetActivity(HeadFrame.get(), true);
  EngineHelper::SetActivity(GuildIcon.get(), false);
  EngineHelper::SetActivity(GuildFrame.get(), false);
  EngineHelper::SetActivity(GuildBg.get(), false);
}

void RankItemUI::SetGuildIcon() {
  EngineHelper::SetActivity(HeadPic.get(), false);
  EngineHelper::SetActivity(HeadFrame.get(), false);
  EngineHelper::SetActivity(GuildIcon.get(), true);
  EngineHelper::SetActivity(GuildFrame.get(), true);
  EngineHelper::SetActivity(GuildBg.get(), true);
  // The guild images take their emblem from the stored entry, so a call made before SetRankData
  // would draw the former one.
  DisplayGuildIcon(_RankData.Icon, GuildIcon.get(), GuildFrame.get(), GuildBg.get());
}

void RankItemUI::DisplayGuildIcon(std::string_view inEmblem, engine::GameObject* inRoot) {
  GuildEmblem::Display(inEmblem, inRoot);
}

void RankItemUI::DisplayGuildIcon(std::string_view inEmblem, engine::Image* inIcon, engine::Image* inFrame,
                                  engine::Image* inBg) {
  GuildEmblem::Display(inEmblem, inIcon, inFrame, inBg);
}

void RankItemUI::OnClick() {
  if (!IsShowPlayerCard) return;
  // The role ids go out as a pointer into this row's own copy, which the next SetRankData
  // overwrites.
  PlayerCardPanel::ShowPanel(_RankData.Name, &_RankData.RoleIDs, nullptr);
}
