/*
 * Shows the guild activity skills and lets the player raise them with contribution points. Opening
 * the panel passes a version gate, queries the skill data, then fills the summary and a recycling
 * list with one cell per entry of the static skill table. Both classes read levels from the shared
 * account data instead of keeping copies, so a refresh means running the setters again. After a
 * successful level-up the cell redraws itself, then asks the canvas for the panel so that the
 * points and bonus totals follow.
 */
#include "guild/screens/GuildActivitySkillUIPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildActivitySkillManager.h"
#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/SimpleHeadPic.h"
#include "hero/screens/training/AttrItem.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"

#include <array>

namespace {

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// Walks the map in its iteration order, so a list index stands for the same skill as long as the
// table is unchanged. A negative index or one past the end gives null. The result points into the
// static map and isn't a copy.
const GuildActivityQuestSkillStaticData* SkillAt(int inIndex) {
  int i = 0;
  for (const auto& [id, row] : GuildActivityQuestSkillStaticData::s_StaticDataMap)
    if (i++ == inIndex) return &row;
  return nullptr;
}

// A row's position in the table is also its index in the panel's attack and HP widget lists, so
// reordering rows moves bonuses to other widgets.
struct BonusRow {
  CharacterElement element;
  const char* attackKey;
  const char* hpKey;
};
// Thunder has no row; skills for every hero count in each.
constexpr std::array<BonusRow, 5> kBonusRows = {{
    {CharacterElement::Wind, "UI_GuildAQSkill_Info_9", "UI_GuildAQSkill_Info_10"},
    {CharacterElement::Water, "UI_GuildAQSkill_Info_7", "UI_GuildAQSkill_Info_8"},
    {CharacterElement::Fire, "UI_GuildAQSkill_Info_5", "UI_GuildAQSkill_Info_6"},
    {CharacterElement::Dark, "UI_GuildAQSkill_Info_3", "UI_GuildAQSkill_Info_4"},
    {CharacterElement::Light, "UI_GuildAQSkill_Info_1", "UI_GuildAQSkill_Info_2"},
}};

}  // namespace

// A skill with no entry counts as level 0, as does account data that isn't there yet.
int32_t GuildActivitySkillItem::LevelOf(std::string_view inSkillID) {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!account || !account->GuildActivityQuestSkillData) return 0;
  const int32_t* level = account->GuildActivityQuestSkillData->SkillLv.Find(inSkillID);
  return level ? *level : 0;
}

// The price shown is for the next level: at level 3 of 10 it is CostOf(4). At the maximum there is
// no next level to look up, hence "0".
std::string GuildActivitySkillItem::CostText(const GuildActivityQuestSkillStaticData& inRow, int32_t inLevel) {
  if (inLevel == inRow.MaxLv) return "0";
  return std::to_string(GuildActivityQuestSkillLevelStaticData::CostOf(inLevel + 1));
}

// The row is stored before the null check, so passing null leaves the widgets as they were but
// turns OnAddLevel into a no-op.
void GuildActivitySkillItem::SetData(const GuildActivityQuestSkillStaticData* inRow) {
  _GuildActivityQuestSkillStaticData = inRow;
  if (!inRow) return;
  ItemIconControl::GetIconSrpite(inRow->Icon, Icon.get(), nullptr);
  EngineHelper::SetTextValue(Info.get(), TextSource::Get(inRow->Info));
  const int32_t level = LevelOf(inRow->ID);
  EngineHelper::SetTextValue(Level.get(), std::to_string(level) + "/" + std::to_string(inRow->MaxLv));
  EngineHelper::SetTextValue(Cost.get(), CostText(*inRow, level));
}

void GuildActivitySkillItem::OnAddLevel() {
  const GuildActivityQuestSkillStaticData* row = _GuildActivityQuestSkillStaticData;
  if (!row) return;
  const int32_t level = LevelOf(row->ID);
  // Tested before the points, so that no cost is looked up for a level beyond the maximum.
  if (level >= row->MaxLv) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Skill_MaxLevel"));
    return;
  }
  // Holding exactly the cost is enough; only a smaller amount is refused.
  if (GuildActivitySkillUIPanel::HeldPoints() < GuildActivityQuestSkillLevelStaticData::CostOf(level + 1)) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"),
                                    TextSource::Get("UI_Guild_ActivitySkillLevelUp_Point"));
    return;
  }
  ::AccountManager* root = Root();
  if (!root || !root->GuildActivitySkillManager) return;
  root->GuildActivitySkillManager->AddSkill(
      row->ID, [self = engine::Ref<GuildActivitySkillItem>(this)](const GuildActivityQuestSkillData* inData) {
        if (!inData || !self) return;
        // Uses the row the cell holds now, not the one that was clicked, because the list may have
        // given the cell another skill before the reply came. The new level is read from the
        // account data, not from inData.
        self->SetData(self->_GuildActivityQuestSkillStaticData);
        FloatingUpMessage::ShowMessage(TextSource::Get("UI_Skill_LevelUpFinish"), true, 0);
        if (CanvasControl* canvas = CanvasControl::Instance())
          canvas->GetPanelAsync<GuildActivitySkillUIPanel>(std::string(GuildActivitySkillUIPanel::Name),
                                                           [](GuildActivitySkillUIPanel* panel) {
                                                             if (panel) panel->RefreshInfo();
                                                           });
      });
}

