#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The mobile-ads service's object ("_MobileAds"), made after the login when
// the build uses it; it asks for the advertising id outside the China
// edition.
//
// Headless there is no ads service: the stand-in asks for nothing.
class MobileAdsControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MobileAdsControl";
  static constexpr std::string_view ObjectName = "_MobileAds";
};
BOOST_DESCRIBE_STRUCT(MobileAdsControl, (engine::Behaviour), ())
