#pragma once

#include "engine/core/Math.h"
#include "foundation/core/GameArea.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A camera set-up of the battle and lobby cameras. The battle cameras give it
// its fields; until then the build settings carry empty set-ups.
// A battle camera distance of the build settings; -1 leaves a value unset.
struct MiscCameraSetup {
  float Length = -1;
  float Height = -1;
  float TargetOffset = -1;
};
BOOST_DESCRIBE_STRUCT(MiscCameraSetup, (), (Length, Height, TargetOffset))

// An access code of the first-login chooser and the preset account it opens.
// Both are secrets of the build: never logged.
struct MiscPresetAccount {
  std::string Code;
  std::string AID;
};
BOOST_DESCRIBE_STRUCT(MiscPresetAccount, (), (Code, AID))

// The build's settings are read from one flat JSON object; they are grouped
// into these parts only because one description holds a limited number of
// fields.
struct MiscStartSetting {
  ::GameArea GameArea = ::GameArea::Global;
  bool EditorRunAssetBundle = false;
  std::string InitScene = "1";
  std::string S1_0_CharacterID = "39003";
  bool AutoLanguage = false;
  Languages DefaultLanguage = Languages::ENG;
  bool CanGoogleLogin = false;
  bool CanLogout = false;
  bool CanUseDiamondSummon = false;
  bool UseEngineAD = true;
  std::string StoreURL = "https://play.google.com/store/apps/details?id=com.example.actionrpg";
  std::string WebClientID = "000000000000-0123456789abcdefghijklmnopqrstuv.apps.googleusercontent.com";
  // The Korea publisher's sites of its terms and of its privacy policy:
  // scheme and host; the pages' paths are the game's own. Empty: the game's
  // own web host serves them (PageHost).
  std::string HaldenTermsHost = "https://www.example.co.kr";
  std::string HaldenPrivacyHost = "https://www.example.co.kr";
  // Analytics stays off while this is empty.
  std::string TapDB_AppKey;
  // The application id the China publisher assigned to this game.
  std::string TaskelAppID = "39485726";
  std::string AdMod_Android_AppID;
  std::string AdMod_Android_AdID;
  std::string AdMod_Ios_AppID;
  std::string AdMod_Ios_AdID;
  std::string EntryIP = "127.0.0.1";
  int EntryPort = 6620;
  // The room-protocol version this client speaks; the room server turns
  // away a create or join of another.
  std::string RoomServerVersion = "roomproto";
  std::int64_t EngineNetID = 100200;
  // The codes are matched exactly, so a build lists each in every spelling
  // it accepts.
  std::vector<MiscPresetAccount> PresetAccounts;
};
BOOST_DESCRIBE_STRUCT(MiscStartSetting, (),
                      (GameArea, EditorRunAssetBundle, InitScene, S1_0_CharacterID, AutoLanguage, DefaultLanguage,
                       CanGoogleLogin, CanLogout, CanUseDiamondSummon, UseEngineAD, StoreURL, WebClientID,
                       HaldenTermsHost, HaldenPrivacyHost,
                       TapDB_AppKey, TaskelAppID, AdMod_Android_AppID, AdMod_Android_AdID, AdMod_Ios_AppID, AdMod_Ios_AdID,
                       EntryIP, EntryPort, RoomServerVersion, EngineNetID, PresetAccounts))

