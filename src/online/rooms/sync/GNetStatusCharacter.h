#pragma once

#include "battle/model/StatusData.h"
#include "engine/core/Object.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <string_view>
#include <vector>

class GNetCharacter;

// The status part of a networked character: a status added on one client
// is copied to the others as it is added, and every current status travels
// in the spawn record, so that a copy built later shows them too. A status
// travels with the seconds it has left, and ends that long after it is
// applied on the receiver. Statuses that arrive before the copy is bound
// wait, in order, and are applied once when it is.
//
// A received status must name a row of the status table; its stacks are
// held to the row's STACK_COUNT and, for a row with a duration, its time
// left to that duration. Where the room stamps its sender, it must be a
// player of the room.
//
// On the character template, beside its GNetCharacter. Main thread only.
class GNetStatusCharacter : public GNET::NetComponent {
 public:
  static constexpr std::string_view kTypeName = "GNetStatusCharacter";
  static constexpr std::string_view BuffsKey = "Buffs";
  static constexpr std::string_view BuffKey = "Buff";

  GNetStatusCharacter() = default;
  GNetStatusCharacter(const GNetStatusCharacter& other) : NetComponent(other), NetCharacter(other.NetCharacter) {}

  // Looked up on first use when the template does not link it.
  engine::Ref<::GNetCharacter> NetCharacter;
  // Records received while no character was bound, in arrival order.
  std::vector<boost::json::object> CacheStatuses;

  // A status was added here to the character: the room hears of it.
  virtual void OnAddStatus(const StatusData& inStatus);
  // The record of a status, with "EndTime" the seconds it has left.
  boost::json::object SerializeStatus(const StatusData& inStatus);
  // Applies a received record (or keeps it until a character is bound).
  void AddStatus(const boost::json::object& inRecord);
  // The copy has been bound: the statuses that came before it apply now.
  virtual void OnRemoteReady();
  void OnLocalReady() {}

  boost::json::object OnSerialize() override;
  void OnDeserialize(const boost::json::object& inState) override;
  void OnCommand(const boost::json::object& inCommand) override;

 private:
  ::GNetCharacter* Net();
};
BOOST_DESCRIBE_STRUCT(GNetStatusCharacter, (GNET::NetComponent), (NetCharacter))
