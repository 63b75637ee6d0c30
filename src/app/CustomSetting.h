#pragma once

#include <string>
#include <string_view>
#include <utility>

class CharacterControl;
class GameControl;

// The player's settings: graphics quality and its parts, volumes, camera
// distance, effect switches, control and notification switches and the
// developer overlays' switches. Every setting lives in the preference store
// under a fixed key; a bool is stored as 1 or 0 and reads true only when the
// stored value is exactly 1. The object keeps only three cached effect
// switches and the screen size seen at start.
//
// One instance belongs to the application object, which it keeps informed
// through the mirrored switches (IsSmartJoystickControl, IsShowMarquee,
// IsShowFPS, IsShowLoadingLog, the IsShowLL_ filters); a setting made without
// an owner only touches the store. Main thread only.
class CustomSetting {
 public:
  static constexpr int DefaultAntiAliasing = 0;
  static constexpr int DefaultHDR = 1;
  static constexpr int DefaultRealShadows = 1;
  static constexpr int DefaultCampEffect = 1;
  static constexpr int DefaultToonLine = 0;
  static constexpr int DefaultAnimationZoom = 1;
  static constexpr int DefaultRenderLevel = 3;
  static constexpr int CustomRenderSettingLevel = 0;
  static constexpr int LowResolutionValue = -1;
  static constexpr int DefaultResolutionValue = 0;

  explicit CustomSetting(GameControl* owner = nullptr);

  // 1, 2, 3 give 2, 4, 8 samples; anything else none.
  int AntiAliasingLevel() const;
  void SetAntiAliasingLevel(int value);
  bool IsAutoTarget() const;
  void SetIsAutoTarget(bool value);
  // Bloom strength factor.
  float HDRValue() const;
  void SetHDRValue(float value);
  bool HDREnable() const;
  void SetHDREnable(bool value);
  float BGMVolume() const;
  void SetBGMVolume(float value);
  float AudioVolume() const;
  void SetAudioVolume(float value);
  bool IsRealShadow() const;
  void SetIsRealShadow(bool value);
  // Battle camera distance; a change re-applies the battle camera set-up.
  float CameraValue() const;
  void SetCameraValue(float value);
  // Cached: the first read takes the store's value, a set reloads it.
  bool IsShowEffect();
  void SetIsShowEffect(bool value);
  bool IsShowCampEffect();
  void SetIsShowCampEffect(bool value);
  bool IsShowSceneEffect();
  void SetIsShowSceneEffect(bool value);
  bool IsSmartJoystick() const;
  void SetIsSmartJoystick(bool value);
  // Toon outlines are gone from the game: always false.
  bool ToonLine() const { return false; }
  void SetToonLine(bool) {}
  bool AnimationZoom() const;
  void SetAnimationZoom(bool value);
  bool IsLocalNotification() const;
  void SetIsLocalNotification(bool value);
  // Kept per signed-in account; false, and not stored, while none is.
  bool QueryCNQbid() const;
  void SetQueryCNQbid(bool value);
  bool IsMarquee() const;
  void SetIsMarquee(bool value);
  bool IsShowFPS() const;
  void SetIsShowFPS(bool value);
  bool IsShowLoadingLog() const;
  void SetIsShowLoadingLog(bool value);
  bool IsShowLL_GameObject() const;
  void SetIsShowLL_GameObject(bool value);
  bool IsShowLL_AudioClip() const;
  void SetIsShowLL_AudioClip(bool value);
  bool IsShowLL_Texture2D() const;
  void SetIsShowLL_Texture2D(bool value);
  bool IsShowLL_Sprite() const;
  void SetIsShowLL_Sprite(bool value);
  bool IsShowLL_AnimationEvent() const;
  void SetIsShowLL_AnimationEvent(bool value);
  bool IsShowMemInfo() const;
  void SetIsShowMemInfo(bool value);
  // Storing a level applies it (SetRenderSetting).
  int RenderSettingLevel() const;
  void SetRenderSettingLevel(int value);
  bool FPS30() const;
  void SetFPS30(bool value);
  // 0: 720 lines, -1: 420 lines, anything else the device's own size.
  int Resolution() const;
  void SetResolution(int value);

  // Whether the skill effects of a battle character are drawn: switching ally
  // effects off hides those of the player's allies and of nobody else.
  bool CanShowEffect(const CharacterControl* target);

  // Presets of the level, the resolution, the frame-rate cap, the click
  // flash, anti-aliasing and the battle camera's bloom.
  void SetRenderSetting();
  void SetRenderSettingByLevel();
  void ChangeResolution();
  void ChangeFPS();
  void ChangeEffect();
  void ChangeHDR();
  bool CanHDR() const;

  // The device's screen size as seen at the first call (made when the object
  // is built, before any resolution change).
  std::pair<float, float> GetOriginalResolution();

 private:
  bool CachedSwitch(int& cache, std::string_view key);
  std::string QueryCNQbidKey() const;

  GameControl* owner_;
  int _ShowSkillEffect = -1;
  int _ShowCampSkillEffect = -1;
  int _ShowSceneSkillEffect = -1;
  std::pair<float, float> OriginalResolution{0, 0};
};
