#pragma once

#include "events/model/BaseBusinessActivityTable.h"

#include <boost/describe.hpp>

// The server's character-pack table. Its packs come with the reward events;
// the lobby reads only its time window.
struct CharacterBonusGiftTable : BaseBusinessActivityTable {};
BOOST_DESCRIBE_STRUCT(CharacterBonusGiftTable, (BaseBusinessActivityTable), ())
