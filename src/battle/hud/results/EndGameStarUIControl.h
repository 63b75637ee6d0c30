#pragma once

#include "battle/screens/stage/StarConditionControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The first screen after a won stage with star conditions: the stage name,
// the clear time, the best combo, one row per condition, the stars earned
// with the diamonds that first-time stars bring, and Perfect or Clear. It
// sends nothing; the continue button hands over to the reward screen, which
// it loads hidden at its first start so that continuing only shows it.
//
// Reads the stage description, the battle statistics and the account's
// record of the stage as it was before the report; changes none of them.
// Lives in the battle scene's panel registry. Main thread only.
class EndGameStarUIControl : public UIPanel<EndGameStarUIControl> {
 public:
  static constexpr std::string_view kTypeName = "EndGameStarUIControl";
  static constexpr std::string_view Name = "UI/Stage/EndGameStarUIControl";

  std::string WinSound = "music_win";
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Text> HitText;
  std::vector<engine::Ref<StarConditionControl>> StarList;
  std::vector<engine::Ref<engine::GameObject>> StarAnimationList;
  float ShowStarDeltaTime = 2;
  float StarInterval = 0.5f;
  std::vector<engine::Ref<engine::GameObject>> DiamondList;
  std::vector<engine::Ref<engine::Text>> DiamondTextList;
  engine::Ref<engine::GameObject> PerfectObj;
  engine::Ref<engine::GameObject> ClearObj;
  engine::Ref<engine::GameObject> ClickObj;
  engine::Ref<engine::GameObject> ContinueButton;
  float ContinuousFightWaitTime = 3;

  static void ShowPanel();
  // The registry holds the panel, shown or hidden.
  static bool IsShow();
  // Its object is active: what the back key asks.
  static bool IsShowing();

  // Hides this screen and shows the reward screen.
  void OnContinue();

  // Whole seconds as "mm:ss"; minutes are not wrapped at the hour.
  static std::string FormatTime(int inSeconds);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Task CoShow();
};
BOOST_DESCRIBE_STRUCT(EndGameStarUIControl, (UIPanel<EndGameStarUIControl>),
                      (WinSound, TitleText, TimeText, HitText, StarList, StarAnimationList, ShowStarDeltaTime,
                       StarInterval, DiamondList, DiamondTextList, PerfectObj, ClearObj, ClickObj, ContinueButton,
                       ContinuousFightWaitTime))
