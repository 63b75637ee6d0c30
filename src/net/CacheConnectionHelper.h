#pragma once

#include "net/IConnection.h"

#include <boost/json.hpp>

#include <map>
#include <optional>
#include <string>

// A send throttle: at most one message of each type per CacheTime seconds;
// while a type waits, the latest message of it replaces any earlier one.
// Time comes from the owner through Update. Single-threaded; the connection
// must outlive the helper.
class CacheConnectionHelper {
 public:
  static constexpr float CacheTime = 0.2f;

  struct CacheData {
    float SendTime = 0;
    std::optional<boost::json::object> Data;
  };

  explicit CacheConnectionHelper(IConnection* inConnection) : Connection(inConnection) {}

  void Send(const std::string& inType, const boost::json::object& inData);
  void Update(float inNowTime);

  float NowTime() const { return m_NowTime; }

 private:
  IConnection* Connection;
  std::map<std::string, CacheData> CacheDataMap;
  float m_NowTime = 0;
};
