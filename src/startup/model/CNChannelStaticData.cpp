/*
 * Translates between channel names and codes, returning unknown input unchanged.
 */
#include "startup/model/CNChannelStaticData.h"

std::string CNChannelStaticData::GetName(std::string_view inCode) {
  if (inCode.empty()) return {};
  // The table is keyed by name, so finding a code takes a scan in table order.
  for (const auto& [name, row] : s_StaticDataMap)
    if (row.Code == inCode) return name;
  return std::string(inCode);
}

std::string CNChannelStaticData::GetCode(std::string_view inName) {
  if (inName.empty()) return {};
  // A known name without a code gives an empty string, not the name.
  if (const CNChannelStaticData* row = GetStaticData(inName)) return row->Code;
  return std::string(inName);
}

std::vector<std::string> CNChannelStaticData::GetChannelList() {
  std::vector<std::string> names;
  for (const auto& [name, row] : s_StaticDataMap)
    if (!row.Code.empty()) names.push_back(name);
  return names;
}
