#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "foundation/core/HookRegistry.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What the UI framework asks of the layers above it: the application object
// and the account copy, the build settings, the stage catalogue, the
// loading-picture table, the name word filter, the stage controller's load
// progress, the main camera and the permission plug-in. The game's install sequence (GameServices)
// assigns each hook whose subsystem exists; an empty hook answers as
// described beside it.
//
// Process-wide; main thread only. Tests set the hooks they need and call
// Reset in their fixture.
struct UIServices {
  static UIServices& Current();
  static void Reset();

  // The application object's GameReady. Absent: false.
  std::function<bool()> GameReady;
  // The signed-in account's level. Absent: 0.
  std::function<int()> AccountLevel;
  // AccountData.CheckScenePass: the stage has a record with a star. Absent:
  // false.
  std::function<bool(std::string_view stageId)> CheckScenePass;
  // The localized name of the stage row. Absent, or none: no such stage.
  std::function<std::optional<std::string>(std::string_view stageId)> StageName;
  // LoadingStaticData.GetRandomPrefabPath with the account's feature
  // switches. Absent: "" (no picture).
  std::function<std::string()> RandomLoadingPrefabPath;
  // StageControl.LoadProgress, 0..1. Absent: 0.
  std::function<float()> StageLoadProgress;
  // NameFilterStaticData.FilterCheck: true when the name word filter rejects
  // the text. Absent: nothing is rejected.
  std::function<bool(std::string_view text)> NameFilterRejects;
  // CustomSetting.SetRenderSetting of the application object's settings.
  // Absent: nothing.
  std::function<void()> SetRenderSetting;
  // Where the loading screen keeps its random picture between shows: the
  // application object's LoadingPrefab, so the picture outlives the screen.
  // Absent: a holder of the loading screen's own.
  std::function<engine::Ref<engine::GameObject>*()> LoadingPrefabHolder;
  // Sets the main camera's culling mask; false when there is no main
  // camera. Absent: no main camera.
  std::function<bool(int mask)> SetMainCameraCullingMask;
  // The Android permission plug-in's reset. Absent: nothing.
  std::function<void()> ResetPermission;
  // The application object's scene object. Absent: none.
  std::function<engine::GameObject*()> ApplicationObject;
  // A signed-in account has its name. Absent: false.
  std::function<bool()> HasNamedAccount;
  // GameControl.GetNowLanguage: the stored interface language, else the
  // build's default. Absent: the request layer's own reading of the store.
  std::function<Languages()> NowLanguage;
  // The localized text store's current language. Absent: the table
  // registry's view of it.
  std::function<Languages()> CurrentLanguage;
  // MiscSetting.TestIphoneX: lay screens out for very wide displays on any
  // device, not only on an iPhone. Absent: false.
  std::function<bool()> TestIphoneX;
  // MiscSetting.IphoneXOffset: how far screens stay in from the left and
  // right edges of a very wide display. Absent: 0.
  std::function<float()> IphoneXOffset;
  // The sprite of MiscSetting.GetStarIcon: the lit star, or the unlit one.
  // Absent, or none: the build has no such star.
  std::function<std::shared_ptr<engine::Sprite>(bool isOpen)> StarIcon;
  // The lobby tool bar's object, under which ordinary toasts asked to sit on
  // the bar hang. Absent, or none: there is no lobby bar.
  std::function<engine::GameObject*()> LobbyToolBarObject;
  // The login screens' removed-account box, with the server's message.
  // Absent: the box stays pending with the request layer's host.
  std::function<void(const std::string& inMessage)> ShowRemoveAccountBox;

  // The answers with the defaults applied.
  bool IsGameReady() const;
  int GetAccountLevel() const;
  bool IsScenePassed(std::string_view stageId) const;
  std::optional<std::string> GetStageName(std::string_view stageId) const;
  std::string GetRandomLoadingPrefabPath() const;
  float GetStageLoadProgress() const;
  bool IsNameRejected(std::string_view text) const;
  void ApplyRenderSetting() const;
  void LimitMainCamera(int mask) const;
  void DoResetPermission() const;
  Languages GetCurrentLanguage() const;
  bool IsTestIphoneX() const;
  float GetIphoneXOffset() const;
  std::shared_ptr<engine::Sprite> GetStarIcon(bool isOpen) const;
};
// Every hook by name, so the game's install can be checked for gaps.
BOOST_DESCRIBE_STRUCT(UIServices, (),
                      (GameReady, AccountLevel, CheckScenePass, StageName, RandomLoadingPrefabPath, StageLoadProgress,
                       NameFilterRejects, SetRenderSetting, LoadingPrefabHolder, SetMainCameraCullingMask,
                       ResetPermission, ApplicationObject, HasNamedAccount, NowLanguage, CurrentLanguage,
                       TestIphoneX, IphoneXOffset, StarIcon, LobbyToolBarObject, ShowRemoveAccountBox))
GAME_HOOK_SERVICES(UIServices);