// Materials, templates and the auto-play state graph are held as resource
// paths; their loaders resolve them when they are first used. Empty means
// none.
struct MiscBattleSetting {
  float RotationSpeed = 10;
  float MonsterRotationMotionAngle = 20;
  float AutoAimDistance = 10;
  float FlashTime = 0.3f;
  float FlashValue = 15;
  engine::Color FreezeColor;
  float FreezeFlashValue = 3.5f;
  engine::Color PowerBodyColor;
  float PowerBodyFlashValue = 3.5f;
  float HitShakeWave = 0.1f;
  int HitShakePeriod = 2;
  float HitShakeValue = 20;
  float HitShakeTime = 0.2f;
  float HitShakeFrg = 150;
  engine::Vector3 HitTextScale{0.8f, 1.05f, 1};
  engine::Vector3 CriticalHitTextScale{1.9f, 2.1f, 1};
  float BuffTextHeight = 15;
  engine::Color HitColor = engine::Color::white();
  engine::Color CriticalHitColor{1, 1, 0.4f, 1};
  // Hits taken by the player's side, and heals and life steal.
  engine::Color HurtHitColor{1, 0.3f, 0.2f, 1};
  engine::Color BuffHitColor{0.3f, 1, 0.3f, 1};
  float HitShowHPBarTime = 6;
  bool DeadChangePlayer = true;
  bool TransparentPlayer = false;
  std::string DeadMaterial;
  std::string TranslucentMaterial;
  std::string FalseShadow;
  std::string ArrowDirectionProjector;
  std::string OnBloodObjectEffect;
  std::string SkillTipButtonEffect;
  std::string AutoPlayAI;
  float CacheSkillCTime = 2;
  float CacheSkillCTime_PointDisplay = 0.5f;
};
BOOST_DESCRIBE_STRUCT(MiscBattleSetting, (),
                      (RotationSpeed, MonsterRotationMotionAngle, AutoAimDistance, FlashTime, FlashValue, FreezeColor,
                       FreezeFlashValue, PowerBodyColor, PowerBodyFlashValue, HitShakeWave, HitShakePeriod,
                       HitShakeValue, HitShakeTime, HitShakeFrg, HitTextScale, CriticalHitTextScale, BuffTextHeight,
                       HitColor, CriticalHitColor, HurtHitColor, BuffHitColor, HitShowHPBarTime, DeadChangePlayer, TransparentPlayer, DeadMaterial,
                       TranslucentMaterial, FalseShadow, ArrowDirectionProjector, OnBloodObjectEffect,
                       SkillTipButtonEffect, AutoPlayAI, CacheSkillCTime, CacheSkillCTime_PointDisplay))

struct MiscCameraSetting {
  float CameraFloorFarPlane = 2000;
  float CameraMoveSpeed = 3;
  float CameraRotationSpeed = 4;
  float CameraZoomInSpeed = 9;
  float CameraZoomOutSpeed = 15;
  float CameraPreTargetLen = 3;
  // Bloom threshold, and the strength that the player's HDRValue scales.
  float CameraHDRThreshold = 0.6f;
  float CameraHDRMaxIntensity = 2.5f;
  float RollOperatorSpeed = 85;
  MiscCameraSetup CameraSetting;
  MiscCameraSetup CameraSettingNear;
  MiscCameraSetup ChangeModelCameraSetting;
  MiscCameraSetup AIPVPCameraSetting;
  float AIPVPCameraFOV = 32;
  float CameraRateToTargetHeight = 0.2f;
};
BOOST_DESCRIBE_STRUCT(MiscCameraSetting, (),
                      (CameraFloorFarPlane, CameraMoveSpeed, CameraRotationSpeed, CameraZoomInSpeed,
                       CameraZoomOutSpeed, CameraPreTargetLen, CameraHDRThreshold, CameraHDRMaxIntensity,
                       RollOperatorSpeed, CameraSetting, CameraSettingNear, ChangeModelCameraSetting,
                       AIPVPCameraSetting, AIPVPCameraFOV, CameraRateToTargetHeight))

struct MiscAudioSetting {
  // Music level, multiplied by the player's volume.
  float BGMVolume = 0.5f;
  float DialogBGMVolume = 0.25f;
  float AudioVolume = 1;
  int AudioLimitCount = 10;
  bool AudioIs3D = true;
  float Audio3DMax = 70;
  float Audio3DMin = 9;
};
BOOST_DESCRIBE_STRUCT(MiscAudioSetting, (),
                      (BGMVolume, DialogBGMVolume, AudioVolume, AudioLimitCount, AudioIs3D, Audio3DMax, Audio3DMin))

