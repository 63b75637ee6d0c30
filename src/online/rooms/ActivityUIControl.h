#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>

struct ActivityStaticData;
struct SceneStaticData;

// The activity tile of the room screens' activity columns: the activity's
// name and reward text. None blanks it. Any text may be left out of the
// template. Main thread only.
class ActivityUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ActivityUIControl";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> RewardInfo;

  const ::ActivityStaticData* ActivityStaticData() const { return m_ActivityStaticData; }
  void SetActivityStaticData(const ::ActivityStaticData* inRow);

 private:
  const ::ActivityStaticData* m_ActivityStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(ActivityUIControl, (engine::Behaviour), (Name, RewardInfo))

// The stage card of the room screens' stage columns: the stage's name, its
// level range and the fight value it asks. None blanks it; Level is
// optional, and a screen may write its own text there after a fill.
// Main thread only.
class DayActivitySceneUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DayActivitySceneUI";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> FightValue;

  const ::SceneStaticData* SceneStaticData() const { return m_SceneStaticData; }
  void SetSceneStaticData(const ::SceneStaticData* inRow);

 private:
  const ::SceneStaticData* m_SceneStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(DayActivitySceneUI, (engine::Behaviour), (Name, Level, FightValue))
