/*
 * Shows one product of the operator and lets the player open its page or dismiss it. SetData takes
 * the product from the static copy or queries it, and SetInfo then fills the picture, name and
 * address that OnOK uses. The day stored by OnNO is what CanAutoShow compares with today.
 */
#include "sdk/screens/CompanyProductUIControl.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/core/UrlGuard.h"
#include "startup/AccountManager.h"

#include <utility>

namespace {
// Writing and comparing the stored day both go through here, so they use the same clock and day
// count.
int Today() { return TimeHelper::GetDays(TimeHelper::NowTime()); }
}  // namespace

void CompanyProductUIControl::ShowPanel(std::function<void(CompanyProductUIControl*)> inCallback) {
  UIPanel::ShowPanel([inCallback = std::move(inCallback)](CompanyProductUIControl* panel) {
    // The query may still be running when inCallback gets the panel, so the name and address can
    // be empty then. Without an activity manager the panel is already inactive.
    if (panel) panel->SetData();
    if (inCallback) inCallback(panel);
  });
}

void CompanyProductUIControl::GetPanel(std::function<void(CompanyProductUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<CompanyProductUIControl>(std::string(Name), [inCallback = std::move(inCallback)](
                                                                         CompanyProductUIControl* panel) {
    if (inCallback) inCallback(panel);
  });
}

// A stored 100 blocks day 100 and no longer blocks day 101; -1 stands for no stored day.
bool CompanyProductUIControl::CanAutoShow() { return engine::PlayerPrefs::GetInt(DaysKey, -1) != Today(); }

void CompanyProductUIControl::SetData() {
  if (CompanyProductData) {
    SetInfo();
    return;
  }
  GameControl* game = GameControl::Instance();
  ::ActivityManager* activities = game && game->AccountManager ? game->AccountManager->ActivityManager.get() : nullptr;
  if (!activities) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Ref<CompanyProductUIControl> self(this);
  activities->QueryCompany([self](const WWWError* inError, const ::CompanyProductData* inData) {
    // The panel may be gone when the reply comes, so self is tested before either outcome touches
    // it.
    if (!self) return;
    if (inError || !inData) {
      self->gameObject()->SetActive(false);
      return;
    }
    // The copy is static: later panels fill themselves from it without a query. A failed query
    // stores nothing, so the next SetData asks again.
    CompanyProductData = std::make_shared<const ::CompanyProductData>(*inData);
    self->SetInfo();
  });
}

void CompanyProductUIControl::SetInfo() {
  if (!CompanyProductData) return;
  if (Image) Image->texture = EngineHelper::Base64ToTexture(CompanyProductData->IconBase64);
  CompanyProductName = CompanyProductData->ProductName;
  CompanyStoreURL = CompanyProductData->ProductUrl;
}

void CompanyProductUIControl::OnOK() {
  gameObject()->SetActive(false);
  // The address comes from a reply, so it is checked before the device gets it. The pop-up is
  // already closed by then, whether or not the address is accepted.
  if (!UrlGuard::IsStoreLink(CompanyStoreURL)) {
    engine::Log::Warning("[CompanyProductUIControl] the product's address is no web or store page: refused");
    return;
  }
  if (const auto& open = AppServices::Current().Device.OpenURL) open(CompanyStoreURL);
}

void CompanyProductUIControl::OnNO() {
  gameObject()->SetActive(false);
  // The day is stored only when the toggle is on, and only on this button; OnOK leaves the
  // automatic opening as it was.
  if (TodayShutdown && TodayShutdown->isOn()) engine::PlayerPrefs::SetInt(DaysKey, Today());
}
