/*
 * Runs a tutorial as a chain of rows, each pointing the player at an object or showing a text or
 * prefab. SetData starts ProcessShow, which clears the panel, waits for the row's target, fills in
 * the content and, for Operating rows, hooks the target's events. Those events lead to OnNext,
 * which starts ProcessShow on the following row or ends the run in Finish. Meanwhile Update keeps
 * finger, texts and mask aligned with the target. The address in _NowTeachingStaticData marks the
 * position in the run, so the row list must not move while a tutorial is showing.
 */
#include "quests/screens/TeachingUIPanel.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraAnimatorControl.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/ButtonControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/NewButtonControl.h"
#include "net/ConnectionUI.h"
#include "quests/TeachingManager.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <memory>
#include <string>

namespace {

engine::Ref<TeachingUIPanel>& Stored() {
  static engine::Ref<TeachingUIPanel> instance;
  return instance;
}

void SetActive(const engine::Ref<engine::GameObject>& inObject, bool inActive) {
  if (engine::GameObject* go = inObject.get()) go->SetActive(inActive);
}

// Unscaled time keeps the skip delay and the search timeout running while a step holds game time
// paused.
float Now() { return engine::Time::unscaledTime(); }

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& inObject) {
  engine::GameObject* go = inObject.get();
  return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Vector2 Pivot(const engine::RectTransform& inRect) { return engine::RectTransformUtility::PivotPosition(inRect); }

void MoveBy(engine::RectTransform& inRect, float inX, float inY) {
  inRect.anchoredPosition = inRect.anchoredPosition + engine::Vector2(inX, inY);
}

// A strip of the mask pinned at one corner of the holder, in canvas units.
void PlaceStrip(engine::RectTransform* inStrip, engine::Vector2 inCorner, float inInset, float inWidth,
                float inHeight) {
  if (!inStrip) return;
  // Anchors and pivot share the corner, so the inset counts from there and the strip grows
  // inwards: corner {1, 0} grows left and up from the bottom right.
  inStrip->anchorMin = inStrip->anchorMax = inStrip->pivot = inCorner;
  inStrip->anchoredPosition = {inInset, 0};
  inStrip->sizeDelta = {inWidth, inHeight};
}

}  // namespace

TeachingUIPanel* TeachingUIPanel::Instance() { return Stored().get(); }

void TeachingUIPanel::ShowPanel(std::function<void(TeachingUIPanel*)> inCallback) {
  UIPanel<TeachingUIPanel>::ShowPanel(std::move(inCallback), false);
}

void TeachingUIPanel::Awake() {
  Stored() = this;
  _InfoObjectRectTransform = RectOf(InfoObject);
  if (engine::Text* text = DirectionText.get()) _DirectionTextRectTransform = text->gameObject()->GetComponent<engine::RectTransform>();
}

void TeachingUIPanel::OnDestroy() {
  // The target may outlive the panel, so its listeners are removed here.
  UnhookTarget();
  if (Stored().get() == this) Stored().reset();
}

// An unset hook counts as not being in battle.
bool TeachingUIPanel::InBattle() {
  const auto& exists = AppServices::Current().BattleStageControl.Exists;
  return exists && exists();
}

// Finds the nearest canvas above the panel and caches it; the panel's own object is not searched.
// While none is found, each call searches again.
engine::Canvas* TeachingUIPanel::MainCanvas() {
  if (!_MainCanvas)
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
      if (engine::Canvas* canvas = t->gameObject()->GetComponent<engine::Canvas>()) {
        _MainCanvas = canvas;
        break;
      }
  return _MainCanvas.get();
}

void TeachingUIPanel::SetCanvasRenderMode(engine::Canvas::RenderMode inMode) const {
  if (CanvasControl* main = CanvasControl::Instance())
    if (engine::Canvas* canvas = main->gameObject()->GetComponent<engine::Canvas>()) canvas->renderMode = inMode;
}

