/*
 * Fills two guild skill widgets and sends a skill raise to the guild manager once the player
 * confirms it. LevelSkillItem copies the guild record in SetData, and OnLvUp checks level and
 * points against that copy before it asks. An answer with a guild record replaces the copy and
 * runs OnSkillUpdate; the row's own texts change only at the next SetData.
 * GuildLevelSkillUIControl reads the skills from the logged-in account instead.
 */
#include "guild/screens/GuildSkillViews.h"

#include "app/GameControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildManager.h"
#include "startup/AccountManager.h"

#include <string>

namespace {

using MessageBoxResult = MessageBoxControl::eMessageBoxResult;

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// An index past the stored skills reads as level 0, so a short list needs no filling. A negative
// index cast to size_t becomes huge and reads as 0 too.
int32_t SkillLevel(const Guild::GuildData& inGuild, std::size_t inIndex) {
  return inIndex < inGuild.Skills.size() ? inGuild.Skills[inIndex] : 0;
}

}  // namespace

void LevelSkillItem::SetData(Guild::GuildStaticData::SkillType inType, const Guild::GuildData& inGuild) {
  // Kept, so the raise button works on what the row shows.
  _SkillType = inType;
  _GuildData = inGuild;
  const int32_t index = static_cast<int32_t>(inType);
  const int32_t level = SkillLevel(inGuild, static_cast<std::size_t>(index));
  EngineHelper::SetTextValue(Info.get(), TextSource::Get("UI_Guild_Skill" + std::to_string(index)));
  EngineHelper::SetTextValue(Level.get(), "LV." + std::to_string(level));
  EngineHelper::SetTextValue(CostInfo.get(), std::to_string(Guild::GuildStaticData::GetSkillLevelUpCost(level)));
}

void LevelSkillItem::OnLvUp() {
  if (!_GuildData) return;
  const int32_t index = static_cast<int32_t>(_SkillType);
  const int32_t level = SkillLevel(*_GuildData, static_cast<std::size_t>(index));
  // A skill may not pass the guild's own level: with the guild at 5, a skill at 4 may go to 5 and
  // one at 5 is refused.
  if (level >= _GuildData->Level) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Guild_CantSkillLevelUp_GuildLv"));
    return;
  }
  const int32_t cost = Guild::GuildStaticData::GetSkillLevelUpCost(level);
  if (_GuildData->Point < cost) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Guild_CantSkillLevelUp_Point"));
    return;
  }
  const std::string skillName = TextSource::Get("UI_Guild_Skill" + std::to_string(index));
  MessageBoxControl::CheckMessage(
      TextSource::Get("UI_MsgBox_Msg"), TextSource::GetFormat("UI_Guild_AskSkillLevelUp", cost, level + 1, skillName),
      [self = engine::Ref<LevelSkillItem>(this), index](MessageBoxResult inResult) {
        if (inResult != MessageBoxResult::Yes) return;
        ::AccountManager* root = Root();
        // Looked up again, because the player's answer can come later than the checks above.
        if (!root || !root->GuildManager) return;
        root->GuildManager->SkillLevelUp(index, [self](const WWWError*, const Guild::GuildData* inGuild) {
          if (!inGuild || !self) return;
          self->_GuildData = *inGuild;
          if (self->OnSkillUpdate) self->OnSkillUpdate();
        });
      });
}

void GuildLevelSkillUIControl::SetLevel(int32_t inLevel) {
  Level = inLevel;
  EngineHelper::SetTextValue(LevelLabel.get(), "LV." + std::to_string(inLevel));
  if (!Guild::GuildStaticData::GetLevel(inLevel + 1))
    for (const engine::Ref<engine::Image>& image : HaveNextObjects) EngineHelper::SetActivity(image.get(), false);
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!account || !account->Guild) return;
  const std::vector<int32_t>& skills = account->Guild->Skills;
  for (std::size_t i = 0; i < skills.size(); ++i) {
    // At strip level 3, skills at 0 to 2 show their image, but only a skill at exactly 2 has its
    // button enabled, since a raise goes up one level at a time.
    if (i < CanUseObjects.size()) EngineHelper::SetActivity(CanUseObjects[i].get(), skills[i] < inLevel);
    if (i < SkillButtonObjects.size())
      if (engine::Button* button = SkillButtonObjects[i].get()) button->set_enabled(skills[i] + 1 == inLevel);
  }
}
