/*
 * Hands the timing and removal to a TimedSelfDestruct added in Awake.
 */
#include "battle/scene/Destroy.h"

#include "engine/core/GameObject.h"
#include "engine/render/TimedSelfDestruct.h"

void Destroy::Awake() { gameObject()->AddComponent<engine::TimedSelfDestruct>()->lifeTime = lifetime; }
