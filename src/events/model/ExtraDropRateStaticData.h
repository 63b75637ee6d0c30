#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/StaticDataTable.h"
#include "items/model/DropMainStaticData.h"

#include <boost/describe.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/ExtraDropRate": a named set of drop tags whose drop
// rate a server event may raise.
//
// Loaded on the table-parse thread; the tag set is built on first use on the
// main thread and kept.
struct ExtraDropRateStaticData : StaticDataTable<ExtraDropRateStaticData, std::string> {
  std::string ID;
  std::string NameKey;
  // '-'-separated drop tags; empty pieces are dropped.
  std::string Tags;

  static constexpr auto KeyField = &ExtraDropRateStaticData::ID;

  const std::set<std::string, std::less<>>& TagSet() const;
  std::string Name() const;
  // ID, ": " and the name.
  std::string IDName() const;
  static std::vector<std::string> GetIDNameList();

  // Some given tag is in the set.
  bool CheckTags(const std::vector<std::string>& inTags) const;
  bool CheckTags(const std::vector<std::vector<std::string>>& inTagLists) const;

 private:
  mutable std::optional<std::set<std::string, std::less<>>> m_TagSet;
};
BOOST_DESCRIBE_STRUCT(ExtraDropRateStaticData, (), (ID, NameKey, Tags))

namespace Game {

// A server event that raises the drop rate of one tag set for a time, by a
// percentage or a factor. The client only keeps and reads such records.
struct ExtraDropRateData {
  enum class RateType : int32_t { plus = 0, multiplied = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(RateType, plus, multiplied)

  std::string _id;
  std::string StaticID;
  DateTime StartTime;
  // Exclusive.
  DateTime EndTime;
  DropMainStaticData::eDropType EDropType = DropMainStaticData::eDropType::Tag;
  RateType ERateType = RateType::plus;
  float Rate = 0.0f;

  const ExtraDropRateStaticData* StaticData() const;
  // False without a row.
  bool CheckTags(const std::vector<std::string>& inTags) const;
  bool CheckTags(const std::vector<std::vector<std::string>>& inTagLists) const;
  bool InTime() const;
  // "x 1.5" for a factor, "+ 50 %" for a percentage.
  std::string RateString() const;
};
BOOST_DESCRIBE_STRUCT(ExtraDropRateData, (), (_id, StaticID, StartTime, EndTime, EDropType, ERateType, Rate))

struct ExtraDropRateDataList {
  std::vector<ExtraDropRateData> List;
  // Query pacing the server may send; nothing reads it.
  int32_t QueryCD = 270;
  DateTime NextQuery;

  // The records in time, in list order.
  std::vector<ExtraDropRateData> GetRunningDataList() const;
};
BOOST_DESCRIBE_STRUCT(ExtraDropRateDataList, (), (List, QueryCD, NextQuery))

}  // namespace Game
