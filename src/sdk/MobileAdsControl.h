#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The ads service's object ("_MobileAds"), made after the login when the
// build uses the service. Outside the China edition it asks the platform
// for the device's advertising id, which arrives later as a message to
// OnGoogleAdsId and goes to the server when it is new.
class MobileAdsControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MobileAdsControl";
  static constexpr std::string_view ObjectName = "_MobileAds";
  static constexpr std::string_view AdsIdClassName = "com.pelvik.googleadsid.GoogleAdsAdvertisingId";

  void QueryAdsId();
  void OnGoogleAdsId(std::string_view inID);

  // The scene-message entry the platform's class calls.
  static void RegisterHandlers();

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(MobileAdsControl, (engine::Behaviour), ())
