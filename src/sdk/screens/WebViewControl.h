#pragma once

#include "engine/core/Object.h"
#include "engine/platform/WebViewObject.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// A web page inside the game, above a strip at the bottom of the screen
// that keeps the panel's own close button reachable. One view at a time: it
// is made on every Show and goes whenever the panel closes or is disabled,
// so a reopened page always starts fresh. A page that does not load (no
// answer, or an error status) says so in place of the loading notice. Main
// thread only.
class WebViewControl : public UIPanel<WebViewControl> {
 public:
  static constexpr std::string_view kTypeName = "WebViewControl";
  static constexpr std::string_view Name = "UI/WebViewControl";
  static constexpr bool IsPopup = true;
  static constexpr std::string_view LoadFailedTextKey = "UI_WebView_LoadFailed";

  engine::Ref<engine::Text> LoadText;
  // Authored; the code does not read it.
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::WebViewObject> WebViewObj;

  // Opens the panel and the page at inURL once it is ready.
  static void ShowPanel(std::string inURL);
  // Closes the page and the panel (loading the panel first if need be).
  static void HidePanel();

  // Only http and https pages are shown; anything else is logged and refused.
  void Show(const std::string& inURL);
  void OnClose();

 protected:
  void OnDisable() override { OnClose(); }
};
BOOST_DESCRIBE_STRUCT(WebViewControl, (UIPanel<WebViewControl>), (LoadText, CloseButton))
