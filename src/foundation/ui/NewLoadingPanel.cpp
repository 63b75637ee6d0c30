/*
 * Runs the loading screen as one shared panel: Show resets the bar, Update eases it towards a
 * target frame by frame, and Hide moves the target to 1 and leaves it to Update to switch the
 * screen off. A Random show first loads its picture asynchronously; a Hide arriving meanwhile is
 * held in hideAfterShow_ until StartBar applies it. Tap-to-start pauses game time until OnClick
 * resumes it. Enabling the panel limits the main camera to the UI layer, and disabling it gives
 * all layers back.
 */
#include "foundation/ui/NewLoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/BlockUI.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAllLayers = ~0;
// A text store that answers every key would otherwise list tips for ever.
constexpr int kMaxTips = 1000;

std::string_view LoadingTypeName(NewLoadingPanel::LoadingType type) {
  switch (type) {
    case NewLoadingPanel::LoadingType::None: return "None";
    case NewLoadingPanel::LoadingType::Random: return "Random";
    case NewLoadingPanel::LoadingType::TeachingMode: return "TeachingMode";
  }
  return "Random";
}

// A reference can still resolve while its target waits to be destroyed, so both the component and
// its object are asked.
bool Alive(const engine::Ref<engine::Component>& ref) {
  return ref && !ref->IsDestroying() && ref->gameObject() && !ref->gameObject()->IsDestroying();
}

// Depth first through the active objects, as GetComponentsInChildren orders
// them, without gathering the subtree: the panels are looked for every frame.
engine::Component* FindActiveBelow(const engine::GameObject& object, const engine::GameObject& canvas,
                                   std::string_view typeName) {
  // An inactive object ends the search for its whole subtree, so a hidden panel is not found.
  if (!object.activeInHierarchy()) return nullptr;
  // The canvas object is entered but its own components are not matched.
  if (&object != &canvas)
    for (const auto& c : object.components())
      if (c && c->TypeName() == typeName) return c.get();
  const engine::Transform* t = object.transform();
  for (int i = 0, n = t->childCount(); i < n; ++i)
    if (engine::Component* found = FindActiveBelow(*t->GetChild(i)->gameObject(), canvas, typeName)) return found;
  return nullptr;
}

// The first active component of the type (by name: the login screens come
// with their own work) below the canvas.
engine::Component* FindActive(const CanvasControl* canvas, std::string_view typeName) {
  if (!canvas || !canvas->gameObject()) return nullptr;
  return FindActiveBelow(*canvas->gameObject(), *canvas->gameObject(), typeName);
}

engine::Ref<engine::GameObject>& OwnLoadingPrefab() {
  static engine::Ref<engine::GameObject> kept;
  return kept;
}

void Pause() { engine::Time::SetTimeScale(0); }
// Sets normal speed, whatever the scale was before Pause.
void Resume() { engine::Time::SetTimeScale(1); }

}  // namespace

// Falls back to the local slot both when no holder is set and when the holder returns null.
// Callers get the slot itself, so assigning or resetting the result changes what the next show
// finds.
engine::Ref<engine::GameObject>& NewLoadingPanel::LoadingPrefab() {
  if (const auto& holder = UIServices::Current().LoadingPrefabHolder)
    if (engine::Ref<engine::GameObject>* held = holder()) return *held;
  return OwnLoadingPrefab();
}

void NewLoadingPanel::ResetForTests() {
  TipLanguage.reset();
  TipsList.clear();
  LastIndex = 0;
  ChangeTime = 0;
  _instance.reset();
  OwnLoadingPrefab().reset();
}

NewLoadingPanel* NewLoadingPanel::Instance() {
  if (NewLoadingPanel* panel = _instance.get(); panel && !panel->IsDestroying() && !panel->gameObject()->IsDestroying())
    return panel;
  _instance.reset();
  engine::GameObject* go = UIFramework::InstantiateBuiltIn(Name);
  if (!go) return nullptr;
  auto* panel = go->GetComponent<NewLoadingPanel>();
  // A template without the component is of no use here, so its fresh instance is destroyed and not
  // left in the scene.
  if (!panel) {
    engine::Log::Errorf("[NewLoadingPanel] the template {} has no NewLoadingPanel", Name);
    engine::Destroy(go);
    return nullptr;
  }
  UIFramework::PutOnTopCanvas(go, false);
  EngineHelper::SetTextValue(panel->ProgressText.get(), "1%");
  if (engine::Image* bar = panel->ProgressBar.get()) bar->fillAmount = 0.01f;
  // Update does nothing until StartBar sets this, so a panel made just for ShowTapPause keeps its
  // bar still.
  panel->IsRun = false;
  _instance = panel;
  return panel;
}

