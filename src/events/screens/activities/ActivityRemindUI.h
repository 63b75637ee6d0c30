#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct ActivityStaticData;

// A reminder dot over an activity: on an activity tile it watches that
// tile's row; on the lobby's two list buttons it watches every row the
// solo or the online list shows, collected once when the rotations have
// arrived. The dot is checked on its first frame and then once a minute,
// and stays hidden while its lock overlay is up.
//
// Main thread only.
class ActivityRemindUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ActivityRemindUI";
  static constexpr float kCheckInterval = 60;

  enum class ERemindActivityType { NetActivity = 0, NormalActivity = 1, None = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(ERemindActivityType, NetActivity, NormalActivity, None)

  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::Image> Remind;
  ERemindActivityType RemindActivityType = ERemindActivityType::None;
  std::vector<std::string> CheckActivitys;
  float LastUpdateTime = 0;

  // Any watched row deserves a dot (ids not in the table are passed over).
  bool CheckNeedRemind() const;
  // Whether that one row does.
  static bool CheckNeedRemind(const ::ActivityStaticData& inRow);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Task CollectListRows();
};
BOOST_DESCRIBE_STRUCT(ActivityRemindUI, (engine::Behaviour), (Lock, Remind, RemindActivityType, CheckActivitys))
