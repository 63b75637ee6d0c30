#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One quest of "StaticData/Quest": a daily quest, an achievement, a story
// quest, a carnival quest or a guild activity quest. A count quest compares
// the held value with Value; a keyed quest (Value2 1 or more) counts reports
// of the key in Value up to Value2.
//
// Filled on the table-parse thread; read on the main thread after the load.
// The pieces of VersionControl are cached by the main thread on first use.
struct QuestStaticData : StaticDataTable<QuestStaticData, int32_t> {
  enum class MainQuestType : int32_t { Normal = 0, Drama = 1, Carnival = 2, GuildActivity = 3 };

  static constexpr std::string_view IconPath = "Icon/Quest/";

  int32_t ID = 0;
  // A MainQuestType.
  int32_t MainType = 0;
  std::string TypeString;
  // Higher shows first.
  int32_t SortValue = 0;
  // A QuestType.
  int32_t Type = 0;
  int32_t Value = 0;
  int32_t Value2 = 0;
  std::string GuideCondition_Stage;
  // "==", ">=" or "<="; any other text never completes.
  std::string Condition = ">=";
  int32_t PreTasks = 0;
  std::string Title;
  std::string Info;
  // Above 0: a daily quest; otherwise an achievement.
  int32_t Days = 0;
  std::string Icon;
  std::string Drop;
  // Feature switches joined by "-", all of which must be on.
  std::string VersionControl;

  static constexpr auto KeyField = &QuestStaticData::ID;

  static const MapType& StaticDataMap() { return s_StaticDataMap; }
  static const QuestStaticData* GetQuestStaticData(int32_t inStaticID) { return GetStaticData(inStaticID); }

  // Rows that pass CheckVersion, in table order.
  static std::vector<const QuestStaticData*> GetAllQuests(std::string_view inVersionInfo);
  // Rows of the type, with no version test.
  static std::vector<const QuestStaticData*> GetAllQuestsByType(int32_t inType);
  // Carnival rows whose VersionControl text is exactly inVerID.
  static std::vector<const QuestStaticData*> GetAllCarnivalQuest(std::string_view inVerID);
  // Active rows whose Days is exactly 0.
  static int32_t GetAllAchievementCount(std::string_view inVersionInfo);

  // Every piece of VersionControl is a number whose bit is set in the
  // feature-switch text; a row without pieces is always active.
  bool CheckVersion(std::string_view inVersionInfo) const;
  const QuestStaticData* GetPreTaskStaticData() const { return PreTasks ? GetQuestStaticData(PreTasks) : nullptr; }
  // A server-saved achievement whose pre-task counts the same thing (the
  // next step of a chain), damage rates excepted.
  bool IsNeedInheritPreTask() const;
  // Keeps the best reported value instead of adding reports up.
  bool IsNonAccumulateQuest() const;
  std::string TitleName() const;
  std::string IconFullName() const { return std::string(IconPath) + Icon; }

 private:
  mutable std::optional<std::vector<std::string>> _VersionControlList;
};
BOOST_DESCRIBE_STRUCT(QuestStaticData, (),
                      (ID, MainType, TypeString, SortValue, Type, Value, Value2, GuideCondition_Stage, Condition,
                       PreTasks, Title, Info, Days, Icon, Drop, VersionControl))