// Takes a fraction: 0.125 becomes "+12.5%".
std::string GuildActivitySkillUIPanel::RateText(float inRate) {
  return "+" + StringFormat::ToString(inRate * 100.0f, "#0.0") + "%";
}

// The points are an ordinary inventory item, and having no such item counts as 0.
int32_t GuildActivitySkillUIPanel::HeldPoints() {
  ::AccountManager* root = Root();
  const ItemData* held =
      root && root->ItemManager ? root->ItemManager->GetItemByID(ItemStaticData::GuildContributionPoint) : nullptr;
  return held ? held->Count : 0;
}

void GuildActivitySkillUIPanel::OnEnable() {
  ::AccountManager* root = Root();
  if (!root || !root->VersionControlManager ||
      !root->VersionControlManager->IsVersionActive(VersionControlManager::GuildActivitySkill)) {
    // With the feature's version inactive the panel switches itself off before any query is sent.
    gameObject()->SetActive(false);
    return;
  }
  if (!root->GuildActivitySkillManager) return;
  root->GuildActivitySkillManager->QueryData(false, [self = engine::Ref<GuildActivitySkillUIPanel>(this)](
                                                        const GuildActivityQuestSkillData*) {
    // The reply's argument is ignored; SetData checks the account for the skill data itself.
    if (self) self->SetData();
  });
}

void GuildActivitySkillUIPanel::SetData() {
  engine::RecyclingScrollList* list = SkillLoopScrollRect.get();
  // Installed once and kept across later openings. It has to be in place before RefillCells asks
  // for cells.
  if (list && !list->fillCell)
    list->fillCell = [self = engine::Ref<GuildActivitySkillUIPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  ::AccountManager* root = Root();
  if (!root || !root->AccountData || !root->AccountData->GuildActivityQuestSkillData) return;
  RefreshInfo();
  if (list) {
    // The count comes from the same map SkillAt walks, so indices 0 to size - 1 each find a row.
    // It is set before the refill, which depends on it.
    list->totalCount = static_cast<int>(GuildActivityQuestSkillStaticData::s_StaticDataMap.size());
    list->RefillCells(0);
  }
}

void GuildActivitySkillUIPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  const GuildActivityQuestSkillStaticData* row = SkillAt(inIndex);
  if (!inCell || !row) return;
  if (auto* item = inCell->gameObject()->GetComponent<GuildActivitySkillItem>()) item->SetData(row);
}

// Updates only the head icon, name, points and bonus totals, not the list cells, so it can run
// after a level-up without resetting the scroll position.
void GuildActivitySkillUIPanel::RefreshInfo() {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (::SimpleHeadPic* head = SimpleHeadPic.get()) head->RefreshSelfIcon();
  EngineHelper::SetTextValue(PlayerName.get(),
                             account && account->Info ? MarkupText::Plain(account->Info->Name) : std::string());
  EngineHelper::SetTextValue(Point.get(), std::to_string(HeldPoints()));
  // Stands in when the account has no skill data, so the bonus rows are still written. It is a
  // named local because the reference below may bind to it until the function ends.
  const GuildActivityQuestSkillData none;
  const GuildActivityQuestSkillData& skills =
      account && account->GuildActivityQuestSkillData ? *account->GuildActivityQuestSkillData : none;
  for (std::size_t i = 0; i < kBonusRows.size(); ++i) {
    const ::AttributeStaticData bonus = skills.AttributeStaticDataByElement(static_cast<int32_t>(kBonusRows[i].element));
    // The widget lists may be shorter than the table or hold empty entries; those rows are
    // skipped, and attack and HP are checked separately.
    if (i < AttackAttrItemList.size())
      if (AttrItem* row = AttackAttrItemList[i].get()) row->SetData(TextSource::Get(kBonusRows[i].attackKey), RateText(bonus.ATK_RATE));
    if (i < HPAttrItemList.size())
      if (AttrItem* row = HPAttrItemList[i].get()) row->SetData(TextSource::Get(kBonusRows[i].hpKey), RateText(bonus.HP_RATE));
  }
}
