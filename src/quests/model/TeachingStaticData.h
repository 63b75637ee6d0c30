#pragma once

#include <string>
#include <vector>

// The tutorial table. Its rows come with the tutorial; until then the list of
// tutorials offered when the lobby shows is empty.
class TeachingStaticData {
 public:
  // Ids of the tutorials offered each time the lobby is shown, in order.
  static std::vector<std::string>& ContinueOnLobbyList() {
    static std::vector<std::string> list;
    return list;
  }
  // Ids of the tutorials a return to the stage list may start, in order.
  static std::vector<std::string>& GetStaticDataList_BackToStage() {
    static std::vector<std::string> list;
    return list;
  }
};
