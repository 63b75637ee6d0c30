#pragma once

#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/BattleSkillPointUI.h"
#include "battle/hud/BloodControl.h"
#include "battle/hud/CharacterSkillButton.h"
#include "battle/hud/CDTimeControl.h"
#include "battle/hud/HPBarControl.h"
#include "battle/hud/JoystickControl.h"
#include "battle/model/DamageInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/TextToggle.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BreakObjectControl;
class CameraAnimatorControl;
class CharacterControl;
class GameCameraControl;

// The battle head-up display, one per battle scene, reached through the
// battle root. It holds references only: the scene owns every object it
// names, and the HP-bar canvas is a separate instance it keeps a handle to.
// Its per-frame work (the mission clock among it) stops while it is hidden.
//
// The skill buttons, the joystick, the HP bars and the skip panel are
// driven by their own controls; the HUD sets them up and forwards to them.
// Main thread only.
class BattleHUDControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleHUDControl";
  // The template the battle root instantiates under the panel root.
  static constexpr std::string_view Name = "UI/Battle/BattleHUDControl";

  // Below this share of the maximum HP the warning overlay shows.
  static constexpr float kWarningHPRate = 0.3f;
  // The star markers refresh at most this often; the mission clock every frame.
  static constexpr float kConditionInterval = 0.8f;
  static constexpr std::string_view ContinuousFightKey = "ContinuousFightToggle";

  BattleHUDControl();
  // The handlers the template's buttons and toggles name.
  static void RegisterHandlers();

  // The panel root's canvas, set by the battle root.
  engine::Ref<engine::Canvas> MainCanvas;
  engine::Ref<JoystickControl> MoveJoystick;
  engine::Ref<engine::GameObject> CameraTrackPanel;
  // The button that skips a cut-scene camera.
  engine::Ref<engine::GameObject> CameraTrackSkipButton;
  // The running cut-scene that hid the display; its skip button cancels it.
  engine::Ref<::CameraAnimatorControl> CameraAnimatorControl;
  engine::Ref<engine::GameObject> WarningHP;
  // Also pressed by auto fight, from the last to the first.
  std::vector<engine::Ref<CharacterSkillButton>> CharacterSkillButtons;
  engine::Ref<CDTimeControl> KingChangeCDTimeControl;
  engine::Ref<CDTimeControl> PetCDTimeControl;
  engine::Ref<engine::GameObject> PetSkillMaskObject;
  engine::Ref<engine::GameObject> BoostSkillMaskObject;
  engine::Ref<engine::Text> AddTime;
  engine::Ref<HPBarControl> BossHPBar;
  engine::Ref<HPBarControl> PlayerHPBar;
  std::vector<engine::Color> BossHPBarColors;
  // Per pet id, the play-clock time its skill is ready again; kept across
  // hero switches.
  std::map<std::string, float, std::less<>> _PetSkillCDTime;
  engine::Ref<engine::GameObject> PetCDObject;
  engine::Ref<engine::Image> OddsImage;
  // Sprite names: boss has the advantage, neutral, hero has the advantage.
  std::vector<std::string> OddsSpriteList;
  // Sprite names: Light .. Wind (element codes 9 .. 14), then the icon of
  // any other element.
  std::vector<std::string> ElementSpriteList;
  engine::Ref<TextToggle> AIButton;
  engine::Ref<engine::Image> Targeting;
  engine::Ref<engine::Image> EyeTargeting;
  engine::Ref<engine::Image> BossAttributeIcon;
  std::vector<engine::Ref<engine::GameObject>> TeachStageDefaultHideUIs;
  engine::Ref<::BattleHPBarCanvas> BattleHPBarCanvas;

  // The overhead bars shown.
  std::vector<engine::Ref<BloodControl>> BloodList;
  engine::Ref<WarriorsStyleControl> WarriorsButtonStyle;
  engine::Ref<WarriorsStyleControl> KingWarriorsButtonStyle;
  // The king set's own buttons.
  engine::Ref<engine::GameObject> KingChargeButton;
  engine::Ref<engine::GameObject> KingChangeButton;
  engine::Ref<engine::GameObject> KingAButton;
  engine::Ref<engine::GameObject> KingBButton;
  engine::Ref<engine::GameObject> ConditionStarRoot;
  std::vector<engine::Ref<engine::GameObject>> ConditionStarList;
  engine::Ref<engine::GameObject> PauseButton;
  engine::Ref<TextToggle> ContinuousFightToggle;
  // The button sets reach the combo points through the HUD.
  engine::Ref<::BattleSkillPointUI> BattleSkillPointUI;
  std::vector<engine::Ref<engine::GameObject>> AIHideParts;
  float UpdateConditionTime = 0;
  engine::Ref<engine::GameObject> TimeBg;
  engine::Ref<engine::Text> TimeText;

  // A floating number or text over a combatant, as asked for; drawing them
  // comes with the HUD.
  struct ShownHit {
    int64_t Damage = 0;
    bool IsBUFF = false;
    bool IsCriticalHit = false;
    std::string Text;
    engine::Ref<CharacterControl> Target;
  };
  std::vector<ShownHit> ShownHitValues;
  std::vector<ShownHit> ShownHitTexts;
  int32_t ChangeControlPlayerCount = 0;

  // Called once by the battle root right after it placed the template.
  void InitHUD();
  engine::Task CoStart();
  // The set-up for the main player; the battle start waits for it.
  engine::Task InitHUDSetting();
  // Feeds the mission clock every call and the star markers at most every
  // kConditionInterval.
  void UpdateConditionUI();
  bool Visiable() const;
  void set_Visiable(bool value);
  bool IsMonsterKingMode() const;
  void set_IsMonsterKingMode(bool value);
  // Kept on the level, not here.
  CharacterControl* Boss() const;
  void set_Boss(CharacterControl* value);
  ::GameCameraControl* GameCameraControl();

  // Both button sets, then every skill button, for the main player.
  void InitABButton();
  void LoadPetCDUI();
  void InitTimeUI();
  void OnAddTime(int inTime);
  void DiableAIHidePart();
  void HideDefaultUI_1_0_();
  void ProcessBattleBuff() {}
  void UIAutoPlay() {}

  void ChangePlayer();
  void RefreshHUDByChangeRole();
  void AutoPlay(bool bTurnOn);
  void OnAutoFight();
  void OnContinuousFightToggle();
  void OnPetSkillMaskClick();
  // The pet skill button: the follower casts, then the button shows the
  // skill runner's cooldown.
  void OnPetSkill();
  void RefreshPetCDTime();
  void OnBoostSkill();
  void OnClickHPItem();
  void OnPauseButtonClick();
  void OnExitButtonClick();
  void OnHelpButtonClick(bool IsShow);
  void OnResetHPButtonClick();
  void OnResetMPButtonClick();
  // The battle camera's next target, or the hero's facing without one.
  void OnForwardClick();
  // The cut-scene skip panel's skip button: ends the running cut-scene camera.
  void OnCloseCameraTrack();
  // The player input's charge.
  void OnChargeButtonClick();
  // The view controls turn the camera by hand, dropping its target; the
  // left one rolls it Right, the right one Left.
  void OnLeftViewDown();
  void OnRightViewDown();
  void OnLeftViewUp();
  void OnRightViewUp();

  BloodControl* CreateBloodUI(CharacterControl* inCharacter, float inShowHeight);
  ObjectBloodControl* CreateBreakBloodUI(BreakObjectControl* inBreakObject, float inShowHeight);
  // The canvas's number pool for the combatant; a new empty list without one.
  ::BattleHPBarCanvas::HitValuePool GetHitValueList(const CharacterControl* inCharacter, bool isCritical);

  // The combatant's bar leaves the list (the bar itself stays), and the
  // HP-bar canvas forgets it.
  void OnCharacterDestory(CharacterControl* inCharacter);
  // The magnitude of the hit's displayed damage over the combatant; kept
  // and handed to the HP-bar canvas when there is one.
  virtual void OnShowHitValue(const DamageInfo& inInfo, CharacterControl* inCharacter);
  virtual void OnShowHitText(const std::string& inText, CharacterControl* inCharacter);
  // The battle root switches to the living stand-by hero, then the HUD
  // follows the new hero.
  virtual void ProcessChangeControlPlayer();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<::GameCameraControl> _GameCameraControl;
};
BOOST_DESCRIBE_STRUCT(BattleHUDControl, (engine::Behaviour),
                      (MoveJoystick, WarningHP, CharacterSkillButtons, KingChangeCDTimeControl, PetCDTimeControl, PetSkillMaskObject,
                       BoostSkillMaskObject, AddTime, BossHPBar, PlayerHPBar, BossHPBarColors, PetCDObject, OddsImage,
                       OddsSpriteList, ElementSpriteList, AIButton, Targeting, EyeTargeting, BossAttributeIcon,
                       TeachStageDefaultHideUIs, WarriorsButtonStyle, KingWarriorsButtonStyle, KingChargeButton,
                       KingChangeButton, KingAButton, KingBButton, ConditionStarRoot, ConditionStarList, PauseButton,
                       ContinuousFightToggle, BattleSkillPointUI, AIHideParts, TimeBg, TimeText))