bool NewLoadingPanel::IsShow() {
  const NewLoadingPanel* panel = _instance.get();
  return panel && panel->gameObject()->activeSelf();
}

void NewLoadingPanel::Show(LoadingType type, bool showProgress, std::function<void()> callback) {
  NewLoadingPanel* panel = Instance();
  if (!panel) {
    engine::Log::Warning("[NewLoadingPanel] no loading screen to show; going on without it");
    if (callback) callback();
    return;
  }
  engine::Log::Infof("[NewLoadingPanel] show {}", LoadingTypeName(type));
  // Each show has its own picture or none; the last one's does not linger.
  panel->ClearPicture();
  switch (type) {
    case LoadingType::None:
      // Takes the picture in the slot, such as one a Random show left there, and empties the slot,
      // so the next None show does not repeat it.
      if (engine::Ref<engine::GameObject>& kept = LoadingPrefab()) {
        EngineHelper::SetActivity(panel->TeachingLoading.get(), false);
        panel->ShowPicture(kept.get());
        kept.reset();
      }
      panel->FinishShow(showProgress, std::move(callback));
      return;
    case LoadingType::TeachingMode:
      if (engine::GameObject* teaching = panel->TeachingLoading.get()) {
        teaching->SetActive(true);
        teaching->transform()->SetAsLastSibling();
      }
      panel->FinishShow(showProgress, std::move(callback));
      return;
    case LoadingType::Random:
      break;
  }
  EngineHelper::SetActivity(panel->TeachingLoading.get(), false);
  // Raised before the load starts, so a Hide is deferred from this moment on, even if the load
  // were to finish within the call.
  ++panel->pendingShows_;
  // The load can outlast the panel, so the lambda keeps a Ref and looks the panel up again when it
  // runs.
  const engine::Ref<NewLoadingPanel> self(panel);
  FileSystem::Instance().LoadGameObjectAsync(
      UIServices::Current().GetRandomLoadingPrefabPath(),
      [self, showProgress, callback = std::move(callback)](engine::GameObject* picture) mutable {
        // Stored even if the panel is gone. A null picture empties the slot, and the screen then
        // shows without one.
        LoadingPrefab() = picture;
        NewLoadingPanel* panel = self.get();
        if (!panel) {
          engine::Log::Warning("[NewLoadingPanel] the loading screen went away while its picture loaded");
          if (callback) callback();
          return;
        }
        // Lowered before FinishShow: if the caller's callback calls Hide and no other show is
        // loading, that Hide acts on this show and is not held back for a later one.
        --panel->pendingShows_;
        if (picture) panel->ShowPicture(picture);
        panel->FinishShow(showProgress, std::move(callback));
      });
}

void NewLoadingPanel::FinishShow(bool showProgress, std::function<void()> callback) {
  // The screen is up before the callback runs, so work started there happens behind it.
  StartBar(showProgress);
  if (callback) callback();
}

void NewLoadingPanel::ShowPicture(engine::GameObject* picture) {
  engine::GameObject* clone = FileSystem::InstantiateObject(picture);
  if (!clone) return;
  // The picture goes beside TeachingLoading when there is one, else directly under the panel.
  engine::Transform* parent = TeachingLoading ? TeachingLoading->transform()->parent() : transform();
  clone->transform()->SetParent(parent ? parent : transform(), false);
  clone->transform()->SetAsLastSibling();
  clone->SetActive(true);
  picture_ = clone;
}

void NewLoadingPanel::ClearPicture() {
  // Destroys the clone, not the prefab it was made from, which the slot may still hold.
  if (engine::GameObject* old = picture_.get()) engine::Destroy(old);
  picture_.reset();
}

