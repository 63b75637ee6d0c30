/*
 * Appends one JSON line per accepted message to a file per net id. Each call checks the name,
 * opens or reuses the stream, then writes the time since the last call. The stream map and the
 * open order change together, so the front of the list names the stream to close.
 */
#include "gm/RoomServerTestHelper.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>

namespace RoomServer::Room {

namespace {

// The plain ASCII ranges leave out '.', '/' and spaces, so "a/b" fails and the name cannot lead
// out of the working directory.
bool IsPlainName(std::string_view inNetID) {
  if (inNetID.empty() || inNetID.size() > 64) return false;
  return std::all_of(inNetID.begin(), inNetID.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

void RoomServerTestHelper::OnDataReceive(const std::string& inNetID, const boost::json::value& inData) {
  if (!IsPlainName(inNetID)) {
    engine::Log::Warningf("[RoomServerTestHelper] net id '{}' is no plain name: not recorded", inNetID.substr(0, 80));
    return;
  }
  const engine::SysMillis now = engine::WallClock::LocalNow();
  // Seeding with the current time makes the first message read 0 seconds. The entry outlives a
  // closed stream, so a reopened record still measures from the message before the closing.
  if (!LastUpdateTimeMap.contains(inNetID)) LastUpdateTimeMap[inNetID] = now;
  if (!StreamMap.contains(inNetID)) {
    if (s_OpenOrder.size() >= MaxOpenFiles) {
      StreamMap.erase(s_OpenOrder.front());
      s_OpenOrder.pop_front();
    }
    auto stream = std::make_unique<std::ofstream>(inNetID + "_" + std::string(FileName), std::ios::app);
    if (!*stream) {
      engine::Log::Warningf("[RoomServerTestHelper] cannot open the record of '{}'", inNetID);
      return;
    }
    *stream << std::unitbuf;
    StreamMap.emplace(inNetID, std::move(stream));
    s_OpenOrder.push_back(inNetID);
  }
  const double seconds = std::chrono::duration<double>(now - LastUpdateTimeMap[inNetID]).count();
  LastUpdateTimeMap[inNetID] = now;
  boost::json::object line;
  line["NID"] = inNetID;
  line[CmdKey] = inData;
  line[TimeKey] = seconds;
  *StreamMap[inNetID] << boost::json::serialize(line) << '\n';
}

void RoomServerTestHelper::ResetForTests() {
  StreamMap.clear();
  LastUpdateTimeMap.clear();
  s_OpenOrder.clear();
}

}  // namespace RoomServer::Room