// Sprites and effect templates are resource paths, as in the battle part.
struct MiscUISetting {
  float IphoneXOffset = 37;
  bool TestIphoneX = false;
  int Live2DRenderSize = 1024;
  std::vector<engine::Color> ItemColor;
  std::vector<engine::Color> ElementColor;
  // Light, dark, fire, water, thunder, wind.
  std::vector<std::string> ElementSprites;
  // Open star, closed star.
  std::vector<std::string> Stars;
  std::vector<std::string> RankUpDown;
  std::vector<std::string> HoleSpriteList;
  std::vector<std::string> IconHoleSpriteList;
  // One per hero index: default model part names joined by '-'.
  std::vector<std::string> DefaultPartNamesByRole;
  std::string Fx_GetItem;
  std::string Fx_GetItem_Gold;
  std::string FX_UI_ItemUP;
  std::string FX_UI_ItemUP_2;
  std::string FX_UI_ItemUP_3;
  std::string FX_UI_ItemUP_4;
  // Under a hero slot whose piece the one-key level-up raised.
  std::string FX_UI_ItemUP_5;
  std::string FX_UI_ClassUP;
  std::string FX_UI_Role_Summon;
  std::string FX_UI_Role_AddExp;
  std::string FX_UI_Role_AddClass;
  std::string FX_UI_Role_EquipAddExp;
  std::string FX_UI_Pet_Summon;
  std::string FX_UI_Pet_AddExp;
  std::string FX_UI_Pet_AddClass;
  std::string FX_UI_UnLock;
};
BOOST_DESCRIBE_STRUCT(MiscUISetting, (),
                      (IphoneXOffset, TestIphoneX, Live2DRenderSize, ItemColor, ElementColor, ElementSprites, Stars,
                       RankUpDown, HoleSpriteList, IconHoleSpriteList, DefaultPartNamesByRole, Fx_GetItem,
                       Fx_GetItem_Gold, FX_UI_ItemUP, FX_UI_ItemUP_2, FX_UI_ItemUP_3, FX_UI_ItemUP_4, FX_UI_ItemUP_5,
                       FX_UI_ClassUP,
                       FX_UI_Role_Summon, FX_UI_Role_AddExp, FX_UI_Role_AddClass, FX_UI_Role_EquipAddExp,
                       FX_UI_Pet_Summon, FX_UI_Pet_AddExp, FX_UI_Pet_AddClass, FX_UI_UnLock))

// The build's configuration: edition, default language, service switches and
// ids, and the tuning values and shared assets of battle, cameras, audio and
// UI. Shipped as the settings asset "MiscSetting" and read everywhere;
// nothing writes it at run time but the cached square of AutoAimDistance.
//
// Loaded on first use of Instance and kept for the process; main thread only.
struct MiscSetting : MiscStartSetting, MiscBattleSetting, MiscCameraSetting, MiscAudioSetting, MiscUISetting {
  // The asset, or the defaults above when it is missing or unreadable.
  static MiscSetting& Instance();
  static void ResetForTests();
  // The scheme and host of a page setting: the setting, or the game's own
  // web host (the game server's address) where it is empty.
  static std::string PageHost(const std::string& inSetting);

  bool CanTaskelLogin() const { return GameArea == ::GameArea::Taskel; }
  bool CanVerrinLogin() const { return GameArea == ::GameArea::SouthAsia; }

  float GetSqrAutoAimDistance();
  Languages GetDefaultLanguage() const;
  std::vector<std::string> GetDefaultPartNameListByRole(int inRoleIndex) const;

  // Element types of buffs and debuffs (None 0, Physical_Buff 1 ... Wind_Buff
  // 7, Physical_Debuff 8 ... Wind_Debuff 14) to the icon's resource path;
  // empty when the type has no icon or the list is short.
  std::string GetElementIcon(int inElementType) const;
  std::string GetStarIcon(bool isOpen) const;

  // Not part of the asset.
  float SqrAutoAimDistance = 0;
};
BOOST_DESCRIBE_STRUCT(MiscSetting, (MiscStartSetting, MiscBattleSetting, MiscCameraSetting, MiscAudioSetting,
                                    MiscUISetting),
                      ())
