/*
 * Shows the game's settings and stores each change, both in the lobby and as the battle's pause
 * menu. ShowSettingPanel opens the panel and Reset arranges it for one of the two places, pausing
 * the game in battle; RefreshInfo then draws the stored values without firing the change handlers.
 * Each handler reads its own control, writes to the shared CustomSetting and, where the picture or
 * sound depends on it, applies the result. Battle code is reached through hooks that may be empty,
 * so they are tested before use. OnContinue closes the panel and lifts the pause.
 */
#include "lobby/settings/SettingsUIControl.h"

#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "gm/screens/DebugInfoUI.h"
#include "gm/screens/GmCmdUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "quests/screens/TeachingUIPanel.h"
#include "sdk/LocalNotificationNew.h"
#include "sdk/screens/HaldenContractPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>

namespace {

// Answers false while the application or the account root is missing, so features tied to a
// version stay hidden until the version data can be asked.
bool IsVersionActive(std::string_view inID) {
  GameControl* game = GameControl::Existing();
  const ::VersionControlManager* manager = game && game->AccountManager ? game->VersionControlManager() : nullptr;
  return manager && manager->IsVersionActive(inID);
}

bool IsBattleState() {
  GameControl* game = GameControl::Existing();
  return game && game->CurrentGameState() == GameControl::GameState::BattleState;
}

// The service is a function that may not be set; without it no battle is taken to exist.
bool BattleExists() {
  const auto& exists = AppServices::Current().BattleStageControl.Exists;
  return exists && exists();
}

// A toggle not present in the layout counts as off, so handlers need no null test of their own.
bool IsOn(const engine::Ref<engine::Toggle>& inToggle) { return inToggle && inToggle->isOn(); }

void SetOn(const engine::Ref<engine::Toggle>& inToggle, bool inOn) {
  // Drawing the stored values must not store them again.
  if (inToggle) inToggle->SetIsOnWithoutNotify(inOn);
}

// Like SetOn, writes without notifying, so drawing a stored volume does not run the slider's
// handler.
void SetSlider(const engine::Ref<engine::Slider>& inSlider, float inValue) {
  if (inSlider) inSlider->SetValueWithoutNotify(inValue);
}

// A missing slider reads as 0, which the mute icons treat as silent.
float SliderValue(const engine::Ref<engine::Slider>& inSlider) { return inSlider ? inSlider->value() : 0.0f; }

void ReapplyMusic() {
  if (SoundControl* sound = SoundControl::Existing()) sound->UpdateBGMVolumn();
}

}  // namespace

// One set of hooks for all panels. Each entry may be empty, so test it before the call, as the
// users below do.
SettingsUIControl::BattleHooks& SettingsUIControl::Battle() {
  static BattleHooks hooks;
  return hooks;
}

::CustomSetting& SettingsUIControl::Setting() {
  // The application's own settings come first whenever they exist. The fallback is a static
  // object, so the returned reference stays valid after the call.
  if (GameControl* game = GameControl::Existing(); game && game->CustomSetting) return *game->CustomSetting;
  // No application object: the settings still reach the preference store.
  static ::CustomSetting standalone;
  return standalone;
}

// The work sits in the callback because the panel may not exist yet when this is called. The
// controls are drawn first, then the render settings are applied, and the caller's callback sees a
// finished panel.
void SettingsUIControl::ShowSettingPanel(bool IsLobby, std::function<void(SettingsUIControl*)> inCallback) {
  UIPanel::ShowPanel([IsLobby, callback = std::move(inCallback)](SettingsUIControl* panel) {
    if (!panel) return;
    panel->Reset(IsLobby);
    Setting().SetRenderSetting();
    if (callback) callback(panel);
  });
}

