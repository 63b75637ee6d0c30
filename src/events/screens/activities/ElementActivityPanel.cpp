/*
 * Draws the element trial for one weekday and keeps one of its stage cards chosen. Start switches
 * on today's toggle and calls OnDayOfWeekSelect, which drops the old cards, finds the element row
 * holding that day and builds a card for each of its stages. A choice made by code or by a click
 * goes through OnSceneSelect to Choose, which sets the chosen card and the start button together.
 * OnStart then works from that card.
 */
#include "events/screens/activities/ElementActivityPanel.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIEvent.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityWindowSteps.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

::ActivityManager* Activities() {
  // Null while the game or its account manager is missing; OnSceneSelect then shows 0 attempts and
  // OnStart ends in its message.
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->ActivityManager.get() : nullptr;
}

std::string Switches() {
  const AccountData* account = activity_windows::Account();
  return account ? account->VersionControlInfo : std::string();
}

// c_encoding counts from 0 for Sunday to 6 for Saturday, the same order as DayOfWeekToggles.
int Today() { return static_cast<int>(TimeHelper::NowTime().DayOfWeek().c_encoding()); }

// Changes the toggle without firing its listener, so the caller decides when OnSceneSelect runs.
void SetOn(ElementActivitySceneUI* inCard, bool IsOn) {
  if (!inCard) return;
  if (auto* toggle = inCard->gameObject()->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(IsOn);
}

}  // namespace

void ElementActivitySceneUI::SetData(const SceneStaticData* inScene, const ActivityStaticData* inActivity) {
  Scene = inScene;
  Activity = inActivity;
  EngineHelper::SetTextValue(Description.get(), inScene ? inScene->SceneName() : std::string());
  // Scene and Activity have to be set by now, since CanPlay reads them. The lock keeps this answer
  // until SetData runs again, while CanPlay works it out afresh on each call.
  EngineHelper::SetActivity(Lock.get(), !CanPlay());
}

bool ElementActivitySceneUI::CanPlay() const {
  AccountData* account = activity_windows::Account();
  if (!Scene || !Activity || !account) return false;
  return account->GetAccountMaxFightValue() >= Scene->MinFightValue && Activity->IsInTime();
}

void ElementActivityPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<ElementActivityPanel>();
  engine::ComponentRegistry::Register<ElementActivitySceneUI>();
  using engine::UIHandlers;
  UIHandlers::Register<ElementActivityPanel>("OnDayOfWeekSelect", &ElementActivityPanel::OnDayOfWeekSelect);
  UIHandlers::Register<ElementActivityPanel>("OnStart", &ElementActivityPanel::OnStart);
}

void ElementActivityPanel::Start() {
  EngineHelper::SetActivity(ElementActivitySceneUIPrefab.get(), false);
  const int today = Today();
  if (today < static_cast<int>(DayOfWeekToggles.size()))
    if (engine::Toggle* toggle = DayOfWeekToggles[static_cast<size_t>(today)].get()) toggle->SetIsOnWithoutNotify(true);
  OnDayOfWeekSelect(today);
}

