#pragma once

#include "engine/core/Object.h"
#include "engine/platform/WebViewObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The Korea edition's consent screen on a first login: the publisher's
// privacy policy and terms side by side in two embedded web views, a toggle
// for each that the player must switch on, pop-ups with the full texts and
// a dated note. Confirming with both on keeps the date of consent under
// "ContractTimeKey" and answers; there is no way past it otherwise.
//
// The web views live only while the panel is enabled. Their margins come
// from the screen size captured at the game's start, so a later change of
// resolution does not move them. A page that does not load (no answer, or
// an error status) says so on the panel where it would show.
//
// Main thread only.
class HaldenContractPanel : public UIPanel<HaldenContractPanel> {
 public:
  static constexpr std::string_view kTypeName = "HaldenContractPanel";
  static constexpr std::string_view Name = "UI/Login/HaldenContractPanel";
  static constexpr bool IsPopup = true;
  static constexpr std::string_view ContractTimeKey = "ContractTimeKey";
  static constexpr std::string_view PrivacyPath = "/mobile/common/support/privacy_sa.asp";
  static constexpr std::string_view TermsPath = "/mobile/common/support/terms_sa.asp";
  static constexpr std::string_view PageFailedTextKey = "UI_Login_ContractPageFailed";

  engine::Ref<engine::Toggle> Toggle1;
  engine::Ref<engine::Toggle> Toggle2;
  engine::Ref<engine::Button> ConfirmButton;
  engine::Ref<engine::Text> TimeTips;
  engine::Ref<engine::GameObject> ContractContentObject;
  engine::Ref<engine::Text> ContractContentTitle;
  engine::Ref<engine::Text> ContractContent;
  engine::Ref<engine::Text> ContractContentTips;
  std::string ContractContentTitleString_1;
  std::string ContractContentString_1;
  std::string ContractContentTitleString_2;
  std::string ContractContentString_2;
  std::function<void(bool)> Callback;
  engine::Ref<engine::WebViewObject> WebView1;
  engine::Ref<engine::WebViewObject> WebView2;
  // Under each page: said when it does not load.
  engine::Ref<engine::Text> WebViewTips1;
  engine::Ref<engine::Text> WebViewTips2;

  // Nothing is answered while the panel cannot be shown: the login waits for
  // the player's consent.
  static void ShowPanel(std::function<void(bool)> inCallback);
  // The date of consent as stored; today's local date ("2024/3/5") before
  // any consent.
  static std::string SaveDateString();

  void InitWebView();
  void ReOpenWebView();
  // Both pages have their answers (or were never asked for).
  bool PagesAnswered() const;

  void OnShowContractContent_1();
  void OnShowContractContent_2();
  void OnCloseContractContent();
  void OnToggleValue();
  void OnConfirm();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveWebViews();
};
BOOST_DESCRIBE_STRUCT(HaldenContractPanel, (UIPanel<HaldenContractPanel>),
                      (Toggle1, Toggle2, ConfirmButton, TimeTips, ContractContentObject, ContractContentTitle,
                       ContractContent, ContractContentTips, ContractContentTitleString_1, ContractContentString_1,
                       ContractContentTitleString_2, ContractContentString_2, WebViewTips1, WebViewTips2))
