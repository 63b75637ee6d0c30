#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The frame screen: the frame the finished achievements have reached and
// the next one with the count it needs. Fills itself each time it is shown.
class HeadFramePanel : public UIPanel<HeadFramePanel> {
 public:
  static constexpr std::string_view kTypeName = "HeadFramePanel";
  static constexpr std::string_view Name = "UI/HeadFrame/HeadFramePanel";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::Image> NowFrame;
  engine::Ref<engine::Image> NextFrame;
  engine::Ref<engine::Text> GetAchievementInfo;

  // The frames for that many finished achievements; nothing changes when
  // no frame is reached.
  void ShowFrames(int inComplateCount);
  void OnClose() { ClosePanel(); }

 protected:
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(HeadFramePanel, (UIPanel<HeadFramePanel>), (NowFrame, NextFrame, GetAchievementInfo))
