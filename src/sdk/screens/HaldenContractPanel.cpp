/*
 * Holds a login back until two terms are accepted. ShowPanel leaves the caller's callback on the
 * panel, enabling it creates the web views, and ReOpenWebView loads and places both pages through
 * Open. OnConfirm either warns and reloads the pages, or stores the date, closes the panel and
 * then answers. Messages from each view go to the log and, after a failed load, to the text under
 * that page.
 */
#include "sdk/screens/HaldenContractPanel.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/core/UrlGuard.h"
#include "foundation/ui/MessageBoxControl.h"

#include <memory>
#include <utility>

namespace {

std::string Today() {
  return TimeHelper::GetDayString(
      DateTime::FromSysTime(engine::WallClock::LocalNow()).WithKind(DateTimeKind::Local));
}

// The screen size the game captured at its start; the current one before
// there is an application object.
std::pair<double, double> OriginalResolution() {
  if (!GameControl::IsNotInit_ForBot())
    if (GameControl* game = GameControl::Instance(); game->CustomSetting) {
      const auto [w, h] = game->CustomSetting->GetOriginalResolution();
      return {w, h};
    }
  return {static_cast<double>(engine::Screen::width()), static_cast<double>(engine::Screen::height())};
}

// The cast drops the fraction: 1919 * 0.14 is 268.66 and gives 268.
int Pixels(double inSide, double inShare) { return static_cast<int>(inSide * inShare); }

// The pages' own messages only matter to whoever reads the log; a page that
// brings nothing to show is said under it.
engine::WebViewObject* NewWebView(const char* inName, engine::Ref<engine::Text> inTips) {
  engine::GameObject* go = engine::GameObject::Create(inName);
  auto* view = go->AddComponent<engine::WebViewObject>();
  // The callback outlives this function, so it owns a copy of the name and keeps Refs to the text
  // and the view. The view is tested before it is asked about its load.
  view->Init([name = std::string(inName), tips = std::move(inTips), self = engine::Ref<engine::WebViewObject>(view)](
                 const std::string& inMessage) {
    engine::Log::Info("[HaldenContractPanel] " + name + ": " + inMessage);
    if (self && self->loadFailed())
      EngineHelper::SetTextValue(tips.get(), TextSource::Get(HaldenContractPanel::PageFailedTextKey));
  });
  return view;
}

void Open(engine::WebViewObject* inView, engine::Text* inTips, const std::string& inURL, int inLeft, int inTop,
          int inRight, int inBottom) {
  if (!inView) return;
  // Cleared before each load so that an earlier failure does not stay under a page that now loads.
  EngineHelper::SetTextValue(inTips, "");
  // A refused address returns before LoadURL, so the view's loadCount does not rise and the page
  // is not made visible.
  if (!UrlGuard::IsWebAddress(inURL)) {
    engine::Log::Warning("[HaldenContractPanel] a terms page's address is not an http(s) address with a host: refused");
    return;
  }
  inView->LoadURL(inURL);
  inView->SetMargins(inLeft, inTop, inRight, inBottom);
  inView->SetVisibility(true);
}

}  // namespace

void HaldenContractPanel::ShowPanel(std::function<void(bool)> inCallback) {
  // The inner lambda is not mutable and could not move from a callback it held by value; through
  // the shared pointer it can hand the callback on to the panel.
  auto callback = std::make_shared<std::function<void(bool)>>(std::move(inCallback));
  UIPanel::ShowPanel([callback](HaldenContractPanel* panel) {
    if (!panel) {
      engine::Log::Error("[HaldenContractPanel] cannot be shown; the login waits for the terms");
      return;
    }
    panel->Callback = std::move(*callback);
  });
}

std::string HaldenContractPanel::SaveDateString() {
  if (engine::PlayerPrefs::HasKey(ContractTimeKey)) return engine::PlayerPrefs::GetString(ContractTimeKey);
  return Today();
}

void HaldenContractPanel::Start() {
  if (ConfirmButton) ConfirmButton->interactable = true;
  EngineHelper::SetTextValue(TimeTips.get(), "");
}

void HaldenContractPanel::OnEnable() { InitWebView(); }
void HaldenContractPanel::OnDisable() { RemoveWebViews(); }
void HaldenContractPanel::OnDestroy() { RemoveWebViews(); }

