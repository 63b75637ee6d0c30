/*
 * Passes each setting straight through to PlayerPrefs and carries some of them on to the owner's
 * fields, the battle and screen hooks and the engine's display calls. Many setters just store, and
 * the matching Change method applies the value when it is called. Storing a render level goes
 * further: SetRenderSetting writes the level's preset over the single settings, then applies them
 * by reading them back from the store. The hooks come from AppServices and may be unset, so they
 * are tested before use.
 */
#include "app/CustomSetting.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "foundation/core/MathHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>

namespace {

AppServices& Services() { return AppServices::Current(); }

// An unset hook counts as "no"; calling an empty std::function would throw.
bool Query(const std::function<bool()>& hook) { return hook && hook(); }

bool GetBool(std::string_view key, bool defaultValue) {
  // The default takes the same 1 or 0 form, so a key never stored yields defaultValue.
  return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(std::string_view key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace

// Called for its side effect: it fills OriginalResolution, from which ChangeResolution later
// scales.
CustomSetting::CustomSetting(GameControl* owner) : owner_(owner) { GetOriginalResolution(); }

// This is a level, not a sample count; SetRenderSetting turns it into samples, so storing one
// changes nothing on screen by itself.
int CustomSetting::AntiAliasingLevel() const { return engine::PlayerPrefs::GetInt("AntiAliasing", DefaultAntiAliasing); }
void CustomSetting::SetAntiAliasingLevel(int value) { engine::PlayerPrefs::SetInt("AntiAliasing", value); }

bool CustomSetting::IsAutoTarget() const { return GetBool("AutoTarget", true); }
void CustomSetting::SetIsAutoTarget(bool value) { SetBool("AutoTarget", value); }

float CustomSetting::HDRValue() const { return engine::PlayerPrefs::GetFloat("HDRValue", 0.7f); }
void CustomSetting::SetHDRValue(float value) { engine::PlayerPrefs::SetFloat("HDRValue", value); }

bool CustomSetting::HDREnable() const { return GetBool("HDREnable", DefaultHDR == 1); }
void CustomSetting::SetHDREnable(bool value) { SetBool("HDREnable", value); }

float CustomSetting::BGMVolume() const { return engine::PlayerPrefs::GetFloat("BGMVolume", 1); }
void CustomSetting::SetBGMVolume(float value) { engine::PlayerPrefs::SetFloat("BGMVolume", value); }

float CustomSetting::AudioVolume() const { return engine::PlayerPrefs::GetFloat("AudioVolume", 1); }
void CustomSetting::SetAudioVolume(float value) { engine::PlayerPrefs::SetFloat("AudioVolume", value); }

bool CustomSetting::IsRealShadow() const { return GetBool("RealShadows", DefaultRealShadows == 1); }
void CustomSetting::SetIsRealShadow(bool value) { SetBool("RealShadows", value); }

float CustomSetting::CameraValue() const { return engine::PlayerPrefs::GetFloat("CameraValue", 0); }
void CustomSetting::SetCameraValue(float value) {
  engine::PlayerPrefs::SetFloat("CameraValue", value);
  // The value is stored first, so a camera set-up that reads CameraValue gets the new one. With no
  // battle the change just waits in the store.
  auto& battle = Services().BattleStageControl;
  if (Query(battle.Exists) && battle.SetInitCameraSetting) battle.SetInitCameraSetting();
}

// A cache of -1 means not read yet; 0 and 1 are the stored answer. A key never stored counts as
// on. Writing the key past the setters goes unnoticed while the cache holds 0 or 1.
bool CustomSetting::CachedSwitch(int& cache, std::string_view key) {
  if (cache == -1) cache = GetBool(key, true) ? 1 : 0;
  return cache == 1;
}

bool CustomSetting::IsShowEffect() { return CachedSwitch(_ShowSkillEffect, "Effect"); }
void CustomSetting::SetIsShowEffect(bool value) {
  SetBool("Effect", value);
  // Back to -1 after the store is written, so the call below reloads the new value; in the other
  // order it would cache the old one.
  _ShowSkillEffect = -1;
  CachedSwitch(_ShowSkillEffect, "Effect");
}

bool CustomSetting::IsShowCampEffect() { return CachedSwitch(_ShowCampSkillEffect, "CampEffect"); }
void CustomSetting::SetIsShowCampEffect(bool value) {
  SetBool("CampEffect", value);
  _ShowCampSkillEffect = -1;
  CachedSwitch(_ShowCampSkillEffect, "CampEffect");
}

bool CustomSetting::IsShowSceneEffect() { return CachedSwitch(_ShowSceneSkillEffect, "SceneEffect"); }
void CustomSetting::SetIsShowSceneEffect(bool value) {
  SetBool("SceneEffect", value);
  _ShowSceneSkillEffect = -1;
  CachedSwitch(_ShowSceneSkillEffect, "SceneEffect");
}

bool CustomSetting::IsSmartJoystick() const { return GetBool("SmartJoystick", false); }
void CustomSetting::SetIsSmartJoystick(bool value) {
  SetBool("SmartJoystick", value);
  if (owner_) owner_->IsSmartJoystickControl = value;
}

bool CustomSetting::AnimationZoom() const { return GetBool("AnimationZoom", DefaultAnimationZoom == 1); }
void CustomSetting::SetAnimationZoom(bool value) { SetBool("AnimationZoom", value); }

bool CustomSetting::IsLocalNotification() const { return GetBool("LocalNotification", true); }
void CustomSetting::SetIsLocalNotification(bool value) { SetBool("LocalNotification", value); }

// Puts the account's id before the setting's name, so id "42" gives "42QueryCNQbid" and accounts
// on one device keep separate flags. An empty result means that no account is known: no owner, no
// account data, no Info or an empty id.
std::string CustomSetting::QueryCNQbidKey() const {
  const ::AccountData* data = owner_ ? owner_->AccountData() : nullptr;
  if (!data || !data->Info || data->Info->_id.empty()) return {};
  return data->Info->_id + "QueryCNQbid";
}

bool CustomSetting::QueryCNQbid() const {
  const std::string key = QueryCNQbidKey();
  return !key.empty() && GetBool(key, false);
}
void CustomSetting::SetQueryCNQbid(bool value) {
  const std::string key = QueryCNQbidKey();
  // Without a signed-in account the flag would land under a key no account owns.
  if (key.empty()) {
    engine::Log::Warning("[CustomSetting] QueryCNQbid set before sign-in; not stored");
    return;
  }
  SetBool(key, value);
}

bool CustomSetting::IsMarquee() const { return GetBool("Marquee", true); }
void CustomSetting::SetIsMarquee(bool value) {
  SetBool("Marquee", value);
  if (owner_) owner_->IsShowMarquee = value;
}

bool CustomSetting::IsShowFPS() const { return GetBool("FPS", false); }
void CustomSetting::SetIsShowFPS(bool value) {
  if (owner_) owner_->IsShowFPS = value;
  SetBool("FPS", value);
}

bool CustomSetting::IsShowLoadingLog() const { return GetBool("LoadingLog", false); }
void CustomSetting::SetIsShowLoadingLog(bool value) {
  if (owner_) {
    // ApplyLoadingLogSwitches takes no argument, so the owner's field must hold the new value
    // before the call. The filter setters below keep the same order.
    owner_->IsShowLoadingLog = value;
    owner_->ApplyLoadingLogSwitches();
  }
  SetBool("LoadingLog", value);
}

// The five filters start out on while the loading log itself starts out off.
bool CustomSetting::IsShowLL_GameObject() const { return GetBool("IsShowLL_GameObject", true); }
void CustomSetting::SetIsShowLL_GameObject(bool value) {
  if (owner_) {
    owner_->IsShowLL_GameObject = value;
    owner_->ApplyLoadingLogSwitches();
  }
  SetBool("IsShowLL_GameObject", value);
}

bool CustomSetting::IsShowLL_AudioClip() const { return GetBool("IsShowLL_AudioClip", true); }
void CustomSetting::SetIsShowLL_AudioClip(bool value) {
  if (owner_) {
    owner_->IsShowLL_AudioClip = value;
    owner_->ApplyLoadingLogSwitches();
  }
  SetBool("IsShowLL_AudioClip", value);
}

bool CustomSetting::IsShowLL_Texture2D() const { return GetBool("IsShowLL_Texture2D", true); }
void CustomSetting::SetIsShowLL_Texture2D(bool value) {
  if (owner_) {
    owner_->IsShowLL_Texture2D = value;
    owner_->ApplyLoadingLogSwitches();
  }
  SetBool("IsShowLL_Texture2D", value);
}

bool CustomSetting::IsShowLL_Sprite() const { return GetBool("IsShowLL_Sprite", true); }
void CustomSetting::SetIsShowLL_Sprite(bool value) {
  if (owner_) {
    owner_->IsShowLL_Sprite = value;
    owner_->ApplyLoadingLogSwitches();
  }
  SetBool("IsShowLL_Sprite", value);
}

bool CustomSetting::IsShowLL_AnimationEvent() const { return GetBool("IsShowLL_AnimationEvent", true); }
void CustomSetting::SetIsShowLL_AnimationEvent(bool value) {
  if (owner_) {
    owner_->IsShowLL_AnimationEvent = value;
    owner_->ApplyLoadingLogSwitches();
  }
  SetBool("IsShowLL_AnimationEvent", value);
}

bool CustomSetting::IsShowMemInfo() const { return GetBool("Memory", false); }
void CustomSetting::SetIsShowMemInfo(bool value) { SetBool("Memory", value); }

int CustomSetting::RenderSettingLevel() const { return engine::PlayerPrefs::GetInt("GLevel", DefaultRenderLevel); }
void CustomSetting::SetRenderSettingLevel(int value) {
  // Must be stored before SetRenderSetting, which reads the level back to choose the preset.
  engine::PlayerPrefs::SetInt("GLevel", value);
  SetRenderSetting();
}

bool CustomSetting::FPS30() const { return GetBool("FPS30", false); }
void CustomSetting::SetFPS30(bool value) { SetBool("FPS30", value); }

int CustomSetting::Resolution() const { return engine::PlayerPrefs::GetInt("HighResolution", DefaultResolutionValue); }
void CustomSetting::SetResolution(int value) { engine::PlayerPrefs::SetInt("HighResolution", value); }

// The main switch hides everything. Without a target, a battle or a main player there are no camps
// to compare, so the effect shows. With ally effects off and the main player in camp 1, another
// character of camp 1 is hidden and one of camp 2 is shown; the main player's own effects stay. If
// the Camp hook is unset, other characters are hidden.
bool CustomSetting::CanShowEffect(const CharacterControl* target) {
  if (!IsShowEffect()) return false;
  if (!target) return true;
  auto& battle = Services().BattleStageControl;
  const CharacterControl* main = Query(battle.Exists) && battle.MainPlayer ? battle.MainPlayer() : nullptr;
  if (!main) return true;
  if (IsShowCampEffect() || target == main) return true;
  return battle.Camp && battle.Camp(*target) != battle.Camp(*main);
}

void CustomSetting::SetRenderSetting() {
  // Has to come first: the steps after it read the stored values that the preset overwrites.
  SetRenderSettingByLevel();
  ChangeResolution();
  ChangeFPS();
  ChangeEffect();
  const int level = AntiAliasingLevel();
  // The preset for level 1 stores anti-aliasing 2, which becomes 4 samples here.
  engine::QualitySettings::SetAntiAliasing(level == 1 ? 2 : level == 2 ? 4 : level == 3 ? 8 : 0);
  ChangeHDR();
}

void CustomSetting::SetRenderSettingByLevel() {
  struct Preset {
    int resolution;
    int antiAliasing;
    bool hdr, realShadow, campEffect, effect, fps30, sceneEffect;
  };
  // Resolution 1 is neither of the two scaled values, so ChangeResolution uses the device's own
  // size.
  static constexpr Preset kHigh{1, 2, true, true, true, true, false, true};
  static constexpr Preset kMedium{DefaultResolutionValue, 0, true, true, true, true, false, true};
  static constexpr Preset kLow{DefaultResolutionValue, 0, false, false, true, true, false, false};
  // Serves every level other than 0 to 3. It turns ally and scene effects off but keeps the main
  // effect switch on, so the player's own effects and those of other camps still show.
  static constexpr Preset kLowest{LowResolutionValue, 0, false, false, false, true, true, false};

  const int level = RenderSettingLevel();
  // The custom level has no preset, so the player's own choices stay as stored.
  if (level == CustomRenderSettingLevel) return;
  const Preset& preset = level == 1 ? kHigh : level == 2 ? kMedium : level == 3 ? kLow : kLowest;
  // Going through the setters also reloads the three effect caches; writing the store directly
  // would leave them stale.
  SetResolution(preset.resolution);
  SetAntiAliasingLevel(preset.antiAliasing);
  SetHDREnable(preset.hdr);
  SetIsRealShadow(preset.realShadow);
  SetIsShowCampEffect(preset.campEffect);
  SetIsShowEffect(preset.effect);
  SetFPS30(preset.fps30);
  SetIsShowSceneEffect(preset.sceneEffect);
}

void CustomSetting::ChangeResolution() {
  // Uses the remembered size rather than the current one, so repeated calls do not scale an
  // already scaled size.
  const auto [w, h] = GetOriginalResolution();
  const int resolution = Resolution();
  if (resolution != DefaultResolutionValue && resolution != LowResolutionValue) {
    engine::Screen::SetResolution(MathHelper::FloorToInt(w), MathHelper::FloorToInt(h), true);
    return;
  }
  // The height is the divisor below. The device-size branch above does not divide and returns
  // before this check.
  if (h <= 0) {
    engine::Log::Error("[CustomSetting] the screen reports no height; the resolution stays");
    return;
  }
  // Scaled as w × lines / h in double precision: a single-precision factor
  // lines / h can leave h × factor just under the whole number, one line short
  // (1280×800 came out 672×419).
  const double lines = resolution == DefaultResolutionValue ? 720.0 : 420.0;
  // The height by value: clang before 16 cannot capture a structured binding.
  const auto scaled = [&, height = h](float side) {
    // Multiplies before dividing: for 1280×800 at 420 lines, 1280 × 420 / 800 is 672 and 800 × 420
    // / 800 is 420. At 720 lines the same screen gives 1152×720.
    return static_cast<int>(std::floor(static_cast<double>(side) * lines / height));
  };
  engine::Screen::SetResolution(scaled(w), scaled(h), true);
}

// Outside the editor, 60 needs both a running battle and FPS30 off; everything else gets 30. The
// cap reflects the moment of the call, so it has to be set again when a battle starts or ends.
void CustomSetting::ChangeFPS() {
  int fps = 60;
  if (engine::Application::isEditor()) fps = 1000;
  else if (FPS30() || !Query(Services().BattleStageControl.Exists)) fps = 30;
  engine::Application::SetTargetFrameRate(fps);
}

void CustomSetting::ChangeEffect() {
  // While the lobby tool bar exists the click effect is on whatever the two switches say.
  const bool enable = (IsShowEffect() && IsShowSceneEffect()) || Query(Services().Screens.LobbyToolBarExists);
  if (auto& set = Services().Screens.SetButtonClickEffectEnable) set(enable);
}

// Any one of these screens being up is enough to rule bloom out. Unset hooks count as not showing,
// so with none set the answer is true.
bool CustomSetting::CanHDR() const {
  auto& screens = Services().Screens;
  return !(Query(screens.LobbyToolBarExists) || Query(screens.ShowPanelIsShow) || Query(screens.NewLoadingPanelIsShow) ||
           Query(screens.EndGameRewardUIControlIsShow) || Query(screens.SettingsUIControlIsShow));
}

void CustomSetting::ChangeHDR() {
  auto& battle = Services().BattleStageControl;
  if (!Query(battle.Exists) || !battle.SetBloom) return;
  const MiscSetting& misc = MiscSetting::Instance();
  // Also called when bloom is to be off, so that an earlier bloom gets switched off. HDRValue
  // scales the configured maximum: its default of 0.7 gives 70 percent of CameraHDRMaxIntensity.
  battle.SetBloom(CanHDR() && HDREnable(), misc.CameraHDRThreshold, misc.CameraHDRMaxIntensity * HDRValue());
}

std::pair<float, float> CustomSetting::GetOriginalResolution() {
  // Both sides at 0 mean not yet taken, so a screen that reports 0×0 is asked again at the next
  // call. Once either side is nonzero the pair stays fixed for the object's life.
  if (OriginalResolution.first == 0 && OriginalResolution.second == 0)
    OriginalResolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  return OriginalResolution;
}
