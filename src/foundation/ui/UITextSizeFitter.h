#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>

// Sizes a frame around a text once per frame: the frame is the text's
// preferred height plus FrameSize high, and, with ResetHorizontal, as wide
// as the text needs (its preferred width when it overflows, its rectangle's
// width when it wraps) plus FrameSize. With ResetTextAnchors the text's own
// rectangle first takes its preferred size. Does nothing until both the
// frame and the text are set.
class UITextSizeFitter : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UITextSizeFitter";

  engine::Ref<engine::RectTransform> SizeTransform;
  engine::Ref<engine::Text> TargetText;
  float FrameSize = 0;
  bool ResetTextAnchors = true;
  bool ResetHorizontal = true;

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UITextSizeFitter, (engine::Behaviour),
                      (SizeTransform, TargetText, FrameSize, ResetTextAnchors, ResetHorizontal))
