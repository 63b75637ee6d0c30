#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UseSkillInfo;

// The combo points beside the A/B buttons: A points that light with the
// steps of the normal chain, a B point with the name of the skill just cast,
// and an effect copy under each. The button set's policy shows every cast
// of the controlled hero here. One show runs at a time; a new one cancels
// it. Main thread only.
class BattleSkillPointUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleSkillPointUI";

  std::vector<engine::Ref<engine::GameObject>> APointList;
  engine::Ref<engine::GameObject> BPoint;
  // Made at start: the first under BPoint, then one under each A point.
  std::vector<engine::Ref<engine::GameObject>> _EffectList;
  // When positive, the play-clock time at which everything is hidden once.
  float PointDisplayTimeOut = 0;
  engine::Ref<engine::Text> SkillName;
  // Lit A points: -1 while a show starts, the count once an A show runs, 0
  // once the points went out.
  int32_t NowACount = -1;

  // Lights the first inACount A points and, for a B display, the B point
  // with the skill's name, for inShowTime (the build's CacheSkillCTime when
  // negative). inSkillInfo may be null (a display of collected steps).
  void DisplaySkillPoint(const UseSkillInfo* inSkillInfo, int inACount, bool inIsBUse, float inShowTime);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Task CoDisplay(std::string inName, int inACount, bool inIsBUse, float inShowTime);
  void HideAll();

  std::weak_ptr<engine::TaskState> m_Show;
};
BOOST_DESCRIBE_STRUCT(BattleSkillPointUI, (engine::Behaviour), (APointList, BPoint, PointDisplayTimeOut, SkillName))