void SettingsUIControl::HidePanel() {
  CanvasControl* canvas = Canvas();
  // Asks for the panel only if the canvas already holds it, so closing does nothing when the
  // settings were never opened.
  if (!canvas || !canvas->ContainPanel(Name)) return;
  canvas->GetPanelAsync<SettingsUIControl>(std::string(Name), [](SettingsUIControl* panel) {
    // Goes through OnContinue instead of just hiding the object, so a paused battle runs on.
    if (panel) panel->OnContinue();
  });
}

// Lobby and battle share one layout, and the flag picks which groups are visible. The pause set
// here for a battle is lifted again by OnContinue or OnReStart.
void SettingsUIControl::Reset(bool isLobby) {
  if (!isLobby) GameControl::PauseGame();
  SetOn(SettingTabButton, true);
  OnSettingsPanel();
  EngineHelper::SetActivity(LobbyButtons.get(), isLobby);
  EngineHelper::SetActivity(LabbyBg.get(), isLobby);
  EngineHelper::SetActivity(TabFunction.get(), isLobby);
  EngineHelper::SetActivity(BattleButtons.get(), !isLobby);
  EngineHelper::SetActivity(StarCondition.get(), !isLobby);

  const ::StageControl* stage = ::StageControl::Current();
  const LoadLevelInfo* level = stage ? stage->CurrentLevelInfo.get() : nullptr;
  const SceneStaticData* row = level ? level->StaticData() : nullptr;
  // Stage name, restart button and star rows need the level's table row; without one they keep
  // what they showed before.
  if (!isLobby && row) {
    EngineHelper::SetActivity(ReStartButton.get(), row->CanReStart);
    EngineHelper::SetTextValue(StageName.get(), row->SceneName());
    const std::string& id = level->SceneStaticID;
    BattleHooks& battle = Battle();
    // Without a hook "000" stands for three unfinished conditions.
    const std::string star = battle.GetStarCount ? battle.GetStarCount(id) : std::string("000");
    for (size_t i = 0; i < StarList.size(); ++i) {
      if (!StarList[i]) continue;
      // Conditions are counted from 1, the list and the star text from 0. With "101", row 0 shows
      // condition 1 as finished, row 1 shows condition 2 as open and row 2 shows condition 3 as
      // finished.
      const int number = static_cast<int>(i) + 1;
      const std::string condition = battle.GetConditionString ? battle.GetConditionString(id, number) : std::string();
      const std::string progress =
          battle.GetConditionProgressString ? battle.GetConditionProgressString(id, number) : std::string();
      // A row past the end of the star text is not finished.
      StarList[i]->SetCondition(condition, progress, i < star.size() && star[i] == '1', true);
    }
  }
  RefreshInfo();
}

