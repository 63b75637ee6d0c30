#pragma once

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// The test equipment groups of "StaticData/TESTITEM": which item ids the
// developer tools hand out together.
struct TestEquipStaticData {
  std::string Group;
  std::string ItemID;
  std::string RedicalHead;
  std::string RedicalTail;

  // Group to its rows, in table order.
  static inline std::map<std::string, std::vector<TestEquipStaticData>, std::less<>> s_StaticDataMap;

  // Unless forced, a loaded table is kept.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // The group's rows whose item the item table knows, in table order.
  static std::vector<TestEquipStaticData> GetTestEquipList(std::string_view inGroup, int inCharacterType);
};
BOOST_DESCRIBE_STRUCT(TestEquipStaticData, (), (Group, ItemID, RedicalHead, RedicalTail))

}  // namespace Game
