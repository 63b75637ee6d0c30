#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIFollow3DControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

class CharacterControl;
class GameCameraControl;

// The overhead HP bar of one combatant, made by the HP-bar canvas and kept in
// the combatant's BloodUI. After all movement of the frame it shows the HP
// share with a slider that trails losses, the shield, the camp colour and
// the camera's target tip, and it sits over the combatant.
//
// A bar that is not always shown appears for HitShowHPBarTime after each hit
// and while its combatant is the camera's target. The name label is moved
// out to the bar's grandparent on the first frame (so the bars' draw order
// does not cover names) and lives and dies with the bar.
//
// Main thread only.
class BloodControl : public UIFollow3DControl {
 public:
  static constexpr std::string_view kTypeName = "BloodControl";
  // Below the HP share plus this the trailing slider jumps instead of easing.
  static constexpr float kFollowJump = 0.03f;
  static constexpr float kFollowSpeed = 1.5f;
  // The lookup of a combatant on the followed object gives up after this many
  // misses.
  static constexpr int32_t kMaxNotFound = 2;
  static constexpr engine::Color kOwnCampColor{1, 0.92f, 0.016f, 1};
  static constexpr engine::Color kOtherCampColor{1, 0, 0, 1};

  engine::Ref<engine::Slider> HPSlider;
  engine::Ref<engine::Slider> FollowSlider;
  engine::Ref<engine::Slider> ShellSlider;
  engine::Ref<engine::Image> TargetTip;
  engine::Ref<engine::Text> HPText;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> ColorImage;
  // The combatant it follows; set by its maker, or found on Follow3D.
  engine::Ref<CharacterControl> TargetCharacter;
  int32_t NotFoundCount = 0;
  engine::Ref<::GameCameraControl> GameCameraControl;
  // Shown all the time, not only after hits.
  bool IsAlwaysShow = false;
  // Play-clock time until which the last hit keeps the bar shown.
  float HitTime = 0;
  // Hits taken since the bar was made.
  int32_t HitCount = 0;

  // An empty name hides the label.
  void SetName(const std::string& inName);
  void OnHit();
  void OnTargetSet();
  // An always-shown bar is shown again; any other waits for the next hit.
  void OnReset();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void FindCharacter();
  void UpdateTargetTip(const CharacterControl& inCharacter);
  void UpdateHP(const CharacterControl& inCharacter);
  void PlaceName();
  bool m_Started = false;
};
BOOST_DESCRIBE_STRUCT(BloodControl, (UIFollow3DControl),
                      (HPSlider, FollowSlider, ShellSlider, TargetTip, HPText, Name, ColorImage, IsAlwaysShow))
