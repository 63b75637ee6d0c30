#pragma once

#include <boost/describe/enum.hpp>

// The outcome code of a stage. It travels to the server as the member's name,
// so the names are wire format; there is no member 4.
enum class MissionComplateType {
  None = 0,
  Normal = 1,
  MopUp = 2,
  DramaSkip = 3,
  Fail_Dead = 5,
  Fail_Timeout = 6,
  Fail_NpcDead = 7,
};
BOOST_DESCRIBE_ENUM(MissionComplateType, None, Normal, MopUp, DramaSkip, Fail_Dead, Fail_Timeout, Fail_NpcDead)
