#pragma once

#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>

// The build's audio values as the sound control reads them. The defaults are
// those of the build settings object, used when nothing is installed.
struct SoundSettings {
  float BGMVolume = 0.5f;
  float DialogBGMVolume = 0.25f;
  float AudioVolume = 1;
  int AudioLimitCount = 10;
  bool AudioIs3D = true;
  float Audio3DMin = 9;
  float Audio3DMax = 70;
};
BOOST_DESCRIBE_STRUCT(SoundSettings, (),
                      (BGMVolume, DialogBGMVolume, AudioVolume, AudioLimitCount, AudioIs3D, Audio3DMin, Audio3DMax))

// What the sound control asks of the layers above it: the build settings and
// the player's music volume, both owned by the application object. The
// game's install sequence (GameServices) assigns them; an empty hook answers
// as described beside it.
//
// Process-wide; main thread only. Tests set the hooks they need and call
// Reset in their fixture.
struct SoundServices {
  static SoundServices& Current();
  static void Reset();

  // MiscSetting's audio values. Absent: the defaults of SoundSettings.
  std::function<SoundSettings()> BuildSettings;
  // CustomSetting.BGMVolume, 0..1. Absent: 1.
  std::function<float()> UserBGMVolume;

  // The answers with the defaults applied.
  SoundSettings GetBuildSettings() const { return BuildSettings ? BuildSettings() : SoundSettings{}; }
  float GetUserBGMVolume() const { return UserBGMVolume ? UserBGMVolume() : 1.0f; }
};
// Every hook by name, so the game's install can be checked for gaps.
BOOST_DESCRIBE_STRUCT(SoundServices, (), (BuildSettings, UserBGMVolume))
GAME_HOOK_SERVICES(SoundServices);
