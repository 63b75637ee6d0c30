#pragma once

#include "engine/runtime/WallClock.h"

#include <boost/json.hpp>

#include <cstddef>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace RoomServer::Room {

// Records every room message of a net id into "<net id>_RoomTestCmd.txt" in
// the working directory, one JSON object a line with the seconds since the
// net id's previous message. A developer aid for replaying room traffic.
//
// The net id becomes a file name only when it is a plain name (letters,
// digits, '_' and '-', at most 64); any other id is logged and not
// recorded. At most MaxOpenFiles files stay open: a new net id beyond that
// closes the file of the one least recently opened, which reopens for
// appending if it speaks again.
//
// Process-wide; main thread only.
class RoomServerTestHelper {
 public:
  static constexpr std::string_view TimeKey = "Time";
  static constexpr std::string_view CmdKey = "Cmd";
  static constexpr std::string_view FileName = "RoomTestCmd.txt";
  static constexpr size_t MaxOpenFiles = 64;

  static void OnDataReceive(const std::string& inNetID, const boost::json::value& inData);
  // Closes every file and forgets every net id.
  static void ResetForTests();

  static inline std::map<std::string, std::unique_ptr<std::ofstream>, std::less<>> StreamMap;
  static inline std::map<std::string, engine::SysMillis, std::less<>> LastUpdateTimeMap;

 private:
  // Net ids with an open file, oldest first.
  static inline std::list<std::string> s_OpenOrder;
};

}  // namespace RoomServer::Room
