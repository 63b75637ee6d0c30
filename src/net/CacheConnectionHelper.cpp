/*
 * Send passes a message on at once when its type is due and otherwise parks it for Update; both
 * judge this by the clock value that Update last stored.
 */
#include "net/CacheConnectionHelper.h"

void CacheConnectionHelper::Send(const std::string& inType, const boost::json::object& inData) {
  CacheData& entry = CacheDataMap[inType];
  if (entry.SendTime <= m_NowTime) {
    entry.Data.reset();
    entry.SendTime = m_NowTime + CacheTime;
    Connection->Send(inData);
  } else {
    entry.Data = inData;
  }
}

void CacheConnectionHelper::Update(float inNowTime) {
  m_NowTime = inNowTime;
  for (auto& [type, entry] : CacheDataMap) {
    if (!entry.Data || entry.SendTime > m_NowTime) continue;
    boost::json::object data = std::move(*entry.Data);
    entry.Data.reset();
    // Counted from this update, so a late frame delays the following message too.
    entry.SendTime = m_NowTime + CacheTime;
    Connection->Send(data);
  }
}
