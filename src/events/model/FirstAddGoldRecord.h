#pragma once

#include <boost/describe.hpp>

// The account's first top-up gift: (false, false) before any top-up,
// (true, false) once the server saw it, (true, true) after the claim.
struct FirstAddGoldRecord {
  bool Complated = false;
  bool Rewarded = false;
};
BOOST_DESCRIBE_STRUCT(FirstAddGoldRecord, (), (Complated, Rewarded))