// Redraws the whole panel from the stored settings. It is also run after a render preset is
// stored, since that can change many values at once.
void SettingsUIControl::RefreshInfo() {
  ::CustomSetting& setting = Setting();
  const bool gm = IsVersionActive(VersionControlManager::GMVerID);
  // The two buttons also appear in the editor, whereas the function group and the debug toggles
  // below need the version flag itself.
  EngineHelper::SetActivity(GmButton.get(), engine::Application::isEditor() || gm);
  EngineHelper::SetActivity(Gm2Button.get(), engine::Application::isEditor() || gm);
  EngineHelper::SetActivity(GmFunction.get(), gm);
  EngineHelper::SetActivity(FPSToggle.get(), gm);
  EngineHelper::SetActivity(LoadingLogToggle.get(), gm);
  EngineHelper::SetActivity(MemoryToggle.get(), gm);

  SetSlider(AudioSlider, setting.AudioVolume());
  SetSlider(MusicSlider, setting.BGMVolume());
  // The icons are read back from the sliders, so the sliders must be set first.
  EngineHelper::SetActivity(AudioMute1.get(), SliderValue(AudioSlider) == 0);
  EngineHelper::SetActivity(AudioMute2.get(), SliderValue(MusicSlider) == 0);
  SetSlider(HDRSlider, setting.HDRValue());
  if (HDRSlider) HDRSlider->interactable = setting.HDREnable();
  EngineHelper::SetActivity(HDRMute1.get(), !setting.HDREnable());
  EngineHelper::SetActivity(HDRMute2.get(), !setting.HDREnable());
  SetSlider(CameraValueSlider, setting.CameraValue());

  SetOn(FPSToggle, setting.IsShowFPS());
  SetOn(MemoryToggle, setting.IsShowMemInfo());
  SetOn(LoadingLogToggle, setting.IsShowLoadingLog());
  SetOn(LoadingLogToggle_GameObject, setting.IsShowLL_GameObject());
  SetOn(LoadingLogToggle_AudioClip, setting.IsShowLL_AudioClip());
  SetOn(LoadingLogToggle_Texture2D, setting.IsShowLL_Texture2D());
  SetOn(LoadingLogToggle_Sprite, setting.IsShowLL_Sprite());
  SetOn(LoadingLogToggle_AnimationEvent, setting.IsShowLL_AnimationEvent());
  SetOn(ToonLineToggle, setting.ToonLine());
  SetOn(AnimationZoomToggle, setting.AnimationZoom());
  SetOn(AutoTargetToggle, setting.IsAutoTarget());
  SetOn(ShadowsToggle, setting.IsRealShadow());
  SetOn(EffectToggle, setting.IsShowEffect());
  SetOn(CampEffectToggle, setting.IsShowCampEffect());
  SetOn(SceneEffectToggle, setting.IsShowSceneEffect());
  SetOn(SmartJoystickToggle, setting.IsSmartJoystick());
  // The toggle means "not locked to 30", the reverse of the stored flag; OnFPS30 turns it round
  // again when storing.
  SetOn(NoLockFPS30Toggle, !setting.FPS30());
  SetOn(MarqueeToggle, setting.IsMarquee());
  SetOn(LocalNotificationToggle, setting.IsLocalNotification());

  const int resolution = setting.Resolution();
  SetOn(HiResolutionToggle, resolution == 1);
  SetOn(MiddleResolutionToggle, resolution == 0);
  // Each value other than 1 and 0 lands here, so one of the three toggles is lit whatever number
  // is stored. Anti-aliasing below works the same way with its highest choice.
  SetOn(LowResolutionToggle, resolution != 1 && resolution != 0);
  const int antiAliasing = setting.AntiAliasingLevel();
  SetOn(AntiAliasingNoToggle, antiAliasing == 0);
  SetOn(AntiAliasing2XToggle, antiAliasing == 1);
  SetOn(AntiAliasing4XToggle, antiAliasing != 0 && antiAliasing != 1);

  const int level = setting.RenderSettingLevel();
  // Level 0 leaves the detailed controls uncovered; the other levels are presets and put the mask
  // over them.
  EngineHelper::SetActivity(RenderSettingLevelMask.get(), level != 0);
  // The toggle's number is not the stored level: RenderLevel5Toggle stands for 0.
  // GetUIRenderSettingLevel has to keep the same pairing.
  SetOn(RenderLevel5Toggle, level == 0);
  SetOn(RenderLevel1Toggle, level == 1);
  SetOn(RenderLevel2Toggle, level == 2);
  SetOn(RenderLevel3Toggle, level == 3);
  SetOn(RenderLevel4Toggle, level != 0 && level != 1 && level != 2 && level != 3);

  RefreshMemberInfo();
}

void SettingsUIControl::OnSettingsPanel() {
  EngineHelper::SetActivity(MemberPanel.get(), false);
  EngineHelper::SetActivity(GameSettingsPanel.get(), true);
}

// Switches between silent and full. A slider at 0.4 goes to 0, and the next press gives 1.0, not
// 0.4, since the earlier volume is not kept.
void SettingsUIControl::OnAudio() {
  ::CustomSetting& setting = Setting();
  setting.SetAudioVolume(SliderValue(AudioSlider) > 0 ? 0.0f : 1.0f);
  engine::AudioListener::SetVolume(setting.AudioVolume());
  // Moved without notifying, so OnAudioSlider does not run and store the value a second time.
  SetSlider(AudioSlider, engine::AudioListener::volume());
  EngineHelper::SetActivity(AudioMute1.get(), SliderValue(AudioSlider) == 0);
}

