#pragma once

#include <boost/describe.hpp>

// The account's endless tower progress; its fields arrive with the tower.
struct UnlimitedTowerData {};
BOOST_DESCRIBE_STRUCT(UnlimitedTowerData, (), ())
