#pragma once

#include "battle/screens/stage/StarConditionControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CustomSetting;

class SettingsUIControl;

// The template's references of the settings screen, in layers so that the
// field lists stay short: the member tab and the developer controls, then
// the switches, then (in SettingsUIControl) the faces, sound and picture.
class SettingsUIControlMemberRefs : public UIPanel<SettingsUIControl> {
 public:
  // Developer controls, shown by the GM feature switch. They only open the
  // console; whether a GM request is allowed is the server's decision.
  engine::Ref<engine::GameObject> GmFunction;
  engine::Ref<engine::GameObject> GmButton;
  engine::Ref<engine::GameObject> Gm2Button;

  // The member tab.
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> AIDText;
  engine::Ref<engine::Text> LanguageText;
  engine::Ref<engine::Text> VersionText;
  engine::Ref<engine::Image> HeadPicImage;
  engine::Ref<engine::GameObject> LanguageSettings;
  engine::Ref<engine::GameObject> SerialNumberButton;
  engine::Ref<engine::GameObject> ChangeAccountButton;
  engine::Ref<engine::GameObject> DeleteAccountButton;
  engine::Ref<engine::GameObject> BindAccountButton;
  engine::Ref<engine::GameObject> HaldenCustomServiceButton;
  engine::Ref<engine::GameObject> GamerButton;
  engine::Ref<engine::GameObject> AchievementButton;
  engine::Ref<engine::GameObject> ComplaintsButton;
  engine::Ref<engine::GameObject> FansClubButton;
  engine::Ref<engine::GameObject> OldPlayerButton;
  engine::Ref<engine::GameObject> FBConnected;
  engine::Ref<engine::GameObject> SocialButton;
  engine::Ref<engine::GameObject> GooglePlayIcon;
  engine::Ref<engine::GameObject> GameCenterIcon;
  engine::Ref<engine::GameObject> SocialConnected;

};
BOOST_DESCRIBE_STRUCT(SettingsUIControlMemberRefs, (UIPanel<SettingsUIControl>),
                      (GmFunction, GmButton, Gm2Button, NameText, AIDText, LanguageText, VersionText, HeadPicImage,
                       LanguageSettings, SerialNumberButton, ChangeAccountButton, DeleteAccountButton,
                       BindAccountButton, HaldenCustomServiceButton, GamerButton, AchievementButton, ComplaintsButton,
                       FansClubButton, OldPlayerButton, FBConnected, SocialButton, GooglePlayIcon, GameCenterIcon,
                       SocialConnected))

class SettingsUIControlSwitchRefs : public SettingsUIControlMemberRefs {
 public:
  // Switches.
  engine::Ref<engine::Toggle> FPSToggle;
  engine::Ref<engine::Toggle> MemoryToggle;
  engine::Ref<engine::Toggle> LoadingLogToggle;
  engine::Ref<engine::Toggle> LoadingLogToggle_GameObject;
  engine::Ref<engine::Toggle> LoadingLogToggle_AudioClip;
  engine::Ref<engine::Toggle> LoadingLogToggle_Texture2D;
  engine::Ref<engine::Toggle> LoadingLogToggle_Sprite;
  engine::Ref<engine::Toggle> LoadingLogToggle_AnimationEvent;
  engine::Ref<engine::Toggle> ToonLineToggle;
  engine::Ref<engine::Toggle> AnimationZoomToggle;
  engine::Ref<engine::Toggle> AutoTargetToggle;
  engine::Ref<engine::Toggle> ShadowsToggle;
  engine::Ref<engine::Toggle> EffectToggle;
  engine::Ref<engine::Toggle> CampEffectToggle;
  engine::Ref<engine::Toggle> SceneEffectToggle;
  engine::Ref<engine::Toggle> SmartJoystickToggle;
  engine::Ref<engine::Toggle> NoLockFPS30Toggle;
  engine::Ref<engine::Toggle> MarqueeToggle;
  engine::Ref<engine::Toggle> LocalNotificationToggle;

};
BOOST_DESCRIBE_STRUCT(SettingsUIControlSwitchRefs, (SettingsUIControlMemberRefs),
                      (FPSToggle, MemoryToggle, LoadingLogToggle, LoadingLogToggle_GameObject,
                       LoadingLogToggle_AudioClip, LoadingLogToggle_Texture2D, LoadingLogToggle_Sprite,
                       LoadingLogToggle_AnimationEvent, ToonLineToggle, AnimationZoomToggle, AutoTargetToggle,
                       ShadowsToggle, EffectToggle, CampEffectToggle, SceneEffectToggle, SmartJoystickToggle,
                       NoLockFPS30Toggle, MarqueeToggle, LocalNotificationToggle))

