#pragma once

#include <boost/describe.hpp>

// One first-kill record of the tower; its fields arrive with the tower.
struct UnlimitedTowerFirstKillData {};
BOOST_DESCRIBE_STRUCT(UnlimitedTowerFirstKillData, (), ())
