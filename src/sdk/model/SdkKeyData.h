#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// One outside service's keys as the server lists them ("SdkHandler.QuerySdkKey").
// The order of KeyList is fixed per service; for "AdMob": the Android app
// id, the Android rewarded-video unit, the iOS app id, the iOS unit.
struct SdkKeyData {
  std::string _id;
  std::string Name;
  std::vector<std::string> TipList;
  std::vector<std::string> KeyList;
};
BOOST_DESCRIBE_STRUCT(SdkKeyData, (), (_id, Name, TipList, KeyList))

// The reply of "SdkHandler.QuerySdkKey".
struct SDKWebKeyData {
  std::vector<SdkKeyData> SdkKeyList;
};
BOOST_DESCRIBE_STRUCT(SDKWebKeyData, (), (SdkKeyList))
