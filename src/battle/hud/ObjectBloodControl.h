#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "foundation/ui/UIFollow3DControl.h"

#include <boost/describe.hpp>

#include <string_view>

class BreakObjectControl;

// The overhead bar of a breakable object: the share of the Blood it started
// with, over the object, until the object breaks (Blood below 1), when the
// bar takes itself away. Made shown by the HP-bar canvas.
//
// Main thread only.
class ObjectBloodControl : public UIFollow3DControl {
 public:
  static constexpr std::string_view kTypeName = "ObjectBloodControl";

  engine::Ref<::BreakObjectControl> BreakObjectControl;
  engine::Ref<engine::Slider> HPSlider;
  // The breakable's Blood at the bar's first frame.
  int MaxHP = 0;

 protected:
  void Start() override;
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(ObjectBloodControl, (UIFollow3DControl), (HPSlider))