// The settings screen, which doubles as the battle's pause menu. Opened from
// the tool bar it shows the game-settings tab and the member tab; opened in
// a battle it pauses the game and shows the battle buttons and the stage's
// star conditions instead of the tabs. Every control stores its value at
// once in the user settings; the screen itself keeps nothing, and each
// opening (Reset) draws it again from the stored values, the feature
// switches and the build settings.
//
// One panel per scene, cached by the panel registry; the sign-in tasks of
// the member tab run on the application object and hold the panel by a
// handle. Main thread only.
class SettingsUIControl : public SettingsUIControlSwitchRefs {
 public:
  static constexpr std::string_view kTypeName = "SettingsUIControl";
  static constexpr std::string_view Name = "UI/Settings/SettingsUIControl";
  // The fixed pages of the member tab.
  static constexpr std::string_view OldPlayerURL = "https://event.example.com/returning-player";
  // The players' forum lives on the game's own web host, beside the server
  // the build talks to, so every server has its own board.
  static constexpr std::string_view GamerWebViewPath = "/Forum.html";
  static std::string GamerWebViewURL();
  // One-second waits for the games service's sign-in before it counts as
  // failed.
  static constexpr int kSocialAuthWaits = 11;

  // What the screen asks of a running battle and of the star-condition
  // table, which come with their own subsystems. Empty: the battle has
  // nothing to re-apply, and a condition has no text. GetStarCount gives the
  // battle's star text for a stage ("000" without statistics).
  struct BattleHooks {
    std::function<void()> ProcessRealShadows;
    std::function<void()> ProcessSceneEffectChange;
    std::function<std::string(std::string_view inStageID)> GetStarCount;
    std::function<std::string(std::string_view inStageID, int inStar)> GetConditionString;
    std::function<std::string(std::string_view inStageID, int inStar)> GetConditionProgressString;
  };
  static BattleHooks& Battle();

  // Faces and tabs.
  engine::Ref<engine::GameObject> GameSettingsPanel;
  engine::Ref<engine::GameObject> MemberPanel;
  engine::Ref<engine::GameObject> TabFunction;
  engine::Ref<engine::Toggle> SettingTabButton;
  engine::Ref<engine::GameObject> LobbyButtons;
  engine::Ref<engine::GameObject> LabbyBg;
  engine::Ref<engine::GameObject> BattleButtons;
  engine::Ref<engine::GameObject> ReStartButton;
  engine::Ref<engine::GameObject> StarCondition;
  std::vector<engine::Ref<StarConditionControl>> StarList;
  engine::Ref<engine::Text> StageName;

  // Sound and picture.
  engine::Ref<engine::Slider> AudioSlider;
  engine::Ref<engine::Slider> MusicSlider;
  engine::Ref<engine::GameObject> AudioMute1;
  engine::Ref<engine::GameObject> AudioMute2;
  engine::Ref<engine::Slider> HDRSlider;
  engine::Ref<engine::GameObject> HDRMute1;
  engine::Ref<engine::GameObject> HDRMute2;
  engine::Ref<engine::Slider> CameraValueSlider;
  engine::Ref<engine::Toggle> HiResolutionToggle;
  engine::Ref<engine::Toggle> MiddleResolutionToggle;
  engine::Ref<engine::Toggle> LowResolutionToggle;
  engine::Ref<engine::Toggle> AntiAliasingNoToggle;
  engine::Ref<engine::Toggle> AntiAliasing2XToggle;
  engine::Ref<engine::Toggle> AntiAliasing4XToggle;
  engine::Ref<engine::Toggle> RenderLevel1Toggle;
  engine::Ref<engine::Toggle> RenderLevel2Toggle;
  engine::Ref<engine::Toggle> RenderLevel3Toggle;
  engine::Ref<engine::Toggle> RenderLevel4Toggle;
  engine::Ref<engine::Toggle> RenderLevel5Toggle;
  engine::Ref<engine::GameObject> RenderSettingLevelMask;

