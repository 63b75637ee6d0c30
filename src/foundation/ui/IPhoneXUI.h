#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// Keeps a screen clear of the rounded corners and the notch of very wide
// displays (at least twice as wide as high, in whole numbers): when it first
// runs on an iPhone, or on any device while the build setting TestIphoneX is
// on, its rectangle moves in by IphoneXOffset from the left and the right
// edges, and its first child named "BG" moves out by as much, so the
// background still reaches the edges. The vertical offsets stay.
class IPhoneXUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "IPhoneXUI";

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(IPhoneXUI, (engine::Behaviour), ())
