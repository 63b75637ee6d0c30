#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

namespace GNET {

// The kind of AI an entry of the network AI settings was written for. The
// choice of a graph does not read it.
enum class EAIType : int32_t { King = 0, Normal = 1 };
BOOST_DESCRIBE_ENUM(EAIType, King, Normal)

// One entry of the network AI settings: the AI state graph to run for a
// hero of the table id CharacterID, or for any hero that carries the status
// BuffID. Entries with a higher FightValue are tried first.
struct NetRoleAISetting {
  std::string CharacterID;
  std::string BuffID;
  int32_t FightValue = 0;
  EAIType AIType = EAIType::King;
  // The graph's resource path ("AI/Wolf").
  std::string AISetting;
};
BOOST_DESCRIBE_STRUCT(NetRoleAISetting, (), (CharacterID, BuffID, FightValue, AIType, AISetting))

}  // namespace GNET
