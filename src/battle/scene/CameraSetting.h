#pragma once

#include <boost/describe.hpp>

#include <algorithm>

// Distances of the battle camera: how far behind, how high and how far above
// the target it looks. -1 leaves a value unset.
struct CameraSetting {
  float Length = -1;
  float Height = -1;
  float TargetOffset = -1;

  // Takes only the values of the other setting that are above 0.
  void SetValue(const CameraSetting& inSetting) {
    if (inSetting.Length > 0) Length = inSetting.Length;
    if (inSetting.Height > 0) Height = inSetting.Height;
    if (inSetting.TargetOffset > 0) TargetOffset = inSetting.TargetOffset;
  }
  bool IsEmpty() const { return Height == -1 && TargetOffset == -1; }
  CameraSetting Clone() const { return *this; }

  // Each value moved from the near setting toward the far one by inValue,
  // clamped to [0, 1]: 0 gives the near setting, 1 the far one.
  static CameraSetting GetBetweenCameraSetting(const CameraSetting& inFar, const CameraSetting& inNear,
                                               float inValue) {
    const float t = std::clamp(inValue, 0.0f, 1.0f);
    auto between = [t](float nearValue, float farValue) { return nearValue + (farValue - nearValue) * t; };
    return {between(inNear.Length, inFar.Length), between(inNear.Height, inFar.Height),
            between(inNear.TargetOffset, inFar.TargetOffset)};
  }

  friend bool operator==(const CameraSetting&, const CameraSetting&) = default;
};
BOOST_DESCRIBE_STRUCT(CameraSetting, (), (Length, Height, TargetOffset))