// inData must be an element of the list for its ID and outlive the run, because OnNext finds the
// next row by comparing addresses. A copy would match nothing, and the run would finish after that
// one step.
void TeachingUIPanel::SetData(const TeachingStaticData& inData) {
  NowTeachingID = inData.ID;
  m_FrozeTime = false;
  // Battle runs use camera space while the tutorial shows; Finish switches back to overlay.
  if (InBattle()) SetCanvasRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
  StartCoroutine(ProcessShow(&inData));
}

void TeachingUIPanel::Save(int32_t inTeachingID) {
  GameControl* game = GameControl::Existing();
  if (game && game->AccountManager && game->AccountManager->TeachingManager)
    game->AccountManager->TeachingManager->SaveTeaching(inTeachingID, [] {});
}

engine::Task TeachingUIPanel::ProcessShow(const TeachingStaticData* inData) {
  // The delay counts from here, so time spent waiting for a cut-scene or the target is part of it.
  _SkipTime = Now() + _SkipTimeUp;
  SetActive(FingerImage, false);
  SetActive(InfoObject, false);
  SetActive(MaskObjects, false);
  SetActive(DirectionObject, false);
  SetActive(SkipButton, false);
  SetActive(FocusEffect, false);
  SetActive(PetDilaog, false);
  if (engine::GameObject* prefab = PrefabInstance.get()) engine::Destroy(prefab);
  PrefabInstance.reset();
  // A null row only clears and hides the panel: nothing is saved and onFinish is not called.
  if (!inData) {
    gameObject()->SetActive(false);
    co_return;
  }
  _NowTeachingStaticData = inData;
  // The pointer identifies the step, while this copy supplies its values across the waits below.
  const TeachingStaticData row = *inData;
  engine::Log::Infof("[TeachingUIPanel] tutorial {} step: {} '{}'", row.ID, static_cast<int>(row.ShowType),
                     row.Focus.empty() ? row.FocusTag : row.Focus);
  // Saved before the player does anything, so leaving in the middle of the step still counts as
  // completed.
  if (row.SetComplated_OnStart) SaveNow();
  UnhookTarget();
  _FocusObject.reset();
  _FocusObjectRectTransform.reset();

  // A step never starts under a running cut-scene: its camera owns the screen.
  const auto inCutScene = [] {
    const BattleStageControl* stage = BattleStageControl::Instance();
    // An ended game never holds a step back, even if its camera control is still set.
    if (!stage || stage->IsEndGame) return false;
    const BattleHUDControl* hud = stage->BattleHUDControl.get();
    return hud && hud->CameraAnimatorControl;
  };
  while (inCutScene()) co_yield engine::WaitForEndOfFrame{};

  if (row.Focus.empty()) {
    SetActive(FingerImage, false);
  } else {
    // A non-empty FocusTag takes over the lookup, and Focus is then not used as a name.
    const auto search = [&row]() -> engine::GameObject* {
      return row.FocusTag.empty() ? engine::GameObject::Find(row.Focus) : engine::GameObject::FindWithTag(row.FocusTag);
    };
    engine::Ref<engine::GameObject> target(search());
    _FindTimeoutTime = Now() + _LoadTimeout;
    // An inactive target counts as missing. The search repeats each frame and the timeout is
    // tested only after a fresh lookup, so a target that turns up on the last try is still
    // accepted.
    while (!target || !target->activeInHierarchy()) {
      co_yield engine::WaitForEndOfFrame{};
      target = search();
      if ((!target || !target->activeInHierarchy()) && Now() > _FindTimeoutTime) {
        StopAndSave();
        co_return;
      }
    }
    ConnectionUI::Hide(kSelfFlag);
    _FocusObject = target;
    _FocusObjectRectTransform = target->GetComponent<engine::RectTransform>();
    if (CanvasControl* main = CanvasControl::Instance()) {
      const engine::Canvas* canvas = main->gameObject()->GetComponent<engine::Canvas>();
      if (canvas && canvas->planeDistance >= 0.9f) SetActive(FocusEffect, true);
    }
    SetActive(FingerImage, true);
  }

  switch (row.ShowType) {
    case TeachingStaticData::eType::Prefab: {
      // The load may finish after this coroutine or the panel is gone. The flag is therefore
      // shared and the panel reached through a reference that is checked before use.
      auto done = std::make_shared<bool>(false);
      const engine::Ref<TeachingUIPanel> self(this);
      FileSystem::Instance().LoadGameObjectAsync(row.Prefab, [self, done, inData](engine::GameObject* inTemplate) {
        *done = true;
        TeachingUIPanel* panel = self.get();
        // A load that returns after the tutorial has moved to another row is dropped. The flag is
        // already set by then, so a failed or late load cannot keep the wait loop going.
        if (!panel || !inTemplate || panel->_NowTeachingStaticData != inData) return;
        panel->PrefabInstance = engine::Instantiate(*inTemplate, panel->transform(), false);
      });
      while (!*done) co_yield engine::WaitForEndOfFrame{};
      break;
    }
    case TeachingStaticData::eType::Directions:
      if (engine::Text* text = DirectionText.get()) text->text = LocalizationText::Get(row.Info2);
      break;
    case TeachingStaticData::eType::Operating:
      if (engine::Text* text = Info.get()) text->text = LocalizationText::Get(row.Info2);
      // Only Operating steps listen to the target; the other types advance through the panel's own
      // handlers or by themselves.
      HookTarget();
      break;
    case TeachingStaticData::eType::Ignore:
      break;
  }
  ApplyVisibility(row);
  // Passing an Ignore step may already have moved on or ended the run.
  if (row.ShowType == TeachingStaticData::eType::Ignore) co_return;
  if (!row.Sound.empty())
    if (SoundControl* sound = SoundControl::Instance()) sound->PlayDialogSound(row.Sound, 0, {});
  // The last sibling is drawn on top of the others under the same parent.
  transform()->SetAsLastSibling();
  if (row.TimePause) {
    // Remembered for the whole run, since Finish may be reached from a later row that does not
    // pause.
    m_FrozeTime = true;
    engine::Time::SetTimeScale(kPausedTimeScale);
  }
}