void HaldenContractPanel::InitWebView() {
  // Enabling again starts from nothing, so there is never a second pair of views beside the first.
  RemoveWebViews();
  WebView1 = engine::Ref<engine::WebViewObject>(NewWebView("HaldenPrivacyWebView", WebViewTips1));
  WebView2 = engine::Ref<engine::WebViewObject>(NewWebView("HaldenTermsWebView", WebViewTips2));
  ReOpenWebView();
}

void HaldenContractPanel::RemoveWebViews() {
  // InitWebView creates the views as a pair, so the first stands for both. When OnDestroy follows
  // OnDisable, the refs are already empty and nothing is destroyed twice.
  if (!WebView1) return;
  for (engine::Ref<engine::WebViewObject>* view : {&WebView1, &WebView2}) {
    if (*view) {
      (*view)->SetVisibility(false);
      engine::Destroy((*view)->gameObject());
    }
    *view = {};
  }
}

void HaldenContractPanel::ReOpenWebView() {
  const auto [w, h] = OriginalResolution();
  engine::Log::Infof("[HaldenContractPanel] Size:{}x{}", w, h);
  const MiscSetting& settings = MiscSetting::Instance();
  // The margins are distances from the left, top, right and bottom edges. On a 1000x500 screen
  // this page spans 140 to 450 across and the second 550 to 860, both from 100 to 335 down.
  Open(WebView1.get(), WebViewTips1.get(), MiscSetting::PageHost(settings.HaldenPrivacyHost) + std::string(PrivacyPath),
       Pixels(w, 0.14), Pixels(h, 0.2), Pixels(w, 0.55), Pixels(h, 0.33));
  Open(WebView2.get(), WebViewTips2.get(), MiscSetting::PageHost(settings.HaldenTermsHost) + std::string(TermsPath),
       Pixels(w, 0.55), Pixels(h, 0.2), Pixels(w, 0.14), Pixels(h, 0.33));
}

bool HaldenContractPanel::PagesAnswered() const {
  // Only a view that was told to load and has no answer yet holds this back. A missing view, or
  // one whose address was refused and so has a loadCount of 0, counts as answered.
  for (const engine::WebViewObject* view : {WebView1.get(), WebView2.get()})
    if (view && view->loadCount() > 0 && !view->answered()) return false;
  return true;
}

void HaldenContractPanel::OnShowContractContent_1() {
  EngineHelper::SetTextValue(ContractContentTitle.get(), ContractContentTitleString_1);
  EngineHelper::SetTextValue(ContractContent.get(), ContractContentString_1);
  // Both texts share one pop-up, so each handler sets the tip explicitly; otherwise it would keep
  // the state the other one left.
  EngineHelper::SetActivity(ContractContentTips.get(), false);
  EngineHelper::SetActivity(ContractContentObject.get(), true);
}

void HaldenContractPanel::OnShowContractContent_2() {
  EngineHelper::SetTextValue(ContractContentTitle.get(), ContractContentTitleString_2);
  EngineHelper::SetTextValue(ContractContent.get(), ContractContentString_2);
  EngineHelper::SetActivity(ContractContentTips.get(), true);
  EngineHelper::SetActivity(ContractContentObject.get(), true);
}

void HaldenContractPanel::OnCloseContractContent() { EngineHelper::SetActivity(ContractContentObject.get(), false); }

void HaldenContractPanel::OnToggleValue() {
  const bool on = Toggle2 && Toggle2->isOn();
  EngineHelper::SetTextValue(TimeTips.get(), on ? TextSource::GetFormat("UI_Login_ContractTimeTip", Today()) : "");
}

void HaldenContractPanel::OnConfirm() {
  // A toggle that is not assigned counts as off, so consent cannot be given without both.
  if (!Toggle1 || !Toggle1->isOn() || !Toggle2 || !Toggle2->isOn()) {
    // The pages are drawn over the game and would cover the box.
    for (engine::WebViewObject* view : {WebView1.get(), WebView2.get()})
      if (view) view->SetVisibility(false);
    engine::Ref<HaldenContractPanel> self(this);
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Account_ContractWarn"),
                                   [self](MessageBoxControl::eMessageBoxResult) {
                                     if (self) self->ReOpenWebView();
                                   });
    return;
  }
  const std::string today = Today();
  engine::PlayerPrefs::SetString(ContractTimeKey, today);
  engine::Log::Info("[HaldenContractPanel] both terms accepted on " + today);
  // Taking the callback out first means a second confirm finds none and answers nothing. The local
  // copy is called last, when the date is stored and the panel closed, so the caller can rely on
  // both.
  std::function<void(bool)> callback = std::exchange(Callback, nullptr);
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  if (callback) callback(true);
}
