#pragma once

#include <boost/describe.hpp>

// The account's event tower progress; its fields arrive with the tower.
struct ActivityUnlimitedTowerData {};
BOOST_DESCRIBE_STRUCT(ActivityUnlimitedTowerData, (), ())