void TeachingUIPanel::ApplyVisibility(const TeachingStaticData& inData) {
  using T = TeachingStaticData::eType;
  switch (inData.ShowType) {
    case T::Operating:
      SetActive(InfoObject, !inData.Info2.empty());
      SetActive(AlphaMask, false);
      if (!inData.Info.empty()) {
        SetActive(PetDilaog, true);
        if (engine::Text* text = PetDialogInfo.get()) text->text = LocalizationText::Get(inData.Info);
        // With a dialog the mask shows only if there is a target to leave open; without one, the
        // branch below always shows it.
        SetActive(MaskObjects, _FocusObject.get() != nullptr);
      } else {
        SetActive(PetDilaog, false);
        SetActive(MaskObjects, true);
      }
      break;
    case T::Directions:
      SetActive(FingerImage, false);
      SetActive(DirectionObject, true);
      SetActive(AlphaMask, true);
      SetActive(MaskObjects, !inData.Focus.empty());
      break;
    case T::Ignore:
      SetActive(AlphaMask, false);
      SetActive(MaskObjects, false);
      // An Ignore row passes at once, so the next row's coroutine may be started before this call
      // returns.
      OnNext();
      break;
    case T::Prefab:
      SetActive(AlphaMask, true);
      SetActive(PetDilaog, false);
      break;
  }
}

// Listens to every button and toggle component on the target. Press and release both count, so
// whichever event comes first advances the step, and OnNext then removes the other listeners.
// Without a target nothing is hooked.
void TeachingUIPanel::HookTarget() {
  engine::GameObject* target = _FocusObject.get();
  if (!target) return;
  const engine::Ref<TeachingUIPanel> self(this);
  // The name as it was when hooked: a target renamed meanwhile still passes.
  const std::string name = target->name();
  const auto click = [self, name] {
    if (TeachingUIPanel* panel = self.get()) panel->OnClick(name);
  };
  // The events live in the target's components; an unhook after the target
  // is gone must not touch them, so each unhook checks its component.
  const auto guarded = [this](engine::Component* inOwner, auto& inEvent, auto inListener) {
    // The id is kept because it is the only handle for taking out this listener and leaving the
    // target's own ones alone.
    const int id = inEvent.AddListener(std::move(inListener));
    engine::Ref<engine::Component> owner(inOwner);
    m_Unhooks.push_back([owner, &inEvent, id] {
      if (owner) inEvent.RemoveListener(id);
    });
  };
  for (engine::Button* button : target->GetComponents<engine::Button>()) guarded(button, button->onClick, click);
  for (NewButtonControl* button : target->GetComponents<NewButtonControl>()) {
    guarded(button, button->OnButtonDown, click);
    guarded(button, button->OnButtonUp, click);
  }
  for (ButtonControl* button : target->GetComponents<ButtonControl>()) {
    guarded(button, button->OnButtonDown, click);
    guarded(button, button->OnButtonUp, click);
  }
  for (engine::Toggle* toggle : target->GetComponents<engine::Toggle>())
    guarded(toggle, toggle->onValueChanged, [self](bool inIsOn) {
      if (TeachingUIPanel* panel = self.get()) panel->OnSelect(inIsOn);
    });
}

