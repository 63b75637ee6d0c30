/*
 * Each LateUpdate finds the combatant if needed, hides the bar when there is nothing to show, and
 * otherwise refreshes the target tip, the sliders and the placement before deciding whether the
 * bar may stay. LateUpdate never shows the bar itself; OnHit, OnTargetSet and OnReset do that. The
 * name label can sit outside the bar's own hierarchy, so the enable, disable and destroy handlers
 * carry the bar's state over to it.
 */
#include "battle/hud/BloodControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/CharacterData.h"

namespace {

// Skips objects already in the wanted state, as LateUpdate asks for the same state frame after
// frame.
void Show(engine::GameObject* inObject, bool value) {
  if (inObject && inObject->activeSelf() != value) inObject->SetActive(value);
}

}  // namespace

void BloodControl::SetName(const std::string& inName) {
  engine::Text* label = Name.get();
  if (!label) return;
  label->text = inName;
  Show(label->gameObject(), !inName.empty());
}

void BloodControl::OnHit() {
  // Counted before the early return, so bars that are always shown count their hits too.
  ++HitCount;
  if (IsAlwaysShow) return;
  // Each hit moves the deadline. With a setting of 3, a hit at 10 s keeps the bar until 13 s, and
  // another at 12 s extends that to 15 s.
  HitTime = engine::Time::time() + MiscSetting::Instance().HitShowHPBarTime;
  Show(gameObject(), true);
}

void BloodControl::OnTargetSet() { Show(gameObject(), true); }

void BloodControl::OnReset() {
  if (IsAlwaysShow) Show(gameObject(), true);
}

void BloodControl::Start() {
  m_Started = true;
  engine::Text* label = Name.get();
  if (!label) return;
  engine::Transform* parent = transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  // Without a grandparent the label stays under the bar, and OnDestroy then leaves it alone.
  if (grandparent) label->transform()->SetParent(grandparent, true);
}

void BloodControl::OnEnable() {
  if (engine::Text* label = Name.get()) Show(label->gameObject(), !label->text.empty());
}

// A label moved out by Start no longer follows the bar's active state, so it is hidden here and
// brought back in OnEnable if it has text.
void BloodControl::OnDisable() {
  if (engine::Text* label = Name.get()) Show(label->gameObject(), false);
}

void BloodControl::OnDestroy() {
  // Still under the bar it goes with it; moved out, it is ours to take.
  engine::Text* label = Name.get();
  if (label && m_Started && !label->transform()->IsChildOf(transform())) engine::Destroy(label->gameObject());
}

void BloodControl::FindCharacter() {
  // Misses raise the count from 0 to 3, where this test ends the search. A frame without a
  // followed object is not counted as a miss.
  if (TargetCharacter || NotFoundCount > kMaxNotFound) return;
  engine::Transform* followed = Follow3D.get();
  if (!followed) return;
  CharacterControl* found = followed->gameObject()->GetComponent<CharacterControl>();
  if (!found) found = followed->gameObject()->GetComponentInChildren<CharacterControl>(true);
  if (found)
    TargetCharacter = found;
  else
    ++NotFoundCount;
}

void BloodControl::LateUpdate() {
  FindCharacter();
  CharacterControl* character = TargetCharacter.get();
  // UpdateHP uses the HP slider and the character data without checking them, so both must be
  // established here.
  if (!HPSlider || !character || !character->CharacterData) {
    Show(gameObject(), false);
    return;
  }
  if (character->IsDead() || !character->Visible()) {
    Show(gameObject(), false);
    return;
  }
  // The tip comes first because its active state decides below whether the bar stays. The name
  // comes after FollowPlacement because it is placed from the bar's new position.
  UpdateTargetTip(*character);
  UpdateHP(*character);
  FollowPlacement();
  PlaceName();
  const bool targeted = TargetTip && TargetTip->gameObject()->activeSelf();
  if (!IsAlwaysShow && !targeted && engine::Time::time() > HitTime) Show(gameObject(), false);
}

void BloodControl::UpdateTargetTip(const CharacterControl& inCharacter) {
  if (!TargetTip) return;
  if (!GameCameraControl) {
    if (engine::Camera* main = engine::Camera::main())
      GameCameraControl = main->gameObject()->GetComponent<::GameCameraControl>();
  }
  // The leading :: is needed because the member of the same name hides the class inside this
  // scope.
  const ::GameCameraControl* camera = GameCameraControl.get();
  Show(TargetTip->gameObject(), camera && camera->FocusTarget() == &inCharacter);
}

void BloodControl::UpdateHP(const CharacterControl& inCharacter) {
  const CharacterData& data = *inCharacter.CharacterData;
  // A maximum of 0 (a record without attributes) reads as empty, never 0 / 0.
  const float rate =
      static_cast<float>(data.NowHP()) / MathHelper::NotZero(static_cast<float>(data.Attr.MAX_HP()));
  HPSlider->SetValue(rate);
  const float shown = HPSlider->value();
  if (engine::Slider* follow = FollowSlider.get()) {
    // If HP falls from 1.0 to 0.5, the trailing value 1.0 is not below 0.53, so it eases: a 0.02 s
    // frame gives a step of 0.03 and a value of 0.985. Once below 0.53 it snaps to 0.5, which
    // easing alone would only approach. A heal puts it below the share at once, so it jumps up.
    if (follow->value() < shown + kFollowJump)
      follow->SetValue(shown);
    else
      follow->SetValue(engine::Mathf::Lerp(follow->value(), shown, engine::Time::deltaTime() * kFollowSpeed));
  }
  if (engine::Text* text = HPText.get()) text->text = std::to_string(MathHelper::RoundToInt(shown * 100)) + " %";
  if (engine::Image* image = ColorImage.get()) {
    const BattleStageControl* battle = BattleStageControl::Instance();
    const CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
    // Without a battle or main player the bar takes the other camp's colour.
    image->color = main && main->Camp == inCharacter.Camp ? kOwnCampColor : kOtherCampColor;
  }
  if (engine::Slider* shell = ShellSlider.get()) {
    const bool held = data.ShellStatus != nullptr;
    Show(shell->gameObject(), held);
    if (held) shell->SetValue(data.ShellStatus->ShellValueRate());
  }
}

void BloodControl::PlaceName() {
  engine::Text* label = Name.get();
  if (!label) return;
  // Set every frame, since a label outside the bar does not move along with it.
  label->transform()->SetPosition(transform()->position() + engine::Vector3::up() * 0.2f);
  label->transform()->SetLocalScale({10, 10, 1});
}
