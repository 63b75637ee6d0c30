#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

// The outside services' keys per edition, from which a build's own settings
// are filled by the build tooling. The running game reads only the test
// unit below; the rest is kept here so every edition's keys live in one
// settings asset ("SdkKeySetting") instead of in code.
struct AdjustKey {
  std::string GlobalAppToken;
  std::string SouthAsiaAppToken;
  std::string KoreaAppToken;
  std::vector<std::string> GlobalKeyList;
  std::vector<std::string> SouthAsiaKeyList;
  std::vector<std::string> KoreaKeyList;
};
BOOST_DESCRIBE_STRUCT(AdjustKey, (),
                      (GlobalAppToken, SouthAsiaAppToken, KoreaAppToken, GlobalKeyList, SouthAsiaKeyList, KoreaKeyList))

struct AdMobKey {
  std::string Global_Android_AppID;
  std::string Global_Android_AdID;
  std::string Global_Ios_AppID;
  std::string Global_Ios_AdID;
  // The ads service's published rewarded-video unit for test devices, which
  // test servers load instead of the game's own unit.
  std::string Test_Rewarded_AdID;
};
BOOST_DESCRIBE_STRUCT(AdMobKey, (),
                      (Global_Android_AppID, Global_Android_AdID, Global_Ios_AppID, Global_Ios_AdID, Test_Rewarded_AdID))

struct TapDBKey {
  std::string Taskel_AppID;
  std::string Global_AppID;
  std::string SouthAsia_AppID;
  std::string Korea_AppID;
};
BOOST_DESCRIBE_STRUCT(TapDBKey, (), (Taskel_AppID, Global_AppID, SouthAsia_AppID, Korea_AppID))

struct SdkKeySetting {
  ::AdjustKey AdjustKey;
  ::AdMobKey AdMobKey;
  ::TapDBKey TapDBKey;

  // Loaded once from the "SdkKeySetting" asset; empty keys when it is
  // missing (logged by the loader).
  static const SdkKeySetting& Instance();
  static void ResetForTests();
};
BOOST_DESCRIBE_STRUCT(SdkKeySetting, (), (AdjustKey, AdMobKey, TapDBKey))
