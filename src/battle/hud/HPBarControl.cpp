/*
 * Drives one large HP bar from the character bound to it. Binding writes the name and HP at once;
 * after that each frame reads the character's data again and moves the sliders. The HP slider is
 * written before the trailing one, which chases its value.
 */
#include "battle/hud/HPBarControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/CharacterData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

void Show(engine::GameObject* inObject, bool value) {
  if (inObject && inObject->activeSelf() != value) inObject->SetActive(value);
}

}  // namespace

::CharacterControl* HPBarControl::CharacterControl() const { return m_CharacterControl.get(); }

void HPBarControl::set_CharacterControl(::CharacterControl* inCharacter) {
  // Compared before the reference is overwritten, since the snap below depends on the old
  // character. Null clears the binding and leaves the name and sliders as they last were.
  const bool changed = inCharacter != m_CharacterControl.get();
  m_CharacterControl = inCharacter;
  if (!inCharacter) return;
  if (Name) {
    // Another player's hero in a room bears the name that player wrote.
    const bool otherPlayer = !inCharacter->IsMainPlayer() && inCharacter->GNetCharacter &&
                             !inCharacter->GNetCharacter->Info.IsMonster;
    Name->text = inCharacter->IsMainPlayer() ? inCharacter->RoleName()
                 : otherPlayer              ? MarkupText::Plain(inCharacter->CharacterName())
                                            : inCharacter->CharacterName();
  }
  UpdateHP(*inCharacter);
  // Runs after UpdateHP so that the trail copies the new character's share, not the previous
  // one's.
  if (changed && FollowHPSlider && HPSlider) FollowHPSlider->SetValue(HPSlider->value());
}

void HPBarControl::Update() {
  const ::CharacterControl* character = m_CharacterControl.get();
  // UpdateShell and UpdateBoost dereference CharacterData unchecked and rely on this guard.
  if (!character || !character->CharacterData) return;
  UpdateHP(*character);
  UpdateFollow();
  UpdateShell(*character);
  UpdateBoost(*character);
}

// A HUD above the bar wins over the battle stage's HUD. Null means neither was found; the vector
// stays the HUD's own.
const std::vector<engine::Color>* HPBarControl::LayerColors() const {
  const BattleHUDControl* hud = GetComponentInParent<BattleHUDControl>();
  if (!hud) {
    const BattleStageControl* battle = BattleStageControl::Instance();
    hud = battle ? battle->BattleHUDControl.get() : nullptr;
  }
  return hud ? &hud->BossHPBarColors : nullptr;
}

void HPBarControl::UpdateHP(const ::CharacterControl& inCharacter) {
  if (!HPSlider || !inCharacter.CharacterData) return;
  if (inCharacter.HPBerLayerCount > 1 && BossBarImage) {
    UpdateLayers(inCharacter, inCharacter.HPBerLayerCount);
    return;
  }
  const CharacterData& data = *inCharacter.CharacterData;
  HPSlider->SetValue(static_cast<float>(data.NowHP()) /
                     MathHelper::NotZero(static_cast<float>(data.Attr.MAX_HP())));
}

void HPBarControl::UpdateLayers(const ::CharacterControl& inCharacter, int inLayerCount) {
  const CharacterData& data = *inCharacter.CharacterData;
  const float hp = static_cast<float>(data.NowHP());
  const float layer = MathHelper::NotZero(static_cast<float>(data.Attr.MAX_HP()) /
                                          static_cast<float>(MathHelper::NotZero(inLayerCount)));
  // With 1000 HP in 10 layers a layer holds 100: at 550 the remainder 50 fills half the slider and
  // 5 whole layers lie below. An exact multiple such as 500 gives 0, so the background stands for
  // the full layer.
  HPSlider->SetValue(std::fmod(hp, layer) / layer);
  const std::vector<engine::Color>* colors = LayerColors();
  if (!colors || colors->empty()) return;
  const int64_t whole = static_cast<int64_t>(hp / layer);
  const int64_t count = static_cast<int64_t>(colors->size());
  const size_t index = static_cast<size_t>(whole % count);
  BossBarImage->color = (*colors)[index];
  if (engine::Image* background = BossBackgroundImage.get()) {
    // The background takes the colour one step down. Index 0 wraps to the last colour while layers
    // remain below, and turns black on the lowest layer.
    if (index >= 1)
      background->color = (*colors)[index - 1];
    else
      background->color = whole >= count ? colors->back() : engine::Color::black();
  }
}

void HPBarControl::UpdateFollow() {
  engine::Slider* follow = FollowHPSlider.get();
  if (!follow || !HPSlider) return;
  const float shown = HPSlider->value();
  // Gains, and losses under 0.02, are copied at once; a larger loss is eased. From 0.99 to 0.96 at
  // 1/60 s the factor is 0.025, so the trail moves to about 0.989.
  if (follow->value() < shown + kFollowJump)
    follow->SetValue(shown);
  else
    follow->SetValue(engine::Mathf::Lerp(follow->value(), shown, engine::Time::deltaTime() * kFollowSpeed));
}

void HPBarControl::UpdateShell(const ::CharacterControl& inCharacter) {
  engine::Slider* shell = ShellSlider.get();
  if (!shell) return;
  const std::shared_ptr<StatusData>& status = inCharacter.CharacterData->ShellStatus;
  Show(shell->gameObject(), status != nullptr);
  if (status) shell->SetValue(status->ShellValueRate());
}

void HPBarControl::UpdateBoost(const ::CharacterControl& inCharacter) {
  engine::Slider* boost = BoostSlider.get();
  if (!boost) return;
  const CharacterData& data = *inCharacter.CharacterData;
  const std::optional<std::string> powerStatus = data.PowerSkillStatusID();
  // Without a power skill status the slider keeps its last value.
  if (!powerStatus) return;
  if (const std::shared_ptr<StatusData>* running = data.StatusMap.Find(*powerStatus)) {
    const ::StatusStaticData* row = (*running)->StatusStaticData();
    const float period = MathHelper::NotZero(row ? row->PERIOD : 0.0f);
    // The time left as a share of PERIOD: 5 s left of 10 gives 0.5.
    boost->SetValue(((*running)->EndTime - engine::Time::time()) / period);
    return;
  }
  boost->SetValue(data.NowPowerSkillValue() / MathHelper::NotZero(PublicVariableStaticData::MaxPowerValue()));
}
