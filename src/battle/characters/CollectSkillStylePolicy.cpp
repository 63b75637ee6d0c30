/*
 * Runs a skill that is charged by holding a button and cast on release. The button only asks for
 * the collect skill; the clock starts in OnUseSkill, once that skill is really used. Update then
 * adds time, moves through the marks in SkillTimes and releases by itself at the last one. The AI
 * takes the same path by calling the button handlers, so both kinds of hero share the clock and
 * the step.
 */
#include "battle/characters/CollectSkillStylePolicy.h"

#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleSkillPointUI.h"
#include "battle/model/SkillStaticData.h"
#include "engine/runtime/Time.h"
#include "foundation/core/MathHelper.h"

#include <algorithm>

namespace {

// CollectSkillID returns a reference, so the answer for a missing row must outlive the call.
const std::string kNoSkill;

const std::vector<std::string>* HotKeysOf(const CharacterControl* inHero) {
  return inHero && inHero->CharacterData ? &inHero->CharacterData->SkillHotKeyList() : nullptr;
}

}  // namespace

CollectSkillStylePolicy::CollectSkillStylePolicy(::WarriorsStyleControl* inOwner) : NormalStylePolicy(inOwner) {
  const CharacterControl* hero = inOwner ? inOwner->CharacterControl() : nullptr;
  const CharacterStaticData* row = hero && hero->CharacterData ? hero->CharacterData->CharacterStaticData() : nullptr;
  if (!row) return;
  SkillTimes = row->CollectTimeList();
  CollectEffects = row->CollectEfffectList();
}

const std::string& CollectSkillStylePolicy::CollectSkillID() const {
  const CharacterControl* hero = WarriorsStyleControl()->CharacterControl();
  const CharacterStaticData* row = hero && hero->CharacterData ? hero->CharacterData->CharacterStaticData() : nullptr;
  return row ? row->CollectSkill : kNoSkill;
}

// The last hot key serves all further steps: with three keys, step 5 gives index 2. Without keys
// the result is -1, which OnBButtonUp tests before indexing.
int CollectSkillStylePolicy::NowSkillIndex() const {
  const std::vector<std::string>* hotKeys = HotKeysOf(WarriorsStyleControl()->CharacterControl());
  const int count = hotKeys ? static_cast<int>(hotKeys->size()) : 0;
  return _NowSkillStep < count ? _NowSkillStep : count - 1;
}

float CollectSkillStylePolicy::WaitTime() const {
  const int count = static_cast<int>(SkillTimes.size());
  if (count == 0) return 0;
  if (_NowSkillStep <= 0) return SkillTimes.front();
  const int step = std::min(_NowSkillStep, count - 1);
  return SkillTimes[static_cast<size_t>(step)] - SkillTimes[static_cast<size_t>(step - 1)] + 0.1f;
}

void CollectSkillStylePolicy::StartCollect() {
  _CollectionTime = 0;
  _NowSkillStep = 0;
}

void CollectSkillStylePolicy::StopCollect() {
  if (CharacterControl* hero = WarriorsStyleControl()->CharacterControl())
    if (hero->CharacterDamageControl) hero->CharacterDamageControl->StopAllCollectEffect();
  _CollectionTime = -1;
  _NowSkillStep = 0;
}

void CollectSkillStylePolicy::OnBButtonDown() {
  const std::string& id = CollectSkillID();
  if (!id.empty()) WarriorsStyleControl()->UseSkill(id, false);
}

void CollectSkillStylePolicy::OnBButtonUp() {
  if (!IsCollectStarted()) return;
  const std::vector<std::string>* hotKeys = HotKeysOf(WarriorsStyleControl()->CharacterControl());
  // The index is read before StopCollect, which sets the step back to 0.
  if (const int index = NowSkillIndex(); hotKeys && index >= 0)
    WarriorsStyleControl()->UseSkill((*hotKeys)[static_cast<size_t>(index)], true);
  StopCollect();
}

