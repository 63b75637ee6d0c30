/*
 * Start hangs one effect copy under every point, and DisplaySkillPoint then replaces any running
 * show with a coroutine, CoDisplay, that lights the points, waits and puts them out again.
 * NowACount follows that course from -1 through the lit count to 0. Update and OnDisable can hide
 * the points early through HideAll, which changes neither the coroutine nor NowACount.
 */
#include "battle/hud/BattleSkillPointUI.h"

#include "app/MiscSetting.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& inObject, bool value) {
  if (engine::GameObject* go = inObject.get()) go->SetActive(value);
}

}  // namespace

void BattleSkillPointUI::Start() {
  const std::string& path = MiscSetting::Instance().SkillTipButtonEffect;
  engine::GameObject* effect = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
  auto addEffect = [this, effect](engine::GameObject* inParent) {
    if (!effect || !inParent) return;
    engine::GameObject* copy = engine::Instantiate(*effect, inParent->transform(), false);
    copy->SetActive(false);
    _EffectList.emplace_back(copy);
  };
  addEffect(BPoint.get());
  for (const auto& point : APointList) {
    addEffect(point.get());
    SetActive(point, false);
  }
  // The template may go only after the loop, since every copy above is instantiated from it.
  if (effect) engine::Destroy(effect);
  SetActive(BPoint, false);
  if (SkillName) SkillName->gameObject()->SetActive(false);
}

void BattleSkillPointUI::DisplaySkillPoint(const UseSkillInfo* inSkillInfo, int inACount, bool inIsBUse,
                                           float inShowTime) {
  NowACount = -1;
  StopCoroutine(m_Show);
  // A hidden HUD shows nothing; its points were hidden with it.
  if (!isActiveAndEnabled()) return;
  // Without a cast or its data row the show still runs, with an empty name.
  const SkillStaticData* row = inSkillInfo ? inSkillInfo->SkillStaticData() : nullptr;
  m_Show = StartCoroutine(CoDisplay(row ? row->NAME() : std::string(), inACount, inIsBUse, inShowTime));
}

// The name is taken by value because the coroutine outlives the caller's temporary string; a
// reference would dangle after the first wait.
engine::Task BattleSkillPointUI::CoDisplay(std::string inName, int inACount, bool inIsBUse, float inShowTime) {
  // Switching the effects off first means a B show that cancels another B show activates them
  // afresh below.
  for (const auto& effect : _EffectList) SetActive(effect, false);
  // With a count of 2, points 0 and 1 light. The index is cast to int so that a negative count
  // lights nothing; compared as unsigned, -1 would light them all.
  for (size_t i = 0; i < APointList.size(); ++i) SetActive(APointList[i], static_cast<int>(i) < inACount);
  if (!inIsBUse) NowACount = inACount;
  SetActive(BPoint, inIsBUse);
  // The effects under the lit points (and the B point) play; the others
  // stay under hidden points.
  for (const auto& effect : _EffectList) SetActive(effect, inIsBUse);
  if (SkillName) {
    SkillName->gameObject()->SetActive(inIsBUse);
    SkillName->text = inName;
  }
  const MiscSetting& setting = MiscSetting::Instance();
  // Just a negative time selects the setting; 0 is taken as given.
  co_yield engine::WaitForSeconds{inShowTime < 0 ? setting.CacheSkillCTime : inShowTime};
  if (inIsBUse) co_yield engine::WaitForSeconds{setting.CacheSkillCTime_PointDisplay};
  for (const auto& point : APointList) SetActive(point, false);
  SetActive(BPoint, false);
  NowACount = 0;
  // The name outlasts the points by this quarter second.
  co_yield engine::WaitForSeconds{0.25f};
  if (SkillName) SkillName->gameObject()->SetActive(false);
}

void BattleSkillPointUI::HideAll() {
  for (const auto& point : APointList) SetActive(point, false);
  SetActive(BPoint, false);
  if (SkillName) SkillName->gameObject()->SetActive(false);
}

void BattleSkillPointUI::Update() {
  if (PointDisplayTimeOut > 0 && engine::Time::time() > PointDisplayTimeOut) {
    HideAll();
    // Zero disarms the deadline; left set, it would hide every later show on each frame.
    PointDisplayTimeOut = 0;
  }
}

void BattleSkillPointUI::OnDisable() { HideAll(); }