  // Shows the panel; once it is loaded: Reset for the face, the render
  // settings applied, then inCallback with the panel. The pause face (false)
  // pauses the game.
  static void ShowSettingPanel(bool IsLobby, std::function<void(SettingsUIControl*)> inCallback = {});
  // Closes a panel the registry holds through OnContinue, which resumes a
  // paused game.
  static void HidePanel();
  static bool IsShow() { return UIPanel::IsShow(); }

  void Reset(bool isLobby);
  void RefreshInfo();
  void OnSettingsPanel();
  void OnMemberPanel();

  // Game-settings handlers; each stores the control's new value.
  void OnAudio();
  void OnMusicMute();
  void OnAudioSlider();
  void OnMusicSlider();
  void OnHDR();
  void OnHDRSlider();
  void OnCameraValueSlider();
  // Only a toggle that was turned on acts.
  void OnResolution(engine::Toggle* inToggle);
  void OnAntialiasing(engine::Toggle* inToggle);
  // The argument is not used: the level is read from the toggles.
  void OnRenderSettingLevel(int inLevel);
  int GetUIRenderSettingLevel() const;
  void OnFPS30();
  void OnRealShadows();
  void OnEffect();
  void OnCampEffect();
  void OnSceneEffect();
  void OnAutoTarget();
  void OnSmartJoystick();
  void OnAnimationZoom();
  void OnToonLine();
  void OnMarquee();
  void OnLocalNotification();
  void OnFPS();
  void OnMemory();
  void OnLoadingLog();
  void OnLoadingLog_GameObject();
  void OnLoadingLog_AudioClip();
  void OnLoadingLog_Texture2D();
  void OnLoadingLog_Sprite();
  void OnLoadingLog_AnimationEvent();
  void OnGmCmdUI(bool isOn);

  // The battle buttons.
  void OnContinue();
  void OnReStart();
  void OnBackToMain();

  // The member tab.
  void SocialButtonStatus();
  void OnHeadPicChange();
  void OnHeadPicSetting();
  void OnChangeName();
  void OnChangeLanguage();
  void OnSerialNumber();
  void OnLogout();
  void OnBindAccount();
  void OnRemoveAccount();
  void OnHaldenCustomService();
  void OnFB();
  void OnSocial();
  void OnAchievement();
  void OnContractUI();
  void OnCustomerService();
  void OnFBFanGroup();
  void OnOldPlayer();
  void OnGamerWebView();

  // Signs in to the games service and binds it to the account; a task of
  // the application object.
  static engine::Task CoSocialAuth(engine::Ref<SettingsUIControl> inPanel);

  // The template's handlers for the radio toggles, by the toggle's field
  // name ("HiResolutionToggle", "AntiAliasing2XToggle", ...).
  void OnResolutionToggle(std::string_view inField);
  void OnAntialiasingToggle(std::string_view inField);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  static ::CustomSetting& Setting();
  void RefreshMemberInfo();
  // Opens a page whose address came from the server when it is a web
  // address (UrlGuard); logs a refusal.
  static void OpenExternalPage(std::string_view inWhat, std::string_view inURL);
  static void OpenURL(std::string_view inURL);
};
BOOST_DESCRIBE_STRUCT(SettingsUIControl, (SettingsUIControlSwitchRefs),
                      (GameSettingsPanel, MemberPanel, TabFunction, SettingTabButton, LobbyButtons, LabbyBg,
                       BattleButtons, ReStartButton, StarCondition, StarList, StageName, AudioSlider, MusicSlider,
                       AudioMute1, AudioMute2, HDRSlider, HDRMute1, HDRMute2, CameraValueSlider, HiResolutionToggle,
                       MiddleResolutionToggle, LowResolutionToggle, AntiAliasingNoToggle, AntiAliasing2XToggle,
                       AntiAliasing4XToggle, RenderLevel1Toggle, RenderLevel2Toggle, RenderLevel3Toggle,
                       RenderLevel4Toggle, RenderLevel5Toggle, RenderSettingLevelMask))
BOOST_DESCRIBE_STRUCT(SettingsUIControl::BattleHooks, (),
                      (ProcessRealShadows, ProcessSceneEffectChange, GetStarCount, GetConditionString,
                       GetConditionProgressString))
GAME_HOOKS(SettingsUIControl, Battle);
