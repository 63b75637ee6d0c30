/*
 * Holds the process-wide set of hooks and wraps calls to them with defaults. Each wrapper tests
 * its hook before calling it, because calling an empty std::function throws
 * std::bad_function_call. Callers can therefore ask before the hooks are installed and get the
 * default.
 */
#include "foundation/ui/UIServices.h"

#include "tables/StaticDataControl.h"

UIServices& UIServices::Current() {
  static UIServices services;
  return services;
}

// Assigns over the one instance, so references obtained from Current stay valid while their hooks
// become empty.
void UIServices::Reset() { Current() = UIServices{}; }

bool UIServices::IsGameReady() const { return GameReady && GameReady(); }

int UIServices::GetAccountLevel() const { return AccountLevel ? AccountLevel() : 0; }

bool UIServices::IsScenePassed(std::string_view stageId) const { return CheckScenePass && CheckScenePass(stageId); }

std::optional<std::string> UIServices::GetStageName(std::string_view stageId) const {
  // An unset hook and a hook that finds no stage both give nullopt, so callers cannot tell them
  // apart.
  return StageName ? StageName(stageId) : std::nullopt;
}

std::string UIServices::GetRandomLoadingPrefabPath() const {
  return RandomLoadingPrefabPath ? RandomLoadingPrefabPath() : std::string();
}

float UIServices::GetStageLoadProgress() const { return StageLoadProgress ? StageLoadProgress() : 0.0f; }

bool UIServices::IsNameRejected(std::string_view text) const { return NameFilterRejects && NameFilterRejects(text); }

void UIServices::ApplyRenderSetting() const {
  if (SetRenderSetting) SetRenderSetting();
}

void UIServices::LimitMainCamera(int mask) const {
  // The hook's false for a missing main camera is dropped here.
  if (SetMainCameraCullingMask) SetMainCameraCullingMask(mask);
}

void UIServices::DoResetPermission() const {
  if (ResetPermission) ResetPermission();
}

Languages UIServices::GetCurrentLanguage() const {
  return CurrentLanguage ? CurrentLanguage() : StaticDataControl::CurrentLanguage();
}

bool UIServices::IsTestIphoneX() const { return TestIphoneX && TestIphoneX(); }

float UIServices::GetIphoneXOffset() const { return IphoneXOffset ? IphoneXOffset() : 0.0f; }

std::shared_ptr<engine::Sprite> UIServices::GetStarIcon(bool isOpen) const {
  return StarIcon ? StarIcon(isOpen) : nullptr;
}