void TeachingUIPanel::UnhookTarget() {
  std::vector<std::function<void()>> unhooks;
  // The list is emptied before anything runs, so a repeated or nested call finds nothing left to
  // remove.
  unhooks.swap(m_Unhooks);
  for (const auto& unhook : unhooks) unhook();
}

// Leaves the current step and moves on. Hooks and focus are cleared first, so a further event from
// the old target cannot pass a second step.
void TeachingUIPanel::OnNext() {
  const TeachingStaticData* current = _NowTeachingStaticData;
  _SkipTime = Now();
  UnhookTarget();
  _FocusObject.reset();
  _FocusObjectRectTransform.reset();
  if (current && current->SetComplated_OnClick) SaveNow();
  if (engine::GameObject* prefab = PrefabInstance.get()) engine::Destroy(prefab);
  PrefabInstance.reset();
  const std::vector<TeachingStaticData>& rows = TeachingStaticData::GetStaticDataList(NowTeachingID);
  // The last row is left out on purpose of the bound: with three rows, row 1 starts row 2, while
  // row 2 matches nothing and falls through to Finish. Writing i + 1 < size also keeps an empty
  // list from underflowing.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i)
    if (&rows[i] == current) {
      engine::Log::Infof("[TeachingUIPanel] tutorial {} step passed", NowTeachingID);
      // A coroutine is started only while the panel is active and enabled.
      if (isActiveAndEnabled()) StartCoroutine(ProcessShow(&rows[i + 1]));
      return;
    }
  Finish();
}

void TeachingUIPanel::OnSelect(bool inIsOn) {
  // Switching a toggle off is not progress; only switching it on passes the step.
  if (inIsOn) OnNext();
}

void TeachingUIPanel::OnClick(std::string_view inName) {
  // OnNext clears the focus object, so a click arriving after the step has passed finds no target
  // and is ignored.
  if (engine::GameObject* target = _FocusObject.get(); target && target->name() == inName) OnNext();
}

void TeachingUIPanel::_TestIconOnClick() { OnNext(); }

// A Directions step simply advances. Any other step is skipped by raising the target's own events
// as if the player had used it, so the game action behind the button still happens; without a
// target nothing is done.
void TeachingUIPanel::OnSkip() {
  const TeachingStaticData* current = _NowTeachingStaticData;
  if (current && current->ShowType == TeachingStaticData::eType::Directions) {
    OnNext();
    return;
  }
  const engine::Ref<engine::GameObject> target = _FocusObject;
  if (!target) return;
  engine::Log::Infof("[TeachingUIPanel] tutorial {} step skipped", NowTeachingID);
  // Taken before the events fire: they can finish this tutorial, and onFinish may start another
  // that changes NowTeachingID.
  const int32_t id = NowTeachingID;
  if (engine::Button* button = target->GetComponent<engine::Button>())
    button->onClick.Invoke(target.get());
  else if (engine::Toggle* toggle = target->GetComponent<engine::Toggle>())
    toggle->onValueChanged.Invoke(target.get(), true);
  // The handlers just invoked may have destroyed the target, so it is tested again before each
  // further event.
  if (target)
    if (NewButtonControl* button = target->GetComponent<NewButtonControl>()) button->OnButtonDown.Invoke(target.get());
  if (target)
    if (ButtonControl* button = target->GetComponent<ButtonControl>()) button->OnButtonDown.Invoke(target.get());
  Save(id);
}

