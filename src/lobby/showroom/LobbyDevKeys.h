#pragma once

namespace Game {

// The showroom's editor keys (skill casts, camera orbit) are compiled in
// only where GAME_DEV_KEYS is defined (the dev preset); no setting turns
// them on in other builds.
#ifdef GAME_DEV_KEYS
inline constexpr bool kShowroomDevKeys = true;
#else
inline constexpr bool kShowroomDevKeys = false;
#endif

}  // namespace Game
