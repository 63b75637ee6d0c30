#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The watch-a-video panel the lobby opens: how many rewarded videos are
// left today and the diamonds each brings. The counters come from the
// server's record, asked for when the panel is made and again after every
// rewarded video. Main thread only.
class AdMobPanel : public UIPanel<AdMobPanel> {
 public:
  static constexpr std::string_view kTypeName = "AdMobPanel";
  static constexpr std::string_view Name = "UI/Sdk/AdMobPanel";

  engine::Ref<engine::Text> TodayCount;
  // Authored; the panel does not write it.
  engine::Ref<engine::Text> NextTime;
  engine::Ref<engine::Text> RewardCount;
  // Kept from ShowPanel; the panel itself never runs it.
  std::function<void()> onClose;

  // Set after a rewarded video: the next frame refreshes the counters.
  static inline bool isRefresh = false;

  // Opens the panel; inReady gets it (or null), and a given inClose is kept
  // in onClose first.
  static void ShowPanel(std::function<void(AdMobPanel*)> inReady, std::function<void()> inClose = {});
  // Answers the ads service's watched-video hook (unless something else
  // already does): the granted items in the reward popup, and the panel
  // refreshed.
  static void Install();

  void Refresh();
  void OnShowAd();
  void OnClose();

 protected:
  void Start() override { Refresh(); }
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(AdMobPanel, (UIPanel<AdMobPanel>), (TodayCount, NextTime, RewardCount))
