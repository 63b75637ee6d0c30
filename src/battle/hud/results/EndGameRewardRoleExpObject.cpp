/*
 * Fills one row of the reward screen with a hero or a pet, the experience gained and a moving bar.
 * SetData stores a copy of the record, shows card and gain, and for a hero starts CoHeroBar, which
 * works out the state before the stage and sets where the bar starts and ends. Update moves the
 * fill towards m_fLerpTarget each frame, and the coroutine watches that fill to time a level-up.
 * OnEnable replays the stored record.
 */
#include "battle/hud/results/EndGameRewardRoleExpObject.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

const LevelEventStaticData* AccountLevel() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const AccountData* account = GameControl::Instance()->AccountData();
  return account ? account->NowLevel() : nullptr;
}

// The total at which a level of the hero's level group is passed; none
// without that row.
std::optional<float> HeroThreshold(const RoleData& inRole, int32_t inLevel) {
  const CharacterClassRefrenceStaticData* classRow = inRole.CharacterClassRefrenceStaticData();
  if (!classRow) return std::nullopt;
  const CharacterLevelRefrenceStaticData* row = CharacterLevelRefrenceStaticData::GetStaticData(classRow->LevelGroup, inLevel);
  if (!row) return std::nullopt;
  return static_cast<float>(row->Exp);
}

}  // namespace

float EndGameRewardRoleExpObject::Ratio(float inValue, float inSpan) {
  // An empty, negative or NaN span counts as full, which also avoids a division by zero.
  if (!(inSpan > 0)) return 1;
  return inValue / inSpan;
}

void EndGameRewardRoleExpObject::NoRoleAndPet() {
  EngineHelper::SetActivity(MainObj.get(), false);
  EngineHelper::SetActivity(NoRoleObj.get(), true);
}

bool EndGameRewardRoleExpObject::ShowMain(bool inHasRecord) {
  EngineHelper::SetActivity(MainObj.get(), inHasRecord);
  EngineHelper::SetActivity(NoRoleObj.get(), !inHasRecord);
  return inHasRecord;
}

void EndGameRewardRoleExpObject::ShowGained(int inGained) {
  if (ExpText) ExpText->text.clear();
  // A gain below 1 leaves the text empty, and a coroutine is started only on an active object.
  if (inGained >= 1 && ExpText && isActiveAndEnabled())
    StartCoroutine(EngineHelper::NumberAnimation(ExpText.get(), inGained, 0.05f, "+"));
}

void EndGameRewardRoleExpObject::FullBar() {
  m_fLerpSource = 1;
  m_fLerpTarget = 1;
  SetFill(1);
}

void EndGameRewardRoleExpObject::SetFill(float inFill) {
  if (ExpBar) ExpBar->fillAmount = std::clamp(inFill, 0.0f, 1.0f);
}

// Without a bar the target stands in for the fill, so the level-up wait in CoHeroBar can still
// end.
float EndGameRewardRoleExpObject::Fill() const { return ExpBar ? ExpBar->fillAmount : m_fLerpTarget; }

void EndGameRewardRoleExpObject::SetData(const SceneStaticData* inSceneStaticData, const RoleData* inRoleData) {
  // Stops a count or bar animation of the previous record before its fields are replaced.
  StopAllCoroutines();
  _TempSceneStaticData = inSceneStaticData;
  _RoleData = inRoleData ? std::optional<RoleData>(*inRoleData) : std::nullopt;
  _PetData.reset();
  if (!ShowMain(_RoleData.has_value())) return;
  const int gained = inSceneStaticData ? inSceneStaticData->HeroExpGained : 0;
  ShowGained(gained);
  if (RoleItem) {
    RoleSelectItemInfo info;
    info.FriendFightData.SetRole(*_RoleData);
    RoleItem->SetData(info, RoleSettingUIControl::SettingMode::OwnedRole);
  }
  if (_RoleData->CharacterLevelRefrenceStaticData() && isActiveAndEnabled())
    StartCoroutine(CoHeroBar(gained));
  else
    FullBar();
}

