#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A row of the combo table "StaticData/HitCRT". Rows in table order close
// ranges of combo counts: with counts c1 < c2 < ... < cn, a count k with
// c(i-1) <= k < c(i) belongs to row i and carries the status of row i-1;
// counts below c1 have no row and an empty status, and counts from cn on
// have neither.
//
// The table is kept as ranges rather than one entry per count, so a large
// count in the table costs nothing. Filled on the table-parse thread, read on
// the main thread after loading.
struct HitCRTStaticData {
  // The combo count that closes this row's range.
  int32_t HitCount = 0;
  // The status given to the main player on each counted hit of the range.
  std::string Status_ID;
  // The localization key of the text shown with the combo.
  std::string HitText;

  // One range of counts, [Start, End).
  struct Range {
    int32_t End = 0;
    std::size_t Row = 0;
    std::string StatusID;
  };

  // Range start to the row of the range; ranges below the first row have none.
  static inline std::map<int32_t, Range> s_StaticDataMap;
  // Range start to the status id of the range.
  static inline std::map<int32_t, Range> s_StatusIDMap;
  static std::vector<HitCRTStaticData> s_Rows;
  // The last row's HitCount.
  static inline int32_t MaxCount = 0;

  // Without force, nothing happens when the table is already filled.
  // False (logged, the table left empty) on a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData();

  // The row for min(MaxCount, count), or null.
  static const HitCRTStaticData* GetStaticData(int32_t inCount);
  // The status id for min(MaxCount, count), or none.
  static std::optional<std::string> GetHitCountStatusID(int32_t inCount);
};
BOOST_DESCRIBE_STRUCT(HitCRTStaticData, (), (HitCount, Status_ID, HitText))
