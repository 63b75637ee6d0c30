#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

// The side a combatant fights on.
enum class CampEnum : int32_t { NONE = 0, PLAYER_CAMP = 1, ENEMY_CAMP = 2 };
BOOST_DESCRIBE_ENUM(CampEnum, NONE, PLAYER_CAMP, ENEMY_CAMP)

// How a combatant moves: None runs at its run speed, every other member walks
// (at the walk speed) in that direction relative to its facing.
enum class EWalkType : int32_t {
  WalkType_None = 0,
  WalkType_Forward = 1,
  WalkType_Back = 2,
  WalkType_Right = 3,
  WalkType_Left = 4,
};
BOOST_DESCRIBE_ENUM(EWalkType, WalkType_None, WalkType_Forward, WalkType_Back, WalkType_Right, WalkType_Left)
