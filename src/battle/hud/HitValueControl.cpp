/*
 * Places and styles a floating number or text over a combatant. The damage overload runs the text
 * overload first, which positions, styles and activates the object, and then replaces scale,
 * colour and, for a critical hit, the text. Both give up without a battle camera or a combatant.
 */
#include "battle/hud/HitValueControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TextSource.h"

#include <cmath>

namespace {

engine::Camera* BattleCamera() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
  return camera ? camera->MainCamera.get() : nullptr;
}

engine::Vector3 SpreadScale(engine::Vector3 inBase, float inSpread) {
  return inBase + engine::Vector3{inSpread, inSpread, 0};
}

}  // namespace

float HitValueControl::Random(float inMin, float inMax) {
  return RandomRange ? RandomRange(inMin, inMax) : BattleRandom::RandomFloat(inMin, inMax);
}

std::string HitValueControl::DamageText(const DamageInfo& inDamageInfo) {
  return StringFormat::ToString(std::fabs(static_cast<float>(inDamageInfo.DisplayDamage())));
}

void HitValueControl::OnShow(const std::string& inText, CharacterControl* inCharacter, float /*inHeight*/) {
  engine::Camera* camera = BattleCamera();
  if (!camera || !inCharacter) return;
  engine::Vector3 point = camera->WorldToScreenPoint(inCharacter->transform()->position());
  point.y += 1;
  // The depth for ScreenToWorldPoint: the label lands 1 unit in front of the camera however far
  // away the combatant is.
  point.z = 1;
  // Scaled by height, not width: on a 1080-pixel-high view the shift is at most 54 pixels either
  // way.
  point.x += Random(-kHorizontalSpread, kHorizontalSpread) * static_cast<float>(camera->pixelHeight());
  transform()->SetPosition(camera->ScreenToWorldPoint(point));

  const MiscSetting& setting = MiscSetting::Instance();
  const float spread = Random(0, kScaleSpread);
  if (Gradient) Gradient->set_enabled(false);
  if (engine::Text* label = ValueText.get()) {
    label->transform()->SetLocalScale(SpreadScale(setting.HitTextScale, spread));
    label->color = setting.HitColor;
    label->text = inText;
  }
  gameObject()->SetActive(true);
}

void HitValueControl::OnShow(const DamageInfo& inDamageInfo, CharacterControl* inCharacter, float inHeight) {
  // Checked here as well, because the text overload returns silently and the styling below would
  // still run.
  if (!BattleCamera() || !inCharacter) return;
  if (inDamageInfo.Damage == 0) {
    gameObject()->SetActive(false);
    return;
  }
  const std::string number = DamageText(inDamageInfo);
  OnShow(number, inCharacter, inHeight);

  const MiscSetting& setting = MiscSetting::Instance();
  // A fresh draw replaces the scale set by the text overload, so a damage show with a label uses
  // three draws: position, a discarded scale, final scale.
  const float spread = Random(0, kScaleSpread);
  engine::Text* label = ValueText.get();
  if (!label) return;
  if (inDamageInfo.IsCriticalHit) {
    label->transform()->SetLocalScale(SpreadScale(setting.CriticalHitTextScale, spread));
    label->text = TextSource::Get("UI_Battle_Critical") + "\n" + number;
  } else {
    label->transform()->SetLocalScale(SpreadScale(setting.HitTextScale, spread));
  }

  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  // The order decides: a buff beats the side, and the side beats the critical colour. A critical
  // hit on the player's camp thus keeps the critical text and size but takes HurtHitColor.
  if (inDamageInfo.IsBUFF)
    label->color = setting.BuffHitColor;
  else if (main && main->Camp == inCharacter->Camp)
    label->color = inDamageInfo.Damage < 0 ? setting.BuffHitColor : setting.HurtHitColor;
  else
    label->color = inDamageInfo.IsCriticalHit ? setting.CriticalHitColor : setting.HitColor;
}

void HitValueControl::OnDisable() {
  // When a parent was switched off, this object's own flag is still set; clearing it keeps an old
  // number from reappearing with the parent. After its own deactivation the check stops a second
  // call.
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}
