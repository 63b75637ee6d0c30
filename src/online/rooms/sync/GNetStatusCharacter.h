#pragma once

#include "battle/model/StatusData.h"
#include "engine/core/Object.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

class GNetCharacter;

// The status part of a networked character: statuses added on one client
// are copied to the others. Sending comes with the status sync; until then it
// keeps what it was asked to send.
//
// On the character template, beside its GNetCharacter. Main thread only.
class GNetStatusCharacter : public GNET::NetComponent {
 public:
  static constexpr std::string_view kTypeName = "GNetStatusCharacter";

  GNetStatusCharacter() = default;
  GNetStatusCharacter(const GNetStatusCharacter& other) : NetComponent(other), NetCharacter(other.NetCharacter) {}

  engine::Ref<::GNetCharacter> NetCharacter;

  virtual void OnAddStatus(const StatusData& inStatus) { SentStatusIDs.push_back(inStatus.StatusStaticID); }
  // The copy has been bound: the statuses that came before it apply now.
  virtual void OnRemoteReady() { ++RemoteReadyCount; }

  std::vector<std::string> SentStatusIDs;
  int RemoteReadyCount = 0;
};
BOOST_DESCRIBE_STRUCT(GNetStatusCharacter, (GNET::NetComponent), (NetCharacter))