void NewLoadingPanel::StartBar(bool showProgress) {
  // Set here as well as in OnEnable, so a show on a panel that is already active limits the camera
  // too. 1 << 5 is 32, the mask with just the UI layer's bit.
  UIServices::Current().LimitMainCamera(1 << kUILayer);
  EngineHelper::SetActivity(TapToStartObj.get(), false);
  EngineHelper::SetActivity(ProgressBarObj.get(), true);
  if (showProgress) {
    LoadProgress = 0.25f;
    TargetProgress = 0.95f;
    Speed = 0.2f;
  } else {
    LoadProgress = 0.01f;
    TargetProgress = 0.25f;
    Speed = 1;
  }
  ShowProgress = showProgress;
  EngineHelper::SetTextValue(ProgressText.get(), "1%");
  if (engine::Image* bar = ProgressBar.get()) bar->fillAmount = 0.01f;
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  IsRun = true;
  // Ends a hide still running from before; it has to come ahead of the deferred hide below, which
  // sets the flag again.
  WaitHide = false;
  // A hide asked for while the picture loaded applies to this show.
  if (hideAfterShow_) {
    hideAfterShow_ = false;
    TargetProgress = 1;
    Speed = 5;
    WaitHide = true;
  }
}

void NewLoadingPanel::Hide(std::function<void()> callback) {
  NewLoadingPanel* panel = _instance.get();
  // Tested before the active check: while the picture loads the panel may still be inactive, and
  // the branch below would then call back at once and leave the coming show without its hide.
  if (panel && panel->pendingShows_ > 0) {
    panel->HideCallback = std::move(callback);
    panel->hideAfterShow_ = true;
    return;
  }
  if (!panel || !panel->gameObject()->activeInHierarchy()) {
    // Nothing to wait for: the screen is already out of the way.
    if (callback) callback();
    return;
  }
  panel->HideCallback = std::move(callback);
  panel->TargetProgress = 1;
  panel->Speed = 5;
  panel->WaitHide = true;
}

void NewLoadingPanel::ShowTapPause(std::function<void()> callback) {
  NewLoadingPanel* panel = Instance();
  if (!panel) {
    engine::Log::Warning("[NewLoadingPanel] no loading screen to tap; the battle starts at once");
    if (callback) callback();
    return;
  }
  panel->_ShowTapCallback = std::move(callback);
  EngineHelper::SetActivity(panel->TapToStartObj.get(), true);
  EngineHelper::SetActivity(panel->ProgressBarObj.get(), false);
  // The tap area must be there to be tapped.
  panel->gameObject()->SetActive(true);
  Pause();
}

void NewLoadingPanel::OnClick() {
  // Ignores calls while the tap area is not visible, so they cannot resume time or start the fade.
  if (!TapToStartObj || !TapToStartObj->activeInHierarchy()) return;
  Resume();
  const engine::Ref<NewLoadingPanel> self(this);
  BlockUI::Fadein(10, [self] {
    if (NewLoadingPanel* panel = self.get()) {
      panel->gameObject()->SetActive(false);
      // The callback is taken out before it is called, so if two taps start two fades, the second
      // finds nothing left to call.
      if (auto tapped = std::exchange(panel->_ShowTapCallback, nullptr)) tapped();
    }
    // Outside the check on purpose: the fade must be lifted even when the panel went away during
    // it.
    BlockUI::Fadeout(10, nullptr);
  });
}

void NewLoadingPanel::Start() { UIServices::Current().ApplyRenderSetting(); }

void NewLoadingPanel::OnEnable() {
  UIServices::Current().ApplyRenderSetting();
  UIServices::Current().LimitMainCamera(1 << kUILayer);
  ShowTips();
}

void NewLoadingPanel::OnDisable() {
  UIServices::Current().LimitMainCamera(kAllLayers);
  UIServices::Current().ApplyRenderSetting();
}

