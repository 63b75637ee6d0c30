/*
 * Ties a button to one of the hero's skills and casts it on a click. Init looks up the skill's
 * row, hands its cooldown length to the display and loads the icon; OnClick then relies on that
 * row and does nothing without it. A click passes the cooldown and the hero's skill state before
 * the cast is tried, and only a successful cast starts the cooldown.
 */
#include "battle/hud/CharacterSkillButton.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEvent.h"
#include "foundation/resources/FileSystem.h"

void CharacterSkillButton::RegisterHandlers() {
  engine::UIHandlers::Register("OnClick", &CharacterSkillButton::OnClick);
}

CharacterControl* CharacterSkillButton::CharacterControl() const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

void CharacterSkillButton::Init() {
  // Cleared first, so each early return below leaves the button inert instead of bound to an
  // earlier skill.
  SkillStaticData = nullptr;
  const ::CharacterControl* hero = CharacterControl();
  if (!hero || !hero->CharacterData) return;
  const std::vector<std::string>& list =
      SkillIndex < 0 ? hero->CharacterData->NormalSkillList() : hero->CharacterData->SkillHotKeyList();
  // An index of -1 takes entry 0 of the normal list, while 2 takes entry 2 of the hot-key list.
  // Negative values never reach the cast, which would turn them into huge numbers.
  const size_t index = SkillIndex < 0 ? 0 : static_cast<size_t>(SkillIndex);
  if (index >= list.size()) {
    engine::Log::Warningf("[CharacterSkillButton] '{}': the hero has no skill at index {}", gameObject()->name(),
                          SkillIndex);
    return;
  }
  SkillStaticData = SkillStaticData::GetStaticData(list[index]);
  if (!SkillStaticData) {
    engine::Log::Warningf("[CharacterSkillButton] '{}': skill '{}' has no row", gameObject()->name(), list[index]);
    return;
  }
  if (CDTimeControl) CDTimeControl->CDTime = SkillStaticData->CD_TIME;
  // The sprite may arrive after the button is destroyed, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<CharacterSkillButton> self = this;
  FileSystem::Instance().LoadSpriteAsync(SkillStaticData->IconFullName(), [self](std::shared_ptr<engine::Sprite> sprite) {
    // A missing icon leaves the template's picture.
    if (self && self->Icon && sprite) self->Icon->sprite = std::move(sprite);
  });
}

void CharacterSkillButton::OnClick() {
  if (!SkillStaticData || !WarriorsStyleControl) return;
  if (CDTimeControl && CDTimeControl->InCoolDown()) return;
  ::CharacterControl* hero = CharacterControl();
  CharacterSkillControl* skills = hero ? hero->CharacterSkillControl.get() : nullptr;
  // No new cast while another skill is starting or in use.
  if (!skills || skills->IsSkillStarting() || skills->IsSkillUsing()) return;
  // A refused cast leaves the cooldown idle, so the player can press again.
  if (!WarriorsStyleControl->UseSkill(SkillStaticData->ID, false)) return;
  if (CDTimeControl) CDTimeControl->OnStartCoolDown();
}