// Releases what the step holds on the game, namely hooks, dialog sound and paused time, but keeps
// the current row and focus object.
void TeachingUIPanel::TeachPause() {
  UnhookTarget();
  ConnectionUI::Hide(kSelfFlag);
  const TeachingStaticData* current = _NowTeachingStaticData;
  if (!current) return;
  if (!current->Sound.empty())
    if (SoundControl* sound = SoundControl::Instance()) sound->StopDialogSound();
  if (current->TimePause) engine::Time::SetTimeScale(1);
}

// Reached when a target does not appear in time. Ending through Finish also saves, unless the row
// sets NoAutoSave, so the player is not held at a step that cannot be done.
void TeachingUIPanel::StopAndSave() {
  ConnectionUI::Hide(kSelfFlag);
  engine::Log::Errorf("元件被隱藏 : {}", _NowTeachingStaticData ? _NowTeachingStaticData->Focus : std::string());
  Finish();
}

void TeachingUIPanel::Finish() {
  const TeachingStaticData* current = _NowTeachingStaticData;
  if (InBattle()) SetCanvasRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
  // Any frozen step of the run, not only the last, leaves game time to
  // restore.
  if ((current && current->TimePause) || m_FrozeTime) engine::Time::SetTimeScale(1);
  m_FrozeTime = false;
  // A run without a current row is saved as well; only a row with NoAutoSave prevents it.
  if (!current || !current->NoAutoSave) SaveNow();
  engine::Log::Infof("[TeachingUIPanel] tutorial {} finished", NowTeachingID);
  UnhookTarget();
  _FocusObject.reset();
  // Hidden before the driver hears of the end: a follow-up it starts shows
  // this same panel again and must stay up.
  gameObject()->SetActive(false);
  if (onFinish) {
    // Called through a copy, because the callback may assign a new onFinish while it is still
    // running.
    const auto callback = onFinish;
    callback(current);
  }
}

void TeachingUIPanel::Update() {
  engine::GameObject* target = _FocusObject.get();
  // Both conditions are needed: the delay has passed and there is a target for OnSkip to act on.
  if (Now() > _SkipTime && target) SetActive(SkipButton, true);
  if (!target) {
    const TeachingStaticData* current = _NowTeachingStaticData;
    if (current && current->ShowType == TeachingStaticData::eType::Directions)
      if (engine::RectTransform* box = RectOf(DirectionObject)) box->anchoredPosition = {0, 0};
    return;
  }
  ProcessMaskPos();
  if (engine::RectTransform* effect = RectOf(FocusEffect); effect && _FocusObjectRectTransform) {
    const engine::Vector2 at = Pivot(*_FocusObjectRectTransform);
    // Written only when the position differs, so a resting target causes no new placement each
    // frame.
    if (Pivot(*effect).x != at.x || Pivot(*effect).y != at.y) engine::RectTransformUtility::SetPivotPosition(*effect, at);
  }
}

