#pragma once

#include "events/model/ActivityGroupSetting.h"
#include "foundation/core/DateTime.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class AccountManager;
struct WWWError;

// The timed activities of one login: their settings, attempts and resets.
// Owned by the account root it is made with. Main thread only.
class ActivityManager {
 public:
  // The login answer's key of the server's activity definitions.
  static constexpr std::string_view ServerActivityKey = "SActivity";
  // Hours the activity clock runs ahead of the game clock; the activities'
  // own settings may move it, none does yet.
  static inline int TimeShift = 0;

  explicit ActivityManager(::AccountManager* inAccountManager);
  virtual ~ActivityManager() = default;

  ::AccountManager* AccountManager = nullptr;
  // The server's rotations ("ActivityHandler.QueryAcivitySettings"); none
  // until they arrive.
  std::shared_ptr<::ActivityGroupSettingContainer> ActivityGroupSettingContainer;

  // "ActivityHandler.QueryActivityContainer" and
  // "ActivityHandler.QueryOutcastContainer". The activities come with their
  // own work; until then each answers at once with no error and no data.
  virtual void QueryActivityContainer(std::function<void(const WWWError*)> inCallback);
  virtual void QueryOutcastEndTimeList(std::function<void(const WWWError*)> inCallback);

  // The end of each side-story area by area id, from the server's list.
  std::map<std::string, DateTime, std::less<>> OutcastEndTimes;
  // The end of the side-story area; now for an area the list does not hold.
  DateTime GetOutcastEndTime(std::string_view inAreaID) const;
};
