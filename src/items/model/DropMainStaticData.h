#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"
#include "items/model/ServerDropData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// One line of a drop, a row of "StaticData/DropMain" (and of its
// "StaticData_Global/" variant). A drop is named by its id; most operations
// take drop ids joined by '-' and treat each in turn.
//
// Version texts are the account's feature-switch bit string (Base64); an
// item is active when its row's CheckVersion holds for it. Tag expressions
// join alternatives by '|' and the tags of one alternative by '-', nothing
// trimmed.
//
// Rows are kept per drop id in file order; InitStaticData runs on the
// table-parse thread, every other operation on the main thread after loading.
// The server decides every real reward: the rolls here only show samples.
struct DropMainStaticData {
  enum class eDropType : int32_t { Drop = 0, Tag = 1, Item = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(eDropType, Drop, Tag, Item)

  using TagList = std::vector<std::vector<std::string>>;
  using IgnoreSet = std::set<std::string, std::less<>>;
  // A rolled drop: item id -> the amounts granted, items in order of first
  // appearance; one amount per item when merging.
  using DropData = InsertionOrderedMap<std::vector<int32_t>>;

  std::string ID;
  // "Drop", "Tag" or "Item", exactly; any other text gives nothing.
  std::string DropType;
  // Group ids joined by '-', a tag expression, or an item id.
  std::string DropRefrence = "0";
  // The per-row chance, or the weight when the drop picks rows.
  float Rate = 0.0f;
  int32_t Count = 1;
  int32_t Min = 0;
  int32_t Max = 0;

  static inline StaticDataMap<std::string, std::vector<DropMainStaticData>> s_StaticDataMap;
  static inline ServerDropData s_ServerDropData;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The drop's rows, or null.
  static const std::vector<DropMainStaticData>* GetStaticData(std::string_view inID);
  static TagList GetTagsByString(std::string_view inTagsString);
  // The parsed DropRefrence, parsed once and kept.
  const TagList& Tags() const;

  // Every active item row, in table order, that matches and is not ignored.
  static std::vector<const ItemStaticData*> GetTagItems(const TagList& inTags, std::string_view inVersionInfo,
                                                        const IgnoreSet* inIgnoreSet);
  // The same cut down at random to inCount, the survivors in table order.
  static std::vector<const ItemStaticData*> GetTagItems(const TagList& inTags, int32_t inCount,
                                                        std::string_view inVersionInfo, const IgnoreSet* inIgnoreSet);
  // The item rows the drop can give, each once, in the order found.
  static std::vector<const ItemStaticData*> GetAllDropItems(std::string_view inDropID, std::string_view inVersionInfo);
  static bool IsContainsItem(std::string_view inDropID, std::string_view inItemID, std::string_view inVersionInfo);
  // A sample roll of the drops, their extra drops included.
  static DropData RandDropData(std::string_view inDropIDs, std::string_view inVersionInfo,
                               const IgnoreSet* inIgnoreSet);
  // Each item's amounts summed.
  static InsertionOrderedMap<int32_t> GetMergeData(const DropData& inData);

  bool IsType(eDropType inType) const;

 private:
  mutable std::optional<TagList> _Tags;
};
BOOST_DESCRIBE_STRUCT(DropMainStaticData, (), (ID, DropType, DropRefrence, Rate, Count, Min, Max))