void ElementActivityPanel::OnDayOfWeekSelect(int inDay) {
  if (inDay < 0 || inDay >= static_cast<int>(DayOfWeekToggles.size())) return;
  const engine::Toggle* dayToggle = DayOfWeekToggles[static_cast<size_t>(inDay)].get();
  // A toggle that is off draws nothing, so a call for the day being left doesn't replace the new
  // day's cards.
  if (!dayToggle || !dayToggle->isOn()) return;
  for (const auto& card : ElementActivitySceneUIList)
    if (card) engine::Destroy(card->gameObject());
  ElementActivitySceneUIList.clear();
  // A day without a row, or a row without stages, leaves nothing chosen.
  Choose(nullptr);
  const std::string switches = Switches();
  const ActivityStaticData* row = nullptr;
  // The first row listing the day wins: with weeks 1-3-5 and 0-2-4-6, day 3 takes the one and day
  // 4 the other.
  for (const ActivityStaticData* candidate : ActivityStaticData::GetStaticDatasByType(ActivityStaticData::ElementType, switches)) {
    const std::vector<int32_t> days = candidate->GetDayOfWeeks();
    if (std::find(days.begin(), days.end(), inDay) != days.end()) {
      row = candidate;
      break;
    }
  }
  if (!row || !ElementActivitySceneUIPrefab) {
    engine::Log::Infof("[ElementActivityPanel] day {}: no element row", inDay);
    return;
  }
  engine::Transform* parent = ElementActivitySceneUIPrefab->transform()->parent();
  for (const SceneStaticData* scene : SceneStaticData::GetStaticDataByActivity(row->ID, switches)) {
    engine::GameObject* go = FileSystem::InstantiateObject(ElementActivitySceneUIPrefab.get());
    ElementActivitySceneUI* card = go ? go->GetComponent<ElementActivitySceneUI>() : nullptr;
    if (!card) {
      if (go) engine::Destroy(go);
      continue;
    }
    card->SetData(scene, row);
    if (parent) go->transform()->SetParent(parent, false);
    go->SetActive(true);
    SetOn(card, false);
    engine::Ref<ElementActivityPanel> self = this;
    engine::Ref<ElementActivitySceneUI> held = card;
    if (auto* toggle = go->GetComponent<engine::Toggle>())
      toggle->onValueChanged.AddListener([self, held](bool isOn) {
        if (isOn && self && held) self->OnSceneSelect(held.get());
      });
    ElementActivitySceneUIList.emplace_back(card);
  }
  engine::Log::Infof("[ElementActivityPanel] day {}: row {}, {} stages", inDay, row->ID, ElementActivitySceneUIList.size());
  if (ElementActivitySceneUIList.empty()) return;
  // The first card is the fallback. The loop then goes from the last card upwards and stops at the
  // first one without a shown lock, so the last playable stage is chosen; with X1 open and X2
  // locked that is X1.
  ElementActivitySceneUI* first = ElementActivitySceneUIList.front().get();
  SetOn(first, true);
  OnSceneSelect(first);
  if (SceneScrollRect) SceneScrollRect->SetNormalizedPosition({SceneScrollRect->normalizedPosition().x, 1.0f});
  const int count = static_cast<int>(ElementActivitySceneUIList.size());
  for (int i = count - 1; i >= 0; --i) {
    ElementActivitySceneUI* card = ElementActivitySceneUIList[static_cast<size_t>(i)].get();
    if (!card || (card->Lock && card->Lock->activeSelf())) continue;
    // Off comes before on, because the card found may be the first one itself and must end up on.
    SetOn(first, false);
    SetOn(card, true);
    OnSceneSelect(card);
    engine::Ref<engine::ScrollRect> scroll = SceneScrollRect;
    // 1 is the top of the list, so with 4 cards index 3 gives 0.25 and index 0 gives 1.
    const float position = 1.0f - static_cast<float>(i) / static_cast<float>(count);
    if (GameControl* game = GameControl::Existing())
      game->StartCoroutine(RunCallback([scroll, position] {
        if (scroll) scroll->SetNormalizedPosition({scroll->normalizedPosition().x, position});
      }));
    break;
  }
}

void ElementActivityPanel::OnSceneSelect(ElementActivitySceneUI* inCard) {
  if (!inCard || !inCard->Scene) return;
  EngineHelper::SetTextValue(FightValueText.get(),
                             TextSource::GetFormat("UI_Activity_MinFightValueLabel", inCard->Scene->MinFightValue));
  const ::ActivityManager* activities = Activities();
  const int left = activities && inCard->Activity ? activities->GetNowCanJoinCount(inCard->Activity) : 0;
  EngineHelper::SetTextValue(CountText.get(), TextSource::GetFormat("UI_Activity_CountLabel", left));
  Choose(inCard);
}

// The chosen card is set only here, so the start button can't lag behind it. Null clears the
// choice and hides the button.
void ElementActivityPanel::Choose(ElementActivitySceneUI* inCard) {
  NowElementActivitySceneUI = inCard;
  EngineHelper::SetActivity(StartButton.get(), inCard && inCard->CanPlay());
}

void ElementActivityPanel::OnStart() {
  const ElementActivitySceneUI* card = NowElementActivitySceneUI.get();
  if (!card || !card->Scene) return;
  const ::ActivityManager* activities = Activities();
  // The button shows how things stood when the card was chosen, so the manager is asked again at
  // the press.
  if (activities && activities->CanPlay(*card->Scene)) {
    activity_windows::OpenEnterScene(*card->Scene, false);
    return;
  }
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Activity_NoCount"));
}

// The action is taken by value because the coroutine outlives the call; a reference could dangle
// after the yield.
engine::Task ElementActivityPanel::RunCallback(std::function<void()> inAction) {
  co_yield engine::WaitForEndOfFrame{};
  if (inAction) inAction();
}
