#pragma once

#include <string>
#include <vector>

// The China edition's iOS server entries. Nothing reads them.
struct ChinaIOSSetting {
  std::string Version;
  std::string ChinaIP;
};

struct ChinaIOSSettingList {
  std::vector<ChinaIOSSetting> theList;
};
