#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "quests/model/TeachingStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

class AccountManager;
class TeachingUIPanel;

// The tutorial driver: decides whether a tutorial may start, starts it on
// the tutorial panel, remembers which one runs, hides the panel while another
// screen covers its target, and offers the follow-up when one ends.
//
// One component on the application object for the whole run (added by the
// application's controllers), reached through Instance. A running tutorial
// refuses every further start, so of a list of offers only the first that
// passes its start test begins. The running id outlives the panel (panels go
// with every scene change): until it is reset or the tutorial ends, nothing
// else starts. Main thread only.
class TeachingControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TeachingControl";
  static constexpr std::string_view kLoadingFlag = "Teaching";
  static constexpr float kCoverCheckSeconds = 0.5f;

  // The driver on the application object; null before it is added.
  static TeachingControl* Instance();

  // The callers' form: the id as text (a wave's start-tutorial text). A text
  // that is not a number, or no driver, starts nothing.
  static void StartTeach(std::string_view inTeachingID);
  // Forgets the running tutorial id without touching the panel, so that a
  // new tutorial may start.
  static void ResetNowTeachingID();

  // The panel once it has been shown for a tutorial; null after the scene
  // that held it is gone.
  engine::Ref<::TeachingUIPanel> TeachingUIPanel;
  // Real seconds until the next cover check.
  float _NextUpdateTime = 0;
  bool _IsPause = false;
  int32_t _NowTeachingID = 0;

  bool IsInTeaching() const { return _NowTeachingID != 0; }
  void StartTeach(int32_t inTeachingID);
  // The start test; the one side effect is saving a tutorial that a
  // finished tutorial disables.
  bool ActiveCheck(int32_t inTeachingID);
  // The panel's end callback, with the row the tutorial ended on.
  void OnFinish(const TeachingStaticData* inData);
  // Another screen is drawn over the current step's target.
  bool IsAnyUICover() const;

  // Forgets the driver, for a test's fresh runtime.
  static void ResetForTests();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static ::AccountManager* Root();
};
BOOST_DESCRIBE_STRUCT(TeachingControl, (engine::Behaviour), ())