// Same switch as OnAudio, but the music player has to be told to take up the new volume.
void SettingsUIControl::OnMusicMute() {
  ::CustomSetting& setting = Setting();
  setting.SetBGMVolume(SliderValue(MusicSlider) > 0 ? 0.0f : 1.0f);
  ReapplyMusic();
  SetSlider(MusicSlider, setting.BGMVolume());
  EngineHelper::SetActivity(AudioMute2.get(), SliderValue(MusicSlider) == 0);
}

void SettingsUIControl::OnAudioSlider() {
  ::CustomSetting& setting = Setting();
  setting.SetAudioVolume(SliderValue(AudioSlider));
  engine::AudioListener::SetVolume(setting.AudioVolume());
  EngineHelper::SetActivity(AudioMute1.get(), SliderValue(AudioSlider) == 0);
  // The music volume is worked out again after a change of the overall volume too.
  ReapplyMusic();
}

void SettingsUIControl::OnMusicSlider() {
  Setting().SetBGMVolume(SliderValue(MusicSlider));
  EngineHelper::SetActivity(AudioMute2.get(), SliderValue(MusicSlider) == 0);
  ReapplyMusic();
}

void SettingsUIControl::OnHDR() {
  ::CustomSetting& setting = Setting();
  setting.SetHDREnable(!setting.HDREnable());
  // The value slider can be moved only while HDR is on, matching what RefreshInfo draws.
  if (HDRSlider) HDRSlider->interactable = setting.HDREnable();
  EngineHelper::SetActivity(HDRMute1.get(), !setting.HDREnable());
  EngineHelper::SetActivity(HDRMute2.get(), !setting.HDREnable());
  setting.SetRenderSetting();
}

void SettingsUIControl::OnHDRSlider() {
  Setting().SetHDRValue(SliderValue(HDRSlider));
  Setting().SetRenderSetting();
}

void SettingsUIControl::OnCameraValueSlider() { Setting().SetCameraValue(SliderValue(CameraValueSlider)); }

void SettingsUIControl::OnResolution(engine::Toggle* inToggle) {
  // A toggle that has just been switched off is ignored, so in a change from one choice to another
  // only the new one is stored.
  if (!inToggle || !inToggle->isOn()) return;
  // Low is the starting value. The last branch rejects a toggle that is none of the three, so an
  // unrelated one cannot store low by accident.
  int value = CustomSetting::LowResolutionValue;
  if (inToggle == HiResolutionToggle.get()) value = 1;
  else if (inToggle == MiddleResolutionToggle.get()) value = 0;
  else if (inToggle != LowResolutionToggle.get()) return;
  Setting().SetResolution(value);
  Setting().SetRenderSetting();
}

void SettingsUIControl::OnAntialiasing(engine::Toggle* inToggle) {
  if (!inToggle || !inToggle->isOn()) return;
  // Stores 0, 1 or 2 for the three choices, with the same rejection of unrelated toggles as
  // OnResolution.
  int value = 2;
  if (inToggle == AntiAliasingNoToggle.get()) value = 0;
  else if (inToggle == AntiAliasing2XToggle.get()) value = 1;
  else if (inToggle != AntiAliasing4XToggle.get()) return;
  Setting().SetAntiAliasingLevel(value);
  Setting().SetRenderSetting();
}

// Turns a field name into its toggle. An unknown name does nothing, and a toggle missing from the
// layout is stopped by the null test in OnResolution.
void SettingsUIControl::OnResolutionToggle(std::string_view inField) {
  if (inField == "HiResolutionToggle") OnResolution(HiResolutionToggle.get());
  else if (inField == "MiddleResolutionToggle") OnResolution(MiddleResolutionToggle.get());
  else if (inField == "LowResolutionToggle") OnResolution(LowResolutionToggle.get());
}