void CollectSkillStylePolicy::OnUseSkill(const UseSkillInfo& inUseSkillInfo) {
  ::BattleSkillPointUI* points = WarriorsStyleControl()->BattleSkillPointUI();
  if (inUseSkillInfo.SkillID == CollectSkillID()) {
    if (points) points->DisplaySkillPoint(nullptr, 0, false, -1);
    StartCollect();
    return;
  }
  const std::vector<std::string>* hotKeys = HotKeysOf(WarriorsStyleControl()->CharacterControl());
  const auto found = hotKeys ? std::find(hotKeys->begin(), hotKeys->end(), inUseSkillInfo.SkillID)
                             : std::vector<std::string>::const_iterator{};
  if (hotKeys && found != hotKeys->end()) {
    if (points) points->DisplaySkillPoint(&inUseSkillInfo, static_cast<int>(found - hotKeys->begin()), true, -1);
  } else {
    // A skill that is neither the collect skill nor a hot key breaks off the charge.
    StopCollect();
  }
}

void CollectSkillStylePolicy::Update() {
  CharacterControl* hero = WarriorsStyleControl()->CharacterControl();
  if (!IsCollectStarted()) {
    if (WarriorsStyleControl()->IsBPress()) {
      // Asked every frame until the collect skill starts.
      OnBButtonDown();
    } else if (hero && hero->CharacterSkillControl) {
      const SkillStaticData* now = hero->CharacterSkillControl->NowSkillStaticData;
      // The button is up and no charge is running, yet the collect skill is still the current one,
      // so it is stopped.
      if (now && now->ID == CollectSkillID()) hero->CharacterSkillControl->StopUsingSkill();
    }
    return;
  }
  // An empty list of marks ends here, before SkillTimes is indexed.
  if (_NowSkillStep >= static_cast<int>(SkillTimes.size())) return;
  ::CharacterAnimatorControl* animator = hero ? hero->CharacterAnimatorControl() : nullptr;
  // The first 0.1 s gives the animator time to enter the skill state; after that, being outside it
  // means the charge was interrupted.
  if (_CollectionTime > 0.1f && (!animator || !animator->IsInSkillState())) {
    StopCollect();
    return;
  }
  const float speed = hero && hero->CharacterData ? hero->CharacterData->Attr.ATK_SPEED() : 1.0f;
  const float before = _CollectionTime;
  // Attack speed shortens the charge: at speed 2, a mark of 1 s is reached after 0.5 s.
  const float after = before + engine::Time::deltaTime() * speed;
  _CollectionTime = after;
  const float mark = SkillTimes[static_cast<size_t>(_NowSkillStep)];
  // A frame landing exactly on the mark reaches it; otherwise a frame time
  // that divides the marks would never step.
  if (!(before < mark && mark <= after)) return;
  if (_NowSkillStep + 1 < static_cast<int>(SkillTimes.size()))
    NextStep();
  else
    OnBButtonUp();
}

void CollectSkillStylePolicy::NextStep() {
  ++_NowSkillStep;
  if (::BattleSkillPointUI* points = WarriorsStyleControl()->BattleSkillPointUI())
    points->DisplaySkillPoint(nullptr, NowSkillIndex(), false, WaitTime());
  // The step has just been raised, so reaching the first mark shows effect 0.
  const size_t effect = static_cast<size_t>(_NowSkillStep - 1);
  CharacterControl* hero = WarriorsStyleControl()->CharacterControl();
  if (hero && effect < CollectEffects.size() && !CollectEffects[effect].empty())
    EffectControl::CreateCollectSkillEffect(CollectEffects[effect], hero, nullptr);
}

void CollectSkillStylePolicy::OnAIAttackUpdate() {
  CharacterControl* hero = WarriorsStyleControl()->CharacterControl();
  if (IsCollectStarted()) {
    const ::BattleSkillPointUI* points = WarriorsStyleControl()->BattleSkillPointUI();
    // The AI lets go once the count shown by the skill points reaches the number drawn at the
    // start of this charge.
    if (points && points->NowACount >= AIRandomStep) OnBButtonUp();
    return;
  }
  if (!hero || !hero->CharacterSkillControl || hero->CharacterSkillControl->IsSkillUsing()) return;
  // The hero is given a zero move before the charge is asked for.
  hero->Move(engine::Vector3{});
  OnBButtonDown();
  AIRandomStep = MathHelper::RandomInt(1, 4, true);
}
