#pragma once

#include "engine/core/Object.h"
#include "engine/platform/WebViewObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The daily announcement: the operator's web page (the login bulletin's
// address) in a web view laid over the screen, with a close button and a
// toggle that keeps it away for the rest of the game day. Only an http(s)
// address is loaded; any other is logged, no web view is made and the
// panel says the page is unavailable until the player closes it. So does a
// page whose load brings no page (no answer, or an error status).
//
// Each showing makes its own web view and runs the close action once when
// the panel goes away, by the button, by HidePanel or by a scene change.
//
// Main thread only; lives on the top canvas and goes with the scene.
class AnnounceUIPanel : public UIPanel<AnnounceUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "AnnounceUIPanel";
  static constexpr std::string_view Name = "UI/Announce/AnnounceUIPanel";
  static constexpr bool IsPopup = true;
  // The game day (TimeHelper::GetDays) the player closed it with the toggle
  // on; spelled as the stored preference has always been.
  static constexpr std::string_view AnnonuceDaysKey = "AnnonuceDays";
  // Shown in place of the loading notice for an address that is refused or
  // a page that does not load.
  static constexpr std::string_view UnavailableTextKey = "UI_Announce_Unavailable";

  engine::Ref<engine::WebViewObject> WebViewObj;
  engine::Ref<engine::Toggle> TodayShutdown;
  engine::Ref<engine::Text> LoadText;
  std::function<void()> OnCloseAction;

  // Shows the page; inOnClose runs once when the panel goes away (at once
  // when it cannot be shown).
  static void ShowPanel(std::function<void()> inOnClose);
  static void HidePanel();

  void SetData();
  void OnClose();
  // The page has its answer, or there is no page to wait for.
  bool PageAnswered() const { return !WebViewObj || WebViewObj->answered(); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveWebView();
  void RunCloseAction();
};
BOOST_DESCRIBE_STRUCT(AnnounceUIPanel, (UIPanel<AnnounceUIPanel>), (TodayShutdown, LoadText))