void SettingsUIControl::OnAntialiasingToggle(std::string_view inField) {
  if (inField == "AntiAliasingNoToggle") OnAntialiasing(AntiAliasingNoToggle.get());
  else if (inField == "AntiAliasing2XToggle") OnAntialiasing(AntiAliasing2XToggle.get());
  else if (inField == "AntiAliasing4XToggle") OnAntialiasing(AntiAliasing4XToggle.get());
}

// The first lit toggle in this order wins. Level 4 is the remainder, so it is also the answer when
// none is lit or the toggles are missing.
int SettingsUIControl::GetUIRenderSettingLevel() const {
  if (IsOn(RenderLevel5Toggle)) return 0;
  if (IsOn(RenderLevel1Toggle)) return 1;
  if (IsOn(RenderLevel2Toggle)) return 2;
  if (IsOn(RenderLevel3Toggle)) return 3;
  return 4;
}

// The argument is ignored and the level is read from the toggles. With 2 stored and only
// RenderLevel3Toggle lit, 3 is stored and the panel redrawn.
void SettingsUIControl::OnRenderSettingLevel(int /*inLevel*/) {
  const int level = GetUIRenderSettingLevel();
  // Stops the calls that bring no change, so a preset is not applied again for the level already
  // in force.
  if (level == Setting().RenderSettingLevel()) return;
  // Storing applies the preset; the controls under the mask then show it.
  Setting().SetRenderSettingLevel(level);
  RefreshInfo();
}

void SettingsUIControl::OnFPS30() {
  Setting().SetFPS30(!IsOn(NoLockFPS30Toggle));
  Setting().SetRenderSetting();
}

void SettingsUIControl::OnRealShadows() {
  Setting().SetIsRealShadow(IsOn(ShadowsToggle));
  // A running battle takes up the change at once through its hook; elsewhere the value is just
  // stored.
  if (IsBattleState() && Battle().ProcessRealShadows) Battle().ProcessRealShadows();
}

void SettingsUIControl::OnEffect() {
  Setting().SetIsShowEffect(IsOn(EffectToggle));
  Setting().SetRenderSetting();
}

void SettingsUIControl::OnCampEffect() { Setting().SetIsShowCampEffect(IsOn(CampEffectToggle)); }

void SettingsUIControl::OnSceneEffect() {
  Setting().SetIsShowSceneEffect(IsOn(SceneEffectToggle));
  if (IsBattleState() && Battle().ProcessSceneEffectChange) Battle().ProcessSceneEffectChange();
  Setting().SetRenderSetting();
}

void SettingsUIControl::OnAutoTarget() { Setting().SetIsAutoTarget(IsOn(AutoTargetToggle)); }
void SettingsUIControl::OnSmartJoystick() { Setting().SetIsSmartJoystick(IsOn(SmartJoystickToggle)); }
void SettingsUIControl::OnAnimationZoom() { Setting().SetAnimationZoom(IsOn(AnimationZoomToggle)); }

void SettingsUIControl::OnToonLine() {
  // Compared before the new value is stored, otherwise the two would match and the message would
  // never appear.
  if (Setting().ToonLine() != IsOn(ToonLineToggle))
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Setting_NextTime"));
  Setting().SetToonLine(IsOn(ToonLineToggle));
}

void SettingsUIControl::OnMarquee() {
  Setting().SetIsMarquee(IsOn(MarqueeToggle));
  // Lets an open lobby take up the new choice right away.
  if (LobbyMainUIControl* main = LobbyMainUIControl::Instance()) main->ReSetMarquee();
}