void NewLoadingPanel::ShowTips() {
  const Languages language = UIServices::Current().GetCurrentLanguage();
  // The list is read once per language and rebuilt only when the language changes.
  if (!TipLanguage || *TipLanguage != language) {
    TipLanguage = language;
    TipsList.clear();
    for (int i = 1; i <= kMaxTips; ++i) {
      const std::string key = "UI_Tips_" + std::to_string(i);
      std::string tip = TextSource::Get(key);
      // A missing key comes back as the key itself and ends the list, so tips must be numbered
      // from 1 without gaps: with UI_Tips_3 missing, UI_Tips_4 is never read.
      if (tip == key) break;
      TipsList.push_back(std::move(tip));
    }
  }
  if (TipsList.empty()) return;
  const int count = static_cast<int>(TipsList.size());
  const float now = engine::Time::time();
  // Enabling the screen again within five seconds keeps the same tip. The second test covers a
  // list that got shorter with a new language: index 7 cannot be used with 5 tips.
  if (now > ChangeTime || LastIndex >= count) {
    LastIndex = MathHelper::RandomInt(0, count);
    ChangeTime = now + kTipSeconds;
  }
  EngineHelper::SetTextValue(TipsText.get(), TipsList[static_cast<std::size_t>(LastIndex)]);
}

void NewLoadingPanel::KeepPanelsAbove() {
  const CanvasControl* main = CanvasControl::Instance();
  if (!main) return;
  const CanvasControl* top = CanvasControl::TopCanva();
  auto bring = [&](engine::Ref<engine::Component>& remembered, std::string_view typeName) {
    // The tree is searched only while no living panel is remembered, the main canvas before the
    // top one.
    if (!Alive(remembered)) {
      engine::Component* found = FindActive(main, typeName);
      remembered = found ? found : FindActive(top, typeName);
    }
    if (Alive(remembered)) remembered->transform()->SetAsLastSibling();
  };
  // Each call moves its panel to the end of its parent's children, so among panels with the same
  // parent the later call wins and the message box ends up in front.
  bring(InputBox, "InputBox");
  bring(AccountInfoListPanel, "AccountInfoListPanel");
  if (engine::Component* servers = FindActive(top, "ServerSelectPanel")) servers->transform()->SetAsLastSibling();
  bring(AccountSelectPanel, "AccountSelectPanel");
  bring(LoginBulletinUIControl, "LoginBulletinUIControl");
  bring(FirstQualitySettingPanel, "FirstQualitySettingPanel");
  bring(MessageBoxControl, "MessageBoxControl");
}

void NewLoadingPanel::Update() {
  if (!IsRun) return;
  // A stage progress of 0.6 gives a target of 0.70. During a hide the target stays at 1, or this
  // line would pull the bar back.
  if (ShowProgress && !WaitHide) TargetProgress = 0.25f + 0.75f * UIServices::Current().GetStageLoadProgress();
  // With a frame of 0.02 s and speed 5, t is 0.1, so a bar at 0.25 heading for 1 moves to 0.325.
  // The cap at 1 keeps a long frame from overshooting the target.
  const float t = std::min(1.0f, engine::Time::deltaTime() * Speed);
  LoadProgress = LoadProgress + (TargetProgress - LoadProgress) * t;
  EngineHelper::SetTextValue(ProgressText.get(), std::to_string(static_cast<int>(std::floor(LoadProgress * 100))) + "%");
  if (engine::Image* bar = ProgressBar.get()) bar->fillAmount = LoadProgress;
  // The screen goes to the front first and the panels are lifted over it next; the other way round
  // it would cover them.
  transform()->SetAsLastSibling();
  KeepPanelsAbove();
  // With t below 1 the bar nears 1 without landing on it, hence the threshold of 0.99. From 0.25
  // at t = 0.1 that takes 41 frames.
  if (WaitHide && LoadProgress >= 0.99f) {
    WaitHide = false;
    // Hidden before the callback, so a callback that shows the screen again
    // keeps it shown.
    gameObject()->SetActive(false);
    engine::Log::Info("[NewLoadingPanel] hidden");
    // Emptied before the call, so a callback that calls Hide again can store its own callback
    // without losing it.
    if (auto callback = std::exchange(HideCallback, nullptr)) callback();
  }
}

void NewLoadingPanel::OnDestroy() {
  if (NewLoadingPanel* kept = _instance.get(); kept && kept != this) engine::Destroy(kept->gameObject());
  _instance.reset();
}