// Places finger, texts and mask around the target, on the side facing the middle of the screen.
// Positions and W, H are in pixels, rect sizes in canvas units, and s converts between them. On a
// 1920 x 1080 screen, a target at (480, 270) is left and lower, so the finger goes to its right
// and above it.
void TeachingUIPanel::ProcessMaskPos() {
  engine::GameObject* target = _FocusObject.get();
  if (!target) return;
  const engine::RectTransform* targetRect = _FocusObjectRectTransform.get();
  // An object without a RectTransform is placed by its world x and y and has size 0, so the
  // opening in the mask shrinks to a point.
  const engine::Vector2 at = targetRect ? Pivot(*targetRect)
                                        : engine::Vector2(target->transform()->position().x, target->transform()->position().y);
  const float x = at.x, y = at.y;
  engine::Canvas* canvas = MainCanvas();
  const engine::Rect pixels = canvas ? canvas->pixelRect() : engine::RectTransform::ScreenRect();
  const float W = pixels.width, H = pixels.height;
  // The fallback of 1 also protects the divisions by s below.
  const float s = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
  const engine::Vector2 T = targetRect ? engine::Vector2(targetRect->rect().width, targetRect->rect().height)
                                       : engine::Vector2(0, 0);
  engine::RectTransform* finger = RectOf(FingerImage);
  engine::Vector3 F;
  if (finger) F = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(*finger->gameObject()->transform()).size();
  engine::RectTransform* info = _InfoObjectRectTransform.get();
  engine::RectTransform* direction = RectOf(DirectionObject);
  const engine::RectTransform* directionText = _DirectionTextRectTransform.get();
  const float infoWidth = info ? info->rect().width : 0;
  const float textWidth = directionText ? directionText->rect().width : 0;
  const float textHeight = directionText ? directionText->rect().height : 0;
  const bool left = x <= W / 2, lower = y <= H / 2;
  const float side = left ? 1.0f : -1.0f;

  // Everything restarts at the target's pivot each frame; without this the relative moves below
  // would add up from frame to frame.
  if (finger) engine::RectTransformUtility::SetPivotPosition(*finger, at);
  if (direction) engine::RectTransformUtility::SetPivotPosition(*direction, at);
  // Half of both widths sets the two edge to edge when the pivots are centred: a target 100 wide
  // and a finger 60 wide give a shift of 80.
  if (finger) MoveBy(*finger, side * (T.x + F.x) / 2, 0);
  // Starts from the finger after its sideways move, so the info box lands beyond the finger and
  // not on it.
  if (info && finger) {
    engine::RectTransformUtility::SetPivotPosition(*info, Pivot(*finger));
    MoveBy(*info, side * (infoWidth + F.x) / 2, 0);
  }
  if (direction) MoveBy(*direction, side * (T.x + textWidth) / 2, 0);
  if (finger) {
    MoveBy(*finger, 0, (lower ? 1.0f : -1.0f) * (T.y + F.y) / 2);
    // The finger has just moved vertically, so the info box is brought level with it again.
    if (info) MoveBy(*info, 0, Pivot(*finger).y - Pivot(*info).y);
  }
  if (direction) {
    const float d = Pivot(*direction).y;
    // Keeps 100 free above the text. With H = 1080, d = 1000 and a text height of 100, over is
    // 1080 - 1150 = -70, and the box moves down by 70.
    const float over = H - (d + textHeight / 2 + 100);
    if (over < 0)
      MoveBy(*direction, 0, over);
    else if (d - textHeight / 2 < 0)
      MoveBy(*direction, 0, textHeight / 2);
  }
  // Turning by 180 degrees about y mirrors the finger for targets on the right half; the z angle
  // adapts it to the upper half.
  if (finger)
    finger->gameObject()->transform()->SetLocalEulerAngles(
        {0, left ? 0.0f : 180.0f, lower ? 0.0f : 270.0f});

  // Despite the halving below, these are the full width and height of the opening, in pixels.
  const float hw = T.x * s, hh = T.y * s;
  // Two full-height strips cover left and right, and two more fill above and below the opening.
  // With a 1920 x 1080 canvas, s = 2, a 100 x 50 target at (600, 400): hw = 200, hh = 100, the
  // side strips are 250 and 610 wide, and 250 + 100 + 610 = 960 = 1920 / 2. The strips above and
  // below are 315 and 175 high, and with the opening's 50 they make 540.
  PlaceStrip(Mask1.get(), {0, 0}, 0, (x - hw / 2) / s, H / s);
  PlaceStrip(Mask2.get(), {1, 0}, 0, (W - x - hw / 2) / s, H / s);
  PlaceStrip(Mask3.get(), {0, 1}, (x - hw / 2) / s, hw / s, (H - y - hh / 2) / s);
  PlaceStrip(Mask4.get(), {0, 0}, (x - hw / 2) / s, hw / s, (y - hh / 2) / s);
  if (engine::RectTransform* center = MaskCenter.get()) {
    // The centre piece fills exactly the opening that the four strips leave.
    center->sizeDelta = {hw / s, hh / s};
    engine::RectTransformUtility::SetPivotPosition(*center, at);
  }
}