void SettingsUIControl::OnLocalNotification() {
  const bool on = IsOn(LocalNotificationToggle);
  Setting().SetIsLocalNotification(on);
  // Switching off also stops the notification control; switching on only stores the choice here.
  if (!on) {
    if (GameControl* game = GameControl::Existing(); game && game->LocalNotificationControl)
      game->LocalNotificationControl->Stop();
  }
  // The confirmation message is shown in this area alone; elsewhere the change is silent. The text
  // for switching on includes a date.
  if (MiscSetting::Instance().GameArea != GameArea::Korea) return;
  const std::string text = on ? TextSource::GetFormat("UI_Setting_PushOn", HaldenContractPanel::SaveDateString())
                              : TextSource::Get("UI_Setting_PushOff");
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), text);
}

void SettingsUIControl::OnFPS() {
  Setting().SetIsShowFPS(IsOn(FPSToggle));
  IsOn(FPSToggle) ? DebugInfoUI::Show() : DebugInfoUI::Hide();
}

void SettingsUIControl::OnMemory() {
  Setting().SetIsShowMemInfo(IsOn(MemoryToggle));
  IsOn(MemoryToggle) ? DebugInfoUI::Show() : DebugInfoUI::Hide();
}

void SettingsUIControl::OnLoadingLog() {
  Setting().SetIsShowLoadingLog(IsOn(LoadingLogToggle));
  IsOn(LoadingLogToggle) ? PrintLogUIControl::Show() : PrintLogUIControl::Hide();
}

void SettingsUIControl::OnLoadingLog_GameObject() { Setting().SetIsShowLL_GameObject(IsOn(LoadingLogToggle_GameObject)); }
void SettingsUIControl::OnLoadingLog_AudioClip() { Setting().SetIsShowLL_AudioClip(IsOn(LoadingLogToggle_AudioClip)); }
void SettingsUIControl::OnLoadingLog_Texture2D() { Setting().SetIsShowLL_Texture2D(IsOn(LoadingLogToggle_Texture2D)); }
void SettingsUIControl::OnLoadingLog_Sprite() { Setting().SetIsShowLL_Sprite(IsOn(LoadingLogToggle_Sprite)); }
void SettingsUIControl::OnLoadingLog_AnimationEvent() {
  Setting().SetIsShowLL_AnimationEvent(IsOn(LoadingLogToggle_AnimationEvent));
}

void SettingsUIControl::OnGmCmdUI(bool isOn) {
  if (isOn) GmCmdUIControl::ShowPanel();
}

// The common way out, also used by HidePanel and Update. It resumes the game in the lobby as well,
// where Reset did not pause it.
void SettingsUIControl::OnContinue() {
  GameControl::ResumeGame();
  gameObject()->SetActive(false);
  // After the panel is hidden, so that the battle camera's bloom, off while
  // the settings show, comes back.
  Setting().SetRenderSetting();
}

// The resume does not depend on a stage being found, so the pause set by Reset is lifted in either
// case.
void SettingsUIControl::OnReStart() {
  if (::StageControl* stage = ::StageControl::Current()) stage->ReloadNowScene("");
  GameControl::ResumeGame();
}

void SettingsUIControl::OnBackToMain() {
  // Stays empty unless a normal battle is running. For a level with the ID "S12" it becomes
  // "NextStage-S12", which is passed to the service that asks about going back.
  std::string function;
  const ::StageControl* stage = ::StageControl::Current();
  const LoadLevelInfo* level = stage ? stage->CurrentLevelInfo.get() : nullptr;
  const SceneStaticData* row = level ? level->StaticData() : nullptr;
  if (BattleExists() && row && row->IsNormalBattle()) function = "NextStage-" + level->SceneStaticID;
  if (const auto& ask = AppServices::Current().StageControl.ProcessAskBackLobby) ask(function);
}

void SettingsUIControl::Update() {
  // The pause menu gives way to the tutorial.
  TeachingUIPanel* teaching = TeachingUIPanel::Instance();
  // The tutorial counts as open only if its parents are active too. Closing through OnContinue
  // also lifts the pause, so the battle does not stand still behind it.
  if (BattleExists() && teaching && teaching->gameObject()->activeInHierarchy()) OnContinue();
}