// The pets' affection (Feeling and its love-level rows) has not come with
// the pet model yet; until it does a pet row is one without a love-level
// row: the card, the gain and a full bar.
void EndGameRewardRoleExpObject::SetData(const SceneStaticData* inSceneStaticData, const PetData* inPetData) {
  StopAllCoroutines();
  _TempSceneStaticData = inSceneStaticData;
  _PetData = inPetData ? std::optional<PetData>(*inPetData) : std::nullopt;
  _RoleData.reset();
  if (!ShowMain(_PetData.has_value())) return;
  ShowGained(inSceneStaticData ? inSceneStaticData->PetLoveGained : 0);
  if (RoleItem) RoleItem->SetData(&*_PetData);
  FullBar();
}

engine::Task EndGameRewardRoleExpObject::CoHeroBar(int inGained) {
  EngineHelper::SetActivity(LevelUPAnimator.get(), false);
  std::optional<RoleData> copy = EngineHelper::DeepClone(&*_RoleData);
  if (!copy) {
    FullBar();
    co_return;
  }
  // Replayed from level 1, the copy stands where the hero stood before the
  // stage.
  const int32_t oldTotal = copy->Exp - inGained;
  copy->Exp = 0;
  copy->Level = 1;
  copy->ResetStaticData();
  // A hero at 250 who gained 50 is replayed up to 200, which gives the level held before the
  // stage.
  copy->AddExp(oldTotal, AccountLevel());
  const int32_t oldLevel = copy->Level;
  const auto showCopy = [this, &copy] {
    if (!RoleItem) return;
    RoleSelectItemInfo info;
    info.FriendFightData.SetRole(*copy);
    RoleItem->SetData(info, RoleSettingUIControl::SettingMode::OwnedRole);
  };
  showCopy();
  co_yield engine::WaitForSeconds{0.5f};

  float start = HeroThreshold(*copy, oldLevel - 1).value_or(0);
  copy->AddExp(inGained, AccountLevel());
  const int32_t newLevel = copy->Level;
  if (!_RoleData->CharacterLevelRefrenceStaticData()) {
    FullBar();
    co_return;
  }
  const float now = static_cast<float>(copy->Exp);
  const float before = now - static_cast<float>(inGained);
  if (oldLevel >= newLevel) {
    const std::optional<float> end = HeroThreshold(*copy, newLevel);
    if (!end) {
      FullBar();
      co_return;
    }
    // With levels 1 and 2 passed at 100 and 300, going from 200 to 250 moves the bar from 0.5 to
    // 0.75.
    m_fLerpSource = Ratio(before - start, *end - start);
    m_fLerpTarget = Ratio(now - start, *end - start);
    SetFill(m_fLerpSource);
    co_return;
  }
  // The first phase fills the span of the level just below the new one.
  start = HeroThreshold(*copy, newLevel - 1).value_or(0);
  const float low = HeroThreshold(*copy, newLevel - 2).value_or(0);
  // With level 3 passed at 600, going from 200 to 400 starts at (200 - 100) / 200 = 0.5. A jump
  // over several levels can give a negative value, which SetFill turns into 0.
  m_fLerpSource = Ratio(before - low, start - low);
  m_fLerpTarget = kLevelUpTarget;
  SetFill(m_fLerpSource);
  while (Fill() < 0.99f) co_yield nullptr;

  showCopy();
  const std::optional<float> end = HeroThreshold(*copy, newLevel);
  // The second phase starts empty in the new level: 400 between 300 and 600 ends at a third.
  // Without a row for that level the bar fills up.
  m_fLerpSource = 0;
  m_fLerpTarget = end ? Ratio(now - start, *end - start) : 1.0f;
  SetFill(0);
  EngineHelper::SetActivity(LevelUPAnimator.get(), true);
}

// Data set while the object was inactive got no animation, so it is set again here. The local copy
// keeps the argument apart from the field SetData overwrites.
void EndGameRewardRoleExpObject::OnEnable() {
  if (_RoleData) {
    const RoleData role = *_RoleData;
    SetData(_TempSceneStaticData, &role);
  } else if (_PetData) {
    const PetData pet = *_PetData;
    SetData(_TempSceneStaticData, &pet);
  }
}

void EndGameRewardRoleExpObject::Update() {
  if (!ExpBar) return;
  const float fill = ExpBar->fillAmount;
  // Each frame covers a fixed share of the remaining distance, so the bar slows near its target;
  // this is why CoHeroBar waits for 0.99 and not for 1.
  SetFill(fill + (m_fLerpTarget - fill) * kLerpStep);
}
