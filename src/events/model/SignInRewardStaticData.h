#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A row of the old weekly sign-in table. It has a loader but no entry in the
// table registry: the seven-day rewards come from the server now. Rows of
// type "FirstWeek" form one list, rows of type "Week" one list per stage
// condition.
struct SignInRewardStaticData {
  static constexpr std::string_view SignInType_FirstWeek = "FirstWeek";
  static constexpr std::string_view SignInType_Week = "Week";

  std::string _id;
  std::string Type;
  int32_t WeekDay = 0;
  std::string StageCondition = "0";
  std::string DropID;
  std::string Name;
  std::string Icon;

  static std::vector<SignInRewardStaticData> s_FirstWeek;
  // By the numeric stage condition.
  static std::map<int32_t, std::vector<SignInRewardStaticData>> s_Week;

  // Without IsFouce, loaded rows are kept. A stage condition that is no
  // number leaves its row out (logged). False for an empty text.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // The first-week list for "FirstWeek"; for "Week" the list of the largest
  // stage condition below inStageCondition. Null when there is none.
  static const std::vector<SignInRewardStaticData>* GetStaticDataByType(std::string_view inType,
                                                                        int32_t inStageCondition);
};
inline std::vector<SignInRewardStaticData> SignInRewardStaticData::s_FirstWeek;
inline std::map<int32_t, std::vector<SignInRewardStaticData>> SignInRewardStaticData::s_Week;
BOOST_DESCRIBE_STRUCT(SignInRewardStaticData, (), (_id, Type, WeekDay, StageCondition, DropID, Name, Icon))
